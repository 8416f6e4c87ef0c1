// The small class-wide rules of the application object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "app/main.h"

using lendora::main;

TEST(MainRules, PercentOfAScoreText) {
  struct Case {
    const char* score;
    int percent;
  } cases[] = {{"1/3", 34},    {"2/3", 67},   {"5/6", 84},      {"3/6", 50}, {"0/6", 0}, {"11/11", 100},
               {"22/22", 100}, {"11/22", 50}, {"100/100", 100}, {"4/0", 0},  {"x/3", 0}, {"3/x", 0},
               {"3", 0},       {"", 0},       {"2a/3b", 67},    {"7/6", 117}};
  for (auto& c : cases) EXPECT_EQ(c.percent, main::score_string_to_percent_function(c.score)) << c.score;
}

TEST(MainRules, NoCaseUpToAHundredOverflowsAHundred) {
  // With rounding up, the smallest floating-point excess over 100 would show as 101, so full marks
  // are tried for every total up to 100.
  for (int m = 1; m <= 100; ++m)
    EXPECT_EQ(100, main::score_string_to_percent_function(std::to_string(m) + "/" + std::to_string(m))) << m;
}

// The match is exact and case-sensitive. An unknown level gives an empty code, not a default one.
TEST(MainRules, CategoryCodes) {
  struct Case {
    const char* level;
    const char* code;
  } cases[] = {
      {"kindergarten", "k"}, {"primary", "lowerP"}, {"lendora", "b"}, {"tphonics", "tphonics"}, {"", ""},
      {"Kindergarten", ""}};
  for (auto& c : cases) EXPECT_EQ(c.code, main::get_cat_syntax_function(c.level)) << c.level;
}

TEST(MainRules, RemoveDuplicatesLoosely) {
  // The number 1 and the text "1" count as equal and the first one met stays, in its place. Texts
  // still differ by case, so "a" and "A" both survive.
  platform::Array a{1, "1", 2, 1};
  main::remove_duplicate_function(a);
  EXPECT_EQ((platform::Array{1, 2}), a);
  platform::Array b{"b", "a", "b", "A"};
  main::remove_duplicate_function(b);
  EXPECT_EQ((platform::Array{"b", "a", "A"}), b);
}

TEST(MainRules, UrlConverting) {
  EXPECT_EQ("file:///data/x.mp3", main::url_converting_function("/data/x.mp3"));
}

class DateRules : public ::testing::Test {
 protected:
  // The date functions work in local time, so the zone is pinned to UTC to make the expected
  // milliseconds hold on any machine.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    saved_tz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // The C library takes over a changed TZ for certain only after tzset, here and when the old
    // zone is put back.
    tzset();
  }
  void TearDown() override {
    if (saved_tz_)
      setenv("TZ", saved_tz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    // The clock hook is static and would otherwise stay frozen for tests that run later in the
    // same process.
    main::wall_clock_ms = nullptr;
  }
  std::optional<std::string> saved_tz_;
};

TEST_F(DateRules, DateTextIsZeroPaddedLocalTime) {
  // 2024-03-05 07:08:09 UTC
  main::wall_clock_ms = [] { return int64_t{1709622489000}; };
  EXPECT_EQ("2024-03-05 07:08:09", main::date_calculator_function());
}

TEST_F(DateRules, DateTextReadsBack) {
  EXPECT_EQ(1709622489000.0, main::date_time_to_ms("2024-03-05 07:08:09"));
  // A date without a time means midnight: the value is 25689 seconds below the one above, which is
  // 07:08:09.
  EXPECT_EQ(1709596800000.0, main::date_time_to_ms("2024-03-05"));
  EXPECT_TRUE(std::isnan(main::date_time_to_ms("20x4-03-05 07:08:09")));
  EXPECT_TRUE(std::isnan(main::date_time_to_ms("2024-03-05 aa:08:09")));
  EXPECT_TRUE(std::isnan(main::date_time_to_ms("")));
}

TEST_F(DateRules, FieldsPastWhatTheirTextCanHoldAreAnInvalidDate) {
  // Each text has one field that is too long, signed, in exponent form or not a number. The result
  // must be NaN, not a wrapped or clamped date. Month 13 has only two digits, so it passes and
  // carries into January of the next year.
  for (const char* text :
       {"2026-2147483648-01 00:00:00", "2026-01-01 00:00:99999999999", "99999999999-01-01",
        "1e300-01-01 00:00:00", "2026-01-01 00:-1:00", "2026-100-01 00:00:00", "2026-01-01 00:00:inf"})
    EXPECT_TRUE(std::isnan(main::date_time_to_ms(text))) << text;
  // Within what the text can hold, the calendar carries over as before.
  EXPECT_EQ(main::date_time_to_ms("2025-01-01 00:00:00"), main::date_time_to_ms("2024-13-01 00:00:00"));
  EXPECT_FALSE(std::isnan(main::date_time_to_ms("275759-01-01 00:00:00")));
  // An invalid date compares as the earlier one, so NaN on the left gives -1.
  EXPECT_EQ(-1, main::date_compare_function(main::date_time_to_ms("2026-2147483648-01 00:00:00"),
                                            main::date_time_to_ms("2024-03-05 07:08:09")));
}

TEST_F(DateRules, Compare) {
  double a = main::date_time_to_ms("2024-03-05 07:08:09");
  double b = main::date_time_to_ms("2024-03-05 07:08:10");
  EXPECT_EQ(0, main::date_compare_function(a, a));
  EXPECT_EQ(1, main::date_compare_function(b, a));
  EXPECT_EQ(-1, main::date_compare_function(a, b));
  EXPECT_EQ(-1, main::date_compare_function(NAN, a));
  // Even NaN against itself gives -1, not 0, so -1 alone does not prove that both dates were
  // valid.
  EXPECT_EQ(-1, main::date_compare_function(NAN, NAN));
}
