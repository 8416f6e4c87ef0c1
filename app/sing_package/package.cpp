// The songs holder with its songs menu, and the two song players.
#include "app/packages.h"
#include "app/sing_package/menu_4_2_phonics_class.h"
#include "app/sing_package/sing_class.h"

namespace lendora {

// Describes the package as one table: its clip libraries, the classes, frame labels and child
// names its code asks for by string, and a factory per activity name. The compiler cannot compare
// these strings with those passed to attach, goto_and_stop or child_as, so a renamed one has to be
// changed in both places.
Package sing_package_row() {
  using K = Binding::Kind;
  // The panel has several rows: one lists the level and unit frames, the others name children on a
  // given frame, such as btn_0_var on "2_2". Each factory call makes a new object, so no state
  // carries over between openings.
  return {
      .name = "sing_package",
      .libraries = {"zov_ui", "phonics_assets"},
      .bindings =
          {
              {"zov_ui.bg_grain_link", "", {}, "", {}},
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"phonics_assets.menu_4_bg_class", "", {}, "", {}},
              {"phonics_assets.menu_4_title_class", "", {}, "", {}},
              {"phonics_assets.menu_4_bean_class", "", {}, "", {}},
              {"phonics_assets.menu_4_panel_class", "", {"1_1", "1_2", "2_1", "2_2"}, "", {}},
              {"phonics_assets.menu_4_panel_class",
               "",
               {},
               "1_1",
               {{"btn_0_var", K::clip}, {"btn_1_var", K::clip}, {"label_var", K::text}}},
              {"phonics_assets.menu_4_panel_class",
               "",
               {},
               "2_2",
               {{"btn_0_var", K::clip}, {"btn_1_var", K::clip}}},
              {"phonics_assets.song_case_switch_class", "", {}, "", {}},
              {"phonics_assets.song_bg_sun", "", {}, "", {}},
              {"phonics_assets.song_bg_rain", "", {}, "", {}},
              {"phonics_assets.song_bg_hills", "", {}, "", {}},
              {"phonics_assets.song_bg_stars", "", {}, "", {}},
          },
      .activities =
          {
              {"menu_4_2_phonics_class", [] { return std::make_shared<menu_4_2_phonics_class>(); }},
              // Sing for books of other categories: the player without a clip.
              {"sing_class", [] { return std::make_shared<sing_class>(nullptr, std::nullopt); }},
          },
  };
}

}  // namespace lendora
