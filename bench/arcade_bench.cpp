// One frame of two moving arcade scenes, its update and its full render: the
// packing game's phonics type with 12 fruits on the belt while both boxes
// rise, and the seesaw game's box sliding on the turning beam. Targets: a
// median of at most 6 ms a frame at 1024x768 and 20 ms at 2048x1536.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"
#include "app/play_package/preschool/activity_seesawsorter/SSGManager0.h"
#include "bench/frame_figures.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/display/bitmap.h"
#include "platform/display/stage.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound.h"

using namespace platform;

namespace {

RecordRef word(const std::string& w, const std::string& label) {
  auto q = make_record({{"word", w}, {"phonics", label}});
  auto pic = std::make_shared<BitmapData>(256, 256, 0xFF4FA3E0);
  q->set("pic", Value(pic));
  q->set("vo", Value(Sound::from_samples(std::vector<int16_t>(22050, 0), 22050)));
  return q;
}

ArrayRef packs() {
  auto list = make_array();
  for (const char* label : {"b(voiced)", "p(voiceless)"}) {
    auto pack = make_record({{"phonics", label}});
    auto words = make_array();
    for (int i = 0; i < 6; ++i)
      words->push_back(word(std::string(label).substr(0, 1) + std::to_string(i), label));
    pack->set("word_list", Value(words));
    list->push_back(pack);
  }
  return list;
}

ArrayRef seesaw_words() {
  auto list = make_array();
  for (const char* w : {"cat", "dog", "pig", "hen"}) list->push_back(word(w, ""));
  return list;
}

// Keeps the scene in the moment measured, once a frame: the boxes rising
// again as soon as they are up, or the tablet rocking so the box slides to
// and fro on the turning beam without falling off. False when the scene has
// left that moment.
bool keep_rising(lendora::PFGManager& game, double) {
  for (int b = 0; b < 2; ++b)
    if (game.box(b).status() != lendora::PFGGlobal::STATUS_MOVING) game.box(b).MoveUp(game.box(b).text());
  return game.fruit_layer()->num_children() == 12;
}
bool keep_rocking(lendora::SSGManager0& game, double ms) {
  device::set_acceleration(0.25 * std::sin(ms / 1000 * 2 * 3.14159265358979), 0);
  return game.box_status() == lendora::SSGGlobal::STATUS_SLIDE;
}

template <class Game, class Keep>
void frames(benchmark::State& state, const char* what, ArrayRef questions, int width, int height,
            double target_ms, Keep keep) {
  Runtime rt;
  device::reset();
  auto stage = std::make_shared<Stage>(width, height);
  auto game = std::make_shared<Game>();
  lendora::arcade_game_contract& contract = *game;
  contract.Init(width, height, std::move(questions));
  stage->add_child(game);
  // Into the moment to measure: the boxes rising, or the box on the beam.
  for (int i = 0; i < 500 && !keep(*game, 0); ++i) rt.advance(16);
  Canvas canvas(width, height);
  Renderer renderer;
  renderer.render_always(*stage, canvas);
  std::vector<double> ms;
  double t = 0;
  bool kept = true;
  for (auto _ : state) {
    kept = keep(*game, t += 16) && kept;
    auto t0 = bench::Clock::now();
    rt.advance(16);
    renderer.render_always(*stage, canvas);
    benchmark::DoNotOptimize(canvas.data());
    ms.push_back(bench::ms_since(t0));
  }
  device::reset();
  if (!kept) state.SkipWithError("the scene left the moment measured");
  double median = bench::keep_median(state, ms);
  if (bench::trial_run(state)) return;
  std::printf("%s %dx%d: median %.2f ms a frame (target at most %.0f ms)%s\n", what, width, height, median,
              target_ms, bench::verdict(median, target_ms));
}

const bool registered_packing =
    bench::at_screen_sizes("BM_PackingBelt", [](benchmark::State& s, int w, int h, double target) {
      frames<lendora::PFGManager1>(s, "packing belt", packs(), w, h, target, keep_rising);
    });
const bool registered_seesaw =
    bench::at_screen_sizes("BM_Seesaw", [](benchmark::State& s, int w, int h, double target) {
      frames<lendora::SSGManager0>(s, "seesaw slide", seesaw_words(), w, h, target, keep_rocking);
    });

}  // namespace
