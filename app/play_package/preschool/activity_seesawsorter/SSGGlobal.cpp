/*
 * Finds which characters of a word a phonics label stands for and paints them red in a text field.
 * The search works on plain strings, so it can be used without a field.
 */
#include "app/play_package/preschool/activity_seesawsorter/SSGGlobal.h"

#include <vector>

namespace lendora {

std::vector<int> SSGGlobal::phonics_positions(std::string_view phonics, std::string_view word) {
  // With no bracket, find gives npos and substr keeps the whole label; "th(voiced)" becomes "th".
  std::string label(phonics.substr(0, phonics.find('(')));
  std::vector<int> at;
  auto n = static_cast<int>(word.size());
  // For "a-e" in "cake" the loop stops at k = 1, giving positions 1 and 3.
  if (label.find('-') == 1) {
    // A letter, a dash, a letter: the first place where both stand two apart.
    int i = 0;
    if (label.size() >= 3) {
      for (int k = 0; k < n - 2; ++k) {
        if (word[static_cast<size_t>(k)] == label[0] && word[static_cast<size_t>(k) + 2] == label[2]) {
          i = k;
          break;
        }
      }
    }
    for (int p : {i, i + 2})
      if (p < n) at.push_back(p);
    return at;
  }
  if (auto dash = label.find('-'); dash != std::string::npos) label.erase(dash, 1);
  auto from = word.find(label);
  if (label.empty() || from == std::string_view::npos) return at;
  for (size_t k = 0; k < label.size(); ++k) at.push_back(static_cast<int>(from + k));
  return at;
}

int SSGGlobal::HighlightPhonics(platform::TextField& textfield, std::string_view phonics,
                                std::string_view word) {
  platform::TextFormat red;
  red.color = 0xFF0000;
  // The field may show fewer characters than the word has; positions past its end are skipped.
  auto length = static_cast<int>(textfield.length());
  for (int p : phonics_positions(phonics, word))
    if (p < length) textfield.set_text_format(red, p, p + 1);
  return -1;
}

}  // namespace lendora
