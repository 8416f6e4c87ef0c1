#include "platform/render/tilt.h"

#include <cmath>

namespace platform {

void TiltControl::set_keys(bool left, bool right, bool up, bool down) {
  target_x_ = (right ? held_g : 0) - (left ? held_g : 0);
  target_y_ = (up ? held_g : 0) - (down ? held_g : 0);
}

void TiltControl::update(double elapsed_ms) {
  if (elapsed_ms <= 0) return;
  double k = 1 - std::exp(-elapsed_ms / time_constant_ms);
  auto step = [k](double& v, double target) {
    v += (target - v) * k;
    // Snap when close, so that "level" is reached and reported as exactly 0.
    if (std::abs(v - target) < 0.002) v = target;
  };
  step(x_, target_x_);
  step(y_, target_y_);
}

}  // namespace platform
