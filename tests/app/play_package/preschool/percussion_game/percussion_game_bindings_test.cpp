/*
 * Runs the shared binding check on the percussion_game package by name.
 */
#include "tests/support/binding_check.h"

TEST(PercussionGamePackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("percussion_game");
}
