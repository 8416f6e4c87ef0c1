/*
 * Runs an SDL window around a Stage. open() registers two callbacks with the runtime: a pump that
 * feeds SDL events to handle(), and a frame hook that updates tilt and text input and then
 * presents. Drawing goes from the stage through renderer_ into canvas_, gets the soft keyboard
 * painted over it, and reaches the window through a texture. The letterbox that present() computes
 * is the one to_stage() uses for mouse points. Runtime and stage are held by reference and must
 * outlive the host.
 */
#include "platform/render/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/text_field.h"
#include "platform/render/keys.h"

namespace platform {
namespace {

// Gives the names press_key() is called with; on null, handle() ignores the key.
const char* key_name(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Enter";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_TAB:
      return "Tab";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    default:
      return nullptr;
  }
}

}  // namespace

WindowHost::WindowHost(Runtime& runtime, Stage& stage, WindowOptions options)
    : runtime_(runtime), stage_(stage), options_(std::move(options)) {}

WindowHost::~WindowHost() {
  close();
}

Result<void> WindowHost::open() {
  if (window_) return {};
  // The SDL error text is read before close(), whose own SDL calls could replace it. close() then
  // undoes whatever part of the opening had succeeded.
  auto fail = [&](const std::string& what) {
    Error error = make_error(what + ": " + SDL_GetError());
    close();
    return error;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return make_error(std::string("cannot start SDL video: ") + SDL_GetError());
  double sw = std::max(1.0, stage_.stage_width()), sh = std::max(1.0, stage_.stage_height());
  SDL_Rect usable{0, 0, static_cast<int>(sw), static_cast<int>(sh)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = {0, 0, static_cast<int>(sw), static_cast<int>(sh)};
  // Room for the window's frame and the desktop's panels.
  Letterbox fit = fit_stage(sw, sh, usable.w * 0.92, usable.h * 0.92);
  int w = std::max(1, static_cast<int>(std::lround(sw * fit.scale)));
  int h = std::max(1, static_cast<int>(std::lround(sh * fit.scale)));
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail("cannot open a window");
  sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_renderer_) return fail("cannot draw into the window");
  // Typing starts when an input field takes the focus, not before.
  SDL_StopTextInput();
  text_input_ = false;
  quit_ = false;
  last_frame_ms_ = runtime_.now_ms();
  frame_hook_ = runtime_.add_frame_hook(FrameOrder::render, [this] { frame(); });
  // Events are taken on every turn of the loop, so the window answers even
  // while someone else turns it (a scripted run waiting on the real clock).
  event_pump_ = runtime_.add_pump([this] {
    bool any = false;
    SDL_Event e;
    // Testing window_ before each poll ends the loop if handling an event led to close().
    while (window_ && SDL_PollEvent(&e)) {
      handle(e);
      any = true;
    }
    return any;
  });
  needs_present_ = true;
  return {};
}

// Can be called repeatedly and on a half-opened window, as ids and pointers are tested and then
// cleared. The hook and the pump capture this, so they are removed first; the texture goes before
// the renderer that made it, and the renderer before its window.
void WindowHost::close() {
  if (frame_hook_) {
    runtime_.remove_frame_hook(frame_hook_);
    frame_hook_ = 0;
  }
  if (event_pump_) {
    runtime_.remove_pump(event_pump_);
    event_pump_ = 0;
  }
  if (text_input_) {
    SDL_StopTextInput();
    text_input_ = false;
  }
  if (texture_) SDL_DestroyTexture(texture_);
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  bool had_window = window_ != nullptr;
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  sdl_renderer_ = nullptr;
  window_ = nullptr;
  texture_w_ = texture_h_ = 0;
  canvas_.reset();
  if (had_window || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Opens the window if needed and returns 1 when that fails. The interval is worked out anew each
// turn, so a changed frame rate takes effect on the next one: 25 frames a second gives 40 ms.
int WindowHost::run() {
  if (!window_) {
    if (auto opened = open(); !opened) {
      trace("window: " + opened.error().text);
      return 1;
    }
  }
  while (!quit_ && !runtime_.quitting()) {
    double interval = 1000.0 / runtime_.frame_rate();
    if (runtime_.is_virtual())
      runtime_.advance(interval);
    else
      runtime_.run_once(interval);
    // frames_ counts frame ticks, not pictures presented, so a still stage reaches the limit too.
    if (options_.max_frames > 0 && frames_ >= options_.max_frames) break;
  }
  close();
  return 0;
}

// Goes from window points to output pixels, then through the letterbox. In a window 800 points
// wide with 1600 output pixels, x = 100 becomes 200 before the letterbox is undone.
Point WindowHost::to_stage(double window_x, double window_y) const {
  double px = window_x, py = window_y;
  if (window_ && sdl_renderer_) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_renderer_, &ow, &oh);
    // High-density screens: window points are not output pixels.
    if (ww > 0 && wh > 0) {
      px = window_x * ow / ww;
      py = window_y * oh / wh;
    }
  }
  return {box_.stage_x(px), box_.stage_y(py)};
}

void WindowHost::frame() {
  ++frames_;
  int64_t now = runtime_.now_ms();
  tilt_.set_keys(keys_[0], keys_[1], keys_[2], keys_[3]);
  tilt_.update(static_cast<double>(now - last_frame_ms_));
  last_frame_ms_ = now;
  // Readings are sent on change. Without a listener the reported values stay as they were, so a
  // listener set later gets the current tilt on the next frame if it differs from them.
  if ((tilt_.x() != reported_tilt_x_ || tilt_.y() != reported_tilt_y_) && on_tilt) {
    reported_tilt_x_ = tilt_.x();
    reported_tilt_y_ = tilt_.y();
    on_tilt(reported_tilt_x_, reported_tilt_y_);
  }
  update_text_input();
  present(false);
}

void WindowHost::present(bool force) {
  if (!sdl_renderer_) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl_renderer_, &ow, &oh);
  box_ = fit_stage(stage_.stage_width(), stage_.stage_height(), ow, oh);
  int cw = std::max(1, static_cast<int>(std::lround(stage_.stage_width() * box_.scale)));
  int ch = std::max(1, static_cast<int>(std::lround(stage_.stage_height() * box_.scale)));
  // The stage is drawn at the size it shows, so text stays sharp when the
  // window is larger than the stage.
  if (!canvas_ || canvas_->width() != cw || canvas_->height() != ch) {
    canvas_ = std::make_unique<Canvas>(cw, ch);
    force = true;
  }
  // The band is painted into the same canvas as the stage, so a change in it needs the stage
  // redrawn underneath; otherwise the old keys would stay in the picture. When render() draws
  // nothing, the canvas still holds the band from before.
  if (update_band()) renderer_.invalidate();
  bool drew = renderer_.render(stage_, *canvas_);
  if (drew) draw_band();
  // An exposed or resized window needs its picture again even if the stage stood still; the canvas
  // is then sent as it is.
  if (!drew && !force && !needs_present_) return;
  if (!texture_ || texture_w_ != cw || texture_h_ != ch) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(sdl_renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
    texture_w_ = cw;
    texture_h_ = ch;
    if (!texture_) {
      trace(std::string("window: cannot make a texture: ") + SDL_GetError());
      return;
    }
  }
  SDL_UpdateTexture(texture_, nullptr, canvas_->data(), canvas_->stride());
  SDL_SetRenderDrawColor(sdl_renderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_renderer_);
  SDL_Rect dst{static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)), cw, ch};
  SDL_RenderCopy(sdl_renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(sdl_renderer_);
  needs_present_ = false;
  ++presented_;
}

void WindowHost::update_text_input() {
  auto field = stage_.focus();
  bool want = field && field->is_input();
  if (want == text_input_) return;
  text_input_ = want;
  if (want)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// Uses its own canvas and renderer, so the window renderer's memory of its last frame is
// untouched. The picture has the stage's size whatever the window's, and lacks the soft keyboard,
// which draw_band() paints into canvas_.
void WindowHost::screenshot() {
  std::filesystem::path dir = options_.shots_dir.empty() ? "." : options_.shots_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  Canvas shot(static_cast<int>(std::lround(stage_.stage_width())),
              static_cast<int>(std::lround(stage_.stage_height())));
  Renderer r;
  r.render_always(stage_, shot);
  std::string path;
  do {
    path = (dir / ("lendora-" + std::to_string(++shots_taken_) + ".png")).string();
  } while (std::filesystem::exists(path, ec));
  auto written = shot.write_png(path);
  trace(written ? "screenshot " + path : "screenshot failed: " + written.error().text);
}

// The longer axis decides the direction, and a tie goes to horizontal: a drag of (-80, 30), if it
// reaches the swipe distance, becomes (-1, 0). Shorter drags do nothing.
void WindowHost::finish_swipe(double x, double y) {
  right_down_ = false;
  double dx = x - right_start_.x, dy = y - right_start_.y;
  if (std::hypot(dx, dy) < Stage::kSwipeDistance) return;
  int ox = 0, oy = 0;
  if (std::abs(dx) >= std::abs(dy))
    ox = dx > 0 ? 1 : -1;
  else
    oy = dy > 0 ? 1 : -1;
  stage_.swipe(right_start_.x, right_start_.y, ox, oy);
}

void WindowHost::swipe_from_key(int dx, int dy) {
  stage_.swipe(stage_.stage_width() / 2, stage_.stage_height() / 2, dx, dy);
}

void WindowHost::lift_extra_fingers() {
  for (int id = 2; id < 2 + extra_fingers_; ++id) {
    Point p = stage_.pointer();
    stage_.touch_end(id, p.x, p.y);
  }
  extra_fingers_ = 0;
}

void WindowHost::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        needs_present_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN: {
      Point p = to_stage(e.button.x, e.button.y);
      // The band is asked first, so a press it takes does not become a touch. While the primary
      // finger is down it is not asked.
      if (e.button.button == SDL_BUTTON_LEFT && !finger_down_ && band_press(p)) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Ctrl clicks get ids 2 and 3. They leave finger_down_ alone, so letting the button go
        // does not lift them. With both down, a further Ctrl click falls through to the primary
        // finger.
        if ((SDL_GetModState() & KMOD_CTRL) && extra_fingers_ < 2) {
          stage_.touch_begin(2 + extra_fingers_, p.x, p.y);
          ++extra_fingers_;
        } else if (!finger_down_) {
          finger_down_ = true;
          stage_.touch_begin(1, p.x, p.y);
        }
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        right_down_ = true;
        right_start_ = p;
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      Point p = to_stage(e.motion.x, e.motion.y);
      if (finger_down_)
        stage_.touch_move(1, p.x, p.y);
      else
        stage_.pointer_move(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      Point p = to_stage(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT && band_release(p)) break;
      if (e.button.button == SDL_BUTTON_LEFT && finger_down_) {
        finger_down_ = false;
        stage_.touch_end(1, p.x, p.y);
      } else if (e.button.button == SDL_BUTTON_RIGHT && right_down_) {
        finish_swipe(p.x, p.y);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (stage_.focus()) stage_.type_text(e.text.text);
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      int arrow = k == SDLK_LEFT ? 0 : k == SDLK_RIGHT ? 1 : k == SDLK_UP ? 2 : k == SDLK_DOWN ? 3 : -1;
      // Order matters for the arrows: with Shift they swipe, without a focus they tilt, and
      // otherwise they go on by name through key_name().
      if (k == SDLK_ESCAPE) {
        quit_ = true;
      } else if (k == SDLK_F12) {
        if (!e.key.repeat) screenshot();
      } else if (arrow >= 0 && shift) {
        if (!e.key.repeat)
          swipe_from_key(arrow == 0 ? -1 : arrow == 1 ? 1 : 0, arrow == 2 ? -1 : arrow == 3 ? 1 : 0);
      } else if (arrow >= 0 && !stage_.focus()) {
        keys_[arrow] = true;
      } else if (const char* name = key_name(k)) {
        // Printable keys arrive as SDL text input; these are the others.
        press_key(stage_, name);
      }
      break;
    }
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      int arrow = k == SDLK_LEFT ? 0 : k == SDLK_RIGHT ? 1 : k == SDLK_UP ? 2 : k == SDLK_DOWN ? 3 : -1;
      // Cleared whatever has the focus, so an arrow held while a field takes the focus does not
      // leave the device leaning.
      if (arrow >= 0) keys_[arrow] = false;
      if (k == SDLK_LCTRL || k == SDLK_RCTRL) lift_extra_fingers();
      break;
    }
    default:
      break;
  }
}

// ---- The drawn soft keyboard ----------------------------------------------------------

bool WindowHost::update_band() {
  // Reports a change in visibility, height or shift state; height and shift do not count while the
  // band stays hidden.
  const device::KeyboardEvent& kb = device::keyboard();
  bool shown = kb.active && kb.height > 0;
  if (shown == band_shown_ && (!shown || (kb.height == band_height_ && band_.shifted() == band_shifted_)))
    return false;
  band_shown_ = shown;
  band_height_ = shown ? kb.height : 0;
  band_shifted_ = band_.shifted();
  if (shown) band_.lay_out(stage_.stage_width(), stage_.stage_height(), band_height_);
  return true;
}

void WindowHost::draw_band() {
  if (band_shown_ && canvas_) band_.draw(*canvas_, stage_.stage_width(), stage_.stage_height());
}

// Refreshes the band first, so the hit test knows whether the keyboard is up now. A press between
// keys is taken as well, with an empty name remembered.
bool WindowHost::band_press(Point at) {
  update_band();
  if (!band_shown_ || !band_.area().contains(at.x, at.y)) return false;
  const KeyboardBand::Key* key = band_.key_at(at);
  band_pressed_ = true;
  band_key_ = key ? key->name : "";
  return true;
}

// A key is pressed when the click begins and ends on the same one; sliding off cancels it. The
// release is still taken, even if the band was hidden in between.
bool WindowHost::band_release(Point at) {
  if (!band_pressed_) return false;
  band_pressed_ = false;
  const KeyboardBand::Key* key = band_shown_ ? band_.key_at(at) : nullptr;
  if (key && key->name == band_key_) band_.press(stage_, *key);
  needs_present_ = true;
  return true;
}

}  // namespace platform
