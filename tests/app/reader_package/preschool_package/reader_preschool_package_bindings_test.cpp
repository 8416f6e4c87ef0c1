/*
 * Runs the shared binding check over the preschool reader's package directory.
 */
#include "tests/support/binding_check.h"

TEST(PackageBindings, reader_preschool_package) {
  lendora_test::check_package_bindings("reader_package/preschool_package");
}
