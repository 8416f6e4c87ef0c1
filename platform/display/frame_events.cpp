/*
 * Drives clips and frame listeners from two hooks on the current runtime. On enter, playing clips
 * advance first and enter-frame listeners run after them; on exit only listeners run. The lists
 * hold raw pointers, so an object must be withdrawn before it dies, and each tick walks a snapshot
 * of weak pointers because callbacks may change the lists.
 */
#include "platform/display/frame_events.h"

#include <algorithm>
#include <vector>

#include "platform/core/runtime.h"

namespace platform {
namespace {

struct State {
  std::vector<Clip*> clips;
  std::vector<DisplayObject*> listeners[2];
  bool hooked = false;
  // Objects destroyed at process exit may outlive the static State; this flag has its own storage
  // and tells them to leave the lists alone.
  ~State() { dead = true; }
  static inline bool dead = false;
};

State& state() {
  static State s;
  return s;
}

// Lives inside the runtime's hook functions; when the runtime drops its hooks
// (it is going away) the next runtime must be hooked afresh.
struct HookGuard {
  ~HookGuard() {
    if (!State::dead) state().hooked = false;
  }
};

template <class T>
void erase_one(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) v.erase(it);
}

template <class T>
std::vector<std::weak_ptr<DisplayObject>> snapshot(const std::vector<T*>& v) {
  std::vector<std::weak_ptr<DisplayObject>> out;
  out.reserve(v.size());
  for (T* p : v) out.push_back(p->weak_from_this());
  return out;
}

}  // namespace

void FrameEvents::ensure_hooked() {
  State& s = state();
  if (s.hooked || !Runtime::has_current()) return;
  s.hooked = true;
  // Both hooks share the guard, so `hooked` resets only when the last of them is dropped.
  auto guard = std::make_shared<HookGuard>();
  Runtime& rt = Runtime::current();
  rt.add_frame_hook(FrameOrder::enter_frame, [guard] { tick_enter(); });
  rt.add_frame_hook(FrameOrder::exit_frame, [guard] { tick_exit(); });
}

void FrameEvents::watch_clip(Clip& clip) {
  state().clips.push_back(&clip);
  ensure_hooked();
}

void FrameEvents::unwatch_clip(Clip& clip) {
  if (!State::dead) erase_one(state().clips, &clip);
}

void FrameEvents::watch_listener(DisplayObject& object, int which) {
  state().listeners[which].push_back(&object);
  ensure_hooked();
}

void FrameEvents::unwatch_listener(DisplayObject& object, int which) {
  if (!State::dead) erase_one(state().listeners[which], &object);
}

size_t FrameEvents::clip_count() {
  return state().clips.size();
}

void FrameEvents::tick_enter() {
  State& s = state();
  for (auto& weak : snapshot(s.clips)) {
    auto object = weak.lock();
    if (!object) continue;
    auto& clip = static_cast<Clip&>(*object);
    if (clip.playing_) {
      clip.advance();
    } else if (clip.ticking_) {
      // A clip that no longer plays leaves the list here; the loop walks the snapshot, so erasing
      // is harmless to it.
      clip.ticking_ = false;
      erase_one(s.clips, &clip);
    }
  }
  send_frame_event(0);
}

void FrameEvents::tick_exit() {
  send_frame_event(1);
}

void FrameEvents::send_frame_event(int which) {
  State& s = state();
  std::string_view type = which == 0 ? event::enter_frame : event::exit_frame;
  for (auto& weak : snapshot(s.listeners[which])) {
    auto object = weak.lock();
    if (!object) continue;
    if (!object->has_listener(type)) {
      // Clearing the flag lets a listener added later register again; otherwise the object would
      // get no more events of this type.
      object->frame_registered_[which] = false;
      erase_one(s.listeners[which], object.get());
      continue;
    }
    Event e(type);
    e.target = object;
    object->deliver(e);
  }
}

}  // namespace platform
