/*
 * Moves properties of targets over time: launch registers a tween, a runtime task ends its delay,
 * tick redraws it on frames and a second task finishes it. Times are microseconds from the tween's
 * origin, delay included. Ended tweens are marked not alive and stay in tweens_ until an outermost
 * Busy ends, because callbacks may call back into the engine in mid-loop. Each Kind has its own
 * engine per Runtime, and engines do not touch one another's tweens.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/trace.h"

namespace platform {
namespace {

// Marks a start value not known yet; as an answer from tween_get it means that the target lacks
// the property.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The engines alive, two per Runtime at most. An engine is owned by its
// runtime's frame hook, so it lives exactly as long as that runtime.
std::vector<TweenEngine*>& registry() {
  static std::vector<TweenEngine*> engines;
  return engines;
}

int64_t seconds_to_us(double s) {
  // Written as a negation so that NaN gives 0 as well as zero and negative times. 0.25 gives
  // 250000.
  if (!(s > 0)) return 0;
  return std::llround(s * 1e6);
}

}  // namespace

// Marks a loop over tweens_: callbacks run inside it may add tweens or stop
// any, but the vector is compacted only once the outermost loop is done, so
// indices stay valid.
struct TweenEngine::Busy {
  explicit Busy(TweenEngine& e) : engine(e) { ++engine.busy_; }
  ~Busy() {
    if (--engine.busy_ == 0) engine.compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
  TweenEngine& engine;
};

// ---- Tween ----

std::vector<std::string> Tween::properties() const {
  std::vector<std::string> names;
  for (const auto& p : props_) names.push_back(p.name);
  return names;
}

// engine_ is null once the engine is gone or when launch refused the tween; the handle's methods
// then do nothing.
void Tween::pause() {
  if (engine_) engine_->pause(*this);
}

void Tween::resume() {
  // resume and finish need a shared pointer, since the scheduled task holds the tween; a Tween
  // must therefore be owned by one.
  if (engine_) engine_->resume(shared_from_this());
}

void Tween::stop() {
  if (engine_) engine_->stop(*this);
}

void Tween::complete() {
  if (engine_) engine_->finish(shared_from_this());
}

// ---- TweenEngine: lifetime ----

TweenEngine::TweenEngine(Key, Runtime& rt, Kind kind) : rt_(rt), kind_(kind) {
  registry().push_back(this);
}

TweenEngine::~TweenEngine() {
  // The runtime is going: its tasks are gone already. Whatever a target's
  // destructor asks of this engine now finds it empty.
  dying_ = true;
  // Moved out first, so calls made by a target's destructor do not change the list being walked.
  auto tweens = std::move(tweens_);
  tweens_.clear();
  // A handle kept past its runtime holds neither target nor callbacks.
  for (auto& t : tweens) {
    t->engine_ = nullptr;
    t->alive_ = false;
    release(*t);
  }
  tweens.clear();
  // Done last: until then of() still finds this engine, whose launch refuses new tweens because
  // dying_ is set.
  std::erase(registry(), this);
}

TweenEngine& TweenEngine::of(Kind kind) {
  Runtime& rt = Runtime::current();
  for (TweenEngine* e : registry())
    if (&e->rt_ == &rt && e->kind_ == kind) return *e;
  // The constructor enters the engine in the registry, and the hook's copy of the pointer keeps it
  // alive after this function returns.
  auto engine = std::make_shared<TweenEngine>(Key{}, rt, kind);
  rt.add_frame_hook(FrameOrder::tweens, [engine] { engine->tick(); });
  return *engine;
}

TweenEngine& TweenEngine::main() {
  return of(Kind::main);
}

TweenEngine& TweenEngine::light() {
  return of(Kind::light);
}

// ---- making tweens ----

std::shared_ptr<Tween> TweenEngine::make_tween(std::shared_ptr<Tweenable> target, double seconds,
                                               TweenValues values, TweenOptions options) {
  auto t = std::make_shared<Tween>(Tween::Key{}, this, false);
  // The address is kept apart from the owning pointer, so comparing targets does not need target_.
  t->target_id_ = target.get();
  t->target_ = std::move(target);
  // The given values become end values; the starts stay NaN until capture_start, unless from or
  // from_to fills them.
  for (auto& [name, value] : values) t->props_.push_back({std::move(name), nan, value});
  t->ease_ = options.ease ? std::move(options.ease) : Easing(ease::standard);
  t->delay_us_ = seconds_to_us(options.delay);
  t->duration_us_ = seconds_to_us(seconds);
  // -1 repeats for ever and lower numbers are raised to it; otherwise repeat counts the runs after
  // the first.
  t->repeat_ = std::max(-1, options.repeat);
  t->yoyo_ = options.yoyo;
  if (options.on_update || options.on_complete)
    t->callbacks_ = std::make_shared<Tween::Callbacks>(
        Tween::Callbacks{std::move(options.on_update), std::move(options.on_complete)});
  return t;
}

std::shared_ptr<Tween> TweenEngine::to(std::shared_ptr<Tweenable> target, double seconds, TweenValues values,
                                       TweenOptions options) {
  auto t = make_tween(std::move(target), seconds, std::move(values), std::move(options));
  launch(t);
  return t;
}

// Swaps the roles: with x at 100 and a given 0, start is 0, end is 100 and x is set to 0 at once,
// even when there is a delay. Properties the target lacks are dropped here.
std::shared_ptr<Tween> TweenEngine::from(std::shared_ptr<Tweenable> target, double seconds,
                                         TweenValues values, TweenOptions options) {
  auto t = make_tween(std::move(target), seconds, std::move(values), std::move(options));
  if (t->target_) {
    std::erase_if(t->props_, [&](Tween::Property& p) {
      p.start = p.end;
      p.end = t->target_->tween_get(p.name);
      if (!std::isnan(p.end)) return false;
      trace("tween: the target has no property \"" + p.name + "\"");
      return true;
    });
    for (const auto& p : t->props_) t->target_->tween_set(p.name, p.start);
  }
  launch(t);
  return t;
}

std::shared_ptr<Tween> TweenEngine::from_to(std::shared_ptr<Tweenable> target, double seconds,
                                            TweenValues start_values, TweenValues end_values,
                                            TweenOptions options) {
  auto t = make_tween(std::move(target), seconds, std::move(end_values), std::move(options));
  // A start value without an end value of the same name is ignored; an end without a start takes
  // the target's value when the tween begins. Nothing is set on the target before then.
  for (const auto& [name, value] : start_values)
    for (auto& p : t->props_)
      if (p.name == name) p.start = value;
  launch(t);
  return t;
}

std::shared_ptr<Tween> TweenEngine::delayed_call(double seconds, std::function<void()> fn) {
  auto t = std::make_shared<Tween>(Tween::Key{}, this, true);
  t->delay_us_ = seconds_to_us(seconds);
  // Kept as on_complete, so the function runs through finish: completing the handle calls it
  // early, stopping the handle drops it.
  if (fn) t->callbacks_ = std::make_shared<Tween::Callbacks>(Tween::Callbacks{nullptr, std::move(fn)});
  launch(t);
  return t;
}

void TweenEngine::launch(const std::shared_ptr<Tween>& t) {
  if (!dying_ && !t->target_ && !t->delayed_call_) trace("tween: no target; nothing is tweened");
  if (dying_ || (!t->target_ && !t->delayed_call_)) {
    // The caller still gets a handle, but one that is already ended and holds nothing.
    t->alive_ = false;
    t->engine_ = nullptr;
    t->target_.reset();
    t->callbacks_.reset();
    return;
  }
  // Serials grow in the order of tweens_, and compacting keeps that order; complete_all relies on
  // it.
  t->serial_ = next_serial_++;
  t->origin_us_ = rt_.now_us();
  tweens_.push_back(t);
  // A delayed call never runs inside the call that made it, even with no
  // delay; a tween without delay starts (and, without duration, ends) here.
  if (t->delay_us_ == 0 && !t->delayed_call_)
    begin(t);
  else
    schedule(t);
}

// ---- running ----

int64_t TweenEngine::local_us(const Tween& t) const {
  return t.paused_ ? t.paused_at_us_ : rt_.now_us() - t.origin_us_;
}

// Runs when the delay is over, not when the tween is made, so a delayed tween starts from what the
// target shows by then. Starts already given are kept.
void TweenEngine::capture_start(Tween& t) {
  if (!t.target_) return;
  std::erase_if(t.props_, [&](Tween::Property& p) {
    if (!std::isnan(p.start)) return false;
    p.start = t.target_->tween_get(p.name);
    if (!std::isnan(p.start)) return false;
    trace("tween: the target has no property \"" + p.name + "\"");
    return true;
  });
}

// The tween that begins last wins a property: if one moves x and y and a new one moves x, the old
// one keeps only y. Tweens still in their delay are left alone. One that loses its last property
// is stopped without on_complete, while one that had none to begin with runs on.
void TweenEngine::take_over(const Tween& t) {
  if (t.delayed_call_ || t.props_.empty()) return;
  for (auto& other : tweens_) {
    Tween& u = *other;
    if (&u == &t || !u.alive_ || !u.started_ || u.delayed_call_ || u.target_id_ != t.target_id_) continue;
    size_t before = u.props_.size();
    std::erase_if(u.props_, [&](const Tween::Property& p) {
      return std::any_of(t.props_.begin(), t.props_.end(),
                         [&](const Tween::Property& q) { return q.name == p.name; });
    });
    if (u.props_.empty() && before > 0) stop(u);
  }
}

void TweenEngine::begin(const std::shared_ptr<Tween>& t) {
  t->started_ = true;
  capture_start(*t);
  take_over(*t);
  // A zero duration must not reach render, which divides by it.
  if (t->duration_us_ == 0) {
    finish(t);
    return;
  }
  // Passing the delay as local time gives elapsed 0, so the start values are shown even if the
  // task came late.
  render(*t, t->delay_us_);
  schedule(t);
}

void TweenEngine::render(Tween& t, int64_t local) {
  if (!t.target_ || t.props_.empty()) return;
  int64_t elapsed = std::max<int64_t>(0, local - t.delay_us_);
  int64_t d = t.duration_us_;
  int64_t cycle;
  double p;
  // With runs of 100 and repeat 2, elapsed 250 is cycle 2 at 0.5; from 300 on it is held at the
  // end of cycle 2 instead of starting a fourth run.
  if (t.repeat_ >= 0 && elapsed >= d * (t.repeat_ + 1)) {
    cycle = t.repeat_;
    p = 1;
  } else {
    cycle = elapsed / d;
    p = static_cast<double>(elapsed % d) / static_cast<double>(d);
  }
  // Odd runs go backwards along the same curve: 130 of 100 is cycle 1 at 0.3, drawn as 0.7.
  if (t.yoyo_ && cycle % 2 == 1) p = 1 - p;
  // Both ends bypass the curve, so the exact start and end values are written without rounding.
  if (p <= 0) {
    for (const auto& prop : t.props_) t.target_->tween_set(prop.name, prop.start);
  } else if (p >= 1) {
    for (const auto& prop : t.props_) t.target_->tween_set(prop.name, prop.end);
  } else {
    double k = t.ease_(p);
    for (const auto& prop : t.props_)
      t.target_->tween_set(prop.name, prop.start + (prop.end - prop.start) * k);
  }
}

double TweenEngine::final_value(const Tween& t, const Tween::Property& p) const {
  // A yoyo with an even number of runs ends where it began.
  bool back = t.yoyo_ && t.repeat_ >= 0 && t.repeat_ % 2 == 1;
  if (!back) return p.end;
  // The start is still NaN when the tween is in its delay; the target's present value is then
  // where it would have begun.
  return std::isnan(p.start) && t.target_ ? t.target_->tween_get(p.name) : p.start;
}

void TweenEngine::set_final_values(Tween& t) {
  if (!t.target_) return;
  for (const auto& p : t.props_) t.target_->tween_set(p.name, final_value(t, p));
}

void TweenEngine::release(Tween& t) {
  // Let go only after the running callback returns: the target or what the
  // callbacks hold may be the very object whose code is running now.
  auto target = std::move(t.target_);
  auto callbacks = std::move(t.callbacks_);
  // The runtime is going, so nothing is handed to it; the two locals free their objects on return.
  if (dying_) return;
  if (target) rt_.defer_release(std::move(target));
  if (callbacks) rt_.defer_release(std::move(callbacks));
}

void TweenEngine::finish(const std::shared_ptr<Tween>& t) {
  if (!t->alive_) return;
  // Completed during its delay: it must still find its start values and take properties from
  // running tweens, as begin would have done.
  if (!t->started_) {
    t->started_ = true;
    capture_start(*t);
    take_over(*t);
  }
  set_final_values(*t);
  // Cleared before on_complete runs, so a stop or completion from inside the callback does
  // nothing.
  t->alive_ = false;
  if (t->task_) rt_.cancel(std::exchange(t->task_, 0));
  // release empties callbacks_, so this copy is what the call below uses.
  auto callbacks = t->callbacks_;
  release(*t);
  if (callbacks && callbacks->on_complete) callbacks->on_complete();
}

// Leaves the properties where they are and does not call on_complete.
void TweenEngine::stop(Tween& t) {
  if (!t.alive_) return;
  t.alive_ = false;
  if (t.task_) rt_.cancel(std::exchange(t.task_, 0));
  release(t);
}

void TweenEngine::pause(Tween& t) {
  if (!t.alive_ || t.paused_) return;
  // Read before paused_ is set, because local_us returns paused_at_us_ for a paused tween.
  t.paused_at_us_ = local_us(t);
  t.paused_ = true;
  if (t.task_) rt_.cancel(std::exchange(t.task_, 0));
}

void TweenEngine::resume(const std::shared_ptr<Tween>& t) {
  if (!t->alive_ || !t->paused_) return;
  // Moves the origin so that local time goes on where it stopped: paused at 300 and resumed at
  // 5000, the origin becomes 4700.
  t->origin_us_ = rt_.now_us() - t->paused_at_us_;
  t->paused_ = false;
  schedule(t);
}

// Keeps one task per tween: first the end of the delay, then the end of the last run. A delay of
// 200 with runs of 500 and repeat 1 gives 200, then 1200. Completion thus does not wait for a
// frame.
void TweenEngine::schedule(const std::shared_ptr<Tween>& t) {
  if (t->task_) rt_.cancel(std::exchange(t->task_, 0));
  if (!t->alive_ || t->paused_) return;
  int64_t due;
  if (!t->started_)
    due = t->delay_us_;
  else if (t->repeat_ >= 0)
    due = t->delay_us_ + t->duration_us_ * (t->repeat_ + 1);
  else
    return;  // repeats for ever: only a stop or a completion ends it
  int64_t wait = std::max<int64_t>(0, due - local_us(*t));
  // The wait is in microseconds and call_after is given milliseconds. The task's copy of t keeps
  // the tween alive.
  t->task_ = rt_.call_after(static_cast<double>(wait) / 1000.0, [t] {
    if (t->engine_) t->engine_->on_due(t);
  });
}

void TweenEngine::on_due(const std::shared_ptr<Tween>& t) {
  // This task has fired, so its number must not be cancelled later.
  t->task_ = 0;
  if (!t->alive_ || t->paused_) return;
  if (!t->started_)
    begin(t);
  else
    finish(t);
}

void TweenEngine::tick() {
  Busy busy(*this);
  // Read once, so the tweens in this tick are drawn for the same moment.
  int64_t now = rt_.now_us();
  // Tweens made during this tick are updated from the next one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.alive_ || t.paused_ || !t.started_ || t.delayed_call_ || t.duration_us_ == 0) continue;
    render(t, now - t.origin_us_);
    // Tested after render, because setting a property may have stopped the tween and emptied
    // callbacks_.
    if (t.callbacks_ && t.callbacks_->on_update) {
      // The copy keeps the function alive if on_update stops its own tween.
      auto callbacks = t.callbacks_;
      callbacks->on_update();
    }
  }
}

void TweenEngine::compact() {
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->alive_; });
}

// ---- asking and all-at-once operations ----

bool TweenEngine::is_tweening(const Tweenable& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
    return t->alive_ && !t->delayed_call_ && t->target_id_ == &target;
  });
}

std::vector<std::shared_ptr<Tween>> TweenEngine::tweens_of(const Tweenable& target) const {
  std::vector<std::shared_ptr<Tween>> found;
  for (const auto& t : tweens_)
    if (t->alive_ && !t->delayed_call_ && t->target_id_ == &target) found.push_back(t);
  return found;
}

void TweenEngine::stop_tweens_of(const Tweenable& target, bool complete) {
  Busy busy(*this);
  // tweens_of returns copies of the pointers, so completions that start new tweens do not disturb
  // this loop.
  for (const auto& t : tweens_of(target)) {
    if (complete)
      finish(t);
    else
      stop(*t);
  }
}

void TweenEngine::stop_properties_of(const Tweenable& target, const std::vector<std::string>& properties,
                                     bool complete) {
  Busy busy(*this);
  for (const auto& t : tweens_of(target)) {
    if (!t->alive_) continue;
    size_t before = t->props_.size();
    std::erase_if(t->props_, [&](const Tween::Property& p) {
      // With complete, a removed property jumps to its final value while the others run on; the
      // tween itself ends only when none are left.
      if (std::find(properties.begin(), properties.end(), p.name) == properties.end()) return false;
      if (complete && t->target_) t->target_->tween_set(p.name, final_value(*t, p));
      return true;
    });
    // A tween that had no properties before is not ended by this.
    if (!t->props_.empty() || before == 0) continue;
    if (complete)
      finish(t);
    else
      stop(*t);
  }
}

void TweenEngine::stop_all() {
  Busy busy(*this);
  for (size_t i = 0; i < tweens_.size(); ++i) stop(*tweens_[i]);
}

void TweenEngine::complete_all() {
  // Only what existed when the outermost complete_all began (serials below
  // the limit); what completions start runs on. See the header.
  bool outermost = complete_limit_ == 0;
  if (outermost) complete_limit_ = next_serial_;
  struct Limit {
    TweenEngine& e;
    bool outermost;
    ~Limit() {
      if (outermost) e.complete_limit_ = 0;
    }
  } limit{*this, outermost};
  Busy busy(*this);
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];  // a copy: completions may grow the vector
    if (t->serial_ >= complete_limit_) break;
    finish(t);
  }
}

void TweenEngine::pause_matching(bool delayed_calls) {
  // Pausing neither runs callbacks nor changes the vector, so no Busy is needed.
  for (auto& t : tweens_)
    if (delayed_calls || !t->delayed_call_) pause(*t);
}

void TweenEngine::pause_all() {
  pause_matching(true);
}

void TweenEngine::pause_tweens() {
  pause_matching(false);
}

// Also resumes delayed calls and tweens that were paused one by one.
void TweenEngine::resume_all() {
  Busy busy(*this);
  for (size_t i = 0; i < tweens_.size(); ++i) resume(tweens_[i]);
}

// Counts paused tweens and delayed calls, but not ended ones still waiting to be compacted.
size_t TweenEngine::active_count() const {
  return std::count_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<Tween>& t) { return t->alive_; });
}

}  // namespace platform
