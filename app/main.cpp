#include "app/main.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/misc_package/statics.h"

namespace lendora {
namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos) {
      parts.push_back(text);
      return parts;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
}

bool loosely_equal(const platform::Value& a, const platform::Value& b) {
  if (a.is_nullish() && b.is_nullish()) return true;
  if (a.is_string() && b.is_number()) return platform::loose_equals(*a.as_string(), b.number());
  if (a.is_number() && b.is_string()) return platform::loose_equals(*b.as_string(), a.number());
  if (a.is_bool() && !b.is_bool()) return loosely_equal(platform::Value(a.number()), b);
  if (b.is_bool() && !a.is_bool()) return loosely_equal(a, platform::Value(b.number()));
  return a == b;
}

}  // namespace

main::main() {
  instance = this;
}

main::~main() {
  if (instance == this) instance = nullptr;
}

int64_t main::epoch_ms() {
  if (wall_clock_ms) return wall_clock_ms();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string main::date_calculator_function() {
  std::time_t seconds = static_cast<std::time_t>(epoch_ms() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

int main::score_string_to_percent_function(std::string_view score) {
  // Whole-number arithmetic: the floating form 100 / m * a rounds 11/11 up
  // to 101.
  size_t slash = score.find('/');
  if (slash == std::string_view::npos) return 0;
  double achieved = platform::parse_int(score.substr(0, slash));
  double maximum = platform::parse_int(score.substr(slash + 1));
  if (std::isnan(achieved) || std::isnan(maximum) || maximum == 0) return 0;
  if (std::fabs(achieved) > 1e15 || std::fabs(maximum) > 1e15) return 0;
  long long n = 100 * static_cast<long long>(achieved), m = static_cast<long long>(maximum);
  long long quotient = n / m, remainder = n % m;
  if (remainder != 0 && ((remainder > 0) == (m > 0))) ++quotient;
  return platform::to_int(static_cast<double>(quotient));
}

int main::date_compare_function(double first_ms, double second_ms) {
  if (first_ms == second_ms) return 0;
  if (first_ms > second_ms) return 1;
  return -1;
}

double main::date_time_to_ms(std::string_view date_time) {
  size_t space = date_time.find(' ');
  std::string_view date = date_time.substr(0, space);
  std::string_view time;
  if (space != std::string_view::npos) {
    time = date_time.substr(space + 1);
    time = time.substr(0, time.find(' '));
  }
  auto date_parts = split(date, '-');
  if (date_parts.size() < 3) return NAN;
  double fields[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 3; ++i) fields[i] = platform::to_number(date_parts[i]);
  // A date without a time of day stands for its midnight.
  if (space != std::string_view::npos) {
    auto time_parts = split(time, ':');
    if (time_parts.size() < 3) return NAN;
    for (int i = 0; i < 3; ++i) fields[3 + i] = platform::to_number(time_parts[i]);
  }
  for (double f : fields)
    if (!std::isfinite(f)) return NAN;
  std::tm local{};
  local.tm_year = static_cast<int>(fields[0]) - 1900;
  local.tm_mon = static_cast<int>(fields[1]) - 1;
  local.tm_mday = static_cast<int>(fields[2]);
  local.tm_hour = static_cast<int>(fields[3]);
  local.tm_min = static_cast<int>(fields[4]);
  local.tm_sec = static_cast<int>(fields[5]);
  local.tm_isdst = -1;
  std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return NAN;
  return static_cast<double>(seconds) * 1000.0;
}

std::string main::get_cat_syntax_function(std::string_view app_level) {
  if (app_level == "kindergarten") return statics::CAT_K_STATIC;
  if (app_level == "primary") return statics::CAT_LP_STATIC;
  if (app_level == "lendora") return statics::CAT_B_STATIC;
  if (app_level == "tphonics") return statics::CAT_TP_STATIC;
  return "";
}

std::string main::url_converting_function(std::string_view native_path) {
  return "file://" + std::string(native_path);
}

void main::remove_duplicate_function(platform::Array& array) {
  platform::Array kept;
  for (auto& item : array) {
    bool seen = false;
    for (auto& k : kept)
      if (loosely_equal(k, item)) {
        seen = true;
        break;
      }
    if (!seen) kept.push_back(item);
  }
  array = std::move(kept);
}

}  // namespace lendora
