#include "tests/support/binding_check.h"

TEST(PackageBindings, sing_package) {
  lendora_test::check_package_bindings("sing_package");
}
