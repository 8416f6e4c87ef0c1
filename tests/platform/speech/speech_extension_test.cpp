/*
 * Drives a SpeechExtension through whole listenings and checks the exact order of the status
 * events it sends. Audio is pushed into a queued source before listen(), stop_listen() sends what
 * was heard to the decoder, and the events reach the handler only while the Runtime runs. A
 * listening that starts reports LISTENING_STARTED, then one outcome (ON_RESULT, NOT_RECOGNIZED or
 * TIME_OUT), then LISTENING_STOPPED; one that cannot start reports ERROR and TIME_OUT. Tests act
 * through call(), with an operation name and string arguments, or through the methods directly.
 */
#include "platform/speech/speech_extension.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/runtime.h"
#include "platform/sound/mixer.h"
#include "platform/speech/speech_install.h"
#include "speech_fixtures.h"

using namespace platform;
namespace sf = speech_fixtures;
namespace fs = std::filesystem;

namespace {

using Event = std::pair<std::string, std::string>;

// Gives each test its own folder with grammars for "cat" and "dog", a three-word dictionary, and
// an extension that is built but not yet initialised. Tests that need a working recogniser call
// init_words() first.
class SpeechExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = sf::temp_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    unit = dir / "app0" / "0_1";
    fs::create_directories(unit);
    for (const char* w : {"cat", "dog"}) sf::write_grammar(unit, std::string("u1_") + w, {w});
    dict = sf::write_dict(dir, {"cat", "dog", "apple"});
    raw = dir / "Raw";
    make();
  }

  // Settings go in through the constructor, so a test that changes them builds a new extension and
  // must do so before init_words(). The reset comes first because the assignment alone would
  // create the new extension while the old one still lived.
  void make(SpeechSettings settings = {}) {
    ext.reset();
    ext = std::make_unique<SpeechExtension>(source, settings);
    ext->set_status_handler(
        [this](const std::string& c, const std::string& l) { events.emplace_back(c, l); });
  }

  // Clears the log at the end, so a test's expected events start after INITIALIZED. The ASSERT
  // inside returns from this helper only: after a failed init the test body still runs on. Grammar
  // files are passed as one string joined with "&".
  void init_words() {
    ext->call(speech::kInit, {unit.string() + "/", installed_acoustic_model_dir().string(), dict.string(),
                              "u1_cat.gram&u1_dog.gram", raw.string() + "/"});
    ASSERT_TRUE(wait_for(speech::INITIALIZED));
    events.clear();
  }

  // Looks through the whole log, not just new events, so it returns at once if the code is already
  // there. Clear events before waiting for the same code a second time.
  bool wait_for(std::string_view code) {
    return rt.run_until(
        [&] {
          for (auto& e : events)
            if (e.first == code) return true;
          return false;
        },
        10000);
  }

  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.first);
    return out;
  }

  // Declared first and so destroyed last: the runtime outlives the extension and the audio source.
  Runtime rt;
  std::shared_ptr<QueueAudioSource> source = std::make_shared<QueueAudioSource>();
  std::unique_ptr<SpeechExtension> ext;
  std::vector<Event> events;
  fs::path dir, unit, dict, raw;
};

using Codes = std::vector<std::string>;

}  // namespace

TEST_F(SpeechExtensionTest, ListeningGivesOneResultThenStopped) {
  init_words();
  // A search is named after its file without the extension: "u1_cat.gram" is switched to as
  // "u1_cat".
  ext->call(speech::kSwitch, {"u1_cat"});
  source->push(sf::recording("cat"));
  ext->call(speech::kListen);
  ext->call(speech::kStopListen);
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  EXPECT_EQ((std::vector<Event>{{"LISTENING_STARTED", ""}, {"ON_RESULT", "cat"}, {"LISTENING_STOPPED", ""}}),
            events);

  // "dog" said to the grammar of "cat" is not taken for "cat".
  events.clear();
  source->push(sf::recording("dog"));
  ext->listen();
  ext->stop_listen();
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  EXPECT_EQ((Codes{"LISTENING_STARTED", "NOT_RECOGNIZED", "LISTENING_STOPPED"}), codes());

  events.clear();
  ext->switch_search("u1_dog");
  source->push(sf::recording("dog"));
  ext->listen();
  ext->stop_listen();
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  // Index 1 is the outcome, between LISTENING_STARTED at 0 and LISTENING_STOPPED at 2.
  EXPECT_EQ((Event{"ON_RESULT", "dog"}), events.at(1));
}

TEST_F(SpeechExtensionTest, RepeatedAndEarlyStopListenDoNoHarm) {
  init_words();
  ext->stop_listen();  // before any listening
  source->push(sf::recording("cat"));
  ext->listen();
  ext->listen();  // part of the same listening
  for (int i = 0; i < 4; ++i) ext->stop_listen();
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  // The condition is never true, so this runs the loop for the full time and lets a surplus event
  // from the extra stops show up before the count is checked.
  rt.run_until([] { return false; }, 200);
  EXPECT_EQ((Codes{"LISTENING_STARTED", "ON_RESULT", "LISTENING_STOPPED"}), codes());
}

TEST_F(SpeechExtensionTest, ListeningNeverStoppedTimesOut) {
  SpeechSettings s;
  s.listen_timeout_ms = 15000;
  make(s);
  init_words();
  source->push(sf::recording("cat"));
  ext->listen();
  // One millisecond short of the 15000 limit, so only the start may have been reported; the
  // advance(1) below reaches the limit. The queued "cat" then ends in TIME_OUT, not in a result.
  rt.advance(14999);
  rt.drain();
  EXPECT_EQ((Codes{"LISTENING_STARTED"}), codes());
  rt.advance(1);
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  EXPECT_EQ((Codes{"LISTENING_STARTED", "TIME_OUT", "LISTENING_STOPPED"}), codes());
  EXPECT_FALSE(ext->listening());
  ext->stop_listen();  // late: nothing more
  rt.run_until([] { return false; }, 100);
  EXPECT_EQ(3u, events.size());
}

TEST_F(SpeechExtensionTest, UnusableMicrophoneIsError10601AndStillEndsTheListening) {
  init_words();
  source->set_unavailable("no capture device");
  ext->listen();
  ASSERT_TRUE(wait_for(speech::TIME_OUT));
  ASSERT_EQ(2u, events.size());
  EXPECT_EQ("ERROR", events[0].first);
  // rfind with position 0 can match only at the start, so this is a prefix test. An error's level
  // is its code, the separator "|&|" and then the message.
  EXPECT_EQ(0u, events[0].second.rfind("10601|&|", 0)) << events[0].second;
  EXPECT_NE(std::string::npos, events[0].second.find("no capture device"));
}

TEST_F(SpeechExtensionTest, ListenBeforeInitEndsWithAnErrorAndATimeOut) {
  ext->listen();
  ASSERT_TRUE(wait_for(speech::TIME_OUT));
  EXPECT_EQ((Codes{"ERROR", "TIME_OUT"}), codes());
  EXPECT_EQ(speech::level_with_code(speech::kNotInitialized, "the recogniser is not ready"),
            events[0].second);
}

TEST_F(SpeechExtensionTest, ShutdownDuringAListeningEndsItThenDestroys) {
  init_words();
  source->push(sf::recording("cat"));
  ext->listen();
  // The listening is still open here, so it is ended as a time-out and its audio gives no result.
  // ON_DESTROY must come last, after the listening has been closed.
  ext->call(speech::kShutdown);
  ASSERT_TRUE(wait_for(speech::ON_DESTROY));
  EXPECT_EQ((Codes{"LISTENING_STARTED", "TIME_OUT", "LISTENING_STOPPED", "ON_DESTROY"}), codes());
  // Nothing answers after "ON_DESTROY".
  ext->listen();
  ext->stop_listen();
  ext->switch_search("u1_cat");
  ext->shutdown();
  rt.run_until([] { return false; }, 200);
  EXPECT_EQ(4u, events.size());
}

TEST_F(SpeechExtensionTest, ShutdownDuringADecodeReportsTheResultFirst) {
  init_words();
  source->push(sf::recording("cat"));
  ext->listen();
  ext->stop_listen();
  // Unlike a shutdown in an open listening, stop_listen() has already ended the recording, so the
  // pending result is still delivered before ON_DESTROY.
  ext->shutdown();
  ASSERT_TRUE(wait_for(speech::ON_DESTROY));
  EXPECT_EQ((Codes{"LISTENING_STARTED", "ON_RESULT", "LISTENING_STOPPED", "ON_DESTROY"}), codes());
}

TEST_F(SpeechExtensionTest, DroppedWhileDecodingDeliversNothing) {
  init_words();
  source->push(sf::recording("cat"));
  ext->listen();
  ext->stop_listen();
  // The runtime has not run since listen(), so every event of this listening is still outstanding
  // when the extension goes. The run below gives late ones time to appear.
  ext.reset();
  rt.run_until([] { return false; }, 300);
  EXPECT_EQ((Codes{}), codes());  // even LISTENING_STARTED was still only posted
}

TEST_F(SpeechExtensionTest, HandlerMayDropTheExtensionOnDestroy) {
  init_words();
  ext->set_status_handler([this](const std::string& c, const std::string& l) {
    events.emplace_back(c, l);
    // Destroys the extension from inside its own callback, so the code that calls the handler must
    // not touch the extension after ON_DESTROY has been handed over.
    if (c == speech::ON_DESTROY) ext.reset();
  });
  ext->shutdown();
  ASSERT_TRUE(wait_for(speech::ON_DESTROY));
  EXPECT_FALSE(ext);
}

TEST_F(SpeechExtensionTest, InitFailuresAreErrorsWithCodes) {
  fs::path partial_model = dir / "AMFiles";
  fs::create_directories(partial_model);
  // Copies the installed model without its "means" file, which the first case expects the error to
  // name.
  for (auto& e : fs::directory_iterator(installed_acoustic_model_dir()))
    if (e.path().filename() != "means") fs::copy_file(e.path(), partial_model / e.path().filename());
  std::string am = installed_acoustic_model_dir().string();
  struct Case {
    std::string model, dictionary, files;
    int code;
    std::string mentions;
  } cases[] = {
      {partial_model.string(), dict.string(), "u1_cat.gram", speech::kModelError, "means"},
      {am, (dir / "none.dict").string(), "u1_cat.gram", speech::kModelError, "none.dict"},
      {am, dict.string(), "u1_cat.gram&u1_horse.gram", speech::kSearchFileError, "u1_horse.gram"},
      {am, dict.string(), "u1_zebra.gram", speech::kSearchFileError,
       "u1_zebra.gram"},  // word not in the dictionary
      {am, dict.string(), "", speech::kSearchFileError, ""},
  };
  // This file exists and is well formed; its case fails because the dictionary holds only cat, dog
  // and apple.
  sf::write_grammar(unit, "u1_zebra", {"zebra"});
  for (auto& c : cases) {
    events.clear();
    // The same extension is used for each case, so a failed init must not keep the next one from
    // reporting its own error.
    ext->init(unit.string() + "/", c.model, c.dictionary, c.files, raw.string());
    ASSERT_TRUE(wait_for(speech::ERROR)) << c.files;
    // Runs on after the error, so that a second event, such as an INITIALIZED after a partial
    // failure, would break the count of one.
    rt.run_until([] { return false; }, 50);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(0u, events[0].second.rfind(std::to_string(c.code) + "|&|", 0)) << events[0].second;
    EXPECT_NE(std::string::npos, events[0].second.find(c.mentions)) << events[0].second;
  }
  // A failed init leaves nothing to listen with.
  events.clear();
  ext->listen();
  ASSERT_TRUE(wait_for(speech::TIME_OUT));
}

TEST_F(SpeechExtensionTest, SwitchToAnUnknownSearchIsAnError) {
  init_words();
  ext->switch_search("u1_horse");
  ASSERT_TRUE(wait_for(speech::ERROR));
  EXPECT_EQ(speech::level_with_code(speech::kUnknownSearch, "no search named u1_horse"), events[0].second);
}

TEST_F(SpeechExtensionTest, OperationsByNameAndArgumentCounts) {
  EXPECT_FALSE(ext->call("PSRecFly"));
  // The return value tells only whether the operation name is known. Missing arguments still give
  // true, and the failure arrives later as an ERROR event.
  EXPECT_TRUE(ext->call(speech::kSwitch, {}));
  ASSERT_TRUE(wait_for(speech::ERROR));
  EXPECT_EQ(0u, events[0].second.rfind("10705|&|", 0));
}

TEST_F(SpeechExtensionTest, RecordingsAreKeptAsNumberedRawFiles) {
  fs::create_directories(raw);
  // Numbering goes on from the highest existing number, so the two recordings become 8.raw and
  // 9.raw. The text file must not upset the count.
  std::ofstream(raw / "7.raw") << "xx";
  std::ofstream(raw / "notes.txt") << "x";
  init_words();
  auto cat = sf::recording("cat");
  auto dog = sf::recording("dog");
  for (auto* r : {&cat, &dog}) {
    source->push(*r);
    ext->listen();
    ext->stop_listen();
    ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
    events.clear();
  }
  ASSERT_TRUE(fs::exists(raw / "8.raw"));
  ASSERT_TRUE(fs::exists(raw / "9.raw"));
  std::ifstream in(raw / "9.raw", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(dog.size() * 2, bytes.size());
  // Checks every 997th sample, spread over the recording. Samples are stored low byte first with
  // no header: bytes FE FF give 0xFFFE, which is -2 as int16_t.
  for (size_t i = 0; i < dog.size(); i += 997)
    EXPECT_EQ(dog[i], int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8)) << i;
}

TEST_F(SpeechExtensionTest, PlayBackPlaysTheLastRecording) {
  init_words();
  ext->play_back();  // nothing recorded yet
  EXPECT_EQ(0u, Mixer::current().playing_count());
  auto cat = sf::recording("cat");
  source->push(cat);
  ext->listen();
  ext->stop_listen();
  // Called without waiting for the decoder: the recording can be played as soon as the listening
  // has been stopped.
  ext->call(speech::kPlayBack);
  ASSERT_EQ(1u, Mixer::current().playing_count());
  rt.advance(100);
  ext->call(speech::kStopPlayBack);
  EXPECT_EQ(0u, Mixer::current().playing_count());
  ext->play_back();
  // Samples to milliseconds, plus one to pass the end: kRecordingRate / 2 samples last 500 ms, so
  // time moves on by 501.
  rt.advance(cat.size() * 1000.0 / kRecordingRate + 1);
  EXPECT_EQ(0u, Mixer::current().playing_count());  // played to its end
}

TEST_F(SpeechExtensionTest, SentenceModeWithALanguageModel) {
  std::vector<std::string> unit_words;
  for (auto& s : sf::sentences()) {
    std::istringstream in(s);
    for (std::string w; in >> w;) unit_words.push_back(w);
  }
  fs::copy_file(sf::unit_lm(), unit / "u1.lm");
  fs::path unit_dict = sf::write_dict(unit, unit_words);
  ext->init(unit.string() + "/", installed_acoustic_model_dir().string() + "/", unit_dict.string(), "u1.lm",
            raw.string() + "/");
  ASSERT_TRUE(wait_for(speech::INITIALIZED));
  ext->switch_search("u1");
  source->push(sf::recording(sf::sentences()[0]));
  ext->listen();
  ext->stop_listen();
  ASSERT_TRUE(wait_for(speech::LISTENING_STOPPED));
  // The log was not cleared after init, so INITIALIZED is at 0, LISTENING_STARTED at 1 and the
  // result at 2.
  EXPECT_EQ((Event{"ON_RESULT", sf::sentences()[0]}), events.at(2));
}
