/*
 * Exercises the simulated device: system text, installed version, permissions, soft keyboard,
 * accelerometer and opened addresses. Its state belongs to the process and is reached through free
 * functions, so the fixture resets it around each test. A test sets how the device should behave,
 * performs the action and then reads the recorded effects. Permission answers and acceleration
 * reports need the fixture's Runtime to turn, while keyboard events arrive without it.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/storage/storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { device::reset(); }
  void TearDown() override { device::reset(); }
  Runtime rt;
};

TEST_F(DeviceTest, OperatingSystemTextFollowsTheSetting) {
  EXPECT_NE(std::string::npos, device::os_text().find("Linux"));
  device::set_system(device::System::ios);
  EXPECT_NE(std::string::npos, device::os_text().find("iPhone OS"));
  EXPECT_EQ(std::string::npos, device::os_text().find("Linux"));
  // An explicit text takes precedence over the one derived from the chosen system.
  device::set_os_text("Linux 4.4");
  EXPECT_EQ("Linux 4.4", device::os_text());
}

TEST_F(DeviceTest, InstalledVersionFromTheDescriptorsNamespace) {
  // Without an argument, installed_version finds the descriptor through this install directory.
  storage::set_install_dir(build_paths::install);
  EXPECT_EQ("1.0.0", device::installed_version());

  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = fs::temp_directory_path() / ("lendora_device_" + std::to_string(::getpid()));
  struct Case {
    const char* xml;
    const char* version;
  };
  // The version counts when its element has the namespace of the root, compared by URI and not by
  // prefix. In the "urn:b" row the nested element inherits the other namespace, so its 9 is
  // ignored. A descriptor without any namespace works too, and broken XML gives an empty version.
  const Case cases[] = {
      {"<application xmlns=\"urn:a\"><versionNumber>2.1</versionNumber></application>", "2.1"},
      {"<a:application xmlns:a=\"urn:a\"><a:versionNumber>3.0</a:versionNumber></a:application>", "3.0"},
      // An element of another namespace is not the descriptor's.
      {"<application xmlns=\"urn:a\"><x:versionNumber xmlns:x=\"urn:other\">9</x:versionNumber>"
       "<versionNumber>4.2</versionNumber></application>",
       "4.2"},
      {"<application xmlns=\"urn:a\"><other "
       "xmlns=\"urn:b\"><versionNumber>9</versionNumber></other></application>",
       ""},
      {"<application><versionNumber>5</versionNumber></application>", "5"},
      {"<application xmlns=\"urn:a\"/>", ""},
      {"<application", ""},
  };
  for (const auto& c : cases) {
    // Nothing here creates the folder beforehand; write_file has to do it.
    ASSERT_TRUE(storage::write_file(dir / "application.xml", c.xml));
    EXPECT_EQ(c.version, device::installed_version(dir / "application.xml")) << c.xml;
  }
  EXPECT_EQ("", device::installed_version(dir / "missing.xml"));
  fs::remove_all(dir);
}

TEST_F(DeviceTest, PermissionsAnswerLaterAsScripted) {
  using device::Permission;
  EXPECT_EQ(device::state::granted, device::permission_state(Permission::microphone));
  // The state is what a query reports now, the answer is what the next request will bring; they
  // are set separately.
  device::set_permission_state(Permission::phone_state, device::state::unknown);
  device::set_permission_answer(Permission::phone_state, device::state::denied);
  std::vector<int> answers;
  device::request_permission(Permission::phone_state, [&](int s) { answers.push_back(s); });
  // With no answer scripted, the request is granted.
  device::request_permission(Permission::storage, [&](int s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());  // never inside the call
  // Delivers both answers in the order of the requests, and the denied one becomes the
  // permission's state.
  rt.drain();
  EXPECT_EQ((std::vector<int>{device::state::denied, device::state::granted}), answers);
  EXPECT_EQ(device::state::denied, device::permission_state(Permission::phone_state));
  EXPECT_EQ(1, device::permission_requests(Permission::phone_state));
  EXPECT_EQ(0, device::permission_requests(Permission::microphone));

  device::open_settings();
  EXPECT_EQ(1, device::settings_opened());
  device::exit_application();
  EXPECT_TRUE(device::exit_requested());
  EXPECT_TRUE(rt.quitting());
}

TEST_F(DeviceTest, SoftKeyboardEvents) {
  std::vector<device::KeyboardEvent> seen;
  auto id = device::on_keyboard([&](const device::KeyboardEvent& e) { seen.push_back(e); });
  // Set before the keyboard comes up, since the event carries the height.
  device::set_keyboard_height(420);
  device::activate_keyboard();
  device::deactivate_keyboard();
  device::deactivate_keyboard();  // already down: no event
  device::remove_keyboard_listener(id);
  device::activate_keyboard();
  ASSERT_EQ(2u, seen.size());
  EXPECT_TRUE(seen[0].active);
  EXPECT_EQ(420, seen[0].height);
  EXPECT_FALSE(seen[1].active);
}

TEST_F(DeviceTest, AccelerometerReportsEveryFrame) {
  std::vector<double> xs;
  auto id = device::on_acceleration([&](const device::Acceleration& a) { xs.push_back(a.x); });
  device::set_acceleration(0.5, -0.25);
  // Frames fall about every 41.7 ms. The extra millisecond carries the clock just past the first,
  // and the next advance just past the second, so each reading is reported once.
  rt.advance(1000.0 / 24 + 1);
  device::set_acceleration(1.8, 0);  // beyond 1 g when shaken
  rt.advance(1000.0 / 24);
  device::remove_acceleration_listener(id);
  rt.advance(200);
  EXPECT_EQ((std::vector<double>{0.5, 1.8}), xs);
}

TEST_F(DeviceTest, OnlyWebAddressesOpen) {
  // The scheme decides, in either letter case. Refused addresses are not added to opened_urls.
  EXPECT_TRUE(device::open_url("https://lending.example.com/update"));
  EXPECT_TRUE(device::open_url("HTTP://127.0.0.1/x"));
  EXPECT_FALSE(device::open_url("file:///etc/passwd"));
  EXPECT_FALSE(device::open_url("javascript:alert(1)"));
  EXPECT_FALSE(device::open_url(""));
  EXPECT_EQ((std::vector<std::string>{"https://lending.example.com/update", "HTTP://127.0.0.1/x"}),
            device::opened_urls());
}

}  // namespace
