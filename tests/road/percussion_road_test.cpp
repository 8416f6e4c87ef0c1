// The percussion game as a child plays it, against the sample service: ana
// logs in, opens book 101, taps Play and Music Time, waits for the song to
// load, taps Start and then each pad as its drum sounds in the song. Close
// hands the percentage to the launcher, which sends, stores and shows it.
// A unit whose files cannot be used shows the file-missing panel, whose OK
// leads back to the bookshelf. Screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "app/play_package/preschool/percussion_game/KOBUManager.h"
#include "app/play_package/preschool/percussion_game/preschool_music_game.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "tests/road/game_list_road.h"

namespace fs = std::filesystem;

namespace {

using lendora::KOBUManager;
using lendora::main;
using lendora::preschool_music_game;

const std::string kMusic = "Music Time";
const std::string kUnit = "KOBU/l1/u1/";

class PercussionRoad : public road::GameListRoad {
 protected:
  // Book 101's list, Music Time tapped; `spoil` may change the unit's files first.
  std::shared_ptr<preschool_music_game> start(int w = 1024, int h = 768,
                                              const std::function<void()>& spoil = {}) {
    open_launcher("101", w, h);
    if (HasFatalFailure()) return nullptr;
    if (spoil) spoil();
    row = row_of(kMusic);
    return start_game<preschool_music_game>(kMusic);
  }
  // Waits for the game to stand ready, the overlay held until then.
  std::shared_ptr<KOBUManager> ready(preschool_music_game& host) {
    auto game = host.game();
    if (!game) return nullptr;
    bool overlay_held = true;
    EXPECT_TRUE(wait_for(
        [&] {
          if (!game->loaded()) overlay_held = overlay_held && !main::instance->clicks_allowed();
          return game->loaded() && game->parent_ptr() == &host;
        },
        60000));
    EXPECT_TRUE(overlay_held) << "the overlay stays until COMPLETE";
    session->wait(300);
    return game;
  }
  double now() { return static_cast<double>(session->runtime().now_us()) / 1000; }
  void wait_until(double ms) {
    double left = ms - now();
    if (left >= 1) session->wait(static_cast<int>(left));
  }
  // Every note of both lanes, in time order: (time, left lane).
  static std::vector<std::pair<double, bool>> notes(const KOBUManager& game) {
    std::vector<std::pair<double, bool>> out;
    for (double t : game.leftBoard->timings()) out.push_back({t, true});
    for (double t : game.rightBoard->timings()) out.push_back({t, false});
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string shot(const std::string& name, int w) {
    return run(*session, "shot percussion_road_" + name + "_" + std::to_string(w) + "\n");
  }

  int row = -1;
};

TEST_F(PercussionRoad, ReadyThenEveryDrumTappedOnItsOnsetGives100SentStoredAndShown) {
  auto host = start();
  ASSERT_TRUE(host);
  auto game = ready(*host);
  ASSERT_TRUE(game);
  // Ready: Start, two instruments, lyrics at frame 1, "0", the notes of the first 3 s standing.
  EXPECT_TRUE(game->startBtn->visible());
  EXPECT_NE(game->leftInsIndex, game->rightInsIndex);
  EXPECT_EQ(1, game->lyrics->current_frame());
  EXPECT_EQ("0", game->progressText->text());
  EXPECT_GT(game->leftBoard->noteStartIndex + game->rightBoard->noteStartIndex, 0);
  // A pad before Start sounds and misses: the bar is red for 150 ms.
  ASSERT_EQ("", tap_at(game->leftPad));
  EXPECT_EQ(0, game->score);
  EXPECT_TRUE(game->progress_bar_red());
  session->wait(200);
  EXPECT_FALSE(game->progress_bar_red());
  // The instrument button cycles, 4 back to 0.
  for (int k = 0; k < 6 && game->leftInsIndex != 4; ++k) ASSERT_EQ("", tap_at(game->leftInsBtn));
  ASSERT_EQ(4, game->leftInsIndex);
  ASSERT_EQ("", tap_at(game->leftInsBtn));
  EXPECT_EQ(0, game->leftInsIndex);

  // The position is the virtual time since Start at every frame.
  int frames = 0, off = 0;
  double t0 = 0;
  platform::DisplayObject& shown = *game;
  auto watch = shown.add_listener(platform::event::enter_frame, [&](platform::Event&) {
    if (!game->bgmChannel || !game->bgmChannel->playing()) return;
    ++frames;
    if (std::abs(game->bgmChannel->position() - (now() - t0)) > 1) ++off;
  });
  ASSERT_EQ("", tap_at(game->startBtn));
  t0 = now();
  for (auto [t, left] : notes(*game)) {
    wait_until(t0 + t + 5);
    ASSERT_EQ("", tap_at(left ? game->leftPad : game->rightPad));
  }
  EXPECT_EQ(game->numOfNotes, game->score);
  EXPECT_EQ("100", game->progressText->text());
  wait_until(t0 + game->bgm->length_ms() + 300);
  EXPECT_TRUE(game->againBtn->visible());
  shown.remove_listener(watch);
  EXPECT_GT(frames, 100);
  EXPECT_EQ(0, off);

  service->clear_requests();
  ASSERT_EQ("", tap_at(game->closeBtn));
  ASSERT_TRUE(wait_for([&] { return stored() == "100 true"; }, 10000)) << stored();
  double replied = now();
  EXPECT_EQ(1, uploads_of("100"));
  EXPECT_EQ("100%", row_score(row));
  ASSERT_TRUE(launcher()->game_var);
  wait_until(replied + 900);
  EXPECT_TRUE(launcher()->game_var) << "the host stays until the second is over";
  wait_until(replied + 1100);
  EXPECT_FALSE(launcher()->game_var);
}

TEST_F(PercussionRoad, CloseBeforeAnyHitSendsAndStoresNothing) {
  auto host = start();
  ASSERT_TRUE(host);
  auto game = ready(*host);
  ASSERT_TRUE(game);
  ASSERT_EQ("", tap_at(game->startBtn));
  session->wait(1000);
  service->clear_requests();
  std::string before = quiz_data();
  ASSERT_EQ("", tap_at(game->closeBtn));
  session->wait(2000);
  EXPECT_FALSE(launcher()->game_var);
  EXPECT_EQ(0, requests_to("saveMobileGameScore.php"));
  EXPECT_EQ(before, quiz_data());
}

TEST_F(PercussionRoad, AChangedPadSoundIsRestoredFromTheInstalledCopy) {
  fs::path pad;
  auto host = start(1024, 768, [&] {
    pad = storage / "KOBU/Global/s2.mp3";
    fs::create_directories(pad.parent_path());
    ASSERT_TRUE(platform::storage::write_file(pad, "changed"));
  });
  ASSERT_TRUE(host);
  ASSERT_TRUE(ready(*host));
  auto installed = platform::storage::read_file(std::string(build_paths::install) + "/KOBU/Global/s2.mp3");
  ASSERT_TRUE(installed);
  auto now_there = platform::storage::read_file(pad);
  ASSERT_TRUE(now_there);
  EXPECT_EQ(*installed, *now_there);
  EXPECT_TRUE(host->game()->soundList[2]);
}

TEST_F(PercussionRoad, AUnitThatCannotBeUsedShowsTheFileMissingPanelWhoseOkLeadsToTheShelf) {
  auto beat = [&] { return storage / (kUnit + "1_1_1.xml"); };
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"beat file deleted", [&] { ASSERT_TRUE(fs::remove(beat())); }},
      {"interval 0",
       [&] {
         auto text = platform::storage::read_file(beat());
         ASSERT_TRUE(text);
         text->replace(text->find("<i>"), text->find("</i>") - text->find("<i>"), "<i>0");
         ASSERT_TRUE(platform::storage::write_file(beat(), *text));
       }},
      {"song cut short",
       [&] { ASSERT_TRUE(platform::storage::write_file(storage / (kUnit + "1_1_1_v.mp3"), "ID3")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session.reset();
    fs::remove_all(storage);
    auto host = start(1024, 768, c.spoil);
    ASSERT_TRUE(host);
    ASSERT_TRUE(wait_for(
        [&] {
          auto panel = main::instance->error_panel();
          return panel && panel->error_messages_var->visible();
        },
        30000));
    EXPECT_EQ(4, main::instance->error_panel()->error_type());
    EXPECT_FALSE(host->game());
    ASSERT_EQ("", run(*session, road::script("tap $error/btn_ok\nwait 1000\n")));
    auto* app = main::instance;
    ASSERT_TRUE(app->container_var);
    EXPECT_TRUE(app->container_var->menu_0_var && app->container_var->menu_0_var->on_stage());
    EXPECT_FALSE(app->container_var->menu_1_var);
  }
}

// Ready; mid-song (a lit note and end zone, the red bar); ended.
TEST_F(PercussionRoad, ShotsAtBothSizes) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(w);
    session.reset();
    fs::remove_all(storage);
    auto host = start(w, h);
    ASSERT_TRUE(host);
    auto game = ready(*host);
    ASSERT_TRUE(game);
    ASSERT_EQ("", shot("ready", w));
    ASSERT_EQ("", tap_at(game->startBtn));
    double t0 = now();
    auto all = notes(*game);
    ASSERT_GE(all.size(), 3u);
    // The first notes hit, the third missed early (the red bar) as its note reaches the end zone.
    for (size_t k = 0; k < 2; ++k) {
      wait_until(t0 + all[k].first + 5);
      ASSERT_EQ("", tap_at(all[k].second ? game->leftPad : game->rightPad));
    }
    wait_until(t0 + all[2].first - 20);
    ASSERT_EQ("", tap_at(all[2].second ? game->rightPad : game->leftPad));
    ASSERT_EQ("", shot("mid_song", w));
    wait_until(t0 + game->bgm->length_ms() + 300);
    ASSERT_TRUE(game->againBtn->visible());
    ASSERT_EQ("", shot("ended", w));
  }
}

}  // namespace
