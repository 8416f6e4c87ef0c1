/*
 * Describes the snap activity to the rest of the app as one Package value: the libraries it uses,
 * a step that prepares four of its classes, the named children its art provides, and the game
 * classes that can be started by name. The function keeps no state, and its lambdas run when the
 * holder of the Package calls them.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_snap/SNGGlobal.h"
#include "app/play_package/preschool/activity_snap/SNGManager0.h"
#include "app/play_package/preschool/activity_snap/SNGManager2.h"

namespace lendora {

Package activity_snap_row() {
  using K = Binding::Kind;
  // The three factories ignore their GameArguments and build their managers with no arguments, so
  // nothing from the launch reaches these constructors.
  return {
      .name = "activity_snap",
      .libraries = {"SNG", "snap_sounds"},
      .class_scripts =
          [] {
            // The names are read from SNGGlobal when this lambda runs, not when the row is built.
            // Pointers are listed so that the strings are not copied.
            for (const std::string* name : {&SNGGlobal::RESULT_CLASS, &SNGGlobal::PLAYER_CLASS,
                                            &SNGGlobal::DEALER_CLASS, &SNGGlobal::TOGGLE_CLASS})
              arcade_game_frame::stop_at_label_ends(*name);
          },
      .bindings =
          {
              {"SNG.SNGBGI", "", {}, "", {}},
              {"SNG.SNG",
               "",
               {},
               "",
               {{"card0", K::clip},
                {"card1", K::clip},
                {"card_v1_0", K::clip},
                {"card_v1_1", K::clip},
                {"picMC", K::clip},
                {"theWord", K::text},
                {"theWordBig", K::text},
                {"resultMC", K::clip},
                {"player", K::clip},
                {"dealer", K::clip},
                {"btn_playAgain", K::clip},
                {"playerText", K::text},
                {"dealerText", K::text},
                {"show_word_toggle", K::clip}}},
              {"SNG.ResultMC", "", {"player", "dealer", "playerWin", "dealerWin"}, "", {}},
              {"SNG.PlayerHand", "", {"right", "wrong"}, "", {}},
              {"SNG.DealerHand", "", {}, "", {}},
              {"SNG.WordToggle", "", {}, "", {}},
          },
      .games =
          {
              {"SNGManager0", [](const GameArguments&) { return std::make_shared<SNGManager0>(); }},
              {"SNGManager1", [](const GameArguments&) { return std::make_shared<SNGManager1>(); }},
              {"SNGManager2", [](const GameArguments&) { return std::make_shared<SNGManager2>(); }},
          },
  };
}

}  // namespace lendora
