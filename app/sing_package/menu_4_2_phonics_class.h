// The songs holder of a "k" book: reads the pack's song list, loads the song
// clips from the pack's song_vid folder, and shows the songs menu (several
// songs) or goes straight to a player (one song, or two versions of one).
// It owns the loaded clips for its whole life and lends them to the players.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/activity_parent.h"
#include "app/misc_package/screen.h"
#include "platform/display/clip.h"
#include "platform/xml/xml.h"

namespace platform::media {
class LoadQueue;
}

namespace lendora {

class menu_4_2_phonics_class : public Screen, public activity_parent {
 public:
  menu_4_2_phonics_class();
  ~menu_4_2_phonics_class() override;

  // A player's exit slide ended: the player goes, and the songs close where
  // there is no songs menu to return to.
  void clear_intereactivity_function() override;

  // What song_data.xml asks for.
  enum class Shape { several, one, two_versions };
  struct SongList {
    Shape shape = Shape::one;
    std::vector<std::string> files;  // clip folders in song_vid/, in load order
    std::vector<std::string> names;  // the menu's labels, one per song
    std::string bg;                  // the text of `bg`
  };
  static SongList read_song_list(const platform::xml::Node& root);

  std::optional<platform::xml::Document> video_list_var;
  std::shared_ptr<platform::media::LoadQueue> loader_mx_var;
  std::vector<std::shared_ptr<platform::Clip>> video_array_list_var;
  std::shared_ptr<platform::DisplayObject> intereactivity_var;
  std::shared_ptr<platform::DisplayObject> bg_var, title_var, bean_0_var, bean_1_var;
  std::shared_ptr<platform::Clip> panel_var;
  std::shared_ptr<platform::DisplayObject> btn_back_var;

 protected:
  void build() override;
  void teardown() override;

 private:
  void load_function();
  void complete_function();
  void build_menu_function();
  void open_song_function(int index);
  void open_player(std::shared_ptr<platform::DisplayObject> player);
  void back_function();

  bool built_ = false;
  bool has_menu_ = false;
  SongList songs_;
  std::vector<platform::ListenerId> menu_listeners_;
};

}  // namespace lendora
