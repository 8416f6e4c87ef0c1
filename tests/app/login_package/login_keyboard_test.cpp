// The login screen's slides with the soft keyboard: focus passing from field
// to field keeps the screen raised, focus leaving brings it down, and the
// login tap's return to 0 is not undone by a slide on its way.
#include <gtest/gtest.h>

#include "app/login_package/login_main_class.h"
#include "platform/display/text_field.h"
#include "tests/app/login_package/login_screen_fixture.h"

namespace {

class LoginKeyboard : public lendora_test::LoginScreenFixture {
 protected:
  void SetUp() override {
    LoginScreenFixture::SetUp();
    platform::device::set_keyboard_height(300);
  }
};

}  // namespace

TEST_F(LoginKeyboard, TheScreenStaysRaisedFromFieldToFieldAndComesDownWhenTypingEnds) {
  stage->set_focus(screen->username_field());
  platform::device::activate_keyboard();
  runtime.advance(300);
  ASSERT_EQ(-300, app->y());
  stage->set_focus(screen->password_field());
  runtime.advance(600);
  EXPECT_EQ(-300, app->y());
  stage->set_focus(nullptr);
  runtime.advance(600);
  EXPECT_EQ(0, app->y());
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(LoginKeyboard, TheLoginTapStopsASlideStillRunning) {
  platform::device::activate_keyboard();
  runtime.advance(100);  // halfway up
  ASSERT_LT(app->y(), 0);
  screen->panel_var->child_by_name("btn_login_var")->dispatch(platform::event::click);
  EXPECT_EQ(0, app->y());
  runtime.advance(300);
  EXPECT_EQ(0, app->y());
  EXPECT_TRUE(app->clicks_allowed()) << "the stopped slide gives the input back";
}

TEST_F(LoginKeyboard, FocusPutsTheCaretAtTheEnd) {
  auto user = screen->username_field();
  user->set_text("ana");
  user->set_caret_index(0);
  stage->set_focus(user);
  EXPECT_EQ(3u, user->caret_index());
  stage->set_focus(screen->password_field());
  EXPECT_EQ(0u, screen->password_field()->caret_index()) << "the emptied hint";
}
