// The constants of the seesaw game: its library's class and child names,
// frame labels, box states and bins, and the name builders; with the
// colouring of a word's phonics part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"
#include "platform/display/text_field.h"

namespace lendora {

inline constexpr char SSG_PREFIX[] = "SSG";

class SSGGlobal : public arcade_game_global<SSG_PREFIX> {
 public:
  static inline const std::string LIBRARY = "SSG";
  static inline const std::string MAIN_MC = "SSG.SSG";
  static inline const std::string BGI = "SSG.SSGBGI";
  static inline const std::string THE_BOX = "SSG.theBox";
  static inline const std::string REWARD_ZONE = "SSG.RewardZone";
  static inline const std::string REWARD = "SSG.Reward";
  static inline const std::string WRONG_SOUND = "SSG.WrongSound";
  static inline const std::string CORRECT_SOUND = "SSG.CorrectSound";
  static inline const std::string TILT_SOUND = "SSG.TiltSound";
  static inline const std::string THUD_SOUND = "SSG.ThudSound";
  static inline const std::string DROP_SOUND = "SSG.DropSound";

  static inline const std::string CLASS_NAME_WORD = "theWord";
  static inline const std::string CLASS_NAME_TEXT = "theText";
  static inline const std::string CLASS_NAME_PICTURE = "picMC";
  static inline const std::string CLASS_NAME_PLAY_AGAIN_BTN = "btn_playAgain";
  static inline const std::string CLASS_NAME_SEESAW = "seesaw";
  static inline const std::string CLASS_NAME_PROD_EXP = "productionExport";
  static inline const std::string CLASS_NAME_BLUE_BOX = "blueBox";
  static inline const std::string CLASS_NAME_INDICATOR = "indicator";
  static inline const std::string CLASS_NAME_REWARD_ZONE = "rewardZone";
  static inline const std::string CLASS_NAME_REWARD = "reward";
  static inline const std::string CLASS_NAME_SPEAKER_BTN = "speaker_btn";
  static inline const std::string CLASS_NAME_ANSWER_TEXT = "answer_text";
  static inline const std::string CLASS_NAME_SHOW_WORD_TOGGLE = "show_word_toggle";
  static inline const std::string CLASS_NAME_SCREEN = "screen";
  static inline const std::string CLASS_NAME_MOUTH_IMG = "mouth_img";

  static constexpr int STATUS_DROP_DOWN = 0;
  static constexpr int STATUS_SLIDE = 1;
  static constexpr int STATUS_STATIC = 2;
  static constexpr int STATUS_INTO_BOX = 3;
  static constexpr int INDEX_BOX_LEFT = 1;
  static constexpr int INDEX_BOX_RIGHT = 2;

  static inline const std::string ANIMATION_KEY_NAME_CORRECT = "correct";
  static inline const std::string ANIMATION_KEY_NAME_STATIC = "static";
  static inline const std::string ANIMATION_KEY_NAME_WRONG = "wrong";
  static inline const std::string ANIMATION_KEY_NAME_CLICK_ON = "clickon";

  static inline const std::string VOICED = "(voiced)";
  static inline const std::string VOICELESS = "(voiceless)";
  static constexpr int ANIMATION_KEY_FRAME_VOICED = 1;
  static constexpr int ANIMATION_KEY_FRAME_VOICELESS = 2;

  static constexpr int MAX_WORD_IN_A_GAME = 8;

  static inline const std::string SSG_FOLDER_NAME = "SSG";

  static std::string GetRewardName(int index) { return "reward" + std::to_string(index); }
  static std::string GetBoxName(int index) { return "blueBox" + std::to_string(index); }

  // Colours the phonics part of `word` red in `textfield` (which shows the
  // word): a split label such as a-e its two letters, any other label where
  // it stands in the word. Only characters inside the word are coloured; a
  // label the word does not hold colours nothing. Always -1.
  static int HighlightPhonics(platform::TextField& textfield, std::string_view phonics,
                              std::string_view word);
  // The positions HighlightPhonics colours.
  static std::vector<int> phonics_positions(std::string_view phonics, std::string_view word);
};

}  // namespace lendora
