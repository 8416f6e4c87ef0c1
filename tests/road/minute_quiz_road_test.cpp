// The Minute Quiz as a child plays it, against the sample service: ana logs
// in, opens book 102, taps Play and The Minute Quiz, then taps the word she
// reads under the picture (or another one); the percentage Back hands over
// goes to the service, into xml/quiz_data.xml and onto the row.
// Screenshots of the session at both screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/main.h"
#include "app/play_package/preschool/activity_theminutequiz/TMQManager1.h"
#include "app/play_package/preschool/activity_theminutequiz/TMQStatic.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::main;
using lendora::TMQManager1;
using lendora::TMQStatic;

const std::string kQuiz = "The Minute Quiz";

class MinuteQuizRoad : public road::GameListRoad {
 protected:
  std::shared_ptr<TMQManager1> start(int w = 1024, int h = 768) {
    open_launcher("102", w, h);
    if (HasFatalFailure()) return nullptr;
    return again();
  }
  // The quiz started from its row of the list already shown, its clock running.
  std::shared_ptr<TMQManager1> again() {
    row = row_of(kQuiz);
    auto game = start_game<TMQManager1>(kQuiz);
    if (game) {
      EXPECT_TRUE(wait_for([&] { return game->clock()->current_frame() == TMQStatic::CLOCK_RUNNING; }));
    }
    return game;
  }
  static std::shared_ptr<platform::Clip> option(const TMQManager1& game, int k) {
    auto holder = game.activity_var->child_as<platform::Clip>("options_holder");
    return holder ? holder->child_as<platform::Clip>("C" + std::to_string(k)) : nullptr;
  }
  static std::string label(const platform::Clip& option) {
    auto field = option.child_as<platform::TextField>("label_var");
    return field ? field->text() : "";
  }
  // The option with the picture's word, or (`right` false) another shown one.
  static std::shared_ptr<platform::Clip> choice(const TMQManager1& game, bool right) {
    std::string word = TMQManager1::word_of(game.current_question());
    for (int k = 0; k < 3; ++k)
      if (auto o = option(game, k); o && o->visible() && !label(*o).empty() && (label(*o) == word) == right)
        return o;
    return nullptr;
  }
  // Taps a word and waits until the next picture is up (or the run is over).
  void answer(TMQManager1& game, bool right) {
    int at = game.current_id_var;
    ASSERT_EQ("", tap_at(choice(game, right)));
    ASSERT_TRUE(wait_for([&] { return game.current_id_var != at || game.btn_replay_var->visible(); }, 30000));
    session->wait(300);
  }
  void back(TMQManager1& game) { ASSERT_EQ("", tap_at(game.btn_back_var)); }
  std::string shot(const std::string& name, int w) {
    return run(*session, "shot minute_quiz_road_" + name + "_" + std::to_string(w) + "\n");
  }

  int row = -1;
};

TEST_F(MinuteQuizRoad, AllSixRightEndsDimmedWithReplayAndBackKeeps100) {
  auto game = start();
  ASSERT_TRUE(game);
  EXPECT_EQ(6u, game->index_bag_var.size());
  for (int i = 0; i < 6; ++i) answer(*game, true);
  EXPECT_TRUE(game->btn_replay_var->visible());
  EXPECT_DOUBLE_EQ(TMQStatic::DIMMED_ALPHA, game->activity_var->alpha());
  EXPECT_EQ("06", game->field("score_var")->text());
  service->clear_requests();
  back(*game);
  expect_kept("100", row);
}

TEST_F(MinuteQuizRoad, TheFirstMissedComesBackLastAndBackSends86) {
  auto game = start();
  ASSERT_TRUE(game);
  std::string first = TMQManager1::word_of(game->current_question());
  answer(*game, false);
  EXPECT_EQ(7u, game->index_bag_var.size());
  EXPECT_EQ(7u, game->loaded_array_var.size());
  for (int i = 0; i < 6; ++i) {
    if (i == 5) {
      EXPECT_EQ(first, TMQManager1::word_of(game->current_question())) << "the missed one is last";
    }
    answer(*game, true);
  }
  EXPECT_TRUE(game->btn_replay_var->visible());
  service->clear_requests();
  back(*game);
  expect_kept("86", row);
}

TEST_F(MinuteQuizRoad, TheLastEntryMissedThreeTimesIsShownSpokenAndEndsAtSixSeconds) {
  auto game = start();
  ASSERT_TRUE(game);
  for (int i = 0; i < 5; ++i) answer(*game, true);
  std::string last = TMQManager1::word_of(game->current_question());
  // Two misses re-queue it; each time it comes straight back.
  for (int miss = 0; miss < 2; ++miss) {
    answer(*game, false);
    EXPECT_EQ(last, TMQManager1::word_of(game->current_question()));
  }
  EXPECT_EQ(8u, game->index_bag_var.size());
  // The third: no re-queue; the answer shown and shaken, the word at 4 s, Replay at 6 s.
  auto right = choice(*game, true);
  ASSERT_TRUE(right);
  double rest_x = right->x();
  ASSERT_EQ("", tap_at(choice(*game, false)));
  EXPECT_EQ(8u, game->index_bag_var.size());
  EXPECT_EQ(0, game->last_try_var);
  // The answer is shown once the no-chance voices are over, before the run ends.
  bool shaken = false;
  int shown_at = -1;
  for (int t = 0; t < 5900; t += 50) {
    session->wait(50);
    if (shown_at < 0 && right->current_frame() == TMQStatic::OPTION_RIGHT) shown_at = t;
    shaken = shaken || right->x() != rest_x;
  }
  EXPECT_GE(shown_at, 0) << "the answer is shown";
  EXPECT_TRUE(shaken);
  EXPECT_FALSE(game->btn_replay_var->visible());
  EXPECT_FALSE(game->btn_replay_var->visible()) << "not before 6 s";
  session->wait(200);
  EXPECT_TRUE(game->btn_replay_var->visible());
  service->clear_requests();
  back(*game);
  expect_kept(std::to_string(main::score_string_to_percent_function("5/8")), row);
}

TEST_F(MinuteQuizRoad, TheClockWaitedOutShowsTheAnswerThenReplayAndBackSendsScoreOverQueue) {
  auto game = start();
  ASSERT_TRUE(game);
  answer(*game, true);
  answer(*game, true);
  auto right = choice(*game, true);
  ASSERT_TRUE(wait_for([&] { return game->clock()->current_frame() == TMQStatic::CLOCK_TIME_UP; }, 70000));
  EXPECT_EQ(TMQStatic::OPTION_RIGHT, right->current_frame());
  EXPECT_FALSE(game->btn_replay_var->visible());
  session->wait(1050);
  EXPECT_TRUE(game->btn_replay_var->visible());
  service->clear_requests();
  back(*game);
  expect_kept(std::to_string(main::score_string_to_percent_function("2/6")), row);
}

TEST_F(MinuteQuizRoad, BackBeforeAnyAnswerSendsAndStoresNothingAndTheGameGoesAtOnce) {
  auto game = start();
  ASSERT_TRUE(game);
  service->clear_requests();
  std::string before = quiz_data();
  back(*game);
  session->wait(100);
  EXPECT_FALSE(launcher()->game_var);
  session->wait(1500);
  EXPECT_EQ(0, requests_to("saveMobileGameScore.php"));
  EXPECT_EQ(before, quiz_data());
  EXPECT_EQ("none", stored());
}

TEST_F(MinuteQuizRoad, ADroppedScoreRequestIsStoredUnsentAndSentAfterTheNextOk) {
  auto game = start();
  ASSERT_TRUE(game);
  for (int i = 0; i < 6; ++i) answer(*game, true);
  fault("saveMobileGameScore.php:drop");
  back(*game);
  ASSERT_TRUE(wait_for([&] { return stored() == "100 false"; })) << stored();
  session->wait(1500);
  ASSERT_FALSE(launcher()->game_var);
  // The next game's score gets its OK; the one kept unsent goes with it.
  service->faults().clear();
  service->clear_requests();
  game = again();
  ASSERT_TRUE(game);
  std::string first = TMQManager1::word_of(game->current_question());
  answer(*game, false);
  for (int i = 0; i < 6; ++i) answer(*game, true);
  back(*game);
  ASSERT_TRUE(wait_for([&] { return uploads_of("100") == 1; })) << "the unsent 100 again";
  EXPECT_EQ(1, uploads_of("86"));
  ASSERT_TRUE(wait_for([&] { return stored() == "86 true"; })) << stored();
  EXPECT_EQ(std::string::npos, quiz_data().find("updated=\"false\"")) << quiz_data();
}

// A question, a right answer, a shown answer, a run's end and a time up, as
// the session draws them.
TEST_F(MinuteQuizRoad, ShotsAtBothSizes) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(w);
    std::filesystem::remove_all(storage);
    auto game = start(w, h);
    ASSERT_TRUE(game);
    ASSERT_EQ("", shot("question", w));
    ASSERT_EQ("", tap_at(choice(*game, true)));
    session->wait(200);
    ASSERT_EQ("", shot("right_answer", w));
    session->wait(3000);
    for (int i = 1; i < 5; ++i) answer(*game, true);
    // The last one missed three times: the answer shown.
    for (int miss = 0; miss < 2; ++miss) answer(*game, false);
    ASSERT_EQ("", tap_at(choice(*game, false)));
    session->wait(1500);
    ASSERT_EQ("", shot("shown_answer", w));
    ASSERT_TRUE(wait_for([&] { return game->btn_replay_var->visible(); }));
    ASSERT_EQ("", shot("end", w));
    // Replay, then the clock waited out.
    ASSERT_EQ("", tap_at(game->btn_replay_var));
    ASSERT_TRUE(wait_for([&] { return game->clock()->current_frame() == TMQStatic::CLOCK_TIME_UP; }, 70000));
    session->wait(300);
    ASSERT_EQ("", shot("time_up", w));
    session.reset();
  }
}

}  // namespace
