// One frame of Word Builder with "caterpillar": its eleven tiles falling and
// one of them dragged, at 1024x768 and 2048x1536. A frame is one tick of the
// loop (the game's step and the timelines) and the whole screen drawn.
// Targets: a median of at most 6 ms a frame at 1024x768 and 20 ms at
// 2048x1536.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"
#include "bench/frame_figures.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound.h"

using namespace platform;

namespace {

void word_builder_frames(benchmark::State& state, int width, int height, double target_ms) {
  Runtime rt;
  lendora::ui_links::load_libraries(build_paths::assets);
  auto stage = std::make_shared<Stage>(width, height);
  auto game = std::make_shared<lendora::WBGManager>();
  auto q = make_record({{lendora::statics::OBJ_PROP_WORD, "caterpillar"}});
  q->set(lendora::statics::OBJ_PROP_PIC, Value(std::make_shared<BitmapData>(256, 256, 0xFF66AA33)));
  q->set(lendora::statics::OBJ_PROP_WHOLEVO,
         Value(Sound::from_samples(std::vector<int16_t>(22050, 0), 22050)));
  auto list = make_array();
  list->push_back(Value(q));
  lendora::arcade_game_contract& contract = *game;
  contract.Init(width, height, list);
  stage->add_child(game);
  // The tiles in the field, one of them under the finger.
  const auto& tiles = game->tiles();
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->clip->set_y(40.0 + 40.0 * static_cast<double>(i));
  auto grabbed = tiles.front()->clip;
  grabbed->set_position(150, 380);
  auto at = game->main_clip()->local_to_global({175, 405});
  stage->pointer_down(at.x, at.y);

  bench::FrameRig rig(rt, *stage, width, height);
  rig.step();  // warms the glyph caches
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    ms.push_back(rig.timed([&] { stage->pointer_move(at.x + (step % 40) * 4, at.y); }));
    ++step;
  }
  double median = bench::keep_median(state, ms);
  bool dragging = stage->dragging() == grabbed;
  stage->pointer_up(at.x, at.y);
  stage->remove_children();
  if (bench::trial_run(state)) return;
  std::printf("word builder %dx%d (%zu tiles%s): median %.2f ms a frame (target at most %.0f ms)%s\n", width,
              height, tiles.size(), dragging ? ", one dragged" : ", NO DRAG", median, target_ms,
              bench::verdict(median, target_ms));
}

const bool registered = bench::at_screen_sizes("BM_WordBuilder", word_builder_frames);

}  // namespace
