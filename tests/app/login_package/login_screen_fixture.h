// The application started on Android with no stored user: after the splash,
// the login screen waits for a typed login.
#pragma once

#include <memory>

#include "app/login_package/login_main_class.h"
#include "tests/app/shell_fixture.h"

namespace lendora_test {

class LoginScreenFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    start();
    runtime.advance(4100);  // the splash is gone
    screen = app->login_var;
    ASSERT_TRUE(screen);
  }
  std::shared_ptr<lendora::login_main_class> screen;
};

}  // namespace lendora_test
