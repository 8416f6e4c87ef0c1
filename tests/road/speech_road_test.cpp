// Speech practice as the practice screens will drive it: ana logged in by
// script, her book held, a speech-recognition manager made and started with
// the arguments the screens give it, against the sample service on the
// virtual clock, on Android and on iOS. The child's voice is a WAV that
// espeak-ng speaks at test time, given to the recogniser by `say` lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRManager.h"
#include "build_paths.h"
#include "platform/digest/md5.h"
#include "platform/sound/mixer.h"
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
    error_texts.clear();
    manager = SRManager::create();
    manager->add_listener(ManagerEvent::STATUS, [this](const ManagerEvent& e) {
      std::string line = e.METype();
      if (e.MECode()) line += " " + std::to_string(e.MECode());
      if (e.METype() == ManagerEvent::TYPE_ON_PROGRESS || e.METype() == ManagerEvent::TYPE_ON_RESULT)
        line += " " + e.MEMessage();
      if (e.METype() == ManagerEvent::TYPE_ERROR) error_texts.push_back(e.MEMessage());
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
  bool wait_until(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      session->runtime().run_until(done, 20);
      if (!done()) session->wait(42);
    }
    return done();
  }
  bool wait_for(const std::string& prefix, int frames = 600) {
    return wait_until([&] { return heard(prefix); }, frames);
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
  // The child says `text` into a listening: the recogniser's verdict, or ""
  // when nothing came back.
  std::string say_and_listen(const std::string& text) {
    EXPECT_EQ("", run(*session, "say " + voice_of(text) + "\n"));
    events.clear();
    manager->Listen();
    manager->StopListen();
    // Every listening ends in one of these.
    wait_until([&] { return heard("ON_RESULT") || heard("NOT_RECOGNIZED") || heard("TIME_OUT"); });
    for (auto& e : events)
      if (e.rfind("ON_RESULT ", 0) == 0) return e.substr(10);
    return "";
  }
  static std::string field(const lendora::tools::ReceivedRequest& r, const std::string& name) {
    auto it = r.fields.find(name);
    return it == r.fields.end() ? "" : it->second;
  }
  void inject(const std::string& rule_text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(rule_text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
  // Virtual milliseconds from the start of the recording's playback to its
  // end, as the mixer plays it; -1 when nothing started.
  double playback_ms() {
    auto& mixer = platform::Mixer::current();
    size_t before = mixer.playing_count();
    manager->PlayPlayBackSound();
    // The recording is read from storage first (real I/O, virtual time standing).
    if (!session->runtime().run_until([&] { return mixer.playing_count() > before; }, 5000)) return -1;
    double start = session->runtime().now_ms();
    if (!session->runtime().advance_until([&] { return mixer.playing_count() == before; }, 20000, 1))
      return -1;
    return session->runtime().now_ms() - start;
  }
  // Recordings in SR/Raw by number, the newest last.
  std::vector<fs::path> recordings() const {
    std::vector<std::pair<long, fs::path>> found;
    for (auto& e : fs::directory_iterator(storage / "SR/Raw"))
      if (e.path().extension() == ".raw") found.emplace_back(std::stol(e.path().stem().string()), e.path());
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  std::string stored(const std::string& relative) const {
    auto file = platform::storage::read_file(storage / relative);
    return file ? *file : "";
  }

  std::unique_ptr<cli::Session> session;
  std::shared_ptr<SRManager> manager;
  std::vector<std::string> events;
  std::vector<std::string> error_texts;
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
  inject(std::string(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME) + ":drop");
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("ERROR"));
  settle();
  ASSERT_EQ(1u, events.size()) << testing::PrintToString(events);
  EXPECT_EQ("ERROR 101", events[0]);
  EXPECT_TRUE(manager->ShutDown());
}

TEST_P(SpeechRoad, SentencePracticeScoresTheDashedSentenceWholeAndPlaysItBack) {
  hold_book("102");
  // The unit's list comes with the application, the sentences as the book writes them.
  start(SRGlobal::MODE_SENTENCE);
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  EXPECT_NE(std::string::npos, stored("SR/app0/SRList.xml").find("Look, the frog - it is in the sun."));
  ASSERT_TRUE(manager->sentenceList());
  EXPECT_EQ(2u, manager->sentenceList()->size());
  EXPECT_TRUE(fs::is_regular_file(storage / "SR/app0/1_2" /
                                  (platform::md5_hex("Look, the frog - it is in the sun.") + ".mp3")));

  // A short try first, so that the sentence's recording is the newer one.
  say_and_listen("sun");
  const std::string sentence = "Look, the frog - it is in the sun.";
  std::string heard = say_and_listen(sentence);
  ASSERT_FALSE(heard.empty()) << testing::PrintToString(events);
  int posts = requests_to(SRGlobal::PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME);
  auto verdict = manager->UploadSentenceScoreAndGetCompareResult(5022, heard);
  // Nine places, the dash among them, all said.
  EXPECT_EQ(std::vector<bool>(9, true), verdict) << heard;
  int score = SRManager::ConvertBinaryArrayToInt(verdict);
  EXPECT_DOUBLE_EQ(1.0, manager->DecodeSentenceScoreToPercentageOfCorrectWords(5022, score));
  settle();
  std::string scores = stored("SR/SRScoreks7.xml");
  EXPECT_NE(std::string::npos, scores.find("sentencePercent=\"100\"")) << scores;
  EXPECT_EQ(posts + 1, requests_to(SRGlobal::PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME));
  bool posted = false;
  for (auto& r : service->requests())
    if (r.path.ends_with(SRGlobal::PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME))
      posted = field(r, "wordID") == "5022" && field(r, "score") == std::to_string(score) &&
               field(r, "percent") == "100";
  EXPECT_TRUE(posted);

  // Compare: the newest recording played back.
  auto raws = recordings();
  ASSERT_GE(raws.size(), 2u);
  double seconds = static_cast<double>(fs::file_size(raws.back())) / 2 / 22050;
  ASSERT_GT(fs::file_size(raws.back()), fs::file_size(raws.front()));
  double played = playback_ms();
  ASSERT_GT(played, 0);
  if (GetParam() == cli::DeviceKind::android) {
    // Slowed to 0.72 by the application's own player, block by block; the
    // last block runs on past the recording in silence.
    double slowed = seconds * 1000 / SRManager::PLAYBACK_SOUND_SPEED;
    double block = 1000.0 * 2048 / 44100;
    EXPECT_GE(played, slowed);
    EXPECT_LE(played, slowed + 2 * block);
  } else {
    // The extension plays it as it was recorded.
    EXPECT_NEAR(seconds * 1000, played, 5);
  }
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
}

TEST_P(SpeechRoad, WithTheFilesPresentAndTheFetchDroppedTheRunGoesOfflineAndStoresScores) {
  // Book 202's unit stays behind the book's version, so every run fetches.
  hold_book("202");
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
  settle();

  inject(std::string(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME) + ":drop");
  int fetches = requests_to(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME);
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  // (The transport may try a dropped kept-alive connection once more.)
  EXPECT_LT(fetches, requests_to(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME));
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events) << "the lost fetch is not reported";
  EXPECT_FALSE(manager->isOnline());
  int posts = requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME);
  manager->UploadWordScore(4, 2021);
  settle();
  EXPECT_NE(std::string::npos, stored("SR/SRScoreks7.xml").find("scoreid=\"2021\">4<"));
  EXPECT_EQ(posts, requests_to(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME));
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
}

TEST_P(SpeechRoad, ABrokenUnitDownloadEndsTheRunWithItsError) {
  hold_book("101");
  const std::string zip = "/speech/1_1/k1u1_words.zip";
  auto words = [&](const std::string& extra) {
    std::string nodes;
    for (auto& [id, word] : std::vector<std::pair<std::string, std::string>>{
             {"1011", "cat"}, {"1012", "hat"}, {"1013", "mat"}, {"1014", "bat"}})
      nodes += "<node word_id=\"" + id + "\" score=\"0\">" + word + "</node>";
    return "<?xml version=\"1.0\"?><lendora><gramFile>k1u1_</gramFile><zipfile>" + service->base_url() +
           zip.substr(1) + "</zipfile><version>2</version><words>" + nodes + extra + "</words></lendora>";
  };
  struct Case {
    std::string name;
    std::string fault;
    std::string last_event;
    int downloads;
  };
  const std::vector<Case> cases = {
      {"the zip cut short", zip + ":truncate=1000", "ERROR 101", 1},
      // The list as stored names a word whose grammar the zip lacks: one
      // more fetch and download, then the first missing file.
      {"a word the zip lacks",
       std::string(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME) +
           ":text=" + words("<node word_id=\"1015\" score=\"0\">dog</node>"),
       "ERROR 201", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(storage / "SR");
    service->faults().clear();
    inject(c.fault);
    service->clear_requests();
    start(SRGlobal::MODE_WORD);
    ASSERT_TRUE(wait_for("ERROR")) << testing::PrintToString(events);
    settle();
    auto rest = without_progress();
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(0u, rest.back().rfind(c.last_event, 0)) << testing::PrintToString(events);
    EXPECT_EQ(1, std::count_if(rest.begin(), rest.end(), [](auto& e) { return e.rfind("ERROR", 0) == 0; }))
        << testing::PrintToString(events);
    EXPECT_FALSE(heard("INITIALIZED"));
    EXPECT_EQ(c.downloads, requests_to(zip));
    EXPECT_EQ(c.downloads, requests_to(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME));
    EXPECT_FALSE(fs::exists(storage / "SR/app0/1_1/k1u1_words.zip"));
    if (c.last_event == "ERROR 201") {
      ASSERT_EQ(1u, error_texts.size());
      EXPECT_NE(std::string::npos, error_texts[0].find("k1u1_dog.gram")) << error_texts[0];
    }
    EXPECT_TRUE(manager->ShutDown());
    settle();

    // Nothing stored stands in the way: with the service whole again the next run starts.
    service->faults().clear();
    start(SRGlobal::MODE_WORD);
    ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
    EXPECT_TRUE(fs::is_regular_file(storage / "SR/app0/1_1/k1u1_bat.gram"));
    EXPECT_EQ(std::string::npos, stored("SR/app0/SRList.xml").find("\"1015\""));
    ASSERT_TRUE(manager->ShutDown());
    ASSERT_TRUE(wait_for("ON_DESTROY"));
    settle();
  }
}

TEST_P(SpeechRoad, ShutDownMidDownloadWritesNothingAfter) {
  hold_book("101");
  const std::string zip = "/speech/1_1/k1u1_words.zip";
  inject(zip + ":delay=300");
  start(SRGlobal::MODE_WORD);
  ASSERT_TRUE(session->runtime().run_until([&] { return requests_to(zip) > 0; }, 5000));
  events.clear();
  ASSERT_TRUE(manager->ShutDown());
  // Every file under SR/ with its contents, as ShutDown left them.
  auto tree = [&] {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : fs::recursive_directory_iterator(storage / "SR"))
      out.emplace_back(e.path().string(), e.is_regular_file() ? stored(fs::relative(e.path(), storage)) : "");
    std::sort(out.begin(), out.end());
    return out;
  };
  auto before = tree();
  // The delayed reply comes and goes in real time; the loop runs on after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  settle();
  EXPECT_TRUE(events.empty()) << testing::PrintToString(events);
  EXPECT_EQ(before, tree());
  EXPECT_FALSE(fs::exists(storage / "SR/app0/1_1/k1u1_words.zip"));
  EXPECT_FALSE(fs::exists(storage / "SR/app0/1_1/k1u1_bat.gram"));
}
