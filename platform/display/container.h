// A display object with ordered children (index 0 at the bottom) and a
// drawing of its own beneath them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace platform {

class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  Graphics& graphics() {
    display_changed();
    return graphics_;
  }
  const Graphics& graphics() const { return graphics_; }

  int num_children() const { return static_cast<int>(children_.size()); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // Adds on top (taking the child from its old parent first); returns it.
  std::shared_ptr<DisplayObject> add_child(std::shared_ptr<DisplayObject> child);
  // index is clamped to 0..num_children().
  std::shared_ptr<DisplayObject> add_child_at(std::shared_ptr<DisplayObject> child, int index);
  // nullptr when `child` is not a child of this container.
  std::shared_ptr<DisplayObject> remove_child(const DisplayObject* child);
  std::shared_ptr<DisplayObject> remove_child(const std::shared_ptr<DisplayObject>& child) {
    return remove_child(child.get());
  }
  std::shared_ptr<DisplayObject> remove_child_at(int index);
  void remove_children();

  // This container itself or any descendant.
  bool contains(const DisplayObject* object) const;
  bool contains(const std::shared_ptr<DisplayObject>& o) const { return contains(o.get()); }
  std::shared_ptr<DisplayObject> child_at(int index) const;
  // The first (bottom-most) child of that name.
  std::shared_ptr<DisplayObject> child_by_name(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> child_as(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(child_by_name(name));
  }
  // -1 when not a child.
  int child_index(const DisplayObject* child) const;
  void set_child_index(const DisplayObject* child, int index);
  void bring_to_top(const DisplayObject* child);
  void swap_children(const DisplayObject* a, const DisplayObject* b);

  // Whether the children can be targets of pointer input; when not, a hit
  // on any of them goes to this container.
  bool mouse_children() const { return mouse_children_; }
  void set_mouse_children(bool v) { mouse_children_ = v; }
  bool interactive() const override { return true; }

 protected:
  std::optional<Rect> content_bounds(bool strokes) const override;
  bool content_hit(Point local) const override;
  std::optional<Rect> children_bounds(const Matrix& to_space, bool strokes) const override;
  bool shape_hit(Point stage_point, bool respect_visible) const override;
  // Called after a child joined or left; clips track their timeline children.
  virtual void on_child_removed(const DisplayObject*) {}

 private:
  friend class Stage;
  friend struct HitFinder;
  void detach(size_t index, bool notify);

  Graphics graphics_;
  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouse_children_ = true;
};

// Delivers `type` (not bubbling) to the object and every descendant, parents
// first, over a snapshot of the subtree.
void deliver_to_subtree(DisplayObject& root, std::string_view type);

}  // namespace platform
