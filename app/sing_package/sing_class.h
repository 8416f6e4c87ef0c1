// The song player: one song clip, lent by the songs holder, full screen
// over a background that drops in from above; the clip and Back fade in,
// the song plays to its last frame, and at the end or on Back the song
// freezes on its last frame, the player slides down and asks its parent to
// close it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/sing_package/song_player.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"

namespace lendora {

class sing_class : public song_player {
 public:
  sing_class(std::shared_ptr<platform::Clip> selected_clip, std::optional<std::string> bg_name);

  std::shared_ptr<platform::Clip> song_clip_var;
  std::optional<std::string> bg_name_var;
  std::shared_ptr<platform::Shape> main_mask_var;
  std::shared_ptr<platform::Shape> clip_mask_var;
  int domain_index = 0;

 protected:
  void build() override;
  void teardown() override;
  void start_song() override;
  void exit_function() override;
};

}  // namespace lendora
