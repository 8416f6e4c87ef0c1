/*
 * Plays the rolling-ball quiz by putting the ball on a hole's centre and running the clock until
 * the game notices. The main clip's frame is the state the tests follow: 1 while the ball rolls, 2
 * once a hole has taken it, and Next leads back to 1. Hole 0 is used as the right answer and hole
 * 1 as a wrong one. A drop needs a free ball, so each test waits for that after pressing Next.
 */
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager0.h"
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager3.h"

#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::GCGManager0;

class GCGTest : public ArcadeFixture {
 protected:
  // Looks in the main clip alone; the close button and the speaker hang on the game itself and are
  // fetched from there.
  std::shared_ptr<platform::DisplayObject> part(const std::string& name) {
    return game->main_clip()->child_by_name(name);
  }
  // Rolls the ball into a hole by putting it on the hole's centre.
  void drop_into(int hole) {
    // While the ball is held a move would not count as a roll, so this fails early instead of
    // timing out below.
    ASSERT_TRUE(game->ball_free());
    auto h = part("opt" + std::to_string(hole));
    part("cheeseBall")->set_position(h->x(), h->y());
    ASSERT_TRUE(advance_until([&] { return game->main_clip()->current_frame() == 2; }));
  }
  // Null when Next is absent or hidden, so one call serves as both the check and the thing to
  // press.
  std::shared_ptr<platform::DisplayObject> shown_next() {
    auto next = part("btn_next");
    return next && next->visible() ? next : nullptr;
  }
  // Also holds the GCGManager3 games, which the tests keep in a second pointer for their own
  // members.
  std::shared_ptr<GCGManager0> game;
};

TEST_F(GCGTest, AMissThenARightAnswerAtTheSecondTryScoresAndTheBallKeepsItsVelocity) {
  game = start<GCGManager0>("GCGManager0", questions({"cat", "dog"}));
  ASSERT_TRUE(game);
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  // The ball rolls with the tilt: a tablet reads the bottom edge going down as y > 0.
  auto ball = part("cheeseBall");
  double y0 = ball->y();
  platform::device::set_acceleration(0, -0.4);
  runtime.advance(300);
  EXPECT_LT(ball->y(), y0);
  drop_into(1);
  // Wrong: Next at once, the answer text shown.
  EXPECT_TRUE(shown_next());
  EXPECT_TRUE(part("answerText")->visible());
  press(shown_next());
  ASSERT_TRUE(advance_until([&] { return game->main_clip()->current_frame() == 1; }));
  EXPECT_TRUE(game->ball_free());
  drop_into(0);
  EXPECT_FALSE(shown_next());
  // Right: no "Oops" on the page.
  EXPECT_FALSE(part("answerText")->visible());
  ASSERT_TRUE(advance_until([&] { return shown_next() != nullptr; }));
  EXPECT_EQ(1, game->GetScore());
  EXPECT_EQ(2, std::dynamic_pointer_cast<platform::Clip>(part("reward0"))->current_frame());
  press(game->child_by_name("CloseBtn"));
  // One right answer out of two questions.
  EXPECT_EQ("50", percentage);
  EXPECT_EQ(0, game->main_clip()->num_children());
  // Nothing may fire after closing: the count stays at the two events already sent.
  runtime.advance(5000);
  EXPECT_EQ(2u, events.size());
}

TEST_F(GCGTest, TheFirstFrameRollsTheBallOneFrameNotTheTimeSinceTheClockBegan) {
  // Puts the clock well past zero before the game exists, so a first step measured from zero would
  // cover 5 s and throw the ball far beyond the 20 allowed.
  runtime.advance(5000);
  game = start<GCGManager0>("GCGManager0", questions({"cat", "dog"}));
  ASSERT_TRUE(game);
  auto ball = part("cheeseBall");
  double x0 = ball->x();
  platform::device::set_acceleration(-1, 0);
  runtime.advance(50);
  EXPECT_GT(ball->x(), x0);
  EXPECT_LT(ball->x() - x0, 20);
}

TEST_F(GCGTest, TwoQuestionsFirstWrongThenRightEndWithTheCelebration) {
  game = start<GCGManager0>("GCGManager1", questions({"cat", "dog"}));
  drop_into(1);
  press(shown_next());
  // Here a miss moves on to the next question, where type 0 asked again.
  ASSERT_TRUE(advance_until([&] { return game->run_index() == 1 && game->ball_free(); }));
  drop_into(0);
  ASSERT_TRUE(advance_until([&] { return part("btn_playAgain")->visible(); }));
  EXPECT_EQ("allcorrect", std::dynamic_pointer_cast<platform::Clip>(part("mouse"))->current_label());
  // Play again: a new pass, the marks out again.
  press(part("btn_playAgain"));
  ASSERT_TRUE(advance_until([&] { return game->run_index() == 0 && game->ball_free(); }));
  EXPECT_EQ(0, game->GetScore());
  EXPECT_EQ(1, std::dynamic_pointer_cast<platform::Clip>(part("reward1"))->current_frame());
}

TEST_F(GCGTest, LetterSoundsPlayTwiceBeforeTheWordAndTheFirstLetterIsRed) {
  auto list = questions({"cat", "alligator"});
  (*list)[0].record()->set("phonics", "c");
  (*list)[1].record()->set("phonics", "a");
  auto game3 = std::make_shared<lendora::GCGManager3>();
  start_made(game3, list);
  game = game3;
  // The second wait runs only if the first gives up; either way the count must reach 26 before the
  // ball is dropped.
  ASSERT_TRUE(advance_until([&] { return game3->letter_sounds() == 26; }, 2000) ||
              runtime.run_until([&] { return game3->letter_sounds() == 26; }, 5000));
  // The "c" question has only "alligator" as its other: it gets it.
  drop_into(1);
  auto vocab = std::dynamic_pointer_cast<platform::TextField>(part("theVocab"));
  ASSERT_TRUE(vocab);
  EXPECT_EQ(0xFF0000u, vocab->text_format(0, 1).color.value_or(0));
  // A one-letter word has no second letter whose colour could be compared.
  if (vocab->text().size() > 1) {
    EXPECT_NE(0xFF0000u, vocab->text_format(1, 2).color.value_or(0));
  }
  // A wrong answer waits for the letter sounds and the voice before Next.
  EXPECT_FALSE(shown_next());
  runtime.advance(300);
  EXPECT_FALSE(shown_next());
  ASSERT_TRUE(advance_until([&] { return shown_next() != nullptr; }));
}

TEST_F(GCGTest, TheSpeakerPlaysThePartVoiceDuringThePassAndNothingOnceThePassIsOver) {
  auto list = questions({"cat", "dog"});
  for (auto& q : *list) {
    q.record()->set("phonics", "c");
    // The whole-word voice doubles as the part voice, so the speaker has something to play.
    q.record()->set(lendora::statics::OBJ_PROP_VO_2, q.record()->get(lendora::statics::OBJ_PROP_WHOLEVO));
  }
  auto game3 = std::make_shared<lendora::GCGManager3>();
  start_made(game3, list);
  game = game3;
  // The speaker is taken by position, as the game's topmost child.
  auto speaker = game3->child_at(game3->num_children() - 1);
  auto& mixer = platform::Mixer::current();
  auto quiet = [&] { return mixer.playing_count() == 0; };
  // Silence first, so the single sound counted next is the speaker's own.
  ASSERT_TRUE(advance_until(quiet));
  press(speaker);
  EXPECT_EQ(1u, mixer.playing_count());
  // Both right: the pass ends on the last voice, the run index still on it.
  drop_into(0);
  ASSERT_TRUE(advance_until([&] { return shown_next() != nullptr; }));
  press(shown_next());
  ASSERT_TRUE(advance_until([&] { return game3->run_index() == 1 && game3->ball_free(); }));
  drop_into(0);
  ASSERT_TRUE(advance_until([&] { return part("btn_playAgain")->visible(); }));
  ASSERT_TRUE(advance_until(quiet));
  // The run index still points at a real question, so the speaker must go by the pass being over,
  // not by the index.
  press(speaker);
  EXPECT_EQ(0u, mixer.playing_count());
}

}  // namespace
}  // namespace lendora_test
