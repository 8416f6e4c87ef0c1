/*
 * Runs the shared binding check on the menu_package library name.
 */
#include "tests/support/binding_check.h"

TEST(MenuPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("menu_package");
}
