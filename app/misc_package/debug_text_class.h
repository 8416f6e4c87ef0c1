// An on-screen log for trying the application on a device: a half-clear
// band right of the screen's middle, one text a line. A tap pauses and
// resumes writing. Normal builds never make one.
#pragma once

#include <memory>
#include <string>

#include "app/misc_package/screen.h"

namespace platform {
class TextField;
}

namespace lendora {

class debug_text_class : public Screen {
 public:
  static constexpr uint32_t WRITING_COLOR = 0x99FF00;
  static constexpr uint32_t PAUSED_COLOR = 0xCCFFFF;

  void debug_function(const std::string& text);
  void stop_writing_function();

  bool writing() const { return writing_var_; }
  std::string log_text() const;

 protected:
  void build() override;

 private:
  void draw_band(uint32_t color);

  std::shared_ptr<platform::TextField> text_var_;
  bool writing_var_ = true;
};

}  // namespace lendora
