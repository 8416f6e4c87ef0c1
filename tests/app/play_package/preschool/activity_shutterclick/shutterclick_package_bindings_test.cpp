/*
 * Passes the shutterclick_package name to the shared package binding check.
 */
#include "tests/support/binding_check.h"

TEST(ShutterClickPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("shutterclick_package");
}
