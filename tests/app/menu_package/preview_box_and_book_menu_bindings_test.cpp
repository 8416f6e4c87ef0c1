/*
 * Runs the shared binding check once for each of two package names.
 */
#include "tests/support/binding_check.h"

TEST(PreviewBoxPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("preview_box_package");
}

TEST(BookMenuPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("book_menu_package");
}
