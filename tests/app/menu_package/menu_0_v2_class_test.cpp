// The bookshelf: tabs, grids, markers and counts, the default tab, drag and
// tap, and a shelf with nothing to show.
#include <gtest/gtest.h>

#include <cmath>

#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "platform/core/trace.h"
#include "tests/app/menu_package/shelf_fixture.h"

using namespace lendora;
using lendora_test::Book;
using lendora_test::ShelfFixture;
using lendora_test::Tab;

namespace {

// Ids count up from first_id and mid runs from 1 to 13 and starts again, so plain_books(3, 20)
// gives ids 20, 21 and 22 with mids 1, 2 and 3.
std::vector<Book> plain_books(int n, int first_id) {
  std::vector<Book> books;
  for (int i = 0; i < n; ++i)
    books.push_back({.id = std::to_string(first_id + i), .mid = std::to_string(1 + i % 13)});
  return books;
}

}  // namespace

TEST_F(ShelfFixture, MarkersAndCountsFollowTheRulesInOrder) {
  open_shelf({{.id = "1", .name = "Level 1", .books = lendora_test::marker_cases()}});
  const char* expected[] = {"frame_avaliable",    "frame_unavaliable", "frame_borrowed",
                            "frame_undownloaded", "frame_borrowed",    "frame_undownloaded",
                            "frame_unavaliable",  "frame_undownloaded"};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(expected[k], marker(0, k)) << "book " << k + 1;
  EXPECT_EQ("6", count(0)) << "every loan-list book counts, returned or not";
  EXPECT_EQ("Level 1", text_of(*tab(0), "label_var"));
  // Covers show their own frame; the marker is the cover's child.
  auto first = std::dynamic_pointer_cast<platform::Clip>(cover(0, 1));
  EXPECT_EQ(2, first->current_frame());
  EXPECT_EQ(item(0, 1)->get(menu_0_v2_class::DOT).object<platform::DisplayObject>(),
            first->child_by_name("dote_var"));
  // Names carry the position, counted from 0: 0_1 is the second book of the first tab, and k_0 is
  // the first tab itself.
  EXPECT_EQ("0_1", item(0, 1)->text(menu_0_v2_class::NAME));
  EXPECT_EQ("k_0", shelf->tab_record(0)->text(menu_0_v2_class::NAME));
}

// Frame numbers come from the service's lists: one beyond 32 bits wraps as
// the runtime's int conversion does, and never overflows the conversion.
TEST_F(ShelfFixture, FrameNumbersBeyondThirtyTwoBitsWrap) {
  // 2 to the power 32 is 4294967296, so 4294967299 wraps to 3 and 4294967301 to 5. The string of
  // 400 nines is beyond the largest double, about 1.8e308, so it has no finite value to wrap; that
  // cover must still end on frame 1.
  open_shelf({{.id = "4294967299",
               .books = {{.id = "1", .mid = "4294967301"}, {.id = "2", .mid = std::string(400, '9')}}}});
  EXPECT_EQ(3, tab(0)->current_frame());
  EXPECT_EQ(5, std::dynamic_pointer_cast<platform::Clip>(cover(0, 0))->current_frame());
  EXPECT_EQ(1, std::dynamic_pointer_cast<platform::Clip>(cover(0, 1))->current_frame());
}

TEST_F(ShelfFixture, RowsOfFiveWithTheirLevelLabels) {
  open_shelf({{.id = "1", .books = plain_books(12, 100)},
              {.id = "2", .books = plain_books(5, 200)},
              {.id = "3", .books = {}}});
  // Twelve books fill rows of 5, 5 and 2 and need three labels; five fill exactly one row and must
  // not start a second; an empty tab has none.
  struct Case {
    int tab;
    std::vector<std::string> rows;
  } cases[] = {{0, {"Starter", "1", "2"}}, {1, {"Starter"}}, {2, {}}};
  for (auto& c : cases) {
    auto holder = shelf->holder_of(c.tab);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      auto label = holder->child_by_name("level_label_" + std::to_string(r));
      ASSERT_TRUE(label) << c.tab << " " << r;
      EXPECT_EQ(c.rows[r], text_of(*label, "label_var"));
    }
    // The name after the last expected one must be absent, such as level_label_3 for twelve books;
    // otherwise an extra row would go unnoticed.
    EXPECT_FALSE(holder->child_by_name("level_label_" + std::to_string(c.rows.size()))) << c.tab;
  }
  EXPECT_EQ("0", count(2));
  // Five a row: cover 5 starts the second row under cover 0, at the same x.
  EXPECT_DOUBLE_EQ(cover(0, 0)->x(), cover(0, 5)->x());
  EXPECT_GT(cover(0, 5)->y(), cover(0, 4)->y());
  EXPECT_DOUBLE_EQ(cover(0, 0)->y(), cover(0, 4)->y());
  // Each grid is as wide as the screen right of the strip, below the bar.
  auto holder = shelf->holder_of(0);
  EXPECT_NEAR(main::stage_fullScreenWidth - holder->x(), holder->width(), 1e-6);
  EXPECT_DOUBLE_EQ(shelf->bar_height_var, holder->y());
  EXPECT_DOUBLE_EQ(statics::bar_height - statics::app_gap, shelf->bar_height_var);
  // Tabs fit the strip and stand one under the other.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(shelf->strip_width() - 0.875 * statics::app_gap, tab(i)->bounds_in(nullptr).right(), 1e-6)
        << i;
  EXPECT_LT(tab(1)->y(), tab(2)->y());
}

TEST_F(ShelfFixture, TabsShowDoubleZeroUntilTheMarking) {
  write("xml/user_data.xml", lendora_test::user_document({}));
  write("xml/user_borrowed.xml",
        lendora_test::loan_list({{.id = "1", .books = lendora_test::marker_cases()}}));
  start();
  wait_real([&] { return app->container_var != nullptr; });
  // This shelf is initialised by hand and never added to the display list, so the test itself
  // decides when the marking runs and can read the text before it.
  auto fresh = std::make_shared<menu_0_v2_class>();
  fresh->init_this_function();
  auto first = std::dynamic_pointer_cast<platform::Clip>(
      fresh->tab_record(0)->get(menu_0_v2_class::BTN).object<platform::DisplayObject>());
  EXPECT_EQ("00", text_of(*first, "num_books_var"));
  fresh->mark_book_status_function();
  EXPECT_EQ("6", text_of(*first, "num_books_var"));
}

TEST_F(ShelfFixture, DefaultTabIsTheUsersLevelElseTheFirstTab) {
  // In the first case two tabs match the level, at index 1 and 2, and the lower index wins. In the
  // second nothing matches and index 0 is used.
  struct Case {
    std::string levels[3];
    int selected;
  } cases[] = {
      {{"lowerP", "k", "k"}, 1},       // the user's level "k" (type k)
      {{"lowerP", "upperP", "b"}, 0},  // none matches: the first tab, not every grid at once
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.selected);
    close_app();
    std::vector<Tab> tabs;
    for (int i = 0; i < 3; ++i)
      tabs.push_back({.id = std::to_string(i + 1), .level = c.levels[i], .books = plain_books(3, 10 * i)});
    open_shelf(tabs);
    // cat_chose belongs to the class and not to one shelf, so the second case also shows that the
    // 1 left by the first does not carry over.
    EXPECT_EQ(c.selected, menu_0_v2_class::cat_chose);
    for (int i = 0; i < 3; ++i) {
      bool chosen = i == c.selected;
      EXPECT_EQ(chosen, shelf->holder_of(i)->visible()) << i;
      EXPECT_EQ(chosen, shelf->holder_of(i)->mouse_children()) << i;
      EXPECT_NEAR(chosen ? shelf->tab_scaleUp_var : shelf->tab_scale_var, tab(i)->scale_x(), 1e-9) << i;
      EXPECT_EQ(!chosen, ui_links::find_child(*tab(i), "grey_patch_var")->visible()) << i;
      EXPECT_EQ(chosen, ui_links::find_child(*tab(i), "arrow_var")->visible()) << i;
    }
    EXPECT_EQ(c.levels[c.selected], shelf->side_menu_var->category_level_var);
  }
}

TEST_F(ShelfFixture, TabTapShowsItsGridAndTellsThePanel) {
  open_shelf({{.id = "1", .books = plain_books(3, 10)}, {.id = "2", .books = plain_books(3, 20)}});
  auto p = middle_of(*tab(1));
  stage->tap(p.x, p.y);
  EXPECT_EQ(1, menu_0_v2_class::cat_chose);
  EXPECT_TRUE(shelf->holder_of(1)->visible());
  EXPECT_FALSE(shelf->holder_of(0)->visible());
  EXPECT_NEAR(shelf->tab_scaleUp_var, tab(1)->scale_x(), 1e-9);
  EXPECT_NEAR(shelf->tab_scale_var, tab(0)->scale_x(), 1e-9);
  EXPECT_EQ(shelf->children().back(), tab(1)) << "the chosen tab comes to the front";
}

TEST_F(ShelfFixture, AReleaseUnderFourPixelsHoldsTheCoverOfTheShownGridOnly) {
  // Two tabs of one level, as the service sends them: a cover of the hidden
  // first grid lies under the same point as the tapped cover of the second.
  open_shelf({{.id = "1", .books = plain_books(3, 10)}, {.id = "2", .books = plain_books(3, 20)}});
  auto tab_point = middle_of(*tab(1));
  stage->tap(tab_point.x, tab_point.y);
  auto holder = app->container_var;
  // The limit is exclusive and the same in both directions: a move of 3.9 up or down is still a
  // tap, one of exactly 4 is a drag.
  struct Case {
    double dy;
    bool held;
  } cases[] = {{4, false}, {3.9, true}, {-3.9, true}, {-4, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.dy);
    // A held cover or an open box left from the case before would make the next case that expects
    // none fail.
    holder->held_btn_var.reset();
    holder->destroy_p_box_function();
    auto p = middle_of(*cover(1, 2));
    stage->pointer_down(p.x, p.y);
    stage->pointer_move(p.x, p.y + c.dy);
    stage->pointer_up(p.x, p.y + c.dy);
    EXPECT_EQ(c.held, holder->held_btn_var == item(1, 2));
    EXPECT_EQ(c.held, holder->p_box_var != nullptr) << "a held cover opens its box";
    holder->destroy_p_box_function();
    shelf->holder_of(1)->set_y(shelf->bar_height_var);
  }
  // The loop resets held_btn_var but not held_bk_var, so this still reads the book of the last
  // held case: cover 2 of the second tab, 20 + 2 = 22.
  EXPECT_EQ("22", holder->held_bk_var->text(statics::BOOKS_ID_STATICS));
  EXPECT_EQ("1", holder->held_cat_var->text(statics::CAT_ARRAY_ID_STATIC));
  // An empty spot of the grid holds nothing, also after a book was held.
  auto held = holder->held_btn_var;
  // Cover 2 is the last of three in a row with room for five, so there is no cover 5 pixels past
  // its right edge.
  auto last = cover(1, 2)->bounds_in(nullptr);
  stage->tap(last.right() + 5, last.y + last.height / 2);
  EXPECT_EQ(held, holder->held_btn_var);
}

TEST_F(ShelfFixture, ADragScrollsWithinTheGridsRange) {
  open_shelf({{.id = "1", .books = plain_books(30, 10)}, {.id = "2", .books = plain_books(3, 50)}});
  const double b = shelf->bar_height_var;
  struct Case {
    int tab;
  } cases[] = {{0}, {1}};
  for (auto& c : cases) {
    auto p = middle_of(*tab(c.tab));
    stage->tap(p.x, p.y);
    auto holder = shelf->holder_of(c.tab);
    double e = std::trunc(shelf->tab_record(c.tab)->get(menu_0_v2_class::SCROLL).number());
    ASSERT_EQ(c.tab == 0, e > 0) << e;
    // A positive e lets the grid rise by e from its resting height b: with b = 60 and e = 200 it
    // moves between -140 and 60. A negative e turns the range round: with e = -100 it moves
    // between 60 and 160, so a short grid can be pulled down but not pushed up.
    double low = e >= 0 ? b - e : b, high = e >= 0 ? b : b - e;
    auto start = middle_of(*cover(c.tab, 0));
    stage->pointer_down(start.x, start.y);
    // Two pixels are under the tap limit, yet the covers already lose their input: that happens on
    // the move, while tap or drag is settled at the release.
    stage->pointer_move(start.x, start.y + 2);
    EXPECT_FALSE(holder->mouse_children()) << "no cover takes input during a drag";
    stage->pointer_move(start.x + 30, start.y - 5000);
    EXPECT_DOUBLE_EQ(low, holder->y()) << "up to the limit";
    EXPECT_DOUBLE_EQ(shelf->strip_width(), holder->x()) << "x stays";
    stage->pointer_move(start.x, start.y + 5000);
    EXPECT_DOUBLE_EQ(high, holder->y()) << "and back";
    stage->pointer_up(start.x, start.y + 5000);
    EXPECT_FALSE(app->container_var->held_btn_var) << "a drag is no tap";
    // The grid has moved, so the cover's middle is worked out again. Input is checked after a
    // pointer move with nothing pressed, not straight after the release.
    auto now = middle_of(*cover(c.tab, 0));
    stage->pointer_move(now.x, now.y);
    EXPECT_TRUE(holder->mouse_children());
  }
}

TEST_F(ShelfFixture, NoCategoriesOrNoUserGiveAnEmptyShelfWithItsBar) {
  open_shelf({});
  // Reading empty() through the pointer needs an array that exists: having no categories gives an
  // empty list, not a null one.
  EXPECT_TRUE(shelf->pack_array_var->empty());
  EXPECT_TRUE(shelf->top_var && shelf->score_var && shelf->logo_var && shelf->side_menu_var);
  EXPECT_TRUE(shelf->bg_var);
  // A shelf made without any user model builds its bar alone.
  app->user_data_obj_var.reset();
  app->cat_data_array_var.reset();
  auto bare = std::make_shared<menu_0_v2_class>();
  app->container_var->add_child(bare);
  EXPECT_TRUE(bare->pack_array_var->empty());
  EXPECT_TRUE(bare->logo_var);
}

TEST_F(ShelfFixture, BuiltOnceAndRemovalChangesNothing) {
  open_shelf({{.id = "1", .books = plain_books(3, 10)}, {.id = "2", .books = plain_books(3, 20)}});
  auto holder = app->container_var;
  size_t children = shelf->children().size();
  // Adding the shelf a second time must not run its set-up again. The equal child count shows that
  // nothing was built twice, and the tap below that removal did not take the handlers off.
  holder->remove_child(shelf);
  holder->add_child(shelf);
  EXPECT_EQ(children, shelf->children().size());
  auto p = middle_of(*tab(1));
  stage->tap(p.x, p.y);
  EXPECT_EQ(1, menu_0_v2_class::cat_chose) << "the tab handlers stay";
}
