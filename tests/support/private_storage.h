// The private storage folder of the running test: a folder of its own
// under the test process's temporary folder, made the application's private
// storage while the test runs and removed after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/storage.h"

namespace lendora_test {

class PrivateStorage {
 public:
  explicit PrivateStorage(std::string_view prefix = "storage")
      : root_(std::filesystem::path(::testing::TempDir()) /
              (std::string(prefix) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    platform::storage::set_private_dir(root_);
  }
  ~PrivateStorage() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  PrivateStorage(const PrivateStorage&) = delete;
  PrivateStorage& operator=(const PrivateStorage&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return root_ / relative; }

  // Writes a file below the folder, making the folders on its way.
  void write(const std::string& relative, std::string_view text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    auto written = platform::storage::write_file(root_ / relative, text);
    EXPECT_TRUE(written) << relative << ": " << written.error_text();
  }
  // The text of a file below the folder; "<missing>" when it cannot be read.
  std::string read(const std::string& relative) const {
    auto text = platform::storage::read_file(root_ / relative);
    return text ? *text : std::string("<missing>");
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }
  void remove(const std::string& relative) const { std::filesystem::remove_all(root_ / relative); }

 private:
  std::filesystem::path root_;
};

}  // namespace lendora_test
