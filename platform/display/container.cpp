/*
 * Keeps an ordered list of children that it shares ownership of, while each child points back
 * through a raw parent_. Insertions go through add_child_at and removals through detach, which
 * keep the list and parent_ in step. On stage, the added event follows the linking and the removed
 * event precedes the unlinking. Listeners may change the tree during either, so positions are
 * looked up again afterwards.
 */
#include "platform/display/container.h"

#include <algorithm>

#include "platform/core/trace.h"

namespace platform {

// Children can outlive the container through other owners, and parent_ would then dangle.
Container::~Container() {
  for (auto& c : children_) c->parent_ = nullptr;
}

void deliver_to_subtree(DisplayObject& root, std::string_view type) {
  std::vector<std::shared_ptr<DisplayObject>> all;
  std::vector<DisplayObject*> stack{&root};
  // Pre-order: parents before children, lower children before upper ones.
  std::vector<DisplayObject*> order;
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Pushed last to first, so the stack pops them first to last: children A, B are pushed as B, A
    // and A comes off first.
    if (auto* c = dynamic_cast<Container*>(o))
      for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) stack.push_back(it->get());
  }
  // Strong references are taken for the whole subtree before any listener runs, so listeners can
  // remove objects without breaking the walk.
  for (DisplayObject* o : order) all.push_back(o->weak_from_this().lock());
  for (size_t i = 0; i < all.size(); ++i) {
    // An object with no shared owner yields null here; the root alone is still reached, through
    // the caller's reference.
    DisplayObject* o = all[i] ? all[i].get() : (i == 0 ? &root : nullptr);
    // The event does not bubble: an object without a listener for it has
    // nothing to hear (a large tree added at once has mostly such objects).
    if (!o || !o->has_listener(type)) continue;
    Event e(type);
    e.target = all[i];
    e.current_target = all[i];
    o->dispatch(e);
  }
}

std::shared_ptr<DisplayObject> Container::add_child(std::shared_ptr<DisplayObject> child) {
  return add_child_at(std::move(child), num_children());
}

std::shared_ptr<DisplayObject> Container::add_child_at(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) return nullptr;
  // Refuses the container itself and its ancestors, since a cycle would make walks up parent_
  // endless.
  if (auto* c = dynamic_cast<Container*>(child.get()); child.get() == this || (c && c->contains(this))) {
    trace("display: refused to add an object inside itself");
    return nullptr;
  }
  // Adding an existing child only reorders it and sends no stage events. With three children,
  // add_child passes 3, which becomes index 2, the top.
  if (child->parent_ == this) {
    set_child_index(child.get(), std::min(index, num_children() - 1));
    return child;
  }
  if (child->parent_) child->parent_->remove_child(child.get());
  // A listener of the old parent's removal may have placed it elsewhere.
  if (child->parent_) child->parent_->remove_child(child.get());
  // Clamped only now, because the removals above and their listeners may have changed the number
  // of children.
  index = std::clamp(index, 0, num_children());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  display_changed();
  if (on_stage()) deliver_to_subtree(*child, event::added_to_stage);
  return child;
}

// The removed event goes out while the child is still attached, so listeners can see its old
// place. If one of them has already taken it out, that nested removal did the bookkeeping and
// nothing is left to do.
void Container::detach(size_t index, bool notify) {
  std::shared_ptr<DisplayObject> child = children_[index];
  if (notify && on_stage()) {
    deliver_to_subtree(*child, event::removed_from_stage);
    // Listeners may have moved it already.
    int now = child_index(child.get());
    if (now < 0) return;
    index = static_cast<size_t>(now);
  }
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_ = nullptr;
  display_changed();
  on_child_removed(child.get());
}

std::shared_ptr<DisplayObject> Container::remove_child(const DisplayObject* child) {
  int i = child_index(child);
  if (i < 0) return nullptr;
  // Keeps the child alive after the list lets go of it, so it can be returned.
  std::shared_ptr<DisplayObject> keep = children_[static_cast<size_t>(i)];
  detach(static_cast<size_t>(i), true);
  return keep;
}

std::shared_ptr<DisplayObject> Container::remove_child_at(int index) {
  if (index < 0 || index >= num_children()) return nullptr;
  return remove_child(children_[static_cast<size_t>(index)].get());
}

void Container::remove_children() {
  while (!children_.empty()) {
    size_t before = children_.size();
    remove_child(children_.back().get());
    if (children_.size() >= before) break;  // a listener keeps adding; do not spin
  }
}

// The walk starts at the object itself, so a container contains itself.
bool Container::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

std::shared_ptr<DisplayObject> Container::child_at(int index) const {
  if (index < 0 || index >= num_children()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::child_by_name(std::string_view name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Container::child_index(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A, B, C,
// D gives B, C, A, D.
void Container::set_child_index(const DisplayObject* child, int index) {
  int from = child_index(child);
  if (from < 0) return;
  index = std::clamp(index, 0, num_children() - 1);
  if (index == from) return;
  auto keep = children_[static_cast<size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
  display_changed();
}

void Container::bring_to_top(const DisplayObject* child) {
  set_child_index(child, num_children() - 1);
}

void Container::swap_children(const DisplayObject* a, const DisplayObject* b) {
  int i = child_index(a), j = child_index(b);
  if (i < 0 || j < 0) return;
  std::swap(children_[static_cast<size_t>(i)], children_[static_cast<size_t>(j)]);
  display_changed();
}

std::optional<Rect> Container::content_bounds(bool strokes) const {
  return graphics_.bounds(strokes);
}

bool Container::content_hit(Point local) const {
  return graphics_.hit(local);
}

// Covers the children only and stays empty when there are none; the container's own drawing is in
// content_bounds.
std::optional<Rect> Container::children_bounds(const Matrix& to_space, bool strokes) const {
  std::optional<Rect> out;
  for (auto& c : children_) out = unite(out, c->bounds_through(to_space * c->matrix(), strokes));
  return out;
}

// The point stays in stage coordinates on the way down, and each container converts it for its own
// drawing. A failed mask test rules out the whole subtree, and children that serve as masks are
// not hit themselves.
bool Container::shape_hit(Point stage_point, bool respect_visible) const {
  if (respect_visible && !visible()) return false;
  if (!passes_mask(stage_point)) return false;
  if (content_hit(global_to_local(stage_point))) return true;
  for (auto& c : children_)
    if (!c->is_mask() && c->shape_hit(stage_point, respect_visible)) return true;
  return false;
}

}  // namespace platform
