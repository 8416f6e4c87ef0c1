// The reports fed by the score report document (the charts, the online
// score list) and the online score side panel.
#include "app/packages.h"

namespace lendora {

// Names the libraries and clips these reports use and the children looked up in them. The names
// are plain texts that must match those in the chart code letter by letter, odd spellings
// included, so a change has to be made on both sides.
Package quiz_scoring_with_internet_row() {
  using K = Binding::Kind;
  // The kind given has to suit the way a child is fetched: labling_text_var is K::text because the
  // category chart asks for it as a TextField. Entries without a kind take the default of Binding.
  return {
      .name = "quiz_scoring_package/with_internet",
      .libraries = {"zov_ui", "zov_uii"},
      .bindings =
          {
              {"zov_ui.side_menu_class",
               "",
               {},
               "",
               {{"btn_quiz_score"},
                {"btn_book_chart"},
                {"btn_category_chart"},
                {"btn_menu"},
                {"btn_shield_var", K::clip}}},
              {"zov_ui.side_menu_class", "label_var", {}, "", {}},
              {"zov_ui.score_bar_class",
               "",
               {},
               "",
               {{"quiz_name_field_var", K::text},
                {"quiz_type_field_var", K::text},
                {"percentage_var", K::clip},
                {"attempt_var"}}},
              {"zov_ui.slider_horiozontal_bg_class", "", {}, "", {}},
              {"zov_ui.btn_tab_long", "", {}, "", {{"labling_text_var", K::text}}},
              {"zov_ui.pointer_link", "", {}, "", {}},
              {"zov_ui.divider_horizonal_link", "", {}, "", {}},
              {"zov_ui.bg_bottom_score_class", "", {}, "", {}},
          },
  };
}

}  // namespace lendora
