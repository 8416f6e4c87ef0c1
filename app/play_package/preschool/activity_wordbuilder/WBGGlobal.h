// The constants of the word-building game: its library's class and child
// names, frame labels, statuses and values, for both of its types.
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"

namespace lendora {

// A named array with linkage, because a string literal cannot itself be a template argument; being
// inline, it is one object in all files, so the base class is the same type everywhere.
inline constexpr char WBG_PREFIX[] = "WBG";

// The property names for word, voice and picture come from the base class, which is why WBGManager
// can use them through this class.
class WBGGlobal : public arcade_game_global<WBG_PREFIX> {
 public:
  static inline const std::string LIBRARY = "WBG";
  static inline const std::string BGI = "WBG.WBGBGI";
  static inline const std::string MAIN_MC = "WBG.WBG";
  static inline const std::string ALPHABET = "WBG.Alphabet";
  static inline const std::string ALPHABET_WIDE = "WBG.Alphabet1";
  static inline const std::string BOTTOM_ALPHA = "WBG.BottomAlpha";
  static inline const std::string BLOCK = "WBG.Block";
  static inline const std::string FLAG = "WBG.Flag";
  static inline const std::string PLAY_AGAIN = "WBG.PlayAgain";
  static inline const std::string WORD_TOGGLE = "WBG.WordToggle";
  static inline const std::string DROP_SOUND = "WBG.DropSound";
  static inline const std::string CORRECT_SOUND = "WBG.CorrectSound";
  static inline const std::string WRONG_SOUND = "WBG.WrongSound";

  // WBGManager::tile_size picks between these two widths, depending on whether the whole row fits
  // the stage.
  static constexpr double BTM_ALPHA_WIDTH = 75;
  static constexpr double BTM_ALPHA_WIDTH_SMALL = 50;
  static constexpr double BTM_ALPHA_GAP_WIDTH = 10;
  // Counts presses of OK on one word; a wrong third press fills in the answer.
  static constexpr int NUM_OF_TRIEDS = 3;
  static constexpr int MAX_WORD_IN_A_GAME = 6;
  static constexpr int PIC_HOLDER_CLOSE_END_FRAME = 10;  // zero-based
  // Frame numbers count from 1 here, unlike the picture holder's frame above.
  static constexpr int KEY_FRAME_BLOCK_RIGHT = 1;
  static constexpr int KEY_FRAME_BLOCK_WRONG = 2;

  // A tile's status and its clip's frame labels draw on the same words; WBGManager::Update moves a
  // tile only while its status is falling.
  static inline const std::string ALPHA_STATUS_DRAG = "drag";
  static inline const std::string ALPHA_STATUS_FALLING = "falling";
  static inline const std::string ALPHA_STATUS_STATIC = "static";
  static inline const std::string ALPHA_STATUS_WRONG = "wrong";
  static inline const std::string ALPHA_STATUS_CORRECT = "correct";
  static inline const std::string PIC_HOLDER_STATUS_OPEN = "open";
  static inline const std::string PIC_HOLDER_STATUS_CLOSE = "close";
  static inline const std::string PLAY_AG_BTN_STATUS_STATIC = "static";
  static inline const std::string PLAY_AG_BTN_STATUS_CLICK = "clickon";

  // Looked up by name as children of the main clip, except the picture, which sits in the picture
  // holder, and the word and alphabet texts, which are set inside the text box and the tiles.
  static inline const std::string CLASS_NAME_WALL = "wall";
  static inline const std::string CLASS_NAME_PLAY_AG_BTN = "playAgainBtn";
  static inline const std::string CLASS_NAME_OK_BTN = "okBtn";
  static inline const std::string CLASS_NAME_NEXT_BTN = "nextBtn";
  static inline const std::string CLASS_NAME_PIC_HOLDER = "pictureHolder";
  static inline const std::string CLASS_NAME_PICTURE = "picture";
  static inline const std::string CLASS_NAME_BUILDING_BASE = "BuildingBase";
  static inline const std::string CLASS_NAME_SPEAKER_BTN = "speakerBtn";
  static inline const std::string CLASS_NAME_SHOW_WORD_TOGGLE = "show_word_toggle";
  static inline const std::string CLASS_NAME_SHOW_WORD_TEXT_BOX = "ShowWordTextBox";
  static inline const std::string CLASS_NAME_WORD = "word";
  static inline const std::string CLASS_NAME_ALPHABET = "alphabet";
  // The name that marks the split tile of a phoneme word.
  static inline const std::string SPLIT_TILE_NAME = "1";

  static inline const std::string OBJ_PROP_SPLIT = "split";

  static inline const std::string WBG_FOLDER_NAME = "WBG";
};

}  // namespace lendora
