// The picture-book reader and the songs, opened from the book menu as a
// child opens them, against the sample service on the virtual clock: pages
// turned by swipes, narration, the word card, the read-all report; the
// songs menu, a song dropping in and playing with its track, Back mid-song,
// a background that names no class and the two-version player. Screenshots
// at both sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/preschool_package/dictionary_page_class.h"
#include "app/reader_package/preschool_package/reader_preschool_class.h"
#include "app/sing_package/menu_4_2_phonics_class.h"
#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "platform/assets/clip_track.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"
#include "tests/road/book_road_paths.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

using lendora::main;
using lendora::menu_4_2_phonics_class;
using lendora::reader_preschool_class;
using road::kBox;
using road::kMenu;
using road::kShelf;
using road::script;

namespace {

class ReaderSongsRoad : public road::RoadTest, public testing::WithParamInterface<road::ScreenSize> {
 protected:
  // Logs the pupil in and opens a book of the shelf to its menu.
  std::unique_ptr<cli::Session> open_book(const std::string& cover, const std::string& user = "ana",
                                          const std::string& password = "apple7") {
    auto session = open(cli::DeviceKind::android, GetParam().width, GetParam().height);
    EXPECT_EQ("", run(*session, script(R"(
      wait 4500
      tap $panel/username_field_var
      type $user
      tap $panel/password_field_var
      type $password
      wait 1000
      tap $panel/btn_login_var
      wait 3500
      expect main/container visible
    )",
                                       {{"user", user}, {"password", password}})));
    go_to_menu(*session, cover);
    return session;
  }
  void go_to_menu(cli::Session& s, const std::string& cover) {
    if (cover.rfind("holder_1", 0) == 0) {
      ASSERT_EQ("", walk(s, "tap $shelf/tab_1\nwait 600\n"));
    }
    ASSERT_EQ("", walk(s, "tap $shelf/" + cover + "\nwait 300\n"));
    if (s.find(kBox + "/button_container_var/btn_start_var")) {
      ASSERT_EQ("", walk(s, "tap $box/button_container_var/btn_start_var\n"));
    }
    ASSERT_EQ("", walk(s, "wait 3000\nexpect $menu visible\nexpect main/loading hidden\n"));
  }
  cli::Outcome walk(cli::Session& s, std::string_view text) {
    return run(s, script(text, {{"shelf", kShelf}, {"box", kBox}, {"menu", kMenu}}));
  }
  std::string shot(cli::Session& s, const std::string& name) {
    return s.shot(name + "_" + road::size_name(GetParam()));
  }
  // Virtual time in frames while real work (decoding, loading) runs between them.
  bool wait_until(cli::Session& s, const std::function<bool()>& done, int frames = 400) {
    for (int i = 0; i < frames && !done(); ++i) {
      s.runtime().run_until(done, 20);
      if (!done()) s.wait(42);
    }
    return done();
  }
  lendora::container& holder() const { return *main::instance->container_var; }
  template <class T>
  std::shared_ptr<T> activity() const {
    auto menu = holder().menu_1_var;
    return menu ? std::dynamic_pointer_cast<T>(menu->intereactivity_var) : nullptr;
  }
  // The script path of the open activity: it has no name of its own.
  std::string activity_path() const {
    auto menu = holder().menu_1_var;
    return kMenu + "/#" + std::to_string(menu->child_index(menu->intereactivity_var.get()));
  }
  // A swipe that starts on the page itself, low on its left: the script's
  // swipe starts at the stage's centre, where a page's word cards stand,
  // and a swipe begun on a word does not reach the page beneath it.
  void swipe(cli::Session& s, int dx, int dy = 0) {
    s.stage().swipe(GetParam().width * 0.06, GetParam().height * 0.9, dx, dy);
    s.runtime().drain();
    s.wait(300);
  }
  static bool voice_playing() { return main::sound_channel_var && main::sound_channel_var->playing(); }
  static void hush() {
    if (main::sound_channel_var) main::sound_channel_var->stop();
  }
  std::vector<std::string> read_all_books() {
    std::vector<std::string> ids;
    for (auto& r : service->requests())
      if (r.path.ends_with("setReadAll.php")) {
        auto id = r.fields.find("bookID");
        ids.push_back(id == r.fields.end() ? "" : id->second);
      }
    return ids;
  }
  void add_fault(const std::string& text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
  // Sing for a book whose songs open a player at once: the holder, once its player is there.
  std::shared_ptr<menu_4_2_phonics_class> open_player(cli::Session& s) {
    EXPECT_EQ("", walk(s, "tap $menu/btn_sing_var\n"));
    auto songs = activity<menu_4_2_phonics_class>();
    if (!songs || !wait_until(s, [&] { return songs->intereactivity_var != nullptr; })) return nullptr;
    return songs;
  }
  // Opens the reader from the menu and waits for its pages to be set up.
  std::shared_ptr<reader_preschool_class> open_reader(cli::Session& s) {
    EXPECT_EQ("", walk(s, "tap $menu/btn_read_var\nwait 900\nexpect main/loading visible\n"));
    EXPECT_FALSE(activity<reader_preschool_class>()) << "not before Read's second";
    EXPECT_EQ("", walk(s, "wait 150\n"));
    auto reader = activity<reader_preschool_class>();
    EXPECT_TRUE(reader);
    if (!reader) return nullptr;
    auto overlay = main::instance->loading_overlay();
    double last = 0;
    EXPECT_TRUE(wait_until(s, [&] {
      double share = overlay->fill()->width() / overlay->full_length_var;
      EXPECT_GE(share + 1e-9, last) << "the bar follows the queue";
      last = share;
      return !reader->page_vo_array_var.empty();
    }));
    EXPECT_DOUBLE_EQ(1.0, last);
    EXPECT_FALSE(main::instance->clicks_allowed());
    EXPECT_EQ("", walk(s, "wait 300\n"));
    EXPECT_TRUE(voice_playing()) << "page 1 narrated";
    EXPECT_FALSE(reader->btn_speaker_var->visible());
    EXPECT_EQ("", walk(s, "wait 120\n"));
    EXPECT_TRUE(main::instance->clicks_allowed()) << "free 0.4 s after the completion";
    EXPECT_EQ("", walk(s, "wait 200\n"));
    return reader;
  }
};

INSTANTIATE_TEST_SUITE_P(Sizes, ReaderSongsRoad, road::both_sizes(), road::size_param_name);

}  // namespace

TEST_P(ReaderSongsRoad, ReadTurnsPagesReportsTheLastOpensACardAndBackSlidesToTheMenu) {
  auto session = open_book("holder_0/cover_0_0");
  service->clear_requests();
  auto reader = open_reader(*session);
  ASSERT_TRUE(reader);
  ASSERT_EQ(4, reader->reader_clip_var->total_frames());
  // On page 1 a right or a vertical swipe starts its narration again.
  for (const char* way : {"right", "up"}) {
    hush();
    ASSERT_EQ("", walk(*session, std::string("swipe ") + way + "\nwait 100\n"));
    EXPECT_EQ(1, reader->current_page_number_var) << way;
    EXPECT_TRUE(voice_playing()) << way;
  }
  ASSERT_EQ("", walk(*session, "swipe left\nwait 500\n"));  // the title page has no words
  EXPECT_EQ(2, reader->current_page_number_var);
  EXPECT_TRUE(reader->btn_speaker_var->visible());
  ASSERT_EQ("", shot(*session, "reader_page"));

  // A word: its card with picture and voice; a second word opens nothing; the cross closes it.
  std::string page = activity_path() + "/reader_clip_var";
  ASSERT_EQ("", walk(*session, "tap " + page + "/btn_1\nwait 300\n"));
  auto card = reader->dictionary_var;
  ASSERT_TRUE(card);
  auto field = [&](const char* name) { return card->box_var->child_as<platform::TextField>(name); };
  EXPECT_EQ("sat ", field("word_textfield_var")->text());
  EXPECT_EQ("(sit)", field("tense_textfield_var")->text());
  EXPECT_TRUE(card->box_var->child_by_name("picture_var"));
  EXPECT_TRUE(voice_playing());
  ASSERT_EQ("", shot(*session, "reader_card"));
  ASSERT_EQ("", walk(*session, "tap " + page + "/btn_0\nwait 100\n"));
  EXPECT_EQ(card, reader->dictionary_var);
  ASSERT_TRUE(card->box_var->child_by_name("btn_red_cross_var"));
  auto cross = card->box_var->child_by_name("btn_red_cross_var")->bounds_in(nullptr);
  ASSERT_EQ("", walk(*session, "tap " + std::to_string(cross.x + cross.width / 2) + " " +
                                   std::to_string(cross.y + cross.height / 2) + "\nwait 100\n"));
  EXPECT_FALSE(reader->dictionary_var);

  // The last page: reported read, silent, hint and speaker hidden; back one and on: again.
  swipe(*session, -1);
  swipe(*session, -1);
  EXPECT_EQ(4, reader->current_page_number_var);
  EXPECT_FALSE(voice_playing());
  EXPECT_FALSE(reader->btn_speaker_var->visible());
  EXPECT_FALSE(reader->sw_var->visible());
  EXPECT_EQ(std::vector<std::string>{"101"}, read_all_books());
  swipe(*session, +1);
  EXPECT_EQ(3, reader->current_page_number_var);
  swipe(*session, -1);
  EXPECT_EQ((std::vector<std::string>{"101", "101"}), read_all_books());

  // Back: a 1.2 s slide, then the book menu.
  ASSERT_EQ("",
            walk(*session, script("tap $reader/btn_back_var\nwait 1000\n", {{"reader", activity_path()}})));
  EXPECT_TRUE(activity<reader_preschool_class>());
  EXPECT_FALSE(main::instance->clicks_allowed());
  ASSERT_EQ("", walk(*session, "wait 300\nexpect $menu/btn_read_var visible\n"));
  EXPECT_FALSE(activity<reader_preschool_class>());
  EXPECT_FALSE(reader->parent_ptr());
  EXPECT_TRUE(main::instance->clicks_allowed());
}

TEST_P(ReaderSongsRoad, TheReadAllAnswerInvalidBookShowsPanel8AndADropShowsNothing) {
  auto session = open_book("holder_0/cover_0_0");
  struct Case {
    const char* fault;
    const char* frame;  // "": no panel
  } cases[] = {{"setReadAll.php:text=INVALIDBOOK", "frame_error_8"}, {"setReadAll.php:drop", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    service->faults().clear();
    add_fault(c.fault);
    auto reader = open_reader(*session);
    ASSERT_TRUE(reader);
    for (int i = 0; i < 3; ++i) swipe(*session, -1);
    ASSERT_EQ("", walk(*session, "wait 1500\n"));
    EXPECT_EQ(4, reader->current_page_number_var);
    if (*c.frame) {
      ASSERT_EQ("", walk(*session, script("expect $error visible\nexpect $error/message_text_var frame $f\n",
                                          {{"f", c.frame}})));
      ASSERT_EQ("", walk(*session, "tap $error/btn_ok\nwait 3500\n"));
      // OK may rebuild the container: the book is opened again from the shelf.
      if (!session->find(kMenu)) go_to_menu(*session, "holder_0/cover_0_0");
    } else {
      ASSERT_EQ("", walk(*session, "expect $error hidden\n"));
      ASSERT_EQ(
          "", walk(*session, script("tap $reader/btn_back_var\nwait 1500\n", {{"reader", activity_path()}})));
    }
  }
}

TEST_P(ReaderSongsRoad, TheSongsMenuPlaysASongWithItsTrackAndReturns) {
  auto session = open_book("holder_0/cover_0_0");
  ASSERT_EQ("", walk(*session, "tap $menu/btn_sing_var\n"));
  auto songs = activity<menu_4_2_phonics_class>();
  ASSERT_TRUE(songs);
  // The overlay while the clips load (from storage they may be in by now).
  ASSERT_EQ("", walk(*session, "expect main/loading visible\n"));
  ASSERT_TRUE(wait_until(*session, [&] { return songs->panel_var != nullptr; }));
  ASSERT_EQ("", walk(*session, "wait 300\n"));
  EXPECT_TRUE(main::instance->clicks_allowed());
  ASSERT_EQ(2u, songs->video_array_list_var.size());
  std::string panel = activity_path() + "/panel_var";
  ASSERT_EQ("", walk(*session, script(R"(
    expect $panel frame 1_1
    expect $panel/btn_0_var/label_var text "The Cat Song"
    expect $panel/btn_1_var/label_var text "The Bat Song"
  )",
                                      {{"panel", panel}})));
  ASSERT_EQ("", shot(*session, "songs_menu"));

  // Song 2 drops in (2 s), fades in (1 s) and plays, its track heard, its words lit in time.
  ASSERT_EQ("", walk(*session, script("tap $panel/btn_1_var\nwait 100\n", {{"panel", panel}})));
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  auto clip = songs->video_array_list_var[1];
  EXPECT_EQ(clip, player->song_clip_var);
  EXPECT_FALSE(clip->playing());
  ASSERT_EQ("", walk(*session, "wait 3000\n"));
  EXPECT_TRUE(clip->playing());
  EXPECT_DOUBLE_EQ(1.0, clip->alpha());
  ASSERT_EQ("", walk(*session, "wait 1000\n"));
  auto track = platform::assets::clip_track_channel(*clip);
  ASSERT_TRUE(track);
  EXPECT_TRUE(track->playing());
  EXPECT_TRUE(clip->child_by_name("lit_" + std::to_string((clip->current_frame() - 13) / 12)))
      << "frame " << clip->current_frame();
  ASSERT_EQ("", shot(*session, "song_mid_line"));
  // Its end: the menu again, the track silent; reopened, from frame 1.
  ASSERT_TRUE(wait_until(
      *session, [&] { return !songs->intereactivity_var; }, 300));
  EXPECT_FALSE(platform::assets::clip_track_channel(*clip));
  EXPECT_FALSE(clip->parent_ptr());
  EXPECT_TRUE(activity<menu_4_2_phonics_class>()) << "the songs stay open on their menu";
  ASSERT_EQ("", walk(*session, script("wait 200\ntap $panel/btn_1_var\nwait 50\n", {{"panel", panel}})));
  EXPECT_EQ(1, clip->current_frame());
  // Back out of the player and the holder: the holder goes with its clips.
  ASSERT_EQ("", walk(*session, "wait 3200\n"));
  auto again = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(again);
  ASSERT_EQ("", walk(*session, script("tap $songs/#$i/btn_back_var\nwait 1500\n",
                                      {{"songs", activity_path()},
                                       {"i", std::to_string(songs->child_index(again.get()))}})));
  EXPECT_FALSE(songs->intereactivity_var);
  ASSERT_EQ("", walk(*session,
                     script("wait 200\ntap $songs/btn_back_var\nwait 1500\n", {{"songs", activity_path()}})));
  EXPECT_FALSE(activity<menu_4_2_phonics_class>());
  EXPECT_TRUE(songs->video_array_list_var.empty());
  EXPECT_FALSE(songs->loader_mx_var);
  ASSERT_EQ("", walk(*session, "expect $menu/btn_sing_var visible\n"));
}

TEST_P(ReaderSongsRoad, BackMidSongFreezesItAndSlidesToTheBookMenu) {
  auto session = open_book("holder_0/cover_0_1");  // book 102: one song
  auto songs = open_player(*session);
  ASSERT_TRUE(songs);
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  auto clip = player->song_clip_var;
  ASSERT_EQ("", walk(*session, "wait 4000\n"));
  ASSERT_TRUE(clip->playing());
  ASSERT_TRUE(platform::assets::clip_track_channel(*clip));
  ASSERT_EQ("", walk(*session, script("tap $songs/#$i/btn_back_var\n",
                                      {{"songs", activity_path()},
                                       {"i", std::to_string(songs->child_index(player.get()))}})));
  EXPECT_EQ(clip->total_frames(), clip->current_frame());
  EXPECT_FALSE(main::instance->clicks_allowed());
  ASSERT_EQ("", walk(*session, "wait 1300\nexpect $menu/btn_sing_var visible\n"));
  EXPECT_FALSE(activity<menu_4_2_phonics_class>());
  EXPECT_TRUE(main::instance->clicks_allowed());
  EXPECT_FALSE(platform::assets::clip_track_channel(*clip));
}

TEST_P(ReaderSongsRoad, BensBooksTheGrainPictureAndTheTwoVersions) {
  auto session = open_book("holder_1/cover_1_0", "ben", "banana8");  // book 201
  auto songs = open_player(*session);
  ASSERT_TRUE(songs);
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  EXPECT_EQ("zov_ui.bg_grain_link", player->bg_var->class_name());
  ASSERT_EQ("", walk(*session, script("wait 3500\ntap $songs/#$i/btn_back_var\nwait 1500\n",
                                      {{"songs", activity_path()},
                                       {"i", std::to_string(songs->child_index(player.get()))}})));
  ASSERT_EQ("", walk(*session, "expect $menu/btn_back_var visible\ntap $menu/btn_back_var\nwait 500\n"));

  go_to_menu(*session, "holder_1/cover_1_3");  // book 202: two versions
  songs = open_player(*session);
  ASSERT_TRUE(songs);
  auto two = std::dynamic_pointer_cast<lendora::phonics_sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(two);
  ASSERT_EQ("", walk(*session, "wait 3500\n"));
  std::string switch_path =
      activity_path() + "/#" + std::to_string(songs->child_index(two.get())) + "/btn_switch_var";
  auto v1 = two->toggle_1_var, v2 = two->toggle_2_var;
  ASSERT_EQ("", walk(*session, "tap " + switch_path + "\nwait 100\n"));
  EXPECT_FALSE(v1->visible());
  EXPECT_TRUE(v2->visible());
  EXPECT_EQ(v1->current_frame(), v2->current_frame());
  ASSERT_EQ("", shot(*session, "song_version_2"));
  ASSERT_EQ("", walk(*session, "tap " + switch_path + "\nwait 100\n"));
  EXPECT_TRUE(v1->visible());
  // Version 1's end closes the songs.
  ASSERT_TRUE(wait_until(
      *session, [&] { return !activity<menu_4_2_phonics_class>(); }, 400));
  ASSERT_EQ("", walk(*session, "wait 300\nexpect $menu/btn_sing_var visible\n"));
  EXPECT_TRUE(main::instance->clicks_allowed());
}
