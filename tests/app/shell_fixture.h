// The application object on a stage of its own, on the virtual clock, with
// a private storage folder, scripted device and a service address that
// refuses every connection (so a probe answers "offline").
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/display/stage.h"
#include "platform/net/http.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/private_storage.h"

namespace lendora_test {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::device::reset();
    lendora::statics::set_app_php("http://127.0.0.1:1/tablet/php/lendora/");
  }
  void TearDown() override {
    stop();
    runtime.drain();
  }

  // Makes the application object and puts it on the stage: start-up runs.
  // An application already started goes first, so a case can start afresh.
  void start(platform::device::System system = platform::device::System::android) {
    stop();
    platform::device::set_system(system);
    for (auto p : {platform::device::Permission::microphone, platform::device::Permission::phone_state,
                   platform::device::Permission::storage})
      if (!custom_permissions) platform::device::set_permission_state(p, platform::device::state::granted);
    app = std::make_shared<lendora::main>();
    stage->add_child(app);
    runtime.drain();
  }
  // Takes the application object off the stage and lets it go.
  void stop() {
    if (app && app->parent_ptr()) stage->remove_child(app);
    app.reset();
  }
  void write(const std::string& relative, const std::string& text) { storage.write(relative, text); }
  bool exists(const std::string& relative) const { return storage.exists(relative); }
  void wait_real(const std::function<bool()>& done, double ms = 5000) { runtime.run_until(done, ms); }

  PrivateStorage storage{"lendora_shell"};
  std::filesystem::path root = storage.root();
  platform::Runtime runtime;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
  platform::net::Http http{runtime};
  bool custom_permissions = false;
  std::shared_ptr<lendora::main> app;
};

}  // namespace lendora_test
