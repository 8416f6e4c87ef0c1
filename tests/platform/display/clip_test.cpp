/*
 * Checks how a Clip moves along its Timeline: playing by ticks, jumping by number or label,
 * running frame scripts and creating or dropping the children that belong to a span of frames.
 * Most tests build a small timeline, attach scripts that log what ran, then move the clip by
 * frames() or a jump and compare. Ticks and jumps both enter a frame, and entering is what runs
 * its script and updates its children. The clips need no stage, just the fixture's Runtime.
 */
#include "platform/display/clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {

// Ten frames a second, so one advance(100) is one frame tick.
struct ClipTest : ::testing::Test {
  Runtime rt;
  ClipTest() { rt.set_frame_rate(10); }
  void frames(int n) { rt.advance(100.0 * n); }

  static std::shared_ptr<Timeline> timeline(int frames, bool loops = true) {
    auto t = std::make_shared<Timeline>();
    t->total_frames = frames;
    t->loops = loops;
    return t;
  }
  // Returns the factory a timeline entry uses to build its child; the optional counter shows how
  // often the clip really made one.
  static std::function<std::shared_ptr<DisplayObject>()> shape_maker(int* made = nullptr) {
    return [made] {
      if (made) ++*made;
      auto s = std::make_shared<Shape>();
      s->graphics().begin_fill(0xFF0000);
      s->graphics().draw_rect(0, 0, 10, 10);
      return s;
    };
  }
};

}  // namespace

TEST_F(ClipTest, PlaysOneFramePerTickAndLoopsByDefault) {
  auto clip = std::make_shared<Clip>(timeline(3));
  EXPECT_TRUE(clip->playing());
  EXPECT_EQ(1, clip->current_frame());
  frames(1);
  EXPECT_EQ(2, clip->current_frame());
  // Goes 1, 2, 3 and wraps to 1 without stopping.
  frames(2);
  EXPECT_EQ(1, clip->current_frame());
  EXPECT_TRUE(clip->playing());
}

TEST_F(ClipTest, NonLoopingTimelineStopsOnItsLastFrame) {
  auto clip = std::make_shared<Clip>(timeline(3, false));
  frames(2);
  EXPECT_EQ(3, clip->current_frame());
  EXPECT_FALSE(clip->playing());
  frames(2);
  EXPECT_EQ(3, clip->current_frame());
}

TEST_F(ClipTest, SingleFrameClipDoesNotPlay) {
  // Without a timeline a clip has one frame and nothing to play.
  auto clip = std::make_shared<Clip>();
  EXPECT_EQ(1, clip->total_frames());
  EXPECT_FALSE(clip->playing());
}

TEST_F(ClipTest, ScriptsRunOnPlayAndOnJumpEachTimeTheFrameIsEntered) {
  auto clip = std::make_shared<Clip>(timeline(5));
  std::vector<int> ran;
  clip->set_frame_script(3, [&](Clip& c) { ran.push_back(c.current_frame()); });
  frames(2);  // 1 -> 3
  EXPECT_EQ(std::vector<int>{3}, ran);
  clip->goto_and_stop(3);  // already there: not entered again
  EXPECT_EQ(1u, ran.size());
  clip->goto_and_stop(1);
  clip->goto_and_stop(3);
  EXPECT_EQ(2u, ran.size());
  EXPECT_FALSE(clip->playing());
  // Starting on 2, one tick enters 3, so playing counts as an entry just as a jump does.
  clip->goto_and_play(2);
  frames(1);
  EXPECT_EQ(3u, ran.size());
}

TEST_F(ClipTest, ScriptIsReplacedAndRemoved) {
  auto clip = std::make_shared<Clip>(timeline(4));
  std::string log;
  clip->set_frame_script(2, [&](Clip&) { log += "a"; });
  clip->set_frame_script(2, [&](Clip&) { log += "b"; });
  clip->goto_and_stop(2);
  clip->remove_frame_script(2);
  // Frame 2 must be left first, because jumping to the current frame does not enter it.
  clip->goto_and_stop(1);
  clip->goto_and_stop(2);
  EXPECT_EQ("b", log);
  EXPECT_FALSE(clip->has_frame_script(2));
}

TEST_F(ClipTest, StopInScriptEndsPlayingOnThatFrame) {
  auto clip = std::make_shared<Clip>(timeline(10));
  clip->set_frame_script(4, [](Clip& c) { c.stop(); });
  // Three ticks reach frame 4; the other two must have no effect.
  frames(5);
  EXPECT_EQ(4, clip->current_frame());
  EXPECT_FALSE(clip->playing());
}

TEST_F(ClipTest, JumpInsideScriptEntersTheTargetFrameAndRunsItsScript) {
  auto t = timeline(20);
  t->labels = {{"green", 5}};
  auto clip = std::make_shared<Clip>(t);
  std::vector<int> ran;
  clip->set_frame_script(17, [&](Clip& c) {
    ran.push_back(17);
    c.goto_and_stop("green");
  });
  clip->set_frame_script(5, [&](Clip& c) { ran.push_back(c.current_frame()); });
  // One tick reaches 17, whose script jumps to 5. That frame's script runs inside the first one,
  // and the clip ends stopped on 5, all within the tick.
  clip->goto_and_play(16);
  frames(1);
  EXPECT_EQ((std::vector<int>{17, 5}), ran);
  EXPECT_EQ(5, clip->current_frame());
  EXPECT_EQ("green", clip->current_label());
  EXPECT_FALSE(clip->playing());
}

TEST_F(ClipTest, ScriptsJumpingToEachOtherStopAtTheDepthLimit) {
  TraceCapture capture;
  auto clip = std::make_shared<Clip>(timeline(3));
  int runs = 0;
  // Attaching a script to the frame the clip stands on does not run it, otherwise the count below
  // would be one higher.
  clip->set_frame_script(1, [&](Clip& c) {
    ++runs;
    c.goto_and_stop(2);
  });
  clip->set_frame_script(2, [&](Clip& c) {
    ++runs;
    c.goto_and_stop(1);
  });
  clip->goto_and_stop(2);
  // Each jump runs the next script inside the previous one. The limit cuts the chain with a trace
  // message before it exhausts the stack.
  EXPECT_EQ(Clip::kMaxScriptDepth, runs);
  EXPECT_TRUE(capture.contains("too deep"));
  // The guard resets: the next jump runs scripts again.
  runs = 0;
  // Frame 3 has no script; passing through it makes the jump to 1 a real entry wherever the chain
  // ended.
  clip->goto_and_stop(3);
  clip->goto_and_stop(1);
  EXPECT_EQ(Clip::kMaxScriptDepth, runs);
}

TEST_F(ClipTest, LabelsAndFrameSteps) {
  auto t = timeline(10);
  t->labels = {{"open", 3}, {"close", 7}};
  auto clip = std::make_shared<Clip>(t);
  clip->goto_and_stop("close");
  EXPECT_EQ(7, clip->current_frame());
  clip->next_frame();
  EXPECT_EQ(8, clip->current_frame());
  // current_label gives the last label at or before the frame, so 8 still belongs to "close" at 7.
  // current_frame_label wants a label on that very frame.
  EXPECT_EQ("close", clip->current_label());
  EXPECT_EQ("", clip->current_frame_label());
  clip->prev_frame();
  clip->prev_frame();
  EXPECT_EQ("open", clip->current_label());
  TraceCapture capture;
  // An unknown label is traced and changes nothing: the clip stays on 6 and does not start to
  // play.
  clip->goto_and_play("nowhere");
  EXPECT_EQ(6, clip->current_frame());
  EXPECT_FALSE(clip->playing());
  EXPECT_TRUE(capture.contains("nowhere"));
  // Numbers past the end are held to the last frame, here 10.
  clip->goto_and_stop(99);
  EXPECT_EQ(10, clip->current_frame());
}

TEST_F(ClipTest, FrameSpanChildrenLiveOnlyInTheirSpanAndCodeChildrenStay) {
  auto t = timeline(6);
  int made = 0;
  // Name, first and last frame, factory, keyframes: "list" exists on frames 2 and 3.
  t->children.push_back({"list", 2, 3, shape_maker(&made), {}});
  t->children.push_back({"back", 1, 6, shape_maker(), {}});
  auto clip = std::make_shared<Clip>(t);
  clip->stop();
  auto extra = std::make_shared<Shape>();
  // Added by code and not by the timeline, so frame changes must leave it alone.
  clip->add_child(extra);
  auto back = clip->child_by_name("back");
  ASSERT_TRUE(back);
  EXPECT_FALSE(clip->child_by_name("list"));
  clip->goto_and_stop(2);
  auto list = clip->child_by_name("list");
  ASSERT_TRUE(list);
  // Earlier entries are drawn beneath later ones.
  EXPECT_LT(clip->child_index(list.get()), clip->child_index(back.get()));
  // Still inside the span, so the same object stays, with any state given to it.
  clip->goto_and_stop(3);
  EXPECT_EQ(list, clip->child_by_name("list"));
  clip->goto_and_stop(5);
  EXPECT_FALSE(clip->child_by_name("list"));
  EXPECT_EQ(back, clip->child_by_name("back"));
  EXPECT_TRUE(clip->contains(extra.get()));
  clip->goto_and_stop(2);
  // Entering the span again builds a new child. The old one is still held by this variable, so the
  // two addresses cannot coincide.
  EXPECT_NE(list, clip->child_by_name("list"));
  EXPECT_EQ(2, made);
}

TEST_F(ClipTest, RemovedTimelineChildStaysAwayUntilItsSpanIsEnteredAgain) {
  auto t = timeline(4);
  t->children.push_back({"item", 1, 3, shape_maker(), {}});
  auto clip = std::make_shared<Clip>(t);
  clip->stop();
  clip->remove_child(clip->child_by_name("item"));
  // Moving from 1 to 2 stays inside the span and does not bring the child back; leaving it on 4
  // and returning to 1 does.
  clip->goto_and_stop(2);
  EXPECT_FALSE(clip->child_by_name("item"));
  clip->goto_and_stop(4);
  clip->goto_and_stop(1);
  EXPECT_TRUE(clip->child_by_name("item"));
}

TEST_F(ClipTest, KeyframedMotionIsInterpolated) {
  auto t = timeline(5);
  // Frame 1 sets x 0, y 10 and alpha 1; frame 5 sets x 40 and alpha 0 but no y. Halfway, on frame
  // 3, x is 20 and alpha 0.5, while y keeps its 10.
  Keyframe a{1, 0.0, 10.0, {}, {}, {}, 1.0};
  Keyframe b{5, 40.0, {}, {}, {}, {}, 0.0};
  t->children.push_back({"mover", 1, 5, shape_maker(), {a, b}});
  auto clip = std::make_shared<Clip>(t);
  clip->goto_and_stop(3);
  auto m = clip->child_by_name("mover");
  EXPECT_DOUBLE_EQ(20, m->x());
  EXPECT_DOUBLE_EQ(10, m->y());
  EXPECT_DOUBLE_EQ(0.5, m->alpha());
}

TEST_F(ClipTest, OffDisplayClipsKeepPlayingAndDeadOnesDropOut) {
  auto clip = std::make_shared<Clip>(timeline(10));
  frames(3);
  EXPECT_EQ(4, clip->current_frame());
  std::weak_ptr<Clip> weak = clip;
  // The frame clock must not own the clips it drives; if it did, a dropped clip would play on for
  // good.
  clip.reset();
  frames(2);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ClipTest, FrameTweenPropertyJumpsAndStops) {
  auto clip = std::make_shared<Clip>(timeline(10));
  std::vector<int> ran;
  clip->set_frame_script(4, [&](Clip& c) { ran.push_back(c.current_frame()); });
  // A tween passes fractions, so 3.6 is rounded to frame 4. The jump counts as an entry and runs
  // the script.
  EXPECT_TRUE(clip->tween_set("frame", 3.6));
  EXPECT_EQ(4, clip->current_frame());
  EXPECT_FALSE(clip->playing());
  EXPECT_EQ(4, clip->tween_get("frame"));
  EXPECT_EQ(std::vector<int>{4}, ran);
}

TEST_F(ClipTest, PlayingFlagFollowsStopsOnTheFrameClock) {
  // A waiter checks the flag each frame after the timelines moved.
  auto clip = std::make_shared<Clip>(timeline(8));
  clip->set_frame_script(5, [](Clip& c) { c.stop(); });
  clip->goto_and_play(2);
  int waited = 0;
  // Timelines move before enter_frame is sent. On the tick that reaches 5 the flag is already off,
  // so two ticks are counted and not three.
  auto watcher = std::make_shared<Shape>();
  watcher->add_listener(event::enter_frame, [&](Event&) {
    if (clip->playing()) ++waited;
  });
  frames(6);
  EXPECT_EQ(2, waited);  // frames 3 and 4
  EXPECT_EQ(5, clip->current_frame());
}
