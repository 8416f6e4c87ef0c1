// What the application's fuzz targets share: one application object without
// a display, on a virtual clock, over a private storage folder of its own
// that each input starts from empty.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace fuzz {

struct AppState {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("lendora_fuzz_" + std::to_string(::getpid()));
  // Made anew for each input: the corpus tests run beside other tests that
  // make loops of their own, and a loop is current only while it lives.
  std::unique_ptr<platform::Runtime> runtime;
  std::unique_ptr<lendora::main> app;

  platform::TraceSink previous_trace;
  bool silenced = false;

  ~AppState() {
    app.reset();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (silenced) platform::set_trace_sink(previous_trace);
  }

  // An empty storage folder, a new loop and a new application object.
  lendora::main& fresh() {
    app.reset();
    runtime.reset();
    if (!silenced) previous_trace = platform::set_trace_sink({});
    silenced = true;
    platform::storage::set_private_dir(root);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root, ec);
    runtime = std::make_unique<platform::Runtime>();
    app = std::make_unique<lendora::main>();
    return *app;
  }
  std::string read(const std::string& relative) const {
    auto text = platform::storage::read_file(root / relative);
    return text ? *text : std::string();
  }
};

inline AppState& app_state() {
  static AppState state;
  return state;
}

}  // namespace fuzz
