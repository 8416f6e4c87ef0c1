// The Minute Quiz on the virtual clock, hosted where the launcher stands.
#include "app/play_package/preschool/activity_theminutequiz/TMQManager1.h"

#include <gtest/gtest.h>

#include "app/packages.h"
#include "app/play_package/preschool/activity_theminutequiz/TMQStatic.h"
#include "platform/sound/mixer.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kWrongMs;

namespace {

// Six different words, so a run without a miss has six entries and a total of "06". The picture
// clips carry these words as their names, which the replay test uses to count them.
const std::vector<std::string> kSix = {"dog", "log", "frog", "sun", "ox", "bus"};

// Makes the option accessors public for the tests and inherits the constructors; the behaviour
// stays that of TMQManager1.
class TestTMQ : public TMQManager1 {
 public:
  using TMQManager1::answer_option;
  using TMQManager1::option_clips;
  using TMQManager1::TMQManager1;
};

class MinuteQuiz : public lendora_test::QuizFixture {
 protected:
  // With random left false the questions come in list order, which the tests on index_bag_var
  // need.
  std::shared_ptr<TestTMQ> open(const std::vector<std::string>& words, bool random = false) {
    GameArguments a;
    a.numOp = 0;
    a.randomize_question = random;
    a.loaded_array = questions(words);
    // Made as the launcher makes it, through the package table.
    const Game* maker = find_game("TMQManager1");
    // The object from the table is checked for its type and then let go. The one opened is a
    // TestTMQ built from the same arguments, since the table's object does not give access to the
    // options.
    EXPECT_TRUE(maker);
    auto made = maker->make(a);
    EXPECT_TRUE(std::dynamic_pointer_cast<TMQManager1>(made));
    return opened(std::make_shared<TestTMQ>(a.numOp, a.randomize_question, a.loaded_array));
  }
  static std::string text(const TestTMQ& game, std::string_view name) { return game.field(name)->text(); }
  // The praise and the step to the next question.
  void right_and_on(TestTMQ& game) {
    answer(game, true);
    // The praise takes 3 s; the extra 0.05 s puts the test safely past the step to the next
    // question.
    wait(3.05);
  }
  // A miss of an entry that is not the last: the no-chance voices, then on.
  void wrong_and_on(TestTMQ& game) {
    answer(game, false);
    // The two voice lengths are in milliseconds and wait takes seconds, hence the division; 0.05 s
    // is the margin.
    wait((kWrongMs + kAnswerMs) / 1000.0 + 0.05);
  }
};

TEST_F(MinuteQuiz, BuildsAPictureThreeWordsAndAStoppedClockThatStartsSoon) {
  auto game = open(kSix);
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  auto bar = game->bar_var->bounds_in(nullptr);
  EXPECT_NEAR(w, bar.width, 0.5);
  EXPECT_NEAR(h * 0.123, bar.height, 0.5);
  EXPECT_NEAR(h, bar.y + bar.height, 0.5);
  EXPECT_NEAR(h, game->activity_var->bounds_in(nullptr).height, 1);
  EXPECT_FALSE(game->btn_next_var);
  EXPECT_FALSE(game->btn_replay_var->visible());
  EXPECT_NEAR(h / 4, game->btn_replay_var->bounds_in(nullptr).height, 0.5);
  EXPECT_EQ("06", text(*game, "total_score_var"));
  EXPECT_EQ("00", text(*game, "score_var"));
  EXPECT_EQ(3, game->num_cards_var);
  EXPECT_EQ(1, game->numTries_var);
  // Three different words, the pictured one among them; only its picture shows.
  std::set<std::string> words;
  // A set drops duplicates, so a size of 3 proves that the three labels differ.
  for (auto& o : game->option_clips()) words.insert(o->child_as<platform::TextField>("label_var")->text());
  EXPECT_EQ(3u, words.size());
  EXPECT_TRUE(words.count(quiz_game_frame::word_of(game->current_question())));
  // The picture clips of the whole list exist at once, and showing a question means making just
  // its own clip visible.
  int shown = 0;
  for (auto& q : game->loaded_array_var)
    if (q.record()->get("movieclip").object<platform::Clip>()->visible()) ++shown;
  EXPECT_EQ(1, shown);
  EXPECT_TRUE(game->current_question()->get("movieclip").object<platform::Clip>()->visible());
  // Clock frames used in these tests: 1 stopped, 2 running, 3 paused, 4 time up.
  EXPECT_EQ(1, game->clock()->current_frame());
  wait(0.25);
  EXPECT_TRUE(main::sound_channel_var && main::sound_channel_var->playing());  // the prompt
  // Now 0.35 s after opening: the prompt has begun and the clock has started.
  wait(0.1);
  EXPECT_EQ(2, game->clock()->current_frame());
  wait(15);
  // A full turn takes 60 s, so 15 s move the hand by 90 degrees. The tolerance of 1 degree, a
  // sixth of a second, covers the start falling a little before this wait.
  EXPECT_NEAR(90, game->hand()->rotation(), 1);
}

TEST_F(MinuteQuiz, AllRightEndsDimmedWithReplayAndBackHandsOverTheWholeScore) {
  auto game = open(kSix);
  wait(0.3);
  for (int i = 0; i < 6; ++i) {
    answer(*game, true);
    // An answer pauses the clock, so the feedback does not use up the minute.
    EXPECT_EQ(3, game->clock()->current_frame());
    EXPECT_TRUE(input_allowed());  // no lock at an answer
    wait(3.05);
  }
  EXPECT_EQ("06", text(*game, "score_var"));
  EXPECT_EQ(0.5, game->activity_var->alpha());
  EXPECT_TRUE(game->btn_replay_var->visible());
  EXPECT_EQ(1, game->clock()->current_frame());
  tap(*game->btn_back_var);
  ASSERT_EQ(1u, host->calls.size());
  // The id counts from 0, so the sixth question is 5. The try of the current entry was used up by
  // the right answer, which leaves 0.
  EXPECT_EQ(5, host->calls[0].currnt_q_id);
  EXPECT_EQ(0, host->calls[0].current_tries);
  EXPECT_EQ(6, host->calls[0].archieved);
  EXPECT_EQ(6, host->calls[0].max);
}

TEST_F(MinuteQuiz, AMissedQuestionComesBackLastAndCountsInTheMaximum) {
  auto game = open(kSix);
  wait(0.3);
  // index_bag_var holds positions in loaded_array_var; the first is kept to compare the repeated
  // entry with its source.
  int first = game->index_bag_var[0];
  wrong_and_on(*game);
  ASSERT_EQ(7u, game->loaded_array_var.size());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), game->index_bag_var);
  // The missed question is appended as the same record, not a copy, and its new entry 6 has a try
  // of its own while entry 0 has none left.
  EXPECT_EQ(game->loaded_array_var[static_cast<size_t>(first)], game->loaded_array_var[6]);
  EXPECT_EQ(1, game->tries_bag_var[6]);
  EXPECT_EQ(0, game->tries_bag_var[0]);
  EXPECT_EQ(1, game->current_id_var);
  EXPECT_EQ(2, game->clock()->current_frame());
  EXPECT_TRUE(input_allowed());
  // Six right answers are needed: five for the untouched questions and one for the repeated entry.
  for (int i = 0; i < 6; ++i) right_and_on(*game);
  EXPECT_TRUE(game->btn_replay_var->visible());
  tap(*game->btn_back_var);
  ASSERT_EQ(1u, host->calls.size());
  EXPECT_EQ(6, host->calls[0].currnt_q_id);
  EXPECT_EQ(6, host->calls[0].archieved);
  // The repeated entry raises the maximum, so a miss costs something even when it is made good: 6
  // of 7.
  EXPECT_EQ(7, host->calls[0].max);
}

TEST_F(MinuteQuiz, TheLastEntryMissedThreeTimesShowsTheAnswerThenEnds) {
  auto game = open({"cat", "hat", "mat"});
  wait(0.3);
  right_and_on(*game);
  right_and_on(*game);
  // A miss on the last entry would repeat without end, so last_try_var limits it: 3, 2, 1, 0. The
  // list grows from 3 to 4 to 5 entries, and the miss that reaches 0 adds none.
  wrong_and_on(*game);  // re-queued: last try 2
  EXPECT_EQ(2, game->last_try_var);
  EXPECT_EQ(4u, game->loaded_array_var.size());
  wrong_and_on(*game);  // re-queued: last try 1
  EXPECT_EQ(5u, game->loaded_array_var.size());
  EXPECT_EQ(4, game->current_id_var);
  answer(*game, false);  // the third: no re-queue
  EXPECT_EQ(0, game->last_try_var);
  EXPECT_EQ(5u, game->loaded_array_var.size());
  // Unlike an ordinary answer, this last miss locks input until the run has ended.
  EXPECT_FALSE(input_allowed());
  wait((kWrongMs + kAnswerMs) / 1000.0 + 0.05);
  auto shown = game->answer_option();
  EXPECT_EQ(2, shown->current_frame());
  EXPECT_TRUE(platform::TweenEngine::main().is_tweening(*shown));
  // Counted from the tap, the waits so far add up to 3.95 s whatever the voice lengths are. The
  // question's voice starts at 4 s, so it is not yet playing here and is at 4.05 s.
  wait(4 - (kWrongMs + kAnswerMs) / 1000.0 - 0.1);
  EXPECT_NE(game->current_question()->get("vo").object<platform::Sound>(), main::sound_channel_var->sound());
  wait(0.1);
  EXPECT_EQ(game->current_question()->get("vo").object<platform::Sound>(), main::sound_channel_var->sound());
  // This reaches 5.95 s and the next 0.1 s reaches 6.05 s: the run ends 6 s after the tap.
  wait(1.9);
  EXPECT_FALSE(game->btn_replay_var->visible());
  wait(0.1);
  EXPECT_TRUE(game->btn_replay_var->visible());
  EXPECT_TRUE(input_allowed());
  tap(*game->btn_back_var);
  EXPECT_EQ(2, host->calls.at(0).archieved);
  // Two right answers against three questions plus two repeats: 2 of 5.
  EXPECT_EQ(5, host->calls.at(0).max);
}

TEST_F(MinuteQuiz, TimeUpShowsTheAnswerAndEndsASecondLater) {
  auto game = open(kSix);
  wait(0.3);
  right_and_on(*game);  // the 3 s of feedback do not count
  // The clock stood still during the praise, so nearly the whole minute remains; at 59.9 s it must
  // still be running.
  wait(60 - 0.1);
  EXPECT_EQ(2, game->clock()->current_frame());
  // Taken before the time is up, because current_id_var then jumps to the last entry.
  auto on_screen = game->answer_option();
  wait(0.15);
  EXPECT_EQ(4, game->clock()->current_frame());
  EXPECT_EQ(2, on_screen->current_frame());
  EXPECT_TRUE(platform::TweenEngine::main().is_tweening(*on_screen));
  // The options lose their click listeners, so a late tap cannot score.
  for (auto& o : game->option_clips()) EXPECT_FALSE(o->has_listener(platform::event::click));
  // Entry 5 is the last of six, although just one question was answered.
  EXPECT_EQ(5, game->current_id_var);
  // The end comes about 1 s after the time is up; these two waits lie on either side of it.
  wait(0.85);
  EXPECT_FALSE(game->btn_replay_var->visible());
  wait(0.1);
  EXPECT_TRUE(game->btn_replay_var->visible());
  EXPECT_EQ(4, game->clock()->current_frame());
  EXPECT_EQ(0.5, game->activity_var->alpha());
  tap(*game->btn_back_var);
  EXPECT_EQ(5, host->calls.at(0).currnt_q_id);
  EXPECT_EQ(1, host->calls.at(0).archieved);
  // Questions not reached still count in the maximum: 1 of 6.
  EXPECT_EQ(6, host->calls.at(0).max);
}

TEST_F(MinuteQuiz, BackTakesTheMomentItIsTapped) {
  struct Case {
    const char* what;
    bool answer_first;
    int tries;
    double score;
  };
  // Before an answer the entry still has its 1 try and the score is 0. A right answer takes the
  // try and scores at once, so leaving during the praise hands over 0 tries and 1 point.
  for (auto c : {Case{"before any answer", false, 1, 0}, Case{"during the praise", true, 0, 1}}) {
    SCOPED_TRACE(c.what);
    host->calls.clear();
    auto game = open(kSix);
    wait(0.3);
    if (c.answer_first) answer(*game, true);
    tap(*game->btn_back_var);
    ASSERT_EQ(1u, host->calls.size());
    EXPECT_EQ(0, host->calls[0].currnt_q_id);
    EXPECT_EQ(c.tries, host->calls[0].current_tries);
    EXPECT_EQ(c.score, host->calls[0].archieved);
    EXPECT_EQ(6, host->calls[0].max);
    // Closed here so that the next case opens its game on a free host.
    host->close();
  }
}

TEST_F(MinuteQuiz, ReplayStartsAgainOverTheFirstQuestions) {
  auto game = open(kSix);
  wait(0.3);
  wrong_and_on(*game);
  wrong_and_on(*game);
  while (!game->btn_replay_var->visible()) right_and_on(*game);
  // Six questions plus one repeat for each of the two misses.
  EXPECT_EQ(8u, game->loaded_array_var.size());
  tap(*game->btn_replay_var);
  EXPECT_FALSE(game->btn_replay_var->visible());
  // Replay cuts the repeats off again and gives the six entries a fresh try; the limit for the
  // last entry is back at 3.
  EXPECT_EQ(6u, game->loaded_array_var.size());
  EXPECT_EQ(6u, game->index_bag_var.size());
  EXPECT_EQ(std::vector<int>(6, 1), game->tries_bag_var);
  EXPECT_EQ(0, game->current_id_var);
  EXPECT_EQ(3, game->last_try_var);
  EXPECT_EQ("00", text(*game, "score_var"));
  EXPECT_EQ(1.0, game->activity_var->alpha());
  // The clock starts 0.2 s later.
  EXPECT_EQ(1, game->clock()->current_frame());
  wait(0.25);
  EXPECT_EQ(2, game->clock()->current_frame());
  // The picture clips are the new ones, each in the activity clip once.
  int pictures = 0;
  // Counted by name: a clip left over from the first run would push the number above 6.
  for (auto& child : game->activity_var->children())
    if (std::find(kSix.begin(), kSix.end(), child->name()) != kSix.end()) ++pictures;
  EXPECT_EQ(6, pictures);
}

TEST_F(MinuteQuiz, TheClockActions) {
  auto game = open(kSix);
  auto& tw = platform::TweenEngine::main();
  auto hand = game->hand();
  struct Case {
    double from;
    std::string action;
    int frame;
    double after, rotation;
  };
  // A start from 90 first brings the hand back to 0, which is done by 0.4 s, and the minute runs
  // from about 0.5 s: 15.5 s in all give 15 s of turning, or 90 degrees. Stop and pause leave the
  // hand at 45 and differ in the frame.
  for (const Case& c :
       {Case{0, "start", 2, 15, 90}, Case{90, "start", 2, 0.4, 0}, Case{90, "start", 2, 15.5, 90},
        Case{45, "stop", 1, 1, 45}, Case{45, "pause", 3, 1, 45}}) {
    SCOPED_TRACE(c.action + " from " + std::to_string(c.from));
    // Clears the start that the game itself has scheduled, and the tweens of the case before,
    // which would move the hand as well.
    tw.stop_all();
    hand->set_rotation(c.from);
    game->toggle_clock_function(c.action);
    EXPECT_EQ(c.frame, game->clock()->current_frame());
    wait(c.after);
    EXPECT_NEAR(c.rotation, hand->rotation(), 0.5);
  }
  // Paused, the hand waits; resumed, it goes on from there.
  tw.stop_all();
  hand->set_rotation(0);
  game->toggle_clock_function("start");
  wait(15);
  game->toggle_clock_function("pause");
  wait(5);
  // Five paused seconds add nothing: the hand stays at 90, and 15 s after the resume it is at 180,
  // not 210.
  EXPECT_NEAR(90, hand->rotation(), 0.5);
  game->toggle_clock_function("resume");
  EXPECT_EQ(2, game->clock()->current_frame());
  wait(15);
  // A half turn may be reported as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(180, std::abs(hand->rotation()), 0.5);
  // Stopped on time up, the clock keeps its frame.
  game->clock()->goto_and_stop(4);
  game->toggle_clock_function("stop");
  EXPECT_EQ(4, game->clock()->current_frame());
}

TEST_F(MinuteQuiz, TwoDigitFields) {
  // 9 and 10 are the border: below 10 a zero goes in front, from 10 on the number stands as it is.
  for (auto [n, text] : std::vector<std::pair<int, std::string>>{
           {0, "00"}, {1, "01"}, {6, "06"}, {9, "09"}, {10, "10"}, {12, "12"}})
    EXPECT_EQ(text, TMQManager1::two_digits(n));
}

TEST_F(MinuteQuiz, RemovedWithAFeedbackPendingNothingMoreHappens) {
  auto game = open(kSix);
  wait(0.3);
  answer(*game, true);
  host->close();
  // Removal must cancel the pending feedback step, or it would later run on a game whose clips are
  // gone.
  EXPECT_EQ(0u, platform::TweenEngine::main().active_count());
  wait(5);
  // The test's own pointer keeps the game alive, so its cleared fields can be read after the
  // removal.
  EXPECT_EQ(0, game->current_id_var);
  EXPECT_FALSE(game->activity_var);
  EXPECT_FALSE(game->bar_var);
  EXPECT_TRUE(game->index_bag_var.empty());
}

}  // namespace
