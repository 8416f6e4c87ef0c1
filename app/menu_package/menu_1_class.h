// The book's activity menu: the opened book's large menu picture with
// Read, Sing, Say and Play, and Back. It hosts the one activity screen that
// is open as its own child, and tells every activity which record of the
// container's book-pack registry belongs to the held book (bag_index_var).
//
// The activity screens come from their own packages: the menu finds each
// by class name in the package table's activity makers (packages.h). While
// a class has no maker its tap is traced, the overlay it showed stopped,
// and nothing opens.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/misc_package/activity_parent.h"
#include "app/misc_package/screen.h"
#include "app/packages.h"
#include "platform/display/clip.h"

namespace platform {
class Tween;
}

namespace lendora {

class container;

class menu_1_class : public Screen, public activity_parent {
 public:
  // The activity screens the menu opens.
  static inline const std::string READER_PRESCHOOL = "reader_preschool_class";
  static inline const std::string READER_PHONICS = "reader_phonics_class";
  static inline const std::string SONGS_MENU = "menu_4_2_phonics_class";
  static inline const std::string SONG_PLAYER = "sing_class";
  static inline const std::string SAY = "say_class";
  static inline const std::string GAMES_LAUNCHER = "menu_2_v2_class";

  // Read shows the overlay, then makes its reader this much later.
  static constexpr double READER_DELAY_S = 1.0;

  // "downloaded_common_ui." + catlevel + "_menu_icons".
  static std::string icon_class_of(std::string_view catlevel);
  // The screen a button opens for a category; empty: none.
  static std::string activity_of(std::string_view button, std::string_view catlevel);

  // Makers put here win over the package table's (stand-ins in tests).
  static inline std::map<std::string, ActivityMaker, std::less<>> extra_makers;
  static ActivityMaker maker_of(std::string_view class_name);

  menu_1_class();

  // The index of the held book's record in the container's registry.

  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::DisplayObject> icon_var;
  std::shared_ptr<platform::DisplayObject> btn_read_var;
  std::shared_ptr<platform::DisplayObject> btn_sing_var;
  std::shared_ptr<platform::DisplayObject> btn_say_var;
  std::shared_ptr<platform::DisplayObject> btn_play_var;
  std::shared_ptr<platform::DisplayObject> btn_back_var;
  // The open activity screen; empty while none is open.
  std::shared_ptr<platform::DisplayObject> intereactivity_var;

  // Whether the registry holds a record for the held book.
  bool has_record() const { return has_record_; }

  void clear_intereactivity_function() override;
  void on_click_function(std::string_view button);

 protected:
  void build() override;
  void teardown() override;

 private:
  container* holder() const;
  std::string level() const;
  void layout();
  // Makes `class_name` and opens it; `showed_overlay`: the tap put the
  // overlay up, so a missing maker takes it down again.
  void open_activity(const std::string& class_name, bool showed_overlay);

  bool has_record_ = false;
  std::weak_ptr<container> holder_;
  std::shared_ptr<platform::Tween> reader_call_;
};

}  // namespace lendora
