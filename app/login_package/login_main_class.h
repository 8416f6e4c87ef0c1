// The login screen: a user ID and a password typed on the login panel,
// posted through the server client; refusals and transport failures show as
// frames of the panel's error message, an account reply goes to main.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"

namespace platform {
class TextField;
class Tween;
}  // namespace platform

namespace lendora {

class login_main_class : public Screen {
 public:
  static constexpr double SLIDE_S = 0.24;
  static inline const std::string REFUSED_TEXT =
      "Could not connect: No connection could be made because the target machine actively refused it.";

  login_main_class();
  ~login_main_class() override;

  std::string default_username_var = "Enter User ID";
  std::string default_password_var = "Enter Password";
  int keyboard_height = 0;
  std::string username_var;

  std::shared_ptr<platform::DisplayObject> bg_var, left_kid_var, right_kid_var, logo_var;
  std::shared_ptr<platform::Clip> panel_var;
  std::shared_ptr<platform::DisplayObject> version_tag_var;

  void get_login_status(const std::string& reply);
  void edit_error_message_var(const std::string& frame_label, const std::string& error_id);
  void hide_error_function();
  void toggle_edit_function(bool enable);

  // What a reply is, in the order the screen tests it.
  enum class Reply { invalid, connection, not_found, account };
  static Reply classify_reply(std::string_view reply);
  // The id shown for a transport failure: what lies between the reply's
  // first and second "_".
  static std::string error_id_of(std::string_view reply);

  std::shared_ptr<platform::TextField> username_field() const;
  std::shared_ptr<platform::TextField> password_field() const;
  bool enabled() const { return enabled_; }

 protected:
  void build() override;
  void teardown() override;

 private:
  std::shared_ptr<platform::DisplayObject> panel_child(std::string_view name) const;
  void login_tapped();
  void focus_in(bool password);
  void focus_out(bool password);
  void keyboard_changed(bool active, double height);
  void slide_to(double y, double delay);
  void stop_slides();
  void add_field_handlers();
  void remove_field_handlers();
  void add_keyboard_handler();

  bool enabled_ = true;
  struct FieldHandlers {
    uint64_t focus_in = 0, focus_out = 0;
  } user_handlers_, password_handlers_;
  uint64_t keyboard_listener_ = 0;
  std::vector<std::weak_ptr<platform::Tween>> slides_;  // the application's slides on their way
};

}  // namespace lendora
