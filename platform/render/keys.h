// Named keys as the window's keyboard and scripted runs press them: editing
// keys act on the focused input field; every key is also sent to the focused
// field (or the stage) as a bubbling "keyDown" event whose text is the name.
#pragma once

#include <string_view>

namespace platform {

class Stage;

inline constexpr std::string_view key_down_event = "keyDown";

// "Enter", "Backspace", "Delete", "Tab", "Escape", "Left", "Right", "Up",
// "Down", "Home", "End", "Space", or one character. False for other names.
bool press_key(Stage& stage, std::string_view name);

}  // namespace platform
