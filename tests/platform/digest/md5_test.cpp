/*
 * Checks md5_hex against known digests, in lower case, and that a non-ASCII letter changes the
 * digest while its length stays 32 digits.
 */
#include "platform/digest/md5.h"

#include <gtest/gtest.h>

TEST(Md5, LowerCaseHexOfUtf8Bytes) {
  struct Case {
    const char* text;
    const char* hex;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"the cat sat on the mat", "03b8b4cdda05e6fef0ffd0c154ff8d65"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hex, platform::md5_hex(c.text)) << c.text;
  EXPECT_EQ(32u, platform::md5_hex("Zoë").size());
  EXPECT_NE(platform::md5_hex("Zoe"), platform::md5_hex("Zoë"));
}
