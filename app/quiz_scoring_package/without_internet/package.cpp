// The score side panel of the bookshelf and the device's quiz-score list.
#include "app/packages.h"

namespace lendora {

// Ties the names in the artwork to the strings the panel and the list look up at run time. A child
// or frame label renamed here must be renamed in the panel's button table too, for instance
// btn_menu with frame_home, since the panel skips a button whose child it cannot find.
Package quiz_scoring_without_internet_row() {
  using K = Binding::Kind;
  // An entry whose second string is filled describes a child of the symbol, such as label_var or
  // percentage_var. The shield is marked as a clip because the panel moves it between frames, and
  // the two field entries are marked as text.
  return {
      .name = "quiz_scoring_package/without_internet",
      .libraries = {"zov_ui", "downloaded_common_ui"},
      .bindings =
          {
              {"zov_ui.side_menu_without_internet_class",
               "",
               {},
               "",
               {{"btn_quiz_score"},
                {"btn_category_chart"},
                {"btn_book_chart"},
                {"btn_switchuser"},
                {"btn_menu"},
                {"btn_iplay"},
                {"btn_performance_chart"},
                {"btn_students"},
                {"btn_tutor"},
                {"btn_shield_var", K::clip}}},
              {"zov_ui.side_menu_without_internet_class",
               "label_var",
               {"frame_game_score", "frame_chart_category", "frame_chart_book", "frame_switchuser",
                "frame_home", "frame_iplay", "frame_performance", "frame_student", "frame_tutor"},
               "",
               {}},
              {"zov_ui.bg_bottom_score_class", "", {}, "", {}},
              {"downloaded_common_ui.btn_k_menu_icons", "", {}, "", {}},
              {"zov_ui.score_without_cat_bar_class",
               "",
               {},
               "",
               {{"quiz_name_field_var", K::text}, {"percentage_var", K::clip}, {"attempt_var"}}},
              {"zov_ui.score_without_cat_bar_class",
               "percentage_var",
               {},
               "",
               {{"percentage_field_var", K::text}}},
              {"zov_ui.bar_color_1", "", {}, "", {}},
              {"zov_ui.bar_color_10", "", {}, "", {}},
              {"zov_ui.slider_vertical_bg_class", "", {}, "", {}},
              {"zov_ui.pointer_link", "", {}, "", {}},
              {"zov_ui.divider_vertical_link", "", {}, "", {}},
              {"zov_ui.divider_horizonal_link", "", {}, "", {}},
          },
  };
}

}  // namespace lendora
