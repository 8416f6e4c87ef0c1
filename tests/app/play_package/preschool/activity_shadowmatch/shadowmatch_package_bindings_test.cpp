/*
 * Runs the shared package binding check on the name shadowmatch_package.
 */
#include "tests/support/binding_check.h"

TEST(ShadowMatchPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("shadowmatch_package");
}
