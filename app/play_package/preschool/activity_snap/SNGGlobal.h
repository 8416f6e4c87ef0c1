// The constants of the card-slap game: its library's class and child names,
// frame labels, values and the card-name builder.
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"

namespace lendora {

// Gathers the strings and numbers through which the snap managers reach their artwork: library
// classes to build, child names to look up and frame labels to play. The managers use them through
// SNGGlobal, and a name that differs from the artwork usually shows up as a null lookup that they
// skip, not as an error.
inline constexpr char SNG_PREFIX[] = "SNG";

// The base takes the prefix as a template argument, which must be a named object with linkage; a
// string literal cannot be passed there directly.
class SNGGlobal : public arcade_game_global<SNG_PREFIX> {
 public:
  static inline const std::string LIBRARY = "SNG";
  static inline const std::string BGI = "SNG.SNGBGI";
  static inline const std::string MAIN_MC = "SNG.SNG";
  static inline const std::string RESULT_CLASS = "SNG.ResultMC";
  static inline const std::string PLAYER_CLASS = "SNG.PlayerHand";
  static inline const std::string DEALER_CLASS = "SNG.DealerHand";
  static inline const std::string TOGGLE_CLASS = "SNG.WordToggle";
  // The sounds stand outside the game's library.
  static inline const std::string SOUNDS_LIBRARY = "snap_sounds";
  static inline const std::string CARD_APPEAR_SOUND = "snap_sounds.CardAppearSound";
  static inline const std::string CARD_FLIP_SOUND = "snap_sounds.CardFlipSound";
  static inline const std::string SLAP_SOUND = "snap_sounds.SlapSound";
  static inline const std::string CORRECT_SOUND = "snap_sounds.CorrectSound";
  static inline const std::string WRONG_SOUND = "snap_sounds.WrongSound";

  // build_scene and ResetGame loop over the addresses of child names like these, so they have to
  // remain lasting std::string objects.
  static inline const std::string CLASS_NAME_CARD = "card";
  static inline const std::string CLASS_NAME_PICTURE = "picMC";
  static inline const std::string CLASS_NAME_WORD = "theWord";
  static inline const std::string CLASS_NAME_WORD_BIG = "theWordBig";
  static inline const std::string CLASS_NAME_RESULT_MC = "resultMC";
  static inline const std::string CLASS_NAME_PLAYER = "player";
  static inline const std::string CLASS_NAME_DEALER = "dealer";
  static inline const std::string CLASS_NAME_PLAY_AGAIN_BTN = "btn_playAgain";
  static inline const std::string CLASS_NAME_PLAYER_TEXT = "playerText";
  static inline const std::string CLASS_NAME_DEALER_TEXT = "dealerText";
  static inline const std::string CLASS_NAME_SHOW_WORD_TOGGLE = "show_word_toggle";

  static inline const std::string ANIMATION_KEY_NAME_OPEN = "open";
  static inline const std::string ANIMATION_KEY_NAME_CLOSE = "close";
  // A frame label of the result clip, passed to show_result; the child clip called "player" is a
  // separate thing that happens to share the text.
  static inline const std::string ANIMATION_KEY_NAME_PLAYER = "player";
  static inline const std::string ANIMATION_KEY_NAME_DEALER = "dealer";
  static inline const std::string ANIMATION_KEY_NAME_PLAYER_WIN = "playerWin";
  static inline const std::string ANIMATION_KEY_NAME_DEALER_WIN = "dealerWin";
  static inline const std::string ANIMATION_KEY_NAME_RIGHT = "right";
  static inline const std::string ANIMATION_KEY_NAME_WRONG = "wrong";
  static inline const std::string ANIMATION_KEY_NAME_CLICK_ON = "clickon";

  static constexpr int CARD_INDEX_LEFT = 0;
  static constexpr int CARD_INDEX_RIGHT = 1;
  // In milliseconds, as handed to the timer.
  static constexpr int DEALER_WIN_TIME = 3000;
  // Used as a highest index, not a count: sng_values adds 1, so indices 0 to 3 give at most four
  // matching runs.
  static constexpr int MAX_SNAP_PER_GAME = 3;

  // The question keys shared by the arcade games come with the base.
  static inline const std::string OBJ_PROP_PHONICS_VO = "phonics_vo";

  static inline const std::string SNG_FOLDER_NAME = "SNG";

  // Version 0 gives "card1" for index 1, and version 1 gives "card_v1_1". Both sets sit in the
  // same main clip, and build_scene hides the set that is not in use.
  static std::string GetCardClassName(int index, int version = 0) {
    return version == 0 ? CLASS_NAME_CARD + std::to_string(index)
                        : "card_v" + std::to_string(version) + "_" + std::to_string(index);
  }
};

}  // namespace lendora
