// What the road tests share: the sample service on loopback, a private
// storage folder of the test's own, and a headless session of the
// application on the virtual clock driven by script lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "build_paths.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"
#include "tools/sample_service/service.h"

namespace road {

inline const std::string kPanel = "main/login_main_class/panel_var/";

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    service = lendora::tools::SampleService::start({}, &error);
    ASSERT_TRUE(service) << error;
    storage = std::filesystem::path(testing::TempDir()) / "road_storage";
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    platform::storage::set_private_dir(storage);
    platform::device::reset();
    shots = build_paths::road_shots;
  }
  void TearDown() override { std::filesystem::remove_all(storage); }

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
    ASSERT_EQ("", run(session,
                      "wait 4500\n"
                      "tap " +
                          kPanel +
                          "username_field_var\n"
                          "type ana\n"
                          "tap " +
                          kPanel +
                          "password_field_var\n"
                          "type apple7\n"
                          "wait 1000\n"));
  }
  // A typed login of the seeded pupil, ending in the container.
  void log_in(cli::Session& session) {
    type_credentials(session);
    ASSERT_EQ("", run(session, "tap " + kPanel + "btn_login_var\nwait 500\nexpect main/container visible\n"));
  }

  std::unique_ptr<lendora::tools::SampleService> service;
  std::filesystem::path storage;
  std::string shots;
};

}  // namespace road
