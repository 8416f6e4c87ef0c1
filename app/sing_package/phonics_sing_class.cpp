/*
 * Plays two versions of one song in step while a switch button chooses which is seen. Both clips
 * start together from frame 1, and switching changes only their visibility, so the song carries on
 * from the same place. The clips are borrowed: leaving stops them, and teardown lets them go
 * without disposing of them.
 */
#include "app/sing_package/phonics_sing_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/sing_package/song_timing.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

// Uniformly to height `h`, from the scale it was handed over with.
void fit_height(platform::DisplayObject& o, double h) {
  // Multiplies the present scale instead of replacing it, because a clip may arrive already
  // scaled: scale 2 at height 400 with h 800 gives 4. A clip of zero height is left alone, which
  // avoids dividing by zero.
  if (o.height() > 0) o.set_scale(o.scale_y() * h / o.height());
}

}  // namespace

phonics_sing_class::phonics_sing_class(std::shared_ptr<platform::Clip> toggle_1,
                                       std::shared_ptr<platform::Clip> toggle_2, std::string bg_class)
    : toggle_1_var(std::move(toggle_1)),
      toggle_2_var(std::move(toggle_2)),
      bg_class_var(std::move(bg_class)) {}

void phonics_sing_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  exiting_ = false;
  // An animated background runs on its own from now on; a class the class
  // space does not have gives the grain picture.
  if (ui_links::exists(bg_class_var)) {
    attach<DisplayObject>(bg_var, bg_class_var, "bg_var",
                          [&](DisplayObject& bg) { bg.set_scale(w / bg.width()); });
  } else {
    attach<DisplayObject>(bg_var, "zov_ui.bg_grain_link", "bg_var", [&](DisplayObject& bg) {
      bg.set_width(w);
      bg.set_height(h);
    });
  }
  // Starts just above the screen with its lower edge at 0. The animated kind is scaled by width
  // alone, so its height may differ from the screen's and has to be read here.
  if (bg_var) bg_var->set_position(w / 2 - bg_var->width() / 2, -bg_var->height());
  for (auto* version : {toggle_1_var.get(), toggle_2_var.get()}) {
    if (!version) continue;
    fit_height(*version, h);
    version->set_position(w / 2 - version->width() / 2, h / 2 - version->height() / 2);
  }
  if (toggle_1_var) {
    // The first version starts transparent but visible; the second is hidden by visibility alone,
    // so a switch need not touch its alpha.
    toggle_1_var->set_alpha(0);
    toggle_1_var->set_visible(true);
    add_child(toggle_1_var);
  }
  if (toggle_2_var) {
    toggle_2_var->set_visible(false);
    add_child(toggle_2_var);
  }
  attach<platform::Clip>(btn_switch_var, "phonics_assets.song_case_switch_class", "btn_switch_var",
                         [&](platform::Clip& s) {
                           s.goto_and_stop(1);
                           s.set_scale(w / 12 / s.width());
                           s.set_position(g, h - s.height() - g);
                           s.set_alpha(0);
                         });
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    b.set_scale(w / 14 / b.width());
    b.set_position(w - b.width() - g, g);
    b.set_alpha(0);
  });
  // The id doubles as a flag: zero means not hooked, so building again does not make one tap
  // switch twice.
  if (btn_switch_var && !switch_listener_)
    switch_listener_ =
        listen(*btn_switch_var, platform::event::click, [this](platform::Event&) { switch_function(); });
  arm_back();
  // start_song uses the first version without a test, so a player lacking it leaves before the
  // intro.
  if (!toggle_1_var) return exit_function();
  intro(toggle_1_var, {btn_back_var, btn_switch_var});
}

void phonics_sing_class::start_song() {
  toggle_1_var->goto_and_play(1);
  if (toggle_2_var) toggle_2_var->goto_and_play(1);
  watch(toggle_1_var);
  if (main::instance) main::instance->stop_loading_function();
}

void phonics_sing_class::switch_function() {
  if (exiting_ || !btn_switch_var) return;
  // The button's frame is the only record of the choice: on frame 1 the first version shows, and a
  // tap moves to frame 2 and shows the second.
  bool to_second = btn_switch_var->current_frame() == 1;
  btn_switch_var->goto_and_stop(to_second ? 2 : 1);
  if (toggle_1_var) toggle_1_var->set_visible(!to_second);
  if (toggle_2_var) toggle_2_var->set_visible(to_second);
}

void phonics_sing_class::exit_function() {
  // A refused exit changes nothing, so the clips play on and the switch stays hooked.
  if (!begin_exit("phonics_sing_class")) return;
  if (switch_listener_) unlisten(switch_listener_);
  switch_listener_ = 0;
  if (toggle_1_var) toggle_1_var->stop();
  if (toggle_2_var) toggle_2_var->stop();
  slide_out(bg_var ? bg_var->height() : main::stage_fullScreenHeight);
}

void phonics_sing_class::teardown() {
  watch(nullptr);
  drop(bg_var);
  drop(btn_back_var);
  drop(btn_switch_var);
  // Zeroed because build hooks the switch only when its id is zero.
  back_listener_ = switch_listener_ = 0;
  // The versions stay with the holder: stopped, so that nothing plays on.
  for (auto* version : {&toggle_1_var, &toggle_2_var}) {
    if (!*version) continue;
    (*version)->stop();
    if ((*version)->parent_ptr() == this) remove_child(*version);
    version->reset();
  }
}

}  // namespace lendora
