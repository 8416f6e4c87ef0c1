// Bubble Pop's numbers: the results of the word check, the frames of its
// clips and the times of its steps, kept here once for all four types.
#pragma once

namespace lendora {

struct BPGStatic {
  // What the word check found.
  static constexpr int STATE_CLICKABLE = 0;     // not complete yet, or complete and wrong with no try left
  static constexpr int STATE_UNCLICKABLE = 1;   // no check gives it
  static constexpr int STATE_ALL_CORRECT = 2;   // complete, every slot right
  static constexpr int STATE_SOME_CORRECT = 3;  // complete, some slots wrong, tries left
  static constexpr int STATE_ALL_WRONG = 4;     // complete, every slot wrong, tries left

  // Letter slot frames.
  static constexpr int SLOT_WAITING = 1, SLOT_CURRENT = 2, SLOT_FILLED = 3, SLOT_RIGHT = 4, SLOT_WRONG = 5;
  // Reward mark frames.
  static constexpr int MARK_OPEN = 1, MARK_EARNED = 2, MARK_MISSED = 3;
  // A bubble floats from frame 1 and pops from this label.
  static constexpr int BUBBLE_FLOAT = 1;
  static constexpr const char* BUBBLE_POP = "correct";

  static constexpr int NUM_CARDS = 36;
  static constexpr int EXTRA_TYPE_1 = 0, EXTRA_TYPE_2 = 10, EXTRA_TYPE_3 = 36;

  static constexpr double PROMPT_DELAY = 0.1;
  static constexpr int PROMPT_INDEX = 2;
  static constexpr double FIRST_WORD_DELAY = 3.4;  // the first question's word, after asking
  static constexpr double PRAISE_DELAY = 0.5;      // a won word's praise, after the tap
  static constexpr double UNIT_STEP = 0.1;         // between the units a reveal shows
  static constexpr double FIRST_UNIT = 0.4;        // the first of them
  static constexpr double CLOSING_AFTER = 1;       // the closing voice, after the last unit's step
  static constexpr double END_AFTER_WORD = 0.7;    // Next or Replay, after the closing voice starts
  static constexpr int SHAKE_TIMES = 3;
};

}  // namespace lendora
