#include "platform/json/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

Json encode(const Value& v) {
  if (v.is_bool()) return *std::get_if<bool>(&v.storage());
  if (v.is_number()) {
    double d = v.number();
    if (!std::isfinite(d)) return nullptr;
    if (d == std::floor(d) && std::fabs(d) < 9.007199254740992e15) return static_cast<int64_t>(d);
    return d;
  }
  if (auto* s = v.as_string()) return *s;
  if (auto a = v.array()) {
    Json out = Json::array();
    for (const auto& item : *a) out.push_back(encode(item));
    return out;
  }
  if (auto r = v.record()) {
    Json out = Json::object();
    for (const auto& [key, item] : r->entries())
      if (!item.is_undefined()) out[key] = encode(item);
    return out;
  }
  return nullptr;
}

Value decode(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return j.get<double>();
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::array: {
      auto a = make_array();
      for (const auto& item : j) a->push_back(decode(item));
      return a;
    }
    case Json::value_t::object: {
      auto r = make_record();
      for (const auto& [key, item] : j.items()) r->set(key, decode(item));
      return r;
    }
    default:
      return nullptr;
  }
}

}  // namespace

std::string to_json(const Value& value) {
  return encode(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<Value> parse_json(std::string_view text) {
  try {
    return decode(Json::parse(text));
  } catch (const Json::exception& e) {
    return make_error(std::string("JSON parse error: ") + e.what());
  }
}

}  // namespace platform
