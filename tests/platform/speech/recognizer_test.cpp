/*
 * Runs synthesised speech through a real Recognizer, with the installed acoustic model, and checks
 * what it accepts and rejects. A search is added under a name, and decode() takes that name with
 * the samples, so the name picks the grammar or language model the audio is matched against. Two
 * tests share one recogniser holding a grammar per word; the others open their own, because they
 * need another dictionary or other searches.
 */
#include "platform/speech/recognizer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/speech/speech_install.h"
#include "speech_fixtures.h"

using namespace platform;
namespace sf = speech_fixtures;

namespace {

std::string model() {
  return installed_acoustic_model_dir().string();
}

// One decoder with the shared dictionary and one grammar per word, as word
// practice loads it.
Recognizer& word_recognizer() {
  // Built on first use and kept for the rest of the process, so the tests that share it load the
  // model once. EXPECT is used because ASSERT expands to a plain return, which a lambda returning
  // a pointer cannot contain.
  static Recognizer* r = [] {
    auto* rec = new Recognizer();
    EXPECT_EQ("", rec->open(model(), installed_main_dict().string(), true).error_text());
    for (auto& w : sf::words()) EXPECT_EQ("", rec->add_grammar_text(w, sf::grammar_text({w})).error_text());
    return rec;
  }();
  return *r;
}

}  // namespace

TEST(Recognizer, OneWordGrammarsAcceptRightWordsAndRejectWrongOnes) {
  Recognizer& rec = word_recognizer();
  const auto& ws = sf::words();
  int right = 0, rejected = 0, wrong_trials = 0;
  std::vector<std::string> missed, false_accepts;
  for (size_t i = 0; i < ws.size(); ++i) {
    auto audio = sf::recording(ws[i]);
    ASSERT_FALSE(audio.empty()) << "espeak-ng made no audio for " << ws[i];
    Recognition r = rec.decode(ws[i], audio);
    if (r.recognised && r.text == ws[i])
      ++right;
    else
      missed.push_back(ws[i]);
    // Each word said to three other words' grammars, spread over the set.
    for (size_t k : {1u, 7u, 19u}) {
      // With 45 words none of the offsets wraps back to the word itself: i = 44 and k = 1 gives 45
      // % 45 = 0, so "dinosaur" is tried against "cat". That makes 3 * 45 = 135 wrong trials.
      const std::string& other = ws[(i + k) % ws.size()];
      ++wrong_trials;
      if (!rec.decode(other, audio).recognised)
        ++rejected;
      else
        false_accepts.push_back(ws[i] + "->" + other);
    }
  }
  double accept_rate = double(right) / ws.size();
  double reject_rate = double(rejected) / wrong_trials;
  std::string m, f;
  for (auto& s : missed) m += s + " ";
  for (auto& s : false_accepts) f += s + " ";
  std::printf("right words accepted %.3f, wrong words rejected %.3f\n  missed: %s\n  false accepts: %s\n",
              accept_rate, reject_rate, m.c_str(), f.c_str());
  // Out of 45 words at least 41 must be right (40 / 45 is 0.889), and at least 122 of the 135
  // wrong trials rejected.
  EXPECT_GE(accept_rate, 0.9);
  EXPECT_GE(reject_rate, 0.9);
}

TEST(Recognizer, WordsThroughGrammarsOfSeveralWords) {
  Recognizer rec;
  ASSERT_EQ("", rec.open(model(), installed_main_dict().string(), true).error_text());
  const auto& ws = sf::words();
  // Groups of five neighbouring words of the list, each one grammar.
  for (size_t g = 0; g < ws.size(); g += 5) {
    std::vector<std::string> group(ws.begin() + g, ws.begin() + std::min(g + 5, ws.size()));
    ASSERT_EQ("", rec.add_grammar_text("group" + std::to_string(g), sf::grammar_text(group)).error_text());
  }
  int right = 0;
  std::string wrong;
  for (size_t i = 0; i < ws.size(); ++i) {
    // Rounds the index down to the start of its group, the number in the search's name: word 13
    // gives 13 / 5 * 5 = 10, so "group10", which holds words 10 to 14.
    Recognition r = rec.decode("group" + std::to_string(i / 5 * 5), sf::recording(ws[i]));
    if (r.recognised && r.text == ws[i])
      ++right;
    else
      wrong += ws[i] + "->" + (r.recognised ? r.text : "?") + " ";
  }
  std::printf("several-word grammars: %d of %zu right; %s\n", right, ws.size(), wrong.c_str());
  EXPECT_GE(double(right) / ws.size(), 0.9);
}

TEST(Recognizer, SentencesThroughAUnitLanguageModelWithItsOwnDictionary) {
  auto dir = sf::temp_dir("unit_lm");
  std::vector<std::string> unit_words;
  for (auto& s : sf::sentences()) {
    std::istringstream in(s);
    for (std::string w; in >> w;) unit_words.push_back(w);
  }
  Recognizer rec;
  ASSERT_EQ("", rec.open(model(), sf::write_dict(dir, unit_words).string(), false).error_text());
  ASSERT_EQ("", rec.add_language_model_file("unit", sf::unit_lm().string()).error_text());
  // sentences() gives an empty list when its file cannot be read, and the loop below would then
  // check nothing.
  ASSERT_EQ(5u, sf::sentences().size());
  for (auto& s : sf::sentences()) {
    Recognition r = rec.decode("unit", sf::recording(s));
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(s, r.text);
  }
}

TEST(Recognizer, SilenceAndNoiseAreNotRecognised) {
  Recognizer& rec = word_recognizer();
  std::vector<int16_t> silence(kRecordingRate, 0);
  std::vector<int16_t> noise(kRecordingRate);
  std::mt19937 gen(7);
  std::normal_distribution<double> dist(0, 3000);
  // Clamping keeps rare extreme draws within int16_t, and the fixed seed repeats the noise on each
  // run.
  for (auto& s : noise) s = int16_t(std::clamp(dist(gen), -32000.0, 32000.0));
  std::vector<int16_t> too_short(kRecordingRate / 20, 500);
  for (const auto* audio : {&silence, &noise, &too_short})
    for (const char* w : {"cat", "banana", "butterfly"}) EXPECT_FALSE(rec.decode(w, *audio).recognised) << w;
}

TEST(Recognizer, OpenAndLoadFailuresAreReported) {
  auto dir = sf::temp_dir("recognizer_open");
  {
    Recognizer rec;
    auto opened = rec.open((dir / "nowhere").string(), installed_main_dict().string(), true);
    ASSERT_FALSE(opened);
    EXPECT_NE(std::string::npos, opened.error().text.find("feat.params")) << opened.error().text;
  }
  Recognizer rec;
  // Only "cat" is in this dictionary, so the zebra grammar must fail to load and leave no search
  // behind.
  ASSERT_EQ("", rec.open(model(), sf::write_dict(dir, {"cat"}).string(), false).error_text());
  EXPECT_FALSE(rec.add_grammar_file("x", (dir / "missing.gram").string()));
  EXPECT_FALSE(rec.add_grammar_text("zebra", sf::grammar_text({"zebra"})));  // not in the dictionary
  EXPECT_FALSE(rec.has_search("zebra"));
  EXPECT_FALSE(rec.decode("nothing", std::vector<int16_t>(kRecordingRate, 0)).recognised);
}
