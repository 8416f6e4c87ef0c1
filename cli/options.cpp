/*
 * Turns the argument strings into either a complete Settings record or one error message, and
 * picks defaults from the environment. parse_options starts from the defaults, walks the arguments
 * once from left to right and returns at the first mistake, so a caller gets no half-filled
 * record. The environment is reached only through the lookup passed in, which process_env supplies
 * for a real run. effective_mode is applied to the finished record, because the choice depends on
 * options that may come in any order.
 */
#include "cli/options.h"

#include <charconv>
#include <cstdlib>

namespace cli {
namespace {

bool parse_u64(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  // from_chars skips no spaces and takes no sign, and reports overflow through ec. Comparing end
  // with the end of the text refuses trailing characters, so "12x" fails though 12 was read.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parse_screen(std::string_view text, int& w, int& h) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  uint64_t a = 0, b = 0;
  // Splitting at the first x leaves "20x30" as the height of "10x20x30", which is then refused as
  // not a number.
  if (!parse_u64(text.substr(0, x), a) || !parse_u64(text.substr(x + 1), b)) return false;
  // A cairo image is at most 32767 pixels a side.
  if (a == 0 || b == 0 || a > 16384 || b > 16384) return false;
  // The outputs are written only once both sides have passed, and the bound above makes the casts
  // to int lossless.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Options that take a value, in the order usage_text lists them.
const std::vector<std::string_view> kValued = {"--storage", "--install", "--assets", "--server", "--device",
                                               "--screen",  "--script",  "--shots",  "--seed",   "--trace"};

// Decides whether parse_options fetches a value. An option whose branch there reads *value must be
// in kValued, or that branch would dereference an empty optional.
bool takes_value(std::string_view name) {
  for (auto v : kValued)
    if (v == name) return true;
  return false;
}

}  // namespace

EnvLookup process_env() {
  return [](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a null character, which getenv requires, hence the copy.
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

std::string default_storage_dir(const EnvLookup& env) {
  // A variable set to nothing counts as unset, otherwise the result would be "/lendora" at the
  // root of the file system.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/lendora";
  if (auto home = env("HOME"); home && !home->empty()) return *home + "/.local/share/lendora";
  return "lendora-data";
}

// Looks only at the variables and connects to nothing, so opening a window can still fail
// afterwards.
bool display_available(const EnvLookup& env) {
  auto set = [&](std::string_view name) {
    auto v = env(name);
    return v && !v->empty();
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::string_view device_name(DeviceKind kind) {
  return kind == DeviceKind::ios ? "ios" : "android";
}

ParsedOptions parse_options(const std::vector<std::string>& args, const EnvLookup& env) {
  Settings s;
  s.storage_dir = default_storage_dir(env);
  auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
  bool mode_given = false;

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (takes_value(name)) {
      // "--storage=" has a value, an empty one, so it does not take the next argument. Without an
      // equals sign the next argument is taken whatever it looks like: "--script --headless" names
      // a script file "--headless".
      if (!value) {
        if (i + 1 >= args.size()) return fail(name + " needs a value");
        value = args[++i];
      }
    } else if (value) {
      return fail(name + " takes no value");
    }

    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a mistake later in the line is still reported instead of
      // the help.
      s.help = true;
    } else if (name == "--window" || name == "--headless") {
      RunMode m = name == "--window" ? RunMode::window : RunMode::headless;
      // Repeating the same mode is accepted; only two different ones clash.
      if (mode_given && s.mode != m) return fail("--window and --headless exclude each other");
      s.mode = m;
      mode_given = true;
    } else if (name == "--storage") {
      if (value->empty()) return fail("--storage needs a folder");
      s.storage_dir = *value;
    } else if (name == "--install") {
      if (value->empty()) return fail("--install needs a folder");
      s.install_dir = *value;
    } else if (name == "--assets") {
      if (value->empty()) return fail("--assets needs a folder");
      s.assets_dir = *value;
    } else if (name == "--server") {
      if (value->find("://") == std::string::npos)
        return fail("--server needs an address like http://host:port/path/");
      s.server_url = *value;
    } else if (name == "--device") {
      if (*value == "android")
        s.device = DeviceKind::android;
      else if (*value == "ios")
        s.device = DeviceKind::ios;
      else
        return fail("--device is android or ios, not '" + *value + "'");
    } else if (name == "--screen") {
      if (!parse_screen(*value, s.screen_width, s.screen_height))
        return fail("--screen is WIDTHxHEIGHT (e.g. 1024x768), not '" + *value + "'");
    } else if (name == "--script") {
      s.script_file = *value;
    } else if (name == "--shots") {
      s.shots_dir = *value;
    } else if (name == "--seed") {
      if (!parse_u64(*value, s.seed)) return fail("--seed is a whole number, not '" + *value + "'");
    } else if (name == "--trace") {
      s.trace_file = *value;
    } else {
      // Quotes the argument as typed; i still points at it, since only options that take a value
      // move it on.
      return fail("unknown option '" + args[i] + "' (see --help)");
    }
  }
  return ParsedOptions{std::move(s), {}};
}

RunMode effective_mode(const Settings& settings, const EnvLookup& env) {
  // The order of the tests matters: "--window" with a script gives a window, while a script alone
  // runs headless even where a display exists.
  if (settings.mode != RunMode::automatic) return settings.mode;
  if (!settings.script_file.empty()) return RunMode::headless;
  return display_available(env) ? RunMode::window : RunMode::headless;
}

std::string usage_text() {
  return std::string(
             "usage: lendora [options]\n"
             "       lendora recognise --dict FILE (--gram FILE... | --lm FILE) [--am DIR] [--threshold X] "
             "WAV...\n"
             "                               (the speech recogniser on its own)\n"
             "\n"
             "  --window          open a desktop window (the default when a display is available)\n"
             "  --headless        run without a window, on the virtual clock\n"
             "  --storage DIR     private storage (default $XDG_DATA_HOME/lendora or "
             "~/.local/share/lendora)\n"
             "  --install DIR     the install folder (default ") +
         build_paths::install +
         ")\n"
         "  --assets DIR      the asset libraries zov_ui, common_ui and preschool_games, one folder\n"
         "                    each (default " +
         build_paths::assets +
         ")\n"
         "  --server URL      the service's base address\n"
         "  --device android|ios   the device to act as (operating-system text, permissions)\n"
         "  --screen WxH      stage size in pixels (default 1024x768)\n"
         "  --script FILE     run a script of input and checks (see docs/scripts.md); implies --headless\n"
         "                    unless --window is given\n"
         "  --shots DIR       where shot lines and F12 write PNG screenshots (default: current folder)\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --trace FILE      append the diagnostic trace to FILE instead of standard error\n"
         "  --help            this text\n"
         "\n"
         "Exit status: 0 on success, 1 when a script check failed or the run could not start,\n"
         "2 for a wrong command line.\n";
}

}  // namespace cli
