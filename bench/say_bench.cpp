// Release to verdict on the practice screens: the real time from letting go
// of the record button to the try judged on the screen (the answer shown,
// the try counted, the reward set), for a one-second word and a two-second
// sentence spoken by espeak-ng. The application runs headless against the
// sample service on the virtual clock; while the verdict is awaited virtual
// time stands still and only real work runs, so what is measured is the
// recogniser's decode, its event's way back to the screen and the judging.
// speech_bench.cpp measures the recogniser alone on the same lengths (its
// targets: 100 ms and 300 ms). Targets here: at most 150 ms for the word
// and 350 ms for the sentence, the recogniser's own and 50 ms for the rest.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/say_preschool_package/menu_3_class.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/score_list_class.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "bench/frame_figures.h"
#include "build_paths.h"
#include "cli/script.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "tests/road/say_road.h"
#include "tools/sample_service/service.h"

namespace {

namespace fs = std::filesystem;
using lendora::speech_practice_frame;

fs::path work_dir() {
  static fs::path d = [] {
    fs::path p = fs::temp_directory_path() / ("lendora_say_bench_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
  }();
  return d;
}

// espeak-ng's voice of `text`, a little silence before it and the rest of
// `seconds` after it; empty when a tool failed.
std::string spoken(const std::string& text, double seconds) {
  fs::path raw = work_dir() / "spoken.wav", out = work_dir() / ("said_" + std::to_string(seconds) + ".wav");
  std::string make = "espeak-ng -v en-us+f3 -w '" + raw.string() + "' '" + text + "'";
  std::string fit = "sox -V1 '" + raw.string() + "' '" + out.string() + "' pad 0.1 " +
                    std::to_string(seconds) + " trim 0 " + std::to_string(seconds);
  if (std::system(make.c_str()) != 0 || std::system(fit.c_str()) != 0) return "";
  return out.string();
}

// A headless run logged in as ana, on book 101's say menu.
struct SayRun {
  SayRun() {
    if (!std::getenv("LENDORA_BENCH_TRACE")) platform::set_trace_sink({});
    platform::device::reset();
    platform::storage::set_install_dir(build_paths::install);
    root = work_dir() / "storage";
    fs::create_directories(root);
    platform::storage::set_private_dir(root);
    service = lendora::tools::SampleService::start({}, &error);
    if (!service) return;
    cli::Settings s;
    s.screen_width = 1024;
    s.screen_height = 768;
    s.mode = cli::RunMode::headless;
    s.server_url = service->api_url();
    s.storage_dir = root.string();
    s.shots_dir = (work_dir() / "shots").string();
    session = std::make_unique<cli::Session>(s, platform::ClockKind::virtual_clock);
    auto script = cli::parse_script(
        "wait 4500\n"
        "tap main/login_main_class/panel_var/username_field_var\n"
        "type ana\n"
        "tap main/login_main_class/panel_var/password_field_var\n"
        "type apple7\n"
        "wait 1000\n"
        "tap main/login_main_class/panel_var/btn_login_var\n"
        "wait 500\n"
        "expect main/container visible\n",
        "login");
    if (!script.script || cli::run_script(*session, *script.script).exit_status != 0) {
      error = "the login failed";
      return;
    }
    if (!say_road::until(*session, [] { return say_road::holder() && say_road::holder()->menu_0_var; })) {
      error = "no bookshelf";
      return;
    }
    session->wait(4500);
    say = say_road::open_say(*session, "101", &error);
  }
  ~SayRun() {
    say.reset();
    session.reset();
    service.reset();
    fs::remove_all(root);
  }
  // Words or sentences, loaded, the card opened at load closed.
  std::shared_ptr<speech_practice_frame> practise(bool words) {
    say_road::tap(*session, words ? *say->menu_3_var->btn_words_var : *say->menu_3_var->btn_sentences_var);
    auto screen = std::dynamic_pointer_cast<speech_practice_frame>(say->version_intereactivity_var);
    if (!screen || !say_road::until(*session, [&] { return screen->loaded(); })) return nullptr;
    session->wait(900);
    auto card = screen->score_list_var;
    if (card && card->is_open() && card->btn_cross_var()) {
      say_road::tap(*session, *card->btn_cross_var());
      session->wait(600);
    }
    return screen;
  }

  fs::path root;
  std::string error;
  std::unique_ptr<lendora::tools::SampleService> service;
  std::unique_ptr<cli::Session> session;
  std::shared_ptr<lendora::say_class> say;
};

void release_to_verdict(benchmark::State& state, bool words, const std::string& text, double seconds,
                        double target_ms) {
  SayRun run;
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  auto screen = run.practise(words);
  if (!screen) {
    state.SkipWithError("the practice screen did not load");
    return;
  }
  std::string wav = spoken(text, seconds);
  if (wav.empty()) {
    state.SkipWithError("espeak-ng or sox made no audio");
    return;
  }
  std::vector<double> ms;
  std::string answer;
  for (auto _ : state) {
    // The first item again, its tries at 0 and the record button back.
    screen->external_question_control_function(0);
    run.session->wait(1100);
    auto at = say_road::middle(*screen->btn_record_var());
    run.session->stage().pointer_down(at.x, at.y);
    run.session->say(wav);
    run.session->wait(seconds * 1000 + 500);
    int tries = screen->current_num_of_tries_var;
    auto t0 = bench::Clock::now();
    run.session->stage().pointer_up(at.x, at.y);
    bool judged =
        run.session->runtime().run_until([&] { return screen->current_num_of_tries_var > tries; }, 10000);
    auto t1 = std::chrono::steady_clock::now();
    if (!judged) {
      state.SkipWithError("no verdict within 10 s");
      return;
    }
    double took = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(took);
    ms.push_back(took * 1000);
    answer = screen->result_var() ? screen->result_var()->text() : "";
    run.session->wait(1200);
  }
  std::sort(ms.begin(), ms.end());
  double median = ms.empty() ? 0 : ms[ms.size() / 2];
  state.SetLabel("\"" + answer + "\"");
  std::printf("say %s, %.0f s: release to verdict median %.1f ms, worst %.1f ms (target at most %.0f ms)%s\n",
              words ? "word" : "sentence", seconds, median, ms.empty() ? 0 : ms.back(), target_ms,
              bench::verdict(median, target_ms));
}

void BM_SayReleaseToVerdict_Word1s(benchmark::State& state) {
  release_to_verdict(state, true, "bat", 1.0, 150);
}
void BM_SayReleaseToVerdict_Sentence2s(benchmark::State& state) {
  release_to_verdict(state, false, "the cat sat on the mat", 2.0, 350);
}

}  // namespace

BENCHMARK(BM_SayReleaseToVerdict_Word1s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SayReleaseToVerdict_Sentence2s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
