// Results of operations at the edges (files, XML, HTTP, zip): a value or an
// error with a text fit for the trace and a number the caller may map.
// Nothing here throws; a failure travels to the caller as a value.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
  std::string text;
  // A kind number where the module documents one (HTTP failures, zip
  // errors); 0 where the text is all there is.
  int code = 0;
};

inline Error make_error(std::string text, int code = 0) {
  return Error{std::move(text), code};
}

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }
  // The error text, or "" for a success.
  std::string error_text() const { return ok() ? std::string() : error().text; }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(!ok());
    return *error_;
  }
  std::string error_text() const { return ok() ? std::string() : error_->text; }

 private:
  std::optional<Error> error_;
};

}  // namespace platform
