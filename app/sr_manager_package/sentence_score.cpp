#include "app/sr_manager_package/sentence_score.h"

#include <algorithm>
#include <bit>

#include "app/sr_manager_package/SRGlobal.h"

namespace lendora::sentence_score {

namespace {

bool in_list(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool excluded(const std::string& word) {
  return in_list(SRGlobal::EXCLUSION_WORD_LIST, word);
}

// Binary digits of a score without leading zeros ("0" for 0). A negative
// score (a damaged file) has no right word.
std::string binary_digits(int32_t score) {
  if (score <= 0) return "0";
  std::string digits;
  for (auto v = static_cast<uint32_t>(score); v; v >>= 1) digits.insert(digits.begin(), (v & 1) ? '1' : '0');
  return digits;
}

}  // namespace

std::vector<std::string> Normalise(std::string_view text) {
  // Only ASCII survives, so lower-casing needs no locale: ASCII letters, and
  // the two characters whose lower case is an ASCII letter (the Kelvin sign
  // and the capital I with a dot) are mapped by hand. Under a Turkish locale
  // a locale-aware "I" would become a dotless i and vanish.
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xE2 && text.substr(i, 3) == "\xE2\x84\xAA") {
      kept += 'k';
      i += 2;
    } else if (c == 0xC4 && text.substr(i, 2) == "\xC4\xB0") {
      kept += 'i';
      i += 1;
    } else if (c >= 'A' && c <= 'Z') {
      kept += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ') {
      kept += static_cast<char>(c);
    }
  }
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    size_t space = kept.find(' ', start);
    words.push_back(kept.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return words;
}

std::vector<std::string> TargetWords(std::string_view sentence) {
  auto words = Normalise(sentence);
  if (words.size() > MAX_SCORED_WORDS) words.resize(MAX_SCORED_WORDS);
  return words;
}

bool HasWords(const std::vector<std::string>& target) {
  return std::any_of(target.begin(), target.end(), [](const std::string& w) { return !w.empty(); });
}

std::vector<bool> Compare(const std::vector<std::string>& target, std::string_view recognised) {
  const size_t n = target.size();
  std::vector<bool> verdict(n, false);
  std::vector<bool> used(n, false);
  long last = -1;
  bool accepted_any = false;
  bool first_word_said = false;
  for (const auto& w : Normalise(recognised)) {
    // An empty heard word (doubled spaces, a stray mark) is no word said.
    if (w.empty()) continue;
    long p = -1;
    for (size_t i = 0; i < n; ++i) {
      if (!used[i] && target[i] == w) {
        p = static_cast<long>(i);
        break;
      }
    }
    if (p > last) {
      last = p;
      used[static_cast<size_t>(p)] = true;
      verdict[static_cast<size_t>(p)] = true;
      accepted_any = true;
    } else if (!accepted_any && in_list(SRGlobal::FIRST_WORD_LIST, w)) {
      first_word_said = true;
    }
  }
  // An empty target word (a mark standing alone) is nothing the child could
  // say: it counts as said, so the sentence can still be right. Its position
  // stays, so stored scores keep their width.
  for (size_t i = 0; i < n; ++i)
    if (target[i].empty()) verdict[i] = true;

  if (n >= 2) {
    if (!verdict[0] && verdict[1] && !first_word_said && excluded(target[0])) verdict[0] = true;
    if (!verdict[n - 1] && verdict[n - 2] && excluded(target[n - 1])) verdict[n - 1] = true;
    for (size_t i = 1; i + 1 < n; ++i)
      if (!verdict[i] && verdict[i - 1] && verdict[i + 1] && excluded(target[i])) verdict[i] = true;
  }
  return verdict;
}

int32_t ToInt(const std::vector<bool>& verdicts) {
  uint32_t v = 0;
  for (bool b : verdicts) v = (v << 1) | (b ? 1u : 0u);
  return static_cast<int32_t>(v & 0x7FFFFFFFu);
}

int Percent(const std::vector<bool>& verdicts) {
  if (verdicts.empty()) return 0;
  auto right = std::count(verdicts.begin(), verdicts.end(), true);
  return static_cast<int>(right * 100 / static_cast<long>(verdicts.size()));
}

std::vector<bool> Decode(std::string_view sentence, int32_t score) {
  size_t n = TargetWords(sentence).size();
  std::string digits = binary_digits(score);
  std::vector<bool> out(digits.size() < n ? n - digits.size() : 0, false);
  for (char d : digits) out.push_back(d != '0');
  return out;
}

double Fraction(std::string_view sentence, int32_t score) {
  size_t n = TargetWords(sentence).size();
  int ones = score > 0 ? std::popcount(static_cast<uint32_t>(score)) : 0;
  return static_cast<double>(ones) / static_cast<double>(n);
}

}  // namespace lendora::sentence_score
