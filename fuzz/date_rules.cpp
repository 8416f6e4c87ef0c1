// The date and score texts of the score store, any text: a date-time reads
// as an instant or as invalid, never overflowing on the way; a score text
// gives a percentage; comparisons keep their three answers.
#include <cmath>
#include <string>
#include <string_view>

#include "app/main.h"
#include "fuzz/target.h"

LENDORA_FUZZ_TARGET(date_rules) {
  using lendora::main;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double at = main::date_time_to_ms(text);
  fuzz::check(std::isnan(at) || std::isfinite(at), "a date-time read as an infinite instant");
  const double now = main::date_time_to_ms("2026-12-29 10:00:00");
  const int order = main::date_compare_function(at, now);
  fuzz::check(order >= -1 && order <= 1, "a comparison out of its three answers");
  if (std::isnan(at)) fuzz::check(order == -1, "an invalid instant compared as equal or later");
  (void)main::score_string_to_percent_function(text);
  (void)main::user_level_code("p", text);
  return 0;
}
