/*
 * Accepts a parsed reply when its root's studentID is all digits; the text form parses first and
 * then asks the same question.
 */
#include "app/misc_package/account_reply.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lendora {

bool is_account_reply(const platform::xml::Document& reply) {
  auto root = reply.root();
  if (!root) return false;
  auto id = root.child("studentID");
  if (!id) return false;
  std::string text = id.text();
  // all_of is true for an empty range, so an empty studentID needs its own test.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool is_account_reply(std::string_view reply_text) {
  auto parsed = platform::xml::Document::parse(reply_text);
  return parsed && is_account_reply(*parsed);
}

}  // namespace lendora
