/*
 * Checks the rule that decides which pack file names may be turned into a folder name. A name has
 * to pass whole; a refused one gives an empty folder name and a trace, so callers must treat the
 * empty text as no folder.
 */
#include "app/misc_package/pack_file_name.h"

#include <gtest/gtest.h>

#include "platform/core/trace.h"

// The name before ".zip" is compared whole and without regard to case with the reserved ones:
// "XML.zip" fails, "xml2.zip" passes. The extension itself must be in lower case.
TEST(PackFileName, OnlyPlainZipNamesPass) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"red_hen_l0u1.zip", true},
      {"Sun-Day.v5.zip", true},
      {"a.zip", true},
      {"", false},
      {".zip", false},
      {"a.ZIP", false},
      {"a.zip.txt", false},
      {"../x.zip", false},
      {"a/b.zip", false},
      {"a\\b.zip", false},
      {"a..zip", false},
      {"..zip", false},
      {"xml.zip", false},
      {"XML.zip", false},
      {"SR.zip", false},
      {"sr.zip", false},
      {"KOBU.zip", false},
      {"kobu.zip", false},
      {"xml2.zip", true},
      {"red hen.zip", false},
      {"h\xC3\xA9n.zip", false},
      {"/abs.zip", false},
      {"a.zip\n", false},
      // ".zip" before the end: the first and the trailing ".zip" would differ.
      {"a.zipb.zip", false},
      {"a.zip.zip", false},
      {"zip.zip", true},
  };
  for (auto& c : cases) EXPECT_EQ(c.plain, lendora::is_plain_pack_file_name(c.name)) << c.name;
}

TEST(PackFileName, FolderNameOfARefusedNameIsEmptyAndTraced) {
  platform::TraceCapture capture;
  EXPECT_EQ("red_hen", lendora::pack_folder_name("red_hen.zip"));
  EXPECT_EQ("", lendora::pack_folder_name("../../etc.zip"));
  EXPECT_TRUE(capture.contains("../../etc.zip"));
}
