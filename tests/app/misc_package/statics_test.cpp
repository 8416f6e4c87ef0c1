/*
 * Checks the values and helpers that the rest of the application shares: version comparison, the
 * letter pool and sound banks, the server base, the update link and the texts for version and
 * system. Much of this is static state that outlives a test. Tests that change a setting or a hook
 * therefore put it back, and the order of setting a value and building the application object
 * matters where the object reads it.
 */
#include "app/misc_package/statics.h"

#include <gtest/gtest.h>

#include "app/main.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"

using lendora::statics;

// Versions are compared part by part, the first difference deciding: in 1.0.9 against 1.0.10 the
// last parts are 9 and 10, so the server is newer. A missing part counts as zero, and a fourth
// part is ignored. Parts too long for a 64-bit integer still compare by value, and a letter ranks
// above a digit. An empty server version never asks for an update.
TEST(Statics, VersionComparison) {
  struct Case {
    const char* installed;
    const char* server;
    bool newer;
  } cases[] = {
      {"1.0.9", "1.0.10", true},
      {"1.0.10", "1.0.9", false},
      {"2.0.0", "10.0.0", true},
      {"1.0.9", "1.1.0", true},
      {"1.1.0", "1.1.0", false},
      {"1.2", "1.2.1", true},
      {"1.2.1", "1.2", false},
      {"1.2", "1.2.0", false},
      {"", "1.0.0", true},
      {"", "", false},
      {"1.0.0", "", false},
      {"1.0.b", "1.0.c", true},
      {"1.0.9", "1.0.a", true},
      {"1.0.009", "1.0.9", false},
      {"1.2.3.4", "1.2.3.9", false},
      {"3", "2.9.9", false},
      {"1.0.99999999999999999999", "1.0.100000000000000000000", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.newer, statics::version_update_function(c.installed, c.server))
        << c.installed << " -> " << c.server;
}

TEST(Statics, VersionComparisonTracesItsVerdict) {
  platform::TraceCapture capture;
  statics::version_update_function("1.0", "1.1");
  statics::version_update_function("1.1", "1.0");
  EXPECT_EQ((std::vector<std::string>{"update", "no need update"}), capture.lines());
}

// These names are interchangeable in stored data: a reader of the text cannot tell which of the
// pair was written.
TEST(Statics, PairsThatShareOneText) {
  EXPECT_EQ(statics::MARKER_TYPE_AVALIABLE, statics::MARKER_TYPE_RETURNED);
  EXPECT_EQ(statics::OBJ_PROP_PHONICS, statics::OBJ_PROP_PHONICSLIST);
  EXPECT_EQ("game_assets/pic", statics::GAMES_PIC_URL);
  EXPECT_EQ("game_assets/vo", statics::GAMES_VO_URL);
  EXPECT_EQ("game_assets/snd", statics::GAMES_SND_URL);
}

TEST(Statics, LetterPoolAndSoundBanks) {
  // The 26 letters and a hyphen at the end, so an index drawn from the whole pool can also give
  // the hyphen.
  ASSERT_EQ(27u, statics::alphabert_array_var.size());
  EXPECT_EQ("a", statics::alphabert_array_var.front());
  EXPECT_EQ("z", statics::alphabert_array_var[25]);
  EXPECT_EQ("-", statics::alphabert_array_var.back());

  // The banks are filled through a lookup by name. This one returns the name itself, so the checks
  // see which sounds are asked for and in which order. Numbering starts at 0 except in the
  // wrong-answer bank, which starts at 1.
  statics::init_sound_banks([](std::string_view name) { return platform::Value(std::string(name)); });
  ASSERT_EQ(7u, statics::question_vo_array_var.size());
  EXPECT_EQ("sound_misc_question_6", statics::question_vo_array_var[6].text());
  ASSERT_EQ(13u, statics::rewards_vo_array.size());
  EXPECT_EQ("sound_correct_12", statics::rewards_vo_array[12].text());
  EXPECT_EQ((platform::Array{"sound_wrong_1", "sound_wrong_2"}), statics::misc_wrong_sound_var);
  EXPECT_EQ((platform::Array{"sound_wrong_again_0", "sound_wrong_again_1"}),
            statics::misc_try_again_sound_var);
  EXPECT_EQ((platform::Array{"sound_answer_0", "sound_answer_1"}), statics::misc_the_ans_is_sound_var);
  EXPECT_EQ((platform::Array{"sound_correct"}), statics::misc_correct_sound_var);
}

TEST(Statics, ServerBaseIsASettingWithAnHttpsDefault) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(0u, statics::app_php_default.rfind("https://", 0));
  EXPECT_TRUE(statics::app_php_default.ends_with("/tablet/php/lendora/"));
  std::string saved = statics::app_php;
  // Given without the final slash, which the setter adds so that script names can be appended
  // directly.
  statics::set_app_php("http://127.0.0.1:8080/tablet/php/lendora");
  EXPECT_EQ("http://127.0.0.1:8080/tablet/php/lendora/", statics::app_php);
  statics::app_php = saved;
}

TEST(Statics, LinkDownloadOpensTheStoredUpdateLink) {
  lendora::main app;
  app.user_data_obj_var = platform::make_record({{statics::LOCAL_UPDATELINK_STATIC, "https://x.test/app"}});
  std::string opened;
  statics::open_url_hook = [&](const std::string& url) { opened = url; };
  statics::link_download_function();
  // The hook refers to the local string and must be cleared before the test ends.
  statics::open_url_hook = nullptr;
  EXPECT_EQ("https://x.test/app", opened);
}

TEST(Statics, InstalledVersionFromTheDescriptor) {
  std::string path = testing::TempDir() + "lendora_descriptor.xml";
  ASSERT_TRUE(platform::storage::write_file(
      path,
      R"(<application xmlns="http://ns.example.com/app/1.0"><versionNumber>1.0.9</versionNumber></application>)"));
  statics::app_descriptor_path = path;
  EXPECT_EQ("1.0.9", statics::get_version_function());
  statics::app_descriptor_path = path + ".missing";
  // An unreadable descriptor gives an empty version, which the comparison above ranks below 1.0.0.
  EXPECT_EQ("", statics::get_version_function());
  statics::app_descriptor_path = "";
}

TEST(Statics, OperatingSystemTextComesFromTheDevice) {
  // Emptied first, so the text found below can only have been set while the application object was
  // built.
  statics::CURRENT_OS_STATIC = "";
  platform::device::set_os_text("iPhone OS 17.2");
  lendora::main app;
  EXPECT_EQ("iPhone OS 17.2", statics::CURRENT_OS_STATIC);
  EXPECT_NE(std::string::npos, statics::CURRENT_OS_STATIC.find(statics::OS_IOS_STATIC));
  platform::device::reset();
}
