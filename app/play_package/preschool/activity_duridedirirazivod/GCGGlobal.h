// The constants of the cheese-ball game: its library's class and child
// names, frame labels and values, and the two name builders.
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_global.h"

namespace lendora {

// A string literal cannot be a template argument, so the prefix is a named array. Being inline, it
// is one object across the program, which makes arcade_game_global<GCG_PREFIX> the same type
// wherever this header is included.
inline constexpr char GCG_PREFIX[] = "GCG";

class GCGGlobal : public arcade_game_global<GCG_PREFIX> {
 public:
  static inline const std::string LIBRARY = "GCG";
  static inline const std::string BGI = "GCG.GCGBGI";
  static inline const std::string MAIN_MC = "GCG.GCG";
  static inline const std::string REWARD = "GCG.Reward";
  static inline const std::string SPEAKER_BTN = "GCG.SpeakerBtn";
  static inline const std::string DROP_SOUND = "GCG.DropSound";
  static inline const std::string JUMP_SOUND = "GCG.JumpSound";
  static inline const std::string SQUEAK_SOUND = "GCG.SqueakSound";
  static inline const std::string REWARD_SOUND = "GCG.RewardSound";
  static inline const std::string ALL_DONE_SOUND = "GCG.AllDoneSound";

  // Most of these are children of the main clip. PIC_MC, THE_WORD and THE_WORD_2 are instead
  // looked up inside the ball or a hole.
  static inline const std::string GAME_ZONE = "gameZone";
  static inline const std::string CHEESE_BALL = "cheeseBall";
  static inline const std::string PIC_MC = "picMC";
  static inline const std::string THE_WORD = "theWord";
  static inline const std::string THE_WORD_2 = "theWord2";
  static inline const std::string MOUSE = "mouse";
  static inline const std::string BIG_PIC_MC = "bigPicMC";
  static inline const std::string THE_VOCAB = "theVocab";
  static inline const std::string ANSWER_TEXT = "answerText";
  static inline const std::string BTN_NEXT = "btn_next";
  static inline const std::string BTN_PLAY_AGAIN = "btn_playAgain";

  // Frame labels are shared between clips: "static" is used on the ball, the mouse and both
  // buttons, so changing it affects them all.
  static inline const std::string LABEL_STATIC = "static";
  static inline const std::string LABEL_ROLL_INTO_HOLE = "rollIntoHole";
  static inline const std::string LABEL_CORRECT = "correct";
  static inline const std::string LABEL_WRONG = "wrong";
  static inline const std::string LABEL_ALL_CORRECT = "allcorrect";
  static inline const std::string LABEL_TOUCHED = "touched";
  static inline const std::string LABEL_CLICKON = "clickon";
  static inline const std::string LABEL_VISIBLE = "visible";
  static inline const std::string LABEL_INVISIBLE = "invisible";

  static constexpr int MAX_WORD_IN_A_GAME = 8;

  // Used as a child name on the main clip: 0 gives "opt0", the hole with the right answer, and 1
  // gives "opt1", the wrong one.
  static std::string GetHoleClassName(int index) { return "opt" + std::to_string(index); }
  // The index is the question's place in the run, so question 2 lights "reward2".
  static std::string GetRewardName(int index) { return "reward" + std::to_string(index); }
};

}  // namespace lendora
