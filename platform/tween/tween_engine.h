// The two tweening engines. Both run on the Runtime clock: values change on
// every frame tick (FrameOrder::tweens), and the moments that matter are
// exact on that clock: a tween reaches its end values and runs its
// completion, and a delayed call runs, at its due time, not at the next frame.
//
//  - TweenEngine::main(): everything a screen animates or waits for. Its
//    all-at-once operations (stop_all, complete_all, pause_all, ...) reach
//    every tween and delayed call made through it, whichever screen made them.
//  - TweenEngine::light(): the same kind of tweens and delayed calls, for the
//    few steps that must survive those operations (the splash fade, the
//    loading overlay's delayed hide, some slides). Nothing done to the main
//    engine reaches it.
// Each Runtime has its own pair, made on first use and gone with it, so a new
// Runtime (one per test) starts with empty engines.
//
//   auto& tw = platform::TweenEngine::main();
//   tw.to(logo, 2.0, {{"alpha", 0}}, {.delay = 2.0, .on_complete = [this] { fade_done(); }});
//   tw.to(card, 0.5, {{"x", 10}, {"frame", 2}}, {.ease = platform::ease::back_out});
//   tw.delayed_call(0.1, [this] { hide_fill(); });
//
// Ownership: a tween or delayed call holds its target and its callbacks until
// it ends or is stopped, as a garbage-collected runtime would; the target is
// let go only after the callback running at that moment returns, so a
// completion may drop the last other reference to its own target.
//
// Take-over: when a tween starts (after its delay) it takes each of its
// properties over from every other started tween of the same target, which
// goes on with the rest; a tween left with no property is stopped, without
// its completion. A tween still in its delay is not touched, and takes over
// in turn when it starts.
//
// Re-entrancy (callbacks may call anything here, at any time):
//  - complete_all() completes the tweens and delayed calls that existed when
//    the outermost complete_all() began, in the order they were made, each
//    once. What their completions start (tweens, delayed calls) is not
//    completed: it runs on normally, so a chain of completions advances one
//    step per complete_all(). A complete_all() called from such a completion
//    completes, there and then, the rest of that same set and nothing newer,
//    so it can neither loop nor recurse without bound. A stop_all() called
//    from such a completion stops everything, the rest of the set included,
//    which is then skipped.
//  - stop_tweens_of(target, true) and Tween::complete() complete what matched
//    when they were called; new tweens of the target run on.
//  - A completion or update may stop its own tween, another target's, or
//    all; what is stopped never runs a callback again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/tweenable.h"
#include "platform/tween/easing.h"

namespace platform {

class TweenEngine;

// Property names and values: {{"x", 10}, {"alpha", 0}}.
using TweenValues = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
  double delay = 0;  // seconds before the tween starts
  Easing ease{};     // empty: ease::standard (quadratic ease-out)
  // Runs after the first one (repeat 2: three runs in all), each starting
  // again from the start values; -1 repeats for ever.
  int repeat = 0;
  bool yoyo = false;                    // every second run goes backwards
  std::function<void()> on_update{};    // after each change of the values
  std::function<void()> on_complete{};  // once, after the end values are set
};

// A running tween or delayed call, as its maker sees it. Holding the handle
// does not keep the tween running; dropping it does not stop it.
class Tween : public std::enable_shared_from_this<Tween> {
  struct Key {};

 public:
  bool is_delayed_call() const { return delayed_call_; }
  // Neither ended nor stopped (in its delay, running or paused).
  bool active() const { return alive_; }
  // Past its delay: values are being driven.
  bool started() const { return started_; }
  bool paused() const { return paused_; }
  // Null for a delayed call, and once the tween has ended.
  const std::shared_ptr<Tweenable>& target() const { return target_; }
  // The properties still driven (fewer after a take-over).
  std::vector<std::string> properties() const;

  void pause();
  void resume();
  // Where it stands, without completion.
  void stop();
  // To its end values (a delayed call: runs), with its completion.
  void complete();

  Tween(Key, TweenEngine* engine, bool delayed_call) : engine_(engine), delayed_call_(delayed_call) {}

 private:
  friend class TweenEngine;

  struct Property {
    std::string name;
    double start;  // NaN: taken from the target when the tween starts
    double end;
  };

  struct Callbacks {
    std::function<void()> on_update;
    std::function<void()> on_complete;
  };
  TweenEngine* engine_;  // null once its engine is gone
  bool delayed_call_;
  bool alive_ = true;
  bool started_ = false;
  bool paused_ = false;
  uint64_t serial_ = 0;
  std::shared_ptr<Tweenable> target_;
  const Tweenable* target_id_ = nullptr;
  std::vector<Property> props_;
  std::shared_ptr<Callbacks> callbacks_;
  Easing ease_;
  int64_t delay_us_ = 0;
  int64_t duration_us_ = 0;
  int repeat_ = 0;
  bool yoyo_ = false;
  int64_t origin_us_ = 0;  // runtime time of the tween's time 0
  int64_t paused_at_us_ = 0;
  TaskId task_ = 0;
};

class TweenEngine {
  struct Key {};

 public:
  enum class Kind { main, light };

  // The engines of the current Runtime.
  static TweenEngine& main();
  static TweenEngine& light();

  // Tweens the target's properties from their values when the tween starts
  // to the given ones over `seconds`. With no duration and no delay the
  // values are set, and the completion run, inside this call.
  std::shared_ptr<Tween> to(std::shared_ptr<Tweenable> target, double seconds, TweenValues values,
                            TweenOptions options = {});
  // Sets the given values at once and tweens back to the values before.
  std::shared_ptr<Tween> from(std::shared_ptr<Tweenable> target, double seconds, TweenValues values,
                              TweenOptions options = {});
  // From the given start values (set when the tween starts) to the end ones;
  // a property missing from `start_values` starts from its value then.
  std::shared_ptr<Tween> from_to(std::shared_ptr<Tweenable> target, double seconds, TweenValues start_values,
                                 TweenValues end_values, TweenOptions options = {});
  // Runs fn after `seconds` (0: after the current callback), never inside
  // this call.
  std::shared_ptr<Tween> delayed_call(double seconds, std::function<void()> fn);

  // Whether a tween of the target is active (in its delay, running or paused).
  bool is_tweening(const Tweenable& target) const;
  std::vector<std::shared_ptr<Tween>> tweens_of(const Tweenable& target) const;
  // Stops the target's tweens where they stand, or completes them (end
  // values and completions).
  void stop_tweens_of(const Tweenable& target, bool complete = false);
  // Stops only these properties of the target's tweens (with complete, each
  // jumps to its end value); a tween left with none ends, its completion run
  // only with complete.
  void stop_properties_of(const Tweenable& target, const std::vector<std::string>& properties,
                          bool complete = false);

  // Every tween and delayed call, where it stands, without completions.
  void stop_all();
  // Every tween to its end values with its completion, every pending delayed
  // call run; see the header comment for what completions may start.
  void complete_all();
  // Pauses every tween and delayed call that exists now; new ones run.
  void pause_all();
  // Pauses every tween that exists now; delayed calls go on.
  void pause_tweens();
  // Resumes everything paused, from where it stood.
  void resume_all();

  // Tweens and delayed calls active.
  size_t active_count() const;
  Kind kind() const { return kind_; }
  Runtime& runtime() const { return rt_; }

  TweenEngine(Key, Runtime& rt, Kind kind);
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

 private:
  friend class Tween;
  struct Busy;

  static TweenEngine& of(Kind kind);
  std::shared_ptr<Tween> make_tween(std::shared_ptr<Tweenable> target, double seconds, TweenValues values,
                                    TweenOptions options);
  void launch(const std::shared_ptr<Tween>& t);
  void begin(const std::shared_ptr<Tween>& t);
  void finish(const std::shared_ptr<Tween>& t);
  void take_over(const Tween& t);
  void capture_start(Tween& t);
  void render(Tween& t, int64_t local_us);
  void set_final_values(Tween& t);
  double final_value(const Tween& t, const Tween::Property& p) const;
  void release(Tween& t);
  void schedule(const std::shared_ptr<Tween>& t);
  void on_due(const std::shared_ptr<Tween>& t);
  void tick();
  void compact();
  int64_t local_us(const Tween& t) const;
  void pause_matching(bool delayed_calls);

  void stop(Tween& t);
  void pause(Tween& t);
  void resume(const std::shared_ptr<Tween>& t);

  Runtime& rt_;
  Kind kind_;
  bool dying_ = false;
  int busy_ = 0;  // depth of loops over tweens_; compaction waits for 0
  uint64_t next_serial_ = 1;
  uint64_t complete_limit_ = 0;                 // serials below it belong to the running complete_all
  std::vector<std::shared_ptr<Tween>> tweens_;  // in the order they were made
};

}  // namespace platform
