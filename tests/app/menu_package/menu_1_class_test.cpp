// The book menu: its record, layout, the taps per category through the
// activity makers, Read's delayed reader, Back and a missing icon class.
#include <gtest/gtest.h>

#include "platform/tween/tween_engine.h"
#include "tests/app/menu_package/book_fixture.h"

using namespace lendora;
using lendora_test::Book;
using lendora_test::BookFixture;

namespace {

const Book kBook = {
    .id = "3", .mid = "3", .readall = "0", .returned = "0", .downloaded = "true", .file_name = "pack_3.zip"};

}  // namespace

class MenuFixture : public BookFixture {
 protected:
  // The shelf, the book's pack in storage, and its menu opened by a tap.
  void open_menu() {
    // The order matters: the pack has to be in storage before the tap. A failed assertion in this
    // helper ends the helper and not the calling test.
    open_shelf({{.id = "1", .books = {kBook}}});
    write_pack("pack_3");
    tap_cover(0, 0);
    ASSERT_TRUE(menu());
    // Until the overlay has hidden, it would take the taps that the tests aim at the buttons.
    runtime.advance(200);  // the overlay's hide
  }
  // A stand-in maker for each activity class, counting what it made.
  void stand_in_makers() {
    // Capturing the name pointer is enough because it points at the class's static strings, which
    // outlive the loop.
    for (const auto* name :
         {&menu_1_class::READER_PRESCHOOL, &menu_1_class::READER_PHONICS, &menu_1_class::SONGS_MENU,
          &menu_1_class::SONG_PLAYER, &menu_1_class::SAY, &menu_1_class::GAMES_LAUNCHER})
      menu_1_class::extra_makers[*name] = [this, name] {
        made.push_back(*name);
        auto screen = std::make_shared<platform::Container>();
        screen->set_name(*name);
        return screen;
      };
  }
  // Gives an empty string when nothing is open, which is also how the case table writes "no
  // screen", so the two compare directly.
  std::string open_name() const {
    return menu()->intereactivity_var ? menu()->intereactivity_var->name() : "";
  }
  // Changes the level in the held category while the menu stays open. This works because the menu
  // looks at the level when a button is tapped, so one menu can go through all the cases.
  void set_level(const std::string& level) { holder().held_cat_var->set(statics::CAT_LEVEL_STATIC, level); }

  std::vector<std::string> made;
};

// Edges that must line up exactly are held to 1e-6, while places and sizes that come from scaling
// may be off by up to a pixel.
TEST_F(MenuFixture, LaysOutAroundTheBooksPicture) {
  open_menu();
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight, g = statics::app_gap;
  auto m = menu();
  auto icon = std::dynamic_pointer_cast<platform::Clip>(m->icon_var);
  ASSERT_TRUE(icon);
  EXPECT_EQ(3, icon->current_frame()) << "the book's own menu picture";
  auto at = [](const std::shared_ptr<platform::DisplayObject>& o) { return o->bounds_in(nullptr); };
  auto ic = at(icon);
  EXPECT_NEAR(W / 3, ic.width, 1e-6);
  EXPECT_NEAR(W / 2, ic.x + ic.width / 2, 1);
  EXPECT_NEAR(H / 2, ic.y + ic.height / 2, 1);
  // Four buttons' widths and four gaps fill the stage width: with W 1000 and a gap of 10, b is
  // (1000 - 40) / 4 = 240.
  double b = (W - 4 * g) / 4;
  auto read = at(m->btn_read_var), sing = at(m->btn_sing_var), play = at(m->btn_play_var),
       say = at(m->btn_say_var), back = at(m->btn_back_var);
  // Read and Sing stand on the left, three gaps in, and Play and Say on the right. The upper one
  // of each pair starts at the picture's top; the lower one ends at its bottom.
  for (auto r : {read, sing, play, say}) EXPECT_NEAR(b, r.width, 1);
  EXPECT_NEAR(3 * g, read.x, 1);
  EXPECT_NEAR(ic.y, read.y, 1e-6);
  EXPECT_NEAR(3 * g, sing.x, 1);
  EXPECT_NEAR(ic.y + ic.height, sing.y + sing.height, 1e-6);
  EXPECT_NEAR(W - 3 * g, play.x + play.width, 1);
  EXPECT_NEAR(play.x, say.x, 1e-6);
  EXPECT_NEAR(sing.y, say.y, 1e-6);
  EXPECT_NEAR(H / 10, back.height, 1);
  EXPECT_NEAR(3 * g, back.x, 1);
  EXPECT_NEAR(3 * g, back.y, 1);
  EXPECT_NEAR(W, at(m->bg_var).width, 1);
}

TEST_F(MenuFixture, EachTapMakesItsScreenByCategory) {
  open_menu();
  stand_in_makers();
  struct Case {
    const char* level;
    const char* button;
    const char* screen;  // "" : nothing opens
  } cases[] = {
      {"k", "btn_sing_var", "menu_4_2_phonics_class"},
      {"k", "btn_say_var", "say_class"},
      {"k", "btn_play_var", "menu_2_v2_class"},
      {"k", "btn_read_var", "reader_preschool_class"},
      {"tphonics", "btn_read_var", "reader_phonics_class"},
      {"tphonics", "btn_sing_var", "sing_class"},
      {"tphonics", "btn_say_var", "say_class"},
      {"tphonics", "btn_play_var", "menu_2_v2_class"},
      {"b", "btn_read_var", ""},
      {"b", "btn_sing_var", "sing_class"},
      {"b", "btn_say_var", "say_class"},
      {"b", "btn_play_var", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.button);
    set_level(c.level);
    // Closes the last case's screen and lets the overlay hide; otherwise the next tap would not
    // reach its button. The list is emptied afterwards so that it holds this case's screen alone.
    menu()->clear_intereactivity_function();
    runtime.advance(200);
    made.clear();
    // Made a string so that the comparisons below compare text; two char pointers would compare
    // addresses.
    std::string button = c.button;
    ASSERT_TRUE(tap_child(*menu(), button));
    if (button == "btn_read_var") {
      // Holds for both outcomes: with a screen expected, clicks must be blocked, and for level
      // "b", where Read opens nothing, the check passes either way.
      EXPECT_FALSE(app->clicks_allowed() && *c.screen) << "the overlay holds input until the reader";
      runtime.advance(900);
      EXPECT_TRUE(made.empty()) << "not before a second";
      // 900 and 150 make 1050 ms, just past Read's delay of one second.
      runtime.advance(150);
    }
    EXPECT_EQ(*c.screen ? std::vector<std::string>{c.screen} : std::vector<std::string>{}, made);
    EXPECT_EQ(c.screen, open_name());
    if (*c.screen) {
      ASSERT_TRUE(menu()->intereactivity_var);
      // The screen must be a child of the menu, since it closes through its parent.
      EXPECT_EQ(menu().get(), menu()->intereactivity_var->parent_ptr());
    }
    // Say and Read put the overlay up for their screen; the others leave it.
    EXPECT_EQ(button == "btn_say_var" || (button == "btn_read_var" && *c.screen), !app->clicks_allowed());
  }
  // The activity closes through its parent: it goes and the overlay stops.
  ASSERT_TRUE(tap_child(*menu(), "btn_sing_var"));
  // Keeps the closed screen alive, so that its lost parent can still be checked after the menu
  // lets go of it.
  auto open = menu()->intereactivity_var;
  ASSERT_TRUE(open);
  // Sing leaves the overlay down, so it is put up by hand here to show that closing an activity
  // stops it.
  app->show_loading_function();
  menu()->clear_intereactivity_function();
  EXPECT_FALSE(open->parent_ptr());
  EXPECT_FALSE(menu()->intereactivity_var);
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(MenuFixture, WithoutMakersEveryTapFreesTheInputAgainAndOpensNothing) {
  open_menu();
  // Say is left out: its screen has its maker in the package table.
  for (const char* button : {"btn_read_var", "btn_sing_var", "btn_play_var"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(tap_child(*menu(), button));
    // Longer than Read's second, so its delayed attempt to make a reader has also run by the time
    // of the checks.
    runtime.advance(1200);
    EXPECT_TRUE(app->clicks_allowed());
    EXPECT_FALSE(menu()->intereactivity_var);
  }
}

TEST_F(MenuFixture, RemovedWithinReadsSecondNoReaderIsMade) {
  open_menu();
  stand_in_makers();
  ASSERT_TRUE(tap_child(*menu(), "btn_read_var"));
  runtime.advance(500);
  // Halfway through the delay the menu goes; the next 1000 ms pass the moment when the reader
  // would have been made.
  holder().remove_menu_1_function();
  runtime.advance(1000);
  EXPECT_TRUE(made.empty());
}

TEST_F(MenuFixture, BackClosesTheBoxAndTheMenuWithoutWaitingForTheReadAll) {
  open_menu();
  // Pretends that a read-all is still under way, the state that Back must not wait for.
  holder().setting_read_all_var = true;
  // A reference of its own keeps the menu object alive after the holder drops it, so that its
  // emptied parts can be looked at.
  auto m = menu();
  ASSERT_TRUE(tap_child(*m, "btn_back_var"));
  EXPECT_FALSE(box());
  EXPECT_FALSE(menu());
  EXPECT_FALSE(m->parent_ptr());
  EXPECT_FALSE(m->btn_read_var) << "its parts go";
  EXPECT_TRUE(app->clicks_allowed());
  runtime.advance(200);
  tap_cover(0, 0);
  EXPECT_TRUE(menu()) << "the shelf takes taps again";
}

TEST_F(MenuFixture, WithoutARecordTheMenuBuildsNothingAndShowsTheInvalidItemError) {
  open_shelf({{.id = "1", .books = {kBook}}});
  // The held book has id "9" while the one pack record has id "3", so the search finds nothing.
  // The menu is started directly, because a tap on a cover would bring its own matching records.
  holder().held_cat_var = platform::make_record({{statics::CAT_LEVEL_STATIC, "k"}});
  holder().held_bk_var = platform::make_record({{statics::BOOKS_ID_STATICS, "9"}});
  holder().book_packs_array_var = platform::make_array({platform::make_record({{"id", "3"}})});
  // The overlay is up beforehand, so the last check proves that the error path takes it down
  // again.
  app->show_loading_function();
  holder().init_menu_1_function();
  ASSERT_TRUE(menu());
  EXPECT_FALSE(menu()->has_record());
  EXPECT_FALSE(menu()->btn_read_var || menu()->bg_var);
  EXPECT_EQ("frame_error_8", error_frame());
  EXPECT_TRUE(app->clicks_allowed());
}

TEST_F(MenuFixture, TheRecordIsTheFirstWithTheBooksIdAsText) {
  open_shelf({{.id = "1", .books = {kBook}}});
  // The id "30" begins with "3" but must not match, and of the two equal records the earlier wins,
  // so the index is 1. The constructor does this search by itself, without the menu being shown.
  holder().held_bk_var = platform::make_record({{statics::BOOKS_ID_STATICS, "3"}});
  holder().book_packs_array_var =
      platform::make_array({platform::make_record({{"id", "30"}}), platform::make_record({{"id", "3"}}),
                            platform::make_record({{"id", "3"}})});
  menu_1_class m;
  EXPECT_EQ(1, m.bag_index_var);
  EXPECT_TRUE(m.has_record());
}

TEST_F(MenuFixture, AMissingIconClassKeepsTheButtonsAroundItsPlace) {
  open_shelf({{.id = "1", .books = {kBook}}});
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight;
  // No icon class exists for this level, so the picture stays null and the layout has to do
  // without its bounds.
  holder().held_cat_var = platform::make_record({{statics::CAT_LEVEL_STATIC, "upperP"}});
  holder().held_bk_var = platform::make_record({{statics::BOOKS_ID_STATICS, "3"}});
  holder().book_packs_array_var = platform::make_array({platform::make_record({{"id", "3"}})});
  holder().init_menu_1_function();
  ASSERT_TRUE(menu());
  EXPECT_FALSE(menu()->icon_var);
  ASSERT_TRUE(menu()->btn_read_var && menu()->btn_sing_var && menu()->btn_play_var && menu()->btn_say_var);
  auto read = menu()->btn_read_var->bounds_in(nullptr), sing = menu()->btn_sing_var->bounds_in(nullptr);
  // The buttons keep to a square of W/3 centred on the stage, where the picture would be. With W
  // 960 and H 640, Read starts at 320 - 160 = 160 and Sing ends at 480.
  EXPECT_NEAR(H / 2 - W / 6, read.y, 1e-6);
  EXPECT_NEAR(H / 2 + W / 6, sing.y + sing.height, 1e-6);
  runtime.advance(200);
  ASSERT_TRUE(tap_child(*menu(), "btn_back_var"));
  EXPECT_FALSE(menu());
}
