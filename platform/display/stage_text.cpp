// Temporary: focus and typing arrive with the text fields.
#include "platform/display/stage.h"

namespace platform {

std::shared_ptr<TextField> Stage::focus() const {
  return focus_.lock();
}
void Stage::set_focus(const std::shared_ptr<TextField>& field) {
  focus_ = field;
}
void Stage::type_text(std::string_view) {}
void Stage::key_backspace() {}
void Stage::on_click(const std::shared_ptr<DisplayObject>&) {}

}  // namespace platform
