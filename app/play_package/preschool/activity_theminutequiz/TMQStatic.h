// The Minute Quiz's numbers: each is a rule of the game, kept here once.
#pragma once

namespace lendora {

struct TMQStatic {
  static constexpr int NUM_CARDS = 3;   // options per question, whatever the game list says
  static constexpr int NUM_TRIES = 1;   // one try per question
  static constexpr int LAST_TRIES = 3;  // misses allowed on the question at the end of the queue

  static constexpr double CLOCK_TURN_SECONDS = 60;
  static constexpr double CLOCK_RETURN_SECONDS = 0.4;  // the hand back to 0 before a new turn
  static constexpr double CLOCK_TURN_DELAY = 0.5;      // the new turn after a return
  static constexpr double CLOCK_START_AFTER_BUILD = 0.3;
  static constexpr double CLOCK_START_AFTER_REPLAY = 0.2;

  static constexpr double PROMPT_DELAY = 0.2;
  static constexpr int PROMPT_INDEX = 0;
  static constexpr double LAST_TRY_WORD_DELAY = 4;  // after the tap
  static constexpr double LAST_TRY_END_DELAY = 2;   // after the word
  static constexpr double TIME_UP_END_DELAY = 1;
  static constexpr int SHAKE_TIMES = 3;
  static constexpr double SHAKE_A = 10, SHAKE_B = 15;
  static constexpr double BAR_HEIGHT_SHARE = 0.123;  // of the screen height
  static constexpr double DIMMED_ALPHA = 0.5;

  // Clock frames.
  static constexpr int CLOCK_STOPPED = 1, CLOCK_RUNNING = 2, CLOCK_PAUSED = 3, CLOCK_TIME_UP = 4;
  // Option frames.
  static constexpr int OPTION_NORMAL = 1, OPTION_RIGHT = 2, OPTION_WRONG = 3;
};

}  // namespace lendora
