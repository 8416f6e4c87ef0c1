#pragma once

#include <cstdlib>

#include "app/misc_package/statics.h"
#include "app/network_package/internet_connection_check_function.h"
#include "app/network_package/network_main_class.h"
#include "platform/net/http.h"
#include "tests/app/app_fixture.h"
#include "tests/app/loopback_server.h"

namespace lendora_test {

class NetworkFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    saved_php_ = lendora::statics::app_php;
    lendora::statics::set_app_php(server.base());
    server.answer("/", {Answer::text, "home"});
    client = lendora::network_main_class::init_instance();
    app.network_var = client;
    lendora::main::wall_clock_ms = [] { return int64_t{1709622489000}; };  // 2024-03-05 07:08:09 UTC
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    lendora::statics::app_php = saved_php_;
    lendora::main::wall_clock_ms = nullptr;
    lendora::network_main_class::instance.reset();
    lendora::internet_connection_check_function::idle_timeout_ms = 5000;
    AppFixture::TearDown();
  }
  bool wait(const std::function<bool()>& done, double real_ms = 5000) {
    return runtime.run_until(done, real_ms);
  }
  // Lets replies that should not come have their chance.
  void settle() {
    runtime.run_until([] { return false; }, 150);
  }
  bool wait_calls(size_t n) {
    return wait([&] { return app.calls.size() >= n; });
  }

  LoopbackServer server;
  platform::net::Http http{runtime};
  std::shared_ptr<lendora::network_main_class> client;
  std::string saved_php_;
};

}  // namespace lendora_test
