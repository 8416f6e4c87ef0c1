/*
 * Converts between text, numbers and dynamic values, and implements the value and record types on
 * top of those conversions. The text parsers share trimming and a scanner that measures how much
 * of a text is numeric; they differ in whether trailing characters are ignored or make the result
 * NaN. A value's text, number and loose comparison all go through these same functions, so a
 * change to one parser also changes how values compare. Records are flat lists searched from the
 * front, which keeps keys in insertion order.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// Letters count from 10 in either case, so 'f' and 'F' are 15. Other characters give 99, above any
// radix up to 36, so the caller's test against the radix rejects them too.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Length of the longest prefix of s that is a decimal number text
// (sign, digits, optional fraction, optional exponent).
size_t numeric_prefix(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  // A lone sign or point has no digits and is not a number, while "5." and ".5" both pass.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t exp_digits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++exp_digits;
    // The exponent is taken only if it has a digit: "12e+3" gives 5, but "12e+" gives 2 and leaves
    // the rest unread.
    if (exp_digits) i = j;
  }
  return i;
}

double strtod_view(std::string_view s) {
  // strtod needs a terminating zero, which a view does not promise.
  std::string copy(s);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

bool is_nan(double number) {
  return std::isnan(number);
}

double parse_int(std::string_view text, int radix) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // The sign is already gone here, so "-0x1F" becomes "1F" in radix 16: 1 * 16 + 15 = 31, returned
  // as -31.
  if ((radix == 16 || radix == 0) && s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    radix = 16;
  }
  if (radix == 0) radix = 10;
  // Accumulating in a double means a very long run of digits loses precision instead of
  // overflowing an integer.
  double value = 0;
  size_t used = 0;
  for (char c : s) {
    int d = digit_value(c);
    if (d >= radix) break;
    value = value * radix + d;
    ++used;
  }
  // No digit was read, as in "abc", a blank text or a bare "0x".
  if (used == 0) return kNaN;
  return negative ? -value : value;
}

double parse_float(std::string_view text) {
  std::string_view s = trim(text);
  size_t n = numeric_prefix(s);
  // The scanner knows only digits, so the word is tried here. It is matched as a prefix, so text
  // after "Infinity" is ignored, as it is after a number.
  if (n == 0) {
    std::string_view rest = s;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      negative = rest.front() == '-';
      rest.remove_prefix(1);
    }
    if (rest.substr(0, 8) == "Infinity")
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return kNaN;
  }
  return strtod_view(s.substr(0, n));
}

double to_number(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return 0;
  // A bare "0x" is too short for this branch and ends as NaN below, because only its "0" is
  // numeric. So does a signed form such as "-0x10".
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = parse_int(s, 16);
    // parse_int stops quietly at the first bad digit, so "0x1G" would pass as 1 without this
    // check.
    for (char c : s.substr(2))
      if (digit_value(c) >= 16) return kNaN;
    return v;
  }
  if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  size_t n = numeric_prefix(s);
  // The whole text must be numeric: "12abc" has a prefix of 2 out of 5 characters and gives NaN.
  if (n != s.size()) return kNaN;
  return strtod_view(s);
}

int32_t to_int(double number) {
  if (!std::isfinite(number)) return 0;
  double t = std::trunc(number);
  // Wrap modulo 2^32 as the runtime's int conversion does.
  double m = std::fmod(t, 4294967296.0);
  // fmod keeps the sign of its argument, and a negative double must not be cast to unsigned. For
  // -1 this gives 4294967295, which becomes -1 again; 3000000000 comes out as -1294967296.
  if (m < 0) m += 4294967296.0;
  uint32_t u = static_cast<uint32_t>(m);
  return static_cast<int32_t>(u);
}

std::string number_text(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so it prints without a sign.
  if (number == 0) return "0";
  // Below 1e21 a whole number has at most 21 digits, which fit the buffer with a sign.
  if (std::trunc(number) == number && std::fabs(number) < 1e21) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, 0);
    return std::string(buf, r.ptr);
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, number);
  std::string s(buf, r.ptr);
  // to_chars may choose scientific form for small numbers; keep "e-7" style
  // as the runtime does ("1e-7"), and make sure positive exponents carry "+".
  auto e = s.find('e');
  if (e != std::string::npos && e + 1 < s.size() && s[e + 1] != '-' && s[e + 1] != '+')
    return s.substr(0, e + 1) + "+" + s.substr(e + 1);
  return s;
}

std::string Value::text() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return "undefined";
        else if constexpr (std::is_same_v<T, Null>)
          return "null";
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, double>)
          return number_text(v);
        else if constexpr (std::is_same_v<T, std::string>)
          return v;
        else if constexpr (std::is_same_v<T, ArrayRef>) {
          std::string out;
          // A null array reference gives the same empty text as an array without items.
          if (!v) return out;
          for (size_t i = 0; i < v->size(); ++i) {
            if (i) out += ',';
            const Value& item = (*v)[i];
            // Undefined and null items leave their place empty, so 1, null, "a" becomes "1,,a".
            // Nested arrays are joined by the same rule.
            if (!item.is_nullish()) out += item.text();
          }
          return out;
        } else if constexpr (std::is_same_v<T, RecordRef>)
          return "[object Object]";
        else
          return "[object]";
      },
      v_);
}

double Value::number() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* s = std::get_if<std::string>(&v_)) return to_number(*s);
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  // Null counts as 0, while undefined, arrays, records and objects fall through to NaN.
  if (is_null()) return 0;
  return kNaN;
}

bool Value::truthy() const {
  if (is_nullish()) return false;
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* d = std::get_if<double>(&v_)) return *d != 0 && !std::isnan(*d);
  if (auto* s = std::get_if<std::string>(&v_)) return !s->empty();
  // Only the reference is tested, so an empty array is truthy.
  if (auto* a = std::get_if<ArrayRef>(&v_)) return *a != nullptr;
  if (auto* r = std::get_if<RecordRef>(&v_)) return *r != nullptr;
  if (auto* o = std::get_if<ObjectRef>(&v_)) return *o != nullptr;
  return false;
}

ArrayRef Value::array() const {
  if (auto* a = std::get_if<ArrayRef>(&v_)) return *a;
  return nullptr;
}

RecordRef Value::record() const {
  if (auto* r = std::get_if<RecordRef>(&v_)) return *r;
  return nullptr;
}

bool operator==(const Value& a, const Value& b) {
  // The variant compares the kind first, then the value. NaN therefore differs from itself, and
  // shared references compare by address.
  return a.v_ == b.v_;
}

bool loose_equals(const Value& a, const Value& b) {
  if (a.is_nullish() && b.is_nullish()) return true;
  if (a.is_string() && b.is_number()) return to_number(*a.as_string()) == b.number();
  if (a.is_number() && b.is_string()) return to_number(*b.as_string()) == a.number();
  // The truth value becomes a number and the comparison starts again: true against "1" turns into
  // 1 against "1" and holds. Null against false becomes null against 0 and fails, as null is not
  // converted.
  if (a.is_bool() && !b.is_bool()) return loose_equals(Value(a.number()), b);
  if (b.is_bool() && !a.is_bool()) return loose_equals(a, Value(b.number()));
  return a == b;
}

Record::Record(std::initializer_list<std::pair<const std::string, Value>> init) {
  // Going through set() means a repeated key keeps its first position and takes its last value.
  for (auto& [k, v] : init) set(k, v);
}

bool Record::has(std::string_view key) const {
  for (auto& e : entries_)
    if (e.first == key) return true;
  return false;
}

const Value& Record::get(std::string_view key) const {
  // One shared value answers for missing keys, so a reference can be returned without adding an
  // entry.
  static const Value undefined;
  for (auto& e : entries_)
    if (e.first == key) return e.second;
  return undefined;
}

// A key that is present but holds undefined gives the text "undefined", not nullopt.
std::optional<std::string> Record::text(std::string_view key) const {
  for (auto& e : entries_)
    if (e.first == key) return e.second.text();
  return std::nullopt;
}

void Record::set(std::string_view key, Value value) {
  (*this)[key] = std::move(value);
}

bool Record::erase(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->first == key) {
      entries_.erase(it);
      return true;
    }
  return false;
}

Value& Record::operator[](std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return e.second;
  // A missing key is appended as undefined, so even reading through this operator adds it.
  // Appending may move the entries, which invalidates references obtained earlier.
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

}  // namespace platform
