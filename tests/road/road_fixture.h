// What the road tests share: the sample service on loopback, a private
// storage folder of the test's own, a headless session of the application
// on the virtual clock driven by script lines, and script text written as
// the script it is.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"
#include "tests/support/private_storage.h"
#include "tools/sample_service/service.h"

namespace road {

inline const std::string kPanel = "main/login_main_class/panel_var/";

// Script text as it reads, one command a line (the runner ignores the
// indentation), with names for what a line would otherwise splice in:
// $panel is the login screen's panel, $error the error panel's messages,
// and each $name of `values` its value. "$$" is a dollar sign; any other
// $name fails the test.
//
//   run(*session, road::script(R"(
//     tap $panel/username_field_var
//     type ana
//     expect $error/message_text_var frame frame_error_$type
//   )", {{"type", "13"}}));
inline std::string script(std::string_view text,
                          std::vector<std::pair<std::string, std::string>> values = {}) {
  values.emplace_back("panel", "main/login_main_class/panel_var");
  values.emplace_back("error", "main/error_container_class/error_messages_var");
  auto is_name = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '$') {
      out += '$';
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && is_name(text[end])) ++end;
    std::string name(text.substr(i + 1, end - i - 1));
    auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (value == values.end()) {
      ADD_FAILURE() << "script names no value $" << name;
      out += text.substr(i, end - i);
    } else {
      out += value->second;
    }
    i = end - 1;
  }
  return out;
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    service = lendora::tools::SampleService::start({}, &error);
    ASSERT_TRUE(service) << error;
    platform::device::reset();
    shots = build_paths::road_shots;
  }

  std::unique_ptr<cli::Session> open(cli::DeviceKind device = cli::DeviceKind::android, int width = 1024,
                                     int height = 768) {
    cli::Settings s;
    s.screen_width = width;
    s.screen_height = height;
    s.mode = cli::RunMode::headless;
    s.server_url = service->api_url();
    s.storage_dir = storage.string();
    s.shots_dir = shots;
    s.device = device;
    // What the executable sets before its session (cli/run.cpp): the storage
    // comes from private_storage, the installed files from here.
    platform::storage::set_install_dir(s.install_dir);
    return std::make_unique<cli::Session>(s, platform::ClockKind::virtual_clock);
  }
  // Runs script lines; the empty outcome when every line passed.
  cli::Outcome run(cli::Session& session, std::string_view text) {
    auto parsed = cli::parse_script(text, "road.script");
    if (!parsed.script) return parsed.error;
    auto r = cli::run_script(session, *parsed.script);
    return r.exit_status == 0 ? cli::Outcome() : r.message;
  }
  int requests_to(const std::string& endpoint) {
    int n = 0;
    for (auto& r : service->requests()) n += r.path.ends_with(endpoint);
    return n;
  }
  // After a first start: the seeded pupil's name and password typed into the
  // login screen's fields.
  void type_credentials(cli::Session& session) {
    ASSERT_EQ("", run(session, script(R"(
      wait 4500
      tap $panel/username_field_var
      type ana
      tap $panel/password_field_var
      type apple7
      wait 1000
    )")));
  }
  // A typed login of the seeded pupil, ending in the container.
  void log_in(cli::Session& session) {
    type_credentials(session);
    ASSERT_EQ("", run(session, script(R"(
      tap $panel/btn_login_var
      wait 500
      expect main/container visible
    )")));
  }

  // A typed login of that pupil after the first start, ending in the container.
  void log_in_as(cli::Session& session, const std::string& login, const std::string& password) {
    ASSERT_EQ("", run(session, script(R"(
      wait 4500
      tap $panel/username_field_var
      type $login
      tap $panel/password_field_var
      type $password
      tap $panel/btn_login_var
      wait 500
      expect main/container visible
    )",
                                      {{"login", login}, {"password", password}})));
  }

  lendora_test::PrivateStorage private_storage{"road_storage"};
  std::filesystem::path storage = private_storage.root();
  std::unique_ptr<lendora::tools::SampleService> service;
  std::string shots;
};

}  // namespace road
