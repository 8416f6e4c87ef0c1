// The error panel: each type's message and OK, and what its OK does.
#include "app/error_package/error_container_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "platform/display/text_field.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

// One stored user and one stored tab. The logout test writes them first, so that there is
// something for its OK to remove.
const char* kUserData = "<lendora>\n  <userData userid=\"ana\" studentid=\"7\" type=\"k\"/>\n</lendora>\n";
const char* kLoans = "<lendora>\n  <tab aid=\"0\" id=\"1\" name=\"Books\" level=\"1\"/>\n</lendora>\n";

// An absent child, or one that is not a clip, gives "", which matches no frame label, so the
// comparison fails instead of crashing. error_messages_var itself is not checked and must exist.
std::string frame_of(const error_container_class& panel) {
  auto message =
      std::dynamic_pointer_cast<platform::Clip>(panel.error_messages_var->child_by_name("message_text_var"));
  return message ? message->current_frame_label() : "";
}

class ErrorPanel : public ShellFixture {
 protected:
  // The screen factories are shared by the whole process. Emptying them keeps one test's factory
  // out of the next, and the counting factory below refers to a local variable that ends with its
  // test.
  void TearDown() override {
    container::screens() = {};
    ShellFixture::TearDown();
  }
};

}  // namespace

// Each type's message, whether it has an OK, and what its OK does. The
// invalid user's and the permissions' OK have tests of their own below.
TEST_F(ErrorPanel, FramesOkButtonAndActions) {
  // What OK must change: "none" leaves the panel up, "hide" takes down just the panel,
  // "stop_overlay" takes the loading overlay down too, "container" replaces the whole container,
  // and "menu" keeps the container but replaces its menu.
  enum class Ok { none, hide, stop_overlay, container, menu };
  struct Case {
    int type;
    const char* id;
    Ok ok;
  };
  const Case cases[] = {
      {statics::ERROR_TYPE_CONNECTION, "101", Ok::container},
      {statics::ERROR_TYPE_FULL, "", Ok::none},
      {statics::ERROR_TYPE_UPDATE, "", Ok::none},
      {statics::ERROR_TYPE_MISSING, "", Ok::container},
      {statics::ERROR_TYPE_DOWNLOAD, "", Ok::hide},
      {statics::ERROR_TYPE_MICROPHONE, "", Ok::container},
      {statics::ERROR_TYPE_BORROW_INTERVAL, "", Ok::stop_overlay},
      {statics::ERROR_TYPE_INVALID_ITEM, "", Ok::container},
      {statics::ERROR_TYPE_QUIZ_DOWNLOAD, "", Ok::menu},
      {statics::ERROR_TYPE_STREAM, "", Ok::container},
      {statics::ERROR_TYPE_QUIZ_UPLOAD, "", Ok::menu},
  };
  start();
  // A fresh object for each call, so comparing pointers is enough to tell a rebuilt menu from a
  // kept one.
  container::screens().menu_1 = [] { return std::make_shared<platform::Container>(); };
  auto panel = app->error_panel();
  auto overlay = app->loading_overlay();
  ASSERT_TRUE(panel && panel->error_messages_var && overlay);
  // The panel waits as the first child. Showing an error has to move it to the last place, which
  // is checked for each type below.
  EXPECT_EQ(app->children().front(), panel);
  EXPECT_EQ("frame_error_0", frame_of(*panel));
  for (const Case& c : cases) {
    std::string type = std::to_string(c.type);
    // Each round starts with its own container and menu. The two shared pointers keep the old
    // objects alive, so a new object cannot reuse an old address and pass for the same one.
    app->init_container_function();
    auto holder = app->container_var;
    holder->init_menu_1_function();
    auto menu = holder->menu_1_var;
    // The overlay locks the input before the error is shown, so that clicks being allowed
    // afterwards is the work of update_error_function.
    app->show_loading_function();
    app->update_error_function(c.type, c.id);
    EXPECT_EQ("frame_error_" + type, frame_of(*panel)) << type;
    EXPECT_EQ(c.ok != Ok::none, panel->ok_shown()) << type;
    EXPECT_TRUE(app->clicks_allowed()) << "showing frees input, type " << type;
    EXPECT_EQ(app->children().back(), panel) << type;
    if (c.ok == Ok::hide || c.ok == Ok::stop_overlay) {
      // Work that starts after the error puts the overlay up beneath the
      // panel, with the input free again.
      app->show_loading_function();
      app->bring_to_top(panel.get());
      main::allow_click_function(true);
      runtime.advance(200);
      // Without this the stop_overlay case would prove nothing, since an overlay that never
      // appeared also counts as not visible later.
      ASSERT_TRUE(overlay->visible()) << type;
    }
    // The click is sent even where the button is not shown; for those types the panel must still
    // be up afterwards.
    panel->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
    runtime.advance(200);
    EXPECT_EQ(c.ok == Ok::none, panel->error_messages_var->visible()) << type;
    // Checked in both directions: a container type must replace the container, and every other
    // type must leave the same one in place.
    EXPECT_EQ(c.ok == Ok::container, app->container_var != holder) << type;
    if (c.ok == Ok::container) {
      EXPECT_FALSE(holder->parent_ptr()) << type;
    }
    // The menu is compared just while its container is still the current one. In a replaced
    // container the old menu says nothing.
    if (app->container_var == holder) {
      EXPECT_EQ(c.ok == Ok::menu, holder->menu_1_var != menu) << type;
    }
    // A menu that was dropped and not rebuilt would also differ from the old one, so the new one
    // has to exist.
    if (c.ok == Ok::menu) {
      EXPECT_TRUE(app->container_var->menu_1_var) << type;
    }
    if (c.ok == Ok::hide || c.ok == Ok::stop_overlay) {
      EXPECT_EQ(c.ok == Ok::hide, overlay->visible()) << type;
    }
    // Opening the settings and leaving the application belong to the permissions error, tested on
    // its own below.
    EXPECT_EQ(0, platform::device::settings_opened()) << type;
    EXPECT_FALSE(platform::device::exit_requested()) << type;
    // The hide case ends with the overlay still up. Stopping it and letting 200 ms pass keeps it
    // out of the next round.
    app->stop_loading_function();
    runtime.advance(200);
  }
}

TEST_F(ErrorPanel, MenuRebuildMakesANewMenu) {
  start();
  int made = 0;
  container::screens().menu_1 = [&made] {
    ++made;
    return std::make_shared<platform::Container>();
  };
  app->init_container_function();
  app->container_var->init_menu_1_function();
  // The second call finds a menu and keeps it, so the count stays at 1. The OK of the quiz error
  // forces a rebuild and brings it to 2.
  app->container_var->init_menu_1_function();
  EXPECT_EQ(1, made);
  auto first = app->container_var->menu_1_var;
  app->update_error_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, "");
  app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  EXPECT_EQ(2, made);
  EXPECT_NE(first, app->container_var->menu_1_var);
}

TEST_F(ErrorPanel, PermissionsErrorOkOpensSettingsAndExitsOnlyOnAndroid) {
  for (auto system : {platform::device::System::android, platform::device::System::ios}) {
    // The second round needs a clean start: the first application leaves the stage and the device
    // is reset, or the settings opened on Android would still be counted on iOS, where 0 is
    // expected.
    if (app) stage->remove_child(app);
    platform::device::reset();
    start(system);
    app->update_error_function(statics::ERROR_TYPE_PERMISSIONS, "");
    app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
    bool android = system == platform::device::System::android;
    EXPECT_EQ(android ? 1 : 0, platform::device::settings_opened());
    EXPECT_EQ(android, platform::device::exit_requested());
    // On both systems OK closes the panel, whatever else it does.
    EXPECT_FALSE(app->error_panel()->error_messages_var->visible());
  }
}

TEST_F(ErrorPanel, InvalidUserOkLogsOutToTheLoginScreen) {
  // The files must be there before start(), so that the application comes up with a stored user
  // and without a login screen. The login screen seen at the end is then the doing of OK.
  write("xml/user_data.xml", kUserData);
  write("xml/user_borrowed.xml", kLoans);
  start();
  EXPECT_FALSE(app->login_var);
  app->update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
  EXPECT_EQ("frame_error_13", frame_of(*app->error_panel()));
  app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  // The whole folder goes, not just the two files written above.
  EXPECT_FALSE(exists("xml"));
  EXPECT_TRUE(app->login_var);
}

TEST_F(ErrorPanel, ConnectionErrorShowsItsIdAndALateProbeAnswerLeavesANewerErrorAlone) {
  start();
  auto panel = app->error_panel();
  app->update_error_function(statics::ERROR_TYPE_CONNECTION, "101");
  auto message =
      std::dynamic_pointer_cast<platform::Clip>(panel->error_messages_var->child_by_name("message_text_var"));
  auto id = message->child_as<platform::TextField>("error_id_var");
  ASSERT_TRUE(id);
  EXPECT_EQ("101", id->text());
  // A newer error before the probe answers keeps its own type and OK, and
  // the overlay that later work showed stays, with its input lock.
  app->update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
  app->show_loading_function();
  // The request ends in real time while the application runs on the virtual clock. So the test
  // first waits for the request, then drains the queued work, then advances 500 ms to give a late
  // reaction time to show.
  wait_real([&] { return http.active_count() == 0; });
  runtime.drain();
  runtime.advance(500);
  EXPECT_EQ(statics::ERROR_TYPE_INVALID_USER, panel->error_type());
  EXPECT_TRUE(app->loading_overlay()->visible());
  EXPECT_FALSE(app->clicks_allowed());
  app->stop_loading_function();
  // Offline: type 0 stays, and OK rebuilds the container.
  app->update_error_function(statics::ERROR_TYPE_CONNECTION, "");
  wait_real([&] { return http.active_count() == 0; });
  runtime.drain();
  EXPECT_EQ(statics::ERROR_TYPE_CONNECTION, panel->error_type());
  panel->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  EXPECT_TRUE(app->container_var);
}
