/*
 * Runs the shared binding check over the phonics reader's package directory.
 */
#include "tests/support/binding_check.h"

TEST(PackageBindings, reader_phonics_package) {
  lendora_test::check_package_bindings("reader_package/phonics_package");
}
