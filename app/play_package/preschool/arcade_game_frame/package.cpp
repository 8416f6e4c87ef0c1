/*
 * Describes the shared arcade art as a package: its library, the script that stops the play-again
 * button at its label ends, and two bound classes.
 */
#include "app/packages.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

namespace lendora {

Package arcade_game_frame_row() {
  return {
      .name = "arcade_game_frame",
      .libraries = {"arcade"},
      .class_scripts = [] { arcade_game_frame::stop_at_label_ends(arcade_game_frame::PLAY_AGAIN_BTN); },
      .bindings =
          {
              {"arcade.CloseBtn", "", {}, "", {}},
              {"arcade.PlayAgainBtn", "", {"static", "clickon"}, "", {}},
          },
  };
}

}  // namespace lendora
