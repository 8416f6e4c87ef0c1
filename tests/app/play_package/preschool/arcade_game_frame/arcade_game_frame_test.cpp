/*
 * Checks the arcade frame's static rules directly, then plays one short round of six game classes
 * through the launcher's lookup. The rule tests that draw at random need a live Runtime, whose
 * seeded source they follow. The game test relies on the fixture adding its status listener before
 * Init, so a status sent inside Init is caught.
 */
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::arcade_game_frame;

TEST(ArcadeGameRules, PercentageTextMouthFramesAndLabels) {
  // The last digit depends on multiplying first: 100 * 2 / 6 ends in 36, while 2 / 6 * 100 would
  // end in 33.
  EXPECT_EQ("33.333333333333336", arcade_game_frame::percentage_text(2, 6));
  EXPECT_EQ("83.33333333333333", arcade_game_frame::percentage_text(5, 6));
  EXPECT_EQ("50", arcade_game_frame::percentage_text(3, 6));
  EXPECT_EQ("NaN", arcade_game_frame::percentage_text(0, 0));
  EXPECT_EQ(1, arcade_game_frame::mouth_frame("b (voiced)"));
  EXPECT_EQ(2, arcade_game_frame::mouth_frame("p (voiceless)"));
  EXPECT_EQ(0, arcade_game_frame::mouth_frame("ai"));
  EXPECT_EQ("f,ph", arcade_game_frame::phonics_text(platform::make_array({"f", "ph"})));
  EXPECT_EQ("", arcade_game_frame::phonics_text(platform::Value()));
}

TEST(ArcadeGameRules, RandomAndShuffleFollowTheRuntimesSeededSource) {
  platform::Runtime runtime(platform::ClockKind::virtual_clock, 7);
  // Both sources start from seed 7 and must stay in step, one draw per call; floor(r * 3) + 2
  // gives 2, 3 or 4.
  platform::Random same(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(std::floor(same.next() * 3) + 2, arcade_game_frame::Random(2, 4));
  // Real bounds: the low bound plus whole units.
  double r = arcade_game_frame::Random(0.5, 2.2);
  EXPECT_EQ(r - 0.5, std::floor(r - 0.5));
  // Uses up the draw that Random(0.5, 2.2) took, or the shuffle below would be compared one draw
  // out.
  same.next();
  auto list = platform::make_array({1, 2, 3, 4, 5});
  std::vector<double> expected = {1, 2, 3, 4, 5};
  for (size_t i = expected.size(); i >= 1; --i)
    std::swap(expected[i - 1],
              expected[static_cast<size_t>(std::floor(same.next() * static_cast<double>(i)))]);
  arcade_game_frame::shuffle_array(list);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], (*list)[i].number());
}

TEST(ArcadeGameRules, DrawsEndEvenWhenNothingFits) {
  platform::Runtime runtime;
  for (int i = 0; i < 50; ++i) EXPECT_NE(2, arcade_game_frame::draw_other(2, 4));
  // A rule nothing meets is dropped rather than drawn for ever.
  EXPECT_EQ(1, arcade_game_frame::draw_other(0, 2, [](int) { return false; }));
  // Index 1 is excluded and the rule rejects 2, so only 0 is left.
  EXPECT_EQ(0, arcade_game_frame::draw_other(1, 3, [](int i) { return i == 0; }));
  // No point of the box keeps 100 clear of its centre: the clearest drawn is taken.
  auto p = arcade_game_frame::draw_point(0, 10, 0, 10, {{{5, 5}, 100}});
  EXPECT_GE(p.x, 0);
  EXPECT_LE(p.y, 11);
}

class EveryArcadeGame : public ArcadeFixture, public ::testing::WithParamInterface<const char*> {};

// Fewer questions than the wrong-choice draw needs: no run, the end state,
// "INITIALIZED" from inside Init, and at the close a text sent as 0.
TEST_P(EveryArcadeGame, OneQuestionReportsInitializedShowsTheEndAndClosesWithNaN) {
  auto game = start(GetParam(), questions({"cat"}));
  ASSERT_TRUE(game);
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  EXPECT_EQ(0, game->word_limit());
  runtime.advance(2000);
  std::shared_ptr<platform::DisplayObject> close = lendora::ui_links::find_child(*game, "CloseBtn");
  // The classes differ in the name of their close button, so the second name is tried when the
  // first is not found.
  if (!close) close = lendora::ui_links::find_child(*game, "backBtn");
  press(close);
  EXPECT_EQ((std::vector<std::string>{"INITIALIZED", "ON_DESTROY"}), events);
  EXPECT_EQ("NaN", percentage);
  EXPECT_TRUE(game->closed());
  // A second press on a closed game must add no event.
  press(close);
  EXPECT_EQ(2u, events.size());
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryArcadeGame,
                         ::testing::Values("BCGManager", "BCGManager1", "GCGManager0", "GCGManager1",
                                           "GCGManager2", "GCGManager3"));

}  // namespace
}  // namespace lendora_test
