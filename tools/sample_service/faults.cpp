/*
 * Turns fault rules written as text into FaultRule values and picks the one that applies to a
 * request path. Parsing touches no shared state; the rules added afterwards sit in one list behind
 * a mutex, in the order they came. Taking a rule can use it up, so the same path may get a
 * different answer next time.
 */
#include "tools/sample_service/faults.h"

#include <charconv>

namespace lendora::tools {
namespace {

// The entire text must be a number of zero or more: "", "12x", "-1" and a value too large for int
// all give nullopt.
std::optional<int> whole(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// A target without a leading slash must be all that follows the API prefix: with "/api/", "books"
// matches "/api/books" but not "/api/v2/books". One with a slash is compared whole, or as a prefix
// if it ends in "*".
bool matches(const std::string& target, std::string_view path, std::string_view api_prefix) {
  if (target.empty()) return false;
  if (target.front() != '/')
    return path.size() == api_prefix.size() + target.size() && path.starts_with(api_prefix) &&
           path.ends_with(target);
  if (target.back() == '*') return path.starts_with(std::string_view(target).substr(0, target.size() - 1));
  return path == target;
}

}  // namespace

std::optional<FaultRule> parse_fault(std::string_view rule, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  // The first colon ends the target, so a later one can stand in a text value.
  auto colon = rule.find(':');
  if (colon == std::string_view::npos || colon == 0) {
    *error = "a fault rule is TARGET:KEY[=VALUE],...";
    return std::nullopt;
  }
  FaultRule f;
  f.target = std::string(rule.substr(0, colon));
  std::string_view rest = rule.substr(colon + 1);
  // Allows a single action for each rule; delay and times are not actions and combine with any of
  // them.
  auto set_action = [&](FaultRule::Action a) {
    if (f.action != FaultRule::Action::none) {
      *error = "a fault rule takes one of drop, status, truncate, text";
      return false;
    }
    f.action = a;
    return true;
  };
  while (!rest.empty()) {
    auto eq = rest.find('=');
    auto comma = rest.find(',');
    // npos is the largest value, so the minimum picks whichever mark is found, or the whole rest
    // if neither is.
    std::string_view key = rest.substr(0, std::min(eq, comma));
    if (key == "text") {
      if (eq == std::string_view::npos) {
        *error = "text needs a value";
        return std::nullopt;
      }
      if (!set_action(FaultRule::Action::text)) return std::nullopt;
      f.text = std::string(rest.substr(eq + 1));
      // Text takes everything left, commas included, so it has to be the last key: "text=a,b"
      // gives "a,b".
      break;
    }
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    std::optional<int> value;
    // The "=" may belong to a later item: in "drop,status=500" it is at 11, beyond the four
    // characters of "drop".
    if (eq < item.size()) value = whole(item.substr(eq + 1));
    bool needs_value = key != "drop";
    if (needs_value && !value) {
      *error = "\"" + std::string(key) + "\" needs a whole number";
      return std::nullopt;
    }
    if (key == "delay") {
      f.delay_ms = *value;
    } else if (key == "times") {
      if (*value < 1) {
        *error = "times must be at least 1";
        return std::nullopt;
      }
      f.times = *value;
    } else if (key == "drop") {
      if (!set_action(FaultRule::Action::drop)) return std::nullopt;
    } else if (key == "status") {
      if (*value < 100 || *value > 599) {
        *error = "status must be an HTTP status code";
        return std::nullopt;
      }
      if (!set_action(FaultRule::Action::status)) return std::nullopt;
      f.status = *value;
    } else if (key == "truncate") {
      if (!set_action(FaultRule::Action::truncate)) return std::nullopt;
      f.truncate_bytes = static_cast<size_t>(*value);
    } else {
      *error = "unknown fault \"" + std::string(key) + "\"";
      return std::nullopt;
    }
  }
  // "times=2" or "delay=0" alone has no effect to apply.
  if (f.action == FaultRule::Action::none && f.delay_ms == 0) {
    *error = "the rule injects nothing";
    return std::nullopt;
  }
  return f;
}

void Faults::add(FaultRule rule) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(rule));
}

void Faults::clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

// The earliest added rule that matches wins, and the caller gets its own copy.
std::optional<FaultRule> Faults::take(std::string_view path, std::string_view api_prefix) {
  std::lock_guard lock(mutex_);
  for (auto it = rules_.begin(); it != rules_.end(); ++it) {
    if (!matches(it->target, path, api_prefix)) continue;
    FaultRule r = *it;
    // A count of 2 serves two requests before the rule goes; a count of 0 is never lowered, so
    // that rule stays until cleared. The copy is made first because erasing destroys the entry.
    if (it->times > 0 && --it->times == 0) rules_.erase(it);
    return r;
  }
  return std::nullopt;
}

}  // namespace lendora::tools
