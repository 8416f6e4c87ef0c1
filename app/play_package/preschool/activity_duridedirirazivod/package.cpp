/*
 * Describes the ball game as one package row: the library it loads, the children and frame labels
 * bound on each clip, and a factory for each of its four managers. The row holds only data and
 * callbacks, so no manager exists until its factory is run.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager0.h"
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager3.h"

namespace lendora {

Package activity_duridedirirazivod_row() {
  using K = Binding::Kind;
  // GCG.GCG is bound more than once because its play and result views carry different children:
  // picMC and theWord belong to the first, bigPicMC, theVocab and btn_next to "result". An entry
  // without a K value keeps the default kind.
  return {
      .name = "activity_duridedirirazivod",
      .libraries = {"GCG"},
      .class_scripts =
          [] {
            // Apart from GCG.GCG, these five are the clips with frame labels in the bindings
            // below. A further clip that should stop at its label ends needs its name here as well
            // as its labels there.
            for (const char* name :
                 {"GCG.CheeseBall", "GCG.Mouse", "GCG.NextBtn", "GCG.PlayAgain", "GCG.Reward"})
              arcade_game_frame::stop_at_label_ends(name);
          },
      .bindings =
          {
              {"GCG.GCGBGI", "", {}, "", {}},
              {"GCG.GCG",
               "",
               {},
               "",
               {{"gameZone"},
                {"cheeseBall", K::clip},
                {"picMC", K::clip},
                {"theWord", K::text},
                {"theWord2", K::text},
                {"opt0", K::clip},
                {"opt1", K::clip},
                {"mouse", K::clip},
                {"btn_playAgain", K::clip}}},
              {"GCG.GCG",
               "",
               {},
               "result",
               {{"gameZone"},
                {"cheeseBall", K::clip},
                {"opt0", K::clip},
                {"opt1", K::clip},
                {"mouse", K::clip},
                {"bigPicMC", K::clip},
                {"theVocab", K::text},
                {"answerText"},
                {"btn_next", K::clip},
                {"btn_playAgain", K::clip}}},
              {"GCG.GCG", "", {"play", "result"}, "", {}},
              {"GCG.CheeseBall", "", {"static", "rollIntoHole"}, "", {}},
              {"GCG.Mouse", "", {"static", "correct", "wrong", "allcorrect"}, "", {}},
              {"GCG.NextBtn", "", {"static", "touched"}, "", {}},
              {"GCG.PlayAgain", "", {"static", "clickon"}, "", {}},
              {"GCG.Reward", "", {"invisible", "visible"}, "", {}},
              {"GCG.SpeakerBtn", "", {}, "", {}},
          },
      .games =
          {
              {"GCGManager0", [](const GameArguments&) { return std::make_shared<GCGManager0>(); }},
              {"GCGManager1", [](const GameArguments&) { return std::make_shared<GCGManager1>(); }},
              {"GCGManager2", [](const GameArguments&) { return std::make_shared<GCGManager2>(); }},
              {"GCGManager3", [](const GameArguments&) { return std::make_shared<GCGManager3>(); }},
          },
  };
}

}  // namespace lendora
