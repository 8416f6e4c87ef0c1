// The feedback voices on the virtual clock and the virtual sound backend,
// where a sound ends exactly its length after it started; and the voices the
// build speaks into the common library.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "build_paths.h"
#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

using namespace lendora;

namespace {

namespace fs = std::filesystem;
using SoundRef = std::shared_ptr<platform::Sound>;

// A silent sound of `ms` milliseconds (a multiple of 20).
SoundRef sound_of(int ms) {
  // At 22050 samples a second, 20 ms are 441 samples, so 1200 ms become 60 times 441, or 26460.
  // The division comes first and drops a remainder: 50 ms would give a sound of only 40.
  return platform::Sound::from_samples(std::vector<int16_t>(static_cast<size_t>(ms) / 20 * 441), 22050);
}

// Every entry is a separate object although all are silent, so a test can tell by identity which
// voice is playing.
platform::Array bank_of(size_t count, int ms) {
  platform::Array bank;
  for (size_t i = 0; i < count; ++i) bank.push_back(sound_of(ms));
  return bank;
}

bool holds(const platform::Array& bank, const SoundRef& sound) {
  for (auto& v : bank)
    if (v.object<platform::Sound>() == sound) return true;
  return false;
}

// Pointers, so that callers change the shared banks themselves and not copies.
std::vector<platform::Array*> all_banks() {
  return {&statics::question_vo_array_var,     &statics::rewards_vo_array,
          &statics::misc_wrong_sound_var,      &statics::misc_try_again_sound_var,
          &statics::misc_the_ans_is_sound_var, &statics::misc_correct_sound_var};
}

// The banks are static and outlive a test. The flag is lowered along with them so that empty banks
// do not pass for loaded ones.
void clear_banks() {
  main::sound_banks_ready = false;
  for (auto* bank : all_banks()) bank->clear();
}

// The lengths all differ, so the moment at which a chain moves on shows which voice it was waiting
// for.
constexpr int kPrompt = 1200, kPraise = 900, kWrong = 600, kTryAgain = 800, kAnswer = 700, kPing = 300;

class Voices : public ::testing::Test {
 protected:
  // Some tests call this again for each of their cases to get fresh banks and a newly started
  // earlier voice. The clock is not reset by that, so those tests measure from a start time of
  // their own.
  void SetUp() override {
    main::sound_channel_var = nullptr;
    statics::question_vo_array_var = bank_of(7, kPrompt);
    statics::rewards_vo_array = bank_of(13, kPraise);
    statics::misc_wrong_sound_var = bank_of(2, kWrong);
    statics::misc_try_again_sound_var = bank_of(2, kTryAgain);
    statics::misc_the_ans_is_sound_var = bank_of(2, kAnswer);
    statics::misc_correct_sound_var = bank_of(1, kPing);
    main::sound_banks_ready = true;
    // Something already speaking on the shared channel.
    earlier = sound_of(10000)->play();
    main::sound_channel_var = earlier;
  }
  // The channel is static too and must be let go while the runtime of this test still exists.
  void TearDown() override {
    main::sound_channel_var = nullptr;
    clear_banks();
  }

  // Null stands both for no channel and for a channel that has ended, so a comparison with a sound
  // also proves that it is still audible.
  SoundRef playing() const {
    return main::sound_channel_var && main::sound_channel_var->playing() ? main::sound_channel_var->sound()
                                                                         : nullptr;
  }
  // Moves the clock to `ms` after the start of the test.
  void at(int64_t ms) { runtime.advance(static_cast<double>(ms - runtime.now_ms())); }

  // Declared first and so destroyed last, after the application and the channel that run on it.
  platform::Runtime runtime;
  main app;
  std::shared_ptr<platform::SoundChannel> earlier;
  std::vector<int64_t> continued;  // when the continuation ran
};

TEST_F(Voices, QuestionPromptAfterItsDelayCallsBackAtItsEnd) {
  struct Case {
    double delay;
    int index;
  };
  for (Case c : {Case{0.2, 0}, Case{0.1, 3}, Case{0, 6}}) {
    SetUp();
    int64_t start = runtime.now_ms();
    auto delay_ms = static_cast<int64_t>(c.delay * 1000);
    app.question_vo_function(c.delay, c.index, [&] { continued.push_back(runtime.now_ms() - start); });
    // Advancing by zero runs what is already due, which starts the prompt of the case without
    // delay.
    runtime.advance(0);
    if (delay_ms > 0) {
      // Stops one millisecond short of the delay: the earlier voice may be cut off only when the
      // prompt starts, not when it is requested.
      runtime.advance(static_cast<double>(delay_ms - 1));
      EXPECT_TRUE(earlier->playing()) << c.index;
      runtime.advance(1);
    }
    EXPECT_FALSE(earlier->playing()) << c.index;
    EXPECT_EQ(statics::question_vo_array_var[static_cast<size_t>(c.index)].object<platform::Sound>(),
              playing());
    runtime.advance(kPrompt + 1);
    // The callback counts from the end of the prompt, not from the request: a delay of 200 and a
    // prompt of 1200 give 1400. It must run exactly once.
    EXPECT_EQ((std::vector<int64_t>{delay_ms + kPrompt}), continued) << c.index;
    continued.clear();
  }
  // The prompt bank keeps its order.
  EXPECT_EQ(7u, statics::question_vo_array_var.size());
}

TEST_F(Voices, PraiseAloneIsOneVoiceAndNothingMore) {
  // Copied first because choosing a praise reorders the bank in place.
  platform::Array before = statics::rewards_vo_array;
  app.correct_vo_primary_function({}, {}, true, true, nullptr);
  EXPECT_FALSE(earlier->playing());
  EXPECT_TRUE(holds(before, playing()));
  // The praise is picked by shuffling the bank and playing its first entry.
  EXPECT_EQ(statics::rewards_vo_array[0].object<platform::Sound>(), playing());
  // With neither a word nor a continuation there is nothing to wait for, so no delayed call may
  // remain.
  EXPECT_EQ(0u, platform::TweenEngine::main().active_count());
  // The bank is the same voices, reordered.
  EXPECT_EQ(13u, statics::rewards_vo_array.size());
  for (auto& v : before) EXPECT_TRUE(holds(statics::rewards_vo_array, v.object<platform::Sound>()));
}

TEST_F(Voices, PraiseThenTheWordThenTheContinuationWithItsArguments) {
  SoundRef word = sound_of(2000);
  platform::Array got;
  app.correct_vo_preschool_function(
      [&](const platform::Array& args) {
        got = args;
        continued.push_back(runtime.now_ms());
      },
      {"sun", 2}, word);
  // Kept in a variable because the shared channel is replaced when the word starts.
  auto praise = main::sound_channel_var;
  at(1499);
  EXPECT_EQ(praise, main::sound_channel_var);
  at(1500);
  EXPECT_EQ(word, playing());
  EXPECT_FALSE(praise->playing()) << "the praise (0.9 s) is over before the word";
  at(2999);
  EXPECT_TRUE(continued.empty());
  // The steps run on fixed times, the word at 1500 and the continuation at 3000. The word lasts
  // 2000 ms and would end at 3500, so the continuation does not wait for it.
  at(3000);
  EXPECT_EQ((std::vector<int64_t>{3000}), continued);
  EXPECT_EQ((platform::Array{"sun", 2}), got);
}

TEST_F(Voices, PraiseAndWordOverlapWhenThePraiseIsLong) {
  // A praise of 2000 ms is still speaking when the word starts at 1500. The word takes over the
  // shared channel variable but does not stop the praise.
  statics::rewards_vo_array = bank_of(13, 2000);
  SoundRef word = sound_of(500);
  app.correct_vo_preschool_function({}, {}, word);
  auto praise = main::sound_channel_var;
  at(1500);
  EXPECT_TRUE(praise->playing());
  EXPECT_EQ(word, playing());
}

TEST_F(Voices, SingleVoicesStopTheChannelFirstButThePingDoesNot) {
  struct Case {
    // The functions are called through member pointers so that one loop can cover all four. The
    // bank is held by address because SetUp refills it for each case.
    void (main::*play)();
    const platform::Array* bank;
    bool stops;
  };
  const Case cases[] = {
      {&main::wrong_play_general_vo_function, &statics::misc_wrong_sound_var, true},
      {&main::try_again_function, &statics::misc_try_again_sound_var, true},
      {&main::answer_is_function, &statics::misc_the_ans_is_sound_var, true},
      {&main::pling_answer_function, &statics::misc_correct_sound_var, false},
  };
  for (const Case& c : cases) {
    SetUp();
    (app.*c.play)();
    EXPECT_EQ(!c.stops, earlier->playing());
    EXPECT_TRUE(holds(*c.bank, playing()));
    EXPECT_EQ((*c.bank)[0].object<platform::Sound>(), playing());
    // The ping leaves the earlier voice running, so it is stopped here before the next case starts
    // another.
    earlier->stop();
  }
}

TEST_F(Voices, TryAgainChainWaitsForEachVoice) {
  // Each voice starts when the one before it ends: wrong at 0, try again at 600, continuation at
  // 1400.
  app.wrong_try_again_vo_function([&] { continued.push_back(runtime.now_ms()); });
  EXPECT_FALSE(earlier->playing());
  EXPECT_TRUE(holds(statics::misc_wrong_sound_var, playing()));
  at(kWrong - 1);
  EXPECT_TRUE(holds(statics::misc_wrong_sound_var, playing()));
  at(kWrong);
  EXPECT_TRUE(holds(statics::misc_try_again_sound_var, playing()));
  at(kWrong + kTryAgain - 1);
  EXPECT_TRUE(continued.empty());
  at(kWrong + kTryAgain + 100);
  // The clock went 100 ms past the end, but the continuation still reports the exact time at which
  // it was due.
  EXPECT_EQ((std::vector<int64_t>{kWrong + kTryAgain}), continued);
  // This chain ends with input allowed, unlike the one for a last wrong answer below.
  EXPECT_TRUE(app.clicks_allowed());
}

TEST_F(Voices, NoChanceChainLocksInputUntilTheContinuationReleasesIt) {
  // The ping is optional. Both variants must keep the same times and the same lock.
  for (bool ping : {true, false}) {
    SetUp();
    main::allow_click_function(true);
    int64_t start = runtime.now_ms();
    bool locked_at_continuation = false;
    // The continuation notes whether input is still locked while it runs, which can no longer be
    // seen once a later step has released it.
    app.wrong_no_chance_vo_function(
        [&] {
          continued.push_back(runtime.now_ms() - start);
          locked_at_continuation = !app.clicks_allowed();
        },
        ping);
    EXPECT_FALSE(app.clicks_allowed());
    EXPECT_FALSE(earlier->playing());
    EXPECT_TRUE(holds(statics::misc_wrong_sound_var, playing()));
    at(start + kWrong);
    EXPECT_TRUE(holds(statics::misc_the_ans_is_sound_var, playing()));
    auto answer = main::sound_channel_var;
    // At 600 plus 700 the continuation runs, and the ping, if asked for, starts at that same
    // moment.
    at(start + kWrong + kAnswer);
    EXPECT_EQ((std::vector<int64_t>{kWrong + kAnswer}), continued) << ping;
    EXPECT_EQ(ping, holds(statics::misc_correct_sound_var, playing())) << ping;
    // Two more seconds show that no timer lifts the lock. A caller whose continuation forgets to
    // release it leaves the screen without input.
    at(start + kWrong + kAnswer + 2000);
    EXPECT_TRUE(locked_at_continuation);
    EXPECT_FALSE(app.clicks_allowed()) << "only the continuation releases the input";
    main::allow_click_function(true);
    EXPECT_TRUE(app.clicks_allowed());
    continued.clear();
  }
}

// The wrong-answer voice is cut at 200 ms, yet the chain holds on until 600, its normal end. The
// answer voice is then skipped, and the continuation runs at 600 instead of 1300, so the game goes
// on without talking over the new voice.
TEST_F(Voices, AChainWhoseVoiceIsStoppedEndsWhenThatVoiceWouldHaveEnded) {
  platform::TraceCapture trace;
  app.wrong_no_chance_vo_function([&] { continued.push_back(runtime.now_ms()); }, true);
  at(200);
  main::sound_channel_var->stop();  // another voice took the channel
  SoundRef other = sound_of(5000);
  main::sound_channel_var = other->play();
  at(kWrong - 1);
  EXPECT_TRUE(continued.empty());
  at(kWrong);
  EXPECT_EQ((std::vector<int64_t>{kWrong}), continued);
  EXPECT_EQ(other, playing()) << "the rest of the chain is not played over the new voice";
  EXPECT_TRUE(trace.contains("stopped before its end"));
}

TEST_F(Voices, CompletingEveryDelayedCallDoesNotCutAVoiceShort) {
  app.wrong_try_again_vo_function([&] { continued.push_back(runtime.now_ms()); });
  at(100);
  // This fires every pending delayed call of the tween engine at once. The chain must not hang on
  // such calls, or it would jump to the next voice in the middle of the current one.
  platform::TweenEngine::main().complete_all();
  runtime.advance(0);
  EXPECT_TRUE(continued.empty());
  EXPECT_TRUE(holds(statics::misc_wrong_sound_var, playing()));
  at(kWrong + kTryAgain);
  EXPECT_EQ((std::vector<int64_t>{kWrong + kTryAgain}), continued);
}

TEST_F(Voices, MissingSoundsNeverHoldUpTheContinuations) {
  platform::TraceCapture trace;
  // The banks keep their size but hold no sounds, so an index is valid and yet finds nothing to
  // play.
  for (auto* bank : all_banks()) bank->assign(bank->size(), nullptr);
  std::vector<std::string> order;
  app.question_vo_function(0.1, 2, [&] { order.push_back("prompt " + std::to_string(runtime.now_ms())); });
  app.wrong_try_again_vo_function([&] { order.push_back("try again " + std::to_string(runtime.now_ms())); });
  app.wrong_no_chance_vo_function([&] { order.push_back("no chance " + std::to_string(runtime.now_ms())); },
                                  true);
  app.correct_vo_preschool_function(
      [&](const platform::Array&) { order.push_back("praise " + std::to_string(runtime.now_ms())); });
  EXPECT_FALSE(earlier->playing());
  at(3000);
  // A missing voice takes no time, so both wrong-answer chains finish at 0. Waits that do not
  // depend on a sound remain: the prompt keeps its delay of 100, and the praise keeps its fixed
  // 3000.
  EXPECT_EQ((std::vector<std::string>{"try again 0", "no chance 0", "prompt 100", "praise 3000"}), order);
  EXPECT_TRUE(trace.contains("feedback voice missing: wrong-answer voice 0"));
  EXPECT_TRUE(trace.contains("feedback voice missing: answer ping 0"));

  // A prompt index outside the bank is missing too.
  order.clear();
  // The bank holds 7 prompts, so index 9 is past its end. It must be treated like a missing sound
  // and not be read.
  app.question_vo_function(0, 9, [&] { order.push_back("prompt"); });
  runtime.advance(20);
  EXPECT_EQ((std::vector<std::string>{"prompt"}), order);
  EXPECT_TRUE(trace.contains("question prompt 9"));
}

TEST_F(Voices, WithoutTheCommonLibraryTheBanksStayAsTheyAre) {
  platform::TraceCapture trace;
  platform::assets::Registry registry;
  main::sound_banks_ready = false;
  // The registry has no library loaded. The call must leave both the flag and the filled banks
  // alone instead of emptying them.
  main::init_sound_banks_function(registry);
  EXPECT_FALSE(main::sound_banks_ready);
  EXPECT_EQ(7u, statics::question_vo_array_var.size());
  EXPECT_TRUE(trace.contains("common_ui library is not loaded"));
}

// ---- The voices the build speaks ---------------------------------------------------------

// The common library as the build lays it out: the source folder's classes
// beside the spoken voices.
fs::path built_common_library() {
  // The process id keeps test runs at the same time out of each other's folder, and a leftover
  // under the same name is removed first.
  fs::path dir = fs::temp_directory_path() / ("lendora_voices_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The entries are linked one by one, not the folder as a whole, so that the voices can be added
  // beside them without touching the source folder.
  for (auto& entry : fs::directory_iterator(fs::path(build_paths::source) / "assets" / "common_ui"))
    fs::create_symlink(entry.path(), dir / entry.path().filename());
  fs::create_symlink(build_paths::voices, dir / "voices");
  return dir;
}

TEST(BuiltVoices, EveryBankSoundIsSpokenAndDecodes) {
  platform::Runtime runtime;
  fs::path dir = built_common_library();
  platform::assets::Registry registry;
  auto loaded = registry.load_library(dir.string());
  ASSERT_TRUE(loaded) << loaded.error_text();

  std::vector<std::string> spoken;
  // The ping is not in these lists because it is not a spoken voice. It is checked by itself
  // further down, with shorter limits.
  for (auto* names : {&statics::question_vo_class_names(), &statics::rewards_vo_class_names(),
                      &statics::misc_wrong_class_names(), &statics::misc_try_again_class_names(),
                      &statics::misc_the_ans_is_class_names()})
    spoken.insert(spoken.end(), names->begin(), names->end());
  for (const auto& name : spoken) {
    auto path = registry.sound_path("common_ui." + name);
    ASSERT_TRUE(path) << name;
    // The path is compared as text, without following the links, so it shows that the sound was
    // found in the voices folder of this library.
    EXPECT_EQ("voices/" + name + ".mp3", fs::path(*path).lexically_relative(dir).string());
    auto sound = platform::Sound::load_file(*path);
    ASSERT_TRUE(sound) << name << ": " << sound.error_text();
    // A word or a short sentence, said slowly.
    EXPECT_GT((*sound)->length_ms(), 400) << name;
    EXPECT_LT((*sound)->length_ms(), 5000) << name;
  }
  auto ping = platform::Sound::load_file(*registry.sound_path("common_ui.sound_correct"));
  ASSERT_TRUE(ping) << ping.error_text();
  EXPECT_GT((*ping)->length_ms(), 200);
  EXPECT_LT((*ping)->length_ms(), 1000);

  main::init_sound_banks_function(registry);
  EXPECT_TRUE(main::sound_banks_ready);
  // Collected by address, so two bank entries that share one sound object would make the count too
  // small.
  std::set<platform::Sound*> distinct;
  for (auto* bank : all_banks())
    for (auto& v : *bank) {
      ASSERT_TRUE(v.object<platform::Sound>());
      distinct.insert(v.object<platform::Sound>().get());
      EXPECT_GT(v.object<platform::Sound>()->length_ms(), 200);
    }
  // 7 prompts, 13 praises, three banks of 2 and 1 ping make 27.
  EXPECT_EQ(27u, distinct.size());
  // This test has no fixture to tidy up after it, so it empties the static banks itself before the
  // runtime and registry go.
  clear_banks();
  fs::remove_all(dir);
}

}  // namespace
