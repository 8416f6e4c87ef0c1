// Time from "PSRecStopListen" to the result event, the wait a child sees
// after letting go of the record button: a one-second word through its
// one-word grammar (with the phone-loop check) and a two-second sentence
// through a unit language model.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "bench/frame_figures.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/speech/speech_extension.h"
#include "platform/speech/speech_install.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The static is set by the first call, which also makes the folder; later calls return the same
// path. The process id in the name keeps two runs at once from sharing files.
fs::path work_dir() {
  static fs::path d = [] {
    fs::path p = fs::temp_directory_path() / ("lendora-speech-bench-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return d;
}

// espeak-ng speech padded with silence to `seconds`.
std::vector<int16_t> speech(const std::string& text, double seconds) {
  fs::path wav = work_dir() / "speech.wav";
  std::string cmd = "espeak-ng -v en-us+f3 -w '" + wav.string() + "' '" + text + "'";
  // A failed command gives an empty vector, which run() reports as a skipped benchmark.
  if (std::system(cmd.c_str()) != 0) return {};
  auto rec = load_recording(wav);
  if (!rec) return {};
  size_t want = static_cast<size_t>(seconds * kRecordingRate);
  // Half the shortfall goes in front and the resize adds the rest behind: with 16000 samples
  // wanted and 10000 recorded, 3000 zeros go on each side. A recording already long enough is left
  // uncut.
  if (rec->size() < want) {
    size_t pad = (want - rec->size()) / 2;
    rec->insert(rec->begin(), pad, 0);
    rec->resize(want, 0);
  }
  return *rec;
}

fs::path dict_for(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.insert(w);
  fs::path out = work_dir() / "unit.dict";
  std::ifstream main(installed_main_dict());
  std::ofstream o(out);
  for (std::string line; std::getline(main, line);) {
    std::string w = line.substr(0, line.find(' '));
    // Further pronunciations are listed as the word with a suffix, so "read(2)" is compared as
    // "read" and its line is kept whole.
    if (auto p = w.find('('); p != std::string::npos) w.resize(p);
    if (words.count(w)) o << line << '\n';
  }
  // Both streams close as the function returns, so the dictionary is fully written before the
  // caller hands its path on.
  return out;
}

void run(benchmark::State& state, const std::string& text, double seconds, bool sentence) {
  Runtime rt;
  auto source = std::make_shared<QueueAudioSource>();
  SpeechExtension ext(source);
  std::string last, result;
  // Two variables are needed because other statuses can follow the outcome: last takes each
  // status, while result changes only on one of the three outcomes.
  ext.set_status_handler([&](const std::string& c, const std::string&) {
    last = c;
    if (c == "ON_RESULT" || c == "NOT_RECOGNIZED" || c == "TIME_OUT") result = c;
  });
  fs::path dir = work_dir();
  std::string files, dict, search;
  if (sentence) {
    // From the source tree wherever the benchmark runs from.
    std::error_code copied;
    fs::copy_file(fs::path(build_paths::source) / "tests/platform/speech/fixtures/unit.lm", dir / "u1.lm",
                  fs::copy_options::overwrite_existing, copied);
    if (copied) {
      state.SkipWithError(("the unit's language model: " + copied.message()).c_str());
      return;
    }
    files = "u1.lm";
    search = "u1";
    dict = dict_for(
               "the cat sat on the mat i like my red ball dog can run fast look at big green tree we read a "
               "good book")
               .string();
  } else {
    // The temporary stream closes at the end of this statement, so the grammar is on disk before
    // init is given its name.
    std::ofstream(dir / "u1_cat.gram") << "#JSGF V1.0;\ngrammar w;\npublic <w> = " << text << ";\n";
    files = "u1_cat.gram";
    search = "u1_cat";
    dict = installed_main_dict().string();
  }
  ext.init(dir.string() + "/", installed_acoustic_model_dir().string(), dict, files, "");
  rt.run_until([&] { return !last.empty(); }, 30000);
  // This also catches a wait that ran out, since last is then still empty.
  if (last != "INITIALIZED") {
    state.SkipWithError(("init: " + last).c_str());
    return;
  }
  ext.switch_search(search);
  auto audio = speech(text, seconds);
  if (audio.empty()) {
    state.SkipWithError("espeak-ng made no audio");
    return;
  }
  for (auto _ : state) {
    source->push(audio);
    ext.listen();
    rt.run_until([&] { return last == "LISTENING_STARTED"; }, 1000);
    // Without this the outcome of the previous round would end the timed wait at once.
    result.clear();
    auto t0 = bench::Clock::now();
    ext.stop_listen();
    rt.run_until([&] { return !result.empty(); }, 10000);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // Waits for the stop to be reported before the next round listens again; this wait is outside
    // the measured time.
    rt.run_until([&] { return last == "LISTENING_STOPPED"; }, 1000);
  }
  state.SetLabel(result);
}

void BM_StopListenToResult_Word1s(benchmark::State& state) {
  run(state, "cat", 1.0, false);  // target: at most 100 ms
}
void BM_StopListenToResult_Sentence2s(benchmark::State& state) {
  run(state, "the cat sat on the mat", 2.0, true);  // target: at most 300 ms
}

}  // namespace

// Manual time makes the report use only the span passed to SetIterationTime, leaving out the
// queueing of audio and the wait for listening to start.
BENCHMARK(BM_StopListenToResult_Word1s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StopListenToResult_Sentence2s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
