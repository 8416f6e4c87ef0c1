// The road from a first start to the after-login holder, as a child takes
// it, against the sample service on loopback and on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/statics.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/service.h"

using namespace cli;
using road::script;
namespace fs = std::filesystem;

namespace {

// A file that cannot be read comes back as an empty string, so a search for text that must be in
// it fails instead of crashing.
std::string read(const fs::path& p) {
  auto text = platform::storage::read_file(p);
  return text ? text.value() : std::string();
}

class LoginRoad : public road::RoadTest {};

}  // namespace

TEST_F(LoginRoad, TypedLoginWrongThenRightOpensTheContainer) {
  // Set up before the session opens, so that the search for the password at the end covers the
  // trace from the start on.
  platform::TraceCapture trace;
  auto session = open();
  // The splash fades over the login screen from 2 s to 4 s.
  ASSERT_EQ("", run(*session, script(R"(
    wait 500
    expect main/splash_screen_main_class visible
    wait 4000
    expect main/splash_screen_main_class absent
    expect $panel visible
    shot login_screen
    expect $panel/username_field_var text "Enter User ID"
    expect $panel/error_message_var hidden
    tap $panel/username_field_var
    type "ana !"
    expect $panel/username_field_var text "ana"
    tap $panel/password_field_var
    type wrong1
    tap $panel/btn_login_var
    wait 500
    expect $panel/error_message_var frame frame_invalid visible
    expect $panel/btn_login_var visible
    shot login_refused
  )")));
  // A refused login must leave nothing behind, not even the folder.
  EXPECT_FALSE(fs::exists(storage / "xml"));
  // Six Backspaces take out the six characters of wrong1, so that apple7 is not typed after it.
  ASSERT_EQ("", run(*session, script(R"(
    tap $panel/password_field_var
    key Backspace
    key Backspace
    key Backspace
    key Backspace
    key Backspace
    key Backspace
    type apple7
    tap $panel/btn_login_var
    wait 500
    expect main/container visible
    expect main/login_main_class absent
    expect main/container/version_tag visible
    shot container
  )")));
  EXPECT_TRUE(fs::exists(storage / "xml/user_data.xml"));
  EXPECT_TRUE(fs::exists(storage / "xml/user_borrowed.xml"));
  EXPECT_NE(std::string::npos, read(storage / "xml/user_data.xml").find("userid=\"ana\""));
  // One request for the refused login and one for the accepted one.
  EXPECT_GE(requests_to("bookLogin.php"), 2);
  // The typed password is in no file and in no trace line.
  for (auto& entry : fs::recursive_directory_iterator(storage))
    if (entry.is_regular_file()) {
      EXPECT_EQ(std::string::npos, read(entry.path()).find("apple7")) << entry.path();
    }
  for (auto& line : trace.lines()) EXPECT_EQ(std::string::npos, line.find("apple7")) << line;
  // The error panel as a child sees it.
  lendora::main::instance->update_error_function(lendora::statics::ERROR_TYPE_CONNECTION, "101");
  ASSERT_EQ("", run(*session, script(R"(
    expect $error visible
    shot error_panel
  )")));
}

// The screens are laid out on the screen's own size: at twice the pixels
// the login screen and the error panel keep their places and look the same.
TEST_F(LoginRoad, TheLoginScreenAndTheErrorPanelAtTwiceTheSize) {
  // The 4500 ms wait passes the end of the splash at 4 s, so the picture shows the login screen
  // alone.
  auto session = open(DeviceKind::android, 2048, 1536);
  ASSERT_EQ("", run(*session, script(R"(
    wait 4500
    expect $panel visible
    shot login_screen_2048x1536
  )")));
  // The panel is raised directly, without a failing request to the service.
  lendora::main::instance->update_error_function(lendora::statics::ERROR_TYPE_CONNECTION, "101");
  ASSERT_EQ("", run(*session, script(R"(
    expect $error visible
    shot error_panel_2048x1536
  )")));
  for (auto name : {"login_screen_2048x1536.png", "error_panel_2048x1536.png"})
    EXPECT_TRUE(fs::exists(fs::path(shots) / name)) << name;
}

TEST_F(LoginRoad, RestartLogsInAutomaticallyFromTheStoredFiles) {
  {
    // The block ends this session before the next one opens. Its files stay in storage, and they
    // are what the restarts below log in from.
    auto first = open();
    log_in(*first);
  }
  std::string stored = read(storage / "xml/user_borrowed.xml");
  // A null fault leaves the service answering as usual. The last field tells whether the restart
  // ends in the container or on the error panel.
  struct Case {
    const char* name;
    const char* fault;  // on the automatic login
    bool container;
  };
  // The invalid user has to come last: that case deletes the stored login which the two before it
  // need.
  const Case cases[] = {
      {"online", nullptr, true}, {"service down", "drop", true}, {"invalid user", "text=INVALIDUSER", false}};
  for (const Case& c : cases) {
    // Rules stay in the service from one case to the next, so the drop of the second case would
    // otherwise still apply in the third.
    service->faults().clear();
    if (c.fault) {
      std::string error;
      auto rule = lendora::tools::parse_fault(std::string("bookPlayAgain.php:") + c.fault, &error);
      ASSERT_TRUE(rule) << error;
      service->faults().add(*rule);
    }
    // Counted before open, because the automatic login is sent by the start itself without a tap.
    int before = requests_to("bookPlayAgain.php");
    auto session = open();
    ASSERT_EQ("", run(*session, "wait 1000\nexpect main/login_main_class absent\n")) << c.name;
    // Exactly one request in the first second, also when the connection is dropped: the
    // application falls back on the stored files and does not ask again.
    EXPECT_EQ(before + 1, requests_to("bookPlayAgain.php")) << c.name;
    if (c.container) {
      // With the 1000 ms already waited this comes to 5100 ms, past the end of the splash.
      EXPECT_EQ("", run(*session, script(R"(
        expect main/container visible
        wait 4100
        expect main/splash_screen_main_class absent
      )")))
          << c.name;
      // Neither an answered nor a dropped login may change the stored list of borrowed books.
      EXPECT_EQ(stored, read(storage / "xml/user_borrowed.xml")) << c.name;
      continue;
    }
    // Here the service did answer, and it rejects the user: the stored files no longer count, and
    // OK on the error leads back to the typed login.
    ASSERT_EQ("", run(*session, script(R"(
      expect $error visible
      expect $error/message_text_var frame frame_error_13
      tap $error/btn_ok
      wait 100
      expect $panel visible
    )")));
    // The whole folder goes, so a further start would begin at the login screen like a first one.
    EXPECT_FALSE(fs::exists(storage / "xml"));
  }
}

TEST_F(LoginRoad, FirstStartOnIosAsksTheMicrophoneAloneAndARefusalStops) {
  using platform::device::Permission;
  // Permission states belong to the device and not to a session, so they are put back to unknown
  // before the application starts and asks.
  for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage})
    platform::device::set_permission_state(p, platform::device::state::unknown);
  // The answer is set ahead of time, since the request comes during the start, before the script
  // could react.
  platform::device::set_permission_answer(Permission::microphone, platform::device::state::denied);
  auto session = open(DeviceKind::ios);
  // The device kind is applied by the scene; the answers set above stay.
  ASSERT_EQ("", run(*session, script(R"(
    wait 500
    expect $error visible
    expect $error/message_text_var frame frame_error_10
    expect main/login_main_class absent
    tap $error/btn_ok
    expect $error hidden
    expect main/splash_screen_main_class visible
  )")));
  // The count of 1 also shows that OK on the error panel does not ask a second time.
  EXPECT_EQ(1, platform::device::permission_requests(Permission::microphone));
  EXPECT_EQ(0, platform::device::permission_requests(Permission::phone_state));
  // The refusal holds the child at the splash screen, but the application does not ask to be
  // closed.
  EXPECT_FALSE(platform::device::exit_requested());
}
