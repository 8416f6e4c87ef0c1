/*
 * Runs the shared binding check on the package named matchthesounds_package.
 */
#include "tests/support/binding_check.h"

TEST(MatchTheSoundsPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("matchthesounds_package");
}
