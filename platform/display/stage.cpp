/*
 * Turns pointer and touch input into events on display objects and keeps the state that spans
 * them: the press, the hover chain, the drag and the touches now down. Pointer calls store the
 * position, find the target through HitFinder, then send events; the primary touch feeds the same
 * calls. Objects are remembered by weak references, so one that dies in between simply drops out.
 * While input is locked, positions and touches are still recorded but no input events are sent.
 */
#include "platform/display/stage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"

namespace platform {
namespace {

Stage* g_stage = nullptr;

}  // namespace

// Finds the pointer target under a stage point (see the routing rules in
// stage.h). `hit` tells whether anything was hit at all, `target` who takes it.
struct HitFinder {
  // A hit without a target means something solid was found that takes no input; the caller passes
  // it up to the nearest ancestor that does.
  struct Hit {
    bool hit = false;
    const DisplayObject* target = nullptr;
  };

  static Hit find(const DisplayObject& o, Point p) {
    if (!o.visible() || o.is_mask() || !o.passes_mask(p)) return {};
    if (auto* c = dynamic_cast<const Container*>(&o)) {
      if (!c->mouse_children()) {
        if (!c->mouse_enabled()) return {};
        return c->shape_hit(p, true) ? Hit{true, c} : Hit{};
      }
      const auto& kids = c->children();
      // Later children lie on top, so the search runs from the back of the list and stops at the
      // first hit, even one without a target.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Hit h = find(**it, p);
        if (h.target) return h;
        if (h.hit) return {true, c->mouse_enabled() ? c : nullptr};
      }
      // The container's own drawing lies beneath its children, so it is tested after them.
      if (c->content_hit(c->global_to_local(p))) return {true, c->mouse_enabled() ? c : nullptr};
      return {};
    }
    if (!o.content_hit(o.global_to_local(p))) return {};
    return {true, o.interactive() && o.mouse_enabled() ? &o : nullptr};
  }
};

Stage::Stage(double width, double height) : width_(width), height_(height) {
  g_stage = this;
}

Stage::~Stage() {
  // An older stage going away must not clear the pointer to a newer one.
  if (g_stage == this) g_stage = nullptr;
}

std::shared_ptr<Stage> Stage::current() {
  if (!g_stage) return nullptr;
  // Gives nullptr when the stage is not owned by a shared_ptr.
  return std::static_pointer_cast<Stage>(g_stage->weak_from_this().lock());
}

void Stage::set_size(double width, double height) {
  width_ = width;
  height_ = height;
  display_changed();
}

void Stage::set_full_screen_size(double w, double h) {
  full_w_ = w;
  full_h_ = h;
}

Rect Stage::visible_bounds() const {
  if (visible_) return *visible_;
  return {0, 0, full_screen_width(), full_screen_height()};
}

double Stage::frame_rate() const {
  return Runtime::has_current() ? Runtime::current().frame_rate() : 24;
}

void Stage::set_frame_rate(double fps) {
  if (Runtime::has_current()) Runtime::current().set_frame_rate(fps);
}

void Stage::set_background_color(uint32_t rgb) {
  background_ = rgb & 0xFFFFFF;
  display_changed();
}

std::shared_ptr<DisplayObject> Stage::target_at(double x, double y) const {
  if (locked_) return nullptr;
  HitFinder::Hit h = HitFinder::find(*this, {x, y});
  const DisplayObject* t = h.target ? h.target : this;
  return std::const_pointer_cast<DisplayObject>(t->weak_from_this().lock());
}

void Stage::send(const std::shared_ptr<DisplayObject>& target, std::string_view type, Point at, int touch_id,
                 bool primary) {
  if (!target) return;
  Event e(type, true);
  e.stage_x = at.x;
  e.stage_y = at.y;
  e.touch_id = touch_id;
  e.primary = primary;
  target->dispatch(e);
}

void Stage::update_hover(const std::shared_ptr<DisplayObject>& target) {
  // The strong copies keep old and new objects alive while handlers run. hover_ and hover_chain_
  // are replaced before anything is sent, so a handler that feeds in more input sees the new
  // state. Moving from button A to button B in one panel rolls out A and rolls over B; the panel
  // is in both chains and gets neither.
  auto old = hover_.lock();
  if (old == target) return;
  std::vector<std::shared_ptr<DisplayObject>> old_chain, new_chain;
  for (auto& w : hover_chain_)
    if (auto o = w.lock()) old_chain.push_back(o);
  for (const DisplayObject* o = target.get(); o; o = o->parent_ptr())
    new_chain.push_back(std::const_pointer_cast<DisplayObject>(o->weak_from_this().lock()));
  hover_ = target;
  hover_chain_.assign(new_chain.begin(), new_chain.end());
  auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& v,
               const std::shared_ptr<DisplayObject>& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  if (old) send(old, event::mouse_out, pointer_);
  for (auto& o : old_chain)
    if (o && !in(new_chain, o)) {
      Event e(event::roll_out);
      e.stage_x = pointer_.x;
      e.stage_y = pointer_.y;
      o->dispatch(e);
    }
  if (target) send(target, event::mouse_over, pointer_);
  // The chain is stored innermost first, so walking it backwards enters ancestors before their
  // descendants; roll_out above leaves in the opposite order.
  for (auto it = new_chain.rbegin(); it != new_chain.rend(); ++it)
    if (*it && !in(old_chain, *it)) {
      Event e(event::roll_over);
      e.stage_x = pointer_.x;
      e.stage_y = pointer_.y;
      (*it)->dispatch(e);
    }
}

void Stage::pointer_down(double x, double y) {
  pointer_ = {x, y};
  press_point_ = pointer_;
  pressed_flag_ = true;
  if (locked_) {
    // Forgetting the press means that a release after unlocking makes no click.
    pressed_.reset();
    return;
  }
  auto t = target_at(x, y);
  pressed_ = t;
  update_hover(t);
  send(t, event::mouse_down, pointer_);
}

void Stage::pointer_move(double x, double y) {
  pointer_ = {x, y};
  if (locked_) return;
  // The drag moves first, so the target is looked up with the dragged object in its new place.
  update_drag();
  auto t = target_at(x, y);
  update_hover(t);
  send(t, event::mouse_move, pointer_);
}

void Stage::pointer_up(double x, double y) {
  pointer_ = {x, y};
  pressed_flag_ = false;
  auto pressed = pressed_.lock();
  // Cleared before the lock check, so a press never outlives its release.
  pressed_.reset();
  if (locked_) return;
  update_drag();
  auto t = target_at(x, y);
  send(t, event::mouse_up, pointer_);
  if (pressed) {
    if (pressed == t) {
      // Taken before the click is sent, because click handlers may move the focus and on_click
      // needs the earlier one.
      auto focus_before = focus();
      send(t, event::click, pointer_);
      on_click(t, focus_before);
    } else {
      auto* c = dynamic_cast<Container*>(pressed.get());
      // Releasing over a descendant of the pressed container does not count as outside.
      if (!c || !c->contains(t.get())) send(pressed, event::release_outside, pointer_);
    }
  }
  if (touch_mode_ == TouchMode::gesture) {
    double dx = x - press_point_.x, dy = y - press_point_.y;
    if (std::max(std::abs(dx), std::abs(dy)) >= kSwipeDistance) {
      // The longer axis wins, and a tie counts as horizontal: dx 60, dy -20 gives (1, 0), while dx
      // -10, dy -80 gives (0, -1).
      bool horizontal = std::abs(dx) >= std::abs(dy);
      swipe(press_point_.x, press_point_.y, horizontal ? (dx > 0 ? 1 : -1) : 0,
            horizontal ? 0 : (dy > 0 ? 1 : -1));
    }
  }
}

void Stage::tap(double x, double y) {
  pointer_down(x, y);
  pointer_up(x, y);
}

void Stage::touch_begin(int id, double x, double y) {
  // A touch is primary only if no other is down. When the first finger lifts, the second does not
  // take over; a new primary needs all fingers up.
  bool primary = touches_.empty();
  auto t = target_at(x, y);
  touches_[id] = Touch{{x, y}, t, primary};
  if (!locked_ && touch_mode_ == TouchMode::touch_point) send(t, event::touch_begin, {x, y}, id, primary);
  if (primary) pointer_down(x, y);
}

void Stage::touch_move(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.at = {x, y};
  bool primary = it->second.primary;
  if (!locked_ && touch_mode_ == TouchMode::touch_point)
    send(target_at(x, y), event::touch_move, {x, y}, id, primary);
  if (primary) pointer_move(x, y);
}

void Stage::touch_end(int id, double x, double y) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Copied because erasing ends the map entry's life. Erasing first also means that handlers see a
  // touch_count() without this finger.
  Touch touch = it->second;
  touches_.erase(it);
  if (!locked_ && touch_mode_ == TouchMode::touch_point) {
    auto t = target_at(x, y);
    send(t, event::touch_end, {x, y}, id, touch.primary);
    if (t && t == touch.target.lock()) send(t, event::touch_tap, {x, y}, id, touch.primary);
  }
  if (touch.primary) pointer_up(x, y);
}

void Stage::swipe(double x, double y, int offset_x, int offset_y) {
  if (locked_ || touch_mode_ != TouchMode::gesture) return;
  auto t = target_at(x, y);
  if (!t) return;
  Event e(event::swipe, true);
  e.stage_x = x;
  e.stage_y = y;
  e.offset_x = std::clamp(offset_x, -1, 1);
  e.offset_y = std::clamp(offset_y, -1, 1);
  t->dispatch(e);
}

void Stage::begin_drag(DisplayObject& object, bool lock_center, std::optional<Rect> bounds) {
  drag_.object = object.weak_from_this();
  Point p = object.parent_ptr() ? object.parent_ptr()->global_to_local(pointer_) : pointer_;
  // Keeping the grab distance avoids a jump: an object at 100 grabbed at 110 has offset -10, so a
  // pointer at 150 puts it at 140. With lock_center its position goes to the pointer itself, on
  // the next update_drag().
  drag_.offset = lock_center ? Point{} : Point{object.x() - p.x, object.y() - p.y};
  drag_.bounds = bounds;
}

void Stage::end_drag(DisplayObject& object) {
  // Ending the drag of an object that is not being dragged leaves the current drag alone.
  if (drag_.object.lock().get() == &object) drag_ = Drag{};
}

void Stage::update_drag() {
  auto o = drag_.object.lock();
  if (!o) return;
  Point p = o->parent_ptr() ? o->parent_ptr()->global_to_local(pointer_) : pointer_;
  double nx = p.x + drag_.offset.x, ny = p.y + drag_.offset.y;
  if (drag_.bounds) {
    const Rect& b = *drag_.bounds;
    // std::clamp needs its low limit first, so the edges are sorted in case the bounds have a
    // negative width or height.
    nx = std::clamp(nx, std::min(b.x, b.right()), std::max(b.x, b.right()));
    ny = std::clamp(ny, std::min(b.y, b.bottom()), std::max(b.y, b.bottom()));
  }
  o->set_position(nx, ny);
}

}  // namespace platform
