/*
 * Checks the pure rules behind the score reports, with no stage or shelf: score texts become
 * percentages, percentages become block counts and widths, and stored book data becomes menu
 * frames, game kinds and titles. The cases are mostly tables of input and expected result, and the
 * tests share no state.
 */
#include "app/quiz_scoring_package/score_rules.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"

namespace rules = lendora::score_rules;

// A leading number stops at the first character that is not a digit, while an achieved percentage
// needs a fraction with a usable divisor. Results are cut, not rounded: 2/3 is 66.67 and gives 66.
TEST(ScoreRules, ScoreTextsAsPercentages) {
  struct Case {
    const char* text;
    int leading, achieved;
  } cases[] = {
      {"85", 85, 0},   {"85.6", 85, 0}, {"85%", 85, 0}, {"abc", 0, 0},      {"", 0, 0},
      {"7/10", 7, 70}, {"2/3", 2, 66},  {"3/4", 3, 75}, {"97/97", 97, 100}, {"11/11", 11, 100},
      {"0/0", 0, 0},   {"x/3", 0, 0},   {"3/", 3, 0},   {"1/1e300", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.leading, rules::leading_whole_number(c.text)) << c.text;
    EXPECT_EQ(c.achieved, rules::achieved_percent(c.text)) << c.text;
  }
}

// The count is the percentage rounded to the nearest ten, at most ten blocks. The last block takes
// the remainder: 94 gives nine blocks, eight full tenths and 0.94 - 0.8 = 0.14. A sole block is a
// full tenth, as for 5.
TEST(ScoreRules, BlocksAndTheirWidths) {
  struct Case {
    double p;
    int blocks;
    double last;  // the last block's share of the marker
  } cases[] = {{95, 10, 0.05}, {94, 9, 0.14}, {100, 10, 0.1}, {85.6, 9, 0.056}, {45, 5, 0.05},
               {15, 2, 0.05},  {5, 1, 0.1},   {4, 0, 0},      {0, 0, 0},        {180, 10, 0.1}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.blocks, rules::block_count(c.p)) << c.p;
    auto widths = rules::block_widths(c.p, 1000, c.blocks);
    // With no blocks there may be no last width to read.
    if (c.blocks == 0) continue;
    for (size_t k = 0; k + 1 < widths.size(); ++k) EXPECT_DOUBLE_EQ(100, widths[k]) << c.p;
    EXPECT_NEAR(c.last * 1000, widths.back(), 1e-9) << c.p;
  }
  // One class missing: nine blocks made for 95 still fill 95 %.
  auto widths = rules::block_widths(95, 1000, 9);
  // Eight blocks of 100 leave 150 for the ninth, 950 in total.
  double sum = 0;
  for (double w : widths) sum += w;
  EXPECT_NEAR(950, sum, 1e-9);
}

// A frame is the first number of the text and falls back to 1 when that is absent or 0, since clip
// frames count from 1.
TEST(ScoreRules, MenuFramesKindsAndTitles) {
  EXPECT_EQ(12, rules::menu_frame("12 15"));
  EXPECT_EQ(3, rules::menu_frame("3"));
  EXPECT_EQ(1, rules::menu_frame(""));
  EXPECT_EQ(1, rules::menu_frame("x"));
  EXPECT_EQ(1, rules::menu_frame("0"));

  using K = rules::GameKind;
  EXPECT_EQ(K::quiz, rules::kind_of_game("Bubble Pop"));
  EXPECT_EQ(K::quiz, rules::kind_of_game("The Minute Quiz"));
  EXPECT_EQ(K::action, rules::kind_of_game("Snap"));
  EXPECT_EQ(K::action, rules::kind_of_game("Vevire Vuvadu"));
  EXPECT_EQ(K::music, rules::kind_of_game("Percussion"));

  using lendora::statics;
  auto book = [](const char* level, const char* unit, const char* title) {
    return platform::Value(platform::make_record({{statics::BOOKS_LEVEL_STATICS, level},
                                                  {statics::BOOKS_UNIT_STATICS, unit},
                                                  {statics::BOOKS_TITLE_STATICS, title}}));
  };
  auto category = [](std::initializer_list<platform::Value> books) {
    return platform::Value(platform::make_record({{statics::CAT_BOOKS_STATIC, platform::make_array(books)}}));
  };
  // Book 1-2 stands twice in the first category and once in the second, so the expected title
  // tells which entry wins.
  platform::Array model = {category({book("1", "2", "First"), book("1", "2", "Second")}),
                           category({book("1", "2", "Later")}), category({book("2", "1", "Two")})};
  EXPECT_EQ("Later", rules::book_title(model, "1", "2").value_or("<none>")) << "the later category gives it";
  EXPECT_EQ("Later", rules::book_title(model, "01", "2").value_or("<none>")) << "levels as numbers";
  EXPECT_FALSE(rules::book_title(model, "1", "02")) << "units as texts";
  EXPECT_FALSE(rules::book_title(model, "", "2"));
  EXPECT_EQ("Two", rules::book_title(model, "2", "1").value_or("<none>"));
}
