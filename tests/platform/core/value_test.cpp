/*
 * Pins down the rules by which loosely typed data becomes numbers, texts and truth values, and how
 * such values compare. Mostly tables of cases are run through one function each, with the input as
 * failure message, so a new rule is usually one more row. The last two tests cover Record and
 * arrays, where key order, the difference between absent and empty, and sharing between copies
 * matter to callers.
 */
#include "platform/core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Not-a-number is unequal to itself, so EXPECT_EQ would fail on a correct result; such an
// expectation needs its own check.
void expect_same(double expected, double actual, const std::string& what) {
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << what;
  else
    EXPECT_EQ(expected, actual) << what;
}
}  // namespace

TEST(Value, ParseIntTakesLeadingDigits) {
  // Reading stops at the first character that does not fit: "1_2" gives 1 and "3.9" gives 3. A 0x
  // prefix switches to hexadecimal, and no digits at all gives NaN, not 0.
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"12", 12}, {"12abc", 12}, {"  7 ", 7},  {"-3x", -3}, {"+4", 4},  {"abc", NaN},
               {"", NaN},  {"3.9", 3},    {"0x1F", 31}, {"007", 7},  {"-", NaN}, {"1_2", 1}};
  for (auto& c : cases) expect_same(c.expected, parse_int(c.text), c.text);
}

TEST(Value, ParseFloatAndToNumber) {
  // parse_float takes the longest numeric start, to_number wants the whole text. So "1.5kg" is 1.5
  // against NaN, "0x10" is 0 against 16, and an empty text is NaN against 0.
  struct Case {
    const char* text;
    double pf;
    double num;
  } cases[] = {{"1.5", 1.5, 1.5},
               {"1.5kg", 1.5, NaN},
               {"", NaN, 0},
               {"  ", NaN, 0},
               {" 42 ", 42, 42},
               {"abc", NaN, NaN},
               {"-0.25", -0.25, -0.25},
               {"1e3", 1000, 1000},
               {".5", 0.5, 0.5},
               {"5.", 5, 5},
               {"0x10", 0, 16},
               {"Infinity", INFINITY, INFINITY},
               {"1e", 1, NaN},
               {"--1", NaN, NaN}};
  for (auto& c : cases) {
    expect_same(c.pf, parse_float(c.text), std::string("parse_float ") + c.text);
    expect_same(c.num, to_number(c.text), std::string("to_number ") + c.text);
  }
}

TEST(Value, ToIntTruncatesAndWraps) {
  EXPECT_EQ(0, to_int(NaN));
  EXPECT_EQ(0, to_int(INFINITY));
  EXPECT_EQ(3, to_int(3.99));
  EXPECT_EQ(-3, to_int(-3.99));
  // Values wrap modulo 2^32 into the signed range: 2^31 becomes -2^31, and 2^32 + 1 becomes 1.
  EXPECT_EQ(-2147483648, to_int(2147483648.0));
  EXPECT_EQ(1, to_int(4294967297.0));
}

TEST(Value, NumberTextIsShortestRoundTrip) {
  // The text is the shortest that reads back as the same double, hence 17 digits for 0.1 + 0.2 but
  // one for 0.1. Negative zero loses its sign, and 1e21 is written with an exponent.
  struct Case {
    double n;
    const char* text;
  } cases[] = {{0, "0"},
               {-0.0, "0"},
               {1, "1"},
               {-12, "-12"},
               {0.1, "0.1"},
               {1.0 / 3, "0.3333333333333333"},
               {100.5, "100.5"},
               {NaN, "NaN"},
               {INFINITY, "Infinity"},
               {1e21, "1e+21"},
               {123456789012, "123456789012"},
               {0.1 + 0.2, "0.30000000000000004"}};
  for (auto& c : cases) EXPECT_EQ(c.text, number_text(c.n));
}

TEST(Value, LooseEquality) {
  // Kept in a variable so that one row can compare the array with itself; another array with equal
  // content counts as different.
  auto list = make_array({1});
  struct Case {
    Value a, b;
    bool equal;
  } cases[] = {
      // A text against a number: the text converted.
      {"1", 1, true},
      {" 1 ", 1, true},
      {"", 0, true},
      {"1.0", 1, true},
      {1, "1.0", true},
      {"1a", 1, false},
      {"NaN", NaN, false},
      {NaN, NaN, false},
      // Absent and null equal each other only.
      {Value(), nullptr, true},
      {nullptr, Value(), true},
      {nullptr, 0, false},
      {Value(), "", false},
      // A truth value counts as 1 or 0.
      {true, 1, true},
      {"1", true, true},
      {false, "", true},
      {false, "0", true},
      {true, "true", false},
      {true, true, true},
      {false, nullptr, false},
      // Texts as texts, numbers as numbers, the rest by identity.
      {"a", "A", false},
      {"1", "1.0", false},
      {2, 2.0, true},
      {list, list, true},
      {list, make_array({1}), false},
      {list, "1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.equal, loose_equals(c.a, c.b)) << c.a.text() << " == " << c.b.text();
}

TEST(Value, RecordsKeepOrderAndTellAbsentFromEmpty) {
  Record r{{"b", "1"}, {"a", ""}};
  r.set("c", 3);
  // Setting an existing key replaces the value in place: "b" stays first and the size stays 3.
  r.set("b", "2");
  ASSERT_EQ(3u, r.size());
  EXPECT_EQ("b", r.entries()[0].first);
  EXPECT_EQ("2", r.get("b").text());
  // An empty text is a value, a missing key is nullopt; code that tests for presence depends on
  // the difference.
  EXPECT_EQ(std::optional<std::string>(""), r.text("a"));
  EXPECT_EQ(std::nullopt, r.text("missing"));
  EXPECT_TRUE(r.get("missing").is_undefined());
  EXPECT_TRUE(r.erase("a"));
  EXPECT_FALSE(r.has("a"));
}

TEST(Value, ArraysAndRecordsAreShared) {
  auto list = make_array({"x"});
  Value a = list, b = list;
  // Both Values refer to the same array, so a push through one shows in the other.
  b.array()->push_back("y");
  EXPECT_EQ("x,y", a.text());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(Value(make_array()) == Value(make_array()));
  EXPECT_FALSE(Value().truthy());
  EXPECT_FALSE(Value("").truthy());
  // Any non-empty text is true, even "0", although loose_equals finds "0" equal to false.
  EXPECT_TRUE(Value("0").truthy());
  EXPECT_FALSE(Value(NaN).truthy());
  EXPECT_EQ(2, Value("2").number());
}
