// The display's frame clock: advances playing clips and sends enterFrame /
// exitFrame to every listening object, on the display or not. Objects are
// listed by plain pointer and leave the list in their destructors; each tick
// works over weak references taken at its start, so an object that dies
// during the tick is skipped and one that joins waits for the next tick.
#pragma once

#include "platform/display/clip.h"

namespace platform {

class FrameEvents {
 public:
  static void watch_clip(Clip& clip);
  static void unwatch_clip(Clip& clip);
  // which: 0 enterFrame, 1 exitFrame.
  static void watch_listener(DisplayObject& object, int which);
  static void unwatch_listener(DisplayObject& object, int which);
  // Objects now listed (for tests and benchmarks).
  static size_t clip_count();
  // Hooks the current runtime's frame ticks when not yet hooked (a runtime
  // made after the objects, or a new one after the old one went).
  static void ensure_hooked();

 private:
  static void tick_enter();
  static void tick_exit();
  static void send_frame_event(int which);
};

}  // namespace platform
