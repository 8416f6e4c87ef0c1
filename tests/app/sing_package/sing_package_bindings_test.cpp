/*
 * Hands the sing_package name to the shared package binding check.
 */
#include "tests/support/binding_check.h"

TEST(SingPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("sing_package");
}
