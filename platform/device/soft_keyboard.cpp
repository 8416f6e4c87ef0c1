/*
 * Follows the stage's focus through a frame hook that lives as long as the object.
 */
#include "platform/device/soft_keyboard.h"

#include "platform/device/device.h"
#include "platform/display/stage.h"

namespace platform::device {

SoftKeyboard::SoftKeyboard(Runtime& runtime, std::weak_ptr<Stage> stage, double height_share)
    : runtime_(runtime), stage_(std::move(stage)), share_(height_share) {
  // After the frame's listeners, so a focus they move shows in this frame.
  hook_ = runtime_.add_frame_hook(FrameOrder::exit_frame + 50, [this] { follow_focus(); });
}

SoftKeyboard::~SoftKeyboard() {
  runtime_.remove_frame_hook(hook_);
  deactivate_keyboard();
}

void SoftKeyboard::follow_focus() {
  // A stage that no longer exists counts as unfocused, so the keyboard goes down.
  auto stage = stage_.lock();
  bool want = stage && stage->input_focused();
  if (want == keyboard().active) return;
  if (want) {
    // For a stage height of 768, a share of 0.4 gives 307.2.
    set_keyboard_height(stage->stage_height() * share_);
    activate_keyboard();
  } else {
    deactivate_keyboard();
  }
}

}  // namespace platform::device
