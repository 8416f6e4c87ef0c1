// The application object without a display, on the virtual clock, with a
// private storage folder of the test's own: for the data side (user files,
// the user model, the score store), where no screen is built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml.h"
#include "tests/support/private_storage.h"

namespace lendora_test {

namespace fs = std::filesystem;

// The stored user files and replies the tests compare with.
inline std::string golden(const std::string& name) {
  std::string path = std::string(build_paths::source) + "/tests/app/misc_package/golden/" + name;
  auto text = platform::storage::read_file(path);
  EXPECT_TRUE(text) << name;
  return text ? *text : std::string();
}

inline platform::xml::Document parse(const std::string& text) {
  auto doc = platform::xml::Document::parse(text);
  EXPECT_TRUE(doc) << doc.error_text();
  return doc ? *doc : platform::xml::Document();
}

class AppFixture : public ::testing::Test {
 protected:
  static std::string golden(const std::string& name) { return lendora_test::golden(name); }
  static platform::xml::Document parse(const std::string& text) { return lendora_test::parse(text); }
  std::string file(const std::string& relative) const { return storage.read(relative); }
  bool exists(const std::string& relative) const { return storage.exists(relative); }

  PrivateStorage storage{"lendora_app"};
  fs::path root = storage.root();
  platform::Runtime runtime;
  lendora::main app;
};

}  // namespace lendora_test
