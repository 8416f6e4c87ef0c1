/*
 * Plays the seesaw sorting game on a virtual clock, steering it with the device's acceleration,
 * after checking which letters of a word are coloured for a phonics label. In each run a box
 * drops, lands and slides, goes static on reaching a bin, and then the next run starts. The
 * helpers follow these states: next_run waits for the drop, and send_to waits for the landing
 * before it tilts. Results are read from the score, the marks and the percentage reported at the
 * close. SSGManager0 is the common type through which the numbered variants are played.
 */
#include "app/play_package/preschool/activity_seesawsorter/SSGManager0.h"

#include <cmath>

#include "platform/display/text_field.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::SSGGlobal;
using lendora::SSGManager0;
using lendora::SSGManager3;

TEST(HighlightPhonics, ColoursThePhonicsPartInsideTheWordOnly) {
  struct Case {
    const char* label;
    const char* word;
    std::vector<int> coloured;
  };
  // Positions count from 0: "a-e" in "cake" finds a at 1 and e at 3, and "-ing" in "sing" covers 1
  // to 3. A suffix in brackets, as in "sh(voiceless)", is not searched for in the word.
  for (const Case& c : std::vector<Case>{
           {"a-e", "cake", {1, 3}},
           {"-ing", "sing", {1, 2, 3}},
           {"st-", "stop", {0, 1}},
           {"sh(voiceless)", "ship", {0, 1}},
           {"b(voiced)", "bus", {0}},
           {"s-", "stop", {0, 2}},  // a one-letter label with a dash takes the split rule
           {"o-e", "cat", {0, 2}},  // split letters not two apart: 0 and 2
           {"a-e", "at", {0}},      // a short word: only what lies inside it
           {"ch", "ship", {}},      // not in the word: nothing
       }) {
    SCOPED_TRACE(std::string(c.label) + " " + c.word);
    EXPECT_EQ(c.coloured, SSGGlobal::phonics_positions(c.label, c.word));
    platform::TextField field;
    field.set_text(c.word);
    // The result is -1 whether or not letters were coloured, so it says nothing about a match.
    EXPECT_EQ(-1, SSGGlobal::HighlightPhonics(field, c.label, c.word));
    // Each letter is compared both ways: a red letter outside the list fails just as a missing one
    // does.
    for (int i = 0; i < static_cast<int>(field.length()); ++i) {
      bool red = field.text_format(i, i + 1).color.value_or(0) == 0xFF0000u;
      EXPECT_EQ(std::find(c.coloured.begin(), c.coloured.end(), i) != c.coloured.end(), red) << i;
    }
  }
}

class SSGTest : public ArcadeFixture {
 protected:
  std::shared_ptr<platform::Clip> part(const std::string& name) {
    return game->main_clip()->child_as<platform::Clip>(name);
  }
  std::shared_ptr<platform::Clip> mark(int i) {
    // Marks are found by name inside the reward zone, which has to be cast to a container first.
    return std::dynamic_pointer_cast<platform::Container>(game->reward_zone())
        ->child_as<platform::Clip>(SSGGlobal::GetRewardName(i));
  }
  // Questions with "vo" voices as this game reads them.
  static platform::ArrayRef ssg_questions(const std::vector<std::string>& words) {
    auto list = questions(words);
    for (const auto& v : *list) v.record()->set("vo", v.record()->get(lendora::statics::OBJ_PROP_WHOLEVO));
    return list;
  }
  // Lands the box, tilts it towards `bin` and waits until the next run (or
  // the pass's end) begins.
  void send_to(int bin) {
    ASSERT_TRUE(advance_until([&] { return game->box_status() == SSGGlobal::STATUS_SLIDE; }));
    // A negative reading sends the box to bin 2, a positive one to bin 1.
    platform::device::set_acceleration(bin == 2 ? -0.5 : 0.5, 0);
    // The wait ends when the box is static, before another one drops, so callers go on with
    // next_run. The device is levelled afterwards to keep this tilt from steering the next box.
    ASSERT_TRUE(advance_until([&] { return game->box_status() == SSGGlobal::STATUS_STATIC; }));
    platform::device::set_acceleration(0, 0);
  }
  void next_run(int run) {
    // The run number alone is not enough: the box of that run must also have begun to fall.
    ASSERT_TRUE(advance_until(
        [&] { return game->run_index() == run && game->box_status() == SSGGlobal::STATUS_DROP_DOWN; }));
  }
  std::shared_ptr<SSGManager0> game;
};

TEST_F(SSGTest, FiveOfSixRightLightTheMarksInOrderAndReportTheShare) {
  game = start<SSGManager0>("SSGManager0", ssg_questions({"cat", "dog", "pig", "hen", "cow", "fox"}));
  ASSERT_TRUE(game);
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  EXPECT_FALSE(part("btn_playAgain")->visible());
  // The first frame counts as 24 per second; the box falls onto the beam.
  for (int run = 0; run < 6; ++run) {
    next_run(run);
    if (run == 1) {
      EXPECT_GT(game->box_velocity(), 0);  // kept from the last drop
    }
    int right = game->right_bin();
    // The bins are 1 and 2, so 3 - right is always the other one. Only run 2 is answered wrongly.
    send_to(run == 2 ? 3 - right : right);
  }
  ASSERT_TRUE(advance_until([&] { return part("btn_playAgain")->visible(); }));
  EXPECT_EQ(5, game->GetScore());
  // Five wins light marks 0 to 4 although run 2 was lost: here the marks follow the score, not the
  // run number.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i < 5 ? 2 : 1, mark(i)->current_frame()) << i;
  press(game->child_by_name("CloseBtn"));
  // 5 / 6 * 100, written out with all its digits.
  EXPECT_EQ("83.33333333333333", percentage);
  // The background and the close control stay.
  EXPECT_EQ(2, game->num_children());
  // Three more seconds add no event to the two already seen, the start and the close.
  runtime.advance(3000);
  EXPECT_EQ(2u, events.size());
}

TEST_F(SSGTest, TheTiltTurnsTheSeesawWithinBoundsAndAReadingBeyondOneGHarmsNothing) {
  game = start<SSGManager0>("SSGManager1", ssg_questions({"cat", "dog"}));
  ASSERT_TRUE(advance_until([&] { return game->box_status() == SSGGlobal::STATUS_SLIDE; }));
  platform::device::set_acceleration(-0.9, 0);  // past 45 degrees: 45
  runtime.advance(40);
  // The tilt has the opposite sign to the reading and stops at 45.
  EXPECT_DOUBLE_EQ(45, game->tilt());
  double before = part("seesaw")->rotation();
  // A reading past 1 makes the tilt NaN. NaN spreads through arithmetic and would stay in the
  // box's position or speed for good, so the seesaw must hold its angle and those values must stay
  // numbers.
  platform::device::set_acceleration(1.5, 0);
  runtime.advance(200);
  EXPECT_TRUE(std::isnan(game->tilt()));
  EXPECT_DOUBLE_EQ(before, part("seesaw")->rotation());
  EXPECT_FALSE(std::isnan(game->the_box()->x()));
  EXPECT_FALSE(std::isnan(game->the_box()->y()));
  EXPECT_FALSE(std::isnan(game->box_velocity()));
}

TEST_F(SSGTest, QuestionsWithoutPicturesOrVoicesShowEmptyHoldersAndGoOn) {
  auto list = platform::make_array();
  // The records hold nothing but the word, so every other property the game asks for is absent.
  for (const char* w : {"cat", "dog"}) list->push_back(platform::make_record({{"word", w}}));
  game = start<SSGManager0>("SSGManager0", list);
  next_run(0);
  EXPECT_EQ(1, game->the_box()->child_as<platform::Container>("picMC")->num_children());
  send_to(game->right_bin());
  // No voice to wait for: the next box comes at once.
  next_run(1);
  EXPECT_EQ(1, game->GetScore());
}

TEST_F(SSGTest, OneQuestionPlaysNoRunAndClosesAsNoNumber) {
  game = start<SSGManager0>("SSGManager2", ssg_questions({"cat"}));
  // One question is too few for a run, so play-again is offered at once and the close has no share
  // to report.
  EXPECT_TRUE(part("btn_playAgain")->visible());
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("NaN", percentage);
}

TEST_F(SSGTest, PlayAgainResetsAtThePressAndACloseAfterItReportsZero) {
  game = start<SSGManager0>("SSGManager2", ssg_questions({"cat", "dog"}));
  for (int run = 0; run < 2; ++run) {
    next_run(run);
    send_to(game->right_bin());
  }
  ASSERT_TRUE(advance_until([&] { return part("btn_playAgain")->visible(); }));
  // The score and the marks are cleared by the press itself, before the new pass drops its first
  // box.
  press(part("btn_playAgain"));
  EXPECT_EQ(0, game->GetScore());
  EXPECT_EQ(1, mark(0)->current_frame());
  next_run(0);
  EXPECT_FALSE(part("btn_playAgain")->visible());
  press(game->child_by_name("CloseBtn"));
  // The full score of the first pass must not leak into a close made during the second.
  EXPECT_EQ("0", percentage);
}

TEST_F(SSGTest, PhonicsBoxWaitsForTheWordAndAWrongAnswerIsSpokenColouredThenTheNextBoxAfterAPause) {
  auto list = ssg_questions({"ship", "cake"});
  (*list)[0].record()->set("phonics", "sh(voiceless)");
  (*list)[1].record()->set("phonics", "a-e");
  game = start<SSGManager0>("SSGManager3", list);
  auto game3 = std::dynamic_pointer_cast<SSGManager3>(game);
  ASSERT_TRUE(game3);
  // With the tilt already there at the landing, only the wait for the word can hold the box still.
  platform::device::set_acceleration(0.5, 0);  // tilted early
  ASSERT_TRUE(advance_until([&] { return game->box_status() == SSGGlobal::STATUS_SLIDE; }));
  double x = game->the_box()->x();
  runtime.advance(200);  // the word (400 ms) is still being said
  EXPECT_DOUBLE_EQ(x, game->the_box()->x());
  // The bins show the labels, with the voiceless mouth on sh.
  for (int b : {1, 2}) {
    auto bin = part(SSGGlobal::GetBoxName(b));
    auto text = lendora::ui_links::find_as<platform::TextField>(*bin, "theText");
    auto mouth = bin->child_as<platform::Clip>("mouth_img");
    if (text->text() == "sh(voiceless)") {
      EXPECT_TRUE(mouth->visible());
      EXPECT_EQ(2, mouth->current_frame());
    } else {
      EXPECT_FALSE(mouth->visible());
    }
  }
  int right = game->right_bin();
  // The signs are the reverse of those in send_to: when bin 2 is right, 0.5 sends the box to bin
  // 1.
  platform::device::set_acceleration(right == 2 ? 0.5 : -0.5, 0);  // the wrong way
  ASSERT_TRUE(advance_until([&] { return game->box_status() == SSGGlobal::STATUS_STATIC; }));
  platform::device::set_acceleration(0, 0);
  auto answer = lendora::ui_links::find_as<platform::TextField>(*part("screen"), "answer_text");
  EXPECT_TRUE(answer->visible());
  std::string word = answer->text();
  // Checks the first coloured letter: s at 0 for "ship", a at 1 for "cake".
  EXPECT_EQ(0xFF0000u, answer->text_format(word == "ship" ? 0 : 1, word == "ship" ? 1 : 2).color.value_or(0));
  EXPECT_EQ(0, game->GetScore());
  // After a wrong answer the game pauses before the next box, with the run number still unchanged.
  ASSERT_TRUE(advance_until([&] { return game3->pausing(); }));
  EXPECT_EQ(0, game->run_index());
  // Closing in the pause: nothing after.
  press(game->child_by_name("backBtn"));
  EXPECT_EQ("0", percentage);
  // Time enough for a pause left running to end and start the next run, which would change the run
  // number.
  runtime.advance(3000);
  EXPECT_EQ(0, game->run_index());
  EXPECT_EQ(2u, events.size());
}

TEST_F(SSGTest, ThePhonicsGameMovesNothingInItsFirstFrame) {
  game = start<SSGManager0>("SSGManager3", ssg_questions({"cat", "dog"}));
  double y = game->the_box()->y();
  auto frames = runtime.frame_count();
  // Steps of 1 ms stop the clock right after a single frame, so the first frame is seen apart from
  // the second, in which the box falls.
  ASSERT_TRUE(runtime.advance_until([&] { return runtime.frame_count() == frames + 1; }, 1000, 1));
  EXPECT_DOUBLE_EQ(y, game->the_box()->y());
  EXPECT_DOUBLE_EQ(0, game->box_velocity());
  ASSERT_TRUE(runtime.advance_until([&] { return runtime.frame_count() == frames + 2; }, 1000, 1));
  EXPECT_GT(game->the_box()->y(), y);
}

TEST_F(SSGTest, PhonicsRightAnswerLightsTheMarkOfItsRunAndTheToggleKeepsTheWordShown) {
  auto list = ssg_questions({"ship", "cake", "sing"});
  (*list)[0].record()->set("phonics", "sh(voiceless)");
  (*list)[1].record()->set("phonics", "a-e");
  (*list)[2].record()->set("phonics", "-ing");
  game = start<SSGManager0>("SSGManager3", list);
  auto answer = lendora::ui_links::find_as<platform::TextField>(*part("screen"), "answer_text");
  EXPECT_FALSE(answer->visible());
  press(part("show_word_toggle"));
  // The toggle stands on frame 1 while words are shown and on frame 2 while they are hidden.
  EXPECT_EQ(1, part("show_word_toggle")->current_frame());
  EXPECT_TRUE(answer->visible());
  // Run 0 wrong, run 1 right: the mark of run 1 lights.
  send_to(3 - game->right_bin());
  // Hiding the words at the answer hides its text at once; showing them brings it back.
  press(part("show_word_toggle"));
  EXPECT_FALSE(answer->visible());
  press(part("show_word_toggle"));
  EXPECT_TRUE(answer->visible());
  next_run(1);
  EXPECT_TRUE(answer->visible());
  send_to(game->right_bin());
  // Run 0 was lost and run 1 won, so mark 1 is lit and mark 0 is not: unlike in SSGManager0, the
  // mark belongs to the run.
  EXPECT_EQ(2, mark(1)->current_frame());
  EXPECT_EQ(1, mark(0)->current_frame());
  next_run(2);
  send_to(game->right_bin());
  ASSERT_TRUE(advance_until([&] { return part("btn_playAgain")->visible(); }));
  // The pass's end hides words again.
  EXPECT_EQ(2, part("show_word_toggle")->current_frame());
  EXPECT_FALSE(answer->visible());
  press(game->child_by_name("backBtn"));
  // Two of three runs right.
  EXPECT_EQ("66.66666666666667", percentage);
}

}  // namespace
}  // namespace lendora_test
