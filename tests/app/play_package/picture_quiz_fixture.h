// The picture quiz games (Shutter Click, Match The Sounds, Shadow Match)
// hosted where the launcher stands: a game made as its package row makes
// it, opened, and read as a child reads it: the card under the word's
// picture, the card showing the word, the voice heard.
#pragma once

#include <memory>
#include <string>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/quiz_game_frame.h"
#include "tests/app/play_package/quiz_fixture.h"

namespace lendora_test {

// A game with the frame's option steps open to the test.
template <class Game>
class Open : public Game {
 public:
  using Game::Game;
  using Game::option_clips;
  using Game::option_word;
};

class PictureQuizFixture : public QuizFixture {
 protected:
  // A game of class Game on `list`, opened and its first frame drawn. With
  // `maker`, the package row's maker of that name must make a Game from the
  // same arguments.
  template <class Game>
  std::shared_ptr<Open<Game>> open_game(platform::ArrayRef list, int tries = 2, int numOp = 3,
                                        const char* maker = nullptr) {
    if (maker) {
      lendora::GameArguments a;
      a.numTries = tries;
      a.numOp = numOp;
      a.loaded_array = list;
      const lendora::Game* row = lendora::find_game(maker);
      EXPECT_TRUE(row && std::dynamic_pointer_cast<Game>(row->make(a))) << maker;
    }
    auto game = std::make_shared<Open<Game>>(tries, numOp, false, list);
    host->open(game);
    runtime.drain();
    return game;
  }
  // The card under the current word's picture (Shutter Click), or under another one.
  template <class Game>
  static std::shared_ptr<platform::Clip> card_under(Open<Game>& game, bool right) {
    std::string word = lendora::quiz_game_frame::word_of(game.current_question());
    for (auto& c : game.option_clips())
      if (auto pic = game.chosen_picture(*c); pic && (pic->name() == word) == right) return c;
    return nullptr;
  }
  // The card showing the current word (Match The Sounds, Shadow Match), or another one.
  template <class Game>
  static std::shared_ptr<platform::Clip> card_showing(Open<Game>& game, bool right) {
    std::string word = lendora::quiz_game_frame::word_of(game.current_question());
    for (auto& c : game.cards())
      if (!game.option_word(*c).empty() && (game.option_word(*c) == word) == right) return c;
    return nullptr;
  }
  // Whether the shared voice channel plays `s` now.
  static bool playing(const std::shared_ptr<platform::Sound>& s) {
    return s && lendora::main::sound_channel_var && lendora::main::sound_channel_var->sound() == s &&
           lendora::main::sound_channel_var->playing();
  }
};

}  // namespace lendora_test
