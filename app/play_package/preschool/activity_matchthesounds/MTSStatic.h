// Match The Sounds' numbers: each is a rule of the game, kept here once.
#pragma once

namespace lendora {

struct MTSStatic {
  static constexpr double OPEN_SECONDS = 1;   // a card or the panel turning over
  static constexpr double CLOSE_SECONDS = 1;  // before the next deal
  static constexpr int SHAKE_TIMES = 2;
  static constexpr double SHAKE_A = 5, SHAKE_B = 5;
  // Card frames.
  static constexpr int CARD_PLAIN = 1, CARD_RIGHT = 2, CARD_WRONG = 3;
};

}  // namespace lendora
