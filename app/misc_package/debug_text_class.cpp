/*
 * Draws a log band and appends lines to it while writing is on. One flag, writing_var_, decides
 * both whether debug_function adds text and which colour the band has, and a click flips it. The
 * text field is made in build, so text sent before that is dropped.
 */
#include "app/misc_package/debug_text_class.h"

#include "app/main.h"
#include "platform/display/events.h"
#include "platform/display/text_field.h"

namespace lendora {

void debug_text_class::draw_band(uint32_t color) {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  auto& g = graphics();
  g.clear();
  g.begin_fill(color, 0.5);
  // On a screen 1200 wide the band runs from 620 to 1020, matching the text field's left edge and
  // width.
  g.draw_rect(w / 2 + 20, 0, w / 3, h);
  g.end_fill();
}

void debug_text_class::build() {
  draw_band(writing_var_ ? WRITING_COLOR : PAUSED_COLOR);
  set_mouse_enabled(true);
  set_mouse_children(true);
  // The field also marks the first build: a second click listener would flip the flag twice at one
  // tap.
  if (!text_var_) {
    double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
    text_var_ = std::make_shared<platform::TextField>();
    text_var_->set_multiline(true);
    text_var_->set_word_wrap(true);
    text_var_->set_text("Debugging starto.");
    text_var_->set_width(w / 3);
    text_var_->set_height(h);
    text_var_->set_x(w / 2 + 20);
    add_child(text_var_);
    // Lives as long as the overlay: it is built once and never torn down.
    add_listener(platform::event::click, [this](platform::Event&) { stop_writing_function(); });
  }
}

std::string debug_text_class::log_text() const {
  return text_var_ ? text_var_->text() : std::string();
}

void debug_text_class::debug_function(const std::string& text) {
  if (!writing_var_ || !text_var_) return;
  // The log is emptied before the new line is added, so that line survives the clearing.
  if (text_var_->text_height() > main::stage_fullScreenHeight) text_var_->set_text("");
  text_var_->append_text("\n" + text);
  if (auto app = main::instance; app && parent_ptr() == app) app->bring_to_top(this);
}

void debug_text_class::stop_writing_function() {
  writing_var_ = !writing_var_;
  draw_band(writing_var_ ? WRITING_COLOR : PAUSED_COLOR);
}

}  // namespace lendora
