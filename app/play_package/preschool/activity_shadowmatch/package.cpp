// Shadow Match.
#include <memory>

#include "app/misc_package/ui_links.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"
#include "platform/display/clip.h"

namespace lendora {

Package shadowmatch_package_row() {
  using K = Binding::Kind;
  return {
      .name = "shadowmatch_package",
      .libraries = {"zov_ui", "common_ui", "SMG"},
      .class_scripts =
          [] {
            ui_links::set_class_scripts("SMG.smg_card", [](platform::Clip& clip) {
              clip.set_frame_script(1, [](platform::Clip& c) { c.stop(); });
            });
          },
      .bindings =
          {
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_green_next_link", "", {}, "", {}},
              {"zov_ui.btn_replay_link", "", {}, "", {}},
              {"SMG.blackbg", "", {}, "", {}},
              {"SMG.SMG",
               "",
               {},
               "",
               {{"picture_container_var", K::clip}, {"word_var", K::text}, {"options_holder", K::clip}}},
              {"SMG.SMG", "picture_container_var", {}, "", {{"pic_placemat", K::any}}},
              {"SMG.SMG", "options_holder", {}, "", {{"C0", K::clip}}},
              {"SMG.SMG", "C0", {}, "", {{"label_var", K::text}, {"pic_placemat", K::any}}},
          },
      .games = {{"SMGManager1", quiz_game_maker<SMGManager1>()}},
  };
}

}  // namespace lendora
