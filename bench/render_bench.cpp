// One full frame of a busy screen: a 1024x768 stage of 300 objects (50
// pictures, 150 shapes, 100 text fields) drawn whole into a canvas of the
// stage size and of twice that (a high-density tablet). Targets: a median
// of at most 6 ms a frame at 1024x768 and 20 ms at 2048x1536.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_figures.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {

// Builds the scene once per run. Children go in as pictures, then shapes, then text, and every
// position comes from the random source of the given runtime, so the layout depends on that
// runtime's state.
std::shared_ptr<Stage> busy_stage(Runtime& rt) {
  auto stage = std::make_shared<Stage>(1024, 768);
  stage->set_background_color(0xFFF6E0);
  // One pixel buffer serves all 50 bitmaps, which differ in place, scale and the alternating flag.
  auto picture = std::make_shared<BitmapData>(96, 96);
  // x and y stop at 95, so each channel peaks at 190 and stays inside its byte: pixel (10, 20)
  // becomes 0xFF14281E.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      picture->set_pixel(x, y,
                         0xFF000000 | static_cast<uint32_t>((x * 2) << 16 | (y * 2) << 8 | ((x + y) & 255)));
  for (int i = 0; i < 50; ++i) {
    auto b = std::make_shared<Bitmap>(picture, i % 2 == 0);
    b->set_position(static_cast<double>(rt.random().between(0, 900)),
                    static_cast<double>(rt.random().between(0, 650)));
    b->set_scale(0.6 + rt.random().next());
    stage->add_child(b);
  }
  const uint32_t colours[] = {0x4FA3E0, 0xFFC83D, 0x5CBF60, 0xE0507A, 0x2D3047};
  for (int i = 0; i < 150; ++i) {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.line_style(3, 0x2D3047);
    // The same i % 3 test picks the circle below, so the 50 circles are the ones filled at 0.7.
    // Five colours against three forms give every pairing within 15 shapes.
    g.begin_fill(colours[i % 5], i % 3 == 0 ? 0.7 : 1);
    if (i % 3 == 0)
      g.draw_circle(0, 0, 30);
    else if (i % 3 == 1)
      g.draw_round_rect(-40, -25, 80, 50, 16);
    else
      g.draw_rect(-30, -30, 60, 60);
    g.end_fill();
    s->set_position(static_cast<double>(rt.random().between(40, 980)),
                    static_cast<double>(rt.random().between(40, 720)));
    s->set_rotation(static_cast<double>(rt.random().between(0, 90)));
    stage->add_child(s);
  }
  const char* words[] = {"apple", "The cat sat on the mat.", "Taps: 12", "Zoë reads", "Bubble pop!"};
  for (int i = 0; i < 100; ++i) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    // Sizes cycle through 16, 20, 24 and 28: i = 7 gives 16 + 3 * 4 = 28. Bold falls on even i,
    // hence on sizes 16 and 24.
    f.size = 16 + i % 4 * 4;
    f.color = colours[i % 5];
    f.bold = i % 2 == 0;
    t->set_default_text_format(f);
    t->set_auto_size(AutoSize::left);
    t->set_text(words[i % 5]);
    t->set_position(static_cast<double>(rt.random().between(0, 900)),
                    static_cast<double>(rt.random().between(0, 740)));
    stage->add_child(t);
  }
  return stage;
}

void render_frames(benchmark::State& state, int width, int height, double target_ms) {
  Runtime rt;
  auto stage = busy_stage(rt);
  // The stage stays 1024x768 whatever the canvas size, so the larger run draws the same objects
  // over four times the pixels.
  Canvas canvas(width, height);
  Renderer renderer;
  renderer.render_always(*stage, canvas);  // warm the glyph caches
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = bench::Clock::now();
    renderer.render_always(*stage, canvas);
    // Keeps the compiler from treating the drawn pixels as unread and dropping work from the timed
    // span.
    benchmark::DoNotOptimize(canvas.data());
    ms.push_back(bench::ms_since(t0));
  }
  double median = bench::keep_median(state, ms);
  state.counters["objects"] = renderer.objects_drawn();
  if (bench::trial_run(state)) return;
  std::printf("render %dx%d, %d objects: median %.2f ms a frame (target at most %.0f ms)%s\n", width, height,
              renderer.objects_drawn(), median, target_ms, bench::verdict(median, target_ms));
}

// Initialising this constant at start-up is what makes the registering call.
const bool registered = bench::at_screen_sizes("BM_Render", render_frames);

}  // namespace
