#pragma once
// Salted password hashes (PBKDF2-HMAC-SHA256). Only the salt, the iteration
// count and the derived key are stored; the clear text never is.

#include <optional>
#include <string>
#include <string_view>

namespace lendora::tools {

struct PasswordHash {
  std::string salt;  // raw bytes
  std::string key;   // raw bytes
  int iterations = 0;
};

// nullopt only when the system's random source or the hash fails.
std::optional<PasswordHash> hash_password(std::string_view password, int iterations);
bool check_password(std::string_view password, const PasswordHash& stored);

}  // namespace lendora::tools
