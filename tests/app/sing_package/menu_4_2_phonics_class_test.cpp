/*
 * Drives the song menu and its player with simulated taps and clock steps, one book unit per test.
 * open_songs opens a book and the holder and waits in real time for the clip list to fill; from
 * there the tests move the clock by fixed amounts, so the order of taps and advances matters. Two
 * songs give a menu panel, while a single song is already in intereactivity_var when loading ends.
 * A song's end leads back to the menu or closes the holder, and host->cleared counts the closings.
 */
#include "app/sing_package/menu_4_2_phonics_class.h"

#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "platform/assets/clip_track.h"
#include "platform/display/text_field.h"
#include "tests/app/activity_fixture.h"

namespace lendora_test {
namespace {

using lendora::menu_4_2_phonics_class;

class SongsTest : public ActivityFixture {
 protected:
  // Must come first in a test, since songs is null until it has run.
  void open_songs(const std::string& id, int level, int unit) {
    open_book(id, level, unit);
    songs = std::make_shared<menu_4_2_phonics_class>();
    host->open(songs);
    EXPECT_FALSE(app->clicks_allowed());  // the overlay while the clips load
    wait_real([&] { return !songs->video_array_list_var.empty(); });
  }
  std::shared_ptr<menu_4_2_phonics_class> songs;
};

TEST_F(SongsTest, TheMenuOpensASongThatDropsFadesPlaysWithItsTrackAndEndsBackOnTheMenu) {
  open_songs("101", 1, 1);
  ASSERT_EQ(2u, songs->video_array_list_var.size());
  ASSERT_TRUE(songs->panel_var);
  // The frame label is built from the level and unit given to open_songs.
  EXPECT_EQ("1_1", songs->panel_var->current_frame_label());
  auto button = songs->panel_var->child_as<platform::Container>("btn_1_var");
  ASSERT_TRUE(button);
  EXPECT_EQ("The Bat Song", button->child_as<platform::TextField>("label_var")->text());
  runtime.advance(150);
  tap(*button);
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  // Buttons and clips share a zero-based index, so btn_1_var opens the second clip.
  auto clip = songs->video_array_list_var[1];
  EXPECT_EQ(clip, player->song_clip_var);
  EXPECT_EQ(0, clip->alpha());
  runtime.advance(2000);  // the drop
  runtime.advance(1000);  // the fade
  EXPECT_TRUE(clip->playing());
  runtime.advance(1000);
  EXPECT_TRUE(platform::assets::clip_track_channel(*clip));
  // A word is lit from its start to its end.
  EXPECT_TRUE(clip->child_by_name("lit_" + std::to_string((clip->current_frame() - 13) / 12)));
  runtime.advance(5400);  // to the last frame, then the 1.2 s slide
  EXPECT_FALSE(songs->intereactivity_var);
  EXPECT_FALSE(platform::assets::clip_track_channel(*clip));
  EXPECT_FALSE(clip->parent_ptr());
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_EQ(0, host->cleared);  // the menu again
  tap(*button);                 // reopened: from frame 1
  // The clip object is the same one that just played to its end, so opening a song has to rewind
  // it and make it transparent again for the fade.
  EXPECT_EQ(1, clip->current_frame());
  EXPECT_EQ(0, clip->alpha());
}

TEST_F(SongsTest, BackOnTheMenuSilencesItsButtonsSlidesAndReleasesTheClips) {
  open_songs("101", 1, 1);
  runtime.advance(150);
  tap(*songs->btn_back_var);
  // The holder is still sliding out at this point, so the button exists and receives the tap but
  // must open no player.
  tap(*songs->panel_var->child_by_name("btn_0_var"));
  EXPECT_FALSE(songs->intereactivity_var);  // a leaving holder opens nothing
  runtime.advance(1250);
  EXPECT_EQ(1, host->cleared);
  EXPECT_TRUE(songs->video_array_list_var.empty());
  EXPECT_FALSE(songs->loader_mx_var);
}

TEST_F(SongsTest, OneSongPlaysAtOnceAndBackMidSongFreezesItAndClosesTheSongs) {
  open_songs("102", 1, 2);
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  auto clip = player->song_clip_var;
  runtime.advance(4000);
  ASSERT_TRUE(clip->playing());
  // Back moves the clip to its last frame at once, but clicks stay blocked until the slide is
  // over; the 1250 ms below cover it.
  tap(*player->btn_back_var);
  EXPECT_EQ(clip->total_frames(), clip->current_frame());
  EXPECT_FALSE(app->clicks_allowed());
  runtime.advance(1250);
  EXPECT_EQ(1, host->cleared);
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_FALSE(platform::assets::clip_track_channel(*clip));
}

TEST_F(SongsTest, AnUnknownBackgroundGivesTheGrainPicture) {
  open_songs("201", 2, 1);
  auto player = std::dynamic_pointer_cast<lendora::sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  EXPECT_EQ("zov_ui.bg_grain_link", player->bg_var->class_name());
}

TEST_F(SongsTest, TwoVersionsSwitchInStepAndVersionOnesEndClosesTheSongs) {
  open_songs("202", 2, 2);
  auto player = std::dynamic_pointer_cast<lendora::phonics_sing_class>(songs->intereactivity_var);
  ASSERT_TRUE(player);
  EXPECT_EQ("phonics_assets.song_bg_stars", player->bg_var->class_name());
  runtime.advance(3500);
  auto v1 = player->toggle_1_var, v2 = player->toggle_2_var;
  tap(*player->btn_switch_var);
  EXPECT_FALSE(v1->visible());
  EXPECT_TRUE(v2->visible());
  // Equal frame numbers right after the tap mean that the version coming into view goes on from
  // the same point of the song.
  EXPECT_EQ(v1->current_frame(), v2->current_frame());
  tap(*player->btn_switch_var);
  EXPECT_TRUE(v1->visible());
  // Frame 1 of the switch button belongs to version 1, so the second tap must bring back both the
  // clip and the button.
  EXPECT_EQ(1, player->btn_switch_var->current_frame());
  // With the 3.5 s above this makes 10 s, enough for version 1 to end and the holder to close with
  // no further tap.
  runtime.advance(6500);
  EXPECT_EQ(1, host->cleared);
  EXPECT_TRUE(app->clicks_allowed());
}

}  // namespace
}  // namespace lendora_test
