/*
 * Turns stored texts into percentages, kinds of game and titles, and percentages into block counts
 * and widths. The functions share no state, and input they cannot read falls back to a plain
 * result, such as 0, frame 1 or the music kind, rather than failing. block_widths expects the
 * count that block_count gives for the same percentage.
 */
#include "app/quiz_scoring_package/score_rules.h"

#include <array>
#include <cmath>

#include "app/misc_package/statics.h"

namespace lendora::score_rules {

int leading_whole_number(std::string_view text) {
  double n = platform::parse_int(text, 10);
  return platform::is_nan(n) ? 0 : platform::to_int(n);
}

int achieved_percent(std::string_view score) {
  size_t slash = score.find('/');
  if (slash == std::string_view::npos) return 0;
  double achieved = platform::to_number(score.substr(0, slash));
  double maximum = platform::to_number(score.substr(slash + 1));
  if (platform::is_nan(achieved) || platform::is_nan(maximum) || maximum == 0) return 0;
  // Parts beyond this bound count as unreadable, so 1e13/1e13 gives 0 and not 100.
  if (std::fabs(achieved) > 1e12 || std::fabs(maximum) > 1e12) return 0;
  // 100 × a first, then the division: 100 / 97 × 97 would give 99.
  return platform::to_int(std::trunc(100 * achieved / maximum));
}

bool is_not_done(std::string_view score) {
  return score == "NOT DONE" || score == "" || score == " ";
}

// 84 gives floor(8.9) = 8 and 85 gives floor(9.0) = 9; a percentage below 5 gets no block at all.
int block_count(double percent) {
  // Written as a negation so that NaN, which fails every comparison, also ends here.
  if (!(percent > 0)) return 0;
  // A stored percentage beyond 100 still fills one bar.
  double n = std::floor(std::min(percent, 100.0) / 10 + 0.5);
  return static_cast<int>(n);
}

std::vector<double> block_widths(double percent, double width, int made) {
  std::vector<double> widths(static_cast<size_t>(std::max(made, 0)), width / 10);
  // The last block takes up the rounding. For 85 percent of 200 with 9 blocks, eight take 160 and
  // the last 170 - 160 = 10; for 84 percent with 8 blocks, seven take 140 and the last 28.
  if (made >= 2) widths.back() = std::min(percent, 100.0) / 100 * width - (made - 1) * width / 10;
  return widths;
}

int menu_frame(std::string_view text) {
  int n = leading_whole_number(text);
  return n >= 1 ? n : 1;
}

// A title found anywhere in the name decides, with case counting, so "Snap 2" is an action game.
// Quizzes are tried first and win if a name holds titles of both lists.
GameKind kind_of_game(std::string_view name) {
  static constexpr std::array<std::string_view, 6> quizzes = {
      "Bubble Pop", "It Takes Two", "Match The Sounds", "Shutter Click", "The Minute Quiz", "Shadow Match"};
  static constexpr std::array<std::string_view, 6> arcades = {
      "Snap", "Radovud Izidiv", "Word Builder", "Vevire Vuvadu", "Dur Ide Dirirazivod", "Vorare Ruzado"};
  for (auto title : quizzes)
    if (name.find(title) != std::string_view::npos) return GameKind::quiz;
  for (auto title : arcades)
    if (name.find(title) != std::string_view::npos) return GameKind::action;
  // Whatever neither list knows lands here, an empty name included.
  return GameKind::music;
}

std::string_view kind_name(GameKind kind) {
  switch (kind) {
    case GameKind::quiz:
      return "Quizzes";
    case GameKind::action:
      return "Action games";
    case GameKind::music:
      return "Music";
  }
  // Reached only by a value cast to GameKind that is none of its enumerators.
  return "";
}

std::optional<std::string> book_title(const platform::Array& categories, std::string_view level,
                                      std::string_view unit) {
  double n = platform::parse_int(level, 10);
  if (platform::is_nan(n)) return std::nullopt;
  // A level of "03" is looked up as "3", while the unit is compared as it stands, so a unit "03"
  // does not match "3".
  std::string level_text = platform::number_text(n);
  std::optional<std::string> title;
  for (const platform::Value& category : categories) {
    auto record = category.record();
    if (!record) continue;
    auto books = record->get(statics::CAT_BOOKS_STATIC).array();
    if (!books) continue;
    for (const platform::Value& book : *books) {
      auto b = book.record();
      if (!b) continue;
      if (b->text(statics::BOOKS_LEVEL_STATICS) == level_text &&
          b->text(statics::BOOKS_UNIT_STATICS) == unit) {
        // A matching book without a title gives an empty text, not nullopt, so the caller can
        // still tell it was found.
        title = b->text(statics::BOOKS_TITLE_STATICS).value_or("");
        break;  // the first of this category; a later category's replaces it
      }
    }
  }
  return title;
}

}  // namespace lendora::score_rules
