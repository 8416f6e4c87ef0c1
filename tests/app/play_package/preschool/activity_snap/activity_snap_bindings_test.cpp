/*
 * Passes the activity_snap name to the shared package binding check.
 */
#include "tests/support/binding_check.h"

TEST(ActivitySnap, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_snap");
}
