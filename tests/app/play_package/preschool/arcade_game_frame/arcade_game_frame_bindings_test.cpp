/*
 * Hands the package name arcade_game_frame to the shared binding check.
 */
#include "tests/support/binding_check.h"

TEST(ArcadeGameFrame, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("arcade_game_frame");
}
