// The online twin of the score side panel: the same drawer with a smaller
// side menu, a shield that follows a reachability probe, and the score list
// fed by the score report document in place of the device's list. It does
// not touch the bookshelf's top bar.
#pragma once

#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"

namespace lendora {

class score_main_with_internet_class : public score_main_without_internet_class {
 public:
  // The number of units of a level, which the bar graph numbers its icons by.
  static constexpr int NUM_OF_UNIT = 10;

  score_main_with_internet_class(double start_x, double bar_height);

  // Shows the shield at frame 2 and probes; the answer hides the shield
  // (online) or shows it at frame 1 (offline).
  void probe_function();

 protected:
  std::string side_menu_class_name() const override;
  std::vector<Button> button_table() const override;
  void set_up_shield_function(platform::Container& shield) override;
  void fly_in_shield_function() override;
  bool touches_top_bar() const override { return false; }
  std::shared_ptr<score_report> make_report_function(const std::string& mode) override;
};

}  // namespace lendora
