// The dynamic-text rules the system leans on, in one place.
//
// Records read from XML keep their values as text and compare them as text;
// where a number is needed the same few conversions are used everywhere:
//  - parse_int: whole number from the leading digits ("12abc" -> 12), NaN when
//    there are none;
//  - parse_float: number from the leading numeric text, NaN when none;
//  - to_number: the whole text as a number (blank -> 0), NaN otherwise;
//  - to_int: a number to a 32-bit whole number, NaN and infinities -> 0;
//  - number_text: the shortest text that reads back as the same number;
//  - loose_equals: the loose equality of two values (a text against a number
//    by converting the text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// radix 0: decimal, or hexadecimal after "0x" (as the runtime's parseInt does).
double parse_int(std::string_view text, int radix = 0);
double parse_float(std::string_view text);
double to_number(std::string_view text);
int32_t to_int(double number);
std::string number_text(double number);
bool is_nan(double number);

class Value;
using Array = std::vector<Value>;
class Record;
using ArrayRef = std::shared_ptr<Array>;
using RecordRef = std::shared_ptr<Record>;
// Anything else a record may carry (a display object, a sound): shared, opaque.
using ObjectRef = std::shared_ptr<void>;

// One dynamic value: undefined (absent), null, a truth value, a number, a text,
// or a shared array, record or object. Arrays and records are held by
// reference, as the system's data shares them between owners.
class Value {
 public:
  struct Null {
    friend bool operator==(Null, Null) { return true; }
  };
  using Storage =
      std::variant<std::monostate, Null, bool, double, std::string, ArrayRef, RecordRef, ObjectRef>;

  Value() = default;
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(unsigned n) : v_(static_cast<double>(n)) {}
  Value(double n) : v_(n) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(ArrayRef a) : v_(std::move(a)) {}
  Value(RecordRef r) : v_(std::move(r)) {}
  template <class T>
  requires(!std::is_same_v<T, Array> && !std::is_same_v<T, Record> && !std::is_same_v<T, void>)
      Value(std::shared_ptr<T> o)
      : v_(std::static_pointer_cast<void>(std::move(o))) {}

  bool is_undefined() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_null() const { return std::holds_alternative<Null>(v_); }
  // Undefined or null: "no value".
  bool is_nullish() const { return is_undefined() || is_null(); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_number() const { return std::holds_alternative<double>(v_); }
  bool is_string() const { return std::holds_alternative<std::string>(v_); }
  bool is_array() const { return std::holds_alternative<ArrayRef>(v_); }
  bool is_record() const { return std::holds_alternative<RecordRef>(v_); }
  bool is_object() const { return std::holds_alternative<ObjectRef>(v_); }

  // The text form: a text as it is, a number by number_text, true/false,
  // "null", "undefined", arrays joined by commas.
  std::string text() const;
  // The number form (to_number of a text, 1/0 for truth values, NaN else).
  double number() const;
  // Truthiness: false for undefined, null, false, 0, NaN and "".
  bool truthy() const;

  const std::string* as_string() const { return std::get_if<std::string>(&v_); }
  ArrayRef array() const;
  RecordRef record() const;
  template <class T>
  std::shared_ptr<T> object() const {
    if (auto* o = std::get_if<ObjectRef>(&v_)) return std::static_pointer_cast<T>(*o);
    return nullptr;
  }

  const Storage& storage() const { return v_; }
  // Strict equality: same kind and same value; arrays, records and objects by identity.
  friend bool operator==(const Value& a, const Value& b);

 private:
  Storage v_;
};

// A plain key-value record whose keys keep the order they were first set in.
class Record {
 public:
  Record() = default;
  Record(std::initializer_list<std::pair<const std::string, Value>> init);

  bool has(std::string_view key) const;
  // The value, or undefined when the key is absent.
  const Value& get(std::string_view key) const;
  // The text of a value, or nullopt when the key is absent.
  std::optional<std::string> text(std::string_view key) const;
  void set(std::string_view key, Value value);
  bool erase(std::string_view key);
  Value& operator[](std::string_view key);
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, Value>> entries_;
};

// Loose equality: undefined and null equal each other; a text and a number
// compare as numbers, the text converted by to_number; a truth value counts
// as 1 or 0 against anything but a truth value; all else is strict equality.
bool loose_equals(const Value& a, const Value& b);

inline RecordRef make_record(std::initializer_list<std::pair<const std::string, Value>> init = {}) {
  return std::make_shared<Record>(init);
}
inline ArrayRef make_array(std::initializer_list<Value> init = {}) {
  return std::make_shared<Array>(init);
}

}  // namespace platform
