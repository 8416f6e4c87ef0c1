#include "platform/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "platform/core/trace.h"

namespace platform {
namespace {

Runtime* g_current = nullptr;

int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Microseconds from milliseconds, saturating: NaN is 0, and a time past
// about 31 years stands at that limit, so that a silly delay can neither
// overflow the cast nor the clock it is added to.
int64_t to_us(double ms) {
  constexpr double limit = 1e15;
  if (std::isnan(ms)) return 0;
  const double us = std::clamp(ms * 1000.0, -limit, limit);
  return static_cast<int64_t>(us + (us >= 0 ? 0.5 : -0.5));
}

}  // namespace

Runtime::Runtime(ClockKind kind, uint64_t seed) : kind_(kind), random_(seed) {
  previous_ = g_current;
  g_current = this;
  real_start_ns_ = steady_ns();
  next_frame_us_ = frame_interval_us();
}

Runtime::~Runtime() {
  // Drop everything callbacks hold before the runtime goes, so that objects
  // whose destructors cancel timers still find their runtime.
  auto tasks = std::move(tasks_);
  tasks.clear();
  task_due_.clear();
  auto hooks = std::move(hooks_);
  hooks.clear();
  auto pumps = std::move(pumps_);
  pumps.clear();
  auto posted = std::move(posted_);
  posted.clear();
  released_.clear();
  if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
  assert(g_current && "no platform::Runtime alive");
  return *g_current;
}

bool Runtime::has_current() {
  return g_current != nullptr;
}

int64_t Runtime::now_us() const {
  if (kind_ == ClockKind::virtual_clock) return virtual_us_;
  return (steady_ns() - real_start_ns_) / 1000;
}

int64_t Runtime::frame_interval_us() const {
  // Truncated, as frames have always been timed; a silly rate saturates.
  const double us = 1'000'000.0 / (frame_rate_ > 0 ? frame_rate_ : 24);
  return static_cast<int64_t>(std::clamp(us, 1.0, 1e15));
}

void Runtime::set_frame_rate(double fps) {
  if (fps <= 0) return;
  frame_rate_ = fps;
  next_frame_us_ = now_us() + frame_interval_us();
}

TaskId Runtime::call_after(double delay_ms, std::function<void()> fn) {
  TaskId id = next_id_++;
  int64_t due = now_us() + std::max<int64_t>(0, to_us(delay_ms));
  tasks_.emplace(std::make_pair(due, id), std::move(fn));
  task_due_[id] = due;
  return id;
}

bool Runtime::cancel(TaskId id) {
  auto it = task_due_.find(id);
  if (it == task_due_.end()) return false;
  auto node = tasks_.extract(std::make_pair(it->second, id));
  task_due_.erase(it);
  // The callback (and what it holds) is destroyed here, outside any map.
  return !node.empty();
}

bool Runtime::is_scheduled(TaskId id) const {
  return task_due_.count(id) != 0;
}

void Runtime::post(std::function<void()> fn) {
  posted_.push_back(std::move(fn));
}

void Runtime::post_from_any_thread(std::function<void()> fn) {
  {
    std::lock_guard lock(cross_mutex_);
    cross_posted_.push_back(std::move(fn));
  }
  cross_cv_.notify_all();
}

void Runtime::defer_release(std::shared_ptr<void> object) {
  released_.push_back(std::move(object));
}

HookId Runtime::add_frame_hook(int order, std::function<void()> fn) {
  HookId id = next_id_++;
  Hook h{order, id, std::move(fn)};
  auto pos =
      std::upper_bound(hooks_.begin(), hooks_.end(), order, [](int o, const Hook& x) { return o < x.order; });
  hooks_.insert(pos, std::move(h));
  return id;
}

void Runtime::remove_frame_hook(HookId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // erased after the current tick
}

HookId Runtime::add_pump(std::function<bool()> pump) {
  HookId id = next_id_++;
  pumps_.push_back({id, std::move(pump)});
  return id;
}

void Runtime::remove_pump(HookId id) {
  for (auto& p : pumps_)
    if (p.id == id) p.fn = nullptr;
}

void Runtime::guarded(const std::function<void()>& fn) {
  // Exceptions never cross the loop: a throwing callback is traced and the
  // loop goes on with the next one.
  try {
    fn();
  } catch (const std::exception& e) {
    trace(std::string("uncaught exception in a callback: ") + e.what());
  } catch (...) {
    trace("uncaught exception in a callback");
  }
}

bool Runtime::run_posted() {
  bool any = false;
  {
    std::vector<std::function<void()>> cross;
    {
      std::lock_guard lock(cross_mutex_);
      cross.swap(cross_posted_);
    }
    for (auto& fn : cross) posted_.push_back(std::move(fn));
  }
  // Tasks posted while running are run in the same drain, in order.
  for (size_t i = 0; i < posted_.size(); ++i) {
    auto fn = std::move(posted_[i]);
    any = true;
    guarded(fn);
  }
  posted_.clear();
  // What a released object releases in its destructor waits for the next
  // round rather than growing the list being emptied.
  std::vector<std::shared_ptr<void>> released;
  released.swap(released_);
  released.clear();
  return any;
}

bool Runtime::run_pumps() {
  bool any = false;
  for (size_t i = 0; i < pumps_.size(); ++i) {
    if (!pumps_[i].fn) continue;
    auto fn = pumps_[i].fn;  // a pump may remove itself
    bool did = false;
    guarded([&] { did = fn(); });
    any = any || did;
  }
  std::erase_if(pumps_, [](const Pump& p) { return !p.fn; });
  return any;
}

void Runtime::tick_frame() {
  ++frame_count_;
  // Hooks added during the tick run from the next frame on.
  size_t n = hooks_.size();
  std::vector<HookId> ids;
  ids.reserve(n);
  for (auto& h : hooks_) ids.push_back(h.id);
  for (HookId id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end() || !it->fn) continue;
    auto fn = it->fn;
    guarded(fn);
    run_posted();
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

int64_t Runtime::next_due_us() const {
  int64_t due = next_frame_us_;
  if (!tasks_.empty()) due = std::min(due, tasks_.begin()->first.first);
  return due;
}

bool Runtime::step(int64_t limit_us) {
  bool task_first = !tasks_.empty() && tasks_.begin()->first.first <= next_frame_us_;
  if (task_first) {
    auto it = tasks_.begin();
    if (it->first.first > limit_us) return false;
    if (kind_ == ClockKind::virtual_clock) virtual_us_ = std::max(virtual_us_, it->first.first);
    auto fn = std::move(it->second);
    task_due_.erase(it->first.second);
    tasks_.erase(it);
    guarded(fn);
    run_posted();
    return true;
  }
  if (next_frame_us_ > limit_us) return false;
  if (kind_ == ClockKind::virtual_clock) {
    virtual_us_ = std::max(virtual_us_, next_frame_us_);
    next_frame_us_ += frame_interval_us();
  } else {
    // Late frames are dropped: the next one is due one interval from now.
    int64_t now = now_us();
    next_frame_us_ += frame_interval_us();
    if (next_frame_us_ <= now) next_frame_us_ = now + frame_interval_us();
  }
  tick_frame();
  return true;
}

void Runtime::advance(double ms) {
  assert(kind_ == ClockKind::virtual_clock);
  int64_t target = virtual_us_ + std::max<int64_t>(0, to_us(ms));
  run_posted();
  run_pumps();
  run_posted();
  while (step(target)) {
    run_pumps();
    run_posted();
  }
  virtual_us_ = target;
  run_posted();
}

bool Runtime::advance_until(const std::function<bool()>& pred, double max_ms, double step_ms) {
  double done = 0;
  drain();
  while (!pred()) {
    if (done >= max_ms) return false;
    double s = std::min(step_ms, max_ms - done);
    advance(s);
    done += s;
  }
  return true;
}

void Runtime::drain() {
  for (int i = 0; i < 1000; ++i) {
    bool a = run_posted();
    bool b = run_pumps();
    if (!a && !b) break;
  }
  run_posted();
}

bool Runtime::run_until(const std::function<bool()>& pred, double real_timeout_ms) {
  int64_t deadline = steady_ns() + std::max<int64_t>(0, to_us(real_timeout_ms)) * 1000;
  for (;;) {
    bool a = run_posted();
    bool b = run_pumps();
    run_posted();
    if (kind_ == ClockKind::real) {
      while (step(now_us())) {
      }
    }
    if (pred()) return true;
    if (steady_ns() >= deadline) return false;
    if (!a && !b) {
      std::unique_lock lock(cross_mutex_);
      cross_cv_.wait_for(lock, std::chrono::microseconds(500), [this] { return !cross_posted_.empty(); });
    }
  }
}

void Runtime::run_once(double max_wait_ms) {
  run_posted();
  bool busy = run_pumps();
  run_posted();
  int64_t now = now_us();
  while (step(now)) {
    run_pumps();
    run_posted();
  }
  if (busy || quit_) return;
  int64_t wait_us = std::min<int64_t>(to_us(max_wait_ms), next_due_us() - now_us());
  // Pumps poll without blocking, so cap the sleep to keep I/O responsive.
  wait_us = std::clamp<int64_t>(wait_us, 0, 2000);
  if (wait_us > 0) {
    std::unique_lock lock(cross_mutex_);
    cross_cv_.wait_for(lock, std::chrono::microseconds(wait_us), [this] { return !cross_posted_.empty(); });
  }
}

void Runtime::run() {
  quit_ = false;
  while (!quit_) run_once(1000.0 / frame_rate_);
}

// ---- Timer ----

std::shared_ptr<Timer> Timer::create(double delay_ms, int repeat_count) {
  return std::shared_ptr<Timer>(new Timer(delay_ms, repeat_count));
}

Timer::~Timer() {
  if (task_ && Runtime::has_current()) Runtime::current().cancel(task_);
}

void Timer::set_delay(double ms) {
  delay_ms_ = ms;
  if (running()) {
    Runtime::current().cancel(task_);
    task_ = 0;
    schedule();
  }
}

void Timer::start() {
  if (running()) return;
  if (repeat_count_ > 0 && count_ >= repeat_count_) return;
  schedule();
}

void Timer::stop() {
  if (!task_) return;
  TaskId t = task_;
  task_ = 0;
  Runtime::current().cancel(t);
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::schedule() {
  // The task holds the timer: a running timer stays alive without an owner.
  auto self = shared_from_this();
  task_ = Runtime::current().call_after(delay_ms_, [self] { self->fire(); });
}

void Timer::fire() {
  task_ = 0;
  ++count_;
  bool last = repeat_count_ > 0 && count_ >= repeat_count_;
  if (!last) schedule();
  auto keep = shared_from_this();
  if (on_tick) on_tick(count_);
  if (last && on_complete) on_complete();
}

}  // namespace platform
