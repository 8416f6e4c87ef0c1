// How a recognised sentence is marked against its target, word by word, and
// how the marks are kept: one whole number whose binary digits are the
// verdicts (the first word the highest digit) and a percentage of right
// words. SRManager's scoring operations and their static twins use these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lendora::sentence_score {

// A score holds at most this many verdicts; longer sentences are marked on
// their first 31 words.
inline constexpr size_t MAX_SCORED_WORDS = 31;

// Lower-cases (the same on every machine, whatever its locale), deletes
// everything that is not an ASCII letter, digit or space, and splits at every
// single space: doubled or edge spaces, and a mark standing alone, leave
// empty words in their places. Never empty: "" gives one empty word.
std::vector<std::string> Normalise(std::string_view text);

// The target's words as they are marked: normalised, at most 31.
std::vector<std::string> TargetWords(std::string_view sentence);

// Whether a sentence has anything to mark (a word that is not empty).
bool HasWords(const std::vector<std::string>& target);

// One verdict per target word: said in order, or forgiven (a word of the
// exclusion list missed between right words). An empty target word counts
// as said.
std::vector<bool> Compare(const std::vector<std::string>& target, std::string_view recognised);

// The verdicts as a base-2 number, the first the highest digit; [] gives 0.
int32_t ToInt(const std::vector<bool>& verdicts);
// Right verdicts x 100 / count, truncated; 0 for none.
int Percent(const std::vector<bool>& verdicts);

// A stored score back as verdicts: its binary digits, padded in front with
// false up to the sentence's word count (a score with more digits keeps them
// all).
std::vector<bool> Decode(std::string_view sentence, int32_t score);
// The score's 1 digits over the sentence's word count.
double Fraction(std::string_view sentence, int32_t score);

}  // namespace lendora::sentence_score
