/*
 * Drives a Runtime by hand and checks what runs, in which order and at what virtual time: delayed
 * tasks, frame hooks, pumps, posts from another thread and the Timer built on top. Time moves when
 * a test calls advance, which runs what falls due on the way, so the expected ticks can be worked
 * out exactly. Timers are not handed the Runtime, yet they run on its clock, so each test creates
 * its Runtime first.
 */
#include "platform/core/runtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/trace.h"

using namespace platform;

TEST(Runtime, VirtualClockRunsTimersAndFramesInOrder) {
  Runtime rt;
  std::vector<std::string> log;
  rt.add_frame_hook(FrameOrder::enter_frame, [&] { log.push_back("f" + std::to_string(rt.now_ms())); });
  rt.call_after(50, [&] { log.push_back("t50"); });
  rt.call_after(10, [&] {
    log.push_back("t10");
    // A zero delay queued from inside a task still runs in the same advance, at 10 ms and ahead of
    // the frame at 41.
    rt.call_after(0, [&] { log.push_back("t10+0"); });
  });
  rt.advance(100);
  // Frames at 24 fps: 41 ms and 83 ms.
  std::vector<std::string> expected{"t10", "t10+0", "f41", "t50", "f83"};
  EXPECT_EQ(expected, log);
  EXPECT_EQ(100, rt.now_ms());
  EXPECT_EQ(2, rt.frame_count());
}

TEST(Runtime, CancelledTaskNeverRuns) {
  Runtime rt;
  bool ran = false;
  TaskId id = rt.call_after(5, [&] { ran = true; });
  EXPECT_TRUE(rt.is_scheduled(id));
  EXPECT_TRUE(rt.cancel(id));
  EXPECT_FALSE(rt.cancel(id));
  rt.advance(10);
  EXPECT_FALSE(ran);
}

TEST(Runtime, FrameHookRemovedDuringTickStops) {
  Runtime rt;
  int a = 0, b = 0;
  // Declared before the first hook because that hook captures it by reference; the id is filled in
  // below, before any frame runs.
  HookId hb = 0;
  rt.add_frame_hook(0, [&] {
    ++a;
    rt.remove_frame_hook(hb);
  });
  // Order 0 runs before order 1, so this hook is removed in the first tick before its turn comes.
  hb = rt.add_frame_hook(1, [&] { ++b; });
  rt.advance(200);
  EXPECT_GT(a, 3);
  EXPECT_EQ(0, b);
}

TEST(Runtime, ExceptionsInCallbacksAreTracedNotPropagated) {
  Runtime rt;
  TraceCapture cap;
  bool after = false;
  rt.call_after(1, [] { throw std::runtime_error("boom"); });
  rt.call_after(2, [&] { after = true; });
  rt.advance(5);
  EXPECT_TRUE(after);
  EXPECT_TRUE(cap.contains("boom"));
}

TEST(Runtime, RunUntilPumpsWorkerPostsWithoutMovingVirtualTime) {
  Runtime rt;
  bool done = false;
  std::thread worker([&] { rt.post_from_any_thread([&] { done = true; }); });
  // The post may arrive before or during the wait. The limit is not counted on the virtual clock,
  // which still reads 0 afterwards.
  EXPECT_TRUE(rt.run_until([&] { return done; }, 2000));
  worker.join();
  EXPECT_EQ(0, rt.now_ms());
}

TEST(Runtime, PumpsRunEachTurn) {
  Runtime rt;
  int calls = 0;
  // Returning true asks for another turn: calls one and two do, the third returns false and lets
  // drain finish.
  HookId id = rt.add_pump([&] { return ++calls < 3; });
  rt.drain();
  EXPECT_GE(calls, 3);
  rt.remove_pump(id);
  int before = calls;
  rt.advance(100);
  EXPECT_EQ(before, calls);
}

TEST(Timer, RepeatsWithCountThenCompletes) {
  Runtime rt;
  auto t = Timer::create(100, 3);
  std::vector<int> ticks;
  int completes = 0;
  t->on_tick = [&](int n) { ticks.push_back(n); };
  t->on_complete = [&] { ++completes; };
  t->start();
  // The three ticks are done at 300 ms; the remaining 700 show that no fourth follows.
  rt.advance(1000);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), ticks);
  EXPECT_EQ(1, completes);
  EXPECT_FALSE(t->running());
  t->start();  // spent: stays stopped until reset
  EXPECT_FALSE(t->running());
  t->reset();
  t->start();
  rt.advance(100);
  EXPECT_EQ(1, t->current_count());
}

TEST(Timer, StopInsideTickAndSelfKeepAlive) {
  Runtime rt;
  int ticks = 0;
  {
    auto t = Timer::create(10);
    std::weak_ptr<Timer> weak = t;
    // A weak pointer, because a shared one would have the timer own itself through its own
    // callback and never be freed.
    t->on_tick = [&ticks, weak](int n) {
      ++ticks;
      if (n == 2) weak.lock()->stop();
    };
    t->start();
  }  // no owner left: the running timer keeps itself alive
  rt.advance(100);
  EXPECT_EQ(2, ticks);
}

TEST(Timer, StopAndStartAgainKeepsCount) {
  Runtime rt;
  auto t = Timer::create(10);
  int last = 0;
  t->on_tick = [&](int n) { last = n; };
  t->start();
  // Ticks fall at 10 and 20 ms. After the pause the next one is number 3, since stop, unlike
  // reset, keeps the count.
  rt.advance(25);
  t->stop();
  rt.advance(50);
  EXPECT_EQ(2, last);
  t->start();
  rt.advance(10);
  EXPECT_EQ(3, last);
}

namespace {

// Times from data may be anything: they saturate instead of overflowing.
TEST(RuntimeTimes, SillyTimesSaturate) {
  platform::Runtime rt;
  std::vector<std::string> log;
  // Not-a-number and a negative delay both count as due at once and run in the order they were
  // queued.
  rt.call_after(std::numeric_limits<double>::quiet_NaN(), [&] { log.push_back("nan"); });
  rt.call_after(-1e300, [&] { log.push_back("past"); });
  rt.call_after(1e300, [&] { log.push_back("never"); });
  // So low a rate makes the frame interval enormous, and it has to saturate like the delays.
  rt.set_frame_rate(1e-300);
  rt.advance(1);
  EXPECT_EQ((std::vector<std::string>{"nan", "past"}), log);
  EXPECT_TRUE(rt.run_until([] { return true; }, std::numeric_limits<double>::infinity()));
}

}  // namespace
