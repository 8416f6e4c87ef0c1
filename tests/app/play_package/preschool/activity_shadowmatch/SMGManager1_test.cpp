// Shadow Match on the virtual clock.
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"

#include <gtest/gtest.h>

#include "app/packages.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/play_package/picture_quiz_fixture.h"

using namespace lendora;
using lendora_test::kAnswerMs;
using lendora_test::kWrongMs;

namespace {

using TestSMG = lendora_test::Open<SMGManager1>;

class ShadowMatch : public lendora_test::PictureQuizFixture {
 protected:
  // Opened, the cards turned over.
  std::shared_ptr<TestSMG> open(platform::ArrayRef list, int tries = 2) {
    // The defaults give two tries and three options; one try makes the first miss the last.
    auto game = open_game<SMGManager1>(std::move(list), tries, 3, "SMGManager1");
    wait(1.01);
    return game;
  }
  static std::shared_ptr<platform::Clip> card(TestSMG& game, bool right) { return card_showing(game, right); }
  // The silhouettes in the box that show.
  static int shown(TestSMG& game) {
    // Skips the placemat, children without a name and hidden ones, so a silhouette kept in the box
    // but hidden does not count.
    int n = 0;
    for (auto& child : game.panel()->children())
      if (child->name() != "pic_placemat" && !child->name().empty() && child->visible()) ++n;
    return n;
  }
};

TEST_F(ShadowMatch, ARightAnswerLeavesTheSilhouetteDarkAndTheWordUnwritten) {
  auto game = open(questions({"dog", "log", "sun"}));
  // The silhouette is found through the question's record, so the parent check below proves it is
  // the one in this game's box.
  auto shadow = SMGManager1::shadow_of(game->current_question());
  ASSERT_TRUE(shadow);
  EXPECT_EQ(game->panel().get(), shadow->parent_ptr());
  EXPECT_EQ(game->tint_color, shadow->color_transform());
  // A multiplier of 0.05 takes a red of 200 down to 10 before any offset, which makes the picture
  // read as a shadow.
  EXPECT_NEAR(0.05, shadow->color_transform().red_multiplier, 1e-9);
  EXPECT_EQ(1, shown(*game));
  // The word travels in the hidden caption; only the picture shows.
  auto right = card(*game, true);
  ASSERT_TRUE(right);
  EXPECT_FALSE(right->child_by_name("label_var")->visible());
  EXPECT_TRUE(right->child_by_name(quiz_game_frame::word_of(game->current_question())));
  EXPECT_FALSE(main::sound_channel_var && main::sound_channel_var->playing());  // nothing voiced at the deal
  tap(*right);
  wait(3.05);
  EXPECT_EQ(2, right->current_frame());
  EXPECT_EQ(game->tint_color, shadow->color_transform());
  EXPECT_EQ("", game->word_field()->text());
  EXPECT_TRUE(game->btn_next_var->visible());
}

TEST_F(ShadowMatch, OnlyALastMissShowsThePictureInColourAndWritesTheWord) {
  auto game = open(questions({"dog", "log", "sun"}), 1);
  auto shadow = SMGManager1::shadow_of(game->current_question());
  tap(*card(*game, false));
  // The wait covers both voices, turned from milliseconds to seconds. The answer card has turned
  // by then, but the silhouette is still dark; colour, word and voice come within the next 1.2 s.
  wait((kWrongMs + kAnswerMs) / 1000.0 + 0.05);
  EXPECT_EQ(2, card(*game, true)->current_frame());
  EXPECT_EQ(game->tint_color, shadow->color_transform());
  wait(1.2);
  EXPECT_EQ(game->default_color, shadow->color_transform());
  EXPECT_EQ(quiz_game_frame::word_of(game->current_question()), game->word_field()->text());
  EXPECT_EQ(game->current_question()->get("vo").object<platform::Sound>(), main::sound_channel_var->sound());
  tap(*game->btn_next_var);
  // Next must clear the word, or the new question would open with the old answer written.
  EXPECT_EQ("", game->word_field()->text());
}

TEST_F(ShadowMatch, ReplayShowsOnlyTheCurrentSilhouetteDark) {
  auto game = open(questions({"dog", "log"}), 1);
  for (int i = 0; i < 2; ++i) {
    tap(*card(*game, false));
    wait(4);
    // Next follows only the first miss; the second ends the list and brings Replay instead.
    if (i == 0) {
      tap(*game->btn_next_var);
      wait(1.01);
    }
  }
  ASSERT_TRUE(game->btn_replay_var->visible());
  tap(*game->btn_replay_var);
  wait(2.02);
  EXPECT_EQ(1, shown(*game));
  auto shadow = SMGManager1::shadow_of(game->current_question());
  EXPECT_TRUE(shadow->visible());
  EXPECT_EQ(game->tint_color, shadow->color_transform());
  // Two children of the box are not silhouettes, hence the subtraction. If Replay added both
  // pictures again, this would give 4 instead of 2.
  EXPECT_EQ(2u, static_cast<size_t>(game->panel()->num_children() - 2));  // two silhouettes, no more
}

TEST_F(ShadowMatch, AQuestionWithoutAPictureShowsNoSilhouetteAndDoesNotCrash) {
  // The picture is taken out before the game opens, because the game is built from this same list.
  auto list = questions({"dog", "log", "sun"});
  (*list)[1].record()->set(statics::OBJ_PROP_PIC, platform::Value());
  auto game = open(list);
  EXPECT_FALSE(SMGManager1::shadow_of((*list)[1].record()));
  for (int i = 0; i < 3; ++i) {
    tap(*card(*game, true));
    wait(3.05);
    // Next shows after the first two answers only; after the third the loop skips this and Replay
    // is checked.
    if (game->btn_next_var->visible()) {
      tap(*game->btn_next_var);
      wait(2.02);
    }
  }
  EXPECT_TRUE(game->btn_replay_var->visible());
}

}  // namespace
