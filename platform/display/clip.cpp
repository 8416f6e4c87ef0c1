/*
 * Moves a playhead over a Timeline that clips share and never modify. Frame ticks come in through
 * advance and gotos through jump; when the frame changes, both go through enter, which updates the
 * span children and then runs the frame's script. spans_ holds the spans the playhead is inside,
 * and a null entry there means the span is active but has no child to manage.
 */
#include "platform/display/clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/trace.h"
#include "platform/display/frame_events.h"

namespace platform {
namespace {

const std::shared_ptr<const Timeline>& single_frame() {
  static const std::shared_ptr<const Timeline> t = std::make_shared<Timeline>();
  return t;
}

// The value of one keyframed property at a frame: held before the first and
// after the last keyframe that sets it, linear in between.
std::optional<double> key_value(const std::vector<Keyframe>& keys, int frame,
                                std::optional<double> Keyframe::*field) {
  // Keyframes that leave this property unset are skipped, so each property moves between its own
  // keys. With x = 10 at frame 1 and x = 30 at frame 5, frame 2 gives t = 1/4 and x = 15. The sort
  // order of keys matters: before ends as the last match, after stays the first.
  const Keyframe* before = nullptr;
  const Keyframe* after = nullptr;
  for (const Keyframe& k : keys) {
    if (!(k.*field)) continue;
    if (k.frame <= frame) before = &k;
    if (k.frame >= frame && !after) after = &k;
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *(after->*field);
  if (!after || after == before || after->frame == before->frame) return *(before->*field);
  double t = static_cast<double>(frame - before->frame) / (after->frame - before->frame);
  return *(before->*field) + t * (*(after->*field) - *(before->*field));
}

}  // namespace

// loops_ reads the member timeline_, not the parameter, which may have been moved from; this
// relies on timeline_ being declared first.
Clip::Clip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : single_frame()), loops_(timeline_->loops) {
  update_spans();
  if (timeline_->total_frames > 1) set_playing(true);
}

Clip::~Clip() {
  if (ticking_) FrameEvents::unwatch_clip(*this);
}

// When two labels share a frame, the later entry wins here, while current_frame_label returns the
// first.
std::string Clip::current_label() const {
  std::string out;
  int best = 0;
  for (auto& [label, frame] : timeline_->labels)
    if (frame <= frame_ && frame >= best) {
      best = frame;
      out = label;
    }
  return out;
}

std::string Clip::current_frame_label() const {
  for (auto& [label, frame] : timeline_->labels)
    if (frame == frame_) return label;
  return {};
}

int Clip::frame_of(std::string_view label) const {
  for (auto& [name, frame] : timeline_->labels)
    if (name == label) return frame;
  return 0;
}

// Pausing does not unregister the clip; advance simply returns while playing_ is false. The
// ticking_ flag prevents a second registration when play is called again.
void Clip::set_playing(bool v) {
  playing_ = v;
  if (v && !ticking_) {
    ticking_ = true;
    FrameEvents::watch_clip(*this);
  } else if (v) {
    FrameEvents::ensure_hooked();
  }
}

void Clip::play() {
  set_playing(true);
}

void Clip::stop() {
  set_playing(false);
}

void Clip::goto_and_play(int frame) {
  jump(frame, true);
}

void Clip::goto_and_stop(int frame) {
  jump(frame, false);
}

void Clip::goto_and_play(std::string_view label) {
  // Frames count from 1, so the 0 returned for an unknown label can serve as false.
  if (int f = frame_of(label)) {
    jump(f, true);
  } else {
    trace("clip " + name() + ": no frame label \"" + std::string(label) + "\"");
  }
}

void Clip::goto_and_stop(std::string_view label) {
  if (int f = frame_of(label)) {
    jump(f, false);
  } else {
    trace("clip " + name() + ": no frame label \"" + std::string(label) + "\"");
  }
}

void Clip::next_frame() {
  jump(frame_ + 1, false);
}

void Clip::prev_frame() {
  jump(frame_ - 1, false);
}

// Clamping means next_frame on the last frame, or prev_frame on frame 1, only stops the clip and
// runs no script.
void Clip::jump(int frame, bool play) {
  frame = std::clamp(frame, 1, total_frames());
  // The flag is set before the frame's script runs, so a script's own
  // stop() or play() has the last word.
  set_playing(play);
  if (frame != frame_) enter(frame);
}

void Clip::advance() {
  if (!playing_) return;
  int next = frame_ + 1;
  if (next > total_frames()) {
    if (!loops_) {
      playing_ = false;
      return;
    }
    next = 1;
  }
  // A looping clip with one frame wraps onto itself, so its script is not run again on every tick.
  if (next == frame_) return;
  enter(next);
  // A timeline that does not loop holds on its last frame.
  if (!loops_ && playing_ && frame_ == total_frames()) playing_ = false;
}

void Clip::enter(int frame) {
  // Holds a reference so that a listener or script that drops the clip cannot destroy it halfway
  // through this method.
  auto keep = weak_from_this().lock();
  frame_ = frame;
  display_changed();
  update_spans();
  run_current_script();
}

void Clip::run_current_script() {
  auto it = scripts_.find(frame_);
  if (it == scripts_.end()) return;
  if (depth_ >= kMaxScriptDepth) {
    trace("clip " + name() + ": frame scripts jump too deep; script of frame " + std::to_string(frame_) +
          " not run");
    return;
  }
  // The copied pointer keeps the function alive even if the script replaces or removes itself
  // while running.
  auto script = it->second;
  auto keep = weak_from_this().lock();
  // Counts nested scripts and counts back down on every exit, exceptions included. It is declared
  // after keep, so it is destroyed first, while the clip still exists.
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(depth_);
  (*script)(*this);
}

void Clip::set_frame_script(int frame, FrameScript script) {
  if (script)
    scripts_[frame] = std::make_shared<FrameScript>(std::move(script));
  else
    scripts_.erase(frame);
}

void Clip::update_spans() {
  const auto& spans = timeline_->children;
  if (spans.empty()) return;
  // Leave spans first, so that a child entering on this frame finds its
  // place among the ones that stay.
  std::vector<std::shared_ptr<DisplayObject>> leaving;
  for (auto it = spans_.begin(); it != spans_.end();) {
    const TimelineChild& s = spans[it->first];
    if (frame_ >= s.first_frame && frame_ <= s.last_frame) {
      ++it;
      continue;
    }
    // Entries are erased before any child is removed, because remove_child calls on_child_removed,
    // which walks spans_, and may run listeners.
    if (it->second) leaving.push_back(it->second);
    it = spans_.erase(it);
  }
  for (auto& object : leaving) remove_child(object.get());
  for (size_t i = 0; i < spans.size(); ++i) {
    const TimelineChild& s = spans[i];
    if (frame_ < s.first_frame || frame_ > s.last_frame) continue;
    auto live = spans_.find(i);
    if (live != spans_.end()) {
      // Spans with several keys are repositioned on each entered frame, overriding values set by
      // code. A single key is applied only at creation, so later changes by code last.
      if (live->second && s.keys.size() > 1) apply_motion(i, *live->second);
      continue;
    }
    std::shared_ptr<DisplayObject> object = s.make ? s.make() : nullptr;
    if (!object) {
      // The null entry keeps make from being called again until the span has been left.
      spans_[i] = nullptr;
      continue;
    }
    if (!s.name.empty()) object->set_name(s.name);
    apply_motion(i, *object);
    // Places the child just above the highest live child of a lower span. If spans 0 and 2 sit at
    // indexes 0 and 1, span 1 goes in at 1 and pushes span 2 up to 2.
    int at = 0;
    for (auto& [j, other] : spans_)
      if (j < i && other)
        if (int idx = child_index(other.get()); idx >= 0) at = std::max(at, idx + 1);
    // Recorded before the add, so that if a listener removes the child during it, on_child_removed
    // finds the entry.
    spans_[i] = object;
    add_child_at(object, at);
  }
}

void Clip::apply_motion(size_t span, DisplayObject& child) const {
  const auto& keys = timeline_->children[span].keys;
  if (keys.empty()) return;
  if (auto v = key_value(keys, frame_, &Keyframe::x)) child.set_x(*v);
  if (auto v = key_value(keys, frame_, &Keyframe::y)) child.set_y(*v);
  if (auto v = key_value(keys, frame_, &Keyframe::scale_x)) child.set_scale_x(*v);
  if (auto v = key_value(keys, frame_, &Keyframe::scale_y)) child.set_scale_y(*v);
  if (auto v = key_value(keys, frame_, &Keyframe::rotation)) child.set_rotation(*v);
  if (auto v = key_value(keys, frame_, &Keyframe::alpha)) child.set_alpha(*v);
}

void Clip::on_child_removed(const DisplayObject* child) {
  // A timeline child that the program removed stays away until its span is
  // entered again.
  for (auto& [i, object] : spans_)
    if (object.get() == child) object = nullptr;
}

double Clip::tween_get(std::string_view property) const {
  if (property == "frame") return frame_;
  return Container::tween_get(property);
}

bool Clip::tween_set(std::string_view property, double value) {
  if (property == "frame") {
    // NaN and infinity have no frame to round to; they are ignored but still reported as handled.
    // Finite values round to nearest, so 2.5 goes to frame 3.
    if (!std::isfinite(value)) return true;
    goto_and_stop(static_cast<int>(std::lround(value)));
    return true;
  }
  return Container::tween_set(property, value);
}

}  // namespace platform
