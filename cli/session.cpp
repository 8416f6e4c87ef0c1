/*
 * Owns a stage and its runtime and drives them as a person with a device would: input goes to the
 * stage, then the runtime is drained so that queued effects run before the next command. find()
 * walks an object path, and aim() turns a target into a point after refusing hidden objects.
 * Commands report through an Outcome, empty on success and otherwise the reason. Under a virtual
 * clock this code advances time only in wait(). Construction sets up the device before the scene;
 * destruction takes the scene down before the runtime.
 */
#include "cli/session.h"

#include <cmath>
#include <filesystem>

#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/device/soft_keyboard.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/render/keys.h"
#include "platform/speech/audio_source.h"

namespace cli {
namespace {

using platform::Container;
using platform::DisplayObject;

std::string step_text(const PathStep& s) {
  switch (s.kind) {
    case PathStep::Kind::index:
      return "#" + std::to_string(s.nth);
    case PathStep::Kind::class_name:
      return "@" + s.text + (s.nth ? "[" + std::to_string(s.nth) + "]" : "");
    case PathStep::Kind::name:
      break;
  }
  return s.text + (s.nth ? "[" + std::to_string(s.nth) + "]" : "");
}

// A class matches by its qualified name or by the part after the last dot.
bool class_matches(const DisplayObject& o, std::string_view wanted) {
  const std::string& cls = o.class_name();
  if (cls.empty()) return false;
  if (cls == wanted) return true;
  size_t dot = cls.rfind('.');
  return dot != std::string::npos && std::string_view(cls).substr(dot + 1) == wanted;
}

// Null when nothing matches. seen++ runs only on a match, so "card[2]" passes over two children of
// that name and returns the third, whatever stands between them.
std::shared_ptr<DisplayObject> child_for(const Container& parent, const PathStep& step) {
  const auto& kids = parent.children();
  if (step.kind == PathStep::Kind::index)
    return step.nth < static_cast<int>(kids.size()) ? kids[static_cast<size_t>(step.nth)] : nullptr;
  int seen = 0;
  for (const auto& k : kids) {
    bool match = step.kind == PathStep::Kind::name ? k->name() == step.text : class_matches(*k, step.text);
    if (match && seen++ == step.nth) return k;
  }
  return nullptr;
}

std::string children_list(const Container& c) {
  if (c.children().empty()) return "no children";
  std::string out = "children: ";
  size_t shown = 0;
  for (const auto& k : c.children()) {
    if (shown == 12) {
      out += ", ...";
      break;
    }
    if (shown++) out += ", ";
    std::string label = k->name().empty() ? "(unnamed)" : k->name();
    if (!k->class_name().empty()) label += " @" + k->class_name();
    out += label;
  }
  return out;
}

// Why a person would not see the object, or empty when they would.
std::string why_hidden(const DisplayObject& o) {
  if (!o.on_stage()) return "is not on the stage";
  // Goes from the object up through its parents; the first hidden one gives the reason. Only the
  // flag and alpha are read here, so being covered by another object does not count as hidden.
  for (const DisplayObject* p = &o; p; p = p->parent_ptr()) {
    std::string who = p == &o ? "it" : (p->name().empty() ? "an unnamed ancestor" : p->name());
    if (!p->visible()) return "is hidden (" + who + " has visible = false)";
    if (p->alpha() <= 0) return "is hidden (" + who + " has alpha 0)";
  }
  return {};
}

// The middle of the bounding box, which need not be the object's own position: an unscaled 240 by
// 90 shape drawn from its corner at (80, 160) gives (200, 205).
platform::Point centre_of(const DisplayObject& o) {
  platform::Rect r = o.bounds_in(nullptr);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// settings is moved from at the start, so the rest reads settings_. The device, the hooks and the
// keyboard are in place before setup runs, which lets a scene put its own hook over on_tilt, as
// build_stand_in_scene() does. An empty setup is allowed.
Session::Session(Settings settings, platform::ClockKind clock, SceneSetup setup)
    : settings_(std::move(settings)),
      runtime_(std::make_unique<platform::Runtime>(clock, settings_.seed)),
      stage_(std::make_shared<platform::Stage>(settings_.screen_width, settings_.screen_height)) {
  namespace device = platform::device;
  device::set_system(settings_.device == DeviceKind::ios ? device::System::ios : device::System::android);
  device::Screen screen;
  screen.full_width = settings_.screen_width;
  screen.full_height = settings_.screen_height;
  screen.visible = {0, 0, screen.full_width, screen.full_height};
  screen.resolution_x = settings_.screen_width;
  screen.resolution_y = settings_.screen_height;
  device::set_screen(screen);
  on_tilt = [](double x, double y) { device::set_acceleration(x, y); };
  // A run without a person hears what the script says; the window build
  // sets the capture device before it makes its session.
  if (runtime_->is_virtual()) {
    auto voices = std::make_shared<platform::QueueAudioSource>();
    platform::set_default_speech_audio_source(voices);
    // Shares the queue with the speech source set above. Under a real clock on_say is not set
    // here, and say() reports an empty hook as an error.
    on_say = [voices](const std::string& wav) -> Outcome {
      auto pushed = voices->push_wav_file(wav);
      return pushed ? Outcome{} : pushed.error().text;
    };
  }
  // A tablet shows its keyboard while an input field has the focus.
  keyboard_ = std::make_unique<device::SoftKeyboard>(*runtime_, stage_);
  if (setup) setup(*this);
  runtime_->drain();
}

// The keyboard was given the runtime and the stage, so it goes first. The runtime must outlast the
// rest: the drains run what the teardown has queued, once after the scene and once after
// scene_services.
Session::~Session() {
  keyboard_.reset();
  // The scene goes before the loop it registered its hooks with.
  if (stage_) stage_->remove_children();
  stage_.reset();
  runtime_->drain();
  scene_services.clear();
  runtime_->drain();
}

double Session::frame_ms() const {
  return 1000.0 / runtime_->frame_rate();
}

// pending must return true while a reply is outstanding. Under a virtual clock wait() asks it
// before each frame step and allows up to real_timeout_ms there, so a reply that never comes costs
// that time once per step.
void Session::set_awaiting_real(std::function<bool()> pending, double real_timeout_ms) {
  awaiting_real_ = std::move(pending);
  real_timeout_ms_ = real_timeout_ms;
}

void Session::wait(double ms) {
  if (!runtime_->is_virtual()) {
    runtime_->run_until([] { return false; }, ms);
    return;
  }
  // Steps of one frame, so that a reply that arrives in real time is seen
  // at the next frame of virtual time rather than after the whole wait.
  double left = ms;
  while (left > 0) {
    if (awaiting_real_ && awaiting_real_())
      runtime_->run_until([this] { return !awaiting_real_(); }, real_timeout_ms_);
    // The last step is what remains: 100 ms at 25 frames a second go as 40, 40 and 20.
    double step = std::min(left, frame_ms());
    runtime_->advance(step);
    left -= step;
  }
  runtime_->drain();
}

// A path without steps finds the stage itself. why may be null and is written only on failure,
// naming how far the walk came, as in "no card[2] in menu (children: card, card)".
std::shared_ptr<DisplayObject> Session::find(const ObjectPath& path, std::string* why) const {
  std::shared_ptr<DisplayObject> at = stage_;
  std::string walked;
  for (const auto& step : path.steps) {
    auto* container = dynamic_cast<Container*>(at.get());
    auto next = container ? child_for(*container, step) : nullptr;
    if (!next) {
      if (why) {
        std::string where = walked.empty() ? "the stage" : walked;
        *why = "no " + step_text(step) + " in " + where + " (" +
               (container ? children_list(*container) : std::string("it holds no children")) + ")";
      }
      return nullptr;
    }
    walked += (walked.empty() ? "" : "/") + step_text(step);
    at = std::move(next);
  }
  return at;
}

std::shared_ptr<DisplayObject> Session::find(std::string_view path, std::string* why) const {
  auto parsed = parse_object_path(path);
  if (!parsed) {
    if (why) *why = "bad object path '" + std::string(path) + "': " + parsed.error().text;
    return nullptr;
  }
  return find(*parsed, why);
}

// Leaves at unchanged on failure. A plain point is taken as it is, with no test that it lies on
// the stage.
Outcome Session::aim(const Target& target, platform::Point& at) const {
  if (!target.path) {
    at = {target.point.x, target.point.y};
    return {};
  }
  std::string why;
  auto o = find(*target.path, &why);
  if (!o) return why;
  if (auto hidden = why_hidden(*o); !hidden.empty()) return target.path->text + " " + hidden;
  at = centre_of(*o);
  return {};
}

bool Session::fingers() const {
  return stage_->touch_mode() == platform::TouchMode::touch_point;
}

void Session::finger_down(platform::Point at) {
  // Remembered for move() and finger_up(), so that what began as a touch also ends as one, even if
  // the scene changes its touch mode in between.
  finger_touching_ = fingers();
  if (finger_touching_)
    stage_->touch_begin(1, at.x, at.y);
  else
    stage_->pointer_down(at.x, at.y);
}

void Session::finger_up(platform::Point at) {
  if (finger_touching_)
    stage_->touch_end(1, at.x, at.y);
  else
    stage_->pointer_up(at.x, at.y);
  finger_touching_ = false;
}

Outcome Session::tap(const Target& target) {
  platform::Point at;
  if (auto err = aim(target, at); !err.empty()) return err;
  finger_down(at);
  finger_up(at);
  runtime_->drain();
  return {};
}

Outcome Session::press(const Target& target) {
  platform::Point at;
  if (auto err = aim(target, at); !err.empty()) return err;
  finger_down(at);
  runtime_->drain();
  return {};
}

Outcome Session::move(const Target& target) {
  platform::Point at;
  if (auto err = aim(target, at); !err.empty()) return err;
  if (finger_touching_)
    stage_->touch_move(1, at.x, at.y);
  else
    stage_->pointer_move(at.x, at.y);
  wait(frame_ms());
  return {};
}

Outcome Session::release(const std::optional<Target>& target) {
  // aim() overwrites this when a target is given; if aim() fails, the finger stays down.
  platform::Point at = stage_->pointer();
  if (target)
    if (auto err = aim(*target, at); !err.empty()) return err;
  finger_up(at);
  runtime_->drain();
  return {};
}

Outcome Session::drag(const Target& from, Point to) {
  platform::Point start;
  if (auto err = aim(from, start); !err.empty()) return err;
  stage_->pointer_down(start.x, start.y);
  runtime_->drain();
  for (int i = 1; i <= kDragFrames; ++i) {
    // Rises in equal steps to exactly 1, so the last move lands on the destination before the
    // pointer goes up there. start is fixed at the press and does not follow the object.
    double t = static_cast<double>(i) / kDragFrames;
    stage_->pointer_move(start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t);
    wait(frame_ms());
  }
  stage_->pointer_up(to.x, to.y);
  runtime_->drain();
  return {};
}

Outcome Session::swipe(SwipeDirection direction) {
  int ox = direction == SwipeDirection::left ? -1 : direction == SwipeDirection::right ? 1 : 0;
  int oy = direction == SwipeDirection::up ? -1 : direction == SwipeDirection::down ? 1 : 0;
  stage_->swipe(stage_->stage_width() / 2, stage_->stage_height() / 2, ox, oy);
  runtime_->drain();
  return {};
}

Outcome Session::type(std::string_view text) {
  if (auto f = stage_->focus(); !f || !f->is_input()) return "no input field has the focus (tap one first)";
  stage_->type_text(text);
  runtime_->drain();
  return {};
}

Outcome Session::key(std::string_view name) {
  // Keys that edit text need a focused input field; other names go straight to press_key(), whose
  // false result is reported as an unknown key.
  bool edits = name == "Backspace" || name == "Space" || name.size() == 1;
  if (auto f = stage_->focus(); edits && (!f || !f->is_input()))
    return "no input field has the focus (tap one first)";
  if (!platform::press_key(*stage_, name)) return "no key is called '" + std::string(name) + "'";
  runtime_->drain();
  return {};
}

Outcome Session::tilt(double x_g, double y_g) {
  if (!on_tilt) return "this run has no accelerometer to tilt";
  on_tilt(x_g, y_g);
  runtime_->drain();
  return {};
}

Outcome Session::touches(const std::vector<Point>& points) {
  int id = 1;
  // All fingers go down before the first goes up. The ids are counted again from 1 in the same
  // order below, which matches each end with its begin.
  for (const auto& p : points) stage_->touch_begin(id++, p.x, p.y);
  runtime_->drain();
  wait(frame_ms());
  id = 1;
  for (const auto& p : points) stage_->touch_end(id++, p.x, p.y);
  runtime_->drain();
  return {};
}

Outcome Session::say(const std::string& wav_path) {
  if (!on_say) return "this run has no speech recogniser to speak to";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wav_path, ec)) return "no sound file " + wav_path;
  return on_say(wav_path);
}

Outcome Session::check(const Command& c) const {
  std::string why;
  auto o = find(*c.path, &why);
  // A failure at any step counts as absent, so "a/b" is absent also when a itself is missing.
  if (c.absent) return o ? c.path->text + " is there" : Outcome{};
  if (!o) return why;
  if (c.visible) {
    std::string hidden = why_hidden(*o);
    if (*c.visible && !hidden.empty()) return c.path->text + " " + hidden;
    if (!*c.visible && hidden.empty()) return c.path->text + " is visible";
  }
  if (c.frame) {
    auto* clip = dynamic_cast<const platform::Clip*>(o.get());
    if (!clip) return c.path->text + " is not a clip with frames";
    // Digits alone mean a frame number, compared as text: "3" matches frame 3, "03" does not, and
    // a label made of digits is not looked up.
    bool numeric = !c.frame->empty() && c.frame->find_first_not_of("0123456789") == std::string::npos;
    bool ok = numeric ? std::to_string(clip->current_frame()) == *c.frame : clip->current_label() == *c.frame;
    if (!ok) {
      std::string label = clip->current_label();
      return c.path->text + " is on frame " + std::to_string(clip->current_frame()) +
             (label.empty() ? "" : " (label \"" + label + "\")");
    }
  }
  if (c.expected_text) {
    auto* field = dynamic_cast<const platform::TextField*>(o.get());
    if (!field) return c.path->text + " is not a text field";
    if (field->text() != *c.expected_text) return c.path->text + " has text \"" + field->text() + "\"";
  }
  return {};
}

const platform::Canvas& Session::snapshot() {
  int w = static_cast<int>(std::lround(stage_->stage_width()));
  int h = static_cast<int>(std::lround(stage_->stage_height()));
  // The canvas is kept between calls and replaced when the stage size changes, so a returned
  // reference shows the latest picture and dangles after a replacement.
  if (!canvas_ || canvas_->width() != w || canvas_->height() != h)
    canvas_ = std::make_unique<platform::Canvas>(w, h);
  renderer_.render(*stage_, *canvas_);
  return *canvas_;
}

Outcome Session::shot(std::string_view name) {
  // An empty shots_dir means the current folder: the name "start" is written as start.png there.
  std::filesystem::path dir = settings_.shots_dir.empty() ? "." : settings_.shots_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot make the shots folder " + dir.string() + ": " + ec.message();
  std::string path = (dir / (std::string(name) + ".png")).string();
  if (auto written = snapshot().write_png(path); !written) return written.error().text;
  platform::trace("shot " + path);
  return {};
}

}  // namespace cli
