#include "app/splash_screen_package/splash_screen_main_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/events.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

splash_screen_main_class::splash_screen_main_class() {
  add_listener(platform::event::added_to_stage, [this](platform::Event&) { on_added(); });
  add_listener(platform::event::removed_from_stage, [this](platform::Event&) { on_removed(); });
}

std::string splash_screen_main_class::logo_class_for(const std::string& app_level) {
  std::string own = "zov_ui.splash_" + app_level + "_logo_link";
  return ui_links::exists(own) ? own : "zov_ui.splash_logo_link";
}

void splash_screen_main_class::on_added() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  if (!splash_screen_var) {
    splash_screen_var = ui_links::create("zov_ui.splash_screen_link");
    if (splash_screen_var) {
      splash_screen_var->set_name("splash_screen_var");
      splash_screen_var->set_scale(w / splash_screen_var->width());
      splash_screen_var->set_position(w / 2 - splash_screen_var->width() / 2,
                                      h / 2 - splash_screen_var->height() / 2);
    }
  }
  if (!splash_logo_var) {
    splash_logo_var = ui_links::create(logo_class_for(statics::app_level));
    if (splash_logo_var) {
      splash_logo_var->set_name("splash_logo_var");
      splash_logo_var->set_scale((w / 2.3) / splash_logo_var->width());
      splash_logo_var->set_position(w / 2 - splash_logo_var->width() / 2, h / 2 - splash_logo_var->height());
    }
  }
  if (splash_screen_var) add_child(splash_screen_var);
  if (splash_logo_var) add_child(splash_logo_var);
}

void splash_screen_main_class::fade_this_function() {
  // The light engine: the screens' stop-all and complete-all must not cut
  // the fade short or leave the splash standing.
  platform::TweenOptions options;
  options.delay = FADE_DELAY_S;
  options.on_complete = [] {
    if (main::instance) main::instance->control_splash_screen_function(statics::REMOVE_STATIC);
  };
  platform::TweenEngine::light().to(shared_from_this(), FADE_S, {{"alpha", 0}}, std::move(options));
}

void splash_screen_main_class::on_removed() {
  if (splash_screen_var) remove_child(splash_screen_var);
  if (splash_logo_var) remove_child(splash_logo_var);
  splash_screen_var.reset();
  splash_logo_var.reset();
}

}  // namespace lendora
