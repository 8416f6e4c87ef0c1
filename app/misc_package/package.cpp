// The shared screens and helpers: the loading overlay, the container, the
// version tags, and the frame scripts of the library clips that carry code.
#include "app/packages.h"

namespace lendora {

namespace ui_links {
// Declared by hand so that its address can be put in the row below; nothing here calls it.
void define_clip_scripts();  // clip_scripts.cpp
}

// The binding rows have to agree with the clips: "green" and "recognising" must be frame labels of
// the btn_record_172 timeline, and "bar_fill_var" the name set on the loading bar's inner shape.
// Rename one side and the other no longer matches.
Package misc_package_row() {
  using K = Binding::Kind;
  // Designated initialisers must follow the order in which Package declares its fields, so a new
  // entry cannot be put just anywhere.
  return {
      .name = "misc_package",
      .libraries = {"zov_ui", "common_ui", "preschool_games"},
      .class_scripts = ui_links::define_clip_scripts,
      .bindings =
          {
              {"zov_ui.bar_loading_link", "", {}, "", {{"bar_fill_var", K::clip}}},
              {"zov_ui.bar_home_only_link", "", {}, "", {}},
              {"zov_ui.btn_record_172", "", {"green", "recognising"}, "", {}},
              {"common_ui.version_tag_long_linkage", "", {}, "", {{"version_var", K::text}}},
              {"common_ui.version_tag_short_linkage", "", {}, "", {{"version_var", K::text}}},
              {"preschool_games._card_117",
               "",
               {"open", "close"},
               "",
               {{"picMC", K::clip}, {"theWord", K::text}, {"theWordBig", K::text}}},
              {"preschool_games.boxTop_104",
               "",
               {"static", "moveUp", "correct", "moveDown"},
               "",
               {{"boxFront", K::clip}, {"mouth_img", K::clip}, {"theWord", K::text}}},
              {"preschool_games.btn_playAgain_168", "", {"static", "clickon"}, "", {}},
              {"preschool_games.holder_164", "", {"open", "close"}, "", {{"picture", K::clip}}},
          },
  };
}

}  // namespace lendora
