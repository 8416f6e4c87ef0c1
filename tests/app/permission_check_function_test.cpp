// The permissions a first start asks for, in turn, and where a refusal stops.
#include "app/permission_check_function.h"

#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/network_package/network_main_class.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;

namespace {

// Adds nothing to the shell fixture; it gives these tests a suite name of their own.
class Permissions : public lendora_test::ShellFixture {};

}  // namespace

TEST_F(Permissions, PermissionsAreAskedInTurnAndARefusalStopsTheRoad) {
  using platform::device::Permission;
  namespace st = platform::device::state;
  // One start of the application: the system, the answer waiting for each permission, how often
  // each should then be asked for, and whether the start ends in a refusal.
  struct Case {
    platform::device::System system;
    int mic, phone, storage;  // answers
    int asked_mic, asked_phone, asked_storage;
    bool refused;
  };
  // A zero after a refusal shows that the later questions are never put. An answer of unknown
  // stops the start like a denial. On iOS only the microphone is asked for, so the two denials in
  // that row have no effect.
  const Case cases[] = {
      {platform::device::System::android, st::granted, st::granted, st::granted, 1, 1, 1, false},
      {platform::device::System::android, st::denied, st::granted, st::granted, 1, 0, 0, true},
      {platform::device::System::android, st::granted, st::denied_for_good, st::granted, 1, 1, 0, true},
      {platform::device::System::android, st::granted, st::granted, st::denied_for_good, 1, 1, 1, true},
      {platform::device::System::android, st::granted, st::granted, st::unknown, 1, 1, 1, true},
      {platform::device::System::ios, st::granted, st::denied, st::denied, 1, 0, 0, false},
  };
  custom_permissions = true;
  for (const Case& c : cases) {
    // The previous application goes before the device is reset, so each case starts with request
    // counts of zero.
    stop();
    platform::device::reset();
    // Every state is made unknown so that the start has to ask; the answers set below are what
    // those requests then return.
    for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage})
      platform::device::set_permission_state(p, st::unknown);
    platform::device::set_permission_answer(Permission::microphone, c.mic);
    platform::device::set_permission_answer(Permission::phone_state, c.phone);
    platform::device::set_permission_answer(Permission::storage, c.storage);
    start(c.system);
    runtime.advance(10);
    EXPECT_EQ(c.asked_mic, platform::device::permission_requests(Permission::microphone));
    EXPECT_EQ(c.asked_phone, platform::device::permission_requests(Permission::phone_state));
    EXPECT_EQ(c.asked_storage, platform::device::permission_requests(Permission::storage));
    EXPECT_EQ(c.refused, app->error_panel()->error_messages_var->visible());
    // A refused start never gets as far as the login, the loading overlay or the server client, so
    // their absence shows where it stopped.
    EXPECT_EQ(c.refused, !app->login_var);
    EXPECT_EQ(c.refused, !app->loading_overlay());
    // A refusal stops before the server client and the login exist; the
    // panel's OK alone leaves the application.
    EXPECT_EQ(c.refused, !app->network_var);
    EXPECT_FALSE(platform::device::exit_requested());
    if (c.refused) {
      EXPECT_EQ(statics::ERROR_TYPE_PERMISSIONS, app->error_panel()->error_type());
    }
  }
}

// Leaves custom_permissions alone, and the start then reaches the login without a single
// microphone request.
TEST_F(Permissions, GrantedPermissionsAreNotRequested) {
  start();
  EXPECT_EQ(0, platform::device::permission_requests(platform::device::Permission::microphone));
  EXPECT_TRUE(app->login_var);
}
