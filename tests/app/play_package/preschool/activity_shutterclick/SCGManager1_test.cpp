// Shutter Click on the virtual clock, hosted where the launcher stands.
#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"

#include <gtest/gtest.h>

#include "app/packages.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/picture_quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kPromptMs;
using lendora_test::kTryAgainMs;
using lendora_test::kWrongMs;

namespace {

// Six questions, which is also the max the host is told when Back is tapped.
const std::vector<std::string> kSix = {"dog", "log", "frog", "sun", "ox", "bus"};
// Seconds from opening until the curtain is gone: its delay plus the time it takes to rise.
constexpr double kRisen = SCGStatic::CURTAIN_DELAY + SCGStatic::CURTAIN_SECONDS;

using TestSCG = lendora_test::Open<SCGManager1>;

class ShutterClick : public lendora_test::PictureQuizFixture {
 protected:
  std::shared_ptr<TestSCG> open(const std::vector<std::string>& words, int tries = 2, int numOp = 3) {
    return open_game<SCGManager1>(questions(words), tries, numOp, "SCGManager1");
  }
  // The card under the current word's picture, or one under another word.
  static std::shared_ptr<platform::Clip> card(TestSCG& game, bool right) { return card_under(game, right); }
  // The card is looked up at the moment of the tap, so the same call works after Next has dealt
  // new ones. A failed assertion here leaves only this helper, not the test that called it.
  void answer(TestSCG& game, bool right) {
    auto c = card(game, right);
    ASSERT_TRUE(c);
    tap(*c);
  }
  static std::shared_ptr<platform::Sound> word_sound(TestSCG& game) {
    return game.current_question()->get("vo").object<platform::Sound>();
  }
  // Read from the shared prompt list and not from the game, so it is the same sound for each
  // question.
  static std::shared_ptr<platform::Sound> prompt_sound() {
    return statics::question_vo_array_var[SCGStatic::PROMPT_INDEX].object<platform::Sound>();
  }
  // Valid only once a test has stored the virtual time in tapped_at_. A tap at 5000 ms read at
  // 8500 ms gives 3.5.
  double runtime_seconds_since_tap() const {
    return static_cast<double>(runtime.now_ms() - tapped_at_) / 1000.0;
  }
  int64_t tapped_at_ = 0;
  // The extra hundredth carries the clock past the last step of the rise; stopping exactly on it
  // would leave the result to rounding.
  void rise() { wait(kRisen + 0.01); }
  // The prompt, the word after it, all over.
  void asked() { wait((kPromptMs + lendora_test::kWordMs) / 1000.0 + 0.05); }
  // A right tap through the word after the photo.
  void right_and_done(TestSCG& game) {
    answer(game, true);
    // Praise lasts 3 s, and the word comes WORD_AFTER seconds after it. Next or Replay is showing
    // when this returns, so a caller can tap it at once.
    wait(3 + SCGStatic::WORD_AFTER + 0.01);
  }
  // A game of two questions played right to Replay.
  void both_right(TestSCG& game) {
    // Only the first question waits for the curtain; after Next the prompt starts without one.
    rise();
    asked();
    right_and_done(game);
    tap(*game.btn_next_var);
    asked();
    right_and_done(game);
    ASSERT_TRUE(game.btn_replay_var->visible());
  }
};

TEST_F(ShutterClick, BuildsTheStageUnderTheCurtainWhichRisesOnThePromptAndTheWord) {
  auto game = open({"dog", "log", "frog", "sun"});
  // The layout is checked as shares of the stage. At a height of 600 the top board is 100 tall,
  // and the side curtains run from 100 for 350, down to 450.
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  auto top = game->top_board_var->bounds_in(nullptr);
  EXPECT_NEAR(0, top.y, 0.5);
  EXPECT_NEAR(h / 6, top.height, 0.5);
  EXPECT_NEAR(w, top.width, 0.5);
  auto bottom = game->bottom_board_var->bounds_in(nullptr);
  EXPECT_NEAR(h, bottom.y + bottom.height, 0.5);
  // The bottom board is flipped by a negative scale, so its lower edge is taken from the bounds
  // and not from its own y.
  EXPECT_LT(game->bottom_board_var->scale_y(), 0);
  auto left = game->left_curtain_var->bounds_in(nullptr), right = game->right_curtain_var->bounds_in(nullptr);
  EXPECT_NEAR(0, left.x, 0.5);
  EXPECT_NEAR(w, right.x + right.width, 0.5);
  EXPECT_NEAR(h / 6, left.y, 0.5);
  EXPECT_NEAR(7 * h / 12, left.height, 0.5);
  EXPECT_NEAR(h, game->bg_var->bounds_in(nullptr).y + game->bg_var->bounds_in(nullptr).height, 0.5);
  // Bottom to top.
  std::vector<platform::DisplayObject*> order = {
      game->bg_var.get(),           game->top_board_var.get(),    game->bottom_board_var.get(),
      game->activity_var.get(),     game->left_curtain_var.get(), game->right_curtain_var.get(),
      game->btn_back_var.get(),     game->btn_next_var.get(),     game->btn_replay_var.get(),
      game->click_screen_var.get(), game->curtain_var.get()};
  // A higher index is drawn nearer the front. Checking each neighbour against the one before
  // proves the whole order, and other children may still stand between them.
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(game->child_index(order[i - 1]), game->child_index(order[i])) << i;
  EXPECT_EQ(3, game->options_holder()->current_frame());
  EXPECT_FALSE(game->activity_var->child_by_name("place_holder")->visible());
  EXPECT_FALSE(game->btn_next_var->visible());
  EXPECT_FALSE(game->btn_replay_var->visible());
  auto replay = game->btn_replay_var->bounds_in(nullptr);
  EXPECT_NEAR(h / 12, replay.y + replay.height / 2, statics::app_gap);
  // Four questions: films 4 to 9 hidden, the others blank.
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(p < 4, game->film(p)->visible()) << p;
    EXPECT_EQ(1, game->film(p)->current_frame());
    EXPECT_NE(0, game->film(p)->rotation());
  }
  // Dealt under the curtain, input free.
  EXPECT_TRUE(input_allowed());
  EXPECT_TRUE(card(*game, true));
  EXPECT_TRUE(game->curtain_var);
  // Stops 0.05 s before the rise ends: the curtain is still there but already above its place. The
  // next 0.06 s crosses the end, where it is dropped and the prompt starts.
  wait(SCGStatic::CURTAIN_DELAY + SCGStatic::CURTAIN_SECONDS - 0.05);
  EXPECT_TRUE(game->curtain_var);
  EXPECT_LT(game->curtain_var->y(), 0);
  wait(0.06);
  EXPECT_FALSE(game->curtain_var);
  EXPECT_TRUE(playing(prompt_sound()));
  wait(kPromptMs / 1000.0 + 0.05);
  EXPECT_TRUE(playing(word_sound(*game)));
}

TEST_F(ShutterClick, ARightTapPraisesThenPhotographsThenSaysTheWordAndOffersNext) {
  auto game = open(kSix);
  rise();
  asked();
  auto right = card(*game, true);
  auto film = game->film(0);
  tap(*right);
  EXPECT_FALSE(input_allowed());
  // The right card may stand on a frame anywhere from CARD_RIGHT to CARD_RIGHT_END, so the test
  // takes the range and not one frame.
  EXPECT_GE(right->current_frame(), SCGStatic::CARD_RIGHT);
  EXPECT_LE(right->current_frame(), SCGStatic::CARD_RIGHT_END);
  // All cards go deaf at the tap, not only the one tapped, so no second answer can be counted.
  for (auto& c : game->option_clips()) EXPECT_FALSE(c->has_listener(platform::event::click));
  EXPECT_EQ(1, game->score_var);
  auto camera = game->activity_var->child_as<platform::Clip>("camera_var");
  // The waits close in on each step from both sides. The camera rests at 2.95 s and runs at 3.05;
  // the film is blank at 4.25 and filled at 4.35; Next is hidden at 4.35 and offered by 4.45.
  wait(2.95);
  EXPECT_EQ(1, camera->current_frame());
  wait(0.1);
  EXPECT_GT(camera->current_frame(), 1);
  wait(1.2);
  EXPECT_EQ(1, film->current_frame());
  wait(0.1);  // 4.3 s
  EXPECT_EQ(2, film->current_frame());
  EXPECT_TRUE(film->child_by_name("dog"));
  EXPECT_EQ("dog", film->child_as<platform::TextField>("ans_var")->text());
  // The word is already written on the film but stays hidden until the film is opened.
  EXPECT_FALSE(film->child_as<platform::TextField>("ans_var")->visible());
  EXPECT_FALSE(game->btn_next_var->visible());
  wait(0.1);  // 4.4 s
  EXPECT_TRUE(playing(word_sound(*game)));
  EXPECT_TRUE(game->btn_next_var->visible());
  EXPECT_TRUE(input_allowed());
  tap(*game->btn_next_var);
  // The position counts from zero, so 1 is the second question.
  EXPECT_EQ(1, game->current_id_var);
  EXPECT_FALSE(game->btn_next_var->visible());
  wait(0.01);
  EXPECT_TRUE(playing(prompt_sound()));
  // The pictures of the previous deal are gone: three on the cards.
  int pictures = 0;
  // Pictures are named after their words, so "log" counts, while names starting with C or pic_ do
  // not. The empty name is ruled out first, before its first letter is read.
  for (auto& child : game->options_holder()->children())
    if (child->name() != "" && child->name()[0] != 'C' && child->name().rfind("pic_", 0) != 0) ++pictures;
  EXPECT_EQ(3, pictures);
}

TEST_F(ShutterClick, AWrongTapWithTriesLeftThenARightOneStillPhotographsOnFrameTwo) {
  auto game = open(kSix);
  rise();
  asked();
  auto wrong = card(*game, false);
  tap(*wrong);
  EXPECT_GE(wrong->current_frame(), SCGStatic::CARD_WRONG);
  EXPECT_EQ(1, game->current_tries());
  EXPECT_FALSE(input_allowed());
  // Two voices follow a miss with tries left. Input stays off through both, then the card turns
  // back to frame 1 and can be tapped again.
  wait((kWrongMs + kTryAgainMs) / 1000.0 + 0.05);
  EXPECT_EQ(1, wrong->current_frame());
  EXPECT_TRUE(input_allowed());
  EXPECT_TRUE(wrong->has_listener(platform::event::click));
  // A second tap on the same wrong card is one more miss: no tries left.
  answer(*game, true);
  // The right tap takes a try too: two at the start, one after the miss, none now. The question
  // still counts as answered, so the film gets frame 2.
  EXPECT_EQ(0, game->current_tries());
  wait(3 + SCGStatic::WORD_AFTER + 0.01);
  EXPECT_EQ(2, game->film(0)->current_frame());
  tap(*game->btn_back_var);
  // Back makes the host record one call, with the tries left, the one right answer and the six
  // questions.
  ASSERT_EQ(1u, host->calls.size());
  EXPECT_EQ(0, host->calls[0].current_tries);
  EXPECT_EQ(1, host->calls[0].archieved);
  EXPECT_EQ(6, host->calls[0].max);
}

TEST_F(ShutterClick, AMissedQuestionShowsShakesAndPhotographsTheAnswerOnFrameThree) {
  // With a single try the first miss ends the question, so the game has to show the answer itself.
  auto game = open(kSix, 1);
  rise();
  asked();
  auto right = card(*game, true);
  answer(*game, false);
  // The virtual clock stands still between the tap and this line, so the reading is the time of
  // the tap.
  tapped_at_ = runtime.now_ms();
  for (auto& c : game->option_clips()) EXPECT_FALSE(c->has_listener(platform::event::click));
  // The no-chance voices, then the answer shown.
  for (int i = 0; i < 300 && right->current_frame() < SCGStatic::CARD_RIGHT; ++i) wait(0.01);
  EXPECT_NEAR((kWrongMs + kAnswerMs) / 1000.0, runtime_seconds_since_tap(), 0.05);
  EXPECT_GE(right->current_frame(), SCGStatic::CARD_RIGHT);
  auto pic = game->options_holder()->child_by_name("dog");
  auto& tw = platform::TweenEngine::main();
  // The picture is still when the answer appears and is shaking one second later.
  EXPECT_FALSE(tw.is_tweening(*pic));
  wait(1);
  EXPECT_TRUE(tw.is_tweening(*pic));
  // The photo is due 2 s plus RECORD_AFTER after the answer is shown. This stops 0.05 s short of
  // it, and the next 0.07 s ends 0.02 s past it.
  wait(1 + SCGStatic::RECORD_AFTER - 0.05);
  EXPECT_EQ(1, game->film(0)->current_frame());
  wait(0.07);
  // Frame 3 marks a question that was missed; one answered right gets frame 2, even after a miss.
  EXPECT_EQ(3, game->film(0)->current_frame());
  EXPECT_FALSE(game->btn_next_var->visible());
  wait(0.1);
  EXPECT_TRUE(playing(word_sound(*game)));
  EXPECT_TRUE(game->btn_next_var->visible());
  EXPECT_EQ(0, game->score_var);
}

TEST_F(ShutterClick, AFilmWithAPhotoOpensSaysItsWordAndShrinksBackOnAnyTap) {
  auto game = open(kSix);
  rise();
  asked();
  // A blank film takes no taps; it starts listening once it holds a photo.
  EXPECT_FALSE(game->film(0)->has_listener(platform::event::click));
  right_and_done(*game);
  tap(*game->btn_next_var);
  wait(0.01);
  ASSERT_TRUE(playing(prompt_sound()));
  auto film = game->film(0);
  // The place and tilt the film must come back to when it shrinks.
  auto rest = game->film_rest_var[0];
  auto dog = game->loaded_array_var[0].record()->get("vo").object<platform::Sound>();
  tap(*film);  // during the prompt: the prompt stops, its word stays unsaid
  EXPECT_FALSE(playing(prompt_sound()));
  EXPECT_TRUE(game->click_screen_var->visible());
  wait(SCGStatic::ZOOM_SECONDS + 0.01);
  // A film hangs tilted at rest and is turned upright as it opens.
  EXPECT_EQ(0, film->rotation());
  EXPECT_TRUE(film->child_by_name("ans_var")->visible());
  EXPECT_TRUE(playing(dog));
  // A default colour transform means no tint, so the stage has been darkened while the open film
  // keeps its own colours.
  EXPECT_NE(platform::ColorTransform{}, game->options_holder()->color_transform());
  EXPECT_EQ(platform::ColorTransform{}, film->color_transform());
  wait(2);
  // Stopping the prompt also cuts the chain behind it, so the current question's word must not
  // follow later.
  EXPECT_FALSE(playing(word_sound(*game)));
  // Any tap, here on a card, only shrinks the film.
  answer(*game, true);
  // The tap fell on the right card of the second question, yet the score stays at the 1 earned by
  // the first.
  EXPECT_EQ(1, game->score_var);
  EXPECT_FALSE(game->click_screen_var->visible());
  wait(SCGStatic::ZOOM_SECONDS + 0.01);
  EXPECT_EQ(rest.rotation, film->rotation());
  EXPECT_NEAR(rest.x, film->x(), 1e-6);
  EXPECT_FALSE(film->child_by_name("ans_var")->visible());
  EXPECT_EQ(platform::ColorTransform{}, game->options_holder()->color_transform());
  EXPECT_EQ(1, game->options_holder()->alpha());
  EXPECT_TRUE(film->has_listener(platform::event::click));
}

// Replay and a film tapped while another shrinks back: the shrink's end
// leaves a film blanked by Replay deaf, and an open film's stage dark.
TEST_F(ShutterClick, AShrinkEndingAfterReplayOrAnotherOpenLeavesThemBe) {
  auto game = open({"dog", "log"});
  both_right(*game);
  auto first = game->film(0), second = game->film(1);
  tap(*first);
  wait(SCGStatic::ZOOM_SECONDS + 0.01);
  tap(*game->click_screen_var);
  // Leaves 0.05 s of the first film's shrink, so that its end falls after the second film has been
  // tapped.
  wait(SCGStatic::ZOOM_SECONDS - 0.05);
  tap(*second);
  ASSERT_TRUE(game->click_screen_var->visible());
  wait(0.1);  // the first film back at rest, the second opening
  // The first film's shrink must not light the stage again, because the second film is open by
  // now.
  EXPECT_NE(platform::ColorTransform{}, game->options_holder()->color_transform());
  wait(SCGStatic::ZOOM_SECONDS);
  tap(*game->click_screen_var);
  tap(*game->btn_replay_var);  // during the shrink
  wait(SCGStatic::ZOOM_SECONDS + 0.01);
  EXPECT_EQ(platform::ColorTransform{}, game->options_holder()->color_transform());
  EXPECT_EQ("BLANK_ITEM", second->child_as<platform::TextField>("ans_var")->text());
  // The shrink ends after Replay has blanked this film, and must not give it back its listener.
  EXPECT_FALSE(second->has_listener(platform::event::click));
  EXPECT_FALSE(first->has_listener(platform::event::click));
}

TEST_F(ShutterClick, AnAnswerDuringTheRiseHoldsThePromptBackUntilTheRetry) {
  struct Case {
    const char* what;
    bool right;
    bool prompt_after;
  };
  for (auto c : {Case{"wrong, tries left", false, true}, Case{"right", true, false}}) {
    SCOPED_TRACE(c.what);
    auto game = open(kSix);
    // Still within the rise. The answer drops the curtain at once, and the prompt that would have
    // followed the rise is held back.
    wait(1.5);
    answer(*game, c.right);
    EXPECT_FALSE(game->curtain_var);
    EXPECT_FALSE(playing(prompt_sound()));
    wait((kWrongMs + kTryAgainMs) / 1000.0 + 0.05);
    // After a miss the prompt comes with the retry, once both voices are over. After a right
    // answer it is not asked at all.
    EXPECT_EQ(c.prompt_after, playing(prompt_sound()));
    wait(kPromptMs / 1000.0);
    if (!c.right) {
      EXPECT_TRUE(playing(word_sound(*game)));
    }
    // Both cases share the fixture's host and runtime, so the first game is closed and the runtime
    // drained before the second opens.
    host->close();
    runtime.drain();
  }
}

TEST_F(ShutterClick, CardsWithoutAnOptionTakeNoTaps) {
  // Two questions give only two options for three cards, so the third card is left without one.
  auto game = open({"dog", "log"});
  rise();
  auto cards = game->option_clips();
  ASSERT_EQ(3u, cards.size());
  EXPECT_TRUE(cards[0]->has_listener(platform::event::click));
  EXPECT_TRUE(cards[1]->has_listener(platform::event::click));
  EXPECT_FALSE(cards[2]->has_listener(platform::event::click));
}

TEST_F(ShutterClick, TwoQuestionsWithOneWordNeverStandBesideEachOther) {
  auto game = open({"dog", "dog", "sun", "ox"});
  for (int i = 0; i < 20; ++i) {
    // Question 1 has the same word as question 0 and would be a second right answer. With it ruled
    // out, 0, 2 and 3 are left for the three cards. The deal is repeated because one without
    // question 1 would prove little.
    auto dealt =
        quiz_game_frame::deal_options(game->loaded_array_var, 0, 3, quiz_game_frame::Exclusion::by_word);
    EXPECT_EQ(0, std::count(dealt.begin(), dealt.end(), 1));
  }
}

TEST_F(ShutterClick, ReplayBlanksTheFilmsAndAsksAgainWithoutTheCurtain) {
  auto game = open({"dog", "log"});
  both_right(*game);
  EXPECT_EQ(2, game->film(1)->current_frame());
  tap(*game->btn_replay_var);
  EXPECT_FALSE(game->curtain_var);
  EXPECT_EQ(0, game->score_var);
  for (int p = 0; p < 2; ++p) {
    auto f = game->film(p);
    EXPECT_EQ(1, f->current_frame());
    EXPECT_EQ("BLANK_ITEM", f->child_as<platform::TextField>("ans_var")->text());
    EXPECT_FALSE(f->has_listener(platform::event::click));
    // The photo's picture is named after its word, so finding no such child shows that the film
    // was emptied, not just turned back.
    for (auto& child : f->children()) EXPECT_NE("dog", child->name());
  }
  wait(0.01);
  EXPECT_TRUE(playing(prompt_sound()));
  // No rise() comes first, since Replay goes straight to the prompt.
  asked();
  right_and_done(*game);
  EXPECT_EQ(2, game->film(0)->current_frame());
}

TEST_F(ShutterClick, RemovedDuringTheRiseItSendsNothingAndNothingPlaysAfter) {
  auto game = open(kSix);
  wait(1.5);
  tap(*game->btn_back_var);
  ASSERT_EQ(1u, host->calls.size());
  // Back still makes its one call when nothing has been answered, with a count of 0.
  EXPECT_EQ(0, host->calls[0].archieved);
  host->close();
  // Gives a timer left over from the rise 5 s to start the prompt or the word. The test's own
  // pointer keeps the game alive for the last check.
  wait(5);
  EXPECT_FALSE(playing(prompt_sound()));
  EXPECT_FALSE(playing(word_sound(*game)));
}

}  // namespace
