// The preview box: the button area by marker, the veil and panel, opening a
// pack and registering it, books that cannot open, the read-all relay and
// the teardown.
#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "platform/assets/registry.h"
#include "platform/display/shape.h"
#include "platform/tween/tween_engine.h"
#include "platform/xml/xml.h"
#include "tests/app/menu_package/book_fixture.h"

using namespace lendora;
using lendora_test::Book;
using lendora_test::BookFixture;
using lendora_test::game_list;
using lendora_test::Tab;

namespace {

// On the shelf in this order: not on loan, closed for the level, on loan
// with its pack here, on loan without it, closed but with its pack here.
std::vector<Book> shelf_books() {
  // The position in this list is the k that tap_cover, item and marker take, so k 4 is the book
  // with id 7. mid is k plus one throughout, and the icon check below compares frames with that
  // number.
  return {
      {.id = "1", .mid = "1"},
      {.id = "2", .mid = "2", .can_borrow = "0"},
      {.id = "3",
       .mid = "3",
       .readall = "0",
       .returned = "0",
       .downloaded = "true",
       .file_name = "pack_3.zip"},
      {.id = "4",
       .mid = "4",
       .readall = "0",
       .returned = "0",
       .downloaded = "false",
       .file_name = "pack_4.zip"},
      {.id = "7",
       .mid = "5",
       .can_borrow = "0",
       .readall = "0",
       .returned = "0",
       .downloaded = "true",
       .file_name = "pack_7.zip"},
  };
}

}  // namespace

TEST(PreviewBoxRules, TheButtonAreaFollowsTheMarker) {
  struct Case {
    const char *marker, *numbooks, *maxbooks;
    bool interval;
    const char* frame;
  } cases[] = {
      {"frame_unavaliable", "0", "5", false, "frame_lendora_unavaliableforlevel"},
      {"frame_borrowed", "5", "5", false, "frame_start"},
      {"frame_read", "0", "5", false, "frame_start"},
      {"frame_undownloaded", "0", "5", false, "frame_start"},
      {"frame_undownloaded_read", "0", "5", false, "frame_start"},
      {"frame_avaliable", "5", "5", false, "frame_lendora_maxbooks"},
      {"frame_avaliable", "6", "5", true, "frame_lendora_maxbooks"},
      {"frame_avaliable", "4", "5", false, "frame_lendora_addtitle"},
      {"frame_avaliable", "4", "5", true, "frame_lendora_beforeinterval"},
      {"frame_avaliable", "5", "", false, "frame_lendora_addtitle"},
      {"frame_avaliable", "x", "5", false, "frame_lendora_addtitle"},
      {"frame_avaliable", "5abc", "5", false, "frame_lendora_maxbooks"},
      {"something_else", "0", "5", false, ""},
  };
  // Counts come as text and are compared as numbers. "5abc" against "5" reads as 5 and is full,
  // while "x" and an empty maximum leave the add button. The full check comes before the interval:
  // 6 of 5 with the interval set still gives the maxbooks frame, and 4 of 5 gives beforeinterval.
  for (const auto& c : cases)
    EXPECT_EQ(c.frame, preview_box_v2_class::button_frame_of(c.marker, c.numbooks, c.maxbooks, c.interval))
        << c.marker << " " << c.numbooks << "/" << c.maxbooks;
}

TEST(PreviewBoxRules, SetCountByTheSecondActivitysName) {
  // The key is the second name up to its bracket. "Snap (2)" gives a key found in three of the
  // four names, so 3; "Word Builder" has no bracket and matches itself alone, so 1. With fewer
  // than two activities there is no key and the count is 0.
  struct Case {
    std::vector<std::string> names;
    int count;
  } cases[] = {
      {{"Snap (1)", "Snap (2)", "Snap (3)", "Word Builder (1)"}, 3},
      {{"Snap (1)", "Word Builder"}, 1},
      {{"Snap (1)"}, 0},
      {{}, 0},
      {{"A", "(1) lead", "B"}, 3},  // an empty key is in every name
  };
  for (const auto& c : cases) {
    auto doc = platform::xml::Document::parse(game_list(c.names));
    ASSERT_TRUE(doc);
    auto record = platform::make_record(
        {{preview_box_v2_class::GAMEXML, std::make_shared<platform::xml::Document>(std::move(doc).value())}});
    EXPECT_EQ(c.count, preview_box_v2_class::check_sets_function(record)) << c.names.size();
  }
  // Activities of every <book> count, in document order.
  auto two_books = platform::xml::Document::parse(
      "<l><book><activity name=\"Snap (1)\"/></book><book><activity name=\"Snap (2)\"/></book></l>");
  auto record =
      platform::make_record({{preview_box_v2_class::GAMEXML,
                              std::make_shared<platform::xml::Document>(std::move(two_books).value())}});
  EXPECT_EQ(2, preview_box_v2_class::check_sets_function(record));
  EXPECT_EQ(0, preview_box_v2_class::check_sets_function(platform::make_record()));
}

TEST_F(BookFixture, EachMarkerShowsItsFrameOverAVeilAndCloseReturnsToTheShelf) {
  open_shelf({{.id = "1", .books = shelf_books()}});
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight;
  // Three books on loan against five at most: the free book may be added.
  struct Case {
    int k;
    const char* frame;
    const char* button;
  } cases[] = {{0, "frame_lendora_addtitle", "btn_add_title_var"},
               {1, "frame_lendora_unavaliableforlevel", ""},
               {3, "frame_start", "btn_start_var"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    tap_cover(0, c.k);
    ASSERT_TRUE(box());
    ASSERT_TRUE(box()->p_box_var && box()->veil_var);
    EXPECT_EQ(c.frame, button_area_frame());
    if (*c.button) {
      EXPECT_TRUE(ui_links::find_child(*box()->p_box_var, c.button));
    }
    // A null target gives stage coordinates, so the veil compares directly with the full screen
    // size.
    auto veil = box()->veil_var->bounds_in(nullptr);
    EXPECT_DOUBLE_EQ(W, veil.width);
    EXPECT_DOUBLE_EQ(H, veil.height);
    ASSERT_EQ(1u, box()->veil_var->graphics().paths().size());
    EXPECT_EQ(0xFFFFFFu, box()->veil_var->graphics().paths()[0].fill->color);
    EXPECT_DOUBLE_EQ(0.8, box()->veil_var->graphics().paths()[0].fill->alpha);
    auto panel = box()->p_box_var->bounds_in(nullptr);
    EXPECT_NEAR(0.875 * H, panel.height, 1e-6);
    EXPECT_NEAR(W / 2, panel.x + panel.width / 2, 1e-6);
    EXPECT_NEAR(H / 2, panel.y + panel.height / 2, 1e-6);
    auto icon = ui_links::find_as<platform::Clip>(*box()->p_box_var, "icon_var");
    EXPECT_EQ(c.k + 1, icon->current_frame()) << "the book's own picture";
    // The veil takes the touches: a tap on a corner reaches no cover.
    auto held = holder().held_bk_var;
    // The tap aims at a cover other than the open book's: k 1 while k 0 is open, otherwise k 0.
    // Had it got through, held_bk_var would now hold another book.
    auto other = middle_of(*cover(0, c.k == 0 ? 1 : 0));
    stage->tap(other.x, other.y);
    EXPECT_EQ(held, holder().held_bk_var);
    // This reference keeps the box alive after the holder lets go of it, so that its parent and
    // panel can still be read.
    auto shown = box();
    ASSERT_TRUE(tap_child(*shown->p_box_var, "btn_close_var"));
    EXPECT_FALSE(box());
    EXPECT_FALSE(shown->parent_ptr());
    EXPECT_FALSE(shown->p_box_var) << "the panel goes with the box";
  }
  EXPECT_FALSE(registry()) << "no box here opened a pack";
}

TEST_F(BookFixture, StartRegistersThePackMarksTheBookAndOpensItsMenu) {
  open_shelf({{.id = "1", .books = shelf_books()}});
  // The pack is in place before the tap although the loan list has downloaded at false, so Start
  // needs no service to fetch it.
  write_pack("pack_4", game_list({"Snap (1)", "Snap (2)", "Snap (3)", "Word Builder (1)"}));
  tap_cover(0, 3);
  ASSERT_TRUE(tap_child(*box()->p_box_var, "btn_start_var"));
  ASSERT_TRUE(registry());
  ASSERT_EQ(1u, registry()->size());
  // This refers to the entry inside the registry and is no copy: the NUMSET written through it
  // further down is read back from the registry at the end.
  auto record = (*registry())[0].record();
  EXPECT_EQ("4", record->text(preview_box_v2_class::BKID));
  EXPECT_EQ(statics::get_root_funtion() + "pack_4", record->text(preview_box_v2_class::URL));
  EXPECT_EQ(3, record->get(preview_box_v2_class::GAMESET).number());
  EXPECT_EQ(0, record->get(preview_box_v2_class::NUMSET).number());
  for (const auto* key :
       {&preview_box_v2_class::GAMEXML, &preview_box_v2_class::SONGXML, &preview_box_v2_class::READXML})
    EXPECT_TRUE(record->get(*key).object<platform::xml::Document>()) << *key;
  EXPECT_EQ("frame_borrowed", marker(0, 3));
  EXPECT_NE(std::string::npos,
            platform::storage::read_file(root / "xml/user_borrowed.xml")->find("downloaded=\"true\""));
  ASSERT_TRUE(menu());
  EXPECT_EQ(0, menu()->bag_index_var);
  EXPECT_EQ(holder().child_index(menu().get()), holder().child_index(box().get()) + 1) << "above the box";
  EXPECT_TRUE(app->clicks_allowed()) << "the menu stops the overlay once built";

  // Back, then the same cover again: it opens at once and keeps its record.
  record->set(preview_box_v2_class::NUMSET, 2);
  runtime.advance(200);  // the overlay's hide
  ASSERT_TRUE(tap_child(*menu(), "btn_back_var"));
  EXPECT_FALSE(box());
  EXPECT_FALSE(menu());
  runtime.advance(200);
  tap_cover(0, 3);
  EXPECT_FALSE(box()->p_box_var) << "no panel for a book whose pack is here";
  EXPECT_FALSE(box()->veil_var);
  EXPECT_TRUE(menu());
  // One entry means the second opening reused the first one, and NUMSET at 2 rather than 0 means
  // it was not filled in afresh.
  ASSERT_EQ(1u, registry()->size());
  EXPECT_EQ(2, (*registry())[0].record()->get(preview_box_v2_class::NUMSET).number());
}

TEST_F(BookFixture, ADownloadedBookOpensAtOnceWhateverItsMarker) {
  open_shelf({{.id = "1", .books = shelf_books()}});
  write_pack("pack_3");
  write_pack("pack_7");
  // k 2 is on loan and k 4 is closed by can_borrow at 0; both have downloaded at true, and that
  // decides.
  for (int k : {2, 4}) {
    SCOPED_TRACE(k);
    tap_cover(0, k);
    ASSERT_TRUE(box());
    EXPECT_FALSE(box()->p_box_var);
    EXPECT_FALSE(box()->veil_var);
    ASSERT_TRUE(menu());
    // bag_index_var is the book's position in the registry: book 3 is registered first and gets 0,
    // book 7 then gets 1.
    EXPECT_EQ(k == 2 ? 0 : 1, menu()->bag_index_var);
    runtime.advance(200);
    ASSERT_TRUE(tap_child(*menu(), "btn_back_var"));
    runtime.advance(200);
  }
  ASSERT_EQ(2u, registry()->size());
  EXPECT_EQ("7", (*registry())[1].record()->text(preview_box_v2_class::BKID)) << "in the order first opened";
}

// A pack folder that cannot be registered: nothing is registered, sent or
// opened, the folder goes so that the next opening fetches the pack again,
// and the missing-file error frees the input.
class RefusedPack : public BookFixture {
 protected:
  // Book k 2 is marked as downloaded, so the cover tap alone starts the opening and no Start
  // button is involved. games is the raw text of the game list, and reader at false leaves the
  // reader data out of the pack.
  void check(const std::string& games, bool reader) {
    open_shelf({{.id = "1", .books = shelf_books()}});
    write_pack("pack_3", games, true, reader);
    tap_cover(0, 2);
    EXPECT_EQ("frame_error_4", error_frame());
    EXPECT_TRUE(app->clicks_allowed());
    EXPECT_FALSE(exists("pack_3"));
    EXPECT_TRUE(!registry() || registry()->empty());
    EXPECT_FALSE(menu());
  }
};

TEST_F(RefusedPack, WithoutReaderData) {
  check(game_list({"Snap (1)"}), false);
}

// The activity element is not closed before the book ends, so the text does not parse; reader data
// is present, which leaves the list as the one cause.
TEST_F(RefusedPack, WithAMalformedGameList) {
  check("<lendora><book><activity name=\"Snap (1)\"></book>", true);
}

TEST_F(BookFixture, OtherCategoriesShowWhyTheyDoNotOpenAndALevelWithoutAPanelClosesItsBox) {
  // A level whose panel is the k panel under its own name.
  platform::assets::Registry::shared().register_factory("downloaded_common_ui.p_box_lowerP", [] {
    // Building the k panel under the lowerP name gives that level a panel, while upperP is left
    // without one to create.
    return platform::assets::Registry::shared().create("downloaded_common_ui.p_box_k");
  });
  open_shelf({{.id = "1", .books = shelf_books()}});
  write_pack("pack_3");
  struct Case {
    const char* level;
    bool panel;
  } cases[] = {{"lowerP", true}, {"upperP", false}};
  for (const auto& c : cases) {
    for (int k : {2, 3}) {  // downloaded, and not
      SCOPED_TRACE(std::string(c.level) + " " + std::to_string(k));
      // As a cover tap does, for a book of that level.
      holder().held_cat_var = platform::make_record({{statics::CAT_LEVEL_STATIC, c.level}});
      holder().held_bk_var =
          platform::make_record({{statics::BOOKS_ID_STATICS, k == 2 ? "3" : "4"},
                                 {statics::BOOKS_DOWNLOADED_STATICS, k == 2 ? "true" : "false"},
                                 {statics::BOOKS_FILENAME_STATICS, k == 2 ? "pack_3.zip" : "pack_4.zip"},
                                 {statics::BOOKS_MENU_FRAME_STATICS, "3"}});
      holder().held_btn_var = item(0, k);
      // The call takes no arguments and works from the held category, book and button, so all
      // three have to be set before it.
      holder().init_p_box_function();
      auto shown = box();
      ASSERT_TRUE(shown);
      EXPECT_TRUE(app->clicks_allowed()) << "no overlay";
      EXPECT_FALSE(menu());
      if (c.panel) {
        ASSERT_TRUE(shown->p_box_var);
        // The level outweighs the book's state: even book 3, downloaded and with its pack here,
        // gets this frame and no menu.
        EXPECT_EQ("frame_lendora_unavaliableforlevel", button_area_frame());
        ASSERT_TRUE(tap_child(*shown->p_box_var, "btn_close_var"));
      } else {
        EXPECT_FALSE(shown->p_box_var);
        EXPECT_FALSE(shown->veil_var) << "no veil without a panel";
        // With no panel there is no close button. The box is still there when the call returns and
        // goes during the work drained here.
        runtime.drain();
      }
      EXPECT_FALSE(box());
      EXPECT_FALSE(shown->parent_ptr());
    }
  }
  EXPECT_FALSE(registry());
  // The shelf still takes taps.
  runtime.advance(200);
  tap_cover(0, 0);
  EXPECT_EQ("1", holder().held_bk_var->text(statics::BOOKS_ID_STATICS));
}

TEST_F(BookFixture, TheReadAllRelayRecordsReArmsAndStopsTheOverlay) {
  open_shelf({{.id = "1", .books = shelf_books()}});
  tap_cover(0, 3);
  ASSERT_TRUE(box()->p_box_var);
  // Blocks clicks first, so that the later check shows the relay itself releasing them.
  app->show_loading_function();
  holder().setting_read_all_var = true;
  holder().container_process_book_function(statics::TRANSACTION_TYPE_READED);
  EXPECT_TRUE(app->clicks_allowed());
  // The start button still works after the relay armed the buttons again.
  write_pack("pack_4");
  runtime.advance(200);  // the overlay's hide
  // Arming again must not add a second start handler, or this one tap would run the start twice.
  ASSERT_TRUE(tap_child(*box()->p_box_var, "btn_start_var"));
  EXPECT_TRUE(menu());
  ASSERT_TRUE(registry());
  EXPECT_EQ(1u, registry()->size()) << "one tap, one registration";
}

TEST_F(BookFixture, TheTeardownStopsTheMainEngineOnlyWithoutCompleting) {
  open_shelf({{.id = "1", .books = shelf_books()}});
  tap_cover(0, 0);
  int main_done = 0, light_done = 0;
  // Both calls are queued while the box is open and fall due after 0.5 s, so closing it finds them
  // pending.
  platform::TweenEngine::main().delayed_call(0.5, [&] { ++main_done; });
  platform::TweenEngine::light().delayed_call(0.5, [&] { ++light_done; });
  ASSERT_TRUE(tap_child(*box()->p_box_var, "btn_close_var"));
  runtime.advance(1000);
  // Advancing 1000 ms passes both due times. Completing the main engine's call on teardown would
  // have run it and given 1; 0 shows it was dropped, while the light engine ran its own.
  EXPECT_EQ(0, main_done);
  EXPECT_EQ(1, light_done);
}
