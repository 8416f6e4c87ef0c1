// The base of everything on the display tree.
//
// Objects are held by std::shared_ptr (make them with std::make_shared or a
// create() function); a parent owns its children, a child knows its parent
// without owning it. Geometry follows the usual 2D convention: x to the right,
// y down, rotation in degrees clockwise, scale then rotate then translate.
//
// Tweenable properties: "x", "y", "scaleX", "scaleY", "rotation", "alpha",
// "width", "height", "visible" (0 or 1); clips add "frame".
//
// A renderer reads the tree as it stands: Container::graphics, Shape,
// Bitmap, TextField::layout, mask(), color_transform(); display_revision()
// tells it whether anything visible changed since it last drew.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/tweenable.h"
#include "platform/display/events.h"
#include "platform/display/geometry.h"
#include "platform/display/graphics.h"

namespace platform {

class Container;
class Stage;

// Bumped by every change that can alter what is drawn.
uint64_t display_revision();
void display_changed();

class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // The library class the object was made from ("zov_ui.splash_logo_link"),
  // set by whoever instantiates it; empty for objects made in code. Tools
  // that name objects (scripted runs, traces) match it.
  const std::string& class_name() const { return class_name_; }
  void set_class_name(std::string name) { class_name_ = std::move(name); }

  std::shared_ptr<Container> parent() const;
  Container* parent_ptr() const { return parent_; }
  // The top of this object's tree (itself when it has no parent).
  const DisplayObject& root() const;
  // The stage this object is on, if any.
  std::shared_ptr<Stage> stage() const;
  bool on_stage() const;

  double x() const { return x_; }
  double y() const { return y_; }
  void set_x(double v);
  void set_y(double v);
  void set_position(double x, double y);
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  void set_scale_x(double v);
  void set_scale_y(double v);
  void set_scale(double v);
  double rotation() const { return rotation_; }
  // Kept in -180..180 as the runtime reports it.
  void set_rotation(double deg);
  double alpha() const { return alpha_; }
  void set_alpha(double v);
  bool visible() const { return visible_; }
  void set_visible(bool v);

  // The bounding box in the parent's space (rotation and strokes included).
  double width() const;
  double height() const;
  // Sets the size by scaling the one axis (text fields resize their box).
  virtual void set_width(double w);
  virtual void set_height(double h);

  Matrix matrix() const;
  // From this object's space to the root's (the stage's) space.
  Matrix concatenated_matrix() const;
  Point local_to_global(Point p) const;
  Point global_to_local(Point p) const;

  // Bounds of this object and its descendants in `space` (nullptr: the
  // root's space), strokes included. Empty objects give a zero rectangle at
  // their origin.
  Rect bounds_in(const DisplayObject* space) const;
  // The same without strokes.
  Rect rect_in(const DisplayObject* space) const;
  // Bounds in the parent's space.
  Rect bounds() const;
  // Own drawing plus visible-or-not descendants, in own space.
  std::optional<Rect> local_bounds(bool strokes = true) const;

  // Stage coordinates; by bounding box, or by the drawn shapes when
  // shape_flag (invisible objects are not hit then).
  bool hit_test_point(double stage_x, double stage_y, bool shape_flag = false) const;
  // Screen bounding boxes overlap.
  bool hit_test_object(const DisplayObject& other) const;

  // A mask's drawn area (in the mask's own place on the display) clips this
  // object. The mask is usually a child or a sibling; it is not drawn itself.
  void set_mask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool is_mask() const { return masking_ > 0; }

  const ColorTransform& color_transform() const { return color_; }
  void set_color_transform(const ColorTransform& ct);
  // Colour transform of this object and its ancestors together.
  ColorTransform concatenated_color_transform() const;

  // Whether this object takes pointer input itself (see Stage for routing).
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool v) { mouse_enabled_ = v; }
  // Objects that can be the target of pointer events (containers, text fields).
  virtual bool interactive() const { return false; }

  // The pointer position in this object's space (the stage's last pointer).
  double mouse_x() const;
  double mouse_y() const;

  // Follows the pointer from now on, keeping the offset at which it was
  // grabbed (or centred on the pointer), within bounds (in the parent's
  // space) when given. One object drags at a time; needs a stage.
  void start_drag(bool lock_center = false, std::optional<Rect> bounds = std::nullopt);
  void stop_drag();

  ListenerId add_listener(std::string_view type, Listener fn);
  // Removed before it runs, the first time.
  ListenerId once(std::string_view type, Listener fn);
  bool remove_listener(ListenerId id);
  void remove_listeners(std::string_view type);
  void remove_all_listeners();
  bool has_listener(std::string_view type) const;
  // Delivers to this object and, when e.bubbles, its ancestors. Returns
  // false when propagation was stopped.
  bool dispatch(Event& e);
  bool dispatch(std::string_view type, bool bubbles = false);

  double tween_get(std::string_view property) const override;
  bool tween_set(std::string_view property, double value) override;

 protected:
  // The object's own drawing (not its children), in its own space.
  virtual std::optional<Rect> content_bounds(bool strokes) const;
  virtual bool content_hit(Point local) const;
  // Descendant bounds; containers override.
  virtual std::optional<Rect> children_bounds(const Matrix& to_space, bool strokes) const;
  std::optional<Rect> bounds_through(const Matrix& to_space, bool strokes) const;
  // Drawn-shape hit at a stage point; masks respected, and visibility when
  // respect_visible (a mask clips whether it is visible or not).
  virtual bool shape_hit(Point stage_point, bool respect_visible) const;
  bool passes_mask(Point stage_point) const;

  // Delivered to this object alone (no bubbling); used for stage events.
  void deliver(Event& e);

 private:
  friend class Container;
  friend class Stage;
  friend class FrameEvents;
  friend struct HitFinder;

  struct ListenerEntry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
    bool once;
  };
  ListenerId add_entry(std::string_view type, Listener fn, bool once);
  void on_listeners_changed(std::string_view type);

  std::string name_;
  std::string class_name_;
  Container* parent_ = nullptr;  // cleared by the parent when it lets go or dies
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouse_enabled_ = true;
  std::shared_ptr<DisplayObject> mask_;
  int masking_ = 0;  // how many objects use this one as their mask
  ColorTransform color_;
  std::vector<ListenerEntry> listeners_;
  bool frame_registered_[2] = {false, false};
};

}  // namespace platform
