/*
 * Passes the activity_vevirevuvadu name to the shared package binding check.
 */
#include "tests/support/binding_check.h"

TEST(ActivityVevirevuvadu, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_vevirevuvadu");
}
