// 60 s of virtual time over a tree of 1,000 clips with 500 tweens running at
// every moment: how many times faster than real time the loop gets through.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/tweenable.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

namespace {

constexpr int kClips = 1000;
constexpr int kTweens = 500;
constexpr double kVirtualSeconds = 60;

// A clip as the timeline sees it: numeric properties, a looping playhead and
// children.
class Node : public Tweenable {
 public:
  double tween_get(std::string_view p) const override {
    if (p == "x") return x;
    if (p == "y") return y;
    if (p == "alpha") return alpha;
    if (p == "rotation") return rotation;
    if (p == "frame") return frame;
    return std::numeric_limits<double>::quiet_NaN();
  }
  bool tween_set(std::string_view p, double v) override {
    if (p == "x")
      x = v;
    else if (p == "y")
      y = v;
    else if (p == "alpha")
      alpha = v;
    else if (p == "rotation")
      rotation = v;
    else if (p == "frame")
      frame = v;
    else
      return false;
    return true;
  }
  void enter_frame() {
    frame = frame >= 24 ? 1 : frame + 1;
    for (auto& c : children) c->enter_frame();
  }

  double x = 0, y = 0, alpha = 1, rotation = 0, frame = 1;
  std::vector<std::shared_ptr<Node>> children;
};

struct Scene {
  std::shared_ptr<Node> root = std::make_shared<Node>();
  std::vector<std::shared_ptr<Node>> clips;
  int started = 0;

  Scene() {
    // Ten screens of ten groups of ten clips.
    for (int i = 0; i < kClips; ++i) {
      auto n = std::make_shared<Node>();
      clips.push_back(n);
      if (i < 10)
        root->children.push_back(n);
      else
        clips[(i - 10) / 10]->children.push_back(n);
    }
  }

  // Keeps kTweens running: each one's completion starts the next on its clip.
  void start(int slot) {
    static const Easing curves[] = {ease::quad_out, ease::expo_in_out, ease::elastic_out, ease::back_out,
                                    ease::linear};
    auto& clip = clips[(slot * 2 + started) % kClips];
    double seconds = 0.5 + (started % 7) * 0.25;
    int k = started++;
    TweenOptions o;
    o.ease = curves[k % 5];
    o.on_complete = [this, slot] { start(slot); };
    if (k % 3 == 0)
      TweenEngine::main().to(clip, seconds, {{"x", double(k % 300)}, {"y", double(k % 200)}}, std::move(o));
    else if (k % 3 == 1)
      TweenEngine::main().to(clip, seconds, {{"alpha", (k % 2) ? 0.0 : 1.0}, {"rotation", 90}}, std::move(o));
    else
      TweenEngine::light().to(clip, seconds, {{"frame", double(1 + k % 24)}}, std::move(o));
  }
};

void BM_SixtySecondsOfTweens(benchmark::State& state) {
  double virtual_s = 0, real_s = 0;
  for (auto _ : state) {
    Runtime rt;
    Scene scene;
    rt.add_frame_hook(FrameOrder::enter_frame, [&] { scene.root->enter_frame(); });
    for (int i = 0; i < kTweens; ++i) scene.start(i);
    auto t0 = std::chrono::steady_clock::now();
    rt.advance(kVirtualSeconds * 1000);
    auto t1 = std::chrono::steady_clock::now();
    double s = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(s);
    virtual_s += kVirtualSeconds;
    real_s += s;
    benchmark::DoNotOptimize(scene.clips[7]->x);
    TweenEngine::main().stop_all();
    TweenEngine::light().stop_all();
  }
  double ratio = virtual_s / real_s;
  state.counters["x_real_time"] = ratio;
  std::printf(
      "tweens: 60 s of virtual time, %d clips, %d tweens: %.0f times faster than real time (target 200)\n",
      kClips, kTweens, ratio);
}

BENCHMARK(BM_SixtySecondsOfTweens)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
