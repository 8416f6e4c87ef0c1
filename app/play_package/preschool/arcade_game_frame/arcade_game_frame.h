// The base of every arcade game: what the games launcher relies on (made with
// no arguments; Init builds the scene, sets up the first run and reports
// "INITIALIZED" before it returns; the close control reports "ON_DESTROY"
// with the percentage text) and the habits the games share: the measured
// frame rate, animation-end polls, the chained sound channel, the
// accelerometer, one-press buttons, Random and shuffle_array, the wrong-choice
// draw and the stand-in art's common pieces.
//
// A game gives its values (arcade_game_values) to the constructor and fills
// in the steps of Init: take_questions, build_scene, add_scene, Start. Every
// listener it needs goes through the helpers here (or Screen::listen), so the
// close cancels them all at once: per-frame updates, polls, chain steps,
// accelerometer, button presses, and any load whose result arrives later
// (wrap its completion with guarded()).
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "app/play_package/game_contract.h"
#include "platform/core/value.h"
#include "platform/device/device.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace lendora {

struct arcade_game_values {
  // The word limit is min(n, word_limit_cap); below `fewest` questions the
  // game plays no run at all (its wrong-choice draw has nothing to take).
  int word_limit_cap = 6;
  int fewest = 2;
  // Measured frame rates below fps_floor_below count as fps_floor_value
  // (0 and 0: no floor).
  double fps_floor_below = 1;
  double fps_floor_value = 1;
  // Whether the game updates on every frame (motion games).
  bool motion = true;
};

class arcade_game_frame : public Screen, public arcade_game_contract {
 public:
  // The library of the shared frame art.
  static inline const std::string LIBRARY = "arcade";
  static inline const std::string CLOSE_BTN = "arcade.CloseBtn";
  static inline const std::string PLAY_AGAIN_BTN = "arcade.PlayAgainBtn";
  // Bounds on the draws that repeat until something fits.
  static constexpr int kMaxDraws = 1000;

  explicit arcade_game_frame(arcade_game_values values);
  ~arcade_game_frame() override;

  // Called once; a second call does nothing.
  void Init(int stageWidth, int stageHeight, platform::ArrayRef objArray) final;

  // ---- shared rules ----
  // floor(r * (max - min + 1)) + min, r uniform in [0, 1) from the runtime's
  // seedable source.
  static double Random(double min, double max);
  // Shuffles in place (i from the length down to 1, j = floor(r * i), swap
  // i - 1 and j) and returns the array.
  static platform::ArrayRef shuffle_array(platform::ArrayRef array);
  // score * 100 / divisor as the shortest decimal text ("NaN" for 0 / 0).
  static std::string percentage_text(double score, double divisor);
  // A "phonics" value as text: a list of parts joined by commas.
  static std::string phonics_text(const platform::Value& value);
  // The mouth picture's frame of a label: 1 "(voiced)", 2 "(voiceless)", 0 none.
  static int mouth_frame(std::string_view label);
  // The first index drawn from 0 to limit - 1 that differs from `current`
  // and that `allowed` accepts. When no index is allowed, the rule is
  // dropped; after kMaxDraws draws the first fitting index is taken.
  static int draw_other(int current, int limit, const std::function<bool(int)>& allowed = {});

  // A point drawn with Random in [x_lo, x_hi] x [y_lo, y_hi] (real bounds:
  // the low bound plus whole units) that keeps at least each keep-clear
  // distance from its point. After kMaxDraws draws the drawn point that came
  // nearest to fitting (the largest least margin) is taken.
  struct KeepClear {
    platform::Point from;
    double distance = 0;
  };
  static platform::Point draw_point(double x_lo, double x_hi, double y_lo, double y_hi,
                                    const std::vector<KeepClear>& clear);
  static double GetDistanceSq(platform::Point a, platform::Point b);

  // Every labelled stretch of a library clip class stops at its last frame
  // (a package's class scripts).
  static void stop_at_label_ends(std::string qualified_name);

  bool closed() const { return closed_; }
  int word_limit() const { return max_word_in_a_game; }
  int run_index() const { return currentWordIndex; }

 protected:
  // ---- the steps of Init, in order ----
  virtual void before_init() {}
  // Takes the questions (the frame keeps the very array in objList; a game
  // that copies or reorders does it here).
  virtual void take_questions(platform::ArrayRef objArray) { objList = std::move(objArray); }
  // Sounds, background, main clip, fitting, controls, reward marks.
  virtual void build_scene() = 0;
  // Adds the scene's pieces, the close control on top.
  virtual void add_scene() = 0;
  // Resets what the game resets and sets up the first run.
  virtual void Start() = 0;

  // ---- per frame ----
  virtual void Update() {}
  // Measures the frame rate with the game's floor; false when the frame is
  // to be skipped.
  bool measure_frame_rate();
  // Whether a frame has been measured yet (the first has none before it).
  bool frame_measured() const { return frame_measured_; }
  // The first frame is measured from `ms` (a game that keeps its own start time).
  void measure_first_frame_from(double ms) {
    startTime = ms;
    frame_measured_ = true;
  }
  void start_updates();

  // ---- close ----
  // The score at the close (default: `score`).
  virtual double close_score() const { return score; }
  // Releases the game's clips, layers, lists and sounds (after every listener
  // is gone and the channel stopped).
  virtual void release() {}
  // Takes the score, stops everything, releases, reports "ON_DESTROY". Once.
  void close_game();
  // A press on the close control.
  void OnCloseBtnClick() { close_game(); }
  // The frame's own close control (CloseBtn, 0.1 x screen height at (10, 10)).
  std::shared_ptr<platform::DisplayObject> make_close_control();

  // ---- waiting ----
  // Runs `then` once at the first end of frame of `clip` that finds it
  // stopped. One poll per clip: asking again while one waits replaces its step.
  void poll_end(const std::shared_ptr<platform::Clip>& clip, std::function<void()> then);
  // A step that does nothing once the game is closed or gone.
  std::function<void()> guarded(std::function<void()> step);
  // The same for a step that takes arguments (a load's result).
  template <class F>
  auto guarded_with(F step) {
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    return [weak, this, step = std::move(step)](auto&&... a) {
      auto alive = weak.lock();
      if (!alive || closed_) return;
      step(std::forward<decltype(a)>(a)...);
    };
  }

  // ---- sound ----
  // Plays on the game's channel (`sc` holds it; the previous one plays on);
  // `then` runs when it ends by itself. A missing sound ends at once.
  void play_chained(const std::shared_ptr<platform::Sound>& sound, std::function<void()> then = {});
  // Plays on a channel of its own that the game does not keep.
  static void play_free(const std::shared_ptr<platform::Sound>& sound);
  // A sound class of a library (nullptr, traced, when it is missing).
  static std::shared_ptr<platform::Sound> library_sound(std::string_view qualified_name);

  // ---- accelerometer ----
  void listen_accelerometer(std::function<void(const platform::device::Acceleration&)> fn);
  void stop_accelerometer();
  bool listening_accelerometer() const { return *accel_id_ != 0; }

  // ---- buttons ----
  // One press of `button` runs `fn` (and disarms it first).
  void arm(const std::shared_ptr<platform::DisplayObject>& button, std::function<void()> fn);
  void disarm(const std::shared_ptr<platform::DisplayObject>& button);
  // Every press runs `fn` (until the close).
  void on_press(platform::DisplayObject& button, std::function<void()> fn);

  // ---- stand-in art ----
  static std::shared_ptr<platform::DisplayObject> make(std::string_view qualified_name);
  template <class T>
  static std::shared_ptr<T> make_as(std::string_view qualified_name) {
    return std::dynamic_pointer_cast<T>(make(qualified_name));
  }
  template <class T>
  static std::shared_ptr<T> child(const platform::DisplayObject& root, std::string_view name) {
    return ui_links::find_as<T>(root, name);
  }
  // Sets a named text field's text (nothing when there is none).
  static void set_text(const platform::DisplayObject& root, std::string_view name, std::string_view text);
  // Stops a named child clip at a frame or label (nothing when there is none).
  static void stop_at(const std::shared_ptr<platform::DisplayObject>& clip, std::string_view label);
  static void play_from(const std::shared_ptr<platform::DisplayObject>& clip, std::string_view label);
  // A question's picture sized to width x height and centred on the holder's
  // origin, added to `holder` after removing its children from `keep` on.
  // Without pixels the holder is left empty.
  static std::shared_ptr<platform::Bitmap> show_picture(platform::Container& holder,
                                                        const platform::Value& pixels, double width,
                                                        double height, int keep);

  // Question keys.
  static std::string text_of(const platform::RecordRef& q, std::string_view key);
  static std::shared_ptr<platform::Sound> sound_of(const platform::RecordRef& q, std::string_view key);
  platform::RecordRef question(int index) const;
  // Traces each of `keys` that the question lacks (the game then shows an
  // empty holder or text, and a missing voice ends its wait at once).
  static void trace_missing_keys(const platform::RecordRef& q, std::initializer_list<std::string_view> keys);

  // ---- the fields every game has ----
  platform::ArrayRef objList = platform::make_array();
  int currentWordIndex = -1;
  int score = 0;
  int max_word_in_a_game = 0;
  int stageWidth = 0;
  int stageHeight = 0;
  std::shared_ptr<platform::SoundChannel> sc;
  double fps = 24;
  double startTime = 0;

 private:
  arcade_game_values values_;
  bool initialized_ = false;
  bool closed_ = false;
  // The first frame has no frame before it to measure from.
  bool frame_measured_ = false;
  bool updating_ = false;
  std::shared_ptr<platform::device::ListenerId> accel_id_;
  std::shared_ptr<std::function<void(const platform::device::Acceleration&)>> accel_fn_;
  struct Poll {
    platform::ListenerId id = 0;
    std::shared_ptr<std::function<void()>> then;
  };
  std::map<const platform::Clip*, Poll> polls_;
  std::map<const platform::DisplayObject*, platform::ListenerId> armed_;
};

}  // namespace lendora
