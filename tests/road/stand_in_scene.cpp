/*
 * Puts a small interactive scene on a session's stage, one object after another, each wired to its
 * input by a listener added on the spot. No state is kept at file level: the tap count and the
 * tilt listener's id live in shared pointers that the handlers capture, and the handlers reach
 * display objects through weak pointers. Positions come from one design grid and one scale factor,
 * so the scene keeps its proportions on larger or smaller stages.
 */
#include "tests/road/stand_in_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cli/session.h"
#include "platform/device/device.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"

namespace road {

using namespace platform;

namespace {

// The palette of the stand-in art.
constexpr uint32_t kCream = 0xFFF6E0;
constexpr uint32_t kSky = 0x4FA3E0;
constexpr uint32_t kSun = 0xFFC83D;
constexpr uint32_t kLeaf = 0x5CBF60;
constexpr uint32_t kBerry = 0xE0507A;
constexpr uint32_t kInk = 0x2D3047;

// Ten points 36 degrees apart, starting straight up, alternate between r and 0.45 r: with r = 60
// the tips lie at 60 and the notches at 27. The loop includes i = 10, which returns to the first
// tip and closes the outline.
void draw_star(Graphics& g, double r) {
  g.begin_fill(kSun);
  g.line_style(3, 0xE0A000);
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

std::shared_ptr<TextField> make_text(std::string name, std::string_view text, double size, uint32_t colour,
                                     bool bold = false) {
  auto t = std::make_shared<TextField>();
  t->set_name(std::move(name));
  TextFormat f;
  f.size = size;
  f.color = colour;
  f.bold = bold;
  t->set_default_text_format(f);
  t->set_auto_size(AutoSize::left);
  t->set_text(text);
  return t;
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
    // Captured by value, since the page is made after this pass of the loop has ended and its
    // locals are gone.
    child.make = [colour, dots] {
      auto page = std::make_shared<Shape>();
      auto& g = page->graphics();
      g.begin_fill(colour);
      g.draw_round_rect(0, 0, 260, 160, 24);
      g.end_fill();
      g.begin_fill(0xFFFFFF);
      // The row is centred on x = 130, half the page's width: two dots fall at 105 and 155, three
      // at 80, 130 and 180.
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

void build_stand_in_scene(cli::Session& session) {
  Stage& stage = session.stage();
  stage.set_background_color(kCream);
  stage.set_touch_mode(TouchMode::gesture);
  // The smaller ratio is used so that the whole grid fits: 2048x1536 gives k = 2, while 1280x768
  // gives k = 1 and leaves the extra width unused.
  double w = stage.stage_width(), h = stage.stage_height();
  // Laid out on a 1024x768 grid and scaled to the stage.
  double k = std::min(w / 1024, h / 768);

  auto title = make_text("title", "Hello from lendora", 44, kInk, true);
  title->set_position(80 * k, 50 * k);
  title->set_scale(k);
  stage.add_child(title);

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
  auto label = make_text("label", "Taps: 0", 28, 0xFFFFFF, true);
  // Centred in the 240x90 button in the counter's own units; k is already applied by the counter's
  // scale.
  label->set_position(120 - label->width() / 2, 45 - label->height() / 2);
  label->set_mouse_enabled(false);
  counter->add_child(label);
  // The count must outlive this function, and a lambda's by-value captures are const, so the
  // handler increments an int behind a shared pointer.
  auto taps = std::make_shared<int>(0);
  std::weak_ptr<TextField> weak_label = label;
  counter->add_listener(event::click, [taps, weak_label](Event&) {
    if (auto l = weak_label.lock()) l->set_text("Taps: " + std::to_string(++*taps));
  });
  stage.add_child(counter);

  auto star = std::make_shared<Container>();
  star->set_name("star");
  draw_star(star->graphics(), 60);
  star->set_position(520 * k, 220 * k);
  star->set_scale(k);
  // The star owns its listeners; a shared pointer to itself inside one would be a cycle that keeps
  // it alive.
  std::weak_ptr<Container> weak_star = star;
  star->add_listener(event::mouse_down, [weak_star](Event&) {
    if (auto s = weak_star.lock()) s->start_drag();
  });
  // Released over something else (the panel lies above it), it still lets go.
  for (auto type : {event::mouse_up, event::release_outside})
    star->add_listener(type, [weak_star](Event&) {
      if (auto s = weak_star.lock()) s->stop_drag();
    });
  stage.add_child(star);

  auto name_field = make_text("name_field", "", 28, kInk);
  // make_text turned automatic sizing on; it goes off before the fixed width and height are set
  // below.
  name_field->set_auto_size(AutoSize::none);
  name_field->set_input(true);
  name_field->set_max_chars(20);
  name_field->set_border(true, kInk);
  name_field->set_background(true, 0xFFFFFF);
  name_field->set_width(300);
  name_field->set_height(44);
  name_field->set_position(80 * k, 420 * k);
  name_field->set_scale(k);
  stage.add_child(name_field);
  auto greeting = make_text("greeting", "What is your name?", 28, kInk);
  greeting->set_position(80 * k, 480 * k);
  greeting->set_scale(k);
  stage.add_child(greeting);
  std::weak_ptr<TextField> weak_field = name_field, weak_greeting = greeting;
  name_field->add_listener(event::change, [weak_field, weak_greeting](Event&) {
    auto f = weak_field.lock();
    auto g = weak_greeting.lock();
    if (f && g) g->set_text(f->text().empty() ? "What is your name?" : "Hi, " + f->text() + "!");
  });

  auto panel = make_panel();
  panel->set_name("panel");
  panel->set_position(680 * k, 460 * k);
  panel->set_scale(k);
  stage.add_child(panel);
  std::weak_ptr<Clip> weak_panel = panel;
  stage.add_listener(event::swipe, [weak_panel](Event& e) {
    auto p = weak_panel.lock();
    if (!p) return;
    // Both moves are clamped, so a left swipe on frame 3 stays on 3 and a right swipe on frame 1
    // stays on 1. A swipe with no horizontal part changes nothing.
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
  std::weak_ptr<Shape> weak_ball = ball;
  auto listener = std::make_shared<device::ListenerId>(0);
  *listener = device::on_acceleration([weak_ball, w, h](const device::Acceleration& a) {
    auto b = weak_ball.lock();
    if (!b || (a.x == 0 && a.y == 0)) return;
    // A reading of x = 0.5 moves the ball 10 pixels right. Stage y grows downwards, hence the
    // minus below: a positive y reading moves it up.
    b->set_x(std::clamp(b->x() + a.x * 20, 30.0, w - 30));
    b->set_y(std::clamp(b->y() - a.y * 20, 30.0, h - 30));
  });
  // Acceleration readings come from the device, not the stage, so the subscription has to be ended
  // by hand when the ball leaves.
  ball->add_listener(event::removed_from_stage,
                     [listener](Event&) { device::remove_acceleration_listener(*listener); });
}

}  // namespace road
