/*
 * Parses the command line, then drives one speech extension from a queued audio source on a
 * virtual-clock runtime. The status handler stores the latest event in code and level, and wait()
 * pumps the loop until such an event arrives. Initialisation must be answered before the first
 * listening, and each listening is waited out before the next begins. Results go to stdout, errors
 * to stderr.
 */
#include "platform/speech/recognise_main.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/speech/speech_extension.h"
#include "platform/speech/speech_install.h"

namespace platform {
namespace {

int usage() {
  std::fprintf(
      stderr,
      "usage: recognise --dict FILE (--gram FILE... | --lm FILE) [--am DIR] [--threshold X] WAV...\n");
  return 2;
}

}  // namespace

int recognise_main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string dict, lm, am;
  std::vector<std::string> grams, wavs;
  SpeechSettings settings;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--dict") {
      if (!value(dict)) return usage();
    } else if (a == "--lm") {
      if (!value(lm)) return usage();
    } else if (a == "--am") {
      if (!value(am)) return usage();
    } else if (a == "--gram") {
      if (!value(v)) return usage();
      grams.push_back(v);
    } else if (a == "--threshold") {
      if (!value(v)) return usage();
      try {
        settings.recognizer.reject_threshold = std::stod(v);
      } catch (...) {
        return usage();
      }
    } else if (a.starts_with("--")) {
      return usage();
    } else {
      wavs.push_back(a);
    }
  }
  // The two empty() calls are equal when both or neither of --gram and --lm were given, so exactly
  // one kind of search gets through.
  if (dict.empty() || (grams.empty() == lm.empty()) || wavs.empty()) return usage();
  if (am.empty()) {
    am = installed_acoustic_model_dir().string();
    if (!fs::exists(am)) am = "/usr/share/pocketsphinx/model/en-us/en-us";
  }

  // Must exist before the extension, whose constructor takes Runtime::current() and whose
  // destructor still uses it.
  Runtime rt(ClockKind::virtual_clock);
  auto source = std::make_shared<QueueAudioSource>();
  SpeechExtension ext(source, settings);
  std::string code, level;
  bool got = false;
  ext.set_status_handler([&](const std::string& c, const std::string& l) {
    if (c == speech::LISTENING_STARTED || c == speech::LISTENING_STOPPED) return;
    code = c;
    level = l;
    got = true;
  });
  auto wait = [&] {
    got = false;
    return rt.run_until([&] { return got; }, 60000);
  };
  std::vector<std::string> names;
  std::string files;
  for (auto& g : (lm.empty() ? grams : std::vector<std::string>{lm})) {
    std::string abs = fs::absolute(g).string();
    // The paths are absolute because init gets an empty Dir. The stems collected beside them must
    // match the names under which the extension registers its searches.
    files += (files.empty() ? "" : "&") + abs;
    names.push_back(fs::path(g).stem().string());
  }
  ext.init("", am, dict, files, "");
  if (!wait() || code != speech::INITIALIZED) {
    std::fprintf(stderr, "recognise: %s %s\n", code.c_str(), level.c_str());
    return 1;
  }
  int failures = 0;
  for (auto& w : wavs) {
    for (auto& name : names) {
      // The WAV is queued afresh for every grammar. One that cannot be queued counts as one
      // failure and its remaining grammars are skipped.
      if (auto pushed = source->push_wav_file(w); !pushed) {
        std::fprintf(stderr, "recognise: %s\n", pushed.error().text.c_str());
        ++failures;
        break;
      }
      ext.switch_search(name);
      ext.listen();
      ext.stop_listen();
      while (wait() && code == speech::ERROR) std::fprintf(stderr, "recognise: %s\n", level.c_str());
      if (names.size() > 1)
        std::printf("%s\t%s\t%s\t%s\n", w.c_str(), name.c_str(), code.c_str(), level.c_str());
      else
        std::printf("%s\t%s\t%s\n", w.c_str(), code.c_str(), level.c_str());
    }
  }
  std::fflush(stdout);
  // Only WAVs that could not be queued count here; NOT_RECOGNIZED or TIME_OUT is an ordinary
  // result and leaves the exit status at 0.
  return failures ? 1 : 0;
}

}  // namespace platform
