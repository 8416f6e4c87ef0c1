#include "platform/render/tilt.h"

#include <cmath>

namespace platform {

void TiltControl::set_keys(bool left, bool right, bool up, bool down) {
  // Each arrow lowers the edge it points to, and a tablet reads that edge
  // going down as x < 0 (right) or x > 0 (left), y < 0 (top) or y > 0 (bottom).
  target_x_ = (left ? held_g : 0) - (right ? held_g : 0);
  target_y_ = (down ? held_g : 0) - (up ? held_g : 0);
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
