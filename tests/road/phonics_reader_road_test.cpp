// The road of a phonics story: a held "tphonics" book's menu opened as the
// preview box opens it, Read, the cover, read to me, a word in the pop-up,
// read by myself, Back to the cover and out to the menu; with screenshots
// at both screen sizes.
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/phonics_package/reader_phonics_class.h"
#include "build_paths.h"
#include "platform/sound/sound_channel.h"
#include "platform/storage/storage.h"
#include "platform/zip/zip.h"
#include "tests/road/road_fixture.h"

using lendora::main;
using lendora::statics;

namespace {

const std::string kMenu = "main/container/menu_1_var";
const std::string kReader = kMenu + "/reader_phonics_class";

class PhonicsRoad : public road::RoadTest {
 protected:
  // Logs in, unpacks the phonics pack, registers it and opens its book's menu.
  std::unique_ptr<cli::Session> open_menu(int width, int height) {
    auto session = open(cli::DeviceKind::android, width, height);
    log_in(*session);
    std::string root = statics::get_root_funtion();
    auto archive =
        platform::zip::Archive::open_file(std::string(build_paths::sample_content) + "/packs/pack_k3u1.zip");
    EXPECT_TRUE(archive) << archive.error_text();
    for (size_t i = 0; archive && i < archive->size(); ++i) {
      const auto& e = archive->entries()[i];
      if (e.is_dir) continue;
      EXPECT_TRUE(platform::storage::write_file(root + e.name, *archive->read(i)));
    }
    auto& holder = *main::instance->container_var;
    holder.held_bk_var = platform::make_record({{statics::BOOKS_ID_STATICS, "301"},
                                                {statics::BOOKS_LEVEL_STATICS, "03"},
                                                {statics::BOOKS_UNIT_STATICS, "1"},
                                                {statics::BOOKS_FILENAME_STATICS, "pack_k3u1.zip"}});
    holder.held_cat_var = platform::make_record({{"catlevel", statics::CAT_TP_STATIC}});
    auto doc = [&](const std::string& file) {
      auto d = platform::xml::Document::load_file(root + "pack_k3u1/" + file);
      EXPECT_TRUE(d) << file;
      return std::make_shared<platform::xml::Document>(d ? *d : platform::xml::Document());
    };
    holder.book_packs_array_var = platform::make_array(
        {platform::make_record({{std::string(lendora::book_pack::BKID), "301"},
                                {std::string(lendora::book_pack::READXML), doc("reader_data.xml")},
                                {std::string(lendora::book_pack::SONGXML), doc("song_data.xml")},
                                {std::string(lendora::book_pack::URL), root + "pack_k3u1"}})});
    holder.init_menu_1_function();
    return session;
  }
  std::shared_ptr<lendora::reader_phonics_class> reader() {
    auto menu = main::instance->container_var->menu_1_var;
    return menu ? std::dynamic_pointer_cast<lendora::reader_phonics_class>(menu->intereactivity_var)
                : nullptr;
  }
  // Read: the overlay at once, the reader 1 s later, its sounds loaded.
  void open_reader(cli::Session& s) {
    ASSERT_EQ("", run(s, road::script(R"(
      tap $menu/btn_read_var
      wait 900
      expect $menu/reader_phonics_class absent
      wait 150
      expect $reader/book_swf_var frame 1
    )",
                                      {{"menu", kMenu}, {"reader", kReader}})));
    s.runtime().run_until(
        [&] {
          return reader()->loaded_registery_var == std::array<bool, 3>{true, true, true};
        },
        20000);
    ASSERT_TRUE(main::instance->clicks_allowed());
    s.wait(500);
  }
  // Lets the sound on the shared voice channel end.
  static void finish_voice(cli::Session& s) {
    auto channel = main::sound_channel_var;
    for (int i = 0; channel && i < 500 && channel->playing(); ++i) s.wait(10);
  }
};

}  // namespace

TEST_F(PhonicsRoad, ReadToMeAWordInThePopUpReadByMyselfAndBack) {
  auto s = open_menu(1024, 768);
  open_reader(*s);
  auto r = reader();
  ASSERT_EQ("", run(*s, road::script(R"(
    expect $reader/btn_read_to_me_var visible
    expect $reader/btn_read_by_myself_var visible
    shot phonics_cover_1024
    tap $reader/btn_read_to_me_var
    expect $reader/book_swf_var/btn_0_var
  )",
                                     {{"reader", kReader}})));
  EXPECT_EQ(1, r->current_page_var);
  finish_voice(*s);  // the page voice, then hotspot 0 on "click"
  EXPECT_EQ(
      "", run(*s, road::script("expect $reader/book_swf_var/btn_0_var frame click", {{"reader", kReader}})));
  finish_voice(*s);
  EXPECT_EQ(
      "", run(*s, road::script("expect $reader/book_swf_var/btn_2_var frame click", {{"reader", kReader}})));
  finish_voice(*s);
  s->wait(2010);
  ASSERT_EQ(2, r->current_page_var);
  EXPECT_EQ("", run(*s, road::script(R"(
    expect $reader/book_swf_var/text_0_var text " The cat sat on a mat."
    shot phonics_story_1024
  )",
                                     {{"reader", kReader}})));
  // A word: the box shows it by its case rule and lights it part by part.
  r->link_click_function("c-a-t_0_2_0_1");
  s->wait(200);
  EXPECT_EQ("", run(*s, road::script(R"(
    expect $reader/box_var/pop_text_var text "cat"
    shot phonics_part_lit_1024
  )",
                                     {{"reader", kReader}})));
  EXPECT_EQ(0, r->current_part_var);
  s->wait(5000);
  EXPECT_EQ(2, r->current_page_var);  // a word tap halts reading
  // Read by myself from the cover: a story page is silent until the speaker.
  ASSERT_EQ("", run(*s, road::script(R"(
    tap $reader/btn_back_var
    expect $reader/box_var absent
    expect $reader/btn_read_by_myself_var visible
    tap $reader/btn_read_by_myself_var
    swipe right
  )",
                                     {{"reader", kReader}})));
  EXPECT_EQ(1, r->current_page_var);
  ASSERT_EQ("", run(*s, "swipe left"));
  EXPECT_EQ(2, r->current_page_var);
  EXPECT_FALSE(main::sound_channel_var && main::sound_channel_var->playing());
  ASSERT_EQ("", run(*s, road::script(R"(
    tap $reader/btn_blue_speaker_var
    tap $reader/btn_back_var
    expect $reader/btn_read_to_me_var visible
    tap $reader/btn_back_var
    wait 1150
    expect $reader
    wait 100
    expect $reader absent
    expect $menu/btn_read_var visible
  )",
                                     {{"reader", kReader}, {"menu", kMenu}})));
}

TEST_F(PhonicsRoad, ShotsAtTheLargeScreen) {
  auto s = open_menu(2048, 1536);
  open_reader(*s);
  auto r = reader();
  ASSERT_EQ("", run(*s, road::script(R"(
    shot phonics_cover_2048
    tap $reader/btn_read_by_myself_var
    swipe left
    shot phonics_story_2048
  )",
                                     {{"reader", kReader}})));
  ASSERT_EQ(2, r->current_page_var);
  r->link_click_function("c-a-t_0_2_0_1");
  s->wait(200);
  ASSERT_EQ("", run(*s, "shot phonics_part_lit_2048"));
}
