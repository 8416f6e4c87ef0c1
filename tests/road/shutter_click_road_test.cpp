// Shutter Click, both types, as a child plays it from book 102's list: the
// curtain rises, a prompt and the word are heard, and ana taps the card
// under the word's picture; each photo lands on the next film, a film can be
// opened and closed again, and Back hands the percentage to the service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "tests/road/picture_quiz_road.h"

namespace {

using lendora::SCGManager1;
using lendora::SCGManager2;
using lendora::SCGStatic;

const std::string kType1 = "Shutter Click (1)", kType2 = "Shutter Click (2)";

class ShutterClickRoad : public road::PictureQuizRoad {
 protected:
  static const SCGManager1& scg(const lendora::quiz_game_frame& game) {
    return dynamic_cast<const SCGManager1&>(game);
  }
  static bool phonics(const SCGManager1& game) { return dynamic_cast<const SCGManager2*>(&game) != nullptr; }
  // The card under the picture of the current word, or under another one.
  static Clip card(const SCGManager1& game, bool right) {
    auto holder = game.options_holder();
    for (int k = 0; holder; ++k) {
      auto c = holder->child_as<platform::Clip>("C" + std::to_string(k));
      if (!c) break;
      auto pic = game.chosen_picture(*c);
      if (pic && (pic->name() == word(game)) == right) return c;
    }
    return nullptr;
  }
  static std::shared_ptr<platform::Sound> prompt() {
    return lendora::statics::question_vo_array_var[SCGStatic::PROMPT_INDEX].object<platform::Sound>();
  }
  static bool film_open(const SCGManager1& game, int p) {
    auto ans = game.film(p)->child_as<platform::TextField>("ans_var");
    return game.film(p)->rotation() == 0 && ans && ans->visible();
  }
  // The curtain up (the first time), then the prompt and the word heard through.
  void asked(const lendora::quiz_game_frame& frame) override {
    auto& game = scg(frame);
    ASSERT_TRUE(wait_for([&] { return !game.curtain_var; }));
    auto vo = voice(question(game));
    ASSERT_TRUE(wait_for([&] { return saying(vo); })) << "the word follows the prompt";
    ASSERT_TRUE(wait_for([&] { return !saying(vo); }));
  }
  // Right: the photo on the film of the question (in type 2 opened by
  // itself). Wrong: the card idle again once the try-again voices are over,
  // and no photo.
  void answer(const lendora::quiz_game_frame& frame, bool right) override {
    auto& game = scg(frame);
    int at = game.current_id_var;
    auto c = card(game, right);
    ASSERT_EQ("", tap_at(c));
    if (!right) {
      ASSERT_TRUE(wait_retry());
      EXPECT_EQ(SCGStatic::CARD_IDLE, c->current_frame());
      EXPECT_EQ(SCGStatic::FILM_BLANK, game.film(at)->current_frame());
      return;
    }
    ASSERT_TRUE(wait_question_over(game));
    EXPECT_EQ(SCGStatic::FILM_RIGHT, game.film(at)->current_frame());
    if (phonics(game)) {
      ASSERT_TRUE(wait_for([&] { return film_open(game, at); }));
    }
  }
  // The answer shown on its card, the picture shaken, the word said and the
  // photo on a missed film.
  void missed(const lendora::quiz_game_frame& frame) override {
    auto& game = scg(frame);
    int at = game.current_id_var;
    auto vo = voice(question(game));
    auto pic = game.options_holder()->child_by_name(word(game));
    auto right = card(game, true);
    ASSERT_TRUE(pic && right);
    double rest = pic->x();
    ASSERT_NO_FATAL_FAILURE(answer(game, false));
    ASSERT_EQ("", tap_at(card(game, false)));
    bool shown = false, shaken = false;
    for (int t = 0; t < 30000 && !question_over(game); t += 50) {
      session->wait(50);
      shown = shown || (right->current_frame() >= SCGStatic::CARD_RIGHT &&
                        right->current_frame() <= SCGStatic::CARD_RIGHT_END);
      shaken = shaken || pic->x() != rest;
    }
    ASSERT_TRUE(question_over(game));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(SCGStatic::FILM_MISSED, game.film(at)->current_frame());
    if (phonics(game)) {
      ASSERT_TRUE(wait_for([&] { return film_open(game, at); }));
    }
    EXPECT_TRUE(wait_for([&] { return saying(vo); }, 2000)) << "the word";
  }
  // The films blank again, and no curtain.
  void replayed(const lendora::quiz_game_frame& frame) override {
    auto& game = scg(frame);
    EXPECT_FALSE(game.curtain_var);
    for (int p = 0; p < kQuestions; ++p) {
      EXPECT_EQ(SCGStatic::FILM_BLANK, game.film(p)->current_frame()) << p;
      EXPECT_EQ(SCGStatic::BLANK_ITEM, game.film(p)->child_as<platform::TextField>("ans_var")->text());
    }
  }
  // Back; in type 2 the photo of the last answer is open, and the first tap
  // only shrinks it.
  void leave(const lendora::quiz_game_frame& frame) override {
    auto& game = scg(frame);
    if (game.click_screen_var->visible()) {
      back(game);
      ASSERT_TRUE(wait_for([&] { return !game.click_screen_var->visible(); }));
      session->wait(600);
      EXPECT_FALSE(game.handed_over());
    }
    back(game);
  }
};

TEST_F(ShutterClickRoad, TypeOnePlayedThroughSendsItsPercentagesAndReplayStartsAgain) {
  plays_through<SCGManager1>(kType1);
}

TEST_F(ShutterClickRoad, TypeTwoPlayedThroughSendsItsPercentagesAndReplayStartsAgain) {
  plays_through<SCGManager2>(kType2);
}

TEST_F(ShutterClickRoad, AFilmOpensAndClosesAndOneTappedDuringThePromptLeavesTheWordUnsaid) {
  auto game = start<SCGManager1>(kType1);
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(asked(*game));
  auto first = voice(question(*game));
  ASSERT_NO_FATAL_FAILURE(answer(*game, true));
  // Opened: the stage darkened, the word shown and said; a tap anywhere closes it.
  double rest = game->film(0)->rotation();
  ASSERT_EQ("", tap_at(game->film(0)));
  ASSERT_TRUE(wait_for([&] { return film_open(*game, 0); }));
  EXPECT_TRUE(game->click_screen_var->visible());
  EXPECT_EQ(word(*game), game->film(0)->child_as<platform::TextField>("ans_var")->text());
  EXPECT_TRUE(saying(first));
  ASSERT_EQ("", tap_at(game->options_holder()));
  ASSERT_TRUE(wait_for([&] { return game->film(0)->rotation() == rest; }));
  EXPECT_FALSE(game->click_screen_var->visible());
  EXPECT_EQ(SCGStatic::FILM_RIGHT, game->film(0)->current_frame());
  // The next prompt cut short by a tap on the film: its word never comes.
  ASSERT_EQ("", tap_at(game->btn_next_var));
  ASSERT_TRUE(wait_for([&] { return saying(prompt()); }));
  session->wait(200);
  auto second = voice(question(*game));
  ASSERT_EQ("", tap_at(game->film(0)));
  bool said = false;
  for (int t = 0; t < 5000; t += 50) {
    session->wait(50);
    said = said || saying(second);
  }
  EXPECT_FALSE(said);
  EXPECT_TRUE(film_open(*game, 0));
  // The question is still open: closed again, its card takes the tap.
  ASSERT_EQ("", tap_at(game->options_holder()));
  ASSERT_TRUE(wait_for([&] { return game->film(0)->rotation() == rest; }));
  ASSERT_NO_FATAL_FAILURE(answer(*game, true));
  EXPECT_EQ(2, game->score_var);
}

TEST_F(ShutterClickRoad, BackWhileTheCurtainRisesSendsNothingAndNothingPlaysAfter) {
  auto game = start<SCGManager1>(kType1);
  ASSERT_TRUE(game);
  ASSERT_TRUE(wait_for([&] { return game->curtain_var && game->curtain_var->y() < 0; }));
  service->clear_requests();
  std::string before = quiz_data();
  back(*game);
  session->wait(100);
  EXPECT_FALSE(launcher()->game_var);
  bool sound = false;
  for (int t = 0; t < 5000; t += 50) {
    session->wait(50);
    sound = sound || !silent();
  }
  EXPECT_FALSE(sound);
  EXPECT_EQ(0, requests_to("saveMobileGameScore.php"));
  EXPECT_EQ(before, quiz_data());
  EXPECT_EQ("none", stored());
}

TEST_F(ShutterClickRoad, TypeTwoKeepsItsKeywordsThroughNextAndADoubleTapOverNextMovesOnce) {
  auto game = start<SCGManager2>(kType2);
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(asked(*game));
  auto labels_shown = [&] {
    for (int k = 0; k < 3; ++k)
      if (!game->options_holder()
               ->child_as<platform::Clip>("C" + std::to_string(k))
               ->child_by_name("label_var")
               ->visible())
        return false;
    return true;
  };
  EXPECT_FALSE(labels_shown());
  ASSERT_EQ("", tap_at(game->keywords()));
  EXPECT_EQ("frame_on", game->keywords()->current_frame_label());
  EXPECT_TRUE(labels_shown());
  ASSERT_NO_FATAL_FAILURE(answer(*game, true));
  // Twice on Next's place, through the open photo: one move.
  ASSERT_EQ("", tap_at(game->btn_next_var));
  session->wait(100);
  ASSERT_EQ("", tap_at(game->btn_next_var));
  session->wait(3000);
  EXPECT_EQ(1, game->current_id_var);
  EXPECT_EQ("frame_on", game->keywords()->current_frame_label());
  EXPECT_TRUE(labels_shown());
  ASSERT_NO_FATAL_FAILURE(answer(*game, true));
  EXPECT_EQ(2, game->score_var);
}

TEST_F(ShutterClickRoad, AnErrorPageForTheScoreKeepsItStoredUnsent) {
  auto game = start<SCGManager1>(kType1);
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(asked(*game));
  ASSERT_NO_FATAL_FAILURE(all_right(*game));
  fault("saveMobileGameScore.php:text=<html><body><h1>Service Unavailable</h1></body></html>");
  service->clear_requests();
  back(*game);
  ASSERT_TRUE(wait_for([&] { return stored() == "100 false"; })) << stored() << " " << quiz_data();
  EXPECT_EQ(1, uploads_of("100"));
  session->wait(1100);
  EXPECT_FALSE(launcher()->game_var);
}

}  // namespace
