/*
 * Runs the shared binding check for splash_screen_package, given by name.
 */
#include "tests/support/binding_check.h"

TEST(SplashScreenPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("splash_screen_package");
}
