/*
 * Runs the shared binding check on the package named ittakestwo_package.
 */
#include "tests/support/binding_check.h"

TEST(ItTakesTwoPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("ittakestwo_package");
}
