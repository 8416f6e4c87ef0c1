// A typed login's score sync over an account reply of 10,000 game scores,
// into an empty store and into a store that already holds every id.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/main.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml.h"

namespace {

constexpr int kScores = 10000;

std::string reply_of_scores(int count) {
  std::string text = "<account><studentID>1</studentID><gameScores>";
  for (int i = 0; i < count; ++i)
    text += "<gs id=\"" + std::to_string(i + 1) + "\" sc=\"" + std::to_string(i % 101) +
            "\" lv=\"1\" u=\"2\" dt=\"2024-03-02 10:00:00\">Game " + std::to_string(i) + " (1)</gs>";
  return text + "</gameScores></account>";
}

void BM_ScoreSync(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("lendora_sync_bench_" + std::to_string(::getpid()));
  fs::remove_all(root);
  platform::storage::set_private_dir(root);
  platform::set_trace_sink({});
  platform::Runtime runtime;
  lendora::main app;
  auto reply = platform::xml::Document::parse(reply_of_scores(kScores));
  bool into_full = state.range(0) == 1;
  double worst = 0, worst_cpu = 0;
  for (auto _ : state) {
    fs::remove_all(root / "xml");
    app.user_quiz_xml_var.reset();
    // A store holding every id with the same date: the sync compares each
    // score and changes nothing.
    if (into_full) app.sync_game_score_function(*reply);
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpu_start = std::clock();
    app.sync_game_score_function(*reply);
    double cpu = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    worst_cpu = std::max(worst_cpu, cpu);
    state.SetIterationTime(ms / 1000);
  }
  // The wall time includes the one flush of the written store to the disk,
  // which depends on the disk more than on the code.
  std::printf(
      "score sync: %d scores from a reply into %s store: worst %.0f ms CPU, %.0f ms wall (target 200)\n",
      kScores, into_full ? "a full" : "an empty", worst_cpu, worst);
  fs::remove_all(root);
}

}  // namespace

BENCHMARK(BM_ScoreSync)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
