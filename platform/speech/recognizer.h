// The decoder behind the speech extension: PocketSphinx 5prealpha (the old
// API) with named grammar (JSGF) and language-model searches, decoding a whole
// buffered recording at once.
//
// A grammar always "hears" one of its own words in any speech, so grammar
// results are checked against a free phone loop over the same audio: the
// grammar path's score minus the phone loop's, per speech frame, must reach
// a threshold, or the result is "not recognised". Both decoders score all
// senones each frame (-compallsen), which is what makes their scores
// comparable; the two decodes run in parallel.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/core/result.h"
#include "platform/speech/audio_source.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace platform {

// The seven files of an acoustic-model folder.
inline constexpr const char* kAcousticModelFiles[] = {
    "feat.params", "mdef", "means", "noisedict", "sendump", "transition_matrices", "variances"};

struct RecognizerSettings {
  // Accept a grammar result when (grammar score - phone-loop score) per
  // speech frame is at least this (raw decoder units of this model). Chosen
  // on the synthetic children's-word set of the tests.
  double reject_threshold = -42;
  bool reject_grammar_results = true;
  // Recordings shorter than this are not decoded.
  int min_samples = kRecordingRate / 10;
};

struct Recognition {
  bool recognised = false;
  std::string text;    // words separated by single spaces
  double measure = 0;  // grammar vs phone loop per speech frame (grammar searches)
  int speech_frames = 0;
  bool rejected = false;  // the decoder found words but the measure refused them
};

class Recognizer {
 public:
  explicit Recognizer(RecognizerSettings settings = {});
  ~Recognizer();
  Recognizer(const Recognizer&) = delete;
  Recognizer& operator=(const Recognizer&) = delete;

  // Loads the model and dictionary. `grammars` readies the phone loop used
  // to check grammar results. Fails with the reason.
  Result<void> open(const std::string& model_dir, const std::string& dict, bool grammars);
  bool is_open() const { return ps_ != nullptr; }

  Result<void> add_grammar_file(const std::string& name, const std::string& path);
  Result<void> add_grammar_text(const std::string& name, const std::string& jsgf);
  Result<void> add_language_model_file(const std::string& name, const std::string& path);
  bool has_search(const std::string& name) const { return searches_.count(name) != 0; }

  // Decodes a whole kRecordingRate mono recording against a search.
  Recognition decode(const std::string& search, std::span<const int16_t> samples);

  RecognizerSettings& settings() { return settings_; }

 private:
  enum class Kind { grammar, language_model };
  Result<void> open_phone_loop(const std::string& model_dir);

  RecognizerSettings settings_;
  cmd_ln_s* config_ = nullptr;
  ps_decoder_s* ps_ = nullptr;
  cmd_ln_s* loop_config_ = nullptr;
  ps_decoder_s* loop_ = nullptr;
  std::map<std::string, Kind> searches_;
};

}  // namespace platform
