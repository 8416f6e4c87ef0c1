#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

// A slider's pointer clip runs its frames under a tween: every frame on the
// way is entered (its script runs), the clip stops, and it ends on the target
// frame with the completion.
TEST(ClipTween, FrameTweenStepsThroughTheTimeline) {
  Runtime rt;
  rt.set_frame_rate(100);
  auto timeline = std::make_shared<Timeline>();
  timeline->total_frames = 10;
  auto clip = std::make_shared<Clip>(timeline);
  std::vector<int> entered;
  for (int f = 1; f <= 10; ++f) clip->set_frame_script(f, [&entered, f](Clip&) { entered.push_back(f); });
  clip->goto_and_stop(3);
  entered.clear();
  bool done = false;
  auto& tw = TweenEngine::main();
  tw.to(clip, 1.0, {{"frame", 7}, {"x", 40}}, {.ease = ease::linear, .on_complete = [&] { done = true; }});
  rt.advance(500);
  EXPECT_EQ(5, clip->current_frame());
  EXPECT_FALSE(clip->playing());
  EXPECT_DOUBLE_EQ(20, clip->tween_get("x"));
  rt.advance(500);
  EXPECT_TRUE(done);
  EXPECT_EQ(7, clip->current_frame());
  EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), entered);
  // From a given frame: the clip jumps there when the tween starts.
  tw.from_to(clip, 0.5, {{"frame", 3}}, {{"frame", 4}}, {.ease = ease::linear});
  EXPECT_EQ(3, clip->current_frame());
  rt.advance(500);
  EXPECT_EQ(4, clip->current_frame());
}
