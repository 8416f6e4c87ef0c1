// The score side panel of the bookshelf: a side menu of buttons that slides
// in from the right edge (score reports, home, switch user), the report
// background, and the report shown. Built once, on its first addition to
// the display; taken off the display it does nothing.
#pragma once

#include <memory>
#include <string>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"

namespace lendora {

class menu_0_v2_class;

class score_main_without_internet_class : public Screen {
 public:
  static constexpr double FLY_SECONDS = 0.3;
  static constexpr double REPORT_DELAY_SECONDS = 0.4;

  score_main_without_internet_class(double start_x, double bar_height);

  double start_x;
  double bar_height;
  std::shared_ptr<platform::Container> side_menu_var;
  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::DisplayObject> score_info_var;
  std::string category_level_var;

  void fly_function(const std::string& type);
  void external_score_set_function();
  void external_score_close_function();
  void resize_score_info_var_function();

  // The report mode a report button asks for.
  void open_report_function(const std::string& mode);

 protected:
  void build() override;

 private:
  menu_0_v2_class* shelf() const;
  void build_report_function(const std::string& mode);
  void remove_report_function();
  void close_function();
  void switch_user_function();

  bool built_ = false;
  std::string report_mode_;
};

}  // namespace lendora
