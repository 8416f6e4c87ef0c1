/*
 * Runs the shared binding check on the package named activity_radovudizidiv.
 */
#include "tests/support/binding_check.h"

TEST(ActivityRadovudizidiv, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_radovudizidiv");
}
