#include "app/sr_manager_package/sentence_score.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace ss = lendora::sentence_score;

namespace {

std::string bits(const std::vector<bool>& v) {
  std::string s;
  for (bool b : v) s += b ? '1' : '0';
  return s;
}

struct Case {
  const char* target;
  const char* heard;
  const char* verdicts;
  int score;
  int percent;
};

TEST(SentenceScore, MarksHeardTextAgainstTheTarget) {
  const Case cases[] = {
      // The three worked examples first: the first-word flag, the forgiven
      // first word, and the dropped early occurrence.
      {"She is in the garden.", "her is the garden", "01111", 15, 80},
      {"She is in the garden.", "is the garden", "11111", 31, 100},
      {"the cat and the dog", "cat the dog", "11001", 25, 60},
      // Two right of three gives 66 (truncated).
      {"big red ball", "big ball", "101", 5, 66},
      // Nothing heard: one empty word, nothing forgiven without a right neighbour.
      {"She is in the garden.", "^", "00000", 0, 0},
      {"She is in the garden.", "", "00000", 0, 0},
      // One word is right only when heard; never forgiven.
      {"The", "the", "1", 1, 100},
      {"The", "a", "0", 0, 0},
      // Extra words between target words are dropped.
      {"She is in the garden.", "is the big garden", "11111", 31, 100},
      // A repeated word takes its first free occurrence.
      {"the dog and the cat", "the dog the cat", "11111", 31, 100},
      {"dog dog cat", "dog dog", "110", 6, 66},
      // Two adjacent misses stay wrong.
      {"we go to the shop", "we go shop", "11001", 25, 60},
      // Case and marks do not matter.
      {"The DOG, sat on a log!", "the dog sat on a log", "111111", 63, 100},
      // A mark standing alone leaves an empty word, which counts as said.
      {"Look - a cat.", "look a cat", "1111", 15, 100},
      {"Look - a cat.", "look cat", "1101", 13, 75},
      // Doubled and edge spaces do the same.
      {" the  dog ", "the dog", "11111", 31, 100},
      // A tab or non-breaking space joins words (as they always have).
      {"the\tdog", "the dog", "0", 0, 0},
      {"the\xC2\xA0"
       "dog",
       "thedog", "1", 1, 100},
  };
  for (const auto& c : cases) {
    auto target = ss::TargetWords(c.target);
    auto v = ss::Compare(target, c.heard);
    EXPECT_EQ(bits(v), c.verdicts) << c.target << " / " << c.heard;
    EXPECT_EQ(ss::ToInt(v), c.score) << c.target << " / " << c.heard;
    EXPECT_EQ(ss::Percent(v), c.percent) << c.target << " / " << c.heard;
  }
}

TEST(SentenceScore, LowerCasingIgnoresTheMachinesLocale) {
  // Under a Turkish locale a locale-aware lower case of "I" is no ASCII i.
  std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "tr_TR.UTF-8");
  EXPECT_EQ(ss::Normalise("I LIKE IT"), (std::vector<std::string>{"i", "like", "it"}));
  std::setlocale(LC_ALL, before.c_str());
  // The two non-ASCII letters whose lower case is ASCII: Kelvin sign, dotted capital I.
  EXPECT_EQ(ss::Normalise("\xE2\x84\xAA"
                          "ite \xC4\xB0t"),
            (std::vector<std::string>{"kite", "it"}));
  EXPECT_EQ(ss::Normalise("caf\xC3\xA9 ok"), (std::vector<std::string>{"caf", "ok"}));
}

TEST(SentenceScore, TargetsWithNothingToMark) {
  EXPECT_FALSE(ss::HasWords(ss::TargetWords("...")));
  EXPECT_FALSE(ss::HasWords(ss::TargetWords(" - ")));
  EXPECT_FALSE(ss::HasWords(ss::TargetWords("")));
  EXPECT_TRUE(ss::HasWords(ss::TargetWords("- a")));
}

TEST(SentenceScore, LongSentencesAreMarkedOnTheirFirst31Words) {
  std::string target, heard;
  for (int i = 0; i < 40; ++i) target += (i ? " w" : "w") + std::to_string(i);
  heard = target;
  auto words = ss::TargetWords(target);
  ASSERT_EQ(words.size(), 31u);
  auto v = ss::Compare(words, heard);
  EXPECT_EQ(v.size(), 31u);
  EXPECT_EQ(ss::ToInt(v), 0x7FFFFFFF);
  EXPECT_EQ(ss::Percent(v), 100);
  EXPECT_EQ(ss::Decode(target, 0x7FFFFFFF).size(), 31u);
  EXPECT_DOUBLE_EQ(ss::Fraction(target, 0x7FFFFFFF), 1.0);
}

TEST(SentenceScore, ScoresConvertAndDecode) {
  EXPECT_EQ(ss::ToInt({}), 0);
  EXPECT_EQ(ss::ToInt({true, false, true}), 5);
  EXPECT_EQ(bits(ss::Decode("She is in the garden.", 15)), "01111");
  EXPECT_DOUBLE_EQ(ss::Fraction("She is in the garden.", 15), 0.8);
  // Score 0 of three words: three wrong and nothing right.
  EXPECT_EQ(bits(ss::Decode("one two three", 0)), "000");
  EXPECT_DOUBLE_EQ(ss::Fraction("one two three", 0), 0.0);
  // A stale score wider than the sentence keeps its digits; the fraction
  // may pass 1, as stored scores always have.
  EXPECT_EQ(bits(ss::Decode("one two", 7)), "111");
  EXPECT_DOUBLE_EQ(ss::Fraction("one two", 7), 1.5);
  // An unknown sentence reads as empty: one empty word.
  EXPECT_EQ(bits(ss::Decode("", 1)), "1");
  // A damaged (negative) score has no right word.
  EXPECT_EQ(bits(ss::Decode("one two", -3)), "00");
  EXPECT_DOUBLE_EQ(ss::Fraction("one two", -3), 0.0);
}

}  // namespace
