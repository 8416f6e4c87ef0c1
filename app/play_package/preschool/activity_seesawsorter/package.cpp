/*
 * Describes the seesaw game to the app as one package row: its library, the named pieces and
 * labels in its art, and a factory for each game type. Most names in the bindings are the same
 * strings that SSGGlobal holds for the game's lookups, so a rename has to be made in both places.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_seesawsorter/SSGManager0.h"

namespace lendora {

// The factories ignore their arguments and make a new game at each call; SSGManager0 to
// SSGManager3 are types 1 to 4.
Package activity_seesawsorter_row() {
  using K = Binding::Kind;
  // The labels listed for the indicator are the ones StartNextRun and Judge stop at, and those of
  // btn_playAgain are the ones the game plays. The class script is only stored here and runs when
  // it is called.
  return {
      .name = "activity_seesawsorter",
      .libraries = {"SSG"},
      .class_scripts = [] { arcade_game_frame::stop_at_label_ends("SSG.Indicator"); },
      .bindings =
          {
              {"SSG.SSGBGI", "", {}, "", {}},
              {"SSG.SSG",
               "",
               {},
               "",
               {{"seesaw"},
                {"productionExport"},
                {"blueBox1", K::clip},
                {"blueBox2", K::clip},
                {"indicator", K::clip},
                {"btn_playAgain", K::clip},
                {"show_word_toggle", K::clip},
                {"screen", K::clip}}},
              {"SSG.SSG",
               "blueBox1",
               {},
               "",
               {{"picMC", K::clip}, {"theWord", K::clip}, {"mouth_img", K::clip}}},
              {"SSG.SSG",
               "blueBox2",
               {},
               "",
               {{"picMC", K::clip}, {"theWord", K::clip}, {"mouth_img", K::clip}}},
              {"SSG.SSG", "theWord", {}, "", {{"theText", K::text}}},
              {"SSG.SSG", "screen", {}, "", {{"answer_text", K::text}}},
              {"SSG.SSG", "btn_playAgain", {"static", "clickon"}, "", {}},
              {"SSG.Indicator", "", {"static", "correct", "wrong"}, "", {}},
              {"SSG.Mouth", "", {}, "", {}},
              {"SSG.theBox",
               "",
               {},
               "",
               {{"picMC", K::clip}, {"theWord", K::clip}, {"theText", K::text}, {"speaker_btn", K::clip}}},
              {"SSG.RewardZone", "", {}, "", {}},
              {"SSG.Reward", "", {}, "", {}},
          },
      .games =
          {
              {"SSGManager0", [](const GameArguments&) { return std::make_shared<SSGManager0>(); }},
              {"SSGManager1", [](const GameArguments&) { return std::make_shared<SSGManager1>(); }},
              {"SSGManager2", [](const GameArguments&) { return std::make_shared<SSGManager2>(); }},
              {"SSGManager3", [](const GameArguments&) { return std::make_shared<SSGManager3>(); }},
          },
  };
}

}  // namespace lendora
