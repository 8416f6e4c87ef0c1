// The score side panel on the bookshelf: its slides, the shield, the report
// buttons (no report yet), home, switch user and the tab-change calls.
#include <gtest/gtest.h>

#include "app/login_package/switch_user_hidden_class.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "platform/core/trace.h"
#include "tests/app/menu_package/shelf_fixture.h"

using namespace lendora;
using lendora_test::ShelfFixture;
using lendora_test::Tab;

// Every test calls open() first, because it fills panel and menu, which the other helpers
// dereference. Flights and delays pass only through runtime.advance, in milliseconds, so positions
// can be checked at exact moments.
class PanelTest : public ShelfFixture {
 protected:
  // The store written here holds no book at all, yet it counts as having scores: the file's
  // presence is enough to lift the shield. A failed ASSERT_TRUE leaves only this function, not the
  // test that called it.
  void open(bool with_scores, const lendora_test::User& user = {}) {
    if (with_scores) write("xml/quiz_data.xml", "<lendora>\n  <books/>\n</lendora>\n");
    // The second tab has no books; it is there so that a test can tap a tab other than the open
    // one.
    open_shelf({{.id = "1", .books = lendora_test::marker_cases()}, {.id = "2", .books = {}}}, user);
    panel = shelf->side_menu_var;
    menu = panel->side_menu_var;
    ASSERT_TRUE(menu);
  }
  std::shared_ptr<platform::DisplayObject> button(std::string_view name) const {
    return menu->child_by_name(name);
  }
  // The tap goes through the stage at the middle of the button, so hit testing picks the receiver.
  // Whatever lies over the button gets the tap instead.
  void tap(std::string_view name) {
    auto r = button(name)->bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  void fly_in() {
    panel->fly_function(statics::ANIMATE_FLY_IN);
    runtime.advance(300);
  }
  // The shelf knows the panel is going, and 0.3 s later it is off the screen.
  void expect_flown_out() {
    // Read before any time passes: the flag must fall when the flight starts, not when it ends.
    EXPECT_FALSE(shelf->fly_toggle_var);
    runtime.advance(300);
    EXPECT_NEAR(W(), menu->x(), 1e-6);
  }
  double W() const { return main::stage_fullScreenWidth; }

  std::shared_ptr<score_main_without_internet_class> panel;
  std::shared_ptr<platform::Container> menu;
};

TEST_F(PanelTest, ParkedOffScreenWithItsLabelsAndFittedToTheScreen) {
  open(true);
  EXPECT_DOUBLE_EQ(W(), menu->x());
  const double H = main::stage_fullScreenHeight;
  // The menu fills the height left by the bar and ends at the screen's bottom. With a height of
  // 600 and a bar of 50 it would be 550 tall and start at y 50.
  EXPECT_NEAR(H - shelf->bar_height_var, menu->height(), 1e-6);
  EXPECT_NEAR(H, menu->y() + menu->height(), 1e-6);
  const char* labels[][2] = {{"btn_quiz_score", "frame_game_score"},
                             {"btn_category_chart", "frame_chart_category"},
                             {"btn_book_chart", "frame_chart_book"},
                             {"btn_switchuser", "frame_switchuser"},
                             {"btn_menu", "frame_home"},
                             {"btn_iplay", "frame_iplay"},
                             {"btn_performance_chart", "frame_performance"},
                             {"btn_students", "frame_student"},
                             {"btn_tutor", "frame_tutor"}};
  for (auto& [child, label] : labels) {
    auto clip =
        std::dynamic_pointer_cast<platform::Container>(button(child))->child_as<platform::Clip>("label_var");
    ASSERT_TRUE(clip) << child;
    EXPECT_EQ(label, clip->current_label()) << child;
  }
  EXPECT_FALSE(panel->bg_var->parent_ptr()) << "the report background waits for a report";
  // A lower child index draws further back, so the panel slides beneath side_var.
  EXPECT_LT(shelf->child_index(panel.get()), shelf->child_index(shelf->side_var.get()));
}

TEST_F(PanelTest, FliesInAndOutInAThirdOfASecond) {
  open(true);
  panel->fly_function(statics::ANIMATE_FLY_IN);
  EXPECT_TRUE(shelf->fly_toggle_var);
  // Half of the 300 ms flight: the menu must be strictly between its parked and its open place,
  // which rules out a jump.
  runtime.advance(150);
  EXPECT_GT(menu->x(), W() - menu->width());
  EXPECT_LT(menu->x(), W());
  runtime.advance(150);
  EXPECT_NEAR(W() - menu->width(), menu->x(), 1e-6);
  EXPECT_EQ(panel->children().back(), menu);
  panel->fly_function(statics::ANIMATE_FLY_IN);  // again: stays where it is
  runtime.advance(300);
  EXPECT_NEAR(W() - menu->width(), menu->x(), 1e-6);
  // An unknown animation name must neither start a flight nor clear the flag.
  panel->fly_function("fly_sideways");
  EXPECT_TRUE(shelf->fly_toggle_var);
  panel->fly_function(statics::ANIMATE_FLY_OUT);
  expect_flown_out();
}

TEST_F(PanelTest, TheShieldCoversTheReportsUntilThereAreScores) {
  open(false);
  fly_in();
  auto shield = button("btn_shield_var");
  EXPECT_TRUE(shield->visible());
  auto covered = button("btn_quiz_score")->bounds_in(nullptr);
  // The shield, not the button under it, is the hit target, so no report can be opened by a tap
  // there.
  EXPECT_EQ(shield, stage->target_at(covered.x + covered.width / 2, covered.y + covered.height / 2));
  tap("btn_shield_var");  // acts as home
  expect_flown_out();
  // The scores arrive after the panel was built, and the next fly-in has to notice them.
  // Visibility decided once at construction would fail here.
  write("xml/quiz_data.xml", "<lendora>\n  <books/>\n</lendora>\n");
  fly_in();
  EXPECT_FALSE(shield->visible());
}

TEST_F(PanelTest, AReportButtonBlocksInputFliesOutAndBuildsItsReport) {
  open(true, {.version = "99.0.0"});
  fly_in();
  tap("btn_category_chart");
  EXPECT_FALSE(app->clicks_allowed()) << "the loading overlay is up";
  EXPECT_EQ(panel->bg_var, panel->child_at(0));
  EXPECT_FALSE(shelf->fly_toggle_var);
  EXPECT_FALSE(shelf->reminder_var->visible()) << "hidden while a report is on its way";
  // 399 ms and then 2 more bracket the 400 ms delay from both sides.
  runtime.advance(399);
  EXPECT_FALSE(panel->score_info_var);
  runtime.advance(2);
  EXPECT_TRUE(panel->score_info_var) << "the report is built 0.4 s after the tap";
  EXPECT_TRUE(panel->bg_var->parent_ptr()) << "its background stays under it";
  runtime.advance(300);
  EXPECT_NEAR(W(), menu->x(), 1e-6);
}

TEST_F(PanelTest, HomeClosesAndTheOtherButtonsDoNothing) {
  open(true);
  fly_in();
  // All four are tapped while the panel is out; the flag staying true shows that none of them
  // closed it.
  for (auto name : {"btn_iplay", "btn_performance_chart", "btn_students", "btn_tutor"}) {
    tap(name);
    EXPECT_TRUE(shelf->fly_toggle_var) << name;
  }
  tap("btn_menu");
  expect_flown_out();
}

TEST_F(PanelTest, SwitchUserOpensTheBoardOnceAndFliesOut) {
  open(true);
  fly_in();
  tap("btn_switchuser");
  auto board = app->container_var->switch_user_var;
  ASSERT_TRUE(board);
  EXPECT_EQ(app->container_var.get(), board->parent_ptr());
  expect_flown_out();
  fly_in();
  shelf->side_menu_var->fly_function(statics::ANIMATE_FLY_OUT);
  runtime.advance(300);
  // Asked again while a board exists, the container must keep the same object; the pointer held
  // from the first opening proves it.
  app->container_var->init_switch_user_function();
  EXPECT_EQ(board, app->container_var->switch_user_var) << "one board at a time";
}

TEST_F(PanelTest, ATabTapWithNoReportChangesNothingAndCloseParksAtOnce) {
  open(true);
  fly_in();
  auto r = tab(1)->bounds_in(nullptr);
  stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ("k", panel->category_level_var);
  EXPECT_NEAR(W() - menu->width(), menu->x(), 1e-6);
  // No time is advanced after this call, so the menu has to be placed at once instead of flying.
  // The flag stays true, and the caller has to reset it.
  panel->external_score_close_function();
  EXPECT_DOUBLE_EQ(W(), menu->x());
  EXPECT_TRUE(shelf->fly_toggle_var) << "left to the shelf";
}
