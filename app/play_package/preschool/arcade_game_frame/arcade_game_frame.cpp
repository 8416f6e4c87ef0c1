/*
 * Carries the common life of an arcade game: Init takes the questions, builds the scene and starts
 * the run, Update is called on each frame while updates are on, and close_game undoes it all and
 * reports the score. Around that it offers random draws, waits for clips and sounds, one-shot
 * buttons and lookups in the questions. The waits and buttons test closed_ before they run their
 * step, so a late callback does nothing after the close.
 */
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

#include <cmath>

#include "app/ManagerEvent.h"
#include "app/misc_package/ui_links.h"
#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"

namespace lendora {

using platform::ArrayRef;
using platform::Value;

// The id and the callback sit in shared pointers so that the teardown step and the device listener
// can refer to them without holding the game itself. An id of 0 means that no listener is
// registered.
arcade_game_frame::arcade_game_frame(arcade_game_values values)
    : values_(values),
      accel_id_(std::make_shared<platform::device::ListenerId>(0)),
      accel_fn_(std::make_shared<std::function<void(const platform::device::Acceleration&)>>()) {
  // The device listener is undone at the close, or when the game dies first.
  on_teardown([id = accel_id_] {
    if (*id) platform::device::remove_acceleration_listener(*id);
    *id = 0;
  });
}

arcade_game_frame::~arcade_game_frame() = default;

void arcade_game_frame::Init(int width, int height, ArrayRef objArray) {
  // Init works once, and not after a close.
  if (initialized_ || closed_) return;
  initialized_ = true;
  before_init();
  stageWidth = width;
  stageHeight = height;
  if (values_.motion) start_updates();
  take_questions(objArray ? std::move(objArray) : platform::make_array());
  // The list is counted after take_questions, so what that hook leaves in objList decides the
  // length of the run. The limit is set before build_scene and Start, which may read it. With 25
  // questions and a cap of 10, ten are played.
  int n = static_cast<int>(objList->size());
  // Too few questions for the wrong-choice draw: the game plays no run and
  // shows its end state, as with none.
  if (n < values_.fewest) {
    if (n > 0)
      platform::trace("arcade game: " + std::to_string(n) + " question(s), fewer than " +
                      std::to_string(values_.fewest) + ": no run");
    max_word_in_a_game = 0;
  } else {
    max_word_in_a_game = std::min(n, values_.word_limit_cap);
  }
  build_scene();
  add_scene();
  Start();
  Report(ManagerEvent::TYPE_INITIALIZED);
}

// ---- shared rules ------------------------------------------------------------------------

double arcade_game_frame::Random(double min, double max) {
  // Both ends can come up when they are whole steps apart: Random(0, 2) with a draw of 0.7 gives
  // floor(2.1) = 2. The result is min plus a whole number, so a fractional min keeps its fraction.
  double r = platform::Runtime::current().random().next();
  return std::floor(r * (max - min + 1)) + min;
}

ArrayRef arcade_game_frame::shuffle_array(ArrayRef array) {
  if (!array) return array;
  // Shuffles in place from the end, choosing the item for place i - 1 from those not yet fixed.
  // With i = 4 and a draw of 0.6, j is 2 and items 3 and 2 change places. The caller's own array
  // is changed.
  for (size_t i = array->size(); i >= 1; --i) {
    auto j = static_cast<size_t>(
        std::floor(platform::Runtime::current().random().next() * static_cast<double>(i)));
    std::swap((*array)[i - 1], (*array)[j]);
  }
  return array;
}

std::string arcade_game_frame::percentage_text(double score_value, double divisor) {
  return platform::number_text(score_value * 100 / divisor);
}

// A list becomes one text with commas, so {"sh", "o", "p"} reads "sh,o,p"; a nullish value reads
// as an empty text.
std::string arcade_game_frame::phonics_text(const Value& value) {
  if (value.is_array()) {
    std::string joined;
    bool first = true;
    for (const Value& part : *value.array()) {
      if (!first) joined += ",";
      joined += part.text();
      first = false;
    }
    return joined;
  }
  if (value.is_nullish()) return "";
  return value.text();
}

int arcade_game_frame::mouth_frame(std::string_view label) {
  // The bracket is part of the search, so "(voiced)" is not found inside "(voiceless)". A label
  // with neither mark gives 0.
  if (label.find("(voiced)") != std::string_view::npos) return 1;
  if (label.find("(voiceless)") != std::string_view::npos) return 2;
  return 0;
}

// Looks through all indexes before drawing, to learn whether the rule can be met and to have an
// answer ready if the draws fail. With current 1 and limit 3 the choices are 0 and 2; if allowed
// turns down both, the rule is dropped. With no other index it returns current, so a caller cannot
// count on a different one.
int arcade_game_frame::draw_other(int current, int limit, const std::function<bool(int)>& allowed) {
  auto fits = [&](int i, bool with_rule) { return i != current && (!with_rule || !allowed || allowed(i)); };
  int first_allowed = -1, first_other = -1;
  for (int i = 0; i < limit; ++i) {
    if (first_other < 0 && fits(i, false)) first_other = i;
    if (first_allowed < 0 && fits(i, true)) first_allowed = i;
  }
  if (first_other < 0) return current;  // no other question at all
  bool with_rule = first_allowed >= 0;
  if (!with_rule)
    platform::trace("arcade game: no allowed wrong choice for run " + std::to_string(current) +
                    "; the rule is dropped");
  // Redrawing gives every fitting index the same chance. The limit on draws keeps an unlucky run
  // from hanging, and the lowest fitting index is then used.
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    int i = static_cast<int>(Random(0, limit - 1));
    if (fits(i, with_rule)) return i;
  }
  platform::trace("arcade game: wrong-choice draw gave up after " + std::to_string(kMaxDraws) + " draws");
  return with_rule ? first_allowed : first_other;
}

double arcade_game_frame::GetDistanceSq(platform::Point a, platform::Point b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

platform::Point arcade_game_frame::draw_point(double x_lo, double x_hi, double y_lo, double y_hi,
                                              const std::vector<KeepClear>& clear) {
  platform::Point best{x_lo, y_lo};
  double best_margin = -1e300;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    platform::Point p{Random(x_lo, x_hi), Random(y_lo, y_hi)};
    // The margin is the room left at the tightest neighbour: a point 30 away from one that wants
    // 50 has a margin of -20. With nothing to keep clear of, the first draw is taken.
    double margin = 1e300;
    for (const KeepClear& k : clear)
      margin = std::min(margin, std::sqrt(GetDistanceSq(p, k.from)) - k.distance);
    // At least d away: the squared distance is not below d squared.
    bool fits = true;
    for (const KeepClear& k : clear)
      if (GetDistanceSq(p, k.from) < k.distance * k.distance) fits = false;
    if (fits) return p;
    // Remembers the least crowded failure, so a full field still gives a usable point.
    if (margin > best_margin) {
      best_margin = margin;
      best = p;
    }
  }
  platform::trace("arcade game: no place fits after " + std::to_string(kMaxDraws) +
                  " draws; the clearest is taken");
  return best;
}

// ---- per frame ---------------------------------------------------------------------------

bool arcade_game_frame::measure_frame_rate() {
  // Turns the time between two calls into a rate: 40 ms gives 25. It should be called once a
  // frame, since each call moves startTime on.
  double now = static_cast<double>(platform::Runtime::current().now_ms());
  if (!frame_measured_) {
    // Measured from nothing, the first frame would span the whole time since
    // the clock began and move everything a whole second at once.
    frame_measured_ = true;
    startTime = now;
    return fps > 0;
  }
  double elapsed = now - startTime;
  // Two calls within the same millisecond keep the last rate instead of dividing by zero.
  fps = elapsed > 0 ? 1000 / elapsed : fps;
  startTime = now;
  // A two-second stall would read as 0.5 frames a second; a rate under the floor is replaced by
  // the configured value. The result tells whether there is a rate above zero to work with.
  if (fps < values_.fps_floor_below) fps = values_.fps_floor_value;
  return fps > 0;
}

void arcade_game_frame::start_updates() {
  // A second listener would run Update twice a frame, so the flag lets only one be added.
  if (updating_) return;
  updating_ = true;
  listen(*this, platform::event::enter_frame, [this](platform::Event&) {
    if (!closed_) Update();
  });
}

// ---- close -------------------------------------------------------------------------------

void arcade_game_frame::close_game() {
  if (closed_) return;
  // The score is read first, while the game's state is still whole; release() and the emptied list
  // come later.
  double taken = close_score();
  // Set before the rest is undone, so a second call or a step set off by the teardown returns at
  // once.
  closed_ = true;
  clear_listeners();
  polls_.clear();
  armed_.clear();
  updating_ = false;
  if (sc) sc->stop();
  sc.reset();
  release();
  // An empty list rather than null lets question() go on answering null for any index.
  objList = platform::make_array();
  Report(ManagerEvent::TYPE_ON_DESTROY, ManagerEvent::CODE_NONE,
         percentage_text(taken, static_cast<double>(max_word_in_a_game)));
}

std::shared_ptr<platform::DisplayObject> arcade_game_frame::make_close_control() {
  auto close = make(CLOSE_BTN);
  // When the art is not found an empty container takes its place, so the caller still gets an
  // object.
  if (!close) close = std::make_shared<platform::Container>();
  double side = 0.1 * stageHeight;
  close->set_width(side);
  close->set_height(side);
  close->set_position(10, 10);
  close->set_name("CloseBtn");
  on_press(*close, [this] { OnCloseBtnClick(); });
  return close;
}

// ---- waiting -----------------------------------------------------------------------------

void arcade_game_frame::poll_end(const std::shared_ptr<platform::Clip>& clip, std::function<void()> then) {
  // Runs the step once the clip is seen stopped at the end of a frame, so even a clip that already
  // stands still waits for the next exit_frame. A second call for the same clip replaces the step
  // and keeps the one listener.
  if (!clip || closed_) return;
  auto found = polls_.find(clip.get());
  if (found != polls_.end()) {
    *found->second.then = std::move(then);
    return;
  }
  Poll poll;
  poll.then = std::make_shared<std::function<void()>>(std::move(then));
  // The listener holds the clip weakly, so waiting for it does not keep it alive.
  std::weak_ptr<platform::Clip> weak = clip;
  const platform::Clip* key = clip.get();
  poll.id = listen(*clip, platform::event::exit_frame, [this, weak, key](platform::Event&) {
    auto c = weak.lock();
    if (!c || c->playing() || closed_) return;
    auto it = polls_.find(key);
    if (it == polls_.end()) return;
    // The step is copied out and its entry erased before it runs, so the step can wait on the same
    // clip again without its new entry being removed.
    auto then_step = it->second.then;
    unlisten(it->second.id);
    polls_.erase(it);
    if (*then_step) (*then_step)();
  });
  polls_[key] = std::move(poll);
}

std::function<void()> arcade_game_frame::guarded(std::function<void()> step) {
  // A sound can finish after the game is gone. The weak pointer notices that before any member is
  // touched, and alive then holds the game until the step is done.
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  return [weak, this, step = std::move(step)] {
    auto alive = weak.lock();
    if (!alive || closed_ || !step) return;
    step();
  };
}

// ---- sound -------------------------------------------------------------------------------

void arcade_game_frame::play_chained(const std::shared_ptr<platform::Sound>& sound,
                                     std::function<void()> then) {
  // After the close neither the sound nor the step runs. When the sound is missing or does not
  // start, the step runs inside this call, so a caller must have its state ready before calling.
  if (closed_) return;
  if (!sound) {
    // A missing sound ends its wait at once.
    if (then) then();
    return;
  }
  // sc keeps the latest chained channel, which is the one close_game stops.
  sc = sound->play();
  if (!sc) {
    if (then) then();
    return;
  }
  if (then) {
    std::weak_ptr<platform::SoundChannel> weak = sc;
    sc->on_complete = guarded([weak, then = std::move(then)] {
      if (auto c = weak.lock()) c->on_complete = nullptr;  // removes itself first
      then();
    });
  }
}

void arcade_game_frame::play_free(const std::shared_ptr<platform::Sound>& sound) {
  // The channel is not kept, so this sound plays beside the chained one and is not stopped through
  // sc.
  if (sound) sound->play();
}

std::shared_ptr<platform::Sound> arcade_game_frame::library_sound(std::string_view qualified_name) {
  ui_links::exists(qualified_name);  // loads the libraries when nothing did yet
  auto path = platform::assets::Registry::shared().sound_path(qualified_name);
  // Both failures are traced and give null, which play_chained treats as a sound that has already
  // ended, so the game goes on without it.
  if (!path) {
    platform::trace("arcade game: no sound " + std::string(qualified_name));
    return nullptr;
  }
  auto loaded = platform::Sound::load_file(*path);
  if (!loaded) {
    platform::trace("arcade game: sound " + std::string(qualified_name) + ": " + loaded.error().text);
    return nullptr;
  }
  return loaded.value();
}

// ---- accelerometer -----------------------------------------------------------------------

void arcade_game_frame::listen_accelerometer(std::function<void(const platform::device::Acceleration&)> fn) {
  // The newest function always replaces the last one, even when the device listener is already in
  // place.
  if (closed_) return;
  *accel_fn_ = std::move(fn);
  if (*accel_id_) return;  // listening twice registers once
  *accel_id_ = platform::device::on_acceleration(
      [fn_ptr = std::weak_ptr(accel_fn_)](const platform::device::Acceleration& a) {
        // The device side holds the function weakly, so a reading that arrives after the game is
        // gone finds nothing to call.
        auto f = fn_ptr.lock();
        if (f && *f) (*f)(a);
      });
}

// Setting the id back to 0 lets listen_accelerometer register again later.
void arcade_game_frame::stop_accelerometer() {
  if (*accel_id_) platform::device::remove_acceleration_listener(*accel_id_);
  *accel_id_ = 0;
}

// ---- buttons -----------------------------------------------------------------------------

void arcade_game_frame::arm(const std::shared_ptr<platform::DisplayObject>& button,
                            std::function<void()> fn) {
  if (!button || closed_) return;
  // Arming again replaces the earlier step. Without this the old listener's id would be
  // overwritten, and one press would run both steps.
  disarm(button);
  const platform::DisplayObject* key = button.get();
  armed_[key] = listen(*button, platform::event::click, [this, key, fn = std::move(fn)](platform::Event&) {
    if (closed_) return;
    auto it = armed_.find(key);
    if (it == armed_.end()) return;
    // The button is taken out of armed_ before its step runs, so one arm gives one run and a quick
    // second press does nothing.
    unlisten(it->second);
    armed_.erase(it);
    fn();
  });
}

void arcade_game_frame::disarm(const std::shared_ptr<platform::DisplayObject>& button) {
  if (!button) return;
  auto it = armed_.find(button.get());
  if (it == armed_.end()) return;
  unlisten(it->second);
  armed_.erase(it);
}

// Unlike arm, this listener stays, so every press runs the step until the game closes.
void arcade_game_frame::on_press(platform::DisplayObject& button, std::function<void()> fn) {
  listen(button, platform::event::click, [this, fn = std::move(fn)](platform::Event&) {
    if (!closed_) fn();
  });
}

// ---- stand-in art ------------------------------------------------------------------------

std::shared_ptr<platform::DisplayObject> arcade_game_frame::make(std::string_view qualified_name) {
  return ui_links::create(qualified_name);
}

void arcade_game_frame::set_text(const platform::DisplayObject& root, std::string_view name,
                                 std::string_view text) {
  if (auto field = ui_links::find_as<platform::TextField>(root, name)) field->set_text(text);
}

void arcade_game_frame::stop_at(const std::shared_ptr<platform::DisplayObject>& object,
                                std::string_view label) {
  auto clip = std::dynamic_pointer_cast<platform::Clip>(object);
  if (!clip) return;
  // A label that begins with a digit is taken as a frame number: "3" goes to frame 3. A frame
  // label starting with a digit therefore cannot be reached by name here.
  if (!label.empty() && std::isdigit(static_cast<unsigned char>(label[0])))
    clip->goto_and_stop(std::stoi(std::string(label)));
  else
    clip->goto_and_stop(label);
}

void arcade_game_frame::play_from(const std::shared_ptr<platform::DisplayObject>& object,
                                  std::string_view label) {
  auto clip = std::dynamic_pointer_cast<platform::Clip>(object);
  if (!clip) return;
  // Numbers and names are told apart in the same way as in stop_at.
  if (!label.empty() && std::isdigit(static_cast<unsigned char>(label[0])))
    clip->goto_and_play(std::stoi(std::string(label)));
  else
    clip->goto_and_play(label);
}

std::shared_ptr<platform::Bitmap> arcade_game_frame::show_picture(platform::Container& holder,
                                                                  const Value& pixels, double width,
                                                                  double height, int keep) {
  while (holder.num_children() > keep) holder.remove_child_at(holder.num_children() - 1);
  // The old picture is already gone by now, so a question without pixels leaves only the first
  // keep children in the holder.
  auto data = pixels.object<platform::BitmapData>();
  if (!pixels.is_object() || !data) return nullptr;
  auto bitmap = std::make_shared<platform::Bitmap>(data, true);
  bitmap->set_width(width);
  bitmap->set_height(height);
  // Centres the picture on the holder's origin: one 200 wide starts at x = -100.
  bitmap->set_position(-bitmap->width() / 2, -bitmap->height() / 2);
  holder.add_child(bitmap);
  return bitmap;
}

void arcade_game_frame::stop_at_label_ends(std::string qualified_name) {
  ui_links::set_class_scripts(std::move(qualified_name), [](platform::Clip& clip) {
    const auto& labels = clip.labels();
    for (size_t i = 0; i < labels.size(); ++i) {
      // Each stretch ends on the frame before the next label, and the last on the clip's final
      // frame. Labels at 1, 10 and 20 in a clip of 30 frames stop at 9, 19 and 30. This relies on
      // the labels being in frame order.
      int end = i + 1 < labels.size() ? labels[i + 1].second - 1 : clip.total_frames();
      // Two labels on one frame leave the first with no frames of its own; a stop there would fall
      // in the stretch before it.
      if (end < labels[i].second) continue;
      clip.set_frame_script(end, [](platform::Clip& c) { c.stop(); });
    }
  });
}

std::string arcade_game_frame::text_of(const platform::RecordRef& q, std::string_view key) {
  if (!q) return "";
  // A list comes back joined by commas, as phonics_text does it.
  return phonics_text(q->get(key));
}

std::shared_ptr<platform::Sound> arcade_game_frame::sound_of(const platform::RecordRef& q,
                                                             std::string_view key) {
  if (!q) return nullptr;
  const Value& v = q->get(key);
  // Anything that is not a sound object gives null, which the play functions accept.
  return v.is_object() ? v.object<platform::Sound>() : nullptr;
}

void arcade_game_frame::trace_missing_keys(const platform::RecordRef& q,
                                           std::initializer_list<std::string_view> keys) {
  // Only traces and changes nothing; a null question is reported once for each key.
  for (std::string_view key : keys)
    if (!q || !q->has(key)) platform::trace("arcade game: a question without \"" + std::string(key) + "\"");
}

platform::RecordRef arcade_game_frame::question(int index) const {
  // An index past either end gives null, so a caller can step beyond the last question and test
  // the result.
  if (!objList || index < 0 || index >= static_cast<int>(objList->size())) return nullptr;
  return (*objList)[static_cast<size_t>(index)].record();
}

}  // namespace lendora
