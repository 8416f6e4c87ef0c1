// JSON text of the system's values, and values from JSON text. The only
// place that includes the (heavy) JSON library.
//
// Encoding follows the rules of the system's original runtime: record keys
// keep their order, an undefined record value is left out (and is null in an
// array), NaN and infinities are null, whole numbers have no fraction part,
// non-ASCII text stays UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/value.h"

namespace platform {

std::string to_json(const Value& value);
// Objects become records (keys in text order), arrays arrays, numbers doubles.
Result<Value> parse_json(std::string_view text);

}  // namespace platform
