/*
 * Stands in for a phone's system services, with settings that callers supply and requests that are
 * recorded for them to inspect. The state lives in one object without a lock, so calls belong on
 * the loop's thread. Keyboard changes reach listeners at once, permission answers are posted to
 * the runtime, and acceleration is delivered each frame by a hook that goes when the last listener
 * is removed. The installed version is the exception: it is read from an XML descriptor.
 */
#include "platform/device/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <thread>

#include "platform/core/runtime.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml.h"

extern char** environ;

namespace platform::device {
namespace {

constexpr const char* kAndroidText = "Linux 5.10 (stand-in Android device)";
constexpr const char* kIosText = "iPhone OS 16.0 (stand-in iOS device)";

// The defaults here are what reset() restores, so new device state belongs in this struct.
// permission_state is what the program holds now; permission_answer is what its next request will
// be told.
struct State {
  std::string os_text = kAndroidText;
  Screen screen;
  std::map<Permission, int> permission_state;
  std::map<Permission, int> permission_answer;
  std::map<Permission, int> requests;
  int settings_opened = 0;
  bool exit_requested = false;
  std::function<void()> exit_handler;
  KeyboardEvent keyboard;
  double keyboard_height = 300;
  std::map<ListenerId, std::function<void(const KeyboardEvent&)>> keyboard_listeners;
  Acceleration acceleration;
  std::map<ListenerId, std::function<void(const Acceleration&)>> acceleration_listeners;
  Runtime* hook_runtime = nullptr;
  HookId hook = 0;
  std::vector<std::string> opened;
  bool open_for_real = false;
  ListenerId next_id = 1;
};

State& s() {
  static State state;
  return state;
}

// Looks up without inserting, so asking about a permission leaves the maps unchanged.
int state_of(const std::map<Permission, int>& m, Permission p, int fallback) {
  auto it = m.find(p);
  return it == m.end() ? fallback : it->second;
}

// The namespace a prefix stands for at `n`: the nearest xmlns declaration.
std::string namespace_of(xml::Node n, std::string_view prefix) {
  std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  // Walks from the node itself up through its parents, so an inner declaration wins over an outer
  // one. With none found the namespace is empty.
  for (; n; n = n.parent())
    if (auto v = n.attribute(attr)) return *v;
  return {};
}

std::pair<std::string, std::string> split_name(const std::string& qualified) {
  auto colon = qualified.find(':');
  if (colon == std::string::npos) return {"", qualified};
  return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

void ensure_acceleration_hook() {
  auto& st = s();
  if (!Runtime::has_current()) return;
  Runtime& rt = Runtime::current();
  // A hook belongs to one runtime, so it is registered again when another runtime has become
  // current. With the same runtime, a second hook would deliver every reading twice.
  if (st.hook && st.hook_runtime == &rt) return;
  st.hook_runtime = &rt;
  // Before enter-frame listeners, so a frame's motion uses this frame's tilt.
  st.hook = rt.add_frame_hook(FrameOrder::enter_frame - 10, [] {
    // Iterating over a copy lets a listener add or remove listeners while it runs. The lookup in
    // the live map skips one that an earlier listener has just removed, and one added now waits
    // for the next frame.
    auto listeners = s().acceleration_listeners;
    Acceleration a = s().acceleration;
    for (auto& [id, fn] : listeners)
      if (s().acceleration_listeners.count(id)) fn(a);
  });
}

void drop_acceleration_hook() {
  auto& st = s();
  // The stored pointer is only compared, never followed, because that runtime may already be gone.
  // In that case the id is simply forgotten.
  if (st.hook && Runtime::has_current() && &Runtime::current() == st.hook_runtime)
    Runtime::current().remove_frame_hook(st.hook);
  st.hook = 0;
  st.hook_runtime = nullptr;
}

void tell_keyboard() {
  // As with acceleration, a copy is walked and removed listeners are skipped. The event is copied
  // too, so each listener gets the same one even if another changes the keyboard meanwhile.
  auto listeners = s().keyboard_listeners;
  KeyboardEvent e = s().keyboard;
  for (auto& [id, fn] : listeners)
    if (s().keyboard_listeners.count(id)) fn(e);
}

bool on_path(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // Empty entries in PATH are skipped, so the current directory is not searched on their
    // account.
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

void reset() {
  // The hook must go first, since the assignment below wipes the id and runtime needed to remove
  // it. Listener ids start again at 1, so ids from before a reset must not be used afterwards.
  drop_acceleration_hook();
  s() = State();
}

void set_system(System system) {
  s().os_text = system == System::android ? kAndroidText : kIosText;
}

void set_os_text(std::string text) {
  s().os_text = std::move(text);
}

const std::string& os_text() {
  return s().os_text;
}

std::string installed_version(const std::filesystem::path& descriptor) {
  auto doc = xml::Document::load_file(descriptor);
  if (!doc) return {};
  xml::Node root = doc->root();
  // The version element must share the root's namespace, whatever prefix either uses. A
  // versionNumber from some other namespace is passed over.
  std::string own = namespace_of(root, split_name(root.name()).first);
  for (const auto& n : root.descendants("")) {
    auto [prefix, local] = split_name(n.name());
    if (local == "versionNumber" && namespace_of(n, prefix) == own) return n.text();
  }
  return {};
}

std::string installed_version() {
  return installed_version(storage::install_root() + "application.xml");
}

void set_screen(const Screen& screen) {
  s().screen = screen;
}

const Screen& screen() {
  return s().screen;
}

int permission_state(Permission p) {
  // A permission nobody has set counts as granted.
  return state_of(s().permission_state, p, state::granted);
}

void request_permission(Permission p, std::function<void(int)> answer) {
  ++s().requests[p];
  // The answer is fixed at the time of the request, so a later set_permission_answer() affects
  // only later requests. The state changes just before the callback runs, and until then
  // permission_state() gives the old value. A current runtime is required.
  int result = state_of(s().permission_answer, p, state::granted);
  Runtime::current().post([p, result, answer = std::move(answer)] {
    s().permission_state[p] = result;
    if (answer) answer(result);
  });
}

void set_permission_state(Permission p, int value) {
  s().permission_state[p] = value;
}

void set_permission_answer(Permission p, int value) {
  s().permission_answer[p] = value;
}

int permission_requests(Permission p) {
  return state_of(s().requests, p, 0);
}

void open_settings() {
  ++s().settings_opened;
}

int settings_opened() {
  return s().settings_opened;
}

void exit_application() {
  // Set before the handler runs, so exit_requested() is already true inside it. A handler replaces
  // quitting the loop; it does not add to it.
  s().exit_requested = true;
  if (s().exit_handler) {
    s().exit_handler();
  } else if (Runtime::has_current()) {
    Runtime::current().quit();
  }
}

bool exit_requested() {
  return s().exit_requested;
}

void set_exit_handler(std::function<void()> handler) {
  s().exit_handler = std::move(handler);
}

ListenerId on_keyboard(std::function<void(const KeyboardEvent&)> listener) {
  ListenerId id = s().next_id++;
  s().keyboard_listeners[id] = std::move(listener);
  return id;
}

void remove_keyboard_listener(ListenerId id) {
  s().keyboard_listeners.erase(id);
}

void set_keyboard_height(double height) {
  // Nobody is told here. With the keyboard up at 300, setting 250 is reported only by the next
  // activate_keyboard().
  s().keyboard_height = height;
}

void activate_keyboard() {
  // A keyboard already up at this height does nothing, so reports nothing.
  if (s().keyboard.active && s().keyboard.height == s().keyboard_height) return;
  // The state changes before listeners run, so keyboard() agrees with the event they receive.
  s().keyboard = {true, s().keyboard_height};
  tell_keyboard();
}

void deactivate_keyboard() {
  if (!s().keyboard.active) return;
  s().keyboard = {false, 0};
  tell_keyboard();
}

const KeyboardEvent& keyboard() {
  return s().keyboard;
}

ListenerId on_acceleration(std::function<void(const Acceleration&)> listener) {
  // Keyboard and acceleration listeners draw ids from the same counter, so an id of one kind never
  // matches a listener of the other.
  ListenerId id = s().next_id++;
  s().acceleration_listeners[id] = std::move(listener);
  ensure_acceleration_hook();
  return id;
}

void remove_acceleration_listener(ListenerId id) {
  s().acceleration_listeners.erase(id);
  if (s().acceleration_listeners.empty()) drop_acceleration_hook();
}

void set_acceleration(double x, double y) {
  s().acceleration = {x, y};
}

const Acceleration& acceleration() {
  return s().acceleration;
}

Result<void> open_url(std::string_view url) {
  std::string text(url);
  auto lower = text.substr(0, 8);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
    return make_error("refused to open \"" + text + "\": only http and https addresses open");
  // The length is given because the set begins with a zero character, which would otherwise end
  // the literal and leave nothing to search for.
  if (text.find_first_of(std::string_view("\0\n\r", 3)) != std::string::npos)
    return make_error("refused to open an address with control characters");
  // Accepted addresses are recorded whether or not a program is started for them.
  s().opened.push_back(text);
  if (s().open_for_real && on_path("xdg-open")) {
    // No shell: the address goes to the program as one argument.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), text.data(), nullptr};
    // The detached thread collects the child's exit status, so the child does not linger as a
    // zombie and the loop need not wait for it.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
      std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  }
  return {};
}

const std::vector<std::string>& opened_urls() {
  return s().opened;
}

void set_open_urls_for_real(bool on) {
  s().open_for_real = on;
}

}  // namespace platform::device
