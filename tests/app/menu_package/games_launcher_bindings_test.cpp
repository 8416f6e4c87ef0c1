/*
 * Runs the shared binding check on one package, chosen by name.
 */
#include "tests/support/binding_check.h"

TEST(GamesLauncherPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("games_launcher_package");
}
