/*
 * Runs a whole SRManager from Init to ShutDown against a loopback service, the installed speech
 * model and spoken test audio. A test first sets up the service's replies and then calls start,
 * whose listener turns each manager event into a string in the events list. wait_for and settle
 * keep the runtime going, since replies, unzipping and recognition finish later. The checks then
 * compare the events, the files in storage and the requests that the service received.
 */
#include "app/sr_manager_package/SRManager.h"
#include "build_paths.h"
#include "tests/support/spoken_word.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/sr_manager_package/SRGlobal.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/digest/md5.h"
#include "platform/sound/mixer.h"
#include "platform/speech/audio_source.h"
#include "platform/speech/speech_install.h"
#include "platform/storage/storage.h"
#include "tests/app/sr_manager_package/sr_fixture.h"

namespace {

namespace fs = std::filesystem;
using lendora::ManagerEvent;
using lendora::SRGlobal;
using lendora::SRManager;
using lendora_test::Answer;

// Ids follow the position, starting at 11, so cat is 11 and dog is 12 in the posts and score files
// below.
const std::vector<std::string> kWords = {"cat", "dog"};
// These get ids 51 and 52. The second holds a dash standing alone, to see how the comparison
// counts it.
const std::vector<std::string> kSentences = {"The cat sat.", "Look - a dog!"};

// A file that cannot be read gives an empty string, so callers can search the result without a
// check.
std::string read(const fs::path& p) {
  auto r = platform::storage::read_file(p);
  return r ? *r : std::string();
}

// The WAV of a text spoken by espeak-ng, kept in the build folder.
fs::path espeak(const std::string& text) {
  return lendora_test::spoken_wav(text, "en-us+f3", "test_voices");
}

// The main dictionary's lines for some words.
std::string dict_for(const std::vector<std::string>& words) {
  std::string all = read(platform::installed_main_dict()), out;
  for (const auto& w : words) {
    // The character after the word keeps "cat" from also matching longer words that begin with it.
    // The form with "(" picks up alternative pronunciations, which the dictionary writes as
    // word(2).
    for (const std::string& head : {w + " ", w + "("}) {
      // The leading newline ties the match to the start of a line. The copy begins after that
      // newline and includes the one that ends the line.
      for (size_t at = all.find("\n" + head); at != std::string::npos; at = all.find("\n" + head, at + 1))
        out += all.substr(at + 1, all.find('\n', at + 1) - at);
      // The first line of the dictionary has no newline before it, so the search above cannot find
      // it.
      if (all.rfind(head, 0) == 0) out += all.substr(0, all.find('\n') + 1);
    }
  }
  return out;
}

// A bigram language model of some sentences' plain words.
std::string lm_for(const std::vector<std::vector<std::string>>& sentences) {
  std::map<std::string, int> uni;
  std::map<std::string, int> bi;
  for (const auto& words : sentences) {
    // The markers <s> and </s> let the model also hold which words begin and end a sentence.
    std::vector<std::string> t = {"<s>"};
    t.insert(t.end(), words.begin(), words.end());
    t.push_back("</s>");
    for (size_t i = 0; i < t.size(); ++i) {
      ++uni[t[i]];
      // The last token has no successor. "the cat sat" gives the pairs "<s> the", "the cat", "cat
      // sat" and "sat </s>".
      if (i + 1 < t.size()) ++bi[t[i] + " " + t[i + 1]];
    }
  }
  // The ARPA header has to state how many entries follow, and the map sizes are exactly that, as
  // each distinct key gets one line. For "the cat sat" and "look a dog" both counts are 8.
  std::string out = "\\data\\\nngram 1=" + std::to_string(uni.size()) +
                    "\nngram 2=" + std::to_string(bi.size()) + "\n\n\\1-grams:\n";
  // <s> gets the format's customary -99 because it is never predicted, and </s> has no back-off
  // weight because nothing follows it.
  for (const auto& [w, c] : uni)
    out += (w == "<s>" ? "-99.0000 " : "-1.0000 ") + w + (w == "</s>" ? "\n" : " -0.3010\n");
  out += "\n\\2-grams:\n";
  for (const auto& [pair, c] : bi) out += "-0.3010 " + pair + "\n";
  return out + "\n\\end\\\n";
}

// Keeps the manager, its audio source and the recorded events for one test. The install copy
// starts with an empty list, which a test can replace through install_list before it calls start.
class SRManagerTest : public lendora_test::SRFixture {
 protected:
  void SetUp() override {
    SRFixture::SetUp();
    fs::create_directories(install / "SR/app0");
    // The model and dictionary are links to the installed speech data, so recognition runs on the
    // real files.
    fs::create_directory_symlink(platform::installed_acoustic_model_dir(), install / "SR/AMFiles");
    fs::create_symlink(platform::installed_main_dict(), install / "SR/main.dict");
    install_list("<list/>");
    platform::device::reset();
    // Stands in for the microphone: the recogniser hears the WAV files that a test pushes into
    // this queue.
    source = std::make_shared<platform::QueueAudioSource>();
    platform::set_default_speech_audio_source(source);
  }
  void TearDown() override {
    // The manager goes first and the runtime is drained next, while the fixture is still whole,
    // because the listener writes into this object's events.
    manager.reset();
    runtime.drain();
    platform::set_default_speech_audio_source(nullptr);
    platform::device::reset();
    SRFixture::TearDown();
  }

  void install_list(const std::string& xml) {
    ASSERT_TRUE(platform::storage::write_file(install / "SR/app0/SRList.xml", xml));
  }

  // The unit's list reply and zip on the loopback service.
  void serve_words(int version = 1, std::vector<std::string> in_zip = kWords) {
    // The list reply names every word in kWords, while in_zip decides whose files are in the zip.
    // A test can so serve a zip that lacks files the list asks for.
    std::string nodes;
    for (size_t i = 0; i < kWords.size(); ++i)
      nodes += "<node word_id=\"" + std::to_string(11 + i) + "\" score=\"0\">" + kWords[i] + "</node>";
    server.answer_api(
        SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME,
        {Answer::text, "<?xml version=\"1.0\"?><lendora><gramFile>u_</gramFile><zipfile>" + units() +
                           "u_words.zip</zipfile><version>" + std::to_string(version) + "</version><words>" +
                           nodes + "</words></lendora>"});
    std::vector<lendora_test::ZipItem> files;
    for (const auto& w : in_zip) {
      // The grammar accepts just this one word, and its file name has the same "u_" prefix that
      // the reply announces. The mp3 is a placeholder text.
      files.push_back(
          {"u_" + w + ".gram", "#JSGF V1.0;\ngrammar u_" + w + ";\npublic <u_" + w + "> = " + w + ";\n"});
      files.push_back({"u_" + w + ".mp3", "mp3"});
    }
    server.answer("/units/u_words.zip", {Answer::text, lendora_test::make_zip(files)});
  }
  // Cuts the service address before "/tablet", so the unit files are served beside the API and not
  // below it.
  std::string units() const { return server.base().substr(0, server.base().find("/tablet")) + "/units/"; }

  void start(int mode = SRGlobal::MODE_WORD, int version = 1) {
    // Makes a new manager on the same storage, so a second start in a test finds what the first
    // one left. The events are not cleared here.
    manager = SRManager::create();
    // Events become strings such as "COMPLETE", "ON_RESULT cat" or "ERROR 201 ...". A code of 0 is
    // left out, and the message is added for progress, results and errors.
    manager->add_listener(lendora_test::kStatus, [this](const ManagerEvent& e) {
      events.push_back(e.METype() + (e.MECode() ? " " + std::to_string(e.MECode()) : "") +
                       (e.METype() == ManagerEvent::TYPE_ON_PROGRESS ||
                                e.METype() == ManagerEvent::TYPE_ON_RESULT ||
                                e.METype() == ManagerEvent::TYPE_ERROR
                            ? " " + e.MEMessage()
                            : ""));
    });
    // version is the book's version. When it is above the one recorded in storage, the manager
    // asks the service for the unit again.
    manager->Init(1, 1, mode, 7, 1, "k", version, server.base(), 0, "ana", 101, "s");
  }
  bool wait_for(const std::string& prefix, double ms = 20000) {
    // Looks through all recorded events, so one that came earlier counts at once; tests clear the
    // list before they wait for a second event of the same type. If the first wait runs out, the
    // runtime's clock is advanced by up to 5000 ms more.
    return runtime.run_until(
               [&] {
                 for (auto& e : events)
                   if (e.rfind(prefix, 0) == 0) return true;
                 return false;
               },
               ms) ||
           runtime.advance_until(
               [&] {
                 for (auto& e : events)
                   if (e.rfind(prefix, 0) == 0) return true;
                 return false;
               },
               5000);
  }
  // Lets every pending reply and tick come in.
  void settle(double ms = 300) {
    // The condition never holds, so this runs for the full time.
    runtime.run_until([] { return false; }, ms);
    runtime.advance(500);
    runtime.run_until([] { return false; }, 50);
  }
  // Leaves progress out, so exact comparisons do not hang on how many steps a download reports.
  std::vector<std::string> without_progress() const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.rfind("ON_PROGRESS", 0) != 0) out.push_back(e);
    return out;
  }
  fs::path unit_dir() const { return root / "SR/app0/1_1"; }
  std::string list_file() const { return read(root / "SR/app0/SRList.xml"); }
  std::string score_file() const { return read(root / "SR/SRScoreks7.xml"); }

  std::shared_ptr<platform::QueueAudioSource> source;
  std::shared_ptr<SRManager> manager;
  std::vector<std::string> events;
};

TEST_F(SRManagerTest, FirstWordRunDownloadsUnzipsStartsAndScores) {
  serve_words();
  start();
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  // Progress climbs in two halves to 1; the unzip's COMPLETE comes before INITIALIZED.
  std::vector<std::string> progress;
  // "ON_PROGRESS " is 12 characters long, so what remains is the number.
  for (auto& e : events)
    if (e.rfind("ON_PROGRESS", 0) == 0) progress.push_back(e.substr(12));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), "1");
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(std::stod(progress[i - 1]), std::stod(progress[i]));
  EXPECT_EQ(without_progress(), (std::vector<std::string>{"COMPLETE", "INITIALIZED"}));
  EXPECT_TRUE(fs::exists(unit_dir() / "u_cat.gram"));
  // The zip is deleted once its files are unpacked.
  EXPECT_FALSE(fs::exists(unit_dir() / "u_words.zip"));
  EXPECT_NE(list_file().find("version=\"1\""), std::string::npos);
  ASSERT_EQ(manager->wordList()->size(), 2u);
  EXPECT_TRUE(manager->isRunning());

  // The first search is the first untried word, "cat": it is heard.
  ASSERT_TRUE(source->push_wav_file(espeak("cat")));
  events.clear();
  manager->Listen();
  // ShutDown refuses while the manager is listening; after StopListen and the result, the same
  // call succeeds below.
  EXPECT_FALSE(manager->ShutDown());
  manager->StopListen();
  ASSERT_TRUE(wait_for("ON_RESULT")) << testing::PrintToString(events);
  EXPECT_EQ(events.front(), "LISTENING_STARTED");
  EXPECT_NE(std::find(events.begin(), events.end(), "ON_RESULT cat"), events.end());
  manager->StopListen();  // a second stop does nothing

  // The score comes first and the id second, so this stores and posts score 1 for word 11.
  // UpdateWordScore in the files manager takes them the other way round.
  manager->UploadWordScore(1, 11);
  settle();
  auto posts = server.received_api(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].field("wordID"), "11");
  EXPECT_EQ(posts[0].field("score"), "1");
  EXPECT_NE(score_file().find("scoreid=\"11\">1<"), std::string::npos);

  events.clear();
  // Holds on to the list from before the shutdown, to show that ShutDown empties that same list
  // and does not merely replace it.
  auto words = manager->wordList();
  ASSERT_TRUE(manager->ShutDown());
  EXPECT_TRUE(words->empty());
  // ShutDown returns at once, and ON_DESTROY follows later. The recordings in Raw have been
  // removed by then.
  ASSERT_TRUE(wait_for("ON_DESTROY"));
  EXPECT_FALSE(manager->isRunning());
  EXPECT_TRUE(fs::is_empty(root / "SR/Raw"));
}

TEST_F(SRManagerTest, SecondRunStartsFromStorage) {
  serve_words();
  start();
  ASSERT_TRUE(wait_for("INITIALIZED"));
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
  // Lets late requests of the first run arrive before the count, so that they are not taken for
  // requests of the second.
  settle();
  size_t fetches = server.received_api(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME).size();

  events.clear();
  start();
  ASSERT_TRUE(wait_for("INITIALIZED"));
  settle();
  // A start from storage reports neither progress nor COMPLETE, because nothing is downloaded or
  // unzipped.
  EXPECT_EQ(events, (std::vector<std::string>{"INITIALIZED"}));
  EXPECT_EQ(server.received_api(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME).size(), fetches);
  auto all = server.received_api(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME);
  ASSERT_EQ(all.size(), 1u);
  // The stored scores go up in a single post with the ids joined by commas.
  EXPECT_EQ(all[0].field("wordID"), "11,12");
}

TEST_F(SRManagerTest, NoConnectionGoesOfflineOrFailsWithoutFiles) {
  // Fresh storage and no service: 101 alone.
  server.answer_api(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME, {Answer::drop});
  start();
  ASSERT_TRUE(wait_for("ERROR"));
  settle();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("ERROR 101", 0), 0u);
  // ShutDown also succeeds after a start that failed.
  ASSERT_TRUE(manager->ShutDown());

  // With the files present (a first run), a newer book with the service gone: offline.
  serve_words();
  events.clear();
  start();
  ASSERT_TRUE(wait_for("INITIALIZED"));
  ASSERT_TRUE(manager->ShutDown());
  ASSERT_TRUE(wait_for("ON_DESTROY"));
  server.answer_api(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME, {Answer::drop});
  events.clear();
  // Version 2 is above the recorded 1, so the manager has to ask the service. The dropped
  // connection then makes it fall back on the files of the first run.
  start(SRGlobal::MODE_WORD, 2);
  ASSERT_TRUE(wait_for("INITIALIZED"));
  EXPECT_FALSE(manager->isOnline());
  // Offline, the score of 4 for word 12 goes into the score file and no post is sent.
  manager->UploadWordScore(4, 12);
  settle();
  EXPECT_TRUE(server.received_api(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME).empty());
  EXPECT_NE(score_file().find("scoreid=\"12\">4<"), std::string::npos);
  // Clearing posts even offline.
  manager->ClearWordScoreInThisUnit();
  settle();
  EXPECT_EQ(server.received_api(SRGlobal::PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME).size(), 1u);
}

TEST_F(SRManagerTest, AZipLackingARequiredFileIsFetchedOnceMoreThen201) {
  // The list asks for cat and dog but the zip holds only cat. Each of the two rounds unzips and
  // reports COMPLETE, and after the second the error names the first file still missing.
  serve_words(1, {"cat"});
  start();
  ASSERT_TRUE(wait_for("ERROR"));
  settle();
  EXPECT_EQ(without_progress(),
            (std::vector<std::string>{"COMPLETE", "COMPLETE",
                                      "ERROR 201 File or Directory: u_dog.gram doesn't exists"}));
  EXPECT_EQ(server.received_api(SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME).size(), 2u);
}

TEST_F(SRManagerTest, AReplyNamingAnUnsafeFileIsNoData) {
  // One unusable word makes the whole reply count as no data: the list file does not take it in,
  // and no unit folder is made.
  server.answer_api(
      SRGlobal::PHP_GET_LENDORA_WORD_LIST_PHP_NAME,
      {Answer::text, "<?xml version=\"1.0\"?><lendora><gramFile>u_</gramFile><zipfile>" + units() +
                         "u_words.zip</zipfile><version>1</version><words>"
                         "<node word_id=\"1\" score=\"0\">../evil</node></words></lendora>"});
  start();
  ASSERT_TRUE(wait_for("ERROR"));
  settle();
  EXPECT_EQ(events[0].rfind("ERROR 10501", 0), 0u);
  EXPECT_EQ(list_file().find("evil"), std::string::npos);
  EXPECT_FALSE(fs::exists(unit_dir()));
}

TEST_F(SRManagerTest, ShutDownMidDownloadWritesNothingAfter) {
  serve_words();
  // The slow answer keeps the download open, so that ShutDown falls in the middle of it.
  server.answer("/units/u_words.zip",
                {Answer::slow, lendora_test::make_zip({{"u_cat.gram", "x"}}), 200, 300});
  start();
  // Waits until the zip is the latest request, which means that the list reply has already been
  // handled.
  runtime.run_until(
      [&] { return !server.received().empty() && server.received().back().path == "/units/u_words.zip"; },
      5000);
  std::string list_before = list_file();
  ASSERT_TRUE(manager->ShutDown());
  // Gives the rest of the slow answer time to arrive, which then must not cause an event or a
  // file.
  settle(800);
  EXPECT_TRUE(events.empty()) << testing::PrintToString(events);
  EXPECT_FALSE(fs::exists(unit_dir() / "u_words.zip"));
  EXPECT_FALSE(fs::exists(unit_dir() / "u_cat.gram"));
  EXPECT_EQ(list_file(), list_before);
}

TEST_F(SRManagerTest, AFailedSeedingCopyIsError1) {
  // Removes the link and not the dictionary behind it. Init then has nothing to copy from, and it
  // reports error 1 before any request is sent.
  fs::remove(install / "SR/main.dict");
  start();
  settle();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("ERROR 1 ", 0), 0u);
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(manager->ShutDown());
}

TEST_F(SRManagerTest, SentencesAreComparedStoredThenPosted) {
  std::vector<std::string> vocab = {"the", "cat", "sat", "look", "a", "dog"};
  std::string nodes;
  // The sentence files share the name "u_s", the prefix in the list below. The model covers both
  // sentences in plain lower-case words, without the dash or other punctuation.
  std::vector<lendora_test::ZipItem> files = {
      {"u_s.lm", lm_for({{"the", "cat", "sat"}, {"look", "a", "dog"}})}, {"u_s.dict", dict_for(vocab)}};
  for (size_t i = 0; i < kSentences.size(); ++i) {
    nodes += "<node sentence_id=\"" + std::to_string(51 + i) + "\" score=\"0\">" + kSentences[i] + "</node>";
    files.push_back({platform::md5_hex(kSentences[i]) + ".mp3", "mp3"});
  }
  // The list stands in the install copy: the reply brings no newer version.
  install_list(
      "<list><sentenceList unitName=\"1_1\" prefileName=\"u_s\" version=\"1\">"
      "<sentence sentence_id=\"51\"><![CDATA[The cat sat.]]></sentence>"
      "<sentence sentence_id=\"52\"><![CDATA[Look - a dog!]]></sentence></sentenceList></list>");
  // extFile gives the address without an ending, and the manager fetches it with .zip added.
  server.answer_api(
      SRGlobal::PHP_GET_LENDORA_SENTENCE_LIST_PHP_NAME,
      {Answer::text, "<?xml version=\"1.0\"?><lendora><extFile>" + units() +
                         "u_s</extFile><version>1</version><sentences>" + nodes + "</sentences></lendora>"});
  server.answer("/units/u_s.zip", {Answer::text, lendora_test::make_zip(files)});
  start(SRGlobal::MODE_SENTENCE);
  ASSERT_TRUE(wait_for("INITIALIZED")) << testing::PrintToString(events);
  ASSERT_EQ(manager->sentenceList()->size(), 2u);

  // Speaks the second sentence, id 52, without its dash.
  ASSERT_TRUE(source->push_wav_file(espeak("look a dog")));
  events.clear();
  manager->Listen();
  manager->StopListen();
  ASSERT_TRUE(wait_for("ON_RESULT"));
  std::string heard;
  for (auto& e : events)
    if (e.rfind("ON_RESULT ", 0) == 0) heard = e.substr(10);
  auto verdict = manager->UploadSentenceScoreAndGetCompareResult(52, heard);
  // The dash standing alone counts as said: the sentence can be right.
  EXPECT_EQ(verdict, (std::vector<bool>{true, true, true, true})) << heard;
  // Four trues read as binary 1111, which is 15. Decoding takes the sentence id as well, since the
  // number alone does not show how many false values stand in front.
  int score = SRManager::ConvertBinaryArrayToInt(verdict);
  EXPECT_EQ(score, 15);
  EXPECT_EQ(manager->DecodeSentenceScoreToBinaryArray(52, score), verdict);
  // Four right out of four is 1.0, and the score file holds the same share as 100.
  EXPECT_DOUBLE_EQ(manager->DecodeSentenceScoreToPercentageOfCorrectWords(52, score), 1.0);
  settle();
  EXPECT_NE(score_file().find("sentencePercent=\"100\""), std::string::npos) << score_file();
  auto posts = server.received_api(SRGlobal::PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME);
  ASSERT_EQ(posts.size(), 1u);
  // The sentence's id travels in the field named wordID, as a word's does.
  EXPECT_EQ(posts[0].field("wordID"), "52");
  EXPECT_EQ(posts[0].field("score"), "15");
  EXPECT_EQ(posts[0].field("percent"), "100");
  // An id not in the list reads as an empty sentence; nothing is stored.
  EXPECT_TRUE(manager->UploadSentenceScoreAndGetCompareResult(99, "look").empty());

  // Android: the newest recording plays slowed, outside the extension.
  manager->PlayPlayBackSound();
  // Playback begins only after the recording has been loaded, so the test waits for the mixer,
  // whereas stopping takes effect at once.
  ASSERT_TRUE(runtime.run_until([] { return platform::Mixer::current().playing_count() == 1; }, 2000));
  manager->StopPlayBackSound();
  EXPECT_EQ(platform::Mixer::current().playing_count(), 0u);
  manager->PlayPlayBackSound();
  ASSERT_TRUE(manager->ShutDown());  // drops the playback still loading
  settle();
  EXPECT_EQ(platform::Mixer::current().playing_count(), 0u);
}

}  // namespace
