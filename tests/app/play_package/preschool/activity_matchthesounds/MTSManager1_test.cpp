// Match The Sounds, both types, on the virtual clock.
#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"

#include <gtest/gtest.h>

#include "app/packages.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSStatic.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/picture_quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kWrongMs;

namespace {

// The helpers are templates over the game class, so MTSManager1 (type 2) and MTSManager2 (type 3)
// go through the same steps.
class MatchTheSounds : public lendora_test::PictureQuizFixture {
 protected:
  // Questions with a part voice; without pictures when asked.
  static platform::ArrayRef bank(const std::vector<std::string>& words, bool pictures) {
    auto list = questions(words);
    for (auto& entry : *list) {
      // The record is a handle into the list, so what is set here shows in the questions handed to
      // the game.
      auto q = entry.record();
      q->set(statics::OBJ_PROP_VO_2, sound_of(300));
      if (!pictures) q->set(statics::OBJ_PROP_PIC, platform::Value());
    }
    return list;
  }
  template <class G>
  std::shared_ptr<lendora_test::Open<G>> open(const char* maker, const std::vector<std::string>& words,
                                              bool pictures, int tries = 2, int numOp = 3) {
    return open_game<G>(bank(words, pictures), tries, numOp, maker);
  }
  template <class G>
  static std::shared_ptr<platform::Clip> card(lendora_test::Open<G>& game, bool right) {
    return card_showing(game, right);
  }
  static std::shared_ptr<platform::Sound> voice(quiz_game_frame& game, const std::string& key) {
    return game.current_question()->get(key).object<platform::Sound>();
  }
  // Plays question 0 from the turn-over to the deal of question 1. `word_key` names the voice that
  // must follow a right answer: "vo" for type 2, "l_vo" for type 3.
  template <class G>
  void right_then_next(G& game, bool pictures, const char* word_key) {
    // The cards take a second to turn over; the extra hundredth puts the tap just after it.
    wait(1.01);
    auto right = card(game, true);
    ASSERT_TRUE(right);
    // Type 3 shows the option's picture on the card; type 2 leaves the box empty.
    EXPECT_EQ(pictures,
              static_cast<bool>(right->child_by_name(quiz_game_frame::word_of(game.current_question()))));
    tap(*right);
    // Input goes off at the tap and is back when Next shows, which is checked 3.01 s later (1.51 +
    // 1.5).
    EXPECT_FALSE(input_allowed());
    EXPECT_EQ(2, right->current_frame());
    EXPECT_EQ(pictures ? 2 : 1,
              right->template child_as<platform::Clip>("pic_label_placemat")->current_frame());
    wait(1.51);
    EXPECT_TRUE(playing(voice(game, word_key)));
    wait(1.5);
    EXPECT_TRUE(game.btn_next_var->visible());
    EXPECT_TRUE(input_allowed());
    tap(*game.btn_next_var);
    // Next closes the speaker at once, but the index stays 0 until the deal about a second later.
    // Both moments are checked, so an early deal would fail here.
    EXPECT_FALSE(game.speaker_live());
    EXPECT_EQ(0, game.current_id_var);
    wait(1.01);
    EXPECT_EQ(1, game.current_id_var);
  }
};

TEST_F(MatchTheSounds, TheFirstQuestionChoosesTheLayoutForTheWholeGame) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
    bool pictures;
    const char* shown;
  };
  // Each bank mixes words: "dog" comes first with "a" behind it, then "a" first with "dog" behind
  // it. A layout chosen card by card would therefore show two kinds of label in one game.
  for (auto c : {Case{"word", {"dog", "a", "sun"}, false, "label_var"},
                 Case{"big letter", {"a", "dog", "c"}, false, "big_label_var"},
                 Case{"picture", {"dog", "log", "sun"}, true, "pic_label_var"}}) {
    SCOPED_TRACE(c.what);
    auto game = open<MTSManager1>("MTSManager1", c.words, c.pictures);
    EXPECT_EQ(3, game->activity_var->template child_as<platform::Clip>("options_holder")->current_frame());
    for (auto& card : game->cards()) {
      // Exactly one of the three labels may be visible on a card, the same one on every card.
      for (const char* name : {"label_var", "big_label_var", "pic_label_var"})
        EXPECT_EQ(std::string(name) == c.shown, card->child_by_name(name)->visible()) << name;
      EXPECT_EQ(c.pictures, card->child_by_name("pic_placemat")->visible());
      // The word travels in the mode's field; type 2 puts no picture on the card.
      EXPECT_FALSE(game->option_word(*card).empty());
      for (auto& w : c.words) EXPECT_FALSE(card->child_by_name(w));
    }
    // The loop opens three games on one host, so each is closed before the next is made.
    host->close();
  }
}

TEST_F(MatchTheSounds, CardsAndPanelTurnOverInASecondThenTheWordPlaysAndTheSpeakerWakes) {
  auto game = open<MTSManager1>("MTSManager1", {"dog", "log", "sun", "ox"}, false);
  auto panel = game->panel();
  EXPECT_EQ(0, panel->alpha());
  // The panel starts mirrored and transparent; a positive scale at the end shows that it has
  // turned over.
  EXPECT_EQ(-game->speaker_scale_var, panel->scale_x());
  EXPECT_FALSE(game->speaker_live());
  wait(0.5);
  // Halfway through, a quadratic ease-out has reached 1 - 0.5 * 0.5 = 0.75, while a linear fade
  // would stand at 0.5 and fail.
  EXPECT_GT(panel->alpha(), 0.5);  // quadratic ease-out
  EXPECT_FALSE(playing(voice(*game, "vo")));
  wait(0.51);
  EXPECT_EQ(game->speaker_scale_var, panel->scale_x());
  EXPECT_EQ(game->option_scale_var, game->cards()[0]->scale_x());
  EXPECT_TRUE(playing(voice(*game, "vo")));
  EXPECT_TRUE(game->speaker_live());
  wait(1);
  tap(*panel->child_by_name("btn_speaker_var"));
  EXPECT_TRUE(playing(voice(*game, "vo")));
}

TEST_F(MatchTheSounds, ARightAnswerSaysTheTypesWordThenOffersNextWhichClosesBeforeTheDeal) {
  {
    SCOPED_TRACE("type 2");
    auto game = open<MTSManager1>("MTSManager1", {"dog", "log", "sun"}, true);
    right_then_next(*game, false, "vo");
    host->close();
  }
  {
    SCOPED_TRACE("type 3");
    auto game = open<MTSManager2>("MTSManager2", {"dog", "log", "sun"}, true);
    right_then_next(*game, true, "l_vo");
  }
}

// One try and four options: the first wrong tap already ends the question, and two of the cards
// carry the word "dog".
TEST_F(MatchTheSounds, AfterTheLastTryEveryCardWithTheWordIsMarkedAndShakenThenTheWordPlays) {
  auto game = open<MTSManager1>("MTSManager1", {"dog", "dog", "sun", "ox"}, false, 1, 4);
  wait(1.01);
  tap(*card(*game, false));
  // The constants are milliseconds and the clock takes seconds. The 0.05 s on top lands just after
  // the marking, while the shake is still running.
  wait((kWrongMs + kAnswerMs) / 1000.0 + 0.05);
  // Counted because the checks inside the loop would also pass if no card carried the word.
  int marked = 0;
  for (auto& c : game->cards())
    if (game->option_word(*c) == "dog") {
      EXPECT_EQ(2, c->current_frame());
      EXPECT_TRUE(platform::TweenEngine::main().is_tweening(*c));
      ++marked;
    }
  EXPECT_EQ(2, marked);
  // Next is held back during the shake and is there once the word plays.
  EXPECT_FALSE(game->btn_next_var->visible());
  wait(1.2);
  EXPECT_TRUE(playing(voice(*game, "vo")));
  EXPECT_TRUE(game->btn_next_var->visible());
}

TEST_F(MatchTheSounds, CardsBeyondTheQuestionsStayClosedAndTakeNoTaps) {
  auto game = open<MTSManager1>("MTSManager1", {"dog", "log"}, false);
  wait(1.01);
  auto cards = game->cards();
  // Three cards stand in the layout for only two questions. The size is asserted first because the
  // lines below index up to 2.
  ASSERT_EQ(3u, cards.size());
  EXPECT_EQ(0, cards[2]->alpha());
  EXPECT_FALSE(cards[2]->has_listener(platform::event::click));
  EXPECT_TRUE(cards[1]->has_listener(platform::event::click));
}

}  // namespace
