/*
 * Runs the window host on SDL's dummy drivers, so frames and input can be tested without a
 * display. Events are built by hand and passed to handle(), while the virtual time of the runtime
 * is advanced to let frames and tilts happen. Stage points are converted through the host's
 * letterbox, which has to be in place before a mouse event is made.
 */
#include "platform/render/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/shape.h"

using namespace platform;

namespace {

class WindowHostTest : public testing::Test {
 protected:
  WindowHostTest() : stage(std::make_shared<Stage>(400, 300)) {
    // ctest sets these too; a plain run of the test binary must not need a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A square from (150, 100) to (250, 200), around the stage's centre, where the click test
    // presses.
    button->set_name("button");
    button->graphics().begin_fill(0xFF0000);
    button->graphics().draw_rect(0, 0, 100, 100);
    button->graphics().end_fill();
    button->set_position(150, 100);
    button->add_listener(event::click, [this](Event&) { ++clicks; });
    stage->add_child(button);
  }

  // The inverse of to_stage(), with the result cut to whole pixels. Call it only after a frame has
  // set the letterbox.
  SDL_Event mouse(Uint32 type, Uint8 button_no, Point stage_point, const WindowHost& host) {
    const Letterbox& box = host.letterbox();
    SDL_Event e{};
    e.type = type;
    e.button.button = button_no;
    e.button.x = static_cast<int>(box.x + stage_point.x * box.scale);
    e.button.y = static_cast<int>(box.y + stage_point.y * box.scale);
    return e;
  }

  Runtime runtime;
  std::shared_ptr<Stage> stage;
  std::shared_ptr<Container> button = std::make_shared<Container>();
  int clicks = 0;
};

}  // namespace

TEST_F(WindowHostTest, RunsFramesAndClosesCleanly) {
  WindowOptions options;
  options.max_frames = 5;
  WindowHost host(runtime, *stage, options);
  // Comparing the text rather than testing for success prints the reason when opening fails.
  ASSERT_EQ("", host.open().error_text());
  EXPECT_EQ(0, host.run());
  EXPECT_FALSE(host.is_open());
  EXPECT_GE(host.frames_presented(), 1);
  EXPECT_EQ(5, runtime.frame_count());
}

TEST_F(WindowHostTest, MouseIsTheFingerAndKeysTiltAndLeave) {
  WindowHost host(runtime, *stage, {});
  std::vector<std::pair<double, double>> tilts;
  host.on_tilt = [&](double x, double y) { tilts.emplace_back(x, y); };
  ASSERT_TRUE(host.open());
  runtime.advance(50);  // one frame places the stage in the window
  ASSERT_GT(host.letterbox().scale, 0);
  Point centre = host.to_stage(host.letterbox().x + 200 * host.letterbox().scale,
                               host.letterbox().y + 150 * host.letterbox().scale);
  EXPECT_NEAR(200, centre.x, 1);
  EXPECT_NEAR(150, centre.y, 1);

  host.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {200, 150}, host));
  host.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {200, 150}, host));
  EXPECT_EQ(1, clicks);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  // One key-down is enough: the tilt builds up while time advances and holds until the key-up,
  // after which it settles at exactly 0.
  host.handle(key);
  runtime.advance(500);
  ASSERT_FALSE(tilts.empty());
  // Right lowers the right edge: a tablet reads that as x < 0.
  EXPECT_NEAR(-TiltControl::held_g, tilts.back().first, 0.01);
  key.type = SDL_KEYUP;
  host.handle(key);
  runtime.advance(2000);
  EXPECT_EQ(0, tilts.back().first);

  stage->set_touch_mode(TouchMode::gesture);
  int swipes = 0;
  // Adds up directions, so -1 means one swipe to the left. The drag runs from x = 300 to 100 with
  // the right button.
  stage->add_listener(event::swipe, [&](Event& e) { swipes += e.offset_x; });
  host.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {300, 150}, host));
  host.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {100, 160}, host));
  EXPECT_EQ(-1, swipes);

  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  host.handle(key);
  // Escape only marks the host as closing; the run() that follows returns 0 and closes the window.
  EXPECT_TRUE(host.closing());
  EXPECT_EQ(0, host.run());
  EXPECT_FALSE(host.is_open());
}
