/*
 * Checks the login package's bindings and the message frames of its login panel and switch-user
 * board.
 */
#include "tests/support/binding_check.h"

TEST(LoginPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("login_package");
  lendora_test::check_message_frames("login_package", "zov_ui.login_panel_link", "error_message_var");
  lendora_test::check_message_frames("login_package", "zov_ui.switch_user_board_link", "error_message_var");
}
