/*
 * Drives the tween engines on a virtual clock and checks values, completions and lifetimes at
 * exact milliseconds. Tests build Probe targets, start tweens or delayed calls on an engine, move
 * time with rt.advance, then read the probe and the log that the callbacks fill. The order of log
 * entries matters as much as their presence, since many cases are about which callback runs first
 * or not at all. The later tests call back into the engine from completions, updates and
 * destructors, and check who keeps a target alive.
 */
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"

using namespace platform;

namespace {

// A few named numbers, as a display object has them.
class Probe : public Tweenable {
 public:
  // The callback lets a test see the moment of destruction or run code inside it.
  explicit Probe(std::function<void()> on_destroy = nullptr) : on_destroy_(std::move(on_destroy)) {}
  ~Probe() override {
    // Runs in the destructor body, so the probe's members still exist while the callback works.
    if (on_destroy_) on_destroy_();
  }
  // An unknown name reads as NaN, which no ordinary value can be mistaken for. The map's
  // std::less<> allows the lookup by string_view without building a string.
  double tween_get(std::string_view p) const override {
    auto it = values.find(p);
    return it == values.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }
  // Changes existing entries only and returns false for an unknown name. Inserting here would make
  // a misspelt property look real.
  bool tween_set(std::string_view p, double v) override {
    auto it = values.find(p);
    if (it == values.end()) return false;
    it->second = v;
    return true;
  }
  double operator[](std::string_view p) const { return tween_get(p); }

  // Scale, alpha and frame begin at 1, the others at 0; the expected numbers in the tests build on
  // these.
  std::map<std::string, double, std::less<>> values{{"x", 0},      {"y", 0},        {"alpha", 1},
                                                    {"scaleX", 1}, {"rotation", 0}, {"frame", 1}};

 private:
  std::function<void()> on_destroy_;
};

// Shared setup: a runtime, its two engines and a log. At 1000 frames a second, rt.advance(n)
// passes n frames, so a linear tween of one second to 100 moves 0.1 a frame.
class TweenTest : public ::testing::Test {
 protected:
  // One frame a millisecond, so mid-tween values land on round numbers.
  TweenTest() { rt.set_frame_rate(1000); }

  std::shared_ptr<Probe> probe() { return std::make_shared<Probe>(); }
  std::function<void()> mark(std::string what) {
    // Captures the text by value, because the callback runs long after mark has returned.
    return [this, what] { log.push_back(what); };
  }

  // Must stay above tw and light: members are initialised in the order declared, and both
  // references are fetched from the runtime that is current at that moment.
  Runtime rt;
  TweenEngine& tw = TweenEngine::main();
  TweenEngine& light = TweenEngine::light();
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TweenTest, EnginesBelongToTheirRuntime) {
  EXPECT_EQ(&tw, &TweenEngine::main());
  EXPECT_NE(&tw, &light);
  EXPECT_EQ(TweenEngine::Kind::light, light.kind());
  auto p = probe();
  std::weak_ptr<Probe> weak = p;
  auto t = tw.to(p, 10, {{"x", 100}});
  // From here the tween holds the only strong reference to the probe, which the last check relies
  // on.
  p.reset();
  {
    // A new runtime gives fresh engines; the old ones come back after it.
    Runtime inner;
    EXPECT_NE(&tw, &TweenEngine::main());
    // The tween started outside must not show up in the inner runtime's engine.
    EXPECT_EQ(0u, TweenEngine::main().active_count());
  }
  EXPECT_EQ(&tw, &TweenEngine::main());
  EXPECT_EQ(1u, tw.active_count());
  EXPECT_FALSE(weak.expired());
}

// Uses no fixture, because the runtime has to be destroyed while the test still holds the handle.
TEST(TweenRuntime, EnginesGoWithTheirRuntime) {
  std::weak_ptr<Probe> weak;
  std::shared_ptr<Tween> handle;
  {
    Runtime rt;
    auto p = std::make_shared<Probe>();
    weak = p;
    handle = TweenEngine::main().to(p, 10, {{"x", 100}});
    // The callback holds a second strong reference, so the weak pointer expires only if the
    // runtime's end releases both the tween's target and the pending call.
    TweenEngine::light().delayed_call(1, [p] {});
    rt.advance(100);
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(handle->active());
  handle->stop();  // harmless with the engine gone
  handle->complete();
}

// ---- timing ----

TEST_F(TweenTest, EndIsExactOnTheVirtualClock) {
  rt.set_frame_rate(24);  // ends fall between frames
  auto p = probe();
  tw.to(p, 2.0, {{"alpha", 0}}, {.on_complete = mark("faded")});
  rt.advance(1999);
  EXPECT_TRUE(log.empty());
  EXPECT_GT((*p)["alpha"], 0);
  rt.advance(1);
  EXPECT_EQ(Log{"faded"}, log);
  // Compared exactly: the last step has to land on the end value without rounding left over.
  EXPECT_EQ(0, (*p)["alpha"]);
  EXPECT_EQ(0u, tw.active_count());
}

TEST_F(TweenTest, DelayAndDurationAddUp) {
  rt.set_frame_rate(24);
  auto p = probe();
  // Two seconds of delay and two of running put the completion at 4000 ms, and alpha stays at 1
  // until the delay is over.
  tw.to(p, 2.0, {{"alpha", 0}}, {.delay = 2.0, .on_complete = mark("faded")});
  rt.advance(2000);
  EXPECT_EQ(1, (*p)["alpha"]);
  rt.advance(1999);
  EXPECT_TRUE(log.empty());
  rt.advance(1);
  EXPECT_EQ(Log{"faded"}, log);
}

TEST_F(TweenTest, ValuesFollowTheCurveOnEveryFrame) {
  auto p = probe();
  int updates = 0;
  tw.to(p, 1.0, {{"x", 100}, {"y", -100}}, {.ease = ease::linear, .on_update = [&] { ++updates; }});
  rt.advance(250);
  EXPECT_DOUBLE_EQ(25, (*p)["x"]);
  EXPECT_DOUBLE_EQ(-25, (*p)["y"]);
  // One update for each 1 ms frame, however many properties the tween has.
  EXPECT_EQ(250, updates);
  // The standard curve is quadratic ease-out.
  auto q = probe();
  tw.to(q, 1.0, {{"x", 100}});
  rt.advance(500);
  // Quadratic ease-out at half time is 1 - 0.5^2 = 0.75, so x is 75.
  EXPECT_DOUBLE_EQ(75, (*q)["x"]);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheTweenStarts) {
  auto p = probe();
  tw.to(p, 1.0, {{"x", 100}}, {.delay = 1.0, .ease = ease::linear});
  rt.advance(500);
  // Changed during the delay. The tween starts at 1000 ms from 50, and at 1500 ms it is halfway to
  // 100, at 75. A start value taken at the call would give 50.
  p->values["x"] = 50;
  rt.advance(1000);
  EXPECT_DOUBLE_EQ(75, (*p)["x"]);
}

TEST_F(TweenTest, ZeroLengthTweenTakesEffectInsideTheCall) {
  auto p = probe();
  // Without a delay no clock step is needed: the value, the completion and the removal are all
  // done when the call returns.
  tw.to(p, 0, {{"x", 5}}, {.on_complete = mark("set")});
  EXPECT_EQ(5, (*p)["x"]);
  EXPECT_EQ(Log{"set"}, log);
  EXPECT_FALSE(tw.is_tweening(*p));
  // With a delay it waits like any other.
  tw.to(p, 0, {{"x", 7}}, {.delay = 0.1, .on_complete = mark("later")});
  EXPECT_EQ(5, (*p)["x"]);
  rt.advance(99);
  EXPECT_EQ(5, (*p)["x"]);
  rt.advance(1);
  EXPECT_EQ(7, (*p)["x"]);
  EXPECT_EQ((Log{"set", "later"}), log);
}

TEST_F(TweenTest, RepeatsStartAgainFromTheStartValues) {
  struct Case {
    bool yoyo;
    double at_175ms;
    double at_end;
  };
  // repeat = 1 means two runs of 100 ms. At 175 ms the second run is 75 ms in: starting over gives
  // 7.5, running back gives 10 - 7.5 = 2.5. A yoyo therefore ends on its start value, 0.
  for (auto c : {Case{false, 7.5, 10}, Case{true, 2.5, 0}}) {
    auto p = probe();
    log.clear();
    tw.to(p, 0.1, {{"x", 10}},
          {.ease = ease::linear, .repeat = 1, .yoyo = c.yoyo, .on_complete = mark("done")});
    rt.advance(175);
    EXPECT_DOUBLE_EQ(c.at_175ms, (*p)["x"]) << c.yoyo;
    rt.advance(24);
    // At 199 ms the first run is long over, yet the completion waits for the last one.
    EXPECT_TRUE(log.empty());
    rt.advance(1);
    EXPECT_EQ(Log{"done"}, log);
    EXPECT_DOUBLE_EQ(c.at_end, (*p)["x"]);
  }
}

TEST_F(TweenTest, EndlessRepeatRunsUntilCompleted) {
  auto p = probe();
  // A repeat of -1 has no last run. After 10,050 ms, 100 runs are done and the next is halfway, at
  // 5.
  tw.to(p, 0.1, {{"x", 10}}, {.ease = ease::linear, .repeat = -1, .on_complete = mark("done")});
  rt.advance(10'050);
  EXPECT_DOUBLE_EQ(5, (*p)["x"]);
  EXPECT_TRUE(tw.is_tweening(*p));
  // Ends even an endless tween, on its end value and with its completion.
  tw.complete_all();
  EXPECT_EQ(10, (*p)["x"]);
  EXPECT_EQ(Log{"done"}, log);
}

TEST_F(TweenTest, FromAndFromTo) {
  auto p = probe();
  p->values["alpha"] = 0.8;
  // The given value is the start, and the value held at the call, 0.8, becomes the end.
  tw.from(p, 1.0, {{"alpha", 0}}, {.ease = ease::linear});
  EXPECT_EQ(0, (*p)["alpha"]);  // set at once
  rt.advance(500);
  EXPECT_DOUBLE_EQ(0.4, (*p)["alpha"]);
  rt.advance(500);
  EXPECT_DOUBLE_EQ(0.8, (*p)["alpha"]);

  // A clip's pointer: frame from 3 to 4 after a delay, x from where it is.
  auto q = probe();
  q->values["x"] = 10;
  // Only frame has a given start; x starts from its current 10, so halfway it reads 15.
  tw.from_to(q, 1.0, {{"frame", 3}}, {{"frame", 4}, {"x", 20}}, {.delay = 1.3, .ease = ease::linear});
  rt.advance(1299);
  // A given start value is not applied before the delay is over, so frame still has the probe's
  // own 1.
  EXPECT_EQ(1, (*q)["frame"]);
  rt.advance(1);
  EXPECT_EQ(3, (*q)["frame"]);
  rt.advance(500);
  EXPECT_DOUBLE_EQ(3.5, (*q)["frame"]);
  EXPECT_DOUBLE_EQ(15, (*q)["x"]);
}

TEST_F(TweenTest, UnknownPropertyIsTracedAndSkipped) {
  // Has to exist before the tween is made, because the message is traced inside that call.
  TraceCapture cap;
  auto p = probe();
  tw.to(p, 1.0, {{"nope", 5}, {"x", 10}}, {.on_complete = mark("done")});
  EXPECT_TRUE(cap.contains("\"nope\""));
  rt.advance(1000);
  // The bad name costs only itself: the other property and the completion go on as usual.
  EXPECT_EQ(10, (*p)["x"]);
  EXPECT_EQ(Log{"done"}, log);
}

// ---- delayed calls ----

TEST_F(TweenTest, DelayedCallRunsAtItsTimeAndNeverInsideTheCall) {
  tw.delayed_call(0.1, mark("later"));
  // Made second but due first, so the log follows due time, not the order of the calls. Even a
  // zero delay waits for the clock, and an advance by 0 is enough to run it.
  tw.delayed_call(0, mark("now"));
  EXPECT_TRUE(log.empty());
  rt.advance(0);
  EXPECT_EQ(Log{"now"}, log);
  rt.advance(99);
  EXPECT_EQ(Log{"now"}, log);
  rt.advance(1);
  EXPECT_EQ((Log{"now", "later"}), log);
}

TEST_F(TweenTest, DelayedCallsAreNotTweensOfAnything) {
  auto p = probe();
  // The callback holds the probe, but that does not make it the call's target, so stopping the
  // probe's tweens leaves the call pending.
  auto call = tw.delayed_call(1, [p] {});
  EXPECT_TRUE(call->is_delayed_call());
  EXPECT_FALSE(tw.is_tweening(*p));
  tw.stop_tweens_of(*p);
  EXPECT_TRUE(call->active());
}

// ---- one object's tweens ----

TEST_F(TweenTest, IsTweeningCoversDelayRunAndPause) {
  auto p = probe();
  // Starts as true so that the test also fails if the completion never runs.
  bool inside_completion = true;
  tw.to(p, 0.5, {{"x", 1}}, {.delay = 0.5, .on_complete = [&] { inside_completion = tw.is_tweening(*p); }});
  EXPECT_TRUE(tw.is_tweening(*p));
  rt.advance(600);
  EXPECT_TRUE(tw.is_tweening(*p));
  tw.pause_all();
  EXPECT_TRUE(tw.is_tweening(*p));
  tw.resume_all();
  rt.advance(400);
  EXPECT_FALSE(tw.is_tweening(*p));
  // By the time the completion runs, the finished tween no longer counts, so a callback may ask
  // whether its object is free.
  EXPECT_FALSE(inside_completion);
}

TEST_F(TweenTest, StopTweensOfOneTarget) {
  struct Case {
    bool complete;
    double x;
    Log log;
  };
  // Stopping halfway leaves x at 50 with no completion; with complete set, x jumps to 100 and the
  // completion runs inside the call.
  for (const auto& c : {Case{false, 50, {}}, Case{true, 100, {"a"}}}) {
    auto a = probe();
    auto b = probe();
    log.clear();
    tw.to(a, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("a")});
    tw.to(b, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("b")});
    rt.advance(500);
    tw.stop_tweens_of(*a, c.complete);
    EXPECT_DOUBLE_EQ(c.x, (*a)["x"]);
    EXPECT_EQ(c.log, log);
    EXPECT_FALSE(tw.is_tweening(*a));
    rt.advance(500);
    EXPECT_DOUBLE_EQ(c.x, (*a)["x"]);
    // The second probe's tween of the same property is untouched and ends on time.
    EXPECT_EQ(100, (*b)["x"]);
    Log expected = c.log;
    expected.push_back("b");
    EXPECT_EQ(expected, log);
  }
}

TEST_F(TweenTest, StopSomePropertiesOfOneTarget) {
  auto p = probe();
  tw.to(p, 1.0, {{"x", 100}, {"y", 100}}, {.ease = ease::linear, .on_complete = mark("xy")});
  rt.advance(500);
  // Only x freezes, at 50. The tween goes on with y, which reaches 75 at 750 ms.
  tw.stop_properties_of(*p, {"x"});
  rt.advance(250);
  EXPECT_DOUBLE_EQ(50, (*p)["x"]);
  EXPECT_DOUBLE_EQ(75, (*p)["y"]);
  // Completing the last property ends the tween with its completion.
  tw.stop_properties_of(*p, {"y"}, true);
  EXPECT_EQ(100, (*p)["y"]);
  EXPECT_EQ(Log{"xy"}, log);
  EXPECT_EQ(0u, tw.active_count());
}

TEST_F(TweenTest, HandleStopsPausesAndCompletesOneTween) {
  auto p = probe();
  auto t = tw.to(p, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("done")});
  // Two tweens of one target live side by side as long as they share no property.
  auto other = tw.to(p, 1.0, {{"y", 100}}, {.ease = ease::linear});
  rt.advance(200);
  t->pause();
  rt.advance(300);
  EXPECT_DOUBLE_EQ(20, (*p)["x"]);
  EXPECT_DOUBLE_EQ(50, (*p)["y"]);
  t->resume();
  rt.advance(300);
  // The pause does not count: x has run 200 + 300 ms, half of its second. The other tween ran
  // through all 800 ms, so y stops at 80.
  EXPECT_DOUBLE_EQ(50, (*p)["x"]);
  t->complete();
  EXPECT_EQ(100, (*p)["x"]);
  EXPECT_EQ(Log{"done"}, log);
  other->stop();
  rt.advance(100);
  EXPECT_DOUBLE_EQ(80, (*p)["y"]);
  EXPECT_FALSE(other->active());
  // A stopped handle stays usable but no longer gives a target.
  EXPECT_EQ(nullptr, other->target());
}

// ---- take-over ----

TEST_F(TweenTest, NewTweenTakesOneProperty) {
  // A card turns over (scale and frame); 0.1 s in, a zero-length step sets
  // the frame, and the scale turns on to the end.
  auto card = probe();
  auto turn =
      tw.to(card, 0.5, {{"scaleX", -1}, {"frame", 5}}, {.ease = ease::linear, .on_complete = mark("turned")});
  // Take-over happens when the new tween starts, not when it is made. Until 100 ms the old tween
  // still drives frame, which reads 1 + 4 * 0.1 = 1.4 at 50 ms.
  tw.to(card, 0, {{"frame", 1}}, {.delay = 0.1});
  rt.advance(50);
  EXPECT_DOUBLE_EQ(1.4, (*card)["frame"]);  // the step has not started yet
  rt.advance(50);
  EXPECT_EQ(1, (*card)["frame"]);
  // Only the contested property left the old tween. scaleX keeps its timing: at 300 of 500 ms it
  // is 1 - 2 * 0.6 = -0.2.
  EXPECT_EQ(std::vector<std::string>{"scaleX"}, turn->properties());
  rt.advance(200);
  EXPECT_EQ(1, (*card)["frame"]);
  EXPECT_DOUBLE_EQ(-0.2, (*card)["scaleX"]);
  rt.advance(200);
  EXPECT_EQ(-1, (*card)["scaleX"]);
  EXPECT_EQ(Log{"turned"}, log);
}

TEST_F(TweenTest, TakingEveryPropertyStopsTheOldTweenWithoutCompletion) {
  auto p = probe();
  auto other = probe();
  auto old = tw.to(p, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("old")});
  // A control: the same property name on another target is no conflict.
  tw.to(other, 1.0, {{"x", 100}}, {.on_complete = mark("other")});
  rt.advance(500);
  tw.to(p, 1.0, {{"x", 0}}, {.ease = ease::linear, .on_complete = mark("new")});
  // With no delay the new tween starts inside the call, so the old one is already out. It never
  // logs, since losing its last property counts as a stop.
  EXPECT_FALSE(old->active());
  rt.advance(500);
  // The new tween began where the old one stood, at 50, and is halfway to 0.
  EXPECT_DOUBLE_EQ(25, (*p)["x"]);
  EXPECT_EQ(Log{"other"}, log);
  rt.advance(500);
  EXPECT_EQ((Log{"other", "new"}), log);
}

// ---- all at once ----

TEST_F(TweenTest, StopAllStopsTweensAndDelayedCallsWhereTheyStand) {
  auto p = probe();
  tw.to(p, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("tween")});
  tw.delayed_call(0.2, mark("call"));
  rt.advance(100);
  tw.stop_all();
  rt.advance(2000);
  // Stopped at 100 ms, x keeps its value of 10: neither set back nor moved to the end.
  EXPECT_DOUBLE_EQ(10, (*p)["x"]);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(0u, tw.active_count());
}

TEST_F(TweenTest, CompleteAllEndsEverythingInOrder) {
  auto a = probe();
  auto b = probe();
  tw.to(a, 1.0, {{"x", 100}}, {.on_complete = mark("a")});
  tw.delayed_call(5, mark("call"));
  tw.to(b, 1.0, {{"y", 30}}, {.delay = 3, .on_complete = mark("b in its delay")});
  auto paused = tw.to(b, 1.0, {{"x", -5}}, {.on_complete = mark("b paused")});
  paused->pause();
  rt.advance(100);
  tw.complete_all();
  // Completion follows the order of creation. The call due at 5 s runs before the delayed and the
  // paused tween, and neither delay nor pause exempts anything.
  EXPECT_EQ((Log{"a", "call", "b in its delay", "b paused"}), log);
  EXPECT_EQ(100, (*a)["x"]);
  EXPECT_EQ(30, (*b)["y"]);
  EXPECT_EQ(-5, (*b)["x"]);
  rt.advance(10'000);
  // What was completed early must not fire again when its own time comes.
  EXPECT_EQ(4u, log.size());
}

TEST_F(TweenTest, PauseAllAndResumeAll) {
  auto p = probe();
  tw.to(p, 1.0, {{"x", 100}}, {.ease = ease::linear, .on_complete = mark("tween")});
  tw.delayed_call(0.5, mark("call"));
  rt.advance(200);
  // Holds what exists at this moment and is no lasting state of the engine, so later tweens run.
  tw.pause_all();
  auto fresh = probe();
  tw.to(fresh, 0.1, {{"x", 1}}, {.on_complete = mark("fresh")});  // made while paused: runs
  rt.advance(1000);
  EXPECT_DOUBLE_EQ(20, (*p)["x"]);
  EXPECT_EQ(Log{"fresh"}, log);
  tw.resume_all();
  // The call had used 200 of its 500 ms before the pause, so 300 remain: 299 ms is too early, one
  // more is due.
  rt.advance(299);
  EXPECT_EQ(Log{"fresh"}, log);
  rt.advance(1);
  EXPECT_EQ((Log{"fresh", "call"}), log);
  rt.advance(499);
  // The tween has run 999 ms of its own time.
  EXPECT_DOUBLE_EQ(99.9, (*p)["x"]);
  rt.advance(1);
  EXPECT_EQ((Log{"fresh", "call", "tween"}), log);
}

TEST_F(TweenTest, PauseTweensLeavesDelayedCallsRunning) {
  // The quiz clock pauses its hand while the feedback voices' follow-ups
  // still come on time.
  auto hand = probe();
  tw.to(hand, 60, {{"rotation", 360}, {"x", 60}}, {.ease = ease::linear});
  tw.delayed_call(1, mark("follow-up"));
  rt.advance(500);
  tw.pause_tweens();
  rt.advance(1000);
  EXPECT_EQ(Log{"follow-up"}, log);
  // The hand ran only its first 500 ms of 60 s, at 1 unit a second, so x stands at 0.5.
  EXPECT_DOUBLE_EQ(0.5, (*hand)["x"]);
  tw.resume_all();
  rt.advance(500);
  EXPECT_DOUBLE_EQ(1, (*hand)["x"]);
}

TEST_F(TweenTest, LightEngineIsUntouchedByTheMainEnginesOperations) {
  const std::vector<std::pair<const char*, std::function<void(TweenEngine&)>>> ops{
      {"stop_all", [](TweenEngine& e) { e.stop_all(); }},
      {"complete_all", [](TweenEngine& e) { e.complete_all(); }},
      {"pause_all", [](TweenEngine& e) { e.pause_all(); }},
      {"pause_tweens", [](TweenEngine& e) { e.pause_tweens(); }},
  };
  for (const auto& [name, op] : ops) {
    auto splash = probe();
    log.clear();
    light.to(splash, 2.0, {{"alpha", 0}}, {.delay = 2.0, .ease = ease::linear, .on_complete = mark("faded")});
    light.delayed_call(0.1, mark("hidden"));
    // Gives the main engine something to act on, on the same target. It uses another property, so
    // the two tweens cannot be in each other's way.
    tw.to(splash, 1.0, {{"x", 10}});
    rt.advance(50);
    op(tw);
    EXPECT_TRUE(light.is_tweening(*splash)) << name;
    rt.advance(50);
    EXPECT_EQ(Log{"hidden"}, log) << name;
    rt.advance(2900);
    // At 3000 ms the fade is past its 2 s delay and halfway through its run.
    EXPECT_DOUBLE_EQ(0.5, (*splash)["alpha"]) << name;
    rt.advance(1000);
    EXPECT_EQ((Log{"hidden", "faded"}), log) << name;
    // The pausing operations leave a held tween on the main engine, which must not carry over into
    // the next round.
    tw.stop_all();
  }
}

// ---- re-entrancy and lifetimes ----

TEST_F(TweenTest, CompleteAllLeavesWhatCompletionsStartRunning) {
  // An intro's end step starts fades while the exit completes everything.
  auto bg = probe();
  auto fade = probe();
  // What the completion starts is made while complete_all is still working, so it has to be left
  // out of that pass and run its full second.
  tw.to(bg, 2.0, {{"y", 300}}, {.ease = ease::back_out, .on_complete = [&] {
                                  log.push_back("drop ended");
                                  tw.to(fade, 1.0, {{"alpha", 0}}, {.on_complete = mark("fade ended")});
                                  tw.delayed_call(1.0, mark("song"));
                                }});
  rt.advance(100);
  tw.complete_all();
  EXPECT_EQ(Log{"drop ended"}, log);
  EXPECT_TRUE(tw.is_tweening(*fade));
  rt.advance(1000);
  EXPECT_EQ((Log{"drop ended", "fade ended", "song"}), log);
}

TEST_F(TweenTest, NestedCompleteAllFinishesTheSameSetOnly) {
  auto p = probe();
  // Each completion starts a successor and completes everything again: a
  // complete_all must not chase the chain.
  std::function<void(int)> step = [&](int n) {
    tw.to(p, 1.0, {{"x", double(n)}}, {.on_complete = [&, n] {
            log.push_back("step " + std::to_string(n));
            step(n + 1);
            tw.complete_all();
          }});
  };
  step(0);
  tw.delayed_call(1, mark("call"));
  // The outer call ends step 0, whose completion makes step 1 and completes again. That nested
  // pass ends the delayed call but skips step 1, and the outer pass then finds the call already
  // done.
  tw.complete_all();
  // The nested call completes the delayed call at once, inside step 0.
  EXPECT_EQ((Log{"step 0", "call"}), log);
  // Step 1 is the one still active.
  EXPECT_EQ(1u, tw.active_count());
  tw.complete_all();
  EXPECT_EQ((Log{"step 0", "call", "step 1"}), log);
  // The last successor's callback refers to step, a local of this test, so the chain is ended
  // while step still exists.
  tw.stop_all();
}

TEST_F(TweenTest, StopAllInsideCompleteAllSkipsTheRest) {
  auto p = probe();
  tw.to(p, 1.0, {{"x", 10}}, {.on_complete = [&] {
          log.push_back("first");
          // The outer complete_all is still going through its work here and must notice that the
          // rest is gone: y stays at 0 and neither later completion runs.
          tw.stop_all();
        }});
  tw.to(p, 1.0, {{"y", 10}}, {.on_complete = mark("second")});
  tw.delayed_call(1, mark("call"));
  tw.complete_all();
  EXPECT_EQ(Log{"first"}, log);
  EXPECT_EQ(0, (*p)["y"]);
  rt.advance(2000);
  EXPECT_EQ(Log{"first"}, log);
}

TEST_F(TweenTest, CompletionMayStopOwnAndOtherTargetsTweens) {
  auto a = probe();
  auto b = probe();
  tw.to(a, 1.0, {{"x", 10}}, {.on_complete = [&] {
          log.push_back("a");
          // The tween now completing belongs to this target too, so stopping must cope with it and
          // not run its completion twice. The y tween of the same probe ends without one.
          tw.stop_tweens_of(*a);
          // Completes the other target's tween a second early, nested in this callback, which is
          // why b follows a in the log.
          tw.stop_tweens_of(*b, true);
        }});
  tw.to(a, 2.0, {{"y", 10}}, {.on_complete = mark("a y")});
  tw.to(b, 2.0, {{"y", 10}}, {.on_complete = mark("b")});
  rt.advance(1000);
  EXPECT_EQ((Log{"a", "b"}), log);
  EXPECT_EQ(10, (*b)["y"]);
  rt.advance(2000);
  EXPECT_EQ((Log{"a", "b"}), log);
}

TEST_F(TweenTest, UpdateMayStopItsOwnTweenOrEverything) {
  auto p = probe();
  // Declared ahead so that the callback can refer to it; the first update comes with rt.advance,
  // when the handle is already assigned.
  std::shared_ptr<Tween> self;
  self = tw.to(p, 1.0, {{"x", 10}},
               {.on_update =
                    [&] {
                      log.push_back("update");
                      // The engine is inside this very callback while the tween is being stopped,
                      // so the running function has to survive until it returns.
                      self->stop();
                      tw.stop_all();
                    },
                .on_complete = mark("done")});
  auto other = probe();
  tw.to(other, 1.0, {{"x", 10}}, {.on_update = mark("other update")});
  rt.advance(100);
  // Exactly one entry: the second tween was due in the same frame but was stopped before its turn.
  EXPECT_EQ(Log{"update"}, log);
  EXPECT_EQ(0u, tw.active_count());
}

TEST_F(TweenTest, RunningTweenKeepsItsTargetAlive) {
  bool destroyed = false;
  auto p = std::make_shared<Probe>([&] { destroyed = true; });
  std::weak_ptr<Probe> weak = p;
  bool alive_in_completion = false;
  tw.to(p, 1.0, {{"x", 10}}, {.on_complete = [&] {
          // After this the engine's reference is the only one, and it has to last until the
          // callback has returned.
          p.reset();  // the screen drops its last reference here
          alive_in_completion = !weak.expired() && !destroyed;
        }});
  rt.advance(500);
  EXPECT_FALSE(destroyed);
  rt.advance(500);
  EXPECT_TRUE(alive_in_completion);
  EXPECT_TRUE(destroyed);  // let go once the completion has returned
}

TEST_F(TweenTest, StoppedTweenLetsGoOfItsTargetAndCallbacks) {
  auto p = probe();
  auto held = std::make_shared<int>(1);
  std::weak_ptr<Probe> weak_target = p;
  std::weak_ptr<int> weak_capture = held;
  auto t = tw.to(p, 1.0, {{"x", 10}}, {.on_complete = [held] {}});
  p.reset();
  held.reset();
  rt.advance(100);
  EXPECT_FALSE(weak_target.expired());
  tw.stop_all();
  // Draining before the checks allows the engine to let go a little after stop_all has returned.
  rt.drain();
  EXPECT_TRUE(weak_target.expired());
  // The callback must go as well as the target, or whatever it captured would live as long as the
  // handle.
  EXPECT_TRUE(weak_capture.expired());
  EXPECT_FALSE(t->active());  // the handle outlives both, harmlessly
}

TEST_F(TweenTest, TargetDestructorMayCallTheEngine) {
  // A target that stops its tweens as it goes, while the engine lets go of it.
  auto p = std::make_shared<Probe>();
  // Stays valid to the end of the test because p keeps its probe alive.
  Probe* raw = p.get();
  auto q = std::make_shared<Probe>([&] { tw.stop_tweens_of(*raw); });
  tw.to(p, 1.0, {{"x", 10}});
  tw.to(q, 1.0, {{"x", 10}});
  // Leaves the tween as the sole owner, so q's destructor runs while the engine is releasing it
  // and calls back into the engine at that point.
  q.reset();
  tw.stop_all();
  rt.drain();
  EXPECT_EQ(0u, tw.active_count());
}
