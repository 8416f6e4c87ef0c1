// The dynamic-text rules on any text and any number: no undefined
// behaviour (the float-to-integer conversions included), and the shortest
// number text reads back as the same number.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/target.h"
#include "platform/core/value.h"

namespace {

void number_rules(double x) {
  using namespace platform;
  (void)to_int(x);
  const std::string text = number_text(x);
  const double back = to_number(text);
  if (std::isnan(x))
    fuzz::check(std::isnan(back) && text == "NaN", "NaN does not read back: " + text);
  else
    fuzz::check(back == x, "number text does not read back: " + text);
  fuzz::check(loose_equals(text, x) == !std::isnan(x), "loose equality of a number and its text: " + text);
  (void)Value(x).truthy();
  (void)Value(x).text();
}

}  // namespace

LENDORA_FUZZ_TARGET(value_rules) {
  using namespace platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int radix = size > 0 ? (data[0] % 38) - 1 : 0;  // -1 to 36, the silly ones too
  for (double x :
       {parse_int(text), parse_int(text.substr(size > 0 ? 1 : 0), radix), parse_float(text), to_number(text)})
    number_rules(x);
  // The raw bytes as numbers too: every bit pattern, NaNs and infinities.
  for (size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double x;
    std::memcpy(&x, data + at, sizeof x);
    number_rules(x);
  }
  Value v{std::string(text)};
  (void)v.number();
  (void)v.truthy();
  fuzz::check(v.text() == text, "a text value changed its text");
  return 0;
}
