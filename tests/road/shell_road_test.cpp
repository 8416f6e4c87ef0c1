// The roads of the application shell around the login: the permissions of a
// first start on Android, the error panel's OK buttons and the loading
// overlay, driven as a child would, against the sample service on loopback
// and on the virtual clock. The tables of cases (each permission's refusal,
// each error type's OK, the overlay's lock) are the unit tests' of the
// packages; these walk the roads.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/service.h"

using namespace cli;
namespace fs = std::filesystem;
using lendora::main;
using lendora::statics;
namespace device = platform::device;

namespace {

using road::script;

class ShellRoad : public road::RoadTest {
 protected:
  void TearDown() override {
    lendora::container::screens() = {};
    road::RoadTest::TearDown();
  }
};

}  // namespace

TEST_F(ShellRoad, FirstStartOnAndroidAsksEachPermissionInTurn) {
  using device::Permission;
  device::set_exit_handler([] {});
  for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage}) {
    device::set_permission_state(p, device::state::unknown);
    device::set_permission_answer(p, device::state::granted);
  }
  auto session = open();
  EXPECT_EQ("", run(*session, script(R"(
    wait 4500
    expect $error hidden
    expect $panel visible
    expect main/loading hidden
  )")));
  for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage})
    EXPECT_EQ(1, device::permission_requests(p));
  EXPECT_EQ(0, device::settings_opened());
}

TEST_F(ShellRoad, APermissionRefusedOnAndroidStopsTheStartAndOkLeaves) {
  using device::Permission;
  device::set_exit_handler([] {});
  for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage}) {
    device::set_permission_state(p, device::state::unknown);
    device::set_permission_answer(p, device::state::granted);
  }
  device::set_permission_answer(Permission::phone_state, device::state::denied_for_good);
  auto session = open();
  ASSERT_EQ("", run(*session, script(R"(
    wait 500
    expect $error visible
    expect $error/message_text_var frame frame_error_10
    expect main/login_main_class absent
    expect main/loading absent
  )")));
  EXPECT_EQ(1, device::permission_requests(Permission::phone_state));
  EXPECT_EQ(0, device::permission_requests(Permission::storage));
  EXPECT_EQ(0, requests_to("bookLogin.php") + requests_to("bookPlayAgain.php"));
  EXPECT_FALSE(device::exit_requested());
  ASSERT_EQ("", run(*session, script(R"(
    tap $error/btn_ok
    expect $error hidden
  )")));
  EXPECT_EQ(1, device::settings_opened());
  EXPECT_TRUE(device::exit_requested());
}

// After the login: a connection error's OK opens a new container, an error
// without a way out keeps its panel whatever is tapped, and an unknown
// user's OK logs out to the login screen.
TEST_F(ShellRoad, ErrorPanelOkTappedAfterTheLogin) {
  auto session = open();
  log_in(*session);
  main* app = main::instance;
  auto holder = app->container_var;

  app->update_error_function(statics::ERROR_TYPE_CONNECTION, "101");
  ASSERT_EQ("", run(*session, script(R"(
    expect $error visible
    expect $error/message_text_var frame frame_error_0
  )")));
  platform::Point ok_at;  // where OK is while it shows
  Target ok_button{parse_object_path(script("$error/btn_ok")).value(), {}};
  ASSERT_EQ("", session->aim(ok_button, ok_at));
  // The reachability answer comes before the tap.
  ASSERT_EQ("", run(*session, script(R"(
    wait 300
    tap $error/btn_ok
    wait 200
    expect $error hidden
    expect main/container visible
  )")));
  EXPECT_NE(holder, app->container_var);
  EXPECT_EQ(nullptr, holder->parent_ptr());

  holder = app->container_var;
  app->update_error_function(statics::ERROR_TYPE_FULL, "");
  ASSERT_EQ("", run(*session, script(R"(
    expect $error/message_text_var frame frame_error_1
    expect $error/btn_ok hidden
    tap $x $y
    wait 200
    expect $error visible
  )",
                                     {{"x", std::to_string(ok_at.x)}, {"y", std::to_string(ok_at.y)}})));
  EXPECT_EQ(holder, app->container_var);

  app->update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
  ASSERT_EQ("", run(*session, script(R"(
    expect $error/message_text_var frame frame_error_13
    tap $error/btn_ok
    wait 200
    expect $error hidden
    expect $panel visible
  )")));
  EXPECT_FALSE(fs::exists(storage / "xml"));
}

TEST_F(ShellRoad, LoadingOverlayLocksInputUntilItsDelayedHide) {
  auto session = open();
  type_credentials(*session);
  main* app = main::instance;
  const std::string tap_login_to_no_avail = R"(
    tap $panel/btn_login_var
    wait 500
    expect main/container absent
    expect $panel/btn_login_var visible
  )";

  app->show_loading_function();
  EXPECT_FALSE(app->clicks_allowed());
  ASSERT_EQ("", run(*session, script("expect main/loading visible\n" + tap_login_to_no_avail)));
  EXPECT_EQ(0, requests_to("bookLogin.php"));

  // A show while the hide of a stop is pending keeps the overlay and the lock.
  app->stop_loading_function();
  ASSERT_EQ("", run(*session, "wait 50\n"));
  app->show_loading_function();
  EXPECT_FALSE(app->clicks_allowed());
  ASSERT_EQ("", run(*session, script("wait 200\nexpect main/loading visible\n" + tap_login_to_no_avail)));
  EXPECT_EQ(0, requests_to("bookLogin.php"));

  // The input is free at once; the veil goes 0.1 s later.
  app->stop_loading_function();
  EXPECT_TRUE(app->clicks_allowed());
  ASSERT_EQ("", run(*session, script(R"(
    wait 90
    expect main/loading visible
    wait 20
    expect main/loading hidden
    tap $panel/btn_login_var
    wait 500
    expect main/container visible
  )")));
  EXPECT_EQ(1, requests_to("bookLogin.php"));
}
