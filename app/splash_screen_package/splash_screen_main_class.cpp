/*
 * Puts a full-width picture and a logo on the screen and later fades them out together. build()
 * picks the logo through logo_class_for(); fade_this_function() animates the whole screen, not its
 * parts, and on completion has main remove it.
 */
#include "app/splash_screen_package/splash_screen_main_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

// Level "kindergarten" gives "zov_ui.splash_kindergarten_logo_link"; a level with no link of its
// own gets the common logo.
std::string splash_screen_main_class::logo_class_for(const std::string& app_level) {
  std::string own = "zov_ui.splash_" + app_level + "_logo_link";
  return ui_links::exists(own) ? own : "zov_ui.splash_logo_link";
}

void splash_screen_main_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<DisplayObject>(splash_screen_var, "zov_ui.splash_screen_link", "splash_screen_var",
                        [&](DisplayObject& picture) {
                          picture.set_scale(w / picture.width());
                          // Centring lets a tall picture overhang equally: scaled to 800 on a 600
                          // high screen, it sits at y = -100.
                          picture.set_position(w / 2 - picture.width() / 2, h / 2 - picture.height() / 2);
                        });
  attach<DisplayObject>(splash_logo_var, logo_class_for(statics::app_level), "splash_logo_var",
                        [&](DisplayObject& logo) {
                          logo.set_scale((w / 2.3) / logo.width());
                          // Subtracting the full height puts the logo's lower edge on the screen's
                          // middle line.
                          logo.set_position(w / 2 - logo.width() / 2, h / 2 - logo.height());
                        });
}

void splash_screen_main_class::fade_this_function() {
  // The light engine: the screens' stop-all and complete-all must not cut
  // the fade short or leave the splash standing.
  platform::TweenOptions options;
  // The delay and the fade add up to four seconds between the call and the removal.
  options.delay = FADE_DELAY_S;
  options.on_complete = [] {
    if (main::instance) main::instance->control_splash_screen_function(statics::REMOVE_STATIC);
  };
  platform::TweenEngine::light().to(shared_from_this(), FADE_S, {{"alpha", 0}}, std::move(options));
}

void splash_screen_main_class::teardown() {
  drop(splash_screen_var);
  drop(splash_logo_var);
}

}  // namespace lendora
