#pragma once

#include <string>
#include <string_view>

namespace platform {

// The MD5 digest of the bytes (a text's UTF-8 bytes) as 32 lower-case hex digits.
std::string md5_hex(std::string_view bytes);

}  // namespace platform
