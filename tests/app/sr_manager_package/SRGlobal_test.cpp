/*
 * Checks the static helpers that build paths, file names, service addresses and unit names, and
 * the rule for which server text may become part of a file name. The helpers work from their
 * arguments and from process-wide settings, the private folder and the operating system's
 * description. Each test therefore sets the setting it depends on before it compares exact
 * strings.
 */
#include "app/sr_manager_package/SRGlobal.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "platform/storage/storage.h"

using lendora::SRGlobal;

TEST(SRGlobal, PathsAndNames) {
  platform::storage::set_private_dir("/data/app");
  EXPECT_EQ("/data/app/SR/", SRGlobal::GetRootDir());
  EXPECT_EQ("/data/app/SR/Raw/", SRGlobal::GetRawFilesFolderDir());
  EXPECT_EQ("/data/app/SR/AMFiles/", SRGlobal::GetAMFolderDir());
  // Passing false drops the closing slash and changes nothing else.
  EXPECT_EQ("/data/app/SR/AMFiles", SRGlobal::GetAMFolderDir(false));
  EXPECT_EQ("/data/app/SR/main.dict", SRGlobal::GetMainDictDir());
  EXPECT_EQ("/data/app/SR/app0/SRList.xml", SRGlobal::GetListFileDir(0));
  EXPECT_EQ("/data/app/SR/app0/2_3/", SRGlobal::GetStorageDir(0, 2, 3));
  EXPECT_EQ("/data/app/SR/SRScoreks7.xml", SRGlobal::GetScoreXMLFileDir("k", "s", 7));
  // A word's sound file joins prefix and word, while a sentence's takes one ready name, such as
  // the MD5 of its text.
  EXPECT_EQ("/data/app/SR/app0/1_2/k1u2_cat.mp3", SRGlobal::GetWordMP3FileDir(0, 1, 2, 1, "k1u2_", "cat"));
  EXPECT_EQ("/data/app/SR/app0/1_2/abc.mp3", SRGlobal::GetSentenceMP3FileDir(0, 1, 2, 0, "abc"));
  EXPECT_EQ("0_1", SRGlobal::GetLevelUnitName(0, 1));
  EXPECT_EQ("p_cat.gram", SRGlobal::GetWordFileName("p_", "cat", ".gram"));
  EXPECT_EQ("p.lm", SRGlobal::GetSentenceFileName("p", ".lm"));
  // Mode 0 returns the prefix alone, as the sentences of a unit share their files. Mode 1 adds the
  // word.
  EXPECT_EQ("p", SRGlobal::GetSwitchModeName("p", 0, "cat"));
  EXPECT_EQ("pcat", SRGlobal::GetSwitchModeName("p", 1, "cat"));
  // Only names ending in .gram with something before the ending are kept, so ".gram" and "b.mp3"
  // drop out. The rest are joined by "&", a character that the name rule below refuses.
  EXPECT_EQ("a.gram", SRGlobal::CombineWordsFileName({".gram", "a.gram", "b.mp3"}));
  EXPECT_EQ("a.gram&b.gram", SRGlobal::CombineWordsFileName({"a.gram", "b.gram"}));
  EXPECT_EQ("", SRGlobal::CombineWordsFileName({}));
  EXPECT_EQ("u/getSpeechWords.php", SRGlobal::GetDownloadPHPURL("u/", 1));
  EXPECT_EQ("u/getSpeechSentences.php", SRGlobal::GetDownloadPHPURL("u/", 0));
  EXPECT_EQ("u/setSpeechWordScore.php", SRGlobal::GetUploadPHPURL("u/", 1));
  EXPECT_EQ("u/setSpeechSentenceScore.php", SRGlobal::GetUploadPHPURL("u/", 0));
  EXPECT_EQ("u/setSpeechWordsScore.php", SRGlobal::GetUploadScoresPHPURL("u/", 1));
  // Ten units need both a first argument of 1 and a level above 0 here; the other two combinations
  // give five.
  EXPECT_EQ(5, SRGlobal::GetMaxNumOfUnits(1, 0));
  EXPECT_EQ(10, SRGlobal::GetMaxNumOfUnits(1, 4));
  EXPECT_EQ(5, SRGlobal::GetMaxNumOfUnits(0, 4));
  EXPECT_EQ("s3", SRGlobal::GetNeedUpdateVersionUnitName(0, 3));
  EXPECT_EQ("w3", SRGlobal::GetNeedUpdateVersionUnitName(1, 3));
  // Pinning the sizes makes an entry added or lost by accident show up.
  EXPECT_EQ(43u, SRGlobal::EXCLUSION_WORD_LIST.size());
  EXPECT_EQ(7u, SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST.size());
}

TEST(SRGlobal, DeviceTypeFollowsTheOperatingSystemsDescription) {
  // The description is a global that other tests may read, so it is put back at the end. The
  // checks use EXPECT and not ASSERT, so a failed one does not skip that step.
  std::string saved = lendora::statics::CURRENT_OS_STATIC;
  lendora::statics::CURRENT_OS_STATIC = "iPhone OS 17";
  EXPECT_EQ("apple", SRGlobal::GetDeviceType());
  lendora::statics::CURRENT_OS_STATIC = "Linux 5.10";
  EXPECT_EQ("android", SRGlobal::GetDeviceType());
  lendora::statics::CURRENT_OS_STATIC = saved;
}

TEST(SRGlobal, NameRuleForServerTextInFileNames) {
  struct Case {
    std::string name;
    bool safe;
  };
  // Spaces and non-ASCII letters pass. Refused are the empty name, the two dot names, both
  // slashes, the colon, the ampersand and control characters including DEL. The explicit length 5
  // keeps the NUL inside its string, where a plain literal would end at it.
  const Case cases[] = {{"k1u1_cat.gram", true},
                        {"SRScoreks7.xml", true},
                        {"zoë.mp3", true},
                        {"with space.mp3", true},
                        {"", false},
                        {".", false},
                        {"..", false},
                        {"a/b.mp3", false},
                        {"a\\b.mp3", false},
                        {"c:x.mp3", false},
                        {"a&b.gram", false},
                        {"tab\t.mp3", false},
                        {"nl\n.mp3", false},
                        {std::string("nul\0x", 5), false},
                        {"del\x7f", false}};
  for (const auto& c : cases) EXPECT_EQ(c.safe, SRGlobal::IsSafeFileNameSegment(c.name)) << c.name;
  platform::storage::set_private_dir("/data/app");
  EXPECT_EQ("/data/app/SR/SRScoreks7.xml", SRGlobal::GetSafeScoreXMLFileDir("k", "s", 7));
  // An unsafe part in either place gives an empty path and not a cleaned-up one, so callers have
  // to read "" as having no score file.
  EXPECT_EQ("", SRGlobal::GetSafeScoreXMLFileDir("../k", "s", 7));
  EXPECT_EQ("", SRGlobal::GetSafeScoreXMLFileDir("k", "s/x", 7));
}
