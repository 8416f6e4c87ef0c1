// The field rules the account screens share: a field shows its hint until
// it is typed into, takes the hint back when it is left empty (or holding a
// single blank), and a password field masks what is typed but never its hint.
#pragma once

#include <string_view>

#include "platform/display/text_field.h"

namespace lendora::hint_field {

inline bool blank(std::string_view text) {
  return text.empty() || text == " ";
}

// Focus in: a field that shows its hint is emptied; a password field masks.
inline void focus_in(platform::TextField& field, std::string_view hint, bool password) {
  if (field.text() == hint) field.set_text("");
  if (password) field.set_display_as_password(true);
}

// Focus out: an empty or blank field gets its hint back, unmasked.
inline void focus_out(platform::TextField& field, std::string_view hint, bool password) {
  if (!blank(field.text())) return;
  if (password) field.set_display_as_password(false);
  field.set_text(hint);
}

// Whether the field shows its hint (a password field: unmasked).
inline bool shows_hint(const platform::TextField& field, std::string_view hint, bool password) {
  return field.text() == hint && !(password && field.display_as_password());
}

}  // namespace lendora::hint_field
