// Placing the stage in a window of another size: scaled to fit, aspect kept,
// centred, with bars on the two sides that are left over.
#pragma once

namespace platform {

struct Letterbox {
  double x = 0;  // where the stage's top-left corner lands in the window
  double y = 0;
  double scale = 1;  // window pixels per stage pixel

  // Window point to stage point.
  double stage_x(double window_x) const { return (window_x - x) / scale; }
  double stage_y(double window_y) const { return (window_y - y) / scale; }
};

Letterbox fit_stage(double stage_w, double stage_h, double window_w, double window_h);

}  // namespace platform
