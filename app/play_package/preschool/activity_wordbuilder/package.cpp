/*
 * Describes the word builder as one package row: its library, the scripts its clips need, the
 * named parts and labels expected of its art, and a factory for each of its two games. Both games
 * share the same art, and nothing is created until a factory is called.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGGlobal.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGManager1.h"

namespace lendora {

Package activity_wordbuilder_row() {
  using K = Binding::Kind;
  // The factories ignore their arguments, and each call returns a new game. The names in .games
  // are the keys a game is listed under.
  return {
      .name = "activity_wordbuilder",
      .libraries = {"WBG"},
      .class_scripts =
          [] {
            // These classes stop at the end of each labelled stretch, so a clip played from a
            // label does not run on into the next label's frames.
            for (const std::string* name :
                 {&WBGGlobal::ALPHABET, &WBGGlobal::ALPHABET_WIDE, &WBGGlobal::BLOCK, &WBGGlobal::FLAG,
                  &WBGGlobal::PLAY_AGAIN, &WBGGlobal::WORD_TOGGLE})
              arcade_game_frame::stop_at_label_ends(*name);
          },
      .bindings =
          {
              {"WBG.WBGBGI", "", {}, "", {}},
              {"WBG.WBG",
               "",
               {},
               "",
               {{"wall"},
                {"speakerBtn"},
                {"okBtn"},
                {"nextBtn"},
                {"playAgainBtn", K::clip},
                {"pictureHolder", K::clip},
                {"picture", K::clip},
                {"BuildingBase", K::clip},
                {"ShowWordTextBox"},
                {"word", K::text},
                {"show_word_toggle", K::clip}}},
              {"WBG.Alphabet", "", {"drag", "static", "correct", "wrong"}, "", {{"alphabet", K::text}}},
              {"WBG.Alphabet1", "", {"drag", "static", "correct", "wrong"}, "", {{"alphabet", K::text}}},
              {"WBG.BottomAlpha", "", {}, "", {}},
              {"WBG.Block", "", {}, "", {}},
              {"WBG.Flag", "", {}, "", {}},
              {"WBG.PlayAgain", "", {"static", "clickon"}, "", {}},
          },
      .games =
          {
              {"WBGManager", [](const GameArguments&) { return std::make_shared<WBGManager>(); }},
              {"WBGManager1", [](const GameArguments&) { return std::make_shared<WBGManager1>(); }},
          },
  };
}

}  // namespace lendora
