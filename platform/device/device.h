// The device: facts (operating-system text, installed version, screen),
// runtime permissions, the soft keyboard, the accelerometer, opening a URL,
// leaving the application. This machine is no phone, so everything here is
// a setting or a script that tests and headless runs drive, with the desktop
// doing the real thing where it can (opening a URL). reset() restores the
// defaults between tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace platform::device {

void reset();

// ---- facts ----

enum class System { android, ios };
// The operating-system text: "Linux ..." stands for Android, "iPhone OS ..."
// for iOS; the system tests these substrings. Default: Android.
void set_system(System system);
void set_os_text(std::string text);
const std::string& os_text();

// The text of the `versionNumber` element of the application descriptor
// (an XML file whose root declares the descriptor's namespace), read in that
// namespace; "" when the file or the element is missing.
std::string installed_version(const std::filesystem::path& descriptor);
// The descriptor in the install directory: application.xml.
std::string installed_version();

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};
struct Screen {
  double full_width = 1024, full_height = 768;  // the full-screen size
  Rect visible{0, 0, 1024, 768};                // the visible bounds
  int resolution_x = 1024, resolution_y = 768;  // pixels
};
void set_screen(const Screen& screen);
const Screen& screen();

// ---- permissions ----

enum class Permission { microphone, phone_state, storage };
// The states as the system reads them: 1 granted, anything else refused.
namespace state {
inline constexpr int unknown = 0;
inline constexpr int granted = 1;
inline constexpr int denied = 2;
inline constexpr int denied_for_good = 3;
}  // namespace state

int permission_state(Permission p);
// Asks the user; the answer (a state) arrives later on the loop, and the
// state takes its value.
void request_permission(Permission p, std::function<void(int state)> answer);
// Scripts: the state before any request, and what a request answers.
void set_permission_state(Permission p, int state);
void set_permission_answer(Permission p, int state);
int permission_requests(Permission p);  // how many were asked

void open_settings();
int settings_opened();

// Leaves the application: the exit handler runs (by default the loop of the
// current runtime stops); tests read exit_requested().
void exit_application();
bool exit_requested();
void set_exit_handler(std::function<void()> handler);

// ---- soft keyboard ----

using ListenerId = uint64_t;
struct KeyboardEvent {
  bool active = false;
  double height = 0;  // of the keyboard's rectangle, in pixels
};
ListenerId on_keyboard(std::function<void(const KeyboardEvent&)> listener);
void remove_keyboard_listener(ListenerId id);
// Scripts and the stand-in (soft_keyboard.h): the keyboard comes up (with
// this height) or goes. Listeners hear exactly what it does: nothing when it
// is already where it is asked to be.
void set_keyboard_height(double height);
void activate_keyboard();
void deactivate_keyboard();
const KeyboardEvent& keyboard();

// ---- accelerometer ----

struct Acceleration {
  double x = 0, y = 0;  // in g; beyond ±1 g when shaken
};
// Listeners get the current values once per frame while any is registered.
ListenerId on_acceleration(std::function<void(const Acceleration&)> listener);
void remove_acceleration_listener(ListenerId id);
void set_acceleration(double x, double y);
const Acceleration& acceleration();

// ---- the system browser ----

// Opens an http or https address; anything else is refused. Every opened
// address is recorded; with real opening on (the desktop window) and
// xdg-open present, the desktop browser opens it.
Result<void> open_url(std::string_view url);
const std::vector<std::string>& opened_urls();
void set_open_urls_for_real(bool on);

// A hint that now is a good time to collect memory: nothing to do here.
inline void memory_hint(double /*threshold*/ = 0) {}

}  // namespace platform::device
