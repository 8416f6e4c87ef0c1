/*
 * Wraps two PocketSphinx decoders: one holds the named grammar and language-model searches, the
 * other a free loop over single phones. open() must succeed before searches can be added, and
 * decode() looks the search up by name. For a grammar search it runs both decoders over the same
 * samples and compares their path scores to accept or refuse the words. A language-model result is
 * taken without that comparison.
 */
#include "platform/speech/recognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace platform {
namespace {

constexpr const char* kPhoneLoop = "_phone_loop";

// The model's phones, without silence and noise.
constexpr const char* kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                   "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                   "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                   "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

// The same numbers for both decoders, or their scores do not compare. The
// beams are wider than the library's defaults: with those, short words in
// one-word grammars were sometimes lost altogether.
cmd_ln_t* make_config(const std::string& model_dir, const std::string& dict, bool all_senones) {
  std::string rate = std::to_string(kRecordingRate);
  return cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model_dir.c_str(), "-dict", dict.c_str(), "-samprate",
                     rate.c_str(), "-nfft", "1024", "-compallsen", all_senones ? "yes" : "no", "-beam",
                     "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", "-logfn", "/dev/null", nullptr);
}

// What one pass yields. With have false there was no hypothesis, and the score means nothing.
struct Decoded {
  bool have = false;
  std::string hyp;
  int32 score = 0;
  int speech_frames = 0;
};

Decoded run(ps_decoder_t* ps, const char* search, std::span<const int16_t> samples) {
  Decoded d;
  // The search is selected by name on every pass, so the order in which searches were added does
  // not matter.
  if (ps_set_search(ps, search) < 0) return d;
  // A fresh stream each time: frame counts and live state never carry over.
  ps_start_stream(ps);
  if (ps_start_utt(ps) < 0) return d;
  // The last two arguments ask for a real search rather than feature extraction alone, and say
  // that this one block is the complete utterance.
  ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
  ps_end_utt(ps);
  const char* hyp = ps_get_hyp(ps, &d.score);
  if (!hyp) return d;
  d.have = true;
  d.hyp = hyp;
  // Run this to its end: ps_seg_next frees the iterator when the segments run out, so an early
  // break would leak it.
  for (ps_seg_t* s = ps_seg_iter(ps); s; s = ps_seg_next(s)) {
    const char* w = ps_seg_word(s);
    // Silence, sentence marks and noise are not speech. Counting them would dilute the per-frame
    // measure in decode().
    if (!w || w[0] == '<' || w[0] == '[' || w[0] == '(') continue;
    int sf = 0, ef = 0;
    ps_seg_frames(s, &sf, &ef);
    // Both frame numbers are inclusive: a word from frame 10 to 14 adds 5.
    d.speech_frames += ef - sf + 1;
  }
  return d;
}

// The library's own JSGF loaders never free the parsed grammar; this one
// does the same work and frees it.
int set_jsgf(ps_decoder_t* ps, const char* name, jsgf_t* jsgf) {
  // Takes ownership of the parsed grammar. A failed parse arrives as null, so callers can pass the
  // parser's return value straight in.
  if (!jsgf) return -1;
  int result = -1;
  if (jsgf_rule_t* rule = jsgf_get_public_rule(jsgf)) {
    float lw = static_cast<float>(cmd_ln_float32_r(ps_get_config(ps), "-lw"));
    if (fsg_model_t* fsg = jsgf_build_fsg(jsgf, rule, ps_get_logmath(ps), lw)) {
      result = ps_set_fsg(ps, name, fsg);
      // The decoder keeps its own reference to the model, so this gives up only the local one.
      fsg_model_free(fsg);
    }
  }
  jsgf_grammar_free(jsgf);
  return result;
}

// Reduces a raw hypothesis to plain words: "<s> read(2) [noise] book </s>" becomes "read book". A
// hypothesis of nothing but markers comes out empty, which decode() treats as not recognised.
std::string normalise_words(const std::string& hyp) {
  std::string out;
  size_t i = 0;
  while (i < hyp.size()) {
    while (i < hyp.size() && hyp[i] == ' ') ++i;
    size_t j = i;
    while (j < hyp.size() && hyp[j] != ' ') ++j;
    if (j > i) {
      std::string w = hyp.substr(i, j - i);
      if (auto p = w.find('('); p != std::string::npos && p > 0) w.resize(p);  // a pronunciation variant
      if (w[0] != '<' && w[0] != '[') {
        if (!out.empty()) out += ' ';
        out += w;
      }
    }
    i = j;
  }
  return out;
}

}  // namespace

Recognizer::Recognizer(RecognizerSettings settings) : settings_(settings) {
  err_set_logfp(nullptr);
}

Recognizer::~Recognizer() {
  // Each pointer is tested by itself because open() can fail part way, for example with config_
  // set and ps_ still null.
  if (ps_) ps_free(ps_);
  if (config_) cmd_ln_free_r(config_);
  if (loop_) ps_free(loop_);
  if (loop_config_) cmd_ln_free_r(loop_config_);
}

// Expects a freshly constructed object, since the pointers are assigned without releasing earlier
// ones. Checking the files first lets the error name the one that is missing.
Result<void> Recognizer::open(const std::string& model_dir, const std::string& dict, bool grammars) {
  namespace fs = std::filesystem;
  for (const char* f : kAcousticModelFiles) {
    if (!fs::is_regular_file(fs::path(model_dir) / f))
      return make_error("acoustic model file missing: " + (fs::path(model_dir) / f).string());
  }
  if (!fs::is_regular_file(dict)) return make_error("dictionary missing: " + dict);
  // All senones are scored only if grammars will be used; language-model results are never
  // compared with the phone loop.
  config_ = make_config(model_dir, dict, grammars);
  ps_ = config_ ? ps_init(config_) : nullptr;
  if (!ps_) return make_error("the recogniser could not load " + model_dir + " with " + dict);
  if (grammars) return open_phone_loop(model_dir);
  return {};
}

Result<void> Recognizer::open_phone_loop(const std::string& model_dir) {
  namespace fs = std::filesystem;
  // The loop decoder needs no dictionary but its phone words.
  static std::atomic<int> serial{0};
  // Process id and serial number keep the file apart from those of other processes and other
  // recognisers in this one.
  fs::path dict = fs::temp_directory_path() /
                  ("lendora-phones-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".dict");
  {
    std::ofstream out(dict);
    for (const char* p : kPhones) out << "ph_" << p << ' ' << p << '\n';
    if (!out) return make_error("cannot write " + dict.string());
  }
  loop_config_ = make_config(model_dir, dict.string(), true);
  loop_ = loop_config_ ? ps_init(loop_config_) : nullptr;
  std::error_code ec;
  // The dictionary is needed only while ps_init reads it, so it goes whether or not that
  // succeeded.
  fs::remove(dict, ec);
  if (!loop_) return make_error("the recogniser could not build its phone loop");
  // Two states: each phone leads from 0 to 1 and from 1 back to 1, so a path holds one or more
  // phones in any order. The log probability of 0 adds no penalty for a phone.
  fsg_model_t* fsg = fsg_model_init(kPhoneLoop, ps_get_logmath(loop_), 1.0, 2);
  fsg->start_state = 0;
  fsg->final_state = 1;
  for (const char* p : kPhones) {
    int wid = fsg_model_word_add(fsg, (std::string("ph_") + p).c_str());
    fsg_model_trans_add(fsg, 0, 1, 0, wid);
    fsg_model_trans_add(fsg, 1, 1, 0, wid);
  }
  // State -1 means every state, so silence may come before, between and after the phones.
  fsg_model_add_silence(fsg, "<sil>", -1, 1.0);
  int r = ps_set_fsg(loop_, kPhoneLoop, fsg);
  fsg_model_free(fsg);
  if (r < 0) return make_error("the recogniser could not build its phone loop");
  return {};
}

Result<void> Recognizer::add_grammar_file(const std::string& name, const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return make_error("grammar file missing: " + path);
  if (!ps_ || set_jsgf(ps_, name.c_str(), jsgf_parse_file(path.c_str(), nullptr)) < 0)
    return make_error("grammar could not be loaded (a word missing from the dictionary?): " + path);
  // Recorded only once the decoder has accepted the search. The kind decides later whether
  // decode() applies the phone-loop check.
  searches_[name] = Kind::grammar;
  return {};
}

Result<void> Recognizer::add_grammar_text(const std::string& name, const std::string& jsgf) {
  if (!ps_ || set_jsgf(ps_, name.c_str(), jsgf_parse_string(jsgf.c_str(), nullptr)) < 0)
    return make_error("grammar could not be loaded: " + name);
  searches_[name] = Kind::grammar;
  return {};
}

Result<void> Recognizer::add_language_model_file(const std::string& name, const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return make_error("language model file missing: " + path);
  if (!ps_ || ps_set_lm_file(ps_, name.c_str(), path.c_str()) < 0)
    return make_error("language model could not be loaded: " + path);
  searches_[name] = Kind::language_model;
  return {};
}

Recognition Recognizer::decode(const std::string& search, std::span<const int16_t> samples) {
  Recognition r;
  auto it = searches_.find(search);
  // An unknown search or too short a recording gives the default result, not recognised. At 22050
  // Hz the default minimum is 2205 samples.
  if (!ps_ || it == searches_.end() || static_cast<int>(samples.size()) < settings_.min_samples) return r;
  bool check = it->second == Kind::grammar && settings_.reject_grammar_results && loop_;
  Decoded loop;
  std::thread loop_thread;
  // The thread has a decoder of its own and only reads the samples. It must be joined before loop
  // is read or this function returns.
  if (check) loop_thread = std::thread([&] { loop = run(loop_, kPhoneLoop, samples); });
  Decoded d = run(ps_, search.c_str(), samples);
  if (loop_thread.joinable()) loop_thread.join();
  r.text = normalise_words(d.hyp);
  r.speech_frames = d.speech_frames;
  r.recognised = d.have && !r.text.empty();
  if (r.recognised && check) {
    // With scores of -5000 and -3000 over 50 speech frames the measure is -40, which passes a
    // threshold of -42; over 40 frames it is -50 and is refused. Without speech frames or a
    // phone-loop result, -1e9 stands in and avoids a division by zero.
    r.measure =
        d.speech_frames > 0 && loop.have ? static_cast<double>(d.score - loop.score) / d.speech_frames : -1e9;
    if (r.measure < settings_.reject_threshold) {
      r.rejected = true;
      r.recognised = false;
    }
  }
  // A refused result loses its words but keeps measure, speech_frames and rejected for the caller
  // to inspect.
  if (!r.recognised) r.text.clear();
  return r;
}

}  // namespace platform
