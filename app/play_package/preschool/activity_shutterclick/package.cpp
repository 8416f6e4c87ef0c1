// Shutter Click, types 1 and 2.
#include <memory>

#include "app/misc_package/ui_links.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "platform/display/clip.h"

namespace lendora {

Package shutterclick_package_row() {
  using K = Binding::Kind;
  return {
      .name = "shutterclick_package",
      .libraries = {"zov_ui", "common_ui", "SCG"},
      .class_scripts =
          [] {
            // Cards rest on frame 1 and stop at the end of each run; films
            // and the camera rest on frame 1.
            ui_links::set_class_scripts("SCG.scg_card", [](platform::Clip& clip) {
              for (int frame : {SCGStatic::CARD_IDLE, SCGStatic::CARD_RIGHT_END, SCGStatic::CARD_WRONG_END})
                clip.set_frame_script(frame, [](platform::Clip& c) { c.stop(); });
            });
            for (const char* name : {"SCG.scg_film", "SCG.scg_camera"})
              ui_links::set_class_scripts(name, [](platform::Clip& clip) {
                clip.set_frame_script(1, [](platform::Clip& c) { c.stop(); });
              });
          },
      .bindings =
          {
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_green_next_link", "", {}, "", {}},
              {"zov_ui.btn_replay_link", "", {}, "", {}},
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
          },
      .games = {{"SCGManager1", quiz_game_maker<SCGManager1>()},
                {"SCGManager2", quiz_game_maker<SCGManager2>()}},
  };
}

}  // namespace lendora
