#pragma once
// Checks the service applies to the text of form fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sample_service/store.h"

namespace lendora::tools {

// Decimal digits only (no sign, no blanks), at most 9 of them.
std::optional<int> parse_whole(std::string_view text);
// "YYYY-MM-DD hh:mm:ss" with every part in range.
bool is_datetime(std::string_view text);
// One "@" with text on both sides and a "." in the domain; no blanks.
bool is_email(std::string_view text);
std::vector<std::string> split(std::string_view text, char sep);
// The current local time in the date-time form above.
std::string now_datetime();

// The `data` field of a switch of user.
struct SwitchData {
  std::string new_login;
  std::string new_password;
  int previous_id = 0;
  std::string previous_type;
  std::vector<SpeechScore> speech_scores;
  std::vector<GameScore> game_scores;  // datetime empty when the record had none
};
std::optional<SwitchData> parse_switch_data(std::string_view json_text);

}  // namespace lendora::tools
