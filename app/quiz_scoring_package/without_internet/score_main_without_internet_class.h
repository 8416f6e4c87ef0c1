// The score side panel of the bookshelf: a side menu of buttons that slides
// in from the right edge (score reports, home, switch user), the report
// background, and the report shown. Built once, on its first addition to
// the display; taken off the display it does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/display/clip.h"

namespace lendora {

class menu_0_v2_class;
class score_report;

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
  // A side-menu button: its child, the frame its label shows (a label, or
  // a number when the label is empty), and what a tap does.
  struct Button {
    const char* child;
    const char* label;
    int frame;
    enum class Tap { none, report, home, switch_user } tap;
    const std::string* mode;
  };

  void build() override;

  // What the online twin does differently.
  virtual std::string side_menu_class_name() const;
  virtual std::vector<Button> button_table() const;
  virtual void set_up_shield_function(platform::Container& shield);
  virtual void fly_in_shield_function();
  virtual bool touches_top_bar() const { return true; }
  virtual std::shared_ptr<score_report> make_report_function(const std::string& mode);

  menu_0_v2_class* shelf() const;
  void close_function();

 private:
  void build_report_function(const std::string& mode);
  void remove_report_function();
  void switch_user_function();

  bool built_ = false;
  std::string report_mode_;
};

}  // namespace lendora
