/*
 * Passes the theminutequiz_package name to the shared package binding check.
 */
#include "tests/support/binding_check.h"

TEST(TheMinuteQuizPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("theminutequiz_package");
}
