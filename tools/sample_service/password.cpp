/*
 * Turns a clear-text password into a random salt plus a derived key, and later tests a candidate
 * by deriving again with the stored salt and iteration count. Both directions use one helper, so
 * storing and checking cannot drift apart.
 */
#include "tools/sample_service/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lendora::tools {
namespace {

constexpr int kSaltBytes = 16;
// Stored keys of another length are refused by check_password, so a change here makes existing
// hashes fail.
constexpr int kKeyBytes = 32;

std::optional<std::string> derive(std::string_view password, const std::string& salt, int iterations) {
  std::string key(kKeyBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kKeyBytes,
                        reinterpret_cast<unsigned char*>(key.data())) != 1)
    return std::nullopt;
  return key;
}

}  // namespace

std::optional<PasswordHash> hash_password(std::string_view password, int iterations) {
  if (iterations < 1) return std::nullopt;
  PasswordHash h;
  h.iterations = iterations;
  h.salt.assign(kSaltBytes, '\0');
  // A fresh salt for each call gives equal passwords different keys.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(h.salt.data()), kSaltBytes) != 1) return std::nullopt;
  auto key = derive(password, h.salt, iterations);
  if (!key) return std::nullopt;
  h.key = std::move(*key);
  return h;
}

bool check_password(std::string_view password, const PasswordHash& stored) {
  // The compare below reads kKeyBytes from both buffers, so the length must be settled first.
  if (stored.iterations < 1 || stored.key.size() != kKeyBytes) return false;
  auto key = derive(password, stored.salt, stored.iterations);
  // Constant-time compare so that timing does not tell how much of a guess was right.
  return key && CRYPTO_memcmp(key->data(), stored.key.data(), kKeyBytes) == 0;
}

}  // namespace lendora::tools
