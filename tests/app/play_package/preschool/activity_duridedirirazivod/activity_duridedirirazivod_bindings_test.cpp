/*
 * Runs the shared binding check on this activity's package by name.
 */
#include "tests/support/binding_check.h"

TEST(ActivityDuridedirirazivod, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("activity_duridedirirazivod");
}
