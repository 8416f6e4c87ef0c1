// The one thread and its loop: the clock, timers, frame ticks, posted tasks
// and the I/O pumps. Everything the system does runs inside a callback
// delivered from here, one after another, so nothing needs a lock.
//
// Two clocks:
//  - real: run() / run_once() follow the steady clock; frames come at the
//    stage frame rate and late frames are dropped, not replayed;
//  - virtual: time moves only by advance(ms), which runs every timer and frame
//    due in that span, in time order, as fast as the machine allows. Real I/O
//    (a loopback HTTP server, a worker thread) still happens in real time:
//    run_until() pumps it while virtual time stands still.
//
// At one instant timers run before the frame tick, in the order they were
// scheduled. A frame tick runs the frame hooks in ascending order; display,
// tweens, end-of-frame handlers and rendering register at fixed orders
// (FrameOrder) so that every frame does its work in the same sequence.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/random.h"

namespace platform {

enum class ClockKind { real, virtual_clock };

using TaskId = uint64_t;
using HookId = uint64_t;

namespace FrameOrder {
inline constexpr int enter_frame = 0;   // timelines advance, enter-frame listeners
inline constexpr int tweens = 100;      // both tweening engines
inline constexpr int exit_frame = 200;  // end-of-frame listeners
inline constexpr int render = 300;      // the renderer and the window
}  // namespace FrameOrder

class Runtime {
 public:
  explicit Runtime(ClockKind kind = ClockKind::virtual_clock, uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime alive on this process (the latest constructed); there is one
  // at a time. Asserts when there is none.
  static Runtime& current();
  static bool has_current();

  ClockKind clock_kind() const { return kind_; }
  bool is_virtual() const { return kind_ == ClockKind::virtual_clock; }

  // Time since the runtime started.
  int64_t now_ms() const { return now_us() / 1000; }
  int64_t now_us() const;

  double frame_rate() const { return frame_rate_; }
  void set_frame_rate(double fps);
  // Frames ticked so far.
  int64_t frame_count() const { return frame_count_; }

  // A one-shot call after delay_ms (0: at the current instant, after what
  // is running now). Returns an id for cancel().
  TaskId call_after(double delay_ms, std::function<void()> fn);
  bool cancel(TaskId id);
  bool is_scheduled(TaskId id) const;

  // Runs fn on the loop after the current callback returns.
  void post(std::function<void()> fn);
  // The same, callable from any thread; wakes a waiting loop.
  void post_from_any_thread(std::function<void()> fn);
  // Keeps an object alive until the current callback has returned, so an
  // owner may drop a collaborator from inside that collaborator's callback.
  void defer_release(std::shared_ptr<void> object);

  HookId add_frame_hook(int order, std::function<void()> fn);
  void remove_frame_hook(HookId id);

  // A pump is called on every turn of the loop; it must not block, and it
  // returns true when it did some work (so the loop keeps turning).
  HookId add_pump(std::function<bool()> pump);
  void remove_pump(HookId id);

  // Virtual clock: runs everything due in the next ms (pumping I/O between
  // steps, without waiting for it).
  void advance(double ms);
  // Virtual clock: advances in small steps until pred holds or max_ms passed;
  // returns whether pred held.
  bool advance_until(const std::function<bool()>& pred, double max_ms, double step_ms = 10);
  // Pumps I/O and posted tasks, without moving virtual time, until pred holds
  // or real_timeout_ms of real time passed; returns whether pred held.
  bool run_until(const std::function<bool()>& pred, double real_timeout_ms);
  // Runs posted tasks and pumps until nothing is left to do right now.
  void drain();

  // Real clock: turns the loop until quit().
  void run();
  // Real clock: one turn; waits at most max_wait_ms for the next thing due.
  void run_once(double max_wait_ms);
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  Random& random() { return random_; }

 private:
  struct Task {
    int64_t due_us;
    TaskId id;
    std::function<void()> fn;
  };
  struct Hook {
    int order;
    HookId id;
    std::function<void()> fn;
  };
  struct Pump {
    HookId id;
    std::function<bool()> fn;
  };

  void guarded(const std::function<void()>& fn);
  bool run_posted();
  bool run_pumps();
  void tick_frame();
  // Runs the next timer or frame due at or before limit_us; false if none.
  bool step(int64_t limit_us);
  int64_t next_due_us() const;
  int64_t frame_interval_us() const;

  ClockKind kind_;
  int64_t virtual_us_ = 0;
  int64_t real_start_ns_ = 0;
  double frame_rate_ = 24;
  int64_t next_frame_us_ = 0;
  int64_t frame_count_ = 0;
  bool quit_ = false;

  TaskId next_id_ = 1;
  std::map<std::pair<int64_t, TaskId>, std::function<void()>> tasks_;
  std::map<TaskId, int64_t> task_due_;
  std::vector<Hook> hooks_;
  std::vector<Pump> pumps_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::shared_ptr<void>> released_;

  mutable std::mutex cross_mutex_;
  std::condition_variable cross_cv_;
  std::vector<std::function<void()>> cross_posted_;

  Random random_;
  Runtime* previous_ = nullptr;
};

// A repeating or one-shot timer that ticks between frames: delay in ms and a
// tick count (0: for ever). While running it keeps itself alive, as a timer
// of the original runtime does; stop() lets it go.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> create(double delay_ms, int repeat_count = 0);

  std::function<void(int count)> on_tick;  // count so far, from 1
  std::function<void()> on_complete;       // after the last tick

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();
  bool running() const { return task_ != 0; }
  int current_count() const { return count_; }
  double delay() const { return delay_ms_; }
  void set_delay(double ms);
  int repeat_count() const { return repeat_count_; }
  void set_repeat_count(int n) { repeat_count_ = n; }

  ~Timer();

 private:
  Timer(double delay_ms, int repeat_count) : delay_ms_(delay_ms), repeat_count_(repeat_count) {}
  void schedule();
  void fire();

  double delay_ms_;
  int repeat_count_;
  int count_ = 0;
  TaskId task_ = 0;
};

}  // namespace platform
