// The application object on a stage of its own, on the virtual clock, with
// a private storage folder, scripted device and a service address that
// refuses every connection (so a probe answers "offline").
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/core/runtime.h"
#include "platform/device/device.h"
#include "platform/display/stage.h"
#include "platform/net/http.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween_engine.h"

namespace lendora_test {

namespace fs = std::filesystem;

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("lendora_shell_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    platform::storage::set_private_dir(root);
    platform::device::reset();
    lendora::statics::set_app_php("http://127.0.0.1:1/tablet/php/lendora/");
  }
  void TearDown() override {
    if (app) stage->remove_child(app);
    app.reset();
    runtime.drain();
    fs::remove_all(root);
  }

  // Makes the application object and puts it on the stage: start-up runs.
  void start(platform::device::System system = platform::device::System::android) {
    platform::device::set_system(system);
    for (auto p : {platform::device::Permission::microphone, platform::device::Permission::phone_state,
                   platform::device::Permission::storage})
      if (!custom_permissions) platform::device::set_permission_state(p, platform::device::state::granted);
    app = std::make_shared<lendora::main>();
    stage->add_child(app);
    runtime.drain();
  }
  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    ASSERT_TRUE(platform::storage::write_file(root / relative, text));
  }
  bool exists(const std::string& relative) const { return fs::exists(root / relative); }
  void wait_real(const std::function<bool()>& done, double ms = 5000) { runtime.run_until(done, ms); }

  platform::Runtime runtime;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
  platform::net::Http http{runtime};
  fs::path root;
  bool custom_permissions = false;
  std::shared_ptr<lendora::main> app;
};

}  // namespace lendora_test
