/*
 * Runs the shared binding check on the with_internet package.
 */
#include "tests/support/binding_check.h"

TEST(QuizScoringWithInternet, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("quiz_scoring_package/with_internet");
}
