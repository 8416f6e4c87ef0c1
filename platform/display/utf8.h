// UTF-8 to code points and back; a bad byte becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u32string utf8_to_u32(std::string_view s);
std::string u32_to_utf8(std::u32string_view s);

}  // namespace platform
