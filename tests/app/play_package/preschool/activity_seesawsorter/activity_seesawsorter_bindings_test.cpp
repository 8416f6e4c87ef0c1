/*
 * Runs the shared package binding check on the name activity_seesawsorter.
 */
#include "tests/support/binding_check.h"

TEST(ActivitySeesawsorter, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_seesawsorter");
}
