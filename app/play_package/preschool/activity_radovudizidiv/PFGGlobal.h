// The constants of the packing game: the statuses its boxes and fruits
// share, child names, frame labels, limits, the clip-name builders and the
// mouth picture of a phonics label.
#pragma once

#include <string>
#include <string_view>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"

namespace lendora {

// Being inline, this is one object across the program, so a template argument that refers to it
// names the same base class in every source file.
inline constexpr char PFG_PREFIX[] = "PFG";

class PFGGlobal : public arcade_game_global<PFG_PREFIX> {
 public:
  // Boxes take UP, DOWN and MOVING; fruits take STATIC, DRAG and SKIP, which decide how
  // PFGManager::Update treats them.
  static constexpr int STATUS_STATIC = 0;
  static constexpr int STATUS_DRAG = 1;
  static constexpr int STATUS_UP = 2;
  static constexpr int STATUS_DOWN = 3;
  static constexpr int STATUS_MOVING = 4;
  static constexpr int STATUS_SKIP = 5;

  static constexpr int BOX_INDEX_LEFT = 0;
  static constexpr int BOX_INDEX_RIGHT = 1;

  static inline const std::string CLASS_NAME_BOX = "box";
  static inline const std::string CLASS_NAME_BOX_FLAP = "boxFlap";
  static inline const std::string CLASS_NAME_WORD = "theWord";
  static inline const std::string CLASS_NAME_BOX_FRONT = "boxFront";
  static inline const std::string CLASS_NAME_MOUTH_IMG = "mouth_img";
  static inline const std::string CLASS_NAME_PICTURE = "picture";
  static inline const std::string CLASS_NAME_TEXT = "text";
  static inline const std::string CLASS_NAME_CONVEYER = "conveyer";
  static inline const std::string CLASS_NAME_SCORE_BAR = "scoreBar";
  static inline const std::string CLASS_NAME_PLAY_AGAIN_BTN = "playAgainBtn";
  static inline const std::string CLASS_NAME_SHOW_WORD_TOGGLE = "show_word_toggle";

  static inline const std::string ANIMATION_KEY_NAME_MOVE_UP = "moveUp";
  static inline const std::string ANIMATION_KEY_NAME_MOVE_DOWN = "moveDown";
  static inline const std::string ANIMATION_KEY_NAME_CORRECT = "correct";
  static inline const std::string ANIMATION_KEY_NAME_STATIC = "static";
  static inline const std::string ANIMATION_KEY_NAME_DRAG = "drag";
  static inline const std::string ANIMATION_KEY_NAME_CLICK_ON = "clickon";

  // The trailing space is part of the match: "silent e" is found, "silent" alone is not.
  static inline const std::string SILENT = "silent ";
  static inline const std::string VOICED = "(voiced)";
  static inline const std::string VOICELESS = "(voiceless)";
  // These three are also frame numbers of the mouth clip, and PFGBox::showMouthImage accepts
  // exactly 1 to 3.
  static constexpr int ANIMATION_KEY_INDEX_VOICED = 1;
  static constexpr int ANIMATION_KEY_INDEX_VOICELESS = 2;
  static constexpr int ANIMATION_KEY_INDEX_SILENT = 3;

  // The third wrong drop loses the run.
  static constexpr int MAX_NUM_OF_TRIEDS = 3;
  // Seconds a fruit needs to travel one stage width, measured in the main clip's units.
  static constexpr int TIME = 20;
  static constexpr int MAX_WORD_IN_A_GAME = 6;

  static constexpr int ANIMATION_KEYFRAME_BOX_FLAP_OPEN = 0;
  static constexpr int ANIMATION_KEYFRAME_BOX_FLAP_CLOSE = 1;

  static inline const std::string PFG_FOLDER_NAME = "PFG";

  // The number is appended as it is: 0 gives "box0", the child name listed in the package
  // bindings.
  static std::string GetBoxClassName(int index) { return CLASS_NAME_BOX + std::to_string(index); }
  static std::string GetBoxFlapClassName(int index) { return CLASS_NAME_BOX_FLAP + std::to_string(index); }
  // 3 for a silent letter, 1 voiced, 2 voiceless, 0 no mouth picture.
  static int GetMouthKeyFrameIndex(std::string_view phonics_str) {
    // Silent is tested first, so a label that also holds "(voiced)" still gives 3. The other two
    // cannot be confused, as "(voiced)" is not part of "(voiceless)".
    if (phonics_str.find(SILENT) != std::string_view::npos) return ANIMATION_KEY_INDEX_SILENT;
    if (phonics_str.find(VOICED) != std::string_view::npos) return ANIMATION_KEY_INDEX_VOICED;
    if (phonics_str.find(VOICELESS) != std::string_view::npos) return ANIMATION_KEY_INDEX_VOICELESS;
    return 0;
  }
};

}  // namespace lendora
