// The road from a cover on the bookshelf to the book's activity menu, as ana
// walks it against the sample service on the virtual clock: the preview box
// at each marker, Start bringing the pack in under the overlay, the registry
// record and the marked book, the menu's buttons, the pack failures, and the
// service's read-all word relayed through the box. Each road runs at the
// two screen sizes, with its screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "build_paths.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "platform/zip/zip.h"
#include "tests/road/book_road_paths.h"
#include "tests/road/gated_server.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

namespace fs = std::filesystem;
using lendora::main;
using lendora::menu_1_class;
using lendora::statics;
using road::kBox;
using road::kMenu;
using road::kShelf;
using road::script;

namespace {

const std::string kPack = "pack_k1u1";  // book 101's

class BookRoad : public road::RoadTest, public testing::WithParamInterface<road::ScreenSize> {
 protected:
  void TearDown() override {
    menu_1_class::extra_makers.clear();
    road::RoadTest::TearDown();
  }
  std::unique_ptr<cli::Session> open_shelf() {
    auto session = open(cli::DeviceKind::android, GetParam().width, GetParam().height);
    log_in(*session);
    EXPECT_EQ("", run(*session, "wait 3000\n"));
    return session;
  }
  std::string shot(cli::Session& s, const std::string& name) {
    return s.shot(name + "_" + road::size_name(GetParam()));
  }
  // Script lines with the shelf, box and menu paths named.
  cli::Outcome walk(cli::Session& s, std::string_view text) {
    return run(s, script(text, {{"shelf", kShelf}, {"box", kBox}, {"menu", kMenu}}));
  }
  lendora::container& holder() const { return *main::instance->container_var; }
  size_t records() const {
    auto& registry = holder().book_packs_array_var;
    return registry ? registry->size() : 0;
  }
  std::string borrowed() const {
    auto file = platform::storage::read_file(storage / "xml/user_borrowed.xml");
    return file ? *file : "";
  }
  // The stored loan entry of a book, as one line of the file.
  std::string loan_of(const std::string& id) const {
    std::string all = borrowed();
    size_t at = all.find("id=\"" + id + "\"");
    if (at == std::string::npos) return "";
    size_t from = all.rfind('<', at);
    return all.substr(from, all.find('>', at) - from);
  }
  // The sample pack of a book unpacked into storage, as a former download left it.
  void unpack_into_storage(const std::string& folder) {
    auto archive = platform::zip::Archive::open_file(std::string(build_paths::sample_content) + "/packs/" +
                                                     folder + ".zip");
    ASSERT_TRUE(archive) << archive.error_text();
    for (size_t i = 0; i < archive->size(); ++i) ASSERT_TRUE(archive->extract(i, storage));
  }
  void add_fault(const std::string& text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
};

INSTANTIATE_TEST_SUITE_P(Sizes, BookRoad, road::both_sizes(), road::size_param_name);

}  // namespace

TEST_P(BookRoad, EachMarkerShowsItsFrameAndCloseReturnsToTheShelf) {
  auto session = open_shelf();
  struct Case {
    const char* tab;    // the tab to open first, or ""
    const char* cover;  // within that tab's holder
    const char* marker;
    const char* frame;
  } cases[] = {
      {"", "holder_0/cover_0_0", "frame_undownloaded", "frame_start"},
      {"", "holder_0/cover_0_2", "frame_avaliable", "frame_lendora_addtitle"},
      {"tab_2", "holder_2/cover_2_0", "frame_unavaliable", "frame_lendora_unavaliableforlevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    if (*c.tab) {
      ASSERT_EQ("", walk(*session, "tap $shelf/" + std::string(c.tab) + "\nwait 600\n"));
    }
    ASSERT_EQ("", walk(*session, script(R"(
      expect $shelf/$cover/dote_var frame $marker
      tap $shelf/$cover
      wait 300
      expect $box visible
      expect $box/button_container_var frame $frame
      expect main/loading hidden
    )",
                                        {{"shelf", kShelf},
                                         {"cover", c.cover},
                                         {"marker", c.marker},
                                         {"box", kBox},
                                         {"frame", c.frame}})));
    ASSERT_EQ("", shot(*session, std::string("p_box_") + c.frame));
    ASSERT_EQ("", walk(*session, R"(
      tap $box/btn_close_var
      wait 300
      expect main/container/p_box_var absent
    )"));
  }
  // A shelf as full as the school allows: the free book cannot be added.
  main::instance->user_data_obj_var->set(statics::LOCAL_MAXBOOKS_STATIC, "4");
  ASSERT_EQ("", walk(*session, R"(
    tap $shelf/tab_0
    wait 600
    tap $shelf/holder_0/cover_0_3
    wait 300
    expect $box/button_container_var frame frame_lendora_maxbooks
  )"));
  ASSERT_EQ("", shot(*session, "p_box_frame_lendora_maxbooks"));
  ASSERT_EQ("",
            walk(*session, "tap $box/btn_close_var\nwait 300\nexpect $shelf/holder_0/cover_0_0 visible\n"));
  EXPECT_EQ(0u, records());
  EXPECT_EQ(0, requests_to("/packs/pack_k1u1.zip"));
}

TEST_P(BookRoad, StartBringsThePackInRegistersItAndOpensTheMenu) {
  auto session = open_shelf();
  std::string tab_count =
      session->find(kShelf + "/tab_0/num_books_var")
          ? std::dynamic_pointer_cast<platform::TextField>(session->find(kShelf + "/tab_0/num_books_var"))
                ->text()
          : "";
  // The pack comes from a server that pauses halfway, so the overlay can be seen.
  road::GatedServer gate(
      *platform::storage::read_file(std::string(build_paths::sample_content) + "/packs/" + kPack + ".zip"));
  main::instance->user_data_obj_var->set(statics::LOCAL_BOOK_ADD_STATIC, gate.base());
  service->clear_requests();
  ASSERT_EQ("", walk(*session, R"(
    tap $shelf/holder_0/cover_0_0
    wait 300
    tap $box/button_container_var/btn_start_var
  )"));
  // Virtual time stands while the download waits at the gate; real I/O runs.
  auto overlay = main::instance->loading_overlay();
  auto share = [&] { return overlay->fill()->width() / overlay->full_length_var; };
  ASSERT_TRUE(session->runtime().run_until([&] { return share() > 0.1; }, 10000));
  EXPECT_LT(share(), 0.5);
  EXPECT_EQ("", walk(*session, "expect main/loading visible\nexpect $box visible\n"));
  ASSERT_EQ("", shot(*session, "overlay_mid_download"));
  gate.open();
  for (int i = 0; i < 200 && !session->find(kMenu + "/btn_back_var"); ++i) session->wait(42);
  ASSERT_EQ("", walk(*session, R"(
    wait 500
    expect $menu visible
    expect $menu/btn_read_var visible
    expect $menu/btn_sing_var visible
    expect $menu/btn_say_var visible
    expect $menu/btn_play_var visible
    expect $menu/icon_var frame 1
    expect main/loading hidden
  )"));
  ASSERT_EQ("", shot(*session, "book_menu"));
  // The pack unpacked, the unit's speech scores fetched, one record, the book marked.
  EXPECT_TRUE(fs::is_regular_file(storage / kPack / "reader_data.xml"));
  EXPECT_EQ(1, requests_to("getSpeechWords.php"));
  EXPECT_EQ(1, requests_to("getSpeechSentences.php"));
  ASSERT_EQ(1u, records());
  auto record = (*holder().book_packs_array_var)[0].record();
  EXPECT_EQ("101", record->text(lendora::preview_box_v2_class::BKID));
  EXPECT_EQ(statics::get_root_funtion() + kPack, record->text(lendora::preview_box_v2_class::URL));
  EXPECT_NE(std::string::npos, loan_of("101").find("downloaded=\"true\"")) << loan_of("101");
  EXPECT_EQ("", walk(*session, "expect $shelf/holder_0/cover_0_0/dote_var frame frame_borrowed\n"));
  if (!tab_count.empty()) {
    EXPECT_EQ("", walk(*session, "expect $shelf/tab_0/num_books_var text \"" + tab_count + "\"\n"));
  }

  // Back; the same cover opens at once, without a panel or a download, and keeps its record.
  record->set(lendora::preview_box_v2_class::NUMSET, 2);
  int gate_requests = gate.requests();
  ASSERT_EQ("", walk(*session, R"(
    tap $menu/btn_back_var
    wait 300
    expect $menu absent
    expect main/container/p_box_var absent
    tap $shelf/holder_0/cover_0_0
    wait 300
    expect $box absent
    expect $menu visible
    tap $menu/btn_back_var
    wait 300
  )"));
  EXPECT_EQ(gate_requests, gate.requests());
  ASSERT_EQ(1u, records());
  EXPECT_EQ(
      2, (*holder().book_packs_array_var)[0].record()->get(lendora::preview_box_v2_class::NUMSET).number());

  // A second book adds a record, from the sample service itself.
  main::instance->user_data_obj_var->set(statics::LOCAL_BOOK_ADD_STATIC, service->base_url() + "packs/");
  ASSERT_EQ("", walk(*session, R"(
    tap $shelf/holder_0/cover_0_1
    wait 300
    tap $box/button_container_var/btn_start_var
    wait 3000
    expect $menu visible
    expect $menu/icon_var frame 2
  )"));
  ASSERT_EQ(2u, records());
  EXPECT_EQ("102", (*holder().book_packs_array_var)[1].record()->text(lendora::preview_box_v2_class::BKID));
}

TEST_P(BookRoad, APackThatFailsShowsTheConnectionErrorAndRegistersNothing) {
  auto session = open_shelf();
  const char* faults[] = {"status=500", "drop", "truncate=5000"};
  for (const char* fault : faults) {
    SCOPED_TRACE(fault);
    service->faults().clear();
    add_fault("/packs/" + kPack + ".zip:" + fault);
    auto before = main::instance->container_var;
    ASSERT_EQ("", walk(*session, R"(
      tap $shelf/holder_0/cover_0_0
      wait 300
      tap $box/button_container_var/btn_start_var
      wait 3000
      expect $error visible
      expect $error/message_text_var frame frame_error_0
      expect $error/message_text_var/error_id_var text 101
    )"));
    if (std::string(fault) == "status=500") {
      ASSERT_EQ("", shot(*session, "pack_error_500"));
    }
    EXPECT_EQ(0u, records());
    EXPECT_FALSE(fs::exists(storage / kPack));
    EXPECT_EQ(std::string::npos, loan_of("101").find("downloaded=\"true\""));
    ASSERT_EQ("", walk(*session, R"(
      wait 300
      tap $error/btn_ok
      wait 3000
      expect $error hidden
      expect main/container visible
      expect $menu absent
    )"));
    EXPECT_NE(before, main::instance->container_var) << "OK builds the container anew";
  }
}

TEST_P(BookRoad, AStoredPackLackingADocumentIsDroppedAndFetchedAgain) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"no reader data", [](const fs::path& folder) { fs::remove(folder / "reader_data.xml"); }},
      {"malformed game list",
       [](const fs::path& folder) {
         ASSERT_TRUE(platform::storage::write_file(folder / "activities_list.xml",
                                                   "<lendora><book><activity name=\"x\"></book>"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(storage);
    service->clear_requests();
    unpack_into_storage(kPack);
    c.spoil(storage / kPack);
    auto session = open_shelf();
    // The folder is there, so the book counts as downloaded and opens at once.
    ASSERT_EQ("", walk(*session, R"(
      tap $shelf/holder_0/cover_0_0
      wait 500
      expect $error visible
      expect $error/message_text_var frame frame_error_4
      expect $menu absent
    )"));
    EXPECT_EQ(0u, records());
    EXPECT_FALSE(fs::exists(storage / kPack)) << "the folder goes";
    EXPECT_TRUE(main::instance->clicks_allowed());
    EXPECT_EQ(0, requests_to("/packs/" + kPack + ".zip"));
    // The next opening fetches the pack again.
    ASSERT_EQ("", walk(*session, "tap $error/btn_ok\nwait 300\ntap $shelf/holder_0/cover_0_0\nwait 300\n"));
    if (session->find(kBox + "/button_container_var/btn_start_var")) {
      ASSERT_EQ("", walk(*session, "tap $box/button_container_var/btn_start_var\n"));
    }
    ASSERT_EQ("", walk(*session, "wait 3000\nexpect $menu visible\n"));
    EXPECT_EQ(1, requests_to("/packs/" + kPack + ".zip"));
    EXPECT_EQ(1u, records());
    EXPECT_TRUE(fs::is_regular_file(storage / kPack / "reader_data.xml"));
  }
}

TEST_P(BookRoad, TheMenuButtonsWithoutMakersFreeTheInputAndALateReaderIsNotMade) {
  auto session = open_shelf();
  ASSERT_EQ("", walk(*session, R"(
    tap $shelf/holder_0/cover_0_0
    wait 300
    tap $box/button_container_var/btn_start_var
    wait 3000
    expect $menu visible
  )"));
  // No activity screen comes: each tap leaves the input free and the menu as it was.
  for (const auto& name : {menu_1_class::READER_PRESCHOOL, menu_1_class::SONGS_MENU, menu_1_class::SAY,
                           menu_1_class::GAMES_LAUNCHER})
    menu_1_class::extra_makers[name] = [] { return std::shared_ptr<platform::DisplayObject>(); };
  for (const char* button : {"btn_read_var", "btn_sing_var", "btn_say_var", "btn_play_var"}) {
    SCOPED_TRACE(button);
    ASSERT_EQ(
        "", walk(*session, script("tap $menu/$button\nwait 1500\n", {{"menu", kMenu}, {"button", button}})));
    EXPECT_TRUE(main::instance->clicks_allowed());
    EXPECT_FALSE(holder().menu_1_var->intereactivity_var);
    EXPECT_EQ("", walk(*session, "expect main/loading hidden\nexpect $menu visible\n"));
  }
  // A stand-in reader, and the menu removed within Read's second: none is made.
  int made = 0;
  menu_1_class::extra_makers[menu_1_class::READER_PRESCHOOL] = [&made] {
    ++made;
    return std::make_shared<platform::Container>();
  };
  ASSERT_EQ("", walk(*session, "tap $menu/btn_read_var\nwait 500\n"));
  holder().remove_menu_1_function();
  ASSERT_EQ("", walk(*session, "wait 1000\nexpect $menu absent\n"));
  EXPECT_EQ(0, made);
}

TEST_P(BookRoad, TheReadAllWordIsRelayedThroughTheBox) {
  auto session = open_shelf();
  ASSERT_EQ("", walk(*session, R"(
    expect $shelf/holder_0/cover_0_1/dote_var frame frame_undownloaded
    tap $shelf/holder_0/cover_0_1
    wait 300
    expect $box/button_container_var frame frame_start
  )"));
  std::string stored = borrowed();
  main::instance->show_loading_function();
  holder().setting_read_all_var = true;
  holder().container_process_book_function(statics::TRANSACTION_TYPE_READED);
  EXPECT_TRUE(main::instance->clicks_allowed()) << "the overlay stopped";
  // The loan list already holds the book's read state: nothing is written.
  EXPECT_EQ(stored, borrowed());
  // The buttons are armed again: Start still opens the book, once.
  ASSERT_EQ("", walk(*session, R"(
    wait 300
    tap $box/button_container_var/btn_start_var
    wait 3000
    expect $menu visible
  )"));
  EXPECT_EQ(1u, records());
  EXPECT_EQ(1, requests_to("/packs/pack_k1u2.zip"));
}
