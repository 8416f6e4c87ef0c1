// A word or sentence as espeak-ng says it, as a WAV file made once per
// build and kept in a folder of the build tree. Tests run side by side, so
// each makes its own part file and renames it into place.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "platform/digest/md5.h"

namespace lendora_test {

inline std::filesystem::path spoken_wav(const std::string& text, const std::string& voice,
                                        const std::string& folder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(build_paths::binary) / folder;
  fs::create_directories(dir);
  fs::path out = dir / (platform::md5_hex(voice + "|" + text) + ".wav");
  if (!fs::exists(out)) {
    fs::path part = out;
    part += "." + std::to_string(::getpid()) + ".part";
    std::string command = "espeak-ng -v " + voice + " -w '" + part.string() + "' '" + text + "'";
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    std::error_code ec;
    fs::rename(part, out, ec);
    EXPECT_FALSE(ec) << ec.message();
  }
  return out;
}

}  // namespace lendora_test
