// The bookshelf: the first screen a logged-in child sees. A strip of
// category tabs at the left edge, beside it the chosen tab's grid of book
// covers (five a row, each row headed by a level label, each cover carrying
// a state marker), and the top bar with the score button, the logo and the
// update reminder; it hosts the score side panel and carries out the loan
// transactions of the held book.
//
// Built once, the first time it goes on the display; taken off the display
// it does nothing (the container discards it with itself).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"

namespace platform {
class BitmapData;
class Tween;
namespace media {
class LoadQueue;
}
}  // namespace platform

namespace lendora {

class score_main_without_internet_class;

class menu_0_v2_class : public Screen {
 public:
  // Keys of the tab and grid item records.
  static inline const std::string BTN = "button";
  static inline const std::string LIST = "listing";
  static inline const std::string NAME = "naming";
  static inline const std::string HOLDER = "holder";
  static inline const std::string SCROLL = "scroll";
  static inline const std::string DOT = "dot";
  static inline const std::string FRAME = "frame";

  static inline const std::string TABS_CLASS = "downloaded_common_ui.menu_0_tabs_class";
  // "downloaded_common_ui.btn_" + catlevel + "_menu_icons".
  static std::string cover_class_of(std::string_view catlevel);

  // The index in pack_array_var of the tab shown, shared by every shelf.
  static inline int cat_chose = 0;
  static constexpr int num_of_column_var = 5;
  static constexpr int bk_per_unit = 5;
  static constexpr double front_back_multiplier = 1.2;
  // A release nearer than this (screen px) to its press is a tap, not a drag.
  static constexpr double TAP_DISTANCE = 4;

  // How long the shelf waits for the school logo (seconds on the
  // application's clock) before it places the application's logo instead,
  // so that the splash never stays over the shelf for long. A setting.
  static inline double logo_wait_seconds = 10;
  // What the shelf keeps beside the stored school logo: the address it came
  // from, so that only the same school's logo stands in for a failed download.
  static inline const std::string LOGO_ADDRESS_FILE = "custom_logo.url";

  // Fetches the school logo at `address` into the storage root as
  // statics::app_custom_logo and calls `ended` once when it stops (true when
  // the file is complete); the returned function cancels a running fetch,
  // after which `ended` is not called.
  using LogoFetch = std::function<std::function<void()>(const std::string& address,
                                                        std::function<void(bool complete)> ended)>;
  // The fetch of the application; tests may put their own.
  static LogoFetch& logo_fetch();

  menu_0_v2_class();
  ~menu_0_v2_class() override;

  // ---- Shelf --------------------------------------------------------------------
  double bar_height_var = 0;  // the shelf's own bar height, B - g
  platform::ArrayRef pack_array_var = platform::make_array();
  double book_gap_var = 0;
  double tab_scale_var = 1;
  double tab_scaleUp_var = 1.1;
  bool allow_drag_var = false;
  double mouse_down_y_var = 0;
  platform::RecordRef cat_data_from_database;
  platform::RecordRef btn_data_from_database;

  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::Container> side_var;

  void init_this_function();
  platform::ArrayRef init_list_function(const std::shared_ptr<platform::Container>& holder,
                                        const std::string& naming);
  void button_positioning_function(const platform::Array& listing, platform::Container& holder);
  void holder_preparation_function(platform::Container& holder, platform::Record& tab);
  void mark_book_status_function();
  void default_level_display_function();
  void switch_level_function(const std::shared_ptr<platform::Container>& holder, const std::string& level,
                             int index);
  void on_click_tab_function(int index);
  void click_list_item_function(double stage_x, double stage_y);

  // ---- Top bar ------------------------------------------------------------------
  std::shared_ptr<platform::Container> top_var;
  std::shared_ptr<platform::DisplayObject> score_var;
  std::shared_ptr<platform::DisplayObject> reminder_var;
  std::shared_ptr<platform::Container> logo_var;
  std::shared_ptr<score_main_without_internet_class> side_menu_var;
  bool fly_toggle_var = false;

  void init_top_part_function();
  void init_update_reminder_function();
  void init_logo_function();
  // The application's logo when use_default, else the school logo `picture`.
  void display_logo_function(bool use_default, std::shared_ptr<platform::BitmapData> picture = nullptr);
  void top_part_ui_function(bool surface_);
  bool score_enabling_function() const;

  // ---- Loan transactions -------------------------------------------------------
  void menu_0_process_book_function(const std::string& type, const platform::RecordRef& cat,
                                    const platform::RecordRef& bk,
                                    const std::shared_ptr<platform::DisplayObject>& p_box,
                                    const std::optional<std::string>& zip_var);

  // ---- For tests and scripts ----------------------------------------------------
  // The tab record at that index, and its grid holder (nullptr when absent).
  platform::RecordRef tab_record(int index) const;
  std::shared_ptr<platform::Container> holder_of(int index) const;
  bool logo_waiting() const { return static_cast<bool>(cancel_logo_fetch_); }
  double strip_width() const { return strip_width_; }

 protected:
  void build() override;

 private:
  // A handler on one of the shelf's own objects; it lives as long as the
  // object does, so it reaches the shelf only while the shelf lives.
  void on(platform::DisplayObject& source, std::string_view type, std::function<void(platform::Event&)> fn);
  void select_tab(platform::Record& tab);
  double tab_x(const platform::DisplayObject& tab) const;
  void scrolling_status_function(platform::Event& e, platform::Container& holder);
  void on_click_function(bool reminder);
  void logo_fetch_ended();
  void load_stored_logo();
  void place_logo(std::shared_ptr<platform::Container> logo);

  bool built_ = false;
  double strip_width_ = 0;  // S: the side strip's measured width
  double top_height_ = 0;   // T: the top bar's measured height
  double top_width_ = 0;    // Wt: the top bar's measured width
  std::function<void()> cancel_logo_fetch_;
  std::shared_ptr<platform::Tween> logo_timeout_;
  std::shared_ptr<platform::media::LoadQueue> logo_loader_;
  bool logo_asked_ = false;
};

}  // namespace lendora
