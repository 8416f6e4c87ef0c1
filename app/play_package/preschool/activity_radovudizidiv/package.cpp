/*
 * Describes the package in one row: its library, the clips, children and frame labels the game
 * looks up, and a factory for each of the two games. The lookups go by string, so the names here
 * have to agree with PFGGlobal and with the class names in PFGManager.cpp.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"

namespace lendora {

Package activity_radovudizidiv_row() {
  using K = Binding::Kind;
  // Both main clips hold the same scene; the phonics one adds the word toggle.
  std::vector<Binding::Child> scene = {{"box0", K::clip},        {"box1", K::clip}, {"boxFlap0", K::clip},
                                       {"boxFlap1", K::clip},    {"conveyer"},      {"scoreBar", K::clip},
                                       {"playAgainBtn", K::clip}};
  // Works on a copy, so the list bound to the type 1 clip "PFG.PFG_2" stays without the toggle.
  // Its click handler is set up in type 2 alone, whose main clip is "PFG.PFG".
  auto scene_with_toggle = scene;
  scene_with_toggle.push_back({"show_word_toggle", K::clip});
  return {
      .name = "activity_radovudizidiv",
      .libraries = {"PFG"},
      .bindings =
          {
              {"PFG.PFGBGI", "", {}, "", {}},
              {"PFG.PFG_2", "", {}, "", scene},
              {"PFG.PFG", "", {}, "", scene_with_toggle},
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
