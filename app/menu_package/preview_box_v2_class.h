// The preview box: what a tap on a book cover opens. A white veil over the
// shelf and a panel that shows the book and, by the cover's state marker,
// a Start button or why the book cannot be opened, with a close button.
// Start (or, for a book whose pack is on the device, the opening of the box
// itself) brings the pack in through the book-pack front end, registers its
// three documents in the container's book-pack registry, marks the book
// downloaded and opens the book's activity menu. The box also relays the
// service's word that the book was read to the end.
//
// The container makes a new box for each cover tap. The box builds on its
// first add and tears down on its first removal only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"

namespace platform {
class Shape;
}

namespace lendora {

class container;

class preview_box_v2_class : public Screen {
 public:
  // Keys of a book-pack registry record.
  static inline const std::string BKID = "id";
  static inline const std::string GAMEXML = "gamexml";
  static inline const std::string SONGXML = "songxml";
  static inline const std::string READXML = "readxml";
  static inline const std::string GAMESET = "gameset";
  static inline const std::string NUMSET = "numset";
  static inline const std::string URL = "ur";

  // The three documents of a pack folder.
  static inline const std::string GAME_LIST_FILE = "activities_list.xml";
  static inline const std::string SONG_DATA_FILE = "song_data.xml";
  static inline const std::string READER_DATA_FILE = "reader_data.xml";

  static constexpr unsigned VEIL_COLOR = 0xFFFFFF;
  static constexpr double VEIL_ALPHA = 0.8;
  // The panel's height as a part of the screen's.
  static constexpr double PANEL_HEIGHT = 0.875;

  // "downloaded_common_ui.p_box_" + catlevel.
  static std::string panel_class_of(std::string_view catlevel);
  // The button-area frame for a cover marker's label; empty when the
  // marker is not one the box knows (the area then keeps its frame).
  static std::string button_frame_of(std::string_view marker, std::string_view numbooks,
                                     std::string_view maxbooks, bool before_interval);

  preview_box_v2_class();

  // The panel clip, absent until made.
  std::shared_ptr<platform::Clip> p_box_var;
  std::shared_ptr<platform::Shape> veil_var;

  void init_this_function();
  void enable_buttons_function();
  void on_click_function(std::string_view button_name);
  void change_stats_function(const std::string& index_var);
  // The set count of a registry record's game list.
  static int check_sets_function(const platform::RecordRef& mini_array_var);
  void phonics_sample_variation_function();
  void go_menu_1_function();
  void process_read_all_function();
  void remove_this_function();

 protected:
  void build() override;
  void teardown() override;

 private:
  container* holder() const;
  // Start, or the opening of a downloaded book: the pack through the front end.
  void open_pack();
  // A pack folder without its three readable documents: nothing is
  // registered, the folder goes so the next opening fetches it again.
  void refuse_pack(const std::string& file_name, const std::string& why);

  struct Armed {
    std::weak_ptr<platform::DisplayObject> button;
    platform::ListenerId id = 0;
  };
  void arm(const std::shared_ptr<platform::DisplayObject>& button, std::string_view name);

  bool built_ = false, torn_down_ = false;
  std::weak_ptr<container> holder_;
  std::vector<Armed> armed_;
};

}  // namespace lendora
