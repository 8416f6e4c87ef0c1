// 60 s of virtual time over a tree of 1,000 playing clips with 500 tweens running at
// every moment: how many times faster than real time the loop gets through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

namespace {

constexpr int kClips = 1000;
constexpr int kTweens = 500;
constexpr double kVirtualSeconds = 60;

struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 768);
  std::vector<std::shared_ptr<Clip>> clips;
  int started = 0;

  Scene() {
    // Ten screens of ten groups of ten playing clips (24-frame loops).
    auto timeline = std::make_shared<Timeline>();
    timeline->total_frames = 24;
    for (int i = 0; i < kClips; ++i) {
      auto clip = std::make_shared<Clip>(timeline);
      clips.push_back(clip);
      if (i < 10)
        stage->add_child(clip);
      else
        clips[(i - 10) / 10]->add_child(clip);
    }
  }

  // Keeps kTweens running: each one's completion starts the next on its clip.
  void start(int slot) {
    static const Easing curves[] = {ease::quad_out, ease::expo_in_out, ease::elastic_out, ease::back_out,
                                    ease::linear};
    auto clip = clips[(slot * 2 + started) % kClips];
    double seconds = 0.5 + (started % 7) * 0.25;
    int k = started++;
    TweenOptions o;
    o.ease = curves[k % 5];
    o.on_complete = [this, slot] { start(slot); };
    if (k % 3 == 0)
      TweenEngine::main().to(clip, seconds, {{"x", double(k % 300)}, {"y", double(k % 200)}}, std::move(o));
    else if (k % 3 == 1)
      TweenEngine::main().to(clip, seconds, {{"alpha", (k % 2) ? 0.0 : 1.0}, {"rotation", 90}}, std::move(o));
    else {
      // A frame tween stops its clip; the clip plays on once it ends.
      o.on_complete = [this, slot, clip] {
        clip->play();
        start(slot);
      };
      TweenEngine::light().to(clip, seconds, {{"frame", double(1 + k % 24)}}, std::move(o));
    }
  }
};

void BM_SixtySecondsOfTweens(benchmark::State& state) {
  double virtual_s = 0, real_s = 0;
  int playing = 0;
  for (auto _ : state) {
    Runtime rt;
    Scene scene;
    for (int i = 0; i < kTweens; ++i) scene.start(i);
    auto t0 = bench::Clock::now();
    rt.advance(kVirtualSeconds * 1000);
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    virtual_s += kVirtualSeconds;
    real_s += s;
    benchmark::DoNotOptimize(scene.clips[7]->x());
    playing = static_cast<int>(std::count_if(scene.clips.begin(), scene.clips.end(),
                                             [](const std::shared_ptr<Clip>& c) { return c->playing(); }));
    TweenEngine::main().stop_all();
    TweenEngine::light().stop_all();
  }
  double ratio = virtual_s / real_s;
  state.counters["x_real_time"] = ratio;
  state.counters["clips_playing"] = playing;
  std::printf(
      "tweens: 60 s of virtual time, %d clips, %d tweens: %.0f times faster than real time (target 200)\n",
      kClips, kTweens, ratio);
}

BENCHMARK(BM_SixtySecondsOfTweens)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
