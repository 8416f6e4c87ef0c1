// What the frame benchmarks share: the two tablet screens with their
// targets, the timing of one frame, the median kept as a counter and the
// verdict printed after it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/display/stage.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A stage drawn at the runtime's frame rate into a canvas of the screen's
// size: each step advances the clock one frame and draws the whole screen.
class FrameRig {
 public:
  FrameRig(platform::Runtime& rt, platform::Stage& stage, int width, int height)
      : rt_(rt), stage_(stage), canvas_(width, height), frame_ms_(1000.0 / rt.frame_rate()) {}

  void step() {
    rt_.advance(frame_ms_);
    renderer_.render_always(stage_, canvas_);
    benchmark::DoNotOptimize(canvas_.data());
  }
  // One step timed, with what `before` does in it.
  template <class Before>
  double timed(Before before) {
    auto t0 = Clock::now();
    before();
    step();
    return ms_since(t0);
  }
  double timed() {
    return timed([] {});
  }

 private:
  platform::Runtime& rt_;
  platform::Stage& stage_;
  platform::Canvas canvas_;
  platform::Renderer renderer_;
  double frame_ms_;
};

// Sorts the frame times and keeps their median as the "median_ms" counter.
inline double keep_median(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  double median = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  return median;
}

// The library runs each benchmark a few times first to choose how many
// iterations to make; those runs print nothing.
inline bool trial_run(const benchmark::State& state) {
  return state.iterations() < 10;
}

inline const char* verdict(double median_ms, double target_ms) {
  return median_ms <= target_ms ? "" : "  OVER TARGET";
}

// Registers run(state, width, height, target_ms) as <name>1024 at 1024x768
// within 6 ms a frame and <name>2048 at 2048x1536 within 20 ms, each timed for
// at least a second.
template <class Run>
bool at_screen_sizes(const std::string& name, Run run) {
  struct Screen {
    int width, height;
    double target_ms;
  };
  for (Screen s : {Screen{1024, 768, 6}, Screen{2048, 1536, 20}})
    benchmark::RegisterBenchmark(
        (name + std::to_string(s.width)).c_str(),
        [run, s](benchmark::State& state) { run(state, s.width, s.height, s.target_ms); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  return true;
}

}  // namespace bench
