// The score reports of a pupil with 300 stored scores in 30 books, on the
// bookshelf of a headless run (an offline start on stored files): the
// device's score list built again as a shelf tab's tap builds it, a frame
// of that list while its content is dragged, and a frame of the book chart
// while its pointer slides on after the finger left it. A frame is the
// input's handling, the frame's work and the whole stage drawn. Targets: at
// most 6 ms at 1024x768 and 20 ms at 2048x1536.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"
#include "app/quiz_scoring_package/without_internet/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "bench/frame_figures.h"
#include "build_paths.h"
#include "cli/session.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"

namespace {

namespace fs = std::filesystem;
using lendora::main;

constexpr int kLevels = 3, kUnits = 10, kScoresPerBook = 10;
const char* const kGames[kScoresPerBook] = {
    "Bubble Pop",   "It Takes Two",  "Match The Sounds", "Shutter Click", "Snap",
    "Word Builder", "Vorare Ruzado", "Shadow Match",     "Music Time",    "The Minute Quiz"};

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The stored files of a pupil whose loan list holds 30 books (a tab per
// level) and whose score store holds 10 scores of each.
void store_pupil(const fs::path& root) {
  write(root / "xml/user_data.xml",
        "<lendora>\n  <userData userid=\"dora\" studentid=\"50\" name=\"Dora\" type=\"k\" occupation=\"s\" "
        "level=\"3\" country=\"\" pop=\"0\" schoolLogo=\"\"/>\n  <appData version=\"" +
            lendora::statics::get_version_function() +
            "\" howMany=\"0\" maxBooks=\"5\">\n    <update force=\"0\" link=\"http://127.0.0.1:1/update\"/>\n"
            "  </appData>\n  <urlData>\n    <menu version=\"1\" "
            "name=\"m.zip\">http://127.0.0.1:1/menu/</menu>\n"
            "    <media_add/>\n    <sec_book_path/>\n    <book_path>http://127.0.0.1:1/packs/</book_path>\n"
            "  </urlData>\n</lendora>\n");
  std::string loans = "<lendora>\n";
  std::string scores = "<lendora>\n  <books>\n";
  int id = 0;
  for (int l = 1; l <= kLevels; ++l) {
    loans += "  <tab aid=\"" + std::to_string(l - 1) + "\" id=\"" + std::to_string(l) +
             "\" name=\"\" level=\"k\">\n";
    for (int u = 1; u <= kUnits; ++u) {
      const std::string lv = std::to_string(l), un = std::to_string(u);
      loans += "    <book aid=\"" + std::to_string(u - 1) + "\" id=\"" + lv + "0" + un +
               "\" version=\"1\" canBorrow=\"1\" mid=\"" + std::to_string((l - 1) * kUnits + u) +
               "\" level=\"" + lv + "\" unit=\"" + un + "\">Book " + lv + "-" + un + "</book>\n";
      for (int k = 0; k < kScoresPerBook; ++k) {
        ++id;
        scores += "    <book id=\"" + std::to_string(id) + "\" percentage=\"" +
                  std::to_string(id * 37 % 101) +
                  "\" updated=\"true\" date=\"2026-01-01 10:00:00\" level=\"" + lv + "\" unit=\"" + un +
                  "\" name=\"" + kGames[k] + "\" menuFrame=\"" + std::to_string(u) + "\"/>\n";
      }
    }
    loans += "  </tab>\n";
  }
  write(root / "xml/user_borrowed.xml", loans + "</lendora>\n");
  write(root / "xml/quiz_data.xml", scores + "  </books>\n</lendora>\n");
}

// A headless run of the application on the stored files, its bookshelf
// built and its splash gone.
struct ShelfRun {
  ShelfRun(int width, int height) {
    if (!std::getenv("LENDORA_BENCH_TRACE")) platform::set_trace_sink({});
    platform::device::reset();
    platform::storage::set_install_dir(build_paths::install);
    root = fs::temp_directory_path() / ("lendora_score_bench_" + std::to_string(::getpid()));
    fs::remove_all(root);
    store_pupil(root);
    platform::storage::set_private_dir(root);
    cli::Settings s;
    s.screen_width = width;
    s.screen_height = height;
    s.mode = cli::RunMode::headless;
    s.server_url = "http://127.0.0.1:1/";
    s.storage_dir = root.string();
    s.shots_dir = (root / "shots").string();
    session = std::make_unique<cli::Session>(s, platform::ClockKind::virtual_clock);
    art = lendora::ui_links::exists("zov_ui.score_without_cat_bar_class") &&
          lendora::ui_links::exists("zov_ui.slider_horiozontal_bg_class");
    session->wait(9000);
  }
  ~ShelfRun() {
    session.reset();
    fs::remove_all(root);
  }
  std::shared_ptr<lendora::score_main_without_internet_class> panel() const {
    auto* app = main::instance;
    if (!app || !app->container_var || !app->container_var->menu_0_var) return nullptr;
    return app->container_var->menu_0_var->side_menu_var;
  }
  // The report of a mode, built through the panel and drawn.
  template <class T>
  std::shared_ptr<T> open_report(const std::string& mode) {
    auto p = panel();
    if (!p) return nullptr;
    p->open_report_function(mode);
    session->wait(1000);
    return std::dynamic_pointer_cast<T>(p->score_info_var);
  }
  // One frame of input: the finger moved, the frame run, the stage drawn.
  double frame_ms(platform::Point to) {
    auto t0 = bench::Clock::now();
    session->move(cli::Target{std::nullopt, {to.x, to.y}});
    benchmark::DoNotOptimize(session->snapshot().data());
    return bench::ms_since(t0);
  }

  fs::path root;
  std::unique_ptr<cli::Session> session;
  bool art = false;  // the score reports' library classes were loaded
};

platform::Point centre(const platform::DisplayObject& o) {
  auto box = o.bounds_in(nullptr);
  return {box.x + box.width / 2, box.y + box.height / 2};
}

double median(std::vector<double> ms) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void report(benchmark::State& state, const char* what, int width, int height, const std::vector<double>& ms,
            double target_ms) {
  const double m = median(ms), worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  state.counters["median_ms"] = m;
  state.counters["worst_ms"] = worst;
  std::printf(
      "score reports %dx%d, 300 scores in 30 books: %s: median %.2f ms, worst %.2f ms (target at most %.0f "
      "ms)%s\n",
      width, height, what, m, worst, target_ms, m <= target_ms ? "" : "  OVER TARGET");
}

double target_of(int width) {
  return width > 1024 ? 20 : 6;
}

void BM_ScoreListBuild(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  ShelfRun run(w, h);
  if (!run.art) return state.SkipWithError("the score reports' art is not loaded (assets not built)");
  auto list =
      run.open_report<lendora::without_internet::quiz_score_chart_class>(lendora::statics::SCORE_LIST_STATIC);
  if (!list || list->books() != kLevels * kUnits) return state.SkipWithError("the list was not built");
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    run.panel()->external_score_set_function();
    ms.push_back(bench::ms_since(t0));
  }
  report(state, "the list's build", w, h, ms, target_of(w));
}

void BM_ScoreListDragged(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  ShelfRun run(w, h);
  if (!run.art) return state.SkipWithError("the score reports' art is not loaded (assets not built)");
  auto list =
      run.open_report<lendora::without_internet::quiz_score_chart_class>(lendora::statics::SCORE_LIST_STATIC);
  if (!list || !list->scroll_amount_var) return state.SkipWithError("the list was not built");
  auto at = centre(*list->unit_container_array.front());
  run.session->press(cli::Target{std::nullopt, {at.x, at.y}});
  std::vector<double> ms;
  int k = 0;
  for (auto _ : state) {
    // Up and down within the content, a tenth of the screen a frame.
    const int step = k++ % 8;
    const double y = at.y - (step < 4 ? step : 8 - step) * h / 10.0;
    ms.push_back(run.frame_ms({at.x, y}));
  }
  run.session->release(std::nullopt);
  report(state, "a frame of the list dragged", w, h, ms, target_of(w));
}

void BM_BookChartSlid(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  ShelfRun run(w, h);
  if (!run.art) return state.SkipWithError("the score reports' art is not loaded (assets not built)");
  auto chart = run.open_report<lendora::book_chart_class>(lendora::statics::SCORE_BOOK_STATIC);
  if (!chart || chart->books() != kLevels * kUnits || !chart->base_var)
    return state.SkipWithError("the book chart was not built");
  auto base = chart->base_var->bounds_in(nullptr);
  auto at = centre(*chart->pointer_var);
  run.session->press(cli::Target{std::nullopt, {at.x, at.y}});
  // The finger leaves the pointer: the pointer slides on each frame.
  run.frame_ms({at.x, at.y + h / 4.0});
  std::vector<double> ms;
  std::set<int> shown;
  int k = 0;
  for (auto _ : state) {
    // Along the base, a book or more a frame, so the graph is drawn anew.
    const double share = (k++ % 15) / 14.0;
    ms.push_back(run.frame_ms({base.x + share * base.width, at.y + h / 4.0}));
    shown.insert(chart->shown_book());
  }
  run.session->release(std::nullopt);
  if (shown.size() < 10) return state.SkipWithError("the pointer did not slide through the books");
  report(state, "a frame of the book chart slid after pointer-out", w, h, ms, target_of(w));
}

}  // namespace

BENCHMARK(BM_ScoreListBuild)->Arg(1024)->Arg(2048)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreListDragged)->Arg(1024)->Arg(2048)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookChartSlid)->Arg(1024)->Arg(2048)->Iterations(120)->Unit(benchmark::kMillisecond);
