/*
 * Scales by the tighter axis: an 800x600 stage in a 1000x600 window gets scale 1, x = 100 and y =
 * 0.
 */
#include "platform/render/fit.h"

#include <algorithm>

namespace platform {

Letterbox fit_stage(double stage_w, double stage_h, double window_w, double window_h) {
  Letterbox box;
  if (stage_w <= 0 || stage_h <= 0 || window_w <= 0 || window_h <= 0) return box;
  box.scale = std::min(window_w / stage_w, window_h / stage_h);
  box.x = (window_w - stage_w * box.scale) / 2;
  box.y = (window_h - stage_h * box.scale) / 2;
  return box;
}

}  // namespace platform
