// One run of the application: its loop, its stage, what the command line set,
// and the scene it starts with. The window host and the headless script
// runner both drive a Session; road tests make one and drive it from C++.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/app_scene.h"
#include "cli/options.h"
#include "cli/script.h"
#include "platform/core/runtime.h"
#include "platform/device/soft_keyboard.h"
#include "platform/display/stage.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace cli {

class Session;

// Builds what the run shows first, on the session's stage: the application
// (cli/app_scene.h) unless a test brings a scene of its own.
using SceneSetup = std::function<void(Session&)>;

// What happened to one line of input or one check: empty when all went
// well, else the reason.
using Outcome = std::string;

class Session {
 public:
  // clock: virtual for headless runs and tests, real for the window.
  Session(Settings settings, platform::ClockKind clock, SceneSetup setup = build_application);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const Settings& settings() const { return settings_; }
  platform::Runtime& runtime() { return *runtime_; }
  platform::Stage& stage() { return *stage_; }
  const std::shared_ptr<platform::Stage>& stage_ptr() const { return stage_; }

  // Virtual time passes: frames, timers and tweens run. Where real work is
  // awaited (see set_awaiting_real), virtual time waits for it between steps.
  void wait(double ms);
  // A predicate that holds while real I/O is in flight (an HTTP transfer,
  // a decode on a worker); wait() then pumps it on the real clock for up to
  // real_timeout_ms at each step before virtual time moves on.
  void set_awaiting_real(std::function<bool()> pending, double real_timeout_ms = 10000);

  // Finds an object by path; nullptr and the reason in *why when none.
  std::shared_ptr<platform::DisplayObject> find(const ObjectPath& path, std::string* why = nullptr) const;
  std::shared_ptr<platform::DisplayObject> find(std::string_view path, std::string* why = nullptr) const;
  // Where a finger aimed at the object lands: the centre of its bounds on the
  // stage. The reason when it cannot be aimed at (missing, not shown).
  Outcome aim(const Target& target, platform::Point& at) const;

  // Input as a child gives it.
  Outcome tap(const Target& target);
  Outcome press(const Target& target);
  // Moves the pointer; one frame passes so that drags follow.
  Outcome move(const Target& target);
  Outcome release(const std::optional<Target>& target);
  // Presses on the target, moves to `to` over kDragFrames frames, releases.
  Outcome drag(const Target& from, Point to);
  Outcome swipe(SwipeDirection direction);
  Outcome type(std::string_view text);
  Outcome key(std::string_view name);
  Outcome tilt(double x_g, double y_g);
  Outcome touches(const std::vector<Point>& points);
  // Queues a WAV file as the child's next utterance.
  Outcome say(const std::string& wav_path);

  // The check of an expect line.
  Outcome check(const Command& expect) const;

  // The stage as a child sees it now, at the stage size.
  const platform::Canvas& snapshot();
  // Writes the snapshot as NAME.png in the shots folder (made if missing).
  Outcome shot(std::string_view name);

  // Where tilts and spoken files go: the device's accelerometer, and on the
  // virtual clock the recogniser's audio queue (a window run listens to the
  // microphone instead). Unset, tilt and say report that the run has nothing
  // to feed.
  std::function<void(double x_g, double y_g)> on_tilt;
  std::function<Outcome(const std::string& wav_path)> on_say;

  static constexpr int kDragFrames = 8;

  // What the scene runs on besides the stage (an HTTP client, ...): let go
  // with the scene, before the loop.
  std::vector<std::shared_ptr<void>> scene_services;

 private:
  double frame_ms() const;
  // In touch-point mode the script's finger is a touch point, as the
  // window's mouse is: touch events and the pointer both.
  bool fingers() const;
  void finger_down(platform::Point at);
  void finger_up(platform::Point at);

  Settings settings_;
  std::unique_ptr<platform::Runtime> runtime_;
  std::shared_ptr<platform::Stage> stage_;
  platform::Renderer renderer_;
  std::unique_ptr<platform::Canvas> canvas_;
  std::function<bool()> awaiting_real_;
  std::unique_ptr<platform::device::SoftKeyboard> keyboard_;
  double real_timeout_ms_ = 10000;
  bool finger_touching_ = false;
};

}  // namespace cli
