/*
 * Lays out the song screen and decides when it ends, on top of the steps inherited from
 * song_player. build() prepares everything off-screen or transparent and hands the clip to
 * intro(), which calls start_song() once the clip has faded in, or at once without a background.
 * The last frame and Back both lead to exit_function(), where begin_exit() lets only the first one
 * through. The clip is borrowed, so teardown() stops it, takes it off the screen and removes its
 * mask before letting go.
 */
#include "app/sing_package/sing_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/sing_package/song_timing.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

sing_class::sing_class(std::shared_ptr<platform::Clip> selected_clip, std::optional<std::string> bg_name)
    : song_clip_var(std::move(selected_clip)), bg_name_var(std::move(bg_name)) {}

void sing_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  exiting_ = false;
  attach<platform::Shape>(
      main_mask_var, "main_mask_var", [] { return std::make_shared<platform::Shape>(); },
      [&](platform::Shape& m) {
        m.graphics().begin_fill(0xFFFFFF);
        m.graphics().draw_rect(0, 0, w, h);
        m.graphics().end_fill();
      });
  set_mask(main_mask_var);

  // The named background when the class space has it; else the grain picture.
  std::string bg_class = bg_name_var ? "phonics_assets." + *bg_name_var : std::string();
  if (bg_name_var && ui_links::exists(bg_class)) {
    attach<DisplayObject>(bg_var, bg_class, "bg_var", [&](DisplayObject& bg) {
      if (auto* clip = dynamic_cast<platform::Clip*>(&bg)) clip->goto_and_stop(1);
      // One factor for both axes keeps the proportions: a 500 wide picture on a 1000 wide screen
      // gets scale 2.
      bg.set_scale(w / bg.width());
    });
  } else {
    attach<DisplayObject>(bg_var, "zov_ui.bg_grain_link", "bg_var", [&](DisplayObject& bg) {
      bg.set_width(w);
      bg.set_height(h);
    });
  }
  // Starts just above the screen: a background 800 high sits at y = -800, its lower edge at 0,
  // ready for intro() to drop it.
  if (bg_var) bg_var->set_position(w / 2 - bg_var->width() / 2, -bg_var->height());

  if (song_clip_var) {
    auto& clip = *song_clip_var;
    clip.goto_and_stop(1);
    // The scale goes back to 1 first because height() includes it. On a 1200 high screen a 600
    // high clip needs factor 2; arriving already at scale 2 it would measure 1200 and get factor
    // 1.
    clip.set_scale(1);
    clip.set_scale(h / clip.height());
    clip.set_position(w / 2 - clip.width() / 2, h / 2 - clip.height() / 2);
    clip.set_alpha(0);
    add_child(song_clip_var);
    clip_mask_var = std::make_shared<platform::Shape>();
    clip_mask_var->set_name("clip_mask_var");
    clip_mask_var->graphics().begin_fill(0x000000, 0);
    // Drawn after scaling and placing, as the mask takes over the clip's final box.
    clip_mask_var->graphics().draw_rect(clip.x(), clip.y(), clip.width(), clip.height());
    clip_mask_var->graphics().end_fill();
    clip.set_mask(clip_mask_var);
    add_child(clip_mask_var);
  }
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    b.set_scale(w / 14 / b.width());
    b.set_position(w - b.width() - g, g);
    b.set_alpha(0);
  });
  // Back works from the start, while still invisible.
  arm_back();
  // A player without a song has nothing to play.
  if (!song_clip_var) return exit_function();
  intro(song_clip_var, {btn_back_var});
}

void sing_class::start_song() {
  arm_back();
  // Only a Clip has frames to play; a still picture gives null here and is left alone.
  if (auto* bg = dynamic_cast<platform::Clip*>(bg_var.get())) bg->goto_and_play(1);
  song_clip_var->goto_and_play(1);
  watch(song_clip_var);
  if (main::instance) main::instance->stop_loading_function();
}

void sing_class::exit_function() {
  // Comes before the freeze below, so that intro() steps still pending find exiting_ set.
  if (!begin_exit("sing_class")) return;
  if (song_clip_var) {
    song_clip_var->goto_and_stop(song_clip_var->total_frames());
    if (auto* bg = dynamic_cast<platform::Clip*>(bg_var.get()))
      bg->goto_and_stop(song_clip_var->total_frames());
  }
  slide_out(main::stage_fullScreenHeight);
}

void sing_class::teardown() {
  drop(bg_var);
  // The frame listener holds a plain pointer to the clip, so it goes before the clip is released.
  watch(nullptr);
  if (song_clip_var) {
    // The clip stays with the holder: stopped, so that nothing of it plays on.
    song_clip_var->stop();
    // A clip that has meanwhile been given another parent stays there.
    if (song_clip_var->parent_ptr() == this) remove_child(song_clip_var);
    song_clip_var->set_mask(nullptr);
    song_clip_var.reset();
  }
  // Zero means not armed, so a later build() can arm its new button.
  back_listener_ = 0;
  drop(btn_back_var);
  set_mask(nullptr);
  drop(main_mask_var);
  drop(clip_mask_var);
  // Gives back the input that begin_exit() held under the same name.
  main::allow_click_function(true, "sing_class");
}

}  // namespace lendora
