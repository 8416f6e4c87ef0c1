// The one modal error message of the application. Each error type is a
// labelled frame of the panel asset; the OK button hides the panel and runs
// the recovery of the type shown.
#pragma once

#include <memory>
#include <string>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"

namespace lendora {

class error_container_class : public Screen {
 public:
  static inline const std::string FRAME_PREFIX = "frame_error_";

  std::shared_ptr<platform::Clip> error_messages_var;

  void init_this_function();
  void update_error_message_function(int type, const std::string& id);

  int error_type() const { return error_type_var_; }
  // Whether the OK button is shown and answers taps.
  bool ok_shown() const;

 protected:
  void build() override { init_this_function(); }
  void teardown() override;

 private:
  void listen_ok(bool listen);
  void ok_tapped();
  std::shared_ptr<platform::DisplayObject> child(const std::string& name) const;

  int error_type_var_ = 0;
  // Counts the errors shown, so that a late reachability answer can tell
  // whether the error it was asked for is still the one on screen.
  unsigned shown_count_ = 0;
  platform::ListenerId ok_listener_ = 0;
  bool built_ = false;
};

}  // namespace lendora
