// The typed login as a child takes it on an Android tablet: the user ID, the
// password and Log in, each tapped once, with the soft keyboard coming up
// under the fields and going down with the login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "platform/device/device.h"
#include "platform/display/text_field.h"
#include "tests/road/road_fixture.h"

using road::kPanel;

namespace {

class KeyboardRoad : public road::RoadTest {};

}  // namespace

TEST_F(KeyboardRoad, UserIdPasswordAndLogInEachTappedOnce) {
  auto session = open();
  std::vector<std::string> reports;
  auto listener = platform::device::on_keyboard([&](const platform::device::KeyboardEvent& e) {
    reports.push_back(e.active ? "up " + std::to_string(static_cast<int>(e.height)) : "down");
  });
  const double keyboard_top = 768 - 768 * 0.4;
  auto app = [] { return lendora::main::instance; };
  // Whether a field or button lies wholly above the keyboard.
  auto above_keyboard = [&](const std::string& child) {
    auto o = session->find(kPanel + child);
    return o && o->bounds_in(nullptr).bottom() <= keyboard_top && o->bounds_in(nullptr).y >= 0;
  };

  ASSERT_EQ("", run(*session, "wait 4500\ntap " + kPanel + "username_field_var\nwait 500\n"));
  EXPECT_EQ(std::vector<std::string>{"up 307"}, reports);
  EXPECT_EQ(-307, app()->y()) << "the screen rises by the keyboard's height";
  EXPECT_TRUE(app()->clicks_allowed());

  ASSERT_EQ("", run(*session, "type ana\ntap " + kPanel + "password_field_var\nwait 500\n"));
  EXPECT_EQ(std::vector<std::string>{"up 307"}, reports) << "from field to field the keyboard stays up";
  EXPECT_EQ(-307, app()->y()) << "and so does the screen";
  EXPECT_TRUE(above_keyboard("password_field_var"));
  EXPECT_TRUE(above_keyboard("btn_login_var"));
  auto pass = std::dynamic_pointer_cast<platform::TextField>(session->find(kPanel + "password_field_var"));
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass, session->stage().focus());
  EXPECT_EQ(0u, pass->caret_index());

  ASSERT_EQ("", run(*session, "type apple7\ntap " + kPanel +
                                  "btn_login_var\nwait 500\n"
                                  "expect main/container visible\n"));
  EXPECT_EQ((std::vector<std::string>{"up 307", "down"}), reports);
  EXPECT_EQ(0, app()->y());
  EXPECT_EQ(nullptr, session->stage().focus());
  platform::device::remove_keyboard_listener(listener);
}
