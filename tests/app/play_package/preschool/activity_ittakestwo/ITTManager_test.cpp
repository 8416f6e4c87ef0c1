// It Takes Two on the virtual clock, hosted where the launcher stands.
#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/assets/registry.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "tests/app/play_package/preschool/activity_ittakestwo/itt_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kTryAgainMs;
using lendora_test::kWrongMs;

namespace {

class ItTakesTwo : public lendora_test::ItTakesTwoFixture {};

TEST_F(ItTakesTwo, EachTypeDealsItsCardsCopiesAndPeek) {
  struct Row {
    std::string cls;
    int cards;
    std::string activity;
    double peek;
  };
  for (const Row& row : std::vector<Row>{{"ITTManager1", 4, "ITT.ITT1", 0},
                                         {"ITTManager2", 4, "ITT.ITT1", 0},
                                         {"ITTManager4", 6, "ITT.ITT2", 3},
                                         {"ITTManager6", 8, "ITT.ITT3", 4},
                                         {"ITTManager7", 4, "ITT.ITT1", 0}}) {
    SCOPED_TRACE(row.cls);
    auto g = open(row.cls, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(row.cards, g->num_cards_var);
    EXPECT_EQ(row.activity, g->type_var.activity);
    EXPECT_EQ(row.peek, g->peek_time_var);
    ASSERT_EQ(static_cast<size_t>(row.cards), g->display_bag_var.size());
    // Each pair twice, no word twice among the pairs, the question's own among them.
    std::multiset<std::string> names;
    for (auto& copy : g->display_bag_var) names.insert(copy->name());
    EXPECT_EQ(2u, names.count(quiz_game_frame::word_of(g->current_question())));
    for (auto& n : names) EXPECT_EQ(2u, names.count(n)) << n;
    // Face down, copies hidden (shown during a peek), lying on their slot.
    for (int i = 0; i < row.cards; ++i) {
      EXPECT_EQ(1, frame(*g, i));
      EXPECT_EQ(g->card_scale_var, g->card(i)->scale_x());
      auto copy = g->display_bag_var[static_cast<size_t>(i)];
      EXPECT_FALSE(copy->mouse_enabled());
      auto s = g->slot(i)->bounds_in(nullptr), c = copy->bounds_in(nullptr);
      EXPECT_NEAR(s.x + s.width / 2, c.x + c.width / 2, 1);
      EXPECT_NEAR(s.y + s.height / 2, c.y + c.height / 2, 1);
    }
    if (row.peek == 0) {
      for (auto& copy : g->display_bag_var) EXPECT_EQ(0, copy->alpha());
    }
    host->close();
  }
}

TEST_F(ItTakesTwo, WordBoxesFollowTheTypesCaseAndSize) {
  auto by_text = [](const std::shared_ptr<ITTManager>& g, const std::string& word, const std::string& key) {
    for (auto& entry : g->loaded_array_var)
      if (quiz_game_frame::word_of(entry.record()) == word)
        return entry.record()->get(key).object<platform::Clip>();
    return std::shared_ptr<platform::Clip>();
  };
  auto shown = [](const std::shared_ptr<platform::Clip>& c) {
    auto f = c ? c->child_as<platform::TextField>("word_var") : nullptr;
    return f ? f->text() : std::string("(picture)");
  };
  auto big_box_width = ui_links::create("ITT.wordbox1")->width();
  auto g = open("ITTManager2", 2, {"Dog", "ox", "up", "sun"});
  EXPECT_EQ("(picture)", shown(by_text(g, "Dog", "movieclip")));
  EXPECT_EQ("Dog", shown(by_text(g, "Dog", "text")));
  // "ox" goes in the big box in type 2 only; other short words in the small one.
  EXPECT_NEAR(big_box_width, by_text(g, "ox", "text")->width() / by_text(g, "ox", "text")->scale_x(), 1);
  EXPECT_GT(big_box_width - 1, by_text(g, "up", "text")->width() / by_text(g, "up", "text")->scale_x());
  host->close();
  g = open("ITTManager7", 2, {"Dog", "ox", "up", "sun"});
  EXPECT_EQ("DOG", shown(by_text(g, "Dog", "movieclip")));
  EXPECT_EQ("dog", shown(by_text(g, "Dog", "text")));
  EXPECT_EQ("Dog", by_text(g, "Dog", "movieclip")->name());
  EXPECT_GT(big_box_width - 1, by_text(g, "ox", "text")->width() / by_text(g, "ox", "text")->scale_x());
}

TEST_F(ItTakesTwo, APickTurnsInHalfASecondAndAMatchEndsTheQuestion) {
  auto g = open("ITTManager1", 2);
  wait(0.3);
  // The flip plays on a channel of its own: the prompt goes on on the shared one.
  auto shared = main::sound_channel_var;
  size_t playing = platform::Mixer::current().playing_count();
  tap_card(*g, 0);
  EXPECT_EQ(playing + 1, platform::Mixer::current().playing_count());
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared, main::sound_channel_var);
  EXPECT_TRUE(shared->playing());
  EXPECT_FALSE(input_allowed());
  EXPECT_FALSE(g->card_listened(*g->card(0)));
  wait(0.25);
  EXPECT_NEAR(0, g->card(0)->scale_x(), 0.6);
  EXPECT_EQ(0, g->display_bag_var[0]->alpha());
  wait(0.3);
  EXPECT_EQ(2, frame(*g, 0));
  EXPECT_NEAR(-g->card_scale_var, g->card(0)->scale_x(), 1e-9);
  EXPECT_EQ(1, g->display_bag_var[0]->alpha());
  EXPECT_FALSE(input_allowed());
  wait(0.3);
  EXPECT_TRUE(input_allowed());  // 0.8 s after the first pick
  int j = partner(*g, 0);
  tap_card(*g, j);
  wait(0.45);
  EXPECT_EQ(2, frame(*g, j));
  wait(0.1);  // judged at 0.5 s
  EXPECT_EQ(3, frame(*g, 0));
  EXPECT_EQ(3, frame(*g, j));
  EXPECT_EQ(0, g->current_tries());
  EXPECT_FALSE(input_allowed());
  wait(1.3);
  EXPECT_TRUE(input_allowed());  // J + 1.3 s
  EXPECT_FALSE(g->btn_next_var->visible());
  match_all(*g);
  EXPECT_TRUE(g->btn_next_var->visible());
  // Back: two pairs found, one question's worth.
  auto call = back(*g);
  EXPECT_EQ(1, call.archieved);
  EXPECT_EQ(6, call.max);
}

TEST_F(ItTakesTwo, AMissWithTriesLeftTurnsBothBackAfterTheTryAgainVoices) {
  auto g = open("ITTManager1", 2);
  wait(0.3);
  int other = miss(*g, 0);  // J
  EXPECT_EQ(4, frame(*g, 0));
  EXPECT_EQ(4, frame(*g, other));
  EXPECT_EQ(1, g->current_tries());
  EXPECT_TRUE(g->card_listened(*g->card(0)));
  wait(1.05);
  EXPECT_EQ(0, g->display_bag_var[0]->alpha());
  EXPECT_NE(1, frame(*g, 0));
  wait(0.1);
  EXPECT_EQ(1, frame(*g, 0));  // taken over 0.1 s into the turn
  EXPECT_NE(g->card_scale_var, g->card(0)->scale_x());
  wait(0.4);
  EXPECT_NEAR(g->card_scale_var, g->card(0)->scale_x(), 1e-9);
  EXPECT_EQ(1, frame(*g, 0));
  double voices = (kWrongMs + kTryAgainMs) / 1000.0;
  wait(voices - 1.55 + 1.25);
  EXPECT_FALSE(input_allowed());
  wait(0.1);
  EXPECT_TRUE(input_allowed());  // 1.3 s after the voices
}

TEST_F(ItTakesTwo, ALastMissRevealsThePartnerGreyAndSaysTheWord) {
  auto g = open("ITTManager1", 1);
  wait(0.3);
  int mate = partner(*g, 0);
  int other = miss(*g, 0), other_mate = partner(*g, other);  // J
  EXPECT_EQ(4, frame(*g, 0));
  EXPECT_EQ(4, frame(*g, other));
  EXPECT_TRUE(g->card_listened(*g->card(other)));
  EXPECT_FALSE(g->card_listened(*g->card(0)));
  double r = (kWrongMs + kAnswerMs) / 1000.0;  // the reveal, after the no-chance voices
  wait(r + 0.3);
  EXPECT_EQ(2, frame(*g, mate));  // turning up since R
  wait(0.25);                     // R + 0.55
  EXPECT_EQ(1, g->display_bag_var[static_cast<size_t>(mate)]->alpha());
  EXPECT_FALSE(grey(*g->card(0)));
  wait(0.4);  // R + 0.95: the shake is done
  for (int i : {0, mate}) {
    EXPECT_TRUE(grey(*g->card(i)));
    EXPECT_EQ(2, frame(*g, i));
    EXPECT_TRUE(grey(*g->display_bag_var[static_cast<size_t>(i)]));
    EXPECT_FALSE(g->card_listened(*g->card(i)));
  }
  // The second pick turned back at J + 2..2.5 s, ungreyed and tappable.
  wait(2.5 - (r + 0.95) + 0.05);
  EXPECT_EQ(1, frame(*g, other));
  EXPECT_EQ(0, g->display_bag_var[static_cast<size_t>(other)]->alpha());
  // The word at R + 1.3 over the ping.
  wait(r + 1.35 - 2.55);
  ASSERT_TRUE(main::sound_channel_var);
  EXPECT_TRUE(main::sound_channel_var->playing());
  EXPECT_FALSE(input_allowed());
  wait(3 - 1.35 + 1.25);
  EXPECT_FALSE(input_allowed());
  wait(0.1);
  EXPECT_TRUE(input_allowed());  // R + 4.3 s
  EXPECT_FALSE(g->btn_next_var->visible());
  // The other pair is still to find; its finding ends the question. Tries are
  // 0 now, so a miss would be a last miss again.
  EXPECT_LE(g->current_tries(), 0);
  match(*g, other);
  EXPECT_EQ(3, frame(*g, other_mate));
  EXPECT_TRUE(g->btn_next_var->visible());
  EXPECT_EQ(0, back(*g).archieved);  // one pair of two
}

TEST_F(ItTakesTwo, ThePeekKeepsTheCardsOutOfReachButNotBack) {
  auto g = open("ITTManager4", 2);
  wait(0.6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(2, frame(*g, i));
    EXPECT_EQ(1, g->display_bag_var[static_cast<size_t>(i)]->alpha());
  }
  EXPECT_TRUE(input_allowed());
  tap_card(*g, 0);
  EXPECT_TRUE(g->card_listened(*g->card(0)));  // the clip refuses the tap
  wait(3 - 0.6 + 0.45);
  tap_card(*g, 0);
  EXPECT_TRUE(g->card_listened(*g->card(0)));
  wait(0.1);  // 3.5 s: the cards take taps
  EXPECT_EQ(1, frame(*g, 0));
  EXPECT_EQ(0, g->display_bag_var[0]->alpha());
  tap_card(*g, 0);
  EXPECT_FALSE(g->card_listened(*g->card(0)));
  host->close();

  g = open("ITTManager4", 2);
  wait(1);
  auto call = back(*g);
  EXPECT_EQ(0, call.currnt_q_id);
  EXPECT_EQ(2, call.current_tries);
}

TEST_F(ItTakesTwo, AfterNextThePeekLocksEverythingAndTypeSixScoresQuestions) {
  auto g = open("ITTManager6", 2);
  wait(4.6);
  match_all(*g);
  ASSERT_TRUE(g->btn_next_var->visible());
  tap(*g->btn_next_var);
  EXPECT_FALSE(input_allowed());  // the peek of a later deal
  wait(4.45);
  EXPECT_FALSE(input_allowed());
  wait(0.1);
  EXPECT_TRUE(input_allowed());
  match_all(*g);
  EXPECT_EQ(8, g->matched_pairs_var);
  auto call = back(*g);
  EXPECT_EQ(2, call.archieved);
  EXPECT_EQ(1, call.currnt_q_id);
}

TEST_F(ItTakesTwo, TheRunEndsWithReplayWhichDealsAgainWithThePrompt) {
  auto g = open("ITTManager1", 2, {"cat", "hat"});
  wait(0.3);
  match_all(*g);
  tap(*g->btn_next_var);
  match_all(*g);
  EXPECT_FALSE(g->btn_next_var->visible());
  ASSERT_TRUE(g->btn_replay_var->visible());
  auto old_copy = g->display_bag_var[0];
  tap(*g->btn_replay_var);
  EXPECT_EQ(0, g->current_id_var);
  EXPECT_EQ(0, g->score_var);
  EXPECT_EQ(0, g->matched_pairs_var);
  EXPECT_FALSE(old_copy->parent());  // new copies
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(1, frame(*g, i));
    EXPECT_NEAR(g->card_scale_var, g->card(i)->scale_x(), 1e-9);
    EXPECT_TRUE(g->card_listened(*g->card(i)));
  }
  wait(0.15);
  EXPECT_TRUE(main::sound_channel_var && main::sound_channel_var->playing());  // the prompt
}

TEST_F(ItTakesTwo, TooFewWordsDealsFewerPairsAndAMissingPictureStillPlays) {
  GameArguments a;
  a.numTries = 2;
  a.loaded_array = questions({"cat", "hat", "cat"});
  a.loaded_array->push_back(platform::make_record({{statics::OBJ_PROP_WORD, std::string("pig")}}));
  auto g = open("ITTManager6", a);
  ASSERT_TRUE(g);
  // Three different words for four pairs: three pairs dealt, two cards out of play.
  EXPECT_EQ(6u, g->display_bag_var.size());
  EXPECT_FALSE(g->card(6)->visible());
  EXPECT_FALSE(g->card_listened(*g->card(7)));
  wait(4.6);
  match_all(*g);
  EXPECT_TRUE(g->btn_next_var->visible());
  // The picture-less word has a card face of its slot's size.
  for (int i = 0; i < 6; ++i) {
    if (name_at(*g, i) != "pig") continue;
    EXPECT_NEAR(g->slot(i)->width(), g->display_bag_var[static_cast<size_t>(i)]->width(), 1);
  }
}

TEST_F(ItTakesTwo, ACopyGreyedAtARevealIsClearAtItsNextDeal) {
  auto g = open("ITTManager1", 1, {"cat", "hat"});
  wait(0.3);
  miss(*g, 0);
  wait(5.5);
  match_all(*g);
  int greyed = 0;
  for (auto& copy : g->display_bag_var) greyed += grey(*copy);
  EXPECT_EQ(2, greyed);
  tap(*g->btn_next_var);
  for (auto& copy : g->display_bag_var) EXPECT_FALSE(grey(*copy));
}

TEST_F(ItTakesTwo, NoQuestionsLeaveAnEmptyBoardAndBack) {
  auto g = open("ITTManager1", 2, {});
  ASSERT_TRUE(g);
  wait(1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(g->card(i)->visible());
  EXPECT_TRUE(g->btn_back_var->visible());
  EXPECT_FALSE(g->btn_next_var->visible());
}

TEST_F(ItTakesTwo, TheFlipIsInTheCommonLibrary) {
  EXPECT_TRUE(platform::assets::Registry::shared().sound_path("common_ui.sound_flip"));
}

}  // namespace
