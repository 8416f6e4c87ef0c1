/*
 * Checks the name, has the stage edit the focused field, then sends the key as an event to that
 * field or, without focus, to the stage. The edit is asked for before the event goes out.
 */
#include "platform/render/keys.h"

#include <array>

#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace platform {

bool press_key(Stage& stage, std::string_view name) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Enter", "Backspace", "Delete", "Tab", "Escape", "Left", "Right", "Up", "Down", "Home", "End", "Space"};
  bool known = name.size() == 1;
  for (auto n : kNames) known = known || n == name;
  if (!known) return false;

  // Fetched once, so the event goes to the field that was focused before the edit.
  auto field = stage.focus();
  if (field) {
    if (name == "Backspace")
      stage.key_backspace();
    else if (name == "Space")
      stage.type_text(" ");
    else if (name == "Enter")
      stage.type_text("\n");  // kept only by multiline fields
    else if (name.size() == 1)
      stage.type_text(name);
  }
  Event e(key_down_event, true);
  e.text = std::string(name);
  if (field)
    field->dispatch(e);
  else
    stage.dispatch(e);
  return true;
}

}  // namespace platform
