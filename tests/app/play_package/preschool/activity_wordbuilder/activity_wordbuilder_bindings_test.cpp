/*
 * Hands the package name activity_wordbuilder to the shared binding check.
 */
#include "tests/support/binding_check.h"

TEST(ActivityWordbuilder, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_wordbuilder");
}
