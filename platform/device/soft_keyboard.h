// The stand-in for a tablet's on-screen keyboard: at the end of every frame
// it follows the stage's focus. It rises when an input field on the stage
// takes the focus, stays up while the focus passes from one input field to
// another (no report in between), and goes down when no input field has the
// focus. What it does reaches the device's keyboard listeners (device.h).
#pragma once

#include <memory>

#include "platform/core/runtime.h"

namespace platform {
class Stage;
}

namespace platform::device {

class SoftKeyboard {
 public:
  // The keyboard's share of the stage height, as a tablet's on-screen
  // keyboard takes in landscape.
  static constexpr double kHeightShare = 0.4;

  SoftKeyboard(Runtime& runtime, std::weak_ptr<Stage> stage, double height_share = kHeightShare);
  // Takes the keyboard down if it is up.
  ~SoftKeyboard();
  SoftKeyboard(const SoftKeyboard&) = delete;
  SoftKeyboard& operator=(const SoftKeyboard&) = delete;

  // What the end of a frame does: up or down to match the focus now.
  void follow_focus();

 private:
  Runtime& runtime_;
  std::weak_ptr<Stage> stage_;
  double share_;
  HookId hook_ = 0;
};

}  // namespace platform::device
