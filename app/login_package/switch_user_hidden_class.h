// The switch-user board: another account logs in on a device that already
// holds a user. The new user's ID and password go to the service together
// with the current user's speech and quiz scores in one request; an account
// reply replaces the stored user files by the new user's and, after a short
// "switched" display, the container is rebuilt for the new user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"
#include "platform/xml/xml.h"

namespace platform {
class TextField;
}

namespace lendora {

class switch_user_hidden_class : public Screen {
 public:
  static inline const std::string DEFAULT_USERNAME = "Enter new User ID";
  static inline const std::string DEFAULT_PASSWORD = "Enter Password";
  static inline const std::string ALREADY_IN = "ALREADYIN";
  static constexpr double SWITCHED_HOLD_S = 2;
  static constexpr double SWITCHED_FADE_S = 1;

  switch_user_hidden_class();
  ~switch_user_hidden_class() override;

  std::shared_ptr<platform::DisplayObject> black_screen_var;
  std::shared_ptr<platform::Clip> board_switch_panel_var;
  // A slot for a sign-up screen; nothing fills it.
  std::shared_ptr<platform::DisplayObject> signup_var;

  // The reply of the switch (or "ALREADYIN" from the board itself).
  void update_shared_data_function(const std::string& reply);
  void switch_user_ok_function();
  static platform::RecordRef defineNewUser(const std::string& new_user_id, const std::string& new_password,
                                           const std::string& tovi_or_indv, const std::string& app_level);

  static platform::ArrayRef switch_user_data(const std::string& new_user_id, const std::string& new_password,
                                             const platform::Record& user, const platform::Array& speech,
                                             const std::optional<platform::xml::Document>& quiz,
                                             const std::string& now);
  std::shared_ptr<platform::DisplayObject> board_child(std::string_view name) const;
  std::shared_ptr<platform::TextField> username_field() const;
  std::shared_ptr<platform::TextField> password_field() const;

 protected:
  void build() override;
  void teardown() override;

 private:
  void confirm_tapped();
  void focus_in(bool password);
  void focus_out(bool password);
  // A transport failure's frame also shows its id (an empty id clears the field).
  void show_error(const std::string& frame_label, const std::optional<std::string>& error_id = std::nullopt);
  void hide_error();
  void set_busy(bool busy);
  bool accept_account(const std::string& reply);

  std::string typed_user_;
};

}  // namespace lendora
