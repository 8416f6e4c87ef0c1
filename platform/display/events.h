// Events of the display tree: their names, the event record, and listener ids.
//
// Delivery rules:
//  - dispatch() runs the target's listeners, then (for a bubbling event) each
//    ancestor's, up to the root; stop_propagation() ends the walk after the
//    current object, stop_immediate_propagation() at once.
//  - Listeners run in the order they were added; one added during a dispatch
//    is not called by that dispatch, one removed during it is not called.
//  - The pointer and touch events below bubble; the others do not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DisplayObject;

namespace event {
// Pointer (mouse, or the primary touch point), all bubbling.
inline constexpr std::string_view mouse_down = "mouseDown";
inline constexpr std::string_view mouse_up = "mouseUp";  // over the object under the pointer
inline constexpr std::string_view click = "click";       // press and release on the same object
// To the pressed object when the release happens over anything else.
inline constexpr std::string_view release_outside = "releaseOutside";
inline constexpr std::string_view mouse_move = "mouseMove";
inline constexpr std::string_view mouse_over = "mouseOver";  // the object under the pointer changed to it
inline constexpr std::string_view mouse_out = "mouseOut";
// Not bubbling: to each object that the pointer enters / leaves (ancestors included).
inline constexpr std::string_view roll_over = "rollOver";
inline constexpr std::string_view roll_out = "rollOut";
// Touch points (only in TouchMode::touch_point), bubbling.
inline constexpr std::string_view touch_begin = "touchBegin";
inline constexpr std::string_view touch_move = "touchMove";
inline constexpr std::string_view touch_end = "touchEnd";
inline constexpr std::string_view touch_tap = "touchTap";
// Swipe gesture (only in TouchMode::gesture), bubbling; offset_x/offset_y are -1, 0 or +1.
inline constexpr std::string_view swipe = "swipe";
// Display membership, not bubbling, to every object of the subtree (parents first).
inline constexpr std::string_view added_to_stage = "addedToStage";
inline constexpr std::string_view removed_from_stage = "removedFromStage";
// Each frame tick, to every object listening, on the display or not.
inline constexpr std::string_view enter_frame = "enterFrame";
inline constexpr std::string_view exit_frame = "exitFrame";
// Text fields: an "event:" link was clicked (text: what follows "event:"), bubbling.
inline constexpr std::string_view link = "link";
inline constexpr std::string_view focus_in = "focusIn";
inline constexpr std::string_view focus_out = "focusOut";
// An input field's text changed by entry.
inline constexpr std::string_view change = "change";
}  // namespace event

struct Event {
  Event() = default;
  explicit Event(std::string_view type_, bool bubbles_ = false) : type(type_), bubbles(bubbles_) {}

  std::string type;
  bool bubbles = false;
  // The object the event was dispatched to, and the one whose listener runs.
  std::shared_ptr<DisplayObject> target;
  std::shared_ptr<DisplayObject> current_target;

  // Pointer and touch: the position on the stage, and in current_target's space.
  double stage_x = 0;
  double stage_y = 0;
  double local_x = 0;
  double local_y = 0;
  int touch_id = 0;
  bool primary = true;
  // Swipe direction.
  int offset_x = 0;
  int offset_y = 0;
  // Link text; also free for events a program sends.
  std::string text;

  void stop_propagation() { stopped = true; }
  void stop_immediate_propagation() { stopped = stopped_now = true; }
  bool propagation_stopped() const { return stopped; }

  bool stopped = false;
  bool stopped_now = false;
};

using Listener = std::function<void(Event&)>;
// Returned by add_listener; 0 is never a valid id.
using ListenerId = uint64_t;

}  // namespace platform
