// Shadow Match.
#include <memory>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"

namespace lendora {

// Hands the row back by value with designated initialisers, so the fields here must follow the
// order in which Package declares them. The quoted names have to match the linked symbols and
// their children letter for letter, since the compiler checks none of them; only the maker's
// template argument is checked.
Package shadowmatch_package_row() {
  using K = Binding::Kind;
  return {
      .name = "shadowmatch_package",
      .libraries = {"zov_ui", "common_ui", "SMG"},
      .class_scripts = [] { stop_on_frames({"SMG.smg_card"}, {1}); },
      .bindings = quiz_bindings({
          {"SMG.blackbg", "", {}, "", {}},
          {"SMG.SMG",
           "",
           {},
           "",
           {{"picture_container_var", K::clip}, {"word_var", K::text}, {"options_holder", K::clip}}},
          {"SMG.SMG", "picture_container_var", {}, "", {{"pic_placemat", K::any}}},
          {"SMG.SMG", "options_holder", {}, "", {{"C0", K::clip}}},
          {"SMG.SMG", "C0", {}, "", {{"label_var", K::text}, {"pic_placemat", K::any}}},
      }),
      .games = {{"SMGManager1", quiz_game_maker<SMGManager1>()}},
  };
}

}  // namespace lendora
