/*
 * Drives a stage with made-up taps, presses, moves, touches and swipes, and checks which object
 * each one reaches and in what order the events arrive. A pointer call on the stage finds a
 * target, the target's listeners append to a shared log or counter, and the test compares that
 * with what it expects. The stage holds the state between calls, such as the last pointer
 * position, the object being dragged and the touch count, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

// The container draws nothing itself: its area is that of the filled shape inside it. Hits on the
// shape are reported with the container as target, which is why the tests name and compare
// containers.
std::shared_ptr<Container> button(std::string name, double x, double y, double w = 100, double h = 50) {
  auto c = std::make_shared<Container>();
  c->set_name(std::move(name));
  auto s = std::make_shared<Shape>();
  s->graphics().begin_fill(0x00AA00);
  s->graphics().draw_rect(0, 0, w, h);
  c->add_child(s);
  c->set_position(x, y);
  return c;
}

struct InputTest : ::testing::Test {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 768);
  std::vector<std::string> log;

  // Logs type:target@current, so a bubbling event shows both where it began and who is hearing it.
  // The listener keeps its own string copy of the type, as a string_view does not own its
  // characters.
  void record(DisplayObject& o, std::string_view type) {
    o.add_listener(type, [this, type = std::string(type)](Event& e) {
      log.push_back(type + ":" + e.target->name() + "@" + e.current_target->name());
    });
  }
};

}  // namespace

// At x = 60 the two buttons overlap (0 to 100 and 50 to 150), and the one added later wins; the
// one below hears nothing. A tap on bare stage has the stage as its target.
TEST_F(InputTest, TopMostTakerGetsThePointerAndEventsBubble) {
  stage->set_name("stage");
  auto under = button("under", 0, 0);
  auto over = button("over", 50, 0);
  stage->add_child(under);
  stage->add_child(over);
  record(*under, event::click);
  record(*over, event::click);
  record(*stage, event::click);
  stage->tap(60, 10);
  stage->tap(10, 10);
  stage->tap(500, 500);
  std::vector<std::string> expected{"click:over@over", "click:over@stage", "click:under@under",
                                    "click:under@stage", "click:stage@stage"};
  EXPECT_EQ(expected, log);
}

TEST_F(InputTest, InputFlagsRouteHits) {
  auto panel = button("panel", 0, 0, 200, 200);
  auto inner = button("inner", 10, 10, 50, 50);
  panel->add_child(inner);
  stage->add_child(panel);
  EXPECT_EQ(inner, stage->target_at(20, 20));
  inner->set_mouse_enabled(false);  // its hit goes to the panel
  EXPECT_EQ(panel, stage->target_at(20, 20));
  inner->set_mouse_enabled(true);
  panel->set_mouse_children(false);
  EXPECT_EQ(panel, stage->target_at(20, 20));
  // The inner button is still enabled here, but with mouse_children off it cannot take the hit in
  // the panel's place.
  panel->set_mouse_enabled(false);  // whole subtree lets the point through
  EXPECT_EQ(stage, stage->target_at(20, 20));
  panel->set_mouse_enabled(true);
  panel->set_visible(false);
  EXPECT_EQ(stage, stage->target_at(20, 20));
}

TEST_F(InputTest, LockStopsAllInput) {
  auto b = button("b", 0, 0);
  stage->add_child(b);
  int clicks = 0;
  b->add_listener(event::click, [&](Event&) { ++clicks; });
  stage->set_input_locked(true);
  stage->tap(10, 10);
  // A locked stage gives null, not itself as it does for an empty spot.
  EXPECT_EQ(nullptr, stage->target_at(10, 10));
  stage->set_input_locked(false);
  stage->tap(10, 10);
  EXPECT_EQ(1, clicks);
}

// Pressing on one button and letting go over another clicks neither. The button under the pointer
// gets mouseUp first, then the pressed one learns of the release through releaseOutside.
TEST_F(InputTest, ReleaseOutsideAndHover) {
  auto a = button("a", 0, 0);
  auto b = button("b", 200, 0);
  stage->add_child(a);
  stage->add_child(b);
  for (auto* o : {a.get(), b.get()})
    for (auto t : {event::mouse_down, event::mouse_up, event::click, event::release_outside, event::roll_over,
                   event::roll_out})
      record(*o, t);
  stage->pointer_down(10, 10);
  stage->pointer_move(210, 10);
  stage->pointer_up(210, 10);
  std::vector<std::string> expected{"rollOver:a@a", "mouseDown:a@a", "rollOut:a@a",
                                    "rollOver:b@b", "mouseUp:b@b",   "releaseOutside:a@a"};
  EXPECT_EQ(expected, log);
}

TEST_F(InputTest, DragKeepsGrabOffsetAndBounds) {
  auto root = std::make_shared<Container>();
  root->set_position(100, 0);
  stage->add_child(root);
  auto knob = button("knob", 0, 0, 20, 20);
  root->add_child(knob);
  // The parent sits at x = 100, so stage 105 is 5 in the knob's coordinates and the grab offset is
  // (5, 5). Moving to (155, 45) gives 55 - 5 = 50 and 45 - 5 = 40.
  stage->pointer_down(105, 5);
  knob->start_drag();
  stage->pointer_move(155, 45);
  EXPECT_EQ(50, knob->x());
  EXPECT_EQ(40, knob->y());
  knob->stop_drag();
  stage->pointer_move(300, 300);
  EXPECT_EQ(50, knob->x());

  knob->set_position(-10, 0);  // starts outside its bounds
  stage->pointer_down(95, 5);
  // Starting a drag does not pull the knob into its bounds; the next move does. There x would be
  // 300 - 5 = 295 and is clamped to 0, y is 50 - 5 = 45, and later 500 - 5 = 495 is clamped to
  // 100.
  knob->start_drag(false, Rect{0, 0, 0, 100});  // vertical track at x = 0
  EXPECT_EQ(-10, knob->x());
  stage->pointer_move(400, 50);
  EXPECT_EQ(0, knob->x());
  EXPECT_EQ(45, knob->y());
  stage->pointer_move(400, 500);
  EXPECT_EQ(100, knob->y());
  stage->pointer_up(400, 500);
  knob->stop_drag();
  EXPECT_EQ(nullptr, stage->dragging());
}

TEST_F(InputTest, TouchPointsAndSwipesFollowTheTouchMode) {
  auto pad = button("pad", 0, 0, 300, 300);
  stage->add_child(pad);
  for (auto t : {event::touch_begin, event::touch_end, event::swipe, event::click}) record(*pad, t);
  int direction = 0;
  pad->add_listener(event::swipe, [&](Event& e) { direction = e.offset_x; });

  stage->touch_begin(1, 10, 10);
  stage->touch_end(1, 10, 10);
  EXPECT_EQ(std::vector<std::string>{"click:pad@pad"}, log);  // mode none: pointer only
  log.clear();

  stage->set_touch_mode(TouchMode::touch_point);
  stage->touch_begin(1, 10, 10);
  stage->touch_begin(2, 50, 50);
  EXPECT_EQ(2, stage->touch_count());
  stage->touch_end(2, 50, 50);
  stage->touch_end(1, 10, 10);
  EXPECT_EQ(0, stage->touch_count());
  // Touch 1 also acts as the pointer, so its end is followed by a click; touch 2 gives touch
  // events only.
  std::vector<std::string> expected{"touchBegin:pad@pad", "touchBegin:pad@pad", "touchEnd:pad@pad",
                                    "touchEnd:pad@pad", "click:pad@pad"};
  EXPECT_EQ(expected, log);
  log.clear();

  // Swipes are reported in gesture mode only, so this one leaves the log empty.
  stage->swipe(100, 100, 1, 0);
  EXPECT_TRUE(log.empty());
  stage->set_touch_mode(TouchMode::gesture);
  stage->swipe(100, 100, -1, 0);
  EXPECT_EQ(-1, direction);
  stage->pointer_down(200, 100);
  stage->pointer_up(100, 110);  // travelled left: a swipe too
  EXPECT_EQ(-1, direction);
  stage->pointer_down(100, 100);
  stage->pointer_up(180, 100);
  EXPECT_EQ(1, direction);
}
