/*
 * Runs the side menu and the one report that can be shown behind it. A report button removes the
 * old report, puts the background in place, slides the menu out and, after a delay, builds the new
 * report, which calls back to be fitted. score_info_var and report_mode_ are set and cleared
 * together, and the mode decides how the report is fitted. Callbacks hold the panel weakly and do
 * nothing once it is gone. The virtual methods let a subclass change the menu, the shield and the
 * reports without touching this sequence.
 */
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"

#include <array>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"
#include "app/quiz_scoring_package/with_internet/category_chart_class.h"
#include "app/quiz_scoring_package/without_internet/quiz_score_chart_class.h"
#include "platform/core/trace.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::Container;
using platform::DisplayObject;

}  // namespace

std::string score_main_without_internet_class::side_menu_class_name() const {
  return "zov_ui.side_menu_without_internet_class";
}

std::vector<score_main_without_internet_class::Button> score_main_without_internet_class::button_table()
    const {
  using T = Button::Tap;
  // A report row needs a mode, because build dereferences it; the other rows can leave it null.
  // Rows with Tap::none get their label frame but no click listener.
  return {
      {"btn_quiz_score", "frame_game_score", 0, T::report, &statics::SCORE_LIST_STATIC},
      {"btn_category_chart", "frame_chart_category", 0, T::report, &statics::SCORE_CATEGORY_STATIC},
      {"btn_book_chart", "frame_chart_book", 0, T::report, &statics::SCORE_BOOK_STATIC},
      {"btn_switchuser", "frame_switchuser", 0, T::switch_user, nullptr},
      {"btn_menu", "frame_home", 0, T::home, nullptr},
      {"btn_iplay", "frame_iplay", 0, T::none, nullptr},
      {"btn_performance_chart", "frame_performance", 0, T::none, nullptr},
      {"btn_students", "frame_student", 0, T::none, nullptr},
      {"btn_tutor", "frame_tutor", 0, T::none, nullptr},
  };
}

void score_main_without_internet_class::set_up_shield_function(Container& shield) {
  if (auto clip = dynamic_cast<Clip*>(&shield)) clip->goto_and_stop(1);
  std::weak_ptr<DisplayObject> self = weak_from_this();
  shield.add_listener(platform::event::click, [self](platform::Event&) {
    if (auto panel = std::static_pointer_cast<score_main_without_internet_class>(self.lock()))
      panel->close_function();
  });
}

// Relies on the caller having checked side_menu_var, as fly_function does. The shield is hidden
// when the check for the quiz data answers true.
void score_main_without_internet_class::fly_in_shield_function() {
  if (auto shield = side_menu_var->child_by_name("btn_shield_var"))
    shield->set_visible(!main::check_xml_avaliability_function(statics::QUIZ_DATA_XML_PREFIX_STATIC));
}

// The list is created for statics::app_level, the two charts for category_level_var. An unknown
// mode gives null, which the caller answers by ending the loading display.
std::shared_ptr<score_report> score_main_without_internet_class::make_report_function(
    const std::string& mode) {
  if (mode == statics::SCORE_LIST_STATIC)
    return std::make_shared<without_internet::quiz_score_chart_class>(statics::app_level, "0", 0);
  if (mode == statics::SCORE_CATEGORY_STATIC)
    return std::make_shared<category_chart_class>(category_level_var, "0");
  if (mode == statics::SCORE_BOOK_STATIC) return std::make_shared<book_chart_class>(category_level_var, "0");
  return nullptr;
}

score_main_without_internet_class::score_main_without_internet_class(double start_x_, double bar_height_)
    : start_x(start_x_), bar_height(bar_height_) {}

// Looked up anew on each call, and null while the panel has no parent or a parent of another type,
// so callers test the result.
menu_0_v2_class* score_main_without_internet_class::shelf() const {
  return dynamic_cast<menu_0_v2_class*>(parent_ptr());
}

// ---- Build ----------------------------------------------------------------------------

void score_main_without_internet_class::build() {
  if (built_) return;
  built_ = true;
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight;
  // The background is sized here but not added to the display; that happens when a report is
  // opened.
  if (!bg_var) {
    bg_var = ui_links::create("zov_ui.bg_bottom_score_class");
    if (bg_var) {
      bg_var->set_name("bg_var");
      bg_var->set_width(W - start_x);
      bg_var->set_height(H - bar_height);
      bg_var->set_position(start_x, bar_height);
    }
  }
  // The panel's handlers live as long as its objects: nothing is removed
  // when the panel leaves the display.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // The listeners sit on objects the panel owns, so a strong pointer to the panel here would form
  // a cycle and keep both alive.
  auto tap = [self](DisplayObject& source, std::function<void(score_main_without_internet_class&)> fn) {
    source.add_listener(platform::event::click, [self, fn = std::move(fn)](platform::Event&) {
      if (auto panel = std::static_pointer_cast<score_main_without_internet_class>(self.lock())) fn(*panel);
    });
  };
  if (!side_menu_var) {
    side_menu_var = ui_links::create_as<Container>(side_menu_class_name());
    if (side_menu_var) {
      side_menu_var->set_name("side_menu_var");
      // Scales the menu to the space below the bar, and only then places it by its scaled height.
      // With H = 600, a bar of 60 and a menu 270 high, the scale is 2 and y is 600 - 540 = 60.
      side_menu_var->set_scale((H - bar_height) / side_menu_var->height());
      side_menu_var->set_y(H - side_menu_var->height());
      for (const Button& b : button_table()) {
        auto button = std::dynamic_pointer_cast<Container>(side_menu_var->child_by_name(b.child));
        if (!button) continue;
        if (auto label = button->child_as<Clip>("label_var")) {
          if (b.frame > 0)
            label->goto_and_stop(b.frame);
          else
            label->goto_and_stop(std::string_view(b.label));
        }
        button->set_mouse_children(false);
        switch (b.tap) {
          case Button::Tap::report: {
            // Copied, so the listener does not depend on the table row, which is gone after the
            // loop.
            std::string mode = *b.mode;
            tap(*button, [mode](score_main_without_internet_class& p) { p.open_report_function(mode); });
            break;
          }
          case Button::Tap::home:
            tap(*button, [](score_main_without_internet_class& p) { p.close_function(); });
            break;
          case Button::Tap::switch_user:
            tap(*button, [](score_main_without_internet_class& p) { p.switch_user_function(); });
            break;
          case Button::Tap::none:
            break;
        }
      }
      if (auto shield = side_menu_var->child_as<Container>("btn_shield_var")) {
        shield->set_mouse_children(false);
        set_up_shield_function(*shield);
      }
      add_child(side_menu_var);
    }
  }
  // Parks the menu just past the right edge, where a fly-in starts.
  if (side_menu_var) side_menu_var->set_x(W);
}

// ---- Slides ---------------------------------------------------------------------------

void score_main_without_internet_class::fly_function(const std::string& type) {
  // Does nothing without a menu, and likewise for a type that is neither of the two below.
  if (!side_menu_var) return;
  const double W = main::stage_fullScreenWidth;
  auto& engine = platform::TweenEngine::main();
  if (type == statics::ANIMATE_FLY_IN) {
    fly_in_shield_function();
    // A report or background added since then must not cover the menu.
    if (side_menu_var->parent_ptr() == this) bring_to_top(side_menu_var.get());
    // With W = 1000 and a menu 200 wide, the slide ends at x = 800.
    engine.to(side_menu_var, FLY_SECONDS, {{"x", W - side_menu_var->width()}});
    if (auto s = shelf()) s->fly_toggle_var = true;
  } else if (type == statics::ANIMATE_FLY_OUT) {
    engine.to(side_menu_var, FLY_SECONDS, {{"x", W}});
    if (auto s = shelf()) {
      s->fly_toggle_var = false;
      if (touches_top_bar()) s->top_part_ui_function(false);
    }
  }
}

// ---- Reports --------------------------------------------------------------------------

void score_main_without_internet_class::open_report_function(const std::string& mode) {
  if (main::instance) main::instance->show_loading_function();
  remove_report_function();
  // Index 0 keeps the background beneath the menu and the report, whether it is added now or is
  // already there.
  if (bg_var) {
    if (bg_var->parent_ptr() != this)
      add_child_at(bg_var, 0);
    else
      set_child_index(bg_var.get(), 0);
  }
  fly_function(statics::ANIMATE_FLY_OUT);
  // Must follow the fly-out, which calls the same method with false and would undo this.
  if (auto s = shelf(); s && touches_top_bar()) s->top_part_ui_function(true);
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // The delay of 0.4 seconds outlasts the slide of 0.3, so building the report does not fall into
  // the animation.
  platform::TweenEngine::main().delayed_call(REPORT_DELAY_SECONDS, [self, mode] {
    if (auto panel = std::static_pointer_cast<score_main_without_internet_class>(self.lock()))
      panel->build_report_function(mode);
  });
}

void score_main_without_internet_class::build_report_function(const std::string& mode) {
  // Two taps within the delay schedule two builds; the first to run sets score_info_var and the
  // second ends here.
  if (score_info_var) return;
  auto report = make_report_function(mode);
  if (!report) {
    if (main::instance) main::instance->stop_loading_function();
    return;
  }
  // The report is the one shown before it goes on the display: the device's
  // list lays itself out, and asks to be fitted, while it is being added.
  score_info_var = report;
  report_mode_ = mode;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // The report is owned by the panel and stores this callback, hence the weak pointer.
  report->resize_host = [self] {
    if (auto panel = std::static_pointer_cast<score_main_without_internet_class>(self.lock()))
      panel->resize_score_info_var_function();
  };
  add_child(report);
  // The report was just added on top, so the menu is raised above it again.
  if (side_menu_var && side_menu_var->parent_ptr() == this) bring_to_top(side_menu_var.get());
}

void score_main_without_internet_class::resize_score_info_var_function() {
  if (!score_info_var) return;
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight;
  auto& report = *score_info_var;
  if (report_mode_ == statics::SCORE_LIST_STATIC) {
    // The list is fitted by width alone, and its height may run past the screen: with W = 1000,
    // start_x = 100 and a report 450 wide, the scale is 2.
    report.set_scale((W - start_x) / report.width());
  } else {
    // Other reports are fitted by height first. With H = 600 and a bar of 50, 548 is left, so a
    // report 274 high is scaled by 2. If it is then wider than the panel, just its width is set
    // again.
    report.set_scale((H - 1.04 * bar_height) / report.height());
    if (report.width() > W - start_x) report.set_width(W - start_x);
  }
  // Uses the size after scaling to centre the report: from start_x = 100 to W = 1000, a report 600
  // wide gets x = 100 + 450 - 300 = 250.
  report.set_position(start_x + (W - start_x) / 2 - report.width() / 2, 1.04 * bar_height);
  report.set_visible(true);
}

void score_main_without_internet_class::remove_report_function() {
  if (score_info_var && score_info_var->parent_ptr() == this) remove_child(score_info_var);
  score_info_var.reset();
  report_mode_.clear();
}

void score_main_without_internet_class::external_score_set_function() {
  if (!score_info_var) return;
  // A copy is needed, as removing the report clears report_mode_.
  std::string mode = report_mode_;
  if (main::instance) main::instance->show_loading_function();
  // Must precede the build, which returns at once while a report is set. The new one is built
  // without the delay, since no menu slide is started here.
  remove_report_function();
  build_report_function(mode);
}

void score_main_without_internet_class::external_score_close_function() {
  remove_report_function();
  if (bg_var && bg_var->parent_ptr() == this) remove_child(bg_var);
  if (side_menu_var) {
    // A slide still running would go on setting x after the menu is parked, so it is stopped
    // first.
    platform::TweenEngine::main().stop_tweens_of(*side_menu_var);
    side_menu_var->set_x(main::stage_fullScreenWidth);
  }
}

// ---- Home and switch user -------------------------------------------------------------

void score_main_without_internet_class::close_function() {
  // Clears the same things as external_score_close_function, but lets the menu slide out, which
  // also updates the shelf.
  remove_report_function();
  if (bg_var && bg_var->parent_ptr() == this) remove_child(bg_var);
  fly_function(statics::ANIMATE_FLY_OUT);
}

// Only the menu leaves; a report and its background stay where they are.
void score_main_without_internet_class::switch_user_function() {
  if (main::instance && main::instance->container_var)
    main::instance->container_var->init_switch_user_function();
  fly_function(statics::ANIMATE_FLY_OUT);
}

}  // namespace lendora
