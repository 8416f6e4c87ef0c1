// The splash: the start-up picture and logo over everything until the login
// screen or the bookshelf is ready; it then fades away by itself.
#pragma once

#include <memory>

#include "app/misc_package/screen.h"

namespace lendora {

class splash_screen_main_class : public Screen {
 public:
  static constexpr double FADE_DELAY_S = 2;
  static constexpr double FADE_S = 2;

  std::shared_ptr<platform::DisplayObject> splash_screen_var;
  std::shared_ptr<platform::DisplayObject> splash_logo_var;

  // Waits, fades out, then has main remove it; each call fades on its own.
  void fade_this_function();

  // The logo class for an app level: its own when the library has one.
  static std::string logo_class_for(const std::string& app_level);

 protected:
  void build() override;
  void teardown() override;
};

}  // namespace lendora
