/*
 * Walks a list of permission words by index: requesting_function fills the list, and ask_current
 * either passes over a permission already granted or requests it. The answer returns through
 * request_result_function, where a grant leads to the next entry or, after the last, to main;
 * another state ends the walk with the error.
 */
#include "app/permission_check_function.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"

namespace lendora {
namespace {

// A word that is neither PHONE nor STORAGE counts as the microphone.
platform::device::Permission permission_of(const std::string& word) {
  if (word == permission_check_function::PHONE) return platform::device::Permission::phone_state;
  if (word == permission_check_function::STORAGE) return platform::device::Permission::storage;
  return platform::device::Permission::microphone;
}

}  // namespace

void permission_check_function::requesting_function() {
  if (statics::CURRENT_OS_STATIC.find(statics::OS_ANDROID_STATIC) != std::string::npos)
    permissions_array_var = {MIC, PHONE, STORAGE};
  else
    permissions_array_var = {MIC};
  array_id_var = 0;
  ask_current();
}

void permission_check_function::ask_current() {
  auto which = permission_of(permissions_array_var[array_id_var]);
  if (platform::device::permission_state(which) == platform::device::state::granted) return granted();
  // Held weakly, so a pending request does not keep this object alive and a late answer is
  // dropped.
  std::weak_ptr<permission_check_function> self =
      std::static_pointer_cast<permission_check_function>(shared_from_this());
  platform::device::request_permission(which, [self](int state) {
    if (auto me = self.lock()) me->request_result_function(state);
  });
}

void permission_check_function::granted() {
  // With three entries, indexes 0 and 1 move on and index 2 finishes.
  if (array_id_var + 1 < permissions_array_var.size()) {
    ++array_id_var;
    return ask_current();
  }
  if (main::instance) main::instance->permissions_granted_function();
}

void permission_check_function::request_result_function(int state) {
  if (state == platform::device::state::granted) return granted();
  if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_PERMISSIONS, "");
}

void permission_check_function::request_result_function1(int state) {
  platform::trace("permission state " + std::to_string(state));
}

}  // namespace lendora
