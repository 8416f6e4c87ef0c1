// The root of the display: the screen's size, frame rate, orientation and
// background, and the input that a window or a program feeds in.
//
// Pointer routing: the target of a pointer event is the top-most visible
// object under the point that takes input. Shapes and bitmaps never take it
// themselves: a hit on them, or on an object whose mouse_enabled is false,
// goes to the nearest ancestor that takes input. A container whose
// mouse_children is false takes every hit on its subtree itself; if its own
// mouse_enabled is false too, the whole subtree lets the point through to
// what lies below. Masked-out parts are not hit. The stage takes what
// nothing else does.
//
// Input lock: while set_input_locked(true), pointer, touch and swipe input
// reach no object at all (the pointer position is still tracked); drags
// stand still.
//
// Touch: the primary touch point always acts as the pointer too; touch
// events proper are sent only in TouchMode::touch_point, swipes only in
// TouchMode::gesture (where a pointer press-and-release that travels at
// least kSwipeDistance also makes one, for windows without gestures).
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/display/container.h"

namespace platform {

class TextField;

enum class TouchMode { none, touch_point, gesture };
enum class Orientation { landscape, portrait };

class Stage : public Container {
 public:
  static constexpr double kSwipeDistance = 50;

  Stage(double width = 1024, double height = 768);
  ~Stage() override;
  // The stage made last and still alive (the application has one).
  static std::shared_ptr<Stage> current();

  double stage_width() const { return width_; }
  double stage_height() const { return height_; }
  void set_size(double width, double height);
  // The screen's full size; the same as the stage size unless set.
  double full_screen_width() const { return full_w_ > 0 ? full_w_ : width_; }
  double full_screen_height() const { return full_h_ > 0 ? full_h_ : height_; }
  void set_full_screen_size(double w, double h);
  // The part of the screen not covered by system bars (the whole stage unless set).
  Rect visible_bounds() const;
  void set_visible_bounds(const Rect& r) { visible_ = r; }
  // Reads and sets the Runtime's frame rate.
  double frame_rate() const;
  void set_frame_rate(double fps);
  Orientation orientation() const { return orientation_; }
  void set_orientation(Orientation o) { orientation_ = o; }
  uint32_t background_color() const { return background_; }
  void set_background_color(uint32_t rgb);

  bool input_locked() const { return locked_; }
  void set_input_locked(bool locked) { locked_ = locked; }
  TouchMode touch_mode() const { return touch_mode_; }
  void set_touch_mode(TouchMode m) { touch_mode_ = m; }
  // Touch points now down.
  int touch_count() const { return static_cast<int>(touches_.size()); }

  // Pointer input at stage coordinates.
  void pointer_down(double x, double y);
  void pointer_move(double x, double y);
  void pointer_up(double x, double y);
  // Press and release at one point.
  void tap(double x, double y);
  void touch_begin(int id, double x, double y);
  void touch_move(int id, double x, double y);
  void touch_end(int id, double x, double y);
  // A swipe over the point; offsets are -1, 0 or +1.
  void swipe(double x, double y, int offset_x, int offset_y);

  Point pointer() const { return pointer_; }
  bool pointer_pressed() const { return pressed_flag_; }
  // Where a pointer event at the point would go (nullptr: nowhere, e.g. locked).
  std::shared_ptr<DisplayObject> target_at(double x, double y) const;
  std::shared_ptr<DisplayObject> dragging() const { return drag_.object.lock(); }

  // Keyboard focus (input text fields); nullptr clears it. A tap on an
  // input field gives it the focus; a tap on anything else takes it away.
  std::shared_ptr<TextField> focus() const;
  void set_focus(const std::shared_ptr<TextField>& field);
  // Whether an input field on the stage has the focus: what a tablet shows
  // its keyboard for.
  bool input_focused() const;
  // Typed text and keys go to the focused input field.
  void type_text(std::string_view utf8);
  void key_backspace();

 private:
  friend class DisplayObject;
  struct Drag {
    std::weak_ptr<DisplayObject> object;
    Point offset;  // object position minus pointer, in the parent's space
    std::optional<Rect> bounds;
  };
  void begin_drag(DisplayObject& object, bool lock_center, std::optional<Rect> bounds);
  void end_drag(DisplayObject& object);
  void update_drag();
  void update_hover(const std::shared_ptr<DisplayObject>& target);
  // After a click: the focus follows the tap, and a click on a text field
  // may follow a link.
  void on_click(const std::shared_ptr<DisplayObject>& target, const std::shared_ptr<TextField>& focus_before);
  void send(const std::shared_ptr<DisplayObject>& target, std::string_view type, Point at, int touch_id = 0,
            bool primary = true);

  double width_, height_;
  double full_w_ = 0, full_h_ = 0;
  std::optional<Rect> visible_;
  Orientation orientation_ = Orientation::landscape;
  uint32_t background_ = 0xFFFFFF;
  bool locked_ = false;
  TouchMode touch_mode_ = TouchMode::none;

  Point pointer_;
  Point press_point_;
  bool pressed_flag_ = false;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> hover_;
  std::vector<std::weak_ptr<DisplayObject>> hover_chain_;
  Drag drag_;
  std::weak_ptr<TextField> focus_;
  struct Touch {
    Point at;
    std::weak_ptr<DisplayObject> target;
    bool primary;
  };
  std::map<int, Touch> touches_;
};

}  // namespace platform
