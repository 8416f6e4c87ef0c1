// The help picture over the say menu: a black veil over the whole screen
// and the picture in the user's language, fitted to the screen height; its
// own close button is the picture's child btn_close_var.
#pragma once

#include <memory>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"

namespace lendora {

class speech_help_class : public Screen {
 public:
  explicit speech_help_class(double height_);

  // The picture class for a user record's "country" value.
  static std::string_view help_class_for(const platform::Value& country);

  std::shared_ptr<platform::DisplayObject> black_screen_var;
  std::shared_ptr<platform::DisplayObject> help_var;
  double overall_height_var = 0;
  std::shared_ptr<platform::DisplayObject> btn_close_var() const;

 protected:
  void build() override;
  void teardown() override;

 private:
  bool built_ = false;
};

}  // namespace lendora
