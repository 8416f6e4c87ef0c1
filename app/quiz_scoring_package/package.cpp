// The score side panel of the bookshelf.
#include "app/packages.h"

namespace lendora {

Package quiz_scoring_package_row() {
  using K = Binding::Kind;
  return {
      .name = "quiz_scoring_package",
      .libraries = {"zov_ui"},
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
          },
  };
}

}  // namespace lendora
