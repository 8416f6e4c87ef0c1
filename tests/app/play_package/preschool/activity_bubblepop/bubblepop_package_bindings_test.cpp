/*
 * Runs the shared binding check on the Bubble Pop package by name.
 */
#include "tests/support/binding_check.h"

TEST(BubblePopPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("bubblepop_package");
}
