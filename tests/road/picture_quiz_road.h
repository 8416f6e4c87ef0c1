// The picture quiz games of book 102's list as a child plays them: ana
// starts a game from its row, listens, taps the card she means, moves on
// with Next and leaves with Back; the test reads the screen (the word of a
// card's picture or text, the buttons shown) and what became of the score.
#pragma once

#include <memory>
#include <string>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/quiz_game_frame.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "tests/road/game_list_road.h"

namespace road {

class PictureQuizRoad : public GameListRoad {
 protected:
  using Clip = std::shared_ptr<platform::Clip>;

  // Book 102's list shown, then the game of row `name`.
  template <class Game>
  std::shared_ptr<Game> start(const std::string& name, int width = 1024, int height = 768) {
    open_launcher("102", width, height);
    if (HasFatalFailure()) return nullptr;
    return again<Game>(name);
  }
  // The game of row `name` started from the list already shown.
  template <class Game>
  std::shared_ptr<Game> again(const std::string& name) {
    row = row_of(name);
    return start_game<Game>(name);
  }

  static platform::RecordRef question(const lendora::quiz_game_frame& game) {
    return game.current_question();
  }
  static std::string word(const lendora::quiz_game_frame& game) {
    return lendora::quiz_game_frame::word_of(game.current_question());
  }
  static std::shared_ptr<platform::Sound> voice(const platform::RecordRef& q, const std::string& key = "vo") {
    return q ? q->get(key).object<platform::Sound>() : nullptr;
  }
  // Whether the shared voice channel plays `sound` now.
  static bool saying(const std::shared_ptr<platform::Sound>& sound) {
    auto& channel = lendora::main::sound_channel_var;
    return sound && channel && channel->sound() == sound && channel->playing();
  }
  static bool silent() { return platform::Mixer::current().playing_count() == 0; }
  bool input_free() const { return lendora::main::instance && lendora::main::instance->clicks_allowed(); }
  // The end of a question: Next, or Replay after the last.
  static bool question_over(const lendora::quiz_game_frame& game) {
    return (game.btn_next_var && game.btn_next_var->visible()) ||
           (game.btn_replay_var && game.btn_replay_var->visible());
  }
  bool wait_question_over(const lendora::quiz_game_frame& game, int ms = 30000) {
    return wait_for([&] { return question_over(game); }, ms);
  }
  // A wrong tap with tries left: "try again" is heard, then input is free again.
  bool wait_retry(int ms = 30000) {
    bool heard = false;
    auto try_again = [&] {
      for (const auto& v : lendora::statics::misc_try_again_sound_var)
        heard = heard || saying(v.object<platform::Sound>());
      return heard;
    };
    session->wait(100);
    bool free = wait_for([&] { return try_again() && input_free(); }, ms);
    EXPECT_TRUE(heard) << "try again";
    return free;
  }
  void back(const lendora::quiz_game_frame& game) { ASSERT_EQ("", tap_at(game.btn_back_var)); }
  static std::string percent_of(int right, int of) {
    return std::to_string(
        lendora::main::score_string_to_percent_function(std::to_string(right) + "/" + std::to_string(of)));
  }
  // ---- One game's steps, as its road plays them ----------------------------------------------
  // The question put: what the child sees and hears before she taps.
  virtual void asked(const lendora::quiz_game_frame& game) = 0;
  // A tap on the right card, to the end of the question; or on a wrong one
  // with a try left, to the end of the try-again voices.
  virtual void answer(const lendora::quiz_game_frame& game, bool right) = 0;
  // Every try used on wrong cards: the answer shown, to the end of the question.
  virtual void missed(const lendora::quiz_game_frame& game) = 0;
  // What Replay shows as it starts again.
  virtual void replayed(const lendora::quiz_game_frame&) {}
  virtual void leave(const lendora::quiz_game_frame& game) { back(game); }

  // Next, and the next question put.
  void next(const lendora::quiz_game_frame& game) {
    int at = game.current_id_var;
    ASSERT_EQ("", tap_at(game.btn_next_var));
    ASSERT_TRUE(wait_for([&] { return game.current_id_var == at + 1; }));
    asked(game);
  }
  // Every question answered right from the current one on; Replay at the end.
  void all_right(const lendora::quiz_game_frame& game) {
    for (int i = game.current_id_var; i < kQuestions; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NO_FATAL_FAILURE(answer(game, true));
      if (i + 1 < kQuestions) {
        ASSERT_NO_FATAL_FAILURE(next(game));
      }
    }
    EXPECT_TRUE(game.btn_replay_var->visible());
  }
  // The game of row `name` played through: all right, then Replay (the score
  // starts again), one wrong tap with a try left and one question missed:
  // Back sends 5 of 6. Then from the list again, all right: Back sends 100.
  template <class Game>
  void plays_through(const std::string& name) {
    auto game = start<Game>(name);
    ASSERT_TRUE(game);
    ASSERT_NO_FATAL_FAILURE(asked(*game));
    ASSERT_NO_FATAL_FAILURE(all_right(*game));
    ASSERT_EQ("", tap_at(game->btn_replay_var));
    ASSERT_TRUE(wait_for([&] { return game->current_id_var == 0 && !question_over(*game); }));
    replayed(*game);
    ASSERT_NO_FATAL_FAILURE(asked(*game));
    EXPECT_EQ(0, game->score_var);
    ASSERT_NO_FATAL_FAILURE(answer(*game, false));
    ASSERT_NO_FATAL_FAILURE(answer(*game, true));
    ASSERT_NO_FATAL_FAILURE(next(*game));
    ASSERT_NO_FATAL_FAILURE(missed(*game));
    ASSERT_NO_FATAL_FAILURE(next(*game));
    ASSERT_NO_FATAL_FAILURE(all_right(*game));
    service->clear_requests();
    leave(*game);
    expect_kept(percent_of(kQuestions - 1, kQuestions), row);

    game = again<Game>(name);
    ASSERT_TRUE(game);
    ASSERT_NO_FATAL_FAILURE(asked(*game));
    ASSERT_NO_FATAL_FAILURE(all_right(*game));
    leave(*game);
    expect_kept("100", row);
  }

  // Book 102's six game words.
  static constexpr int kQuestions = 6;
  int row = -1;
};

}  // namespace road
