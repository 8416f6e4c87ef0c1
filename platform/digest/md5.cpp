/*
 * Hashes the bytes in one OpenSSL call, then writes each digest byte as two hex digits, high half
 * first: 0x3F becomes "3f".
 */
#include "platform/digest/md5.h"

#include <openssl/evp.h>

namespace platform {

std::string md5_hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned int i = 0; i < n; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

}  // namespace platform
