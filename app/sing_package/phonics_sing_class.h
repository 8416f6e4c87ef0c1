// The two-version song player: two versions of one song play in step, one
// shown at a time; the switch at the bottom left swaps the shown version.
// Version 1's last frame, or Back, ends the song; the player then slides
// down by its background's height and the songs holder closes the songs.
#pragma once

#include <memory>
#include <string>

#include "app/sing_package/song_player.h"
#include "platform/display/clip.h"

namespace lendora {

class phonics_sing_class : public song_player {
 public:
  phonics_sing_class(std::shared_ptr<platform::Clip> toggle_1, std::shared_ptr<platform::Clip> toggle_2,
                     std::string bg_class);

  std::shared_ptr<platform::Clip> toggle_1_var;
  std::shared_ptr<platform::Clip> toggle_2_var;
  std::string bg_class_var;
  std::shared_ptr<platform::Clip> btn_switch_var;

 protected:
  void build() override;
  void teardown() override;
  void start_song() override;
  void exit_function() override;

 private:
  void switch_function();

  platform::ListenerId switch_listener_ = 0;
};

}  // namespace lendora
