// The Minute Quiz.
#include <memory>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_theminutequiz/TMQManager1.h"

namespace lendora {

// TMQ.TMQ has several rows, one for its own children and others for those nested inside it. The
// names must match the strings TMQManager1 looks up: toggle_clock_function(), for instance,
// returns at once if clock_var or hand_var is not found. C0 to C2 correspond to the three options
// set by NUM_CARDS, so a change there needs matching rows here.
Package theminutequiz_package_row() {
  using K = Binding::Kind;
  return {
      .name = "theminutequiz_package",
      .libraries = {"zov_ui", "common_ui", "TMQ"},
      .bindings =
          {
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_replay_link", "", {}, "", {}},
              {"TMQ.orangebg", "", {}, "", {}},
              {"TMQ.brownbar", "", {}, "", {}},
              {"TMQ.TMQ",
               "",
               {},
               "",
               {{"options_holder", K::clip},
                {"pic_var", K::any},
                {"clock_var", K::clip},
                {"score_var", K::text},
                {"total_score_var", K::text}}},
              {"TMQ.TMQ", "options_holder", {}, "", {{"C0", K::clip}, {"C1", K::clip}, {"C2", K::clip}}},
              {"TMQ.TMQ", "C0", {}, "", {{"label_var", K::text}}},
              {"TMQ.TMQ", "C1", {}, "", {{"label_var", K::text}}},
              {"TMQ.TMQ", "C2", {}, "", {{"label_var", K::text}}},
              {"TMQ.TMQ", "clock_var", {}, "", {{"hand_var", K::any}}},
          },
      .games = {{"TMQManager1",
                 [](const GameArguments& a) {
                   // numOp is passed on, but the constructor ignores it and uses NUM_CARDS.
                   return std::make_shared<TMQManager1>(a.numOp, a.randomize_question, a.loaded_array);
                 }}},
  };
}

}  // namespace lendora
