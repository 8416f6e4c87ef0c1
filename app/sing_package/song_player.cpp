/*
 * Moves a song screen from entrance to exit by chaining tween callbacks. intro() drops the
 * background, fades the song in and calls the subclass's start_song(), which is expected to set up
 * watch(). Both endings reach the subclass's exit_function(), which calls begin_exit() and then
 * slide_out(). exiting_ is the shared gate: once it is set, pending intro steps and a second exit
 * come to nothing.
 */
#include "app/sing_package/song_player.h"

#include "app/main.h"
#include "app/misc_package/activity_parent.h"
#include "app/sing_package/song_timing.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

void song_player::arm_back() {
  // A non-zero id means armed, so build() and start_song() can both call this without Back firing
  // twice.
  if (btn_back_var && !back_listener_)
    back_listener_ =
        listen(*btn_back_var, platform::event::click, [this](platform::Event&) { exit_function(); });
}

void song_player::intro(const std::shared_ptr<platform::Clip>& song,
                        const std::vector<std::shared_ptr<platform::DisplayObject>>& buttons) {
  if (!bg_var) return start_song();
  double h = main::stage_fullScreenHeight;
  std::weak_ptr<song_player> weak = std::static_pointer_cast<song_player>(shared_from_this());
  // Weak, as the player's own: the pending drop keeps nothing alive.
  std::weak_ptr<platform::Clip> weak_song = song;
  std::vector<std::weak_ptr<platform::DisplayObject>> weak_buttons(buttons.begin(), buttons.end());
  // The target y centres the background: on a 1000 high screen one of 1200 ends at 500 - 600 =
  // -100.
  platform::TweenEngine::main().to(bg_var, song_timing::kDropSeconds, {{"y", h / 2 - bg_var->height() / 2}},
                                   {.ease = platform::ease::back_out_with(song_timing::kDropOvershoot),
                                    .on_complete = [weak, weak_song, weak_buttons] {
                                      auto p = weak.lock();
                                      // Completing the tweens in begin_exit() can bring this
                                      // callback on early; the test keeps the song from starting
                                      // during its own exit.
                                      if (!p || p->exiting_) return;
                                      if (main::instance) main::instance->stop_loading_function();
                                      auto& tw = platform::TweenEngine::main();
                                      // The song's fade alone leads on to start_song(); the button
                                      // fades carry no callback.
                                      tw.to(weak_song.lock(), song_timing::kFadeSeconds, {{"alpha", 1}},
                                            {.on_complete = [weak] {
                                              if (auto q = weak.lock(); q && !q->exiting_) q->start_song();
                                            }});
                                      for (const auto& button : weak_buttons)
                                        if (auto b = button.lock())
                                          tw.to(b, song_timing::kFadeSeconds, {{"alpha", 1}});
                                    }});
}

void song_player::watch(const std::shared_ptr<platform::Clip>& clip) {
  // The previous listener goes first, so at most one clip is watched at a time.
  if (frame_listener_) unlisten(frame_listener_);
  frame_listener_ = 0;
  if (!clip) return;
  frame_listener_ = listen(*clip, platform::event::enter_frame, [this, song = clip.get()](platform::Event&) {
    if (song->current_frame() == song->total_frames()) {
      // Unhooked before the exit starts, so later frames cannot end the song again.
      watch(nullptr);
      exit_function();
    }
  });
}

bool song_player::begin_exit(std::string_view who) {
  if (exiting_) return false;
  // Set before complete_all(), because the callbacks that may run there test it.
  exiting_ = true;
  platform::TweenEngine::main().complete_all();
  main::allow_click_function(false, who);
  if (back_listener_) unlisten(back_listener_);
  back_listener_ = 0;
  return true;
}

void song_player::slide_out(double distance) {
  // After Back the song may still be watched; the slide needs no second ending.
  watch(nullptr);
  std::weak_ptr<song_player> weak = std::static_pointer_cast<song_player>(shared_from_this());
  platform::TweenEngine::main().to(shared_from_this(), song_timing::kSlideSeconds, {{"y", distance}},
                                   {.on_complete = [weak] {
                                     // The player may be gone by the time the slide ends, and its
                                     // parent is looked up only then.
                                     auto self = weak.lock();
                                     if (!self) return;
                                     if (auto* parent = activity_parent_of(*self))
                                       parent->clear_intereactivity_function();
                                   }});
}

}  // namespace lendora
