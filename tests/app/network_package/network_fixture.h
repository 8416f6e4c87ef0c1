// The application started on a stage of its own against a loopback
// stand-in for the service, with the clock of the request stamps pinned.
#pragma once

#include <cstdlib>
#include <ctime>

#include "app/misc_package/statics.h"
#include "app/network_package/internet_connection_check_function.h"
#include "app/network_package/network_main_class.h"
#include "tests/app/app_fixture.h"
#include "tests/app/loopback_server.h"
#include "tests/app/shell_fixture.h"

namespace lendora_test {

// The stand-in service outlives the application's HTTP client: it would
// otherwise wait out the client's open connections when it stops.
struct WithLoopbackServer {
  LoopbackServer server;
};

class NetworkFixture : public WithLoopbackServer, public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    saved_php_ = lendora::statics::app_php;
    lendora::statics::set_app_php(server.base());
    server.answer("/", {Answer::text, "home"});
    lendora::main::wall_clock_ms = [] { return int64_t{1709622489000}; };  // 2024-03-05 07:08:09 UTC
    setenv("TZ", "UTC", 1);
    tzset();
    start();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    lendora::statics::app_php = saved_php_;
    lendora::main::wall_clock_ms = nullptr;
    lendora::network_main_class::instance.reset();
    lendora::internet_connection_check_function::idle_timeout_ms = 5000;
  }
  // A new application object; its start makes the server client anew.
  void start() {
    ShellFixture::start();
    client = app->network_var;
    ASSERT_TRUE(client);
  }
  bool wait(const std::function<bool()>& done, double real_ms = 5000) {
    return runtime.run_until(done, real_ms);
  }
  // Lets replies that should not come have their chance.
  void settle() {
    runtime.run_until([] { return false; }, 150);
  }
  std::string file(const std::string& relative) const { return storage.read(relative); }

  std::shared_ptr<lendora::network_main_class> client;
  std::string saved_php_;
};

}  // namespace lendora_test
