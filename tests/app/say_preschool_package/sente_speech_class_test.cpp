// Sentences too long for a stored score's bits: judged and tagged from the
// words the comparison returned, every word past them missed.
#include "app/say_preschool_package/sente_speech_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/misc_package/statics.h"
#include "app/sr_manager_package/SRManager.h"
#include "platform/core/runtime.h"

namespace {

using lendora::sente_speech_class;
using lendora::SRManager;

TEST(SenteSpeechClass, ASentenceOverThirtyOneWordsCountsTheWordsPastTheComparisonMissed) {
  platform::Runtime runtime;
  std::string text;
  // With 31 compared words n is 33, so places 31 and 32 are the two words the comparison has no
  // Boolean for.
  const size_t n = sente_speech_class::MAX_SCORED_WORDS + 2;
  for (size_t i = 0; i < n; ++i) text += (i ? " w" : "w") + std::to_string(i);
  // The comparison returns a Boolean for each of the first 31 words.
  auto first_said = [](size_t k) {
    // All places start as missed and the first k become said. k may be at most MAX_SCORED_WORDS,
    // or the fill would run past the end.
    std::vector<bool> v(sente_speech_class::MAX_SCORED_WORDS, false);
    std::fill(v.begin(), v.begin() + static_cast<long>(k), true);
    return v;
  };
  struct Case {
    const char* name;
    std::vector<bool> returned;
    size_t said;
  } cases[] = {
      {"every compared word said", first_said(31), 31},
      {"the first ten said", first_said(10), 10},
      {"nothing said", first_said(0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto held = std::make_shared<sente_speech_class>("/nowhere");
    auto& screen = *held;
    screen.sr_manager_var = SRManager::create();
    // The test keeps its own pointer to this array, which is how the results written while judging
    // can be read back below.
    auto entry = std::make_shared<platform::Array>(8);
    (*entry)[sente_speech_class::TEXT] = platform::Value(text);
    (*entry)[sente_speech_class::ID] = platform::Value(std::string("9001"));
    screen.item_bag_array_var = std::make_shared<platform::Array>();
    screen.item_bag_array_var->push_back(platform::Value(entry));
    // The try is counted by hand because the judging is called directly, without a timer or a
    // speech event before it.
    screen.current_num_of_tries_var = 1;
    screen.check_answer_function(c.returned);
    auto& e = *entry;
    // Even 31 of 31 compared words is wrong here, because two words of the sentence were missed.
    EXPECT_EQ("wrong", e[sente_speech_class::TAG].text()) << "never right, never empty after a try";
    EXPECT_EQ(SRManager::ConvertBinaryArrayToInt(c.returned), e[sente_speech_class::SCORE].number())
        << "the stored score is the manager's";
    auto said = e[sente_speech_class::WORDS_SAID].array();
    // The loop below dereferences this array and indexes it up to n, so a missing or shorter one
    // must end the test first.
    ASSERT_TRUE(said);
    ASSERT_EQ(n, said->size()) << "a place for every word";
    size_t right = 0;
    for (size_t i = 0; i < n; ++i) right += (*said)[i].truthy();
    EXPECT_EQ(c.said, right);
    EXPECT_FALSE((*said)[n - 2].truthy() || (*said)[n - 1].truthy()) << "past the comparison: missed";
    // The share is taken over the whole sentence, not the compared part: ten words said give
    // 10/33, about 0.30, and all 31 give 31/33, about 0.94.
    EXPECT_DOUBLE_EQ(static_cast<double>(c.said) / static_cast<double>(n),
                     e[sente_speech_class::FRACTION].number());
    EXPECT_FALSE(screen.show_list_var);
  }
}

}  // namespace
