/*
 * Implements what display objects share: placement, bounds, hit tests, masks, listeners and
 * tweened properties. Setters store a value and bump one global revision. Matrices are computed on
 * demand by walking the raw parent pointers, so none is cached or needs invalidating. Bounds and
 * hits go through virtual hooks that report nothing here and are overridden by objects with
 * content. Events pass from dispatch, which fixes the chain of ancestors, to deliver, which runs
 * one object's listeners; frame events reach deliver through FrameEvents instead.
 */
#include "platform/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/container.h"
#include "platform/display/frame_events.h"
#include "platform/display/stage.h"

namespace platform {
namespace {

uint64_t g_revision = 1;
// Shared by all objects, so an id is unique across them; starting at 1 keeps 0 free for a refused
// listener.
ListenerId g_next_listener = 1;

int frame_slot(std::string_view type) {
  if (type == event::enter_frame) return 0;
  if (type == event::exit_frame) return 1;
  return -1;
}

}  // namespace

uint64_t display_revision() {
  return g_revision;
}

void display_changed() {
  ++g_revision;
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  // FrameEvents keeps raw pointers to registered objects, so each registered slot must be
  // withdrawn before this memory goes.
  for (int i = 0; i < 2; ++i)
    if (frame_registered_[i]) FrameEvents::unwatch_listener(*this, i);
  if (mask_) --mask_->masking_;
}

std::shared_ptr<Container> DisplayObject::parent() const {
  if (!parent_) return nullptr;
  return std::static_pointer_cast<Container>(parent_->weak_from_this().lock());
}

const DisplayObject& DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::shared_ptr<Stage> DisplayObject::stage() const {
  auto* s = dynamic_cast<const Stage*>(&root());
  if (!s) return nullptr;
  return std::const_pointer_cast<Stage>(std::static_pointer_cast<const Stage>(s->weak_from_this().lock()));
}

bool DisplayObject::on_stage() const {
  return dynamic_cast<const Stage*>(&root()) != nullptr;
}

void DisplayObject::set_x(double v) {
  if (v == x_) return;
  x_ = v;
  display_changed();
}

void DisplayObject::set_y(double v) {
  if (v == y_) return;
  y_ = v;
  display_changed();
}

void DisplayObject::set_position(double x, double y) {
  set_x(x);
  set_y(y);
}

void DisplayObject::set_scale_x(double v) {
  scale_x_ = v;
  display_changed();
}

void DisplayObject::set_scale_y(double v) {
  scale_y_ = v;
  display_changed();
}

void DisplayObject::set_scale(double v) {
  set_scale_x(v);
  set_scale_y(v);
}

void DisplayObject::set_rotation(double deg) {
  if (!std::isfinite(deg)) return;
  // fmod keeps the sign and stays within -360..360, so one correction is enough: 270 becomes -90,
  // -190 becomes 170, and 540 becomes 180 and stays there.
  deg = std::fmod(deg, 360.0);
  if (deg > 180) deg -= 360;
  if (deg < -180) deg += 360;
  rotation_ = deg;
  display_changed();
}

void DisplayObject::set_alpha(double v) {
  alpha_ = std::clamp(v, 0.0, 1.0);
  display_changed();
}

void DisplayObject::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  display_changed();
}

Matrix DisplayObject::matrix() const {
  return Matrix::compose(x_, y_, scale_x_, scale_y_, rotation_);
}

Matrix DisplayObject::concatenated_matrix() const {
  Matrix m = matrix();
  // Each ancestor multiplies on the left, so a point passes through this object's matrix first and
  // the root's own matrix last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

Point DisplayObject::local_to_global(Point p) const {
  return concatenated_matrix().apply(p);
}

Point DisplayObject::global_to_local(Point p) const {
  return concatenated_matrix().inverted().apply(p);
}

std::optional<Rect> DisplayObject::content_bounds(bool) const {
  return std::nullopt;
}

bool DisplayObject::content_hit(Point) const {
  return false;
}

std::optional<Rect> DisplayObject::children_bounds(const Matrix&, bool) const {
  return std::nullopt;
}

// The target matrix is handed down to the children instead of being applied to one finished box:
// boxing everything first and rotating that box would enlarge the result.
std::optional<Rect> DisplayObject::bounds_through(const Matrix& to_space, bool strokes) const {
  std::optional<Rect> own = content_bounds(strokes);
  if (own) own = to_space.apply(*own);
  return unite(own, children_bounds(to_space, strokes));
}

std::optional<Rect> DisplayObject::local_bounds(bool strokes) const {
  return bounds_through(Matrix{}, strokes);
}

Rect DisplayObject::bounds_in(const DisplayObject* space) const {
  Matrix m = concatenated_matrix();
  if (space) m = space->concatenated_matrix().inverted() * m;
  if (auto r = bounds_through(m, true)) return *r;
  Point o = m.apply(Point{});
  return {o.x, o.y, 0, 0};
}

Rect DisplayObject::rect_in(const DisplayObject* space) const {
  Matrix m = concatenated_matrix();
  if (space) m = space->concatenated_matrix().inverted() * m;
  if (auto r = bounds_through(m, false)) return *r;
  Point o = m.apply(Point{});
  return {o.x, o.y, 0, 0};
}

Rect DisplayObject::bounds() const {
  if (auto r = bounds_through(matrix(), true)) return *r;
  return {x_, y_, 0, 0};
}

double DisplayObject::width() const {
  return bounds().width;
}

double DisplayObject::height() const {
  return bounds().height;
}

void DisplayObject::set_width(double w) {
  // Local bounds leave out the object's own scale, so an unrotated object shrunk to scale 0 can
  // still be given a width.
  auto local = local_bounds();
  if (!local || local->width == 0 || !std::isfinite(w)) return;
  if (rotation_ == 0) {
    double sign = scale_x_ < 0 ? -1 : 1;
    // A local width of 50 and w of 100 give scale 2, or -2 for a mirrored object, so the flip
    // survives.
    set_scale_x(sign * w / local->width);
  } else if (double cur = width(); cur > 0) {
    // Under rotation the box depends on both axes, so the scale changes by the ratio of wanted to
    // current width: 80 to 40 halves it.
    set_scale_x(scale_x_ * w / cur);
  }
}

void DisplayObject::set_height(double h) {
  auto local = local_bounds();
  if (!local || local->height == 0 || !std::isfinite(h)) return;
  if (rotation_ == 0) {
    double sign = scale_y_ < 0 ? -1 : 1;
    set_scale_y(sign * h / local->height);
  } else if (double cur = height(); cur > 0) {
    set_scale_y(scale_y_ * h / cur);
  }
}

bool DisplayObject::passes_mask(Point stage_point) const {
  return !mask_ || mask_->shape_hit(stage_point, false);
}

bool DisplayObject::shape_hit(Point stage_point, bool respect_visible) const {
  if (respect_visible && !visible_) return false;
  if (!passes_mask(stage_point)) return false;
  return content_hit(global_to_local(stage_point));
}

bool DisplayObject::hit_test_point(double stage_x, double stage_y, bool shape_flag) const {
  if (shape_flag) return shape_hit({stage_x, stage_y}, true);
  return bounds_in(nullptr).contains(stage_x, stage_y);
}

bool DisplayObject::hit_test_object(const DisplayObject& other) const {
  return bounds_in(nullptr).intersects(other.bounds_in(nullptr));
}

void DisplayObject::set_mask(std::shared_ptr<DisplayObject> mask) {
  // An object masked by itself would own itself and never be freed, and passes_mask would recurse
  // without end.
  if (mask.get() == this) return;
  // The count drops before the assignment, which may release the old mask. Setting the same mask
  // again comes out even.
  if (mask_) --mask_->masking_;
  mask_ = std::move(mask);
  if (mask_) ++mask_->masking_;
  display_changed();
}

void DisplayObject::set_color_transform(const ColorTransform& ct) {
  color_ = ct;
  display_changed();
}

ColorTransform DisplayObject::concatenated_color_transform() const {
  ColorTransform ct = color_;
  for (const DisplayObject* p = parent_; p; p = p->parent_) ct = p->color_.concat(ct);
  return ct;
}

double DisplayObject::mouse_x() const {
  auto s = stage();
  if (!s) s = Stage::current();
  return s ? global_to_local(s->pointer()).x : 0;
}

double DisplayObject::mouse_y() const {
  auto s = stage();
  if (!s) s = Stage::current();
  return s ? global_to_local(s->pointer()).y : 0;
}

void DisplayObject::start_drag(bool lock_center, std::optional<Rect> bounds) {
  auto s = stage();
  if (!s) s = Stage::current();
  if (s) s->begin_drag(*this, lock_center, bounds);
}

void DisplayObject::stop_drag() {
  auto s = stage();
  if (!s) s = Stage::current();
  if (s) s->end_drag(*this);
}

ListenerId DisplayObject::add_entry(std::string_view type, Listener fn, bool once) {
  if (!fn) return 0;
  ListenerId id = g_next_listener++;
  listeners_.push_back({id, std::string(type), std::make_shared<Listener>(std::move(fn)), once});
  on_listeners_changed(type);
  return id;
}

// Registers with FrameEvents once per slot; a duplicate entry would deliver the event twice a
// frame. Removing listeners does not withdraw the registration: FrameEvents does that at a later
// tick, when it finds no listener left, and clears the flag.
void DisplayObject::on_listeners_changed(std::string_view type) {
  int slot = frame_slot(type);
  if (slot >= 0 && !frame_registered_[slot]) {
    frame_registered_[slot] = true;
    FrameEvents::watch_listener(*this, slot);
  }
}

ListenerId DisplayObject::add_listener(std::string_view type, Listener fn) {
  return add_entry(type, std::move(fn), false);
}

ListenerId DisplayObject::once(std::string_view type, Listener fn) {
  return add_entry(type, std::move(fn), true);
}

bool DisplayObject::remove_listener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.id == id; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void DisplayObject::remove_listeners(std::string_view type) {
  std::erase_if(listeners_, [type](auto& l) { return l.type == type; });
}

void DisplayObject::remove_all_listeners() {
  listeners_.clear();
}

bool DisplayObject::has_listener(std::string_view type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [type](auto& l) { return l.type == type; });
}

// Works from a snapshot because listeners may add or remove entries, which would invalidate
// iterators into listeners_. Each entry is looked up again by id, so one removed by an earlier
// listener is skipped.
void DisplayObject::deliver(Event& e) {
  struct Pending {
    ListenerId id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Pending> pending;
  for (auto& l : listeners_)
    if (l.type == e.type) pending.push_back({l.id, l.fn});
  for (auto& p : pending) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == p.id; });
    if (it == listeners_.end()) continue;
    // Erased before the call, so a listener that dispatches the same type again does not run
    // twice. The snapshot still owns the function.
    if (it->once) listeners_.erase(it);
    (*p.fn)(e);
    if (e.stopped_now) break;
  }
}

// The ancestor chain is fixed and owned before any listener runs, so reparenting during the walk
// neither changes the route nor frees an object still to be visited.
bool DisplayObject::dispatch(Event& e) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  auto self = weak_from_this().lock();
  e.target = self;
  chain.push_back(self);
  if (e.bubbles)
    for (const DisplayObject* p = parent_; p; p = p->parent_)
      chain.push_back(std::const_pointer_cast<DisplayObject>(p->weak_from_this().lock()));
  DisplayObject* at = this;
  for (size_t i = 0; i < chain.size(); ++i) {
    // The target is reached through `this`, because chain[0] is null when no shared_ptr owns the
    // object. A null ancestor ends the walk.
    DisplayObject* o = i == 0 ? at : chain[i].get();
    if (!o) break;
    e.current_target = chain[i];
    // Only a listener reads the pointer in its object's space: events that
    // walk whole trees (added to the stage) skip the matrices elsewhere.
    if (!o->has_listener(e.type)) continue;
    Point local = o->global_to_local({e.stage_x, e.stage_y});
    e.local_x = local.x;
    e.local_y = local.y;
    o->deliver(e);
    if (e.stopped) break;
  }
  return !e.stopped;
}

bool DisplayObject::dispatch(std::string_view type, bool bubbles) {
  Event e(type, bubbles);
  return dispatch(e);
}

double DisplayObject::tween_get(std::string_view p) const {
  if (p == "x") return x_;
  if (p == "y") return y_;
  if (p == "scaleX") return scale_x_;
  if (p == "scaleY") return scale_y_;
  if (p == "rotation") return rotation_;
  if (p == "alpha") return alpha_;
  if (p == "width") return width();
  if (p == "height") return height();
  if (p == "visible") return visible_ ? 1 : 0;
  return std::nan("");
}

// Goes through the setters, so tweened values get the same clamping, wrapping and revision bump as
// direct calls. True means the name is known, even if the setter ignored the value. For "visible",
// 0.4 hides and 0.5 shows.
bool DisplayObject::tween_set(std::string_view p, double v) {
  if (p == "x")
    set_x(v);
  else if (p == "y")
    set_y(v);
  else if (p == "scaleX")
    set_scale_x(v);
  else if (p == "scaleY")
    set_scale_y(v);
  else if (p == "rotation")
    set_rotation(v);
  else if (p == "alpha")
    set_alpha(v);
  else if (p == "width")
    set_width(v);
  else if (p == "height")
    set_height(v);
  else if (p == "visible")
    set_visible(v >= 0.5);
  else
    return false;
  return true;
}

}  // namespace platform
