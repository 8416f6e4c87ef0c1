// It Takes Two's numbers and the table of its five types: each is a rule of
// the game, kept here once.
#pragma once

#include <string_view>

namespace lendora {

struct ITTStatic {
  // What a display copy shows.
  enum class Copy { picture, box, box_upper, box_lower };

  struct Type {
    int type;
    std::string_view activity;  // the activity clip's class
    int cards;                  // two per pair
    Copy movieclip, text;       // the "movieclip" and "text" copies
    bool ox_in_big_box;         // "ox" goes in the big word box
    double peek;                // seconds the cards show at a deal, 0 for none
    bool match_ends_tries;      // a match sets the question's tries to 0
    int prompt;                 // the question prompt's index
  };

  static constexpr Type TYPE_1{1, "ITT.ITT1", 4, Copy::picture, Copy::picture, false, 0, true, 3};
  static constexpr Type TYPE_2{2, "ITT.ITT1", 4, Copy::picture, Copy::box, true, 0, true, 4};
  static constexpr Type TYPE_4{4, "ITT.ITT2", 6, Copy::picture, Copy::picture, false, 3, false, 3};
  static constexpr Type TYPE_6{6, "ITT.ITT3", 8, Copy::picture, Copy::box, false, 4, false, 4};
  static constexpr Type TYPE_7{7, "ITT.ITT1", 4, Copy::box_upper, Copy::box_lower, false, 0, true, 5};

  static constexpr int MATCH_NUM = 2;      // the cards of one pair
  static constexpr int BIG_BOX_CHARS = 3;  // words this long or longer go in the big box

  // Card frames.
  static constexpr int CARD_BACK = 1, CARD_FACE = 2, CARD_MATCHED = 3, CARD_MISSED = 4, CARD_TURN_DOWN = 5;

  static constexpr double TURN_SECONDS = 0.5;
  static constexpr double JUDGE_AFTER = 0.5;        // after the second pick
  static constexpr double FIRST_PICK_FREE = 0.8;    // input back after a first pick
  static constexpr double MISS_TURN_DOWN = 1;       // after the judging, tries left
  static constexpr double MISS_BACK_FRAME = 0.1;    // frame 1 into the turn-down
  static constexpr double LAST_MISS_TURN_DOWN = 2;  // the second pick, after the judging
  static constexpr double REVEAL_SHAKE = 0.5;
  static constexpr double REVEAL_WORD = 1.3;
  static constexpr double REVEAL_END = 3;
  static constexpr double END_CHECK = 0.5;  // after a turn's end
  static constexpr double END_FREE = 0.8;   // after that check
  static constexpr double PROMPT_DELAY = 0.1;
  static constexpr int SHAKE_TIMES = 2;
  static constexpr double SHAKE_STEP = 0.1;  // the shake is back in place (n + 2) steps after its call

  static constexpr unsigned TINT_COLOR = 0x666666;
  static constexpr double TINT_AMOUNT = 0.2;
};

}  // namespace lendora
