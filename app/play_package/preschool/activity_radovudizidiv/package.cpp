#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"

namespace lendora {

Package activity_radovudizidiv_row() {
  using K = Binding::Kind;
  return {
      .name = "activity_radovudizidiv",
      .libraries = {"PFG"},
      .bindings =
          {
              {"PFG.PFGBGI", "", {}, "", {}},
              {"PFG.PFG_2",
               "",
               {},
               "",
               {{"box0", K::clip},
                {"box1", K::clip},
                {"boxFlap0", K::clip},
                {"boxFlap1", K::clip},
                {"conveyer"},
                {"scoreBar", K::clip},
                {"playAgainBtn", K::clip}}},
              {"PFG.PFG",
               "",
               {},
               "",
               {{"box0", K::clip},
                {"box1", K::clip},
                {"boxFlap0", K::clip},
                {"boxFlap1", K::clip},
                {"conveyer"},
                {"scoreBar", K::clip},
                {"playAgainBtn", K::clip},
                {"show_word_toggle", K::clip}}},
              {"PFG.PFG",
               "box0",
               {"moveUp", "correct", "moveDown", "static"},
               "",
               {{"theWord", K::text}, {"boxFront"}, {"mouth_img", K::clip}}},
              {"PFG.PFG", "playAgainBtn", {"static", "clickon"}, "", {}},
              {"PFG.Fruit", "", {"static", "drag"}, "", {{"picture", K::clip}}},
              {"PFG.Fruit2", "", {"static", "drag"}, "", {{"picture", K::clip}, {"text", K::text}}},
              {"PFG.Reward", "", {}, "", {}},
          },
      .games =
          {
              {"PFGManager", [](const GameArguments&) { return std::make_shared<PFGManager>(); }},
              {"PFGManager1", [](const GameArguments&) { return std::make_shared<PFGManager1>(); }},
          },
  };
}

}  // namespace lendora
