// Shutter Click's phonics type on the virtual clock.
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"

#include <gtest/gtest.h>

#include "app/packages.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/picture_quiz_fixture.h"

using namespace lendora;
using lendora_test::kPromptMs;
using lendora_test::kWordMs;

namespace {

using TestSCG2 = lendora_test::Open<SCGManager2>;

class ShutterClickPhonics : public lendora_test::PictureQuizFixture {
 protected:
  // The first word's phonics is its letters, the others' their first letter.
  std::shared_ptr<TestSCG2> open(const std::vector<std::string>& words) {
    // Phonics may be an array or a plain string, and the list holds both: "dog" gets d, o and g,
    // while "log" gets just "l". Both are set before the game opens.
    auto list = questions(words);
    for (size_t i = 0; i < words.size(); ++i) {
      auto q = (*list)[i].record();
      if (i == 0) {
        auto letters = platform::make_array();
        for (char c : words[i]) letters->push_back(std::string(1, c));
        q->set(statics::OBJ_PROP_PHONICS, letters);
      } else {
        q->set(statics::OBJ_PROP_PHONICS, words[i].substr(0, 1));
      }
    }
    auto game = open_game<SCGManager2>(list, 2, 3, "SCGManager2");
    // Runs past the curtain, the prompt and the word, so a test starts with all three behind it
    // and its own times count from its first tap.
    wait(SCGStatic::CURTAIN_DELAY + SCGStatic::CURTAIN_SECONDS + (kPromptMs + kWordMs) / 1000.0 + 0.05);
    return game;
  }
  static std::shared_ptr<platform::Clip> card(TestSCG2& game, bool right) { return card_under(game, right); }
  static std::shared_ptr<platform::Sound> word_sound(TestSCG2& game, int position = -1) {
    // A negative position means the current question. Otherwise the bag turns a place in the
    // playing order into a place in the loaded list: with a bag of 2, 0, 1, position 0 is loaded
    // question 2.
    auto q =
        position < 0
            ? game.current_question()
            : game.loaded_array_var[static_cast<size_t>(game.index_bag_var[static_cast<size_t>(position)])]
                  .record();
    return q->get("vo").object<platform::Sound>();
  }
  static std::string q_text(TestSCG2& game) {
    return game.activity_var->child_as<platform::TextField>("q_text_var")->text();
  }
};

TEST_F(ShutterClickPhonics, ShowsThePhonicsAndKeepsTheKeywordsChoiceThroughNext) {
  auto game = open({"dog", "log", "frog", "sun"});
  // The array is shown joined by commas; the string of the next question is shown as it is.
  EXPECT_EQ("d,o,g", q_text(*game));
  EXPECT_TRUE(game->keywords()->visible());
  EXPECT_FALSE(game->words_shown());
  for (auto& c : game->option_clips()) EXPECT_FALSE(c->child_by_name("label_var")->visible());
  tap(*game->keywords());
  EXPECT_TRUE(game->words_shown());
  EXPECT_EQ(game->keywords()->frame_of("frame_on"), game->keywords()->current_frame());
  for (auto& c : game->option_clips()) EXPECT_TRUE(c->child_by_name("label_var")->visible());
  // The speaker says the word.
  tap(*game->activity_var->child_by_name("btn_brown_speaker"));
  EXPECT_TRUE(playing(word_sound(*game)));
  tap(*card(*game, true));
  // Long enough for the answer to be judged and the photo to have opened by itself.
  wait(6.5);
  tap(*game->btn_next_var);  // the photo is open: the catcher passes the tap on
  // The move to the next question comes CATCHER_MOVE_AFTER seconds after the tap, not at once.
  wait(SCGStatic::CATCHER_MOVE_AFTER + 0.01);
  EXPECT_EQ(1, game->current_id_var);
  EXPECT_EQ("l", q_text(*game));
  // These are newly dealt cards, so the choice has to be applied again and not merely left on the
  // old ones.
  for (auto& c : game->option_clips()) EXPECT_TRUE(c->child_by_name("label_var")->visible());
}

TEST_F(ShutterClickPhonics, TheCameraGlidesAndFlashesAtTheTapAndTheAnswerIsJudgedLater) {
  auto game = open({"dog", "log", "frog", "sun"});
  auto cam = game->camera();
  // Taken before the tap, to tell that the camera has left and later that it is back.
  double rest_x = cam->x();
  auto right = card(*game, true);
  tap(*right);
  EXPECT_FALSE(input_allowed());
  wait(0.25);
  EXPECT_NE(rest_x, cam->x());
  EXPECT_EQ(1, cam->current_frame());
  wait(0.3);  // 0.55 s: glide over, flash
  EXPECT_GT(cam->current_frame(), 1);
  // The camera has flashed, but nothing is judged yet: the score and the card stand as before
  // until about 1.5 s.
  EXPECT_EQ(0, game->score_var);
  EXPECT_EQ(1, right->current_frame());
  wait(0.96);  // 1.51 s: judged
  EXPECT_EQ(1, game->score_var);
  EXPECT_GE(right->current_frame(), SCGStatic::CARD_RIGHT);
  wait(0.5);
  EXPECT_NEAR(rest_x, cam->x(), 1e-6);
  // The waits so far add up to 2.01 s, so this stops at 5.75, just before the photo due at 5.8.
  wait(5.8 - 2.01 - 0.05);
  EXPECT_EQ(1, game->film(0)->current_frame());
  wait(0.1);  // 5.85: the photo, opening by itself
  EXPECT_EQ(2, game->film(0)->current_frame());
  EXPECT_TRUE(game->click_screen_var->visible());
  EXPECT_FALSE(game->btn_next_var->visible());
  wait(0.1);  // 5.95: Next, under the catcher, input free
  EXPECT_TRUE(game->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  // Next is offered before the word here, which is said only once the film is fully open.
  EXPECT_FALSE(playing(word_sound(*game)));
  wait(0.4);  // 6.35: open, the word said
  EXPECT_TRUE(playing(word_sound(*game)));
  EXPECT_EQ(0, game->film(0)->rotation());
}

// The holder stands in the middle of the clip, not at its left edge: the
// glide still ends over the card tapped, whichever it is.
TEST_F(ShutterClickPhonics, TheCameraLandsOnTheCardTapped) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // A tap shuts off input, so each card gets a game of its own.
    auto game = open({"dog", "log", "frog", "sun"});
    auto tapped = game->option_clips()[static_cast<size_t>(k)];
    // Makes sure the holder really is set in from the clip's edge; at 0, a glide that forgot the
    // offset would pass as well.
    ASSERT_GT(game->options_holder()->bounds_in(game->activity_var.get()).x, 0);
    tap(*tapped);
    wait(SCGStatic::CAMERA_GLIDE_SECONDS + 0.05);
    auto box = tapped->bounds_in(game->activity_var.get());
    double x = game->camera()->x();
    EXPECT_GT(x, box.x);
    EXPECT_LT(x, box.x + box.width);
    // Half the card's height either way from its middle, so the camera may stand anywhere between
    // top and bottom edge.
    EXPECT_NEAR(box.y + box.height / 2, game->camera()->y(), box.height / 2);
    host->close();
  }
}

TEST_F(ShutterClickPhonics, ADoubleTapOverNextMovesOnce) {
  auto game = open({"dog", "log"});
  tap(*card(*game, true));
  wait(6.5);
  tap(*game->btn_next_var);  // through the catcher
  tap(*game->btn_next_var);  // on Next itself, during the wait
  wait(SCGStatic::CATCHER_MOVE_AFTER + 0.01);
  // Two taps were made, but the position went from 0 to 1 and no further.
  EXPECT_EQ(1, game->current_id_var);
  tap(*card(*game, true));
  wait(6.5);
  EXPECT_TRUE(game->btn_replay_var->visible());
  tap(*game->btn_replay_var);
  tap(*game->btn_replay_var);
  wait(SCGStatic::CATCHER_MOVE_AFTER + 0.01);
  // Replay is tapped twice as well; the game is back on its first question, with the film blank
  // again.
  EXPECT_EQ(0, game->current_id_var);
  EXPECT_EQ(1, game->film(0)->current_frame());
  EXPECT_FALSE(game->btn_replay_var->visible());
}

}  // namespace
