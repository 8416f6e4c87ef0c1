/*
 * Checks the display tree and its geometry without drawing to a screen. The tree tests cover child
 * order, reparenting, ownership and the way events travel: down a subtree on joining or leaving
 * the stage, up through parents when bubbling, and to single objects on each frame. The geometry
 * tests build small shapes whose bounds, conversions and hits can be worked out by hand. Children
 * are held by their parent, while the link back to the parent does not keep it alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

// With alpha 0 the rectangle cannot be seen but still counts for bounds.
std::shared_ptr<Shape> rect_shape(double x, double y, double w, double h, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().begin_fill(0x336699, alpha);
  s->graphics().draw_rect(x, y, w, h);
  return s;
}

// The rectangle starts at the container's own origin and the position is set on the container, so
// scaling it leaves its top left corner in place.
std::shared_ptr<Container> box(double x, double y, double w, double h) {
  auto c = std::make_shared<Container>();
  c->add_child(rect_shape(0, 0, w, h));
  c->set_position(x, y);
  return c;
}

}  // namespace

TEST(DisplayTree, ChildOrderNamesAndReparenting) {
  auto a = std::make_shared<Container>();
  auto b = std::make_shared<Container>();
  auto x = std::make_shared<Shape>();
  auto y = std::make_shared<Shape>();
  x->set_name("x");
  y->set_name("y");
  a->add_child(x);
  // Inserting at 0 moves x to index 1; bring_to_top then puts y last, which is the top.
  a->add_child_at(y, 0);
  EXPECT_EQ(y, a->child_at(0));
  EXPECT_EQ(x, a->child_by_name("x"));
  a->bring_to_top(y.get());
  EXPECT_EQ(1, a->child_index(y.get()));
  // An object has one parent, so adding it to b takes it out of a.
  b->add_child(y);
  EXPECT_EQ(1, a->num_children());
  EXPECT_EQ(b, y->parent());
  TraceCapture capture;
  EXPECT_FALSE(a->add_child(a));
  // From here b holds a. Accepting b into a would close a ring, and walks up or down the tree
  // would not end.
  b->add_child(a);
  EXPECT_FALSE(a->add_child(b));  // would be its own ancestor
  EXPECT_TRUE(b->contains(x.get()));
}

TEST(DisplayTree, ParentGoneLeavesChildWithoutParent) {
  auto child = std::make_shared<Shape>();
  {
    auto p = std::make_shared<Container>();
    p->add_child(child);
  }
  EXPECT_EQ(nullptr, child->parent_ptr());
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>();
  auto outer = std::make_shared<Container>();
  auto inner = std::make_shared<Container>();
  auto leaf = std::make_shared<Shape>();
  inner->add_child(leaf);
  outer->add_child(inner);
  std::vector<std::string> log;
  for (auto [o, n] : {std::pair<DisplayObject*, std::string>{outer.get(), "outer"},
                      {inner.get(), "inner"},
                      {leaf.get(), "leaf"}}) {
    // Name and pointer are copied into the listener because the loop's own variables are gone by
    // the time it runs.
    o->add_listener(event::added_to_stage, [&log, n = n](Event&) { log.push_back("+" + n); });
    o->add_listener(event::removed_from_stage, [&log, n = n, o = o](Event&) {
      // The removal event goes out before the link is cut, so listeners can still reach the stage;
      // afterwards on_stage is false.
      log.push_back("-" + n + (o->on_stage() ? "(on)" : "(off)"));
    });
  }
  stage->add_child(outer);
  stage->remove_child(outer);
  std::vector<std::string> expected{"+outer", "+inner", "+leaf", "-outer(on)", "-inner(on)", "-leaf(on)"};
  EXPECT_EQ(expected, log);
  EXPECT_FALSE(leaf->on_stage());
}

TEST(DisplayTree, ListenersOnceRemovalAndBubbling) {
  auto parent = std::make_shared<Container>();
  auto child = std::make_shared<Container>();
  parent->add_child(child);
  std::vector<std::string> log;
  ListenerId pid = parent->add_listener("ping", [&](Event& e) {
    // While bubbling, target stays the child that dispatched and current_target is the object
    // whose listener runs.
    log.push_back("parent:" + std::string(e.target == child ? "child" : "?") +
                  (e.current_target == parent ? "/parent" : "/?"));
  });
  child->once("ping", [&](Event&) { log.push_back("once"); });
  ListenerId second = 0;
  child->add_listener("ping", [&](Event&) {
    log.push_back("first");
    // The variable is captured by reference and gets its value below. Removal during a dispatch
    // takes effect at once, although the listener was registered when the dispatch began.
    child->remove_listener(second);  // removed during the dispatch: not called
  });
  second = child->add_listener("ping", [&](Event&) { log.push_back("second"); });
  Event e("ping", true);
  child->dispatch(e);
  EXPECT_EQ((std::vector<std::string>{"once", "first", "parent:child/parent"}), log);
  log.clear();
  // Added last, so "first" still logs before the event is stopped. The parent hears nothing and
  // dispatch returns false; the once listener is gone since the first round.
  child->add_listener("ping", [&](Event& ev) { ev.stop_propagation(); });
  Event e2("ping", true);
  EXPECT_FALSE(child->dispatch(e2));
  EXPECT_EQ(std::vector<std::string>{"first"}, log);
  EXPECT_TRUE(parent->remove_listener(pid));
  EXPECT_FALSE(parent->remove_listener(pid));
}

TEST(DisplayTree, FrameEventsReachObjectsOffTheDisplayUntilTheyDie) {
  Runtime rt;
  rt.set_frame_rate(10);
  int enters = 0, exits = 0;
  auto a = std::make_shared<Shape>();
  a->add_listener(event::enter_frame, [&](Event&) { ++enters; });
  a->add_listener(event::exit_frame, [&](Event&) { ++exits; });
  // Three frames at ten a second, each with one enter and one exit, though the shape is on no
  // stage.
  rt.advance(300);
  EXPECT_EQ(3, enters);
  EXPECT_EQ(3, exits);
  // Listening for frames does not keep an object alive.
  a.reset();
  rt.advance(300);
  EXPECT_EQ(3, enters);
}

TEST(DisplayTree, FrameEventsFollowANewRuntime) {
  int enters = 0;
  auto a = std::make_shared<Shape>();
  {
    Runtime first;
    a->add_listener(event::enter_frame, [&](Event&) { ++enters; });
    first.advance(100);
  }
  Runtime second;
  auto b = std::make_shared<Shape>();
  b->add_listener(event::enter_frame, [&](Event&) { ++enters; });
  // The first runtime's frames are already in the count, so the check is relative.
  int before = enters;
  // One frame passes and both shapes hear it: the listener on a carries over to the new runtime
  // without being added again.
  second.advance(1000.0 / 24 + 1);
  EXPECT_EQ(before + 2, enters);
}

TEST(Geometry, BoundsIncludeStrokesRotationAndInvisibleFills) {
  auto s = std::make_shared<Shape>();
  s->graphics().line_style(4, 0x000000);
  s->graphics().begin_fill(0xFF0000);
  s->graphics().draw_rect(0, 0, 100, 50);
  // Half of the 4 wide line lies outside the rectangle, adding 2 on each side: 104 by 54. rect_in
  // leaves the line out.
  EXPECT_EQ((Rect{-2, -2, 104, 54}), s->bounds());
  EXPECT_EQ((Rect{0, 0, 100, 50}), s->rect_in(nullptr));
  s->set_rotation(90);
  EXPECT_NEAR(54, s->width(), 1e-9);
  EXPECT_NEAR(104, s->height(), 1e-9);
  // Bounds kept between questions follow every later drawing and a clear.
  s->graphics().draw_circle(200, 0, 10);
  // The circle reaches x 210 and y -10, or 212 and -12 with its line. From -2 to 212 is 214 wide,
  // and from -12 to 52 is 64 high.
  EXPECT_EQ((Rect{-2, -12, 214, 64}), s->graphics().bounds());
  EXPECT_EQ((Rect{0, -10, 210, 60}), s->graphics().bounds(false));
  s->graphics().clear();
  EXPECT_FALSE(s->graphics().bounds());

  auto c = std::make_shared<Container>();
  c->add_child(rect_shape(10, 10, 20, 20, 0));  // invisible hit area
  auto hidden = rect_shape(100, 0, 10, 10);
  hidden->set_visible(false);
  c->add_child(hidden);
  // Neither alpha 0 nor set_visible(false) takes a child out of the bounds: x runs from 10 to 110
  // and y from 0 to 30.
  EXPECT_EQ((Rect{10, 0, 100, 30}), c->bounds());
}

TEST(Geometry, SettingWidthAndHeightScales) {
  auto c = box(0, 0, 50, 20);
  // Size is set through the scale: 100 over the unscaled 50 gives 2.
  c->set_width(100);
  EXPECT_DOUBLE_EQ(2, c->scale_x());
  c->set_height(10);
  EXPECT_DOUBLE_EQ(0.5, c->scale_y());
  EXPECT_DOUBLE_EQ(100, c->tween_get("width"));
}

TEST(Geometry, LocalGlobalConversionAndObjectHitTests) {
  auto root = std::make_shared<Container>();
  auto a = box(100, 50, 40, 40);
  a->set_scale(2);
  root->add_child(a);
  // The scale applies before the position: 100 + 2 * 10 is 120, and 50 + 2 * 10 is 70.
  Point g = a->local_to_global({10, 10});
  EXPECT_EQ((Point{120, 70}), g);
  Point l = a->global_to_local(g);
  EXPECT_NEAR(10, l.x, 1e-9);
  EXPECT_NEAR(10, l.y, 1e-9);
  auto b = box(170, 120, 10, 10);
  root->add_child(b);
  EXPECT_TRUE(a->hit_test_object(*b));  // a spans 100..180
  // One past the right edge of a at 180.
  b->set_x(181);
  EXPECT_FALSE(a->hit_test_object(*b));
}

TEST(Geometry, PointHitTestsByBoxAndByShape) {
  auto c = std::make_shared<Container>();
  auto circle = std::make_shared<Shape>();
  circle->graphics().begin_fill(0, 0);  // alpha 0 still hits
  circle->graphics().draw_circle(50, 50, 50);
  c->add_child(circle);
  EXPECT_TRUE(c->hit_test_point(5, 5));
  // The corner point lies in the box, but about 64 from the centre of a circle of radius 50.
  EXPECT_FALSE(c->hit_test_point(5, 5, true));
  EXPECT_TRUE(c->hit_test_point(50, 90, true));
  auto mask = rect_shape(0, 0, 50, 100);
  c->add_child(mask);
  circle->set_mask(mask);
  // The point is 30 from the centre and so inside the circle, but the mask ends at x 50; a mask
  // limits hits as well.
  EXPECT_FALSE(circle->hit_test_point(80, 50, true));
  EXPECT_TRUE(circle->hit_test_point(20, 50, true));
}

TEST(Geometry, ColourTint) {
  auto ct = ColorTransform::tint(0x000000, 0.95);
  EXPECT_NEAR(0.05, ct.red_multiplier, 1e-12);
  // White keeps 0.05 of each colour: 255 * 0.05 is 12.75, rounded to 13 or 0x0D, and alpha is
  // untouched.
  EXPECT_EQ(0xFF0D0D0Du, ct.apply(0xFFFFFFFF));
  EXPECT_TRUE(ColorTransform::tint(0xFF0000, 0).is_identity());
}

TEST(Bitmaps, PixelsAndPng) {
  auto bd = std::make_shared<BitmapData>(4, 2, 0x80FF0000);
  EXPECT_EQ(0x80u, bd->pixel(1, 1) >> 24);
  // Alpha must come back exactly, while red may be off by one.
  EXPECT_NEAR(255, (bd->pixel(1, 1) >> 16) & 0xFF, 1);
  Bitmap bm(bd);
  EXPECT_EQ((Rect{0, 0, 4, 2}), bm.bounds());
  auto missing = BitmapData::from_png_file("/nonexistent/x.png");
  ASSERT_FALSE(missing);
  // The error names the path, so a trace shows which picture is missing.
  EXPECT_NE(std::string::npos, missing.error().text.find("/nonexistent/x.png"));
  EXPECT_FALSE(BitmapData::from_png_bytes("not a png"));
}
