// The constants of the tilt-and-land game: its library's class and child
// names, frame labels, states and values. The game classes write the same
// values as literals where that reads better; nothing else reads these.
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"

namespace lendora {

inline constexpr char BCG_PREFIX[] = "BCG";

class BCGGlobal : public arcade_game_global<BCG_PREFIX> {
 public:
  static inline const std::string LIBRARY = "BCG";
  static inline const std::string MAIN_MC = "BCG.BCG";
  static inline const std::string GAME_MC = "BCG.GameMC";
  static inline const std::string BGI = "BCG.BCGBGI";
  static inline const std::string CLOUD = "BCG.Cloud";
  static inline const std::string MAN = "BCG.Man";
  static inline const std::string REWARD = "BCG.Reward";
  static inline const std::string WRONG_SOUND = "BCG.WrongSound";
  static inline const std::string BOUNCE_SOUND = "BCG.BounceSound";
  static inline const std::string REWARD_SOUND = "BCG.RewardSound";
  static inline const std::string FALL_THROUGH_SOUND = "BCG.FallThroughSound";

  // Children of the side panel, a cloud and the picture panel.
  static inline const std::string PIC_HOLDER = "picHolder";
  static inline const std::string PICTURE = "picture";
  static inline const std::string SHOW_WORD_TEXT_BOX = "ShowWordTextBox";
  static inline const std::string WORD = "word";
  static inline const std::string SHOW_WORD_TOGGLE = "show_word_toggle";
  static inline const std::string SPEAKER_BTN = "speaker_btn";
  static inline const std::string BACK_BTN = "backBtn";
  static inline const std::string REWARD_ZONE = "RewardZone";
  static inline const std::string TITLE = "title";
  static inline const std::string MOUTH = "mouth";

  static inline const std::string LABEL_CORRECT = "correct";
  static inline const std::string LABEL_WRONG = "wrong";
  static inline const std::string LABEL_STATIC = "static";
  static inline const std::string LABEL_CLICKON = "clickon";

  static constexpr int CLOUD_ONE_INDEX = 1;
  static constexpr int CLOUD_TWO_INDEX = 2;
  static constexpr int MAN_INDEX = 3;

  static constexpr int STATUS_FALLING = 1;
  static constexpr int STATUS_CORRECT = 2;
  static constexpr int STATUS_WRONG = 3;
  static constexpr int STATUS_ENDING = 4;

  static constexpr int ANIMATION_KEY_FRAME_VOICED = 1;
  static constexpr int ANIMATION_KEY_FRAME_VOICELESS = 2;

  static constexpr int MAX_WORD_IN_A_GAME = 6;
  static constexpr int ORIGIN_WIDTH = 1024;
  static constexpr int ORIGIN_HEIGHT = 768;
};

}  // namespace lendora
