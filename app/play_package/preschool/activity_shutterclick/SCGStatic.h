// Shutter Click's numbers: each is a rule of the game, kept here once.
#pragma once

#include <string_view>

namespace lendora {

struct SCGStatic {
  static constexpr int MAX_QUESTION = 10;  // films on the strip
  static constexpr std::string_view BLANK_ITEM = "BLANK_ITEM";

  static constexpr double CURTAIN_DELAY = 1.2;
  static constexpr double CURTAIN_SECONDS = 1.5;
  static constexpr double PROMPT_DELAY = 0;
  static constexpr int PROMPT_INDEX = 6;

  // The photo step, from its start.
  static constexpr double RECORD_AFTER = 1.3;
  static constexpr double WORD_AFTER = 1.4;
  // The answer shown after the last try, from its start.
  static constexpr double SHOW_SHAKE_AFTER = 1;
  static constexpr double SHOW_PHOTO_AFTER = 2;
  static constexpr double SHOW_PHOTO_AFTER_2 = 1.3;  // the phonics type
  static constexpr int SHAKE_TIMES = 3;
  static constexpr double SHAKE_A = 10, SHAKE_B = 10;

  // The phonics type's camera: a glide to the tapped card, the judging after the tap.
  static constexpr double CAMERA_GLIDE_SECONDS = 0.5;
  static constexpr double JUDGE_AFTER = 1.5;
  static constexpr double CATCHER_MOVE_AFTER = 0.7;  // a catcher tap over Next or Replay

  static constexpr double ZOOM_SECONDS = 0.5;
  static constexpr double ZOOM_SCALE = 1.3;  // of place_holder's height
  static constexpr double DARKEN = 0.5;      // black tint while a film is enlarged

  // Card frames: idle, the right run, the wrong run.
  static constexpr int CARD_IDLE = 1, CARD_RIGHT = 2, CARD_WRONG = 22;
  static constexpr int CARD_RIGHT_END = 21, CARD_WRONG_END = 41;
  // Film frames.
  static constexpr int FILM_BLANK = 1, FILM_RIGHT = 2, FILM_MISSED = 3;
};

}  // namespace lendora
