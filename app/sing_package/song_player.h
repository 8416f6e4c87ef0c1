// What the two song players share: a background that drops in from above,
// the song and its buttons fading in, the song's last frame or Back ending
// it, and the slide down after which the player asks its parent to close it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"

namespace lendora {

class song_player : public Screen {
 public:
  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::DisplayObject> btn_back_var;

  bool exiting() const { return exiting_; }

 protected:
  // The song plays from its first frame.
  virtual void start_song() = 0;
  virtual void exit_function() = 0;

  // Back ends the song; armed once.
  void arm_back();
  // The background drops in; then the loading overlay goes, `song` and
  // `buttons` fade in and the song starts. Without a background it starts
  // at once. Once the exit has begun, the remaining steps do nothing.
  void intro(const std::shared_ptr<platform::Clip>& song,
             const std::vector<std::shared_ptr<platform::DisplayObject>>& buttons);
  // The last frame of `clip` ends the song; nullptr: nothing is watched.
  void watch(const std::shared_ptr<platform::Clip>& clip);
  // The exit's first steps: every tween completed, input held for `who`,
  // Back disarmed. False when the exit has begun already.
  bool begin_exit(std::string_view who);
  // The player slides down by `distance`, then its parent closes it.
  void slide_out(double distance);

  bool exiting_ = false;
  platform::ListenerId back_listener_ = 0;

 private:
  platform::ListenerId frame_listener_ = 0;
};

}  // namespace lendora
