/*
 * Lists the splash's package name, its library and the link names that the splash screen looks up,
 * including the kindergarten logo.
 */
#include "app/packages.h"

namespace lendora {

Package splash_screen_package_row() {
  return {
      .name = "splash_screen_package",
      .libraries = {"zov_ui"},
      .bindings =
          {
              {"zov_ui.splash_screen_link", "", {}, "", {}},
              {"zov_ui.splash_logo_link", "", {}, "", {}},
              {"zov_ui.splash_kindergarten_logo_link", "", {}, "", {}},
          },
  };
}

}  // namespace lendora
