#include "app/sr_manager_package/com/quillbeck/pocketsphinxlib/PSRecognizer.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/speech/audio_source.h"

namespace {

using lendora::PSRecognizer;
using Event = std::pair<std::string, std::string>;

class PSRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = std::make_shared<platform::QueueAudioSource>();
    platform::set_default_speech_audio_source(source);
  }
  void TearDown() override { platform::set_default_speech_audio_source(nullptr); }

  std::shared_ptr<PSRecognizer> make(std::vector<Event>& events) {
    auto r = PSRecognizer::create();
    r->addStatusListener(
        [&events](const std::string& c, const std::string& l) { events.emplace_back(c, l); });
    return r;
  }
  bool wait_for(const std::vector<Event>& events, const std::string& code) {
    return rt.run_until(
        [&] {
          for (auto& e : events)
            if (e.first == code) return true;
          return false;
        },
        5000);
  }

  platform::Runtime rt;
  std::shared_ptr<platform::QueueAudioSource> source;
};

TEST_F(PSRecognizerTest, EventsComeBackAsTheContextSentThem) {
  std::vector<Event> events;
  auto r = make(events);
  // Listening before init: the extension's error with its code, then its
  // one result-type event.
  r->listen();
  ASSERT_TRUE(wait_for(events, PSRecognizer::TIME_OUT));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, PSRecognizer::ERROR);
  EXPECT_EQ(events[0].second.substr(0, 8), "10704|&|");
  // Init with nothing there: an error, the wrapper adding nothing.
  events.clear();
  r->init("/nowhere/", "/nowhere/AMFiles", "/nowhere/main.dict", "a.gram", "/nowhere/Raw/");
  ASSERT_TRUE(wait_for(events, PSRecognizer::ERROR));
  EXPECT_EQ(events[0].second.substr(0, 8), "10701|&|");
}

TEST_F(PSRecognizerTest, ShutdownEndsWithOnDestroyAndClosesTheContext) {
  std::vector<Event> events;
  auto r = make(events);
  r->shutdown();
  ASSERT_TRUE(wait_for(events, PSRecognizer::ON_DESTROY));
  EXPECT_FALSE(r->is_open());
  // Calls after that reach no context and do no harm.
  r->listen();
  r->stopListen();
  rt.run_until([] { return false; }, 100);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(PSRecognizerTest, ANewerWrapperClosesTheOlderContext) {
  std::vector<Event> old_events, new_events;
  auto older = make(old_events);
  older->listen();  // its error and time-out are on their way
  auto newer = make(new_events);
  EXPECT_FALSE(older->is_open());
  EXPECT_TRUE(newer->is_open());
  // The newer wrapper's calls go to its own context; the older one's to none.
  older->shutdown();
  newer->listen();
  ASSERT_TRUE(wait_for(new_events, PSRecognizer::TIME_OUT));
  rt.run_until([] { return false; }, 100);
  EXPECT_TRUE(old_events.empty());
  ASSERT_EQ(new_events.size(), 2u);
  EXPECT_EQ(new_events[0].first, PSRecognizer::ERROR);

  // Dropping a wrapper closes its context; its late events reach nobody.
  newer->listen();
  newer.reset();
  rt.run_until([] { return false; }, 100);
  EXPECT_EQ(new_events.size(), 2u);
}

}  // namespace
