// The desktop's stand-in for tilting a tablet: while an arrow key is held the
// device leans that way (the edge the arrow points to goes down), and on release it eases back to level, so
// games driven by the accelerometer see the smooth readings a real device gives.
#pragma once

namespace platform {

class TiltControl {
 public:
  // How far a held key leans the device, in g; how fast readings follow.
  static constexpr double held_g = 0.5;
  static constexpr double time_constant_ms = 120;

  void set_keys(bool left, bool right, bool up, bool down);
  // Moves the readings towards the held direction over elapsed_ms.
  void update(double elapsed_ms);
  // Accelerometer x and y in g, as a tablet reads them: x < 0 while the
  // right edge is lower, y > 0 while the top edge is raised.
  double x() const { return x_; }
  double y() const { return y_; }
  bool level() const { return x_ == 0 && y_ == 0 && target_x_ == 0 && target_y_ == 0; }

 private:
  double x_ = 0, y_ = 0;
  double target_x_ = 0, target_y_ = 0;
};

}  // namespace platform
