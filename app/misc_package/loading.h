// The loading overlay: a white veil with a progress bar over everything,
// shown while long work runs. main drives it through show_loading_function,
// animate_loading_function and stop_loading_function, which also take the
// application's input lock.
#pragma once

#include <memory>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

class loading : public Screen {
 public:
  static constexpr double HIDE_DELAY_S = 0.1;

  std::shared_ptr<platform::DisplayObject> loading_bar_var;
  double full_length_var = 0;

  void show_fill_function();
  void animate_fill_function(double progress);
  void stop_fill_function();
  void hide_fill_function();

  std::shared_ptr<platform::DisplayObject> fill() const;

 protected:
  void build() override;

 private:
  void cancel_pending_hide();

  std::vector<std::shared_ptr<platform::Tween>> pending_hides_;
};

}  // namespace lendora
