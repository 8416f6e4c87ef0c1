// An on-screen log for trying the application on a device: a half-clear
// band right of the screen's middle, one text a line. A tap pauses and
// resumes writing. Normal builds never make one.
#pragma once

#include <memory>
#include <string>

#include "platform/display/container.h"

namespace platform {
class TextField;
}

namespace lendora {

class debug_text_class : public platform::Container {
 public:
  static constexpr uint32_t WRITING_COLOR = 0x99FF00;
  static constexpr uint32_t PAUSED_COLOR = 0xCCFFFF;

  debug_text_class();

  void debug_function(const std::string& text);
  void stop_writing_function();

  bool writing() const { return writing_var_; }
  std::string log_text() const;

 private:
  void build();
  void draw_band(uint32_t color);

  std::shared_ptr<platform::TextField> text_var_;
  bool writing_var_ = true;
};

}  // namespace lendora
