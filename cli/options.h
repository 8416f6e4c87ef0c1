// The command line of the lendora executable, parsed into one settings
// record that the rest of the program reads; nothing else looks at argv.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "build_paths.h"

namespace cli {

enum class RunMode { automatic, window, headless };
enum class DeviceKind { android, ios };

struct Settings {
  RunMode mode = RunMode::automatic;
  std::string storage_dir;                         // private storage
  std::string install_dir = build_paths::install;  // what was installed with the application
  std::string assets_dir = build_paths::assets;    // the asset libraries
  std::string server_url;                          // the service's base address; empty: the built-in default
  DeviceKind device = DeviceKind::android;
  int screen_width = 1024;
  int screen_height = 768;
  std::string script_file;
  std::string shots_dir;  // empty: the current folder
  uint64_t seed = 1;
  std::string trace_file;
  bool help = false;
};

struct ParsedOptions {
  std::optional<Settings> settings;  // absent when the command line was wrong
  std::string error;                 // why, when it was
};

// Reads an environment variable; empty optional when unset. Tests pass their
// own so that defaults do not depend on the machine.
using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;
EnvLookup process_env();

// The user's data folder for the application: $XDG_DATA_HOME/lendora, else
// ~/.local/share/lendora, else a folder in the current directory.
std::string default_storage_dir(const EnvLookup& env);
// Whether a desktop display is there to open a window on.
bool display_available(const EnvLookup& env);

// args excludes the program name. Both "--opt VALUE" and "--opt=VALUE".
ParsedOptions parse_options(const std::vector<std::string>& args, const EnvLookup& env);

// The mode a run actually takes: an explicit choice stands; otherwise a
// script runs headless, and without a display there is no window to open.
RunMode effective_mode(const Settings& settings, const EnvLookup& env);

std::string usage_text();
std::string_view device_name(DeviceKind kind);

}  // namespace cli
