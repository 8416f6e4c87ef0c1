// A private storage folder of its own, a virtual-clock loop and an
// application object whose screen hooks only record what they were asked.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main.h"
#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/storage/storage.h"
#include "platform/xml/xml.h"

namespace lendora_test {

namespace fs = std::filesystem;

class RecordingMain : public lendora::main {
 public:
  std::vector<std::string> calls;
  bool login_screen = false;

  void show_loading_function() override { calls.push_back("show_loading"); }
  void stop_loading_function() override { calls.push_back("stop_loading"); }
  void update_error_function(int type, const std::string& id) override {
    calls.push_back("error " + std::to_string(type) + (id.empty() ? "" : " " + id));
  }
  void init_container_function() override { calls.push_back("init_container"); }
  void control_splash_screen_function(const std::string& verb) override { calls.push_back("splash " + verb); }
  bool login_screen_exists() const override { return login_screen; }
  void get_login_status(const std::string& status) override { calls.push_back("login_status " + status); }
  void update_switch_user_function(const std::string& reply) override {
    calls.push_back("switch_user " + reply);
  }
  void container_process_book_function(const std::string& t) override {
    calls.push_back("process_book " + t);
  }
  void set_setting_read_all_var(bool v) override {
    calls.push_back(std::string("read_all_flag ") + (v ? "1" : "0"));
  }
  void process_class_list_function(const std::string& status,
                                   const std::optional<platform::xml::Document>& list) override {
    calls.push_back("class_list " + (list ? std::string("<") + list->root().name() + ">" : status));
  }
  void process_application_function(const std::string& reply) override {
    calls.push_back("application " + reply);
  }
  void pre_process_device_data_function(const std::string& reply) override {
    calls.push_back("pre_process " + reply);
  }
};

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("lendora_app_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    platform::storage::set_private_dir(root);
  }
  void TearDown() override { fs::remove_all(root); }

  static std::string golden_dir() {
    return std::string(build_paths::source) + "/tests/app/misc_package/golden/";
  }
  static std::string golden(const std::string& name) {
    auto text = platform::storage::read_file(golden_dir() + name);
    EXPECT_TRUE(text) << name;
    return text ? *text : std::string();
  }
  static platform::xml::Document parse(const std::string& text) {
    auto doc = platform::xml::Document::parse(text);
    EXPECT_TRUE(doc) << doc.error_text();
    return doc ? *doc : platform::xml::Document();
  }
  std::string file(const std::string& relative) const {
    auto text = platform::storage::read_file(root / relative);
    return text ? *text : std::string("<missing>");
  }
  bool exists(const std::string& relative) const { return fs::exists(root / relative); }

  platform::Runtime runtime;
  fs::path root;
  RecordingMain app;
};

}  // namespace lendora_test
