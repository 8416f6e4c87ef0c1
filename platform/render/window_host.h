// The desktop window: shows the stage scaled to fit (aspect kept, bars on
// the sides left over), presents a frame at each frame tick of the loop, and
// turns the mouse and keyboard into what a tablet would give:
//  - left button: the finger (the primary touch point, which also acts as
//    the pointer); Ctrl + left click adds a second and a third finger that
//    stay down while Ctrl is held;
//  - right-button drag, or Shift + arrow key: a swipe;
//  - arrow keys: tilt (eased back to level on release);
//  - typing: text for the focused input field (SDL text input, on while an
//    input field has the focus);
//  - while the device's soft keyboard is up, a keyboard drawn over the
//    bottom of the stage (keyboard_band.h); a click on its keys types, and
//    clicks on the band never reach the stage under it;
//  - F12: a screenshot at the stage size into the shots folder; Escape or
//    closing the window: the end of the run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/result.h"
#include "platform/core/runtime.h"
#include "platform/display/stage.h"
#include "platform/render/canvas.h"
#include "platform/render/fit.h"
#include "platform/render/keyboard_band.h"
#include "platform/render/renderer.h"
#include "platform/render/tilt.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct WindowOptions {
  std::string title = "lendora";
  std::string shots_dir;  // F12 screenshots; empty: the current folder
  // > 0: the window closes by itself after this many frames (tests, demos).
  int64_t max_frames = 0;
};

class WindowHost {
 public:
  WindowHost(Runtime& runtime, Stage& stage, WindowOptions options = {});
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window, sized to fit the desktop's usable area; fails with the
  // reason when SDL cannot.
  Result<void> open();
  // Turns the loop until Escape, the window's close button or max_frames;
  // returns the exit status (0). On a virtual clock each turn is one frame,
  // so tests run a few frames at once.
  int run();
  void close();
  bool is_open() const { return window_ != nullptr; }
  // Whether Escape or the close button asked to leave.
  bool closing() const { return quit_; }

  // Tilt readings for the device layer. (The soft keyboard follows the
  // focus on its own: whoever owns the stage reports it, window or not.)
  std::function<void(double x_g, double y_g)> on_tilt;

  // Window point to stage point, with the letterbox now in force.
  Point to_stage(double window_x, double window_y) const;
  // Where the stage was last shown in the window's output pixels.
  const Letterbox& letterbox() const { return box_; }
  int64_t frames_presented() const { return presented_; }
  // Handles one SDL event as the loop would (tests push their own).
  void handle(const SDL_Event& event);

 private:
  void frame();
  void present(bool force);
  void update_text_input();
  void screenshot();
  void finish_swipe(double x, double y);
  void swipe_from_key(int dx, int dy);
  void lift_extra_fingers();
  // The drawn soft keyboard: whether its look changed since the last frame
  // (and lays it out anew), drawing it over the frame, and the clicks on it
  // (true when the band took the click).
  bool update_band();
  void draw_band();
  bool band_press(Point at);
  bool band_release(Point at);

  Runtime& runtime_;
  Stage& stage_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  std::unique_ptr<Canvas> canvas_;
  Renderer renderer_;
  Letterbox box_;
  HookId frame_hook_ = 0;
  HookId event_pump_ = 0;
  bool quit_ = false;
  bool needs_present_ = true;
  int64_t presented_ = 0;
  int64_t frames_ = 0;
  int64_t last_frame_ms_ = 0;
  int shots_taken_ = 0;

  bool finger_down_ = false;
  int extra_fingers_ = 0;  // touch ids 2 and 3
  bool right_down_ = false;
  Point right_start_;
  bool keys_[4] = {false, false, false, false};  // left right up down
  TiltControl tilt_;
  double reported_tilt_x_ = 0, reported_tilt_y_ = 0;
  bool text_input_ = false;

  KeyboardBand band_;
  bool band_shown_ = false;
  double band_height_ = 0;
  bool band_shifted_ = false;
  bool band_pressed_ = false;
  std::string band_key_;  // the key a click began on
};

}  // namespace platform
