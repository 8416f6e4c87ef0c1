/*
 * Parses and checks text that arrives in requests: whole numbers, date-times, e-mail addresses,
 * separated lists and the JSON of a user switch. Bad input comes back as nullopt or false. The
 * ranges of ids and scores are left to the caller.
 */
#include "tools/sample_service/rules.h"

#include <ctime>

#include <nlohmann/json.hpp>

namespace lendora::tools {

std::optional<int> parse_whole(std::string_view text) {
  // Nine digits keep the sum inside a 32-bit int: the largest value is 999999999. Empty text is no
  // number, rather than 0.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool is_datetime(std::string_view t) {
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
    return false;
  // The separators tested above fix where each part starts, and parse_whole refuses a sign or
  // blank inside one.
  auto part = [&](size_t at, size_t n) { return parse_whole(t.substr(at, n)); };
  auto y = part(0, 4), mo = part(5, 2), d = part(8, 2), h = part(11, 2), mi = part(14, 2), s = part(17, 2);
  return y && mo && d && h && mi && s && *mo >= 1 && *mo <= 12 && *d >= 1 && *d <= 31 && *h <= 23 &&
         *mi <= 59 && *s <= 59;
}

bool is_email(std::string_view t) {
  auto at = t.find('@');
  if (at == 0 || at == std::string_view::npos || t.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view domain = t.substr(at + 1);
  auto dot = domain.find('.');
  // back() is reached only when a dot was found, so the domain is not empty there.
  if (dot == 0 || dot == std::string_view::npos || domain.back() == '.') return false;
  for (char c : t)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    auto p = text.find(sep, start);
    // Empty pieces are kept: "3,,5" gives "3", "" and "5", and empty text gives one empty piece.
    out.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) return out;
    start = p + 1;
  }
}

std::string now_datetime() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills a tm of our own, since requests are answered on several threads.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::optional<SwitchData> parse_switch_data(std::string_view json_text) {
  using nlohmann::json;
  json j = json::parse(json_text, nullptr, false);
  // Element 0 is the new user, element 1 the previous one, and up to two blocks of scores follow.
  if (j.is_discarded() || !j.is_array() || j.size() < 2 || j.size() > 4) return std::nullopt;
  try {
    SwitchData d;
    d.new_login = j[0].at("newUserID").get<std::string>();
    d.new_password = j[0].at("newUserPassword").get<std::string>();
    d.previous_id = j[1].at("userIdx").get<int>();
    d.previous_type = j[1].value("userType", std::string());
    for (size_t i = 2; i < j.size(); ++i) {
      std::string about = j[i].at("about").get<std::string>();
      for (const auto& s : j[i].at("scores")) {
        int id = s.at("id").get<int>();
        int score = s.at("score").get<int>();
        std::string dt = s.contains("datetime") ? s.at("datetime").get<std::string>() : std::string();
        if (about == "speechScores")
          d.speech_scores.push_back({id, score, std::nullopt});
        else if (about == "gameScores")
          d.game_scores.push_back({id, score, dt});
        else
          return std::nullopt;
      }
    }
    return d;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace lendora::tools
