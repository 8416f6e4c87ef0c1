/*
 * Adapts the score panel through the base class's virtual hooks, while the base keeps building the
 * menu, sliding it and timing the reports. The shield is tied to a connection check: sliding the
 * menu in or clicking the shield starts a probe, and the answer decides whether the shield stays.
 * The answer arrives through a callback, so the shield is held there by a weak pointer.
 */
#include "app/quiz_scoring_package/with_internet/score_main_with_internet_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"
#include "app/quiz_scoring_package/with_internet/category_chart_class.h"
#include "app/quiz_scoring_package/with_internet/quiz_score_chart_class.h"
#include "platform/display/clip.h"

namespace lendora {

// The two constants are declared separately; a change to one alone stops the build here.
static_assert(score_main_with_internet_class::NUM_OF_UNIT == draw_bar_graph_class::NUM_OF_UNIT);

score_main_with_internet_class::score_main_with_internet_class(double start_x_, double bar_height_)
    : score_main_without_internet_class(start_x_, bar_height_) {}

std::string score_main_with_internet_class::side_menu_class_name() const {
  return "zov_ui.side_menu_class";
}

std::vector<score_main_without_internet_class::Button> score_main_with_internet_class::button_table() const {
  using T = Button::Tap;
  // Empty labels are paired with frame numbers above 0, which makes the base build select the
  // label frame by number.
  return {
      {"btn_quiz_score", "", 1, T::report, &statics::SCORE_LIST_STATIC},
      {"btn_book_chart", "", 2, T::report, &statics::SCORE_BOOK_STATIC},
      {"btn_category_chart", "", 3, T::report, &statics::SCORE_CATEGORY_STATIC},
      {"btn_menu", "", 4, T::home, nullptr},
  };
}

void score_main_with_internet_class::set_up_shield_function(platform::Container& shield) {
  if (auto clip = dynamic_cast<platform::Clip*>(&shield)) clip->goto_and_stop(1);
  std::weak_ptr<platform::DisplayObject> self = weak_from_this();
  shield.add_listener(platform::event::click, [self](platform::Event&) {
    if (auto panel = std::static_pointer_cast<score_main_with_internet_class>(self.lock()))
      panel->probe_function();
  });
}

void score_main_with_internet_class::fly_in_shield_function() {
  probe_function();
}

void score_main_with_internet_class::probe_function() {
  auto shield = side_menu_var ? side_menu_var->child_as<platform::Clip>("btn_shield_var") : nullptr;
  if (shield) {
    shield->goto_and_stop(2);
    shield->set_visible(true);
  }
  if (!main::instance) return;
  // Without a shield this pointer is empty and the callback returns at once, as it also does when
  // the shield is gone before the answer comes.
  std::weak_ptr<platform::Clip> weak = shield;
  main::instance->check_for_internet_function(
      [weak](bool online) {
        auto s = weak.lock();
        if (!s) return;
        s->set_visible(!online);
        if (!online) s->goto_and_stop(1);
      },
      false);
}

std::shared_ptr<score_report> score_main_with_internet_class::make_report_function(const std::string& mode) {
  // The list is created for category_level_var, where the base uses statics::app_level; other
  // modes go to the base, which returns null for one it does not know.
  if (mode == statics::SCORE_LIST_STATIC)
    return std::make_shared<with_internet::quiz_score_chart_class>(category_level_var, "0");
  return score_main_without_internet_class::make_report_function(mode);
}

}  // namespace lendora
