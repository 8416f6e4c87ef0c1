#include "app/misc_package/reply_rules.h"

#include "platform/xml/xml.h"

namespace lendora {

std::string_view status_text(std::string_view reply) {
  constexpr std::string_view blank = " \t\r\n";
  size_t first = reply.find_first_not_of(blank);
  if (first == std::string_view::npos) return {};
  size_t last = reply.find_last_not_of(blank);
  return reply.substr(first, last - first + 1);
}

bool is_status(std::string_view reply, std::string_view word) {
  return status_text(reply) == word;
}

bool is_account_reply(std::string_view reply) {
  // The parser takes no text with a NUL in it; said here too, so the rule
  // holds whatever parser stands behind it.
  if (reply.find('\0') != std::string_view::npos) return false;
  auto parsed = platform::xml::Document::parse(reply);
  if (!parsed || !parsed->root()) return false;
  auto id = parsed->root().child("studentID");
  if (!id) return false;
  std::string text = id.text();
  std::string_view digits = status_text(text);
  // Whole and of a sensible length: an ID is a database key, not a number to compute with.
  if (digits.empty() || digits.size() > 18) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace lendora
