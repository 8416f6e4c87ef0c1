// Speech practice as the practice screens will drive it: ana logged in by
// script, her book held, a speech-recognition manager made and started with
// the arguments the screens give it, against the sample service on the
// virtual clock, on Android and on iOS. The child's voice is a WAV that
// espeak-ng speaks at test time, given to the recogniser by `say` lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRManager.h"
#include "build_paths.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tests/support/spoken_word.h"
#include "tools/sample_service/faults.h"

namespace fs = std::filesystem;
using lendora::main;
using lendora::ManagerEvent;
using lendora::SRGlobal;
using lendora::SRManager;
using lendora::statics;

namespace {

// A word as espeak-ng says it, made once per build.
std::string voice_of(const std::string& word) {
  return lendora_test::spoken_wav(word, "en-us", "road_voices").string();
}

class SpeechRoad : public road::RoadTest, public testing::WithParamInterface<cli::DeviceKind> {
 protected:
  void TearDown() override {
    manager.reset();
    road::RoadTest::TearDown();
  }
  // Logs ana in and holds her book as a cover tap does.
  void hold_book(const std::string& id) {
    session = open(GetParam());
    log_in(*session);
    for (auto& c : *main::instance->cat_data_array_var)
      for (auto& b : *c.record()->get(statics::CAT_BOOKS_STATIC).array())
        if (b.record()->text(statics::BOOKS_ID_STATICS) == id)
          main::instance->container_var->held_bk_var = b.record();
    ASSERT_TRUE(main::instance->container_var->held_bk_var);
  }
  // A manager made and started as a practice screen makes and starts it.
  void start(int mode) {
    events.clear();
    manager = SRManager::create();
    manager->add_listener(ManagerEvent::STATUS, [this](const ManagerEvent& e) {
      std::string line = e.METype();
      if (e.MECode()) line += " " + std::to_string(e.MECode());
      if (e.METype() == ManagerEvent::TYPE_ON_PROGRESS || e.METype() == ManagerEvent::TYPE_ON_RESULT)
        line += " " + e.MEMessage();
      events.push_back(line);
    });
    auto number = [](const platform::RecordRef& r, const std::string& key) {
      return platform::to_int(platform::parse_int(r->text(key).value_or("")));
    };
    const auto& book = main::instance->container_var->held_bk_var;
    const auto& user = main::instance->user_data_obj_var;
    manager->Init(
        number(book, statics::BOOKS_LEVEL_STATICS), number(book, statics::BOOKS_UNIT_STATICS), mode,
        number(user, statics::LOCAL_STUDID_STATIC), 1,
        user->text(statics::LOCAL_USERTYPE_STATIC).value_or(""), number(book, statics::BOOKS_VERSION_STATICS),
        statics::app_php, 0, user->text(statics::LOCAL_USERID_STATIC).value_or(""),
        number(book, statics::BOOKS_ID_STATICS), user->text(statics::LOCAL_STUDTEACH_STATIC).value_or(""));
  }
  bool heard(const std::string& prefix) const {
    for (auto& e : events)
      if (e.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Virtual time in frames, real I/O and the recogniser's work between them.
  bool wait_for(const std::string& prefix, int frames = 600) {
    for (int i = 0; i < frames && !heard(prefix); ++i) {
      session->runtime().run_until([&] { return heard(prefix); }, 20);
      if (!heard(prefix)) session->wait(42);
    }
    return heard(prefix);
  }
  void settle() {
    for (int i = 0; i < 20; ++i) {
      session->runtime().run_until([] { return false; }, 10);
      session->wait(42);
    }
  }
  std::vector<std::string> without_progress() const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.rfind("ON_PROGRESS", 0) != 0) out.push_back(e);
    return out;
  }
  std::string stored(const std::string& relative) const {
    auto file = platform::storage::read_file(storage / relative);
    return file ? *file : "";
  }

  std::unique_ptr<cli::Session> session;
  std::shared_ptr<SRManager> manager;
  std::vector<std::string> events;
};

INSTANTIATE_TEST_SUITE_P(Devices, SpeechRoad, testing::Values(cli::DeviceKind::android, cli::DeviceKind::ios),
                         [](const testing::TestParamInfo<cli::DeviceKind>& info) {
                           return std::string(info.param == cli::DeviceKind::ios ? "ios" : "android");
                         });

}  // namespace

TEST_P(SpeechRoad, WordPracticeFirstRunFetchesListensScoresThenStartsFromStorage) {
  hold_book("101");
  service->clear_requests();
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  std::vector<double> progress;
  for (auto& e : events)
    if (e.rfind("ON_PROGRESS ", 0) == 0) progress.push_back(std::stod(e.substr(12)));
  ASSERT_FALSE(progress.empty());
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
  EXPECT_EQ(1.0, progress.back());
  EXPECT_EQ((std::vector<std::string>{"COMPLETE", "INITIALIZED"}), without_progress());
  fs::path unit = storage / "SR/app0/1_1";
  EXPECT_TRUE(fs::is_regular_file(unit / "k1u1_bat.gram"));
  EXPECT_FALSE(fs::exists(unit / "k1u1_words.zip"));
  EXPECT_NE(std::string::npos, stored("SR/app0/SRList.xml").find("version=\"2\"")) << "the service's version";

  // Her first untried word is "bat" (the service holds scores for the three before it).
  ASSERT_EQ("", run(*session, "say " + voice_of("bat") + "\n"));
  events.clear();
  manager->Listen();
  manager->StopListen();
  ASSERT_TRUE(wait_for("ON_RESULT")) << testing::PrintToString(events);
  EXPECT_TRUE(heard("ON_RESULT bat")) << testing::PrintToString(events);
  manager->StopListen();  // a second stop does nothing
  int posts = requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME);
  manager->UploadWordScore(1, 1014);
  settle();
  EXPECT_EQ(posts + 1, requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME));
  EXPECT_NE(std::string::npos, stored("SR/SRScoreks7.xml").find("scoreid=\"1014\">1<"));

  // A clearly different word is not recognised.
  ASSERT_EQ("", run(*session, "say " + voice_of("elephant") + "\n"));
  events.clear();
  manager->Listen();
  manager->StopListen();
  ASSERT_TRUE(wait_for("NOT_RECOGNIZED") || wait_for("ON_RESULT")) << testing::PrintToString(events);
  EXPECT_TRUE(heard("NOT_RECOGNIZED")) << testing::PrintToString(events);

  events.clear();
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
  if (GetParam() == cli::DeviceKind::android) {
    EXPECT_TRUE(fs::is_empty(storage / "SR/Raw"));
  }
  settle();

  // The second run starts from storage: one whole-list post, no fetch, no progress.
  int fetches = requests_to(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME);
  posts = requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME);
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("INITIALIZED"));
  settle();
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  EXPECT_EQ(fetches, requests_to(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME));
  EXPECT_EQ(posts + 1, requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME));
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
}

TEST_P(SpeechRoad, WithoutTheServiceAndNoFilesTheRunFailsWith101Alone) {
  hold_book("101");
  std::string error;
  auto rule = lendora::tools::parse_fault("getSpeechWords.php:drop", &error);
  ASSERT_TRUE(rule) << error;
  service->faults().add(*rule);
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("ERROR"));
  settle();
  ASSERT_EQ(1u, events.size()) << testing::PrintToString(events);
  EXPECT_EQ("ERROR 101", events[0]);
  EXPECT_TRUE(manager->ShutDown());
}
