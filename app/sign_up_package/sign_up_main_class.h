// The sign-up screen: a pupil applies for an account in three steps (the
// school code, the class from the school's list, the pupil's name and
// e-mail address); a fourth panel frame says the application was sent.
// main creates it hidden and nothing in the application shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"
#include "platform/xml/xml.h"

namespace platform {
class TextField;
}

namespace lendora {

class sign_up_main_class : public Screen {
 public:
  static constexpr double SLIDE_S = 0.1;
  static constexpr double KEYBOARD_SLIDE_S = 0.24;
  static inline const std::string SELECT_CLASS_TEXT = "Select Your Class";

  sign_up_main_class(double x, double y, double size, std::shared_ptr<platform::DisplayObject> button);
  ~sign_up_main_class() override;

  double x_pos_var, y_pos_var, size_scale_var;
  std::shared_ptr<platform::DisplayObject> button_var;
  static constexpr int32_t max_num_cells_var = 7;
  std::string default_school_code_var = "Enter School Code";
  std::string default_name_var = "Enter Your Name";
  std::string default_email_var = "Enter Your Email";
  bool dropdown_var = false;
  std::string school_code_var, school_id_var, class_id_var, name_var, email_var;
  // (class id, class name), in the order of the reply.
  std::vector<std::pair<std::string, std::string>> class_list_var;
  int32_t last_list_index_var = max_num_cells_var;
  int keyboard_height = 0;
  double sch_button_x_pos_var = 0;

  std::shared_ptr<platform::DisplayObject> bg_var, divider_var, left_kid_var, right_kid_var, back_button_var;
  std::shared_ptr<platform::Clip> panel_var;

  // The school-code reply: a status word (no document), or the class list.
  void process_class_list_function(const std::string& status,
                                   const std::optional<platform::xml::Document>& class_list);
  void process_application_function(const std::string& reply);

  std::shared_ptr<platform::DisplayObject> panel_child(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> panel_child_as(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(panel_child(name));
  }
  // The sign-up button: the one given, or the one the screen made.
  std::shared_ptr<platform::DisplayObject> sign_up_button() const {
    return button_var ? button_var : made_button_;
  }

 protected:
  void build() override;
  void teardown() override;

 private:
  // A listener put on a child of the panel, which the panel's frames may
  // replace by a new instance: hooked again only when the child is new.
  struct Hook {
    std::weak_ptr<platform::DisplayObject> target;
    platform::ListenerId id = 0;
  };
  void hook(Hook& hook, const std::shared_ptr<platform::DisplayObject>& target, std::string_view type,
            platform::Listener listener);

  void closed_state();
  void show_open_parts(bool shown);
  void sign_up_tapped();
  void school_code_ready();
  void school_code_sending();
  void school_code_locked();
  void place_school_code_box(double x);
  void submit_tapped();
  void class_selection();
  void show_window();
  void set_drop_down(bool open);
  void drop_tapped();
  void swiped(int offset_y);
  void cell_tapped(int index);
  void details_ready();
  void confirm_tapped();
  void field_focus(std::string_view field_name, const std::string& hint, bool in);
  void keyboard_changed(bool active, double height);
  void slide_to(double y, double seconds, bool block_input);

  std::shared_ptr<platform::DisplayObject> made_button_;
  double field_offset_x_ = 0;
  Hook code_focus_in_, code_focus_out_, submit_tap_, drop_tap_, swipe_, confirm_tap_;
  Hook name_focus_in_, name_focus_out_, email_focus_in_, email_focus_out_;
  Hook cell_taps_[max_num_cells_var];
  uint64_t keyboard_listener_ = 0;
};

}  // namespace lendora
