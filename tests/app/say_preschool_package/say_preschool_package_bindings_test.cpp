/*
 * Runs the shared binding check over the say package's directory.
 */
#include "tests/support/binding_check.h"

TEST(SayPreschoolPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("say_preschool_package");
}
