// What counts as an account reply of the service: a well-formed document
// whose root has a studentID child holding a whole number. Anything else (an
// error page, a reply cut short, a status word) is no account, and nothing of
// it may reach the user files.
#pragma once

#include <string_view>

#include "platform/xml/xml.h"

namespace lendora {

bool is_account_reply(const platform::xml::Document& reply);
bool is_account_reply(std::string_view reply_text);

}  // namespace lendora
