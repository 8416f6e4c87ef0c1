// The small rules the score reports share: how a score text reads as a
// percentage, how many colour blocks a percentage gets and how wide they
// are, which kind of game a game's name is, and the book title of a level
// and unit in the user model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace lendora::score_rules {

// The leading whole number of a text ("85", "85.6" and "85%" give 85); 0
// when the text does not begin with one.
int leading_whole_number(std::string_view text);

// The percentage of an achieved "/" maximum score, in whole numbers and cut
// toward zero (97/97 gives 100, 2/3 gives 66); 0 for a maximum of 0 or a
// part that is missing or no number.
int achieved_percent(std::string_view score);

// Status texts a score may hold in place of a number.
bool is_not_done(std::string_view score);  // "NOT DONE", "" or " "
inline bool is_attempted(std::string_view score) {
  return score == "Attempted";
}

// The number of colour blocks of a percentage: p / 10, halves up.
int block_count(double percent);
// The widths of the blocks made, left to right, for a marker `width` wide:
// every block but the last a tenth, the last making all together
// percent / 100 of the width (a single block is a tenth whatever p is).
std::vector<double> block_widths(double percent, double width, int made);

// The frame of a book's menu icon from its stored text: the leading whole
// number ("12 15" gives 12), 1 when there is none or it is below 1.
int menu_frame(std::string_view text);

// The kinds of game the score reports sort by, with their ids.
enum class GameKind { quiz = 1, action = 2, music = 3 };
GameKind kind_of_game(std::string_view name);
std::string_view kind_name(GameKind kind);

// The title of the user model's book of that level and unit: the level read
// as a whole number and written back must equal "booklevel", the unit text
// "bookunit"; the last category that holds such a book gives it.
std::optional<std::string> book_title(const platform::Array& categories, std::string_view level,
                                      std::string_view unit);

}  // namespace lendora::score_rules
