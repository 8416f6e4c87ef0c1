/*
 * Checks the error package's bindings and message frames against the libraries.
 */
#include "tests/support/binding_check.h"

TEST(ErrorPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("error_package");
  lendora_test::check_message_frames("error_package", "zov_ui.error_messages_link", "message_text_var");
}
