// A frame of the percussion game at its busiest: a note in every slot of
// both lanes (one every 120 ms, so a lane's 3 s of travel holds its full
// count), over the game's background, strip and top bar. A frame is both
// lanes' update at the frame's song position and the whole stage drawn.
// Targets: a median of at most 6 ms at 1024x768 and 20 ms at 2048x1536.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/percussion_game/KOBUBoard.h"
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "app/play_package/preschool/percussion_game/KOBUManager.h"
#include "bench/frame_figures.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/render/renderer.h"

namespace {

using lendora::KOBUBoard;
using lendora::KOBUGlobal;
using lendora::KOBUManager;

constexpr double kInterval = 120, kFrameMs = 1000.0 / KOBUManager::FRAME_PRE_SECOND;
constexpr int kFrames = 600;

void percussion_frames(benchmark::State& state, int width, int height, double target_ms) {
  platform::Runtime rt;
  platform::device::Screen screen;
  screen.full_width = width;
  screen.full_height = height;
  screen.visible = {0, 0, static_cast<double>(width), static_cast<double>(height)};
  screen.resolution_x = width;
  screen.resolution_y = height;
  platform::device::set_screen(screen);
  lendora::ui_links::load_libraries(build_paths::assets);
  double w = width, h = height;

  auto stage = std::make_shared<platform::Stage>(width, height);
  auto background = lendora::ui_links::create_as<platform::Clip>(KOBUGlobal::LIBRARY + "." +
                                                                 KOBUGlobal::CLASS_NAME_BACKGROUND);
  auto top =
      lendora::ui_links::create_as<platform::Clip>(KOBUGlobal::LIBRARY + "." + KOBUGlobal::CLASS_NAME_TOP);
  if (!background || !top) {
    state.SkipWithError("the KOBU library is not there");
    return;
  }
  background->stop();
  background->set_scale_x(w / 1024);
  background->set_scale_y(h / 768);
  top->set_scale_x(w / 1024);
  top->set_scale_y(h / 768);
  auto strip = std::make_shared<platform::Shape>();
  strip->graphics().begin_fill(0xFFFFFF);
  strip->graphics().draw_rect(0, 0, w, 0.3 * h);
  strip->graphics().end_fill();

  // Notes every interval, for longer than the frames measured.
  std::vector<double> times;
  for (double t = 0; t < (kFrames + 200) * kFrameMs + 4000; t += kInterval) times.push_back(t);
  auto left = std::make_shared<KOBUBoard>(), right = std::make_shared<KOBUBoard>();
  stage->add_child(background);
  stage->add_child(left);
  stage->add_child(right);
  stage->add_child(strip);
  stage->add_child(top);
  left->Init(*background, {KOBUManager::LEFT_BOARD_START_POS_X * w, KOBUManager::LEFT_BOARD_START_POS_Y * h},
             {KOBUManager::LEFT_BOARD_END_POS_X * w, KOBUManager::LEFT_BOARD_END_POS_Y * h},
             KOBUManager::NOTE_DURATION, times, kInterval, KOBUGlobal::BOARD_TYPE_YELLOW);
  right->Init(*background,
              {KOBUManager::RIGHT_BOARD_START_POS_X * w, KOBUManager::RIGHT_BOARD_START_POS_Y * h},
              {KOBUManager::RIGHT_BOARD_END_POS_X * w, KOBUManager::RIGHT_BOARD_END_POS_Y * h},
              KOBUManager::NOTE_DURATION, times, kInterval, KOBUGlobal::BOARD_TYPE_GREEN);

  platform::Canvas canvas(width, height);
  platform::Renderer renderer;
  // The lanes filled: 4 s of frames before the measured ones.
  double position = 0;
  for (; position < 4000; position += kFrameMs) {
    left->Update(position);
    right->Update(position);
  }
  renderer.render_always(*stage, canvas);
  int live = left->num_children();
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    left->Update(position);
    right->Update(position);
    renderer.render_always(*stage, canvas);
    benchmark::DoNotOptimize(canvas.data());
    ms.push_back(bench::ms_since(t0));
    position += kFrameMs;
  }
  double median = bench::keep_median(state, ms);
  state.counters["lane_children"] = live;
  std::printf("percussion %dx%d, %d children a lane: median %.2f ms a frame (target at most %.0f ms)%s\n",
              width, height, live, median, target_ms, bench::verdict(median, target_ms));
  left->Dispose();
  right->Dispose();
}

void BM_Percussion1024(benchmark::State& state) {
  percussion_frames(state, 1024, 768, 6);
}
void BM_Percussion2048(benchmark::State& state) {
  percussion_frames(state, 2048, 1536, 20);
}

}  // namespace

BENCHMARK(BM_Percussion1024)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_Percussion2048)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
