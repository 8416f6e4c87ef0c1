/*
 * Runs the shared binding check on the without_internet package.
 */
#include "tests/support/binding_check.h"

TEST(QuizScoringWithoutInternet, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("quiz_scoring_package/without_internet");
}
