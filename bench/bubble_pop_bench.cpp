// One frame of Bubble Pop type 3 with its 36 lettered bubbles floating, at
// 1024x768 and 2048x1536. A frame is one tick of the loop (the timelines
// and tweens) and the whole screen drawn. Targets: a median of at most 6 ms
// a frame at 1024x768 and 20 ms at 2048x1536 (a 24 fps frame is 41 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"
#include "bench/frame_figures.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound.h"

using namespace platform;

namespace {

void bubble_pop_frames(benchmark::State& state, int width, int height, double target_ms) {
  Runtime rt;
  lendora::ui_links::load_libraries(build_paths::assets);
  lendora::main::stage_fullScreenWidth = width;
  lendora::main::stage_fullScreenHeight = height;
  lendora::statics::app_gap = width / 102.4;
  auto stage = std::make_shared<Stage>(width, height);
  auto q = make_record(
      {{lendora::statics::OBJ_PROP_WORD, "frog"}, {lendora::statics::OBJ_PROP_WORD_2, "f,r,o,g"}});
  q->set(lendora::statics::OBJ_PROP_PIC, Value(std::make_shared<BitmapData>(256, 256, 0xFF66AA33)));
  q->set(lendora::statics::OBJ_PROP_WHOLEVO,
         Value(Sound::from_samples(std::vector<int16_t>(22050, 0), 22050)));
  auto list = make_array();
  list->push_back(Value(q));
  auto game = std::make_shared<lendora::BPGManager3>(2, false, list);
  stage->add_child(game);

  bench::FrameRig rig(rt, *stage, width, height);
  rig.step();  // warms the glyph caches
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(rig.timed());
  }
  double median = bench::keep_median(state, ms);
  int lettered = 0, floating = 0;
  for (auto& b : game->bubbles()) {
    lettered += !lendora::BPGManager::bubble_text(*b).empty();
    floating += b->playing();
  }
  stage->remove_children();
  if (bench::trial_run(state)) return;
  std::printf(
      "bubble pop type 3 %dx%d (%d lettered bubbles, %d floating): median %.2f ms a frame (target at most "
      "%.0f ms)%s\n",
      width, height, lettered, floating, median, target_ms, bench::verdict(median, target_ms));
}

const bool registered = bench::at_screen_sizes("BM_BubblePop", bubble_pop_frames);

}  // namespace
