/*
 * Builds the help screen once: a veil stretched over the stage, then the picture chosen by the
 * user's country value and scaled to the stage height. btn_close_var finds the close button inside
 * that picture, so it gives null until build has run.
 */
#include "app/say_preschool_package/speech_help_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/core/value.h"

namespace lendora {

speech_help_class::speech_help_class(double height_) : overall_height_var(height_) {}

std::string_view speech_help_class::help_class_for(const platform::Value& country) {
  // Loose equality: the stored text "1" counts as 1.
  return platform::loose_equals(country, platform::Value(1)) ? "common_ui.help_chi_linkage"
                                                             : "common_ui.help_eng_linkage";
}

void speech_help_class::build() {
  if (built_) return;
  built_ = true;
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  overall_height_var = h;
  attach<DisplayObject>(black_screen_var, "zov_ui.black_screen_link", "black_screen_var",
                        [&](DisplayObject& veil) {
                          veil.set_width(w);
                          veil.set_height(h);
                          veil.set_position(w / 2, h / 2);  // registered at its centre
                        });
  platform::Value country;
  // With no app or no user record the value keeps its default, which picks the English picture
  // unless it loosely equals 1.
  if (main::instance && main::instance->user_data_obj_var)
    country = main::instance->user_data_obj_var->get(statics::LOCAL_COUNTRY_STATIC);
  attach<DisplayObject>(help_var, help_class_for(country), "help_var", [&](DisplayObject& help) {
    // The scale comes first because the centring below reads the scaled width: a 400 by 500
    // picture on a 1000-high stage doubles to 800 wide.
    help.set_scale(overall_height_var / help.height());
    help.set_position(w / 2 - help.width() / 2, 0);
  });
}

std::shared_ptr<platform::DisplayObject> speech_help_class::btn_close_var() const {
  auto* picture = dynamic_cast<platform::Container*>(help_var.get());
  return picture ? picture->child_by_name("btn_close_var") : nullptr;
}

void speech_help_class::teardown() {}

}  // namespace lendora
