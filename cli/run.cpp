#include "cli/run.h"

#include <cstdio>
#include <filesystem>

#include "cli/options.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/render/window_host.h"
#include "platform/sound/mixer.h"
#include "platform/speech/audio_source.h"
#include "platform/speech/recognise_main.h"
#include "platform/storage/storage.h"

namespace cli {
namespace {

// The settings every layer reads before the scene is built.
bool apply_settings(const Settings& s) {
  if (!s.trace_file.empty() && !platform::set_trace_file(s.trace_file)) {
    std::fprintf(stderr, "lendora: cannot write the trace file %s\n", s.trace_file.c_str());
    return false;
  }
  // What the application was installed with is read, never made: a folder
  // that is not there stops the run rather than leaving its screens bare.
  for (auto [what, dir] : {std::pair{"install", &s.install_dir}, std::pair{"assets", &s.assets_dir}}) {
    if (!std::filesystem::is_directory(*dir)) {
      std::fprintf(stderr, "lendora: the %s folder %s is missing\n", what, dir->c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(s.storage_dir, ec);
  if (ec) {
    std::fprintf(stderr, "lendora: cannot make the storage folder %s: %s\n", s.storage_dir.c_str(),
                 ec.message().c_str());
    return false;
  }
  platform::storage::set_private_dir(s.storage_dir);
  platform::storage::set_install_dir(s.install_dir);
  return true;
}

int report(const ScriptResult& r) {
  if (r.exit_status != 0) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    platform::trace(r.message);
  }
  return r.exit_status;
}

int run_headless(const Settings& s) {
  Session session(s, platform::ClockKind::virtual_clock);
  if (s.script_file.empty()) {
    // Without a script: the first second, and a picture of it when asked.
    session.wait(1000);
    if (!s.shots_dir.empty()) {
      if (auto err = session.shot("headless"); !err.empty()) {
        std::fprintf(stderr, "lendora: %s\n", err.c_str());
        return 1;
      }
    }
    return 0;
  }
  return report(run_script_file(session, s.script_file));
}

int run_window(const Settings& s) {
  // The child speaks into the desktop's microphone.
  platform::set_default_speech_audio_source(std::make_shared<platform::SdlCaptureSource>());
  Session session(s, platform::ClockKind::real);
  platform::WindowOptions options;
  options.shots_dir = s.shots_dir;
  platform::WindowHost window(session.runtime(), session.stage(), options);
  window.on_tilt = session.on_tilt;
  platform::device::set_open_urls_for_real(true);
  // A window is for a person, who should hear the sounds too; without an
  // audio device the run goes on silent.
  if (auto audio = platform::Mixer::current().open_sdl(); !audio)
    platform::trace("no sound: " + audio.error().text);
  if (auto opened = window.open(); !opened) {
    std::fprintf(stderr, "lendora: %s\n(run with --headless where there is no display)\n",
                 opened.error().text.c_str());
    return 1;
  }
  if (!s.script_file.empty()) {
    // The script plays in the window on the real clock; then it is the
    // person's turn.
    int status = report(run_script_file(session, s.script_file));
    if (status != 0) return status;
  }
  return window.run();
}

}  // namespace

int run_lendora(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "recognise") {
    std::vector<std::string> words = args;
    words[0] = "lendora recognise";
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return platform::recognise_main(static_cast<int>(words.size()), argv.data());
  }
  auto env = process_env();
  ParsedOptions parsed = parse_options(args, env);
  if (!parsed.settings) {
    std::fprintf(stderr, "lendora: %s\n", parsed.error.c_str());
    return 2;
  }
  const Settings& s = *parsed.settings;
  if (s.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (!apply_settings(s)) return 1;
  return effective_mode(s, env) == RunMode::window ? run_window(s) : run_headless(s);
}

}  // namespace cli
