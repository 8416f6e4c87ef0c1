// The quiz games' shared skeleton, through a plain game on it: dealing,
// judging with tries, Next and Replay, Back's hand-over, and the teardown.
#include "app/play_package/preschool/quiz_game_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/misc_package/ui_links.h"
#include "platform/sound/mixer.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kPingMs;
using lendora_test::kWrongMs;

namespace {

// A game of options on the frame's defaults: Next top-right, Replay centred.
class PlainGame : public quiz_game_frame {
 public:
  PlainGame(int tries, int options, platform::ArrayRef questions, Teardown teardown = Teardown::stop_all)
      : quiz_game_frame({.backdrop = "TMQ.orangebg",
                         .activity = "TMQ.TMQ",
                         .next = Placement::top_right,
                         .replay = Placement::centre,
                         .teardown = teardown},
                        tries, options, false, questions) {}
  using quiz_game_frame::answer_option;
  using quiz_game_frame::option_clips;
  int asked = 0;

 protected:
  // Counts a question only when the game is running, so a late call after the teardown leaves
  // asked unchanged; the last test here relies on that.
  void questioning_function() override {
    if (!running()) return;
    ++asked;
    show_options(option_count(numOp_var));
  }
};

class QuizFrame : public lendora_test::QuizFixture {
 protected:
  // The game always asks for three options, even when a test passes fewer words. On return it is
  // on the host and the runtime is drained, so its buttons and options can be used at once.
  std::shared_ptr<PlainGame> open(int tries, const std::vector<std::string>& words,
                                  quiz_game_frame::Teardown teardown = quiz_game_frame::Teardown::stop_all) {
    return opened(std::make_shared<PlainGame>(tries, 3, questions(words), teardown));
  }
};

TEST_F(QuizFrame, DealsTheCurrentAndOthersByWordOrByIndex) {
  // Two entries share the current word: by word neither stands beside it;
  // by index the other one may.
  auto list = questions({"cat", "hat", "cat", "mat", "bat"});
  // dealt is the expected size, with entry 0 as the current one. Asking for 9 gives all that the
  // rule allows: 4 by word, as the second "cat" drops out, and 5 by index. Asking for 0 or -2
  // still deals the current entry.
  struct Case {
    quiz_game_frame::Exclusion rule;
    int n;
    size_t dealt;
  };
  for (auto c :
       {Case{quiz_game_frame::Exclusion::by_word, 3, 3}, Case{quiz_game_frame::Exclusion::by_index, 3, 3},
        Case{quiz_game_frame::Exclusion::by_word, 9, 4}, Case{quiz_game_frame::Exclusion::by_index, 9, 5},
        Case{quiz_game_frame::Exclusion::by_word, 0, 1}, Case{quiz_game_frame::Exclusion::by_word, -2, 1}}) {
    std::set<int> seen;
    // One deal may leave entry 2 out by chance, so the entries of 40 seeded deals are gathered
    // before asking whether it can turn up. Fixed seeds keep the result repeatable.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      runtime.random().seed(seed);
      auto dealt = quiz_game_frame::deal_options(*list, 0, c.n, c.rule);
      ASSERT_EQ(c.dealt, dealt.size()) << c.n;
      EXPECT_EQ(1, std::count(dealt.begin(), dealt.end(), 0));
      EXPECT_EQ(dealt.size(), std::set<int>(dealt.begin(), dealt.end()).size());
      seen.insert(dealt.begin(), dealt.end());
    }
    // Entry 2 is the second "cat". It has to turn up by index when more than one option is dealt,
    // and never by word.
    EXPECT_EQ(c.rule == quiz_game_frame::Exclusion::by_index && c.n > 1, seen.count(2) == 1);
  }
  EXPECT_EQ(1, quiz_game_frame::option_count(0));
  EXPECT_EQ(4, quiz_game_frame::option_count(4));
  // Index 7 lies past the five entries, so there is no current question and nothing is dealt.
  EXPECT_TRUE(quiz_game_frame::deal_options(*list, 7, 3, quiz_game_frame::Exclusion::by_word).empty());
}

TEST_F(QuizFrame, LaysOutBackShownAndNextAndReplayHidden) {
  auto game = open(2, {"cat", "hat", "mat"});
  double h = main::stage_fullScreenHeight, g = statics::app_gap;
  auto back = game->btn_back_var->bounds_in(nullptr);
  EXPECT_NEAR(h / 10, back.height, 0.5);
  EXPECT_NEAR(2 * g, back.x, 0.5);
  EXPECT_NEAR(2 * g, back.y, 0.5);
  EXPECT_TRUE(game->btn_back_var->visible());
  EXPECT_FALSE(game->btn_next_var->visible());
  EXPECT_FALSE(game->btn_replay_var->visible());
  auto next = game->btn_next_var->bounds_in(nullptr);
  EXPECT_NEAR(h / 9.5, next.height, 0.5);
  // Next is placed by its right edge, two gaps in from the screen's side, to mirror Back's left
  // edge.
  EXPECT_NEAR(main::stage_fullScreenWidth - 2 * g, next.x + next.width, 0.5);
  // Children bottom up: backdrop, activity clip, buttons.
  EXPECT_LT(game->child_index(game->bg_var.get()), game->child_index(game->activity_var.get()));
  // A higher child index is drawn later, so Back stays above whatever the activity clip shows.
  EXPECT_LT(game->child_index(game->activity_var.get()), game->child_index(game->btn_back_var.get()));
}

TEST_F(QuizFrame, JudgesWithTriesAndOffersNextThenReplay) {
  auto game = open(2, {"cat", "hat"});
  // Wrong with a try left: input locked, the options back to frame 1 after the voices.
  answer(*game, false);
  EXPECT_FALSE(input_allowed());
  EXPECT_EQ(1, game->tries_bag_var[static_cast<size_t>(game->current_index())]);
  // The wrong voice and the try-again voice take 600 + 800 = 1400 ms; the extra 0.1 s lets the
  // step after them run.
  wait((kWrongMs + lendora_test::kTryAgainMs) / 1000.0 + 0.1);
  EXPECT_TRUE(input_allowed());
  for (auto& o : game->option_clips()) EXPECT_EQ(1, o->current_frame());
  answer(*game, true);
  EXPECT_EQ(1, game->score_var);
  wait(3);
  EXPECT_TRUE(game->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  tap(*game->btn_next_var);
  EXPECT_EQ(1, game->current_id_var);
  // Both tries missed: the answer is marked and shaken, then Replay (the last question).
  answer(*game, false);
  wait((kWrongMs + lendora_test::kTryAgainMs) / 1000.0 + 0.1);
  answer(*game, false);
  // With no try left the answer voice follows the wrong voice, so the wait is 600 + 700 ms and a
  // margin.
  wait((kWrongMs + kAnswerMs) / 1000.0 + 0.1);
  EXPECT_EQ(2, game->answer_option()->current_frame());
  EXPECT_TRUE(game->btn_replay_var->visible());
  EXPECT_FALSE(game->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  tap(*game->btn_replay_var);
  EXPECT_EQ(0, game->current_id_var);
  EXPECT_EQ(0, game->score_var);
  // Replay starts the whole round again: first position, no score, and both tries back for each of
  // the two questions.
  EXPECT_EQ((std::vector<int>{2, 2}), game->tries_bag_var);
}

TEST_F(QuizFrame, BackHandsOverPositionTriesScoreAndCountOnce) {
  struct Case {
    const char* what;
    std::vector<bool> answers;  // right or wrong, each after its feedback
    int q, tries;
    double score, max;
  };
  // A right answer uses up the tries that are left, so it hands over 0 tries just as two misses
  // do; the score tells them apart. The position stays 0 because Next is not tapped, and max is
  // the number of questions.
  for (const Case& c :
       {Case{"before any answer", {}, 0, 2, 0, 3}, Case{"after a miss with a try left", {false}, 0, 1, 0, 3},
        Case{"after both tries missed", {false, false}, 0, 0, 0, 3},
        Case{"after a right answer", {true}, 0, 0, 1, 3}}) {
    SCOPED_TRACE(c.what);
    host->calls.clear();
    auto game = open(2, {"cat", "hat", "mat"});
    for (bool right : c.answers) {
      answer(*game, right);
      // Four seconds outlast the feedback voices; until they end the input is locked and the next
      // tap would be lost.
      wait(4);
    }
    tap(*game->btn_back_var);
    // The host has no reply set, so the game is still on the stage for this second tap, which must
    // not hand over again.
    tap(*game->btn_back_var);
    ASSERT_EQ(1u, host->calls.size());
    EXPECT_EQ(c.q, host->calls[0].currnt_q_id);
    EXPECT_EQ(c.tries, host->calls[0].current_tries);
    EXPECT_EQ(c.score, host->calls[0].archieved);
    EXPECT_EQ(c.max, host->calls[0].max);
    host->close();
  }
}

TEST_F(QuizFrame, TheScoreReplyReachesTheLauncherThatMadeTheGame) {
  // With a reply set the host calls the callback inside the hand-over itself, so the score is
  // recorded and the game removed before the last tap returns.
  host->reply = "OK";
  auto game = open(1, {"cat"});
  answer(*game, true);
  tap(*game->btn_back_var);  // the input is locked during the praise
  EXPECT_TRUE(host->calls.empty());
  wait(3);
  EXPECT_TRUE(game->btn_replay_var->visible());
  tap(*game->btn_back_var);
  EXPECT_EQ(std::vector<std::string>{"OK"}, host->scores);
  EXPECT_FALSE(game->parent_ptr());
}

TEST_F(QuizFrame, TeardownOverAPendingContinuation) {
  for (auto rule : {quiz_game_frame::Teardown::stop_all, quiz_game_frame::Teardown::complete_all}) {
    bool completing = rule == quiz_game_frame::Teardown::complete_all;
    SCOPED_TRACE(completing ? "completing" : "not completing");
    auto game = open(1, {"cat", "hat", "mat"}, rule);
    // The test keeps its own pointer to Next, so the button can still be looked at after the
    // teardown whatever the game has let go of.
    auto next = game->btn_next_var;
    answer(*game, true);
    EXPECT_FALSE(input_allowed());
    host->close();
    // Completing runs the pending end-of-question step: Next shown, input free.
    EXPECT_EQ(completing, next->visible());
    EXPECT_EQ(completing, input_allowed());
    EXPECT_FALSE(game->running());
    EXPECT_FALSE(game->activity_var);
    EXPECT_TRUE(game->index_bag_var.empty());
    // Under stop_all the pending step never unlocks the input, so it is freed here before the next
    // game is opened.
    main::allow_click_function(true);
  }
}

TEST_F(QuizFrame, ATornDownGameStartsNothingAndItsLateStepsDoNothing) {
  auto game = open(1, {"cat", "hat", "mat"}, quiz_game_frame::Teardown::complete_all);
  answer(*game, false);  // the no-chance voices play on the sound's clock
  // The count is taken before the teardown, so that a question asked by a late step would show as
  // a difference.
  int asked = game->asked;
  host->close();
  // This ends just after the 600 ms wrong voice, the moment at which the answer voice would begin
  // in a running game.
  wait(kWrongMs / 1000.0 + 0.05);
  EXPECT_EQ(0u, platform::Mixer::current().playing_count());  // the answer voice never came
  wait((kAnswerMs + kPingMs) / 1000.0 + 1);
  // The show-answer step came after the teardown: nothing shaken, no question asked.
  EXPECT_EQ(0u, platform::TweenEngine::main().active_count());
  EXPECT_EQ(asked, game->asked);
  EXPECT_FALSE(game->btn_replay_var);
}

}  // namespace
