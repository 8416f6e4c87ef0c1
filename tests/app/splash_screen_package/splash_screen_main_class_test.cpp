// The splash: created once, faded over the login screen, gone after its fade.
#include "app/splash_screen_package/splash_screen_main_class.h"

#include <gtest/gtest.h>

#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

class Splash : public ShellFixture {};

}  // namespace

TEST_F(Splash, FadesOverTheLoginScreenAndSurvivesAContainerTeardown) {
  start();
  ASSERT_TRUE(app->splash_screen());
  ASSERT_TRUE(app->login_var);
  EXPECT_EQ(app->splash_screen()->parent_ptr(), app.get());
  runtime.advance(1000);
  app->init_container_function();
  app->init_container_function();  // tears the first down: main engine stop-all
  runtime.advance(2000);
  ASSERT_TRUE(app->splash_screen());
  EXPECT_LT(app->splash_screen()->alpha(), 1);
  // The bookshelf's fade (its logo placed at once) took the splash's alpha
  // over at 3 s, so the splash goes 4 s after that one.
  runtime.advance(2100);
  EXPECT_FALSE(app->splash_screen());
  // Verbs for a splash that is gone do nothing.
  app->control_splash_screen_function(statics::FADE_STATIC);
  app->control_splash_screen_function(statics::LAYER_STATIC);
}

TEST_F(Splash, CreateIsOnceAndTwoFadesRemoveItOnce) {
  start();
  auto first = app->splash_screen();
  app->control_splash_screen_function(statics::CREATE_STATIC);
  EXPECT_EQ(first, app->splash_screen());
  app->control_splash_screen_function(statics::FADE_STATIC);  // a second fade beside start-up's
  runtime.advance(4100);
  EXPECT_FALSE(app->splash_screen());
  EXPECT_FALSE(first->parent_ptr());
}

TEST(SplashLogo, FallsBackToTheCommonLogo) {
  EXPECT_EQ("zov_ui.splash_kindergarten_logo_link", splash_screen_main_class::logo_class_for("kindergarten"));
  EXPECT_EQ("zov_ui.splash_logo_link", splash_screen_main_class::logo_class_for("primary"));
}
