// Shutter Click, types 1 and 2.
#include <memory>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"

namespace lendora {

// Builds the table row that makes Shutter Click's two game types available to the rest of the
// program. The row names the libraries the game needs, installs the frame stops for its cards,
// films and camera, and lists the child clips and frame labels the managers expect in scenes SCG_1
// and SCG_2. Each manager name is then paired with a maker for its class, so a new type needs both
// a games entry and bindings for its scene.
Package shutterclick_package_row() {
  using K = Binding::Kind;
  // Designated initializers must follow the order in which Package declares its fields. The card
  // stops at 1, 21 and 41 keep the two runs apart: a right answer starting on 2 halts at 21,
  // before 22, where the wrong run begins.
  return {
      .name = "shutterclick_package",
      .libraries = {"zov_ui", "common_ui", "SCG"},
      .class_scripts =
          [] {
            // Cards rest on frame 1 and stop at the end of each run; films
            // and the camera rest on frame 1.
            stop_on_frames({"SCG.scg_card"},
                           {SCGStatic::CARD_IDLE, SCGStatic::CARD_RIGHT_END, SCGStatic::CARD_WRONG_END});
            // FILM_RIGHT and FILM_MISSED (2 and 3) get no stop here, so this script does not halt
            // a film that plays past frame 1.
            stop_on_frames({"SCG.scg_film", "SCG.scg_camera"}, {1});
          },
      .bindings = quiz_bindings({
          {"SCG.redbg", "", {}, "", {}},
          {"SCG.brownlevel", "", {}, "", {}},
          {"SCG.redsidecurtain", "", {}, "", {}},
          {"SCG.redloweredcurtain", "", {}, "", {}},
          {"SCG.SCG_1",
           "",
           {},
           "",
           {{"options_holder", K::clip},
            {"place_holder", K::any},
            {"camera_var", K::clip},
            {"F0", K::clip},
            {"F9", K::clip}}},
          {"SCG.SCG_1", "options_holder", {}, "", {{"C0", K::clip}, {"pic_0_var", K::any}}},
          {"SCG.SCG_1", "C0", {}, "", {{"label_var", K::text}}},
          {"SCG.SCG_1", "F0", {}, "", {{"ans_var", K::text}, {"pic_holder", K::any}}},
          {"SCG.SCG_1", "camera_var", {"flash"}, "", {}},
          {"SCG.SCG_2",
           "",
           {},
           "",
           {{"options_holder", K::clip},
            {"place_holder", K::any},
            {"camera_var", K::clip},
            {"q_text_var", K::text},
            {"btn_keywords_var", K::clip},
            {"btn_brown_speaker", K::any},
            {"F0", K::clip},
            {"F9", K::clip}}},
          {"SCG.SCG_2", "btn_keywords_var", {"frame_off", "frame_on"}, "", {}},
      }),
      .games = {{"SCGManager1", quiz_game_maker<SCGManager1>()},
                {"SCGManager2", quiz_game_maker<SCGManager2>()}},
  };
}

}  // namespace lendora
