/*
 * Builds a small interactive scene on a session's stage: a button that takes taps, a star to drag,
 * a three-page clip turned by swipes and a ball moved by tilt. default_scene() hands the builder
 * out as a function, and the Session constructor calls it once the stage and its hooks exist. The
 * stage keeps the objects alive after the builder returns, while listeners that act on them hold
 * weak pointers. The tilt hook and the ball's frame listener share one reading.
 */
#include "cli/scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cli/session.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"

namespace cli {

using namespace platform;

namespace {

// The palette of the stand-in art.
constexpr uint32_t kCream = 0xFFF6E0;
constexpr uint32_t kSky = 0x4FA3E0;
constexpr uint32_t kSun = 0xFFC83D;
constexpr uint32_t kLeaf = 0x5CBF60;
constexpr uint32_t kBerry = 0xE0507A;
constexpr uint32_t kInk = 0x2D3047;

void draw_star(Graphics& g, double r) {
  g.begin_fill(kSun);
  g.line_style(3, 0xE0A000);
  // Even corners lie at r, odd ones at 0.45 r: for r = 60 that is 60 and 27. Corner 10 falls on
  // corner 0 again, a full turn later, and closes the outline.
  for (int i = 0; i <= 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = i % 2 ? r * 0.45 : r;
    if (i == 0)
      g.move_to(std::cos(a) * rr, std::sin(a) * rr);
    else
      g.line_to(std::cos(a) * rr, std::sin(a) * rr);
  }
  g.end_fill();
}

std::shared_ptr<Clip> make_panel() {
  auto timeline = std::make_shared<Timeline>();
  timeline->total_frames = 3;
  timeline->labels = {{"one", 1}, {"two", 2}, {"three", 3}};
  const uint32_t colours[3] = {kSky, kLeaf, kBerry};
  for (int f = 1; f <= 3; ++f) {
    TimelineChild child;
    child.name = "page";
    child.first_frame = child.last_frame = f;
    uint32_t colour = colours[f - 1];
    int dots = f;
    // Captured by value, since the loop's variables are gone by the time the timeline asks for a
    // page.
    child.make = [colour, dots] {
      auto page = std::make_shared<Shape>();
      auto& g = page->graphics();
      g.begin_fill(colour);
      g.draw_round_rect(0, 0, 260, 160, 24);
      g.end_fill();
      g.begin_fill(0xFFFFFF);
      // Centres the row on x = 130: two dots stand at 105 and 155, three at 80, 130 and 180.
      for (int i = 0; i < dots; ++i) g.draw_circle(130 + (i - (dots - 1) / 2.0) * 50, 80, 16);
      g.end_fill();
      return page;
    };
    timeline->children.push_back(std::move(child));
  }
  auto panel = std::make_shared<Clip>(timeline);
  panel->stop();
  return panel;
}

}  // namespace

void build_stand_in_scene(Session& session) {
  Stage& stage = session.stage();
  stage.set_background_color(kCream);
  stage.set_touch_mode(TouchMode::gesture);
  double w = stage.stage_width(), h = stage.stage_height();
  // Laid out on a 1024x768 grid and scaled to the stage.
  double k = std::min(w / 1024, h / 768);

  auto counter = std::make_shared<Container>();
  counter->set_name("counter");
  {
    auto& g = counter->graphics();
    g.begin_fill(kSky);
    g.line_style(4, kInk);
    g.draw_round_rect(0, 0, 240, 90, 30);
    g.end_fill();
  }
  counter->set_position(80 * k, 160 * k);
  counter->set_scale(k);
  auto taps = std::make_shared<int>(0);
  counter->add_listener(event::click, [taps](Event&) { ++*taps; });
  stage.add_child(counter);

  auto star = std::make_shared<Container>();
  star->set_name("star");
  draw_star(star->graphics(), 60);
  star->set_position(520 * k, 220 * k);
  star->set_scale(k);
  // A strong pointer in a listener that the star itself keeps would form a cycle, and the star
  // would never be freed.
  std::weak_ptr<Container> weak_star = star;
  star->add_listener(event::mouse_down, [weak_star](Event&) {
    if (auto s = weak_star.lock()) s->start_drag();
  });
  star->add_listener(event::mouse_up, [weak_star](Event&) {
    if (auto s = weak_star.lock()) s->stop_drag();
  });
  stage.add_child(star);

  auto panel = make_panel();
  panel->set_name("panel");
  panel->set_position(680 * k, 460 * k);
  panel->set_scale(k);
  stage.add_child(panel);
  std::weak_ptr<Clip> weak_panel = panel;
  stage.add_listener(event::swipe, [weak_panel](Event& e) {
    auto p = weak_panel.lock();
    if (!p) return;
    // A left swipe goes forward, a right one back. The page stays between 1 and total_frames(), so
    // on page 3 another left swipe asks for 3 again.
    if (e.offset_x < 0) p->goto_and_stop(std::min(p->total_frames(), p->current_frame() + 1));
    if (e.offset_x > 0) p->goto_and_stop(std::max(1, p->current_frame() - 1));
  });

  auto ball = std::make_shared<Shape>();
  ball->set_name("ball");
  ball->graphics().begin_fill(kBerry);
  ball->graphics().draw_circle(0, 0, 28);
  ball->graphics().end_fill();
  ball->set_position(w / 2, h - 80 * k);
  ball->set_scale(k);
  stage.add_child(ball);

  // The ball rolls with the tilt: a reading in g moves it that many
  // times 20 pixels a frame, kept on the stage.
  auto tilt = std::make_shared<std::pair<double, double>>(0, 0);
  // Replaces the hook the Session constructor installed, so a tilt now goes to this scene and no
  // longer to device::set_acceleration.
  session.on_tilt = [tilt](double x, double y) { *tilt = {x, y}; };
  std::weak_ptr<Shape> weak_ball = ball;
  ball->add_listener(event::enter_frame, [weak_ball, tilt, w, h](Event&) {
    auto b = weak_ball.lock();
    if (!b || (tilt->first == 0 && tilt->second == 0)) return;
    // A reading of 0.5 moves the ball 10 pixels. std::clamp needs its bounds in order, so the
    // stage must be at least 60 wide and high.
    b->set_x(std::clamp(b->x() + tilt->first * 20, 30.0, w - 30));
    b->set_y(std::clamp(b->y() - tilt->second * 20, 30.0, h - 30));
  });
}

SceneSetup default_scene() {
  return build_stand_in_scene;
}

}  // namespace cli
