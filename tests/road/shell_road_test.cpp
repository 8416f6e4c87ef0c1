// The roads of the application shell around the login: the permissions of a
// first start on Android, the error panel's OK buttons and the loading
// overlay, driven as a child would, against the sample service on loopback
// and on the virtual clock.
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

using road::kPanel;
const std::string kError = "main/error_container_class/error_messages_var";

class ShellRoad : public road::RoadTest {
 protected:
  void TearDown() override {
    lendora::container::screens() = {};
    road::RoadTest::TearDown();
  }
};

}  // namespace

TEST_F(ShellRoad, FirstStartOnAndroidAsksEachPermissionInTurnAndARefusalStops) {
  using device::Permission;
  const Permission order[] = {Permission::microphone, Permission::phone_state, Permission::storage};
  struct Case {
    const char* name;
    int refused;  // index into order; -1: all granted
    int answer;   // of the refused one
  };
  const Case cases[] = {{"all granted", -1, device::state::granted},
                        {"microphone refused", 0, device::state::denied},
                        {"phone state refused", 1, device::state::denied_for_good},
                        {"storage refused", 2, device::state::unknown}};
  for (const Case& c : cases) {
    device::reset();
    device::set_exit_handler([] {});
    for (int i = 0; i < 3; ++i) {
      device::set_permission_state(order[i], device::state::unknown);
      device::set_permission_answer(order[i], i == c.refused ? c.answer : device::state::granted);
    }
    auto session = open();
    if (c.refused < 0) {
      EXPECT_EQ("", run(*session,
                        "wait 4500\n"
                        "expect " +
                            kError +
                            " hidden\n"
                            "expect main/login_main_class/panel_var visible\n"
                            "expect main/loading hidden\n"));
      for (Permission p : order) EXPECT_EQ(1, device::permission_requests(p)) << c.name;
      EXPECT_EQ(0, device::settings_opened());
      continue;
    }
    ASSERT_EQ("", run(*session,
                      "wait 500\n"
                      "expect " +
                          kError +
                          " visible\n"
                          "expect " +
                          kError +
                          "/message_text_var frame frame_error_10\n"
                          "expect main/login_main_class absent\n"
                          "expect main/loading absent\n"))
        << c.name;
    // Asked in turn up to the refused one; none after it.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(i <= c.refused ? 1 : 0, device::permission_requests(order[i])) << c.name << " " << i;
    EXPECT_FALSE(main::instance->network_var) << c.name;
    EXPECT_EQ(0, requests_to("bookLogin.php") + requests_to("bookPlayAgain.php")) << c.name;
    EXPECT_FALSE(device::exit_requested()) << c.name;
    ASSERT_EQ("", run(*session, "tap " + kError + "/btn_ok\nexpect " + kError + " hidden\n")) << c.name;
    EXPECT_EQ(1, device::settings_opened()) << c.name;
    EXPECT_TRUE(device::exit_requested()) << c.name;
  }
}

TEST_F(ShellRoad, EachErrorTypesOkDoesItsRecovery) {
  enum class Ok { none, hide, stop_overlay, container, menu, logout, settings_and_exit };
  struct Case {
    int type;
    const char* id;
    Ok ok;
  };
  // Logging out and leaving come last: the rows before them need the
  // container of the login.
  const Case cases[] = {
      {statics::ERROR_TYPE_DOWNLOAD, "", Ok::hide},
      {statics::ERROR_TYPE_BORROW_INTERVAL, "", Ok::stop_overlay},
      {statics::ERROR_TYPE_FULL, "", Ok::none},
      {statics::ERROR_TYPE_CONNECTION, "101", Ok::container},
      {statics::ERROR_TYPE_UPDATE, "", Ok::none},
      {statics::ERROR_TYPE_MISSING, "", Ok::container},
      {statics::ERROR_TYPE_MICROPHONE, "", Ok::container},
      {statics::ERROR_TYPE_INVALID_ITEM, "", Ok::container},
      {statics::ERROR_TYPE_STREAM, "", Ok::container},
      {statics::ERROR_TYPE_QUIZ_DOWNLOAD, "", Ok::menu},
      {statics::ERROR_TYPE_QUIZ_UPLOAD, "", Ok::menu},
      {statics::ERROR_TYPE_INVALID_USER, "", Ok::logout},
      {statics::ERROR_TYPE_PERMISSIONS, "", Ok::settings_and_exit},
  };
  device::set_exit_handler([] {});
  auto session = open();
  log_in(*session);
  main* app = main::instance;
  auto overlay = app->loading_overlay();
  ASSERT_TRUE(overlay);
  std::optional<platform::Point> ok_at;  // where OK was when last shown
  for (const Case& c : cases) {
    std::string type = std::to_string(c.type);
    auto holder = app->container_var;
    if (holder) {
      // A menu needs the held book's pack record to build.
      holder->held_bk_var = platform::make_record({{lendora::statics::BOOKS_ID_STATICS, "1"}});
      holder->book_packs_array_var = platform::make_array({platform::make_record({{"id", "1"}})});
      holder->init_menu_1_function();
    }
    auto menu = holder ? holder->menu_1_var : nullptr;
    app->update_error_function(c.type, c.id);
    ASSERT_EQ("", run(*session, "expect " + kError + " visible\nexpect " + kError +
                                    "/message_text_var frame frame_error_" + type + "\n"))
        << type;
    if (c.ok == Ok::hide || c.ok == Ok::stop_overlay) {
      // Work that starts after the error puts the overlay up beneath the
      // panel, with the input free again.
      app->show_loading_function();
      app->bring_to_top(app->error_panel().get());
      main::allow_click_function(true);
      ASSERT_EQ("", run(*session, "wait 200\nexpect main/loading visible\n")) << type;
    }
    if (c.ok == Ok::none) {
      ASSERT_TRUE(ok_at) << type;
      ASSERT_EQ("", run(*session, "expect " + kError +
                                      "/btn_ok hidden\n"
                                      "tap " +
                                      std::to_string(ok_at->x) + " " + std::to_string(ok_at->y) +
                                      "\n"
                                      "wait 200\n"
                                      "expect " +
                                      kError + " visible\n"))
          << type;
      EXPECT_EQ(holder, app->container_var) << type;
      continue;
    }
    platform::Point at;
    Target ok_button{parse_object_path(kError + "/btn_ok").value(), {}};
    ASSERT_EQ("", session->aim(ok_button, at)) << type;
    ok_at = at;
    // The connection error's reachability answer comes first.
    ASSERT_EQ("",
              run(*session, "wait 300\ntap " + kError + "/btn_ok\nwait 200\nexpect " + kError + " hidden\n"))
        << type;
    switch (c.ok) {
      case Ok::container:
        EXPECT_NE(holder, app->container_var) << type;
        EXPECT_EQ(nullptr, holder->parent_ptr()) << type;
        EXPECT_EQ("", run(*session, "expect main/container visible\n")) << type;
        break;
      case Ok::menu:
        ASSERT_TRUE(holder) << type;
        EXPECT_EQ(holder, app->container_var) << type;
        EXPECT_TRUE(app->container_var->menu_1_var) << type;
        EXPECT_NE(menu, app->container_var->menu_1_var) << type;
        break;
      case Ok::logout:
        EXPECT_FALSE(fs::exists(storage / "xml")) << type;
        EXPECT_EQ("", run(*session, "expect main/login_main_class/panel_var visible\n")) << type;
        break;
      case Ok::hide:
      case Ok::stop_overlay:
        EXPECT_EQ(holder, app->container_var) << type;
        EXPECT_EQ(menu, app->container_var->menu_1_var) << type;
        EXPECT_EQ(c.ok == Ok::hide, overlay->visible()) << type;
        if (c.ok == Ok::hide) app->stop_loading_function();
        break;
      default:
        break;
    }
    EXPECT_EQ(c.ok == Ok::settings_and_exit ? 1 : 0, device::settings_opened()) << type;
    EXPECT_EQ(c.ok == Ok::settings_and_exit, device::exit_requested()) << type;
  }
}

TEST_F(ShellRoad, LoadingOverlayLocksInputUntilItsDelayedHide) {
  auto session = open();
  type_credentials(*session);
  main* app = main::instance;
  const std::string tap_login = "tap " + kPanel + "btn_login_var\nwait 500\n";
  const std::string nothing_happened =
      "expect main/container absent\n"
      "expect " +
      kPanel + "btn_login_var visible\n";

  app->show_loading_function();
  EXPECT_FALSE(app->clicks_allowed());
  ASSERT_EQ("", run(*session, "expect main/loading visible\n" + tap_login + nothing_happened));
  EXPECT_EQ(0, requests_to("bookLogin.php"));

  // A show while the hide of a stop is pending keeps the overlay and the lock.
  app->stop_loading_function();
  ASSERT_EQ("", run(*session, "wait 50\n"));
  app->show_loading_function();
  EXPECT_FALSE(app->clicks_allowed());
  ASSERT_EQ("", run(*session, "wait 200\nexpect main/loading visible\n" + tap_login + nothing_happened));
  EXPECT_EQ(0, requests_to("bookLogin.php"));

  // The input is free at once; the veil goes 0.1 s later.
  app->stop_loading_function();
  EXPECT_TRUE(app->clicks_allowed());
  ASSERT_EQ("", run(*session,
                    "wait 90\n"
                    "expect main/loading visible\n"
                    "wait 20\n"
                    "expect main/loading hidden\n" +
                        tap_login + "expect main/container visible\n"));
  EXPECT_EQ(1, requests_to("bookLogin.php"));
}
