// Asks the runtime permissions one after another: the microphone and, on
// Android, the phone state and the storage. All granted lets start-up go on;
// the first refusal shows the permissions error and ends the road there.
#pragma once

#include <string>
#include <vector>

#include "platform/display/display_object.h"

namespace lendora {

class permission_check_function : public platform::DisplayObject {
 public:
  static inline const std::string MIC = "onMicPermissionState";
  static inline const std::string PHONE = "onPhonePermissionState";
  static inline const std::string STORAGE = "onStoragePermissionState";

  std::vector<std::string> permissions_array_var;
  size_t array_id_var = 0;

  void requesting_function();
  void request_result_function(int state);
  void request_result_function1(int state);

 private:
  void ask_current();
  void granted();
};

}  // namespace lendora
