// How the application reads the service's replies: a status word compared
// whole, and the one test of whether a reply is an account document.
#pragma once

#include <string_view>

namespace lendora {

// The reply with surrounding spaces, tabs, CR and LF left out: what is
// compared with a status word ("OK", "INVALIDUSER", ...), so a line break the
// service adds never turns a refusal into something else.
std::string_view status_text(std::string_view reply);
bool is_status(std::string_view reply, std::string_view word);

// A typed login's or a switch of user's reply is an account only when it is
// a well-formed document whose root has a studentID child holding a whole
// number. An error page sent with status 200, an empty root, or a document
// cut by a NUL byte is not.
bool is_account_reply(std::string_view reply);

}  // namespace lendora
