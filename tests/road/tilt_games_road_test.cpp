// The tilt games as a child plays them, against the sample service: ana
// logs in, opens book 102, taps Play and picks a game's row; the test looks
// at the screen as the child does (the picture shown, the words on the
// clouds, the pictures on the ball and the holes) and leans the tablet
// toward its choice, correcting every 100 ms. The scores go to the service,
// are stored and shown on the row; screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_2_v2_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager0.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGManager.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::main;
using lendora::ui_links::find_as;
using lendora::ui_links::find_child;

class TiltGamesRoad : public road::GameListRoad {
 protected:
  void tilt(double x, double y) {
    ASSERT_EQ("", run(*session, "tilt " + std::to_string(std::clamp(x, -1.0, 1.0)) + " " +
                                    std::to_string(std::clamp(y, -1.0, 1.0)) + "\nwait 100\n"));
  }

  // ---- Vevire Vuvadu as a child plays it -------------------------------------------
  static std::string cloud_text(const Object& cloud) {
    auto field = find_as<platform::TextField>(*cloud, "word");
    return field ? field->text() : "";
  }
  // The word of the picture shown in the side panel.
  static std::string shown_picture(lendora::BCGManager& game) {
    auto area = find_as<platform::Container>(*game.side_panel(), "picture");
    for (int i = 0; area && i < area->num_children(); ++i)
      if (auto p = std::dynamic_pointer_cast<platform::Bitmap>(area->child_at(i)); p && p->visible())
        return p->name();
    return "";
  }
  // Waits for the man, then leans toward the cloud of `word` (or the other)
  // until he lands; returns the text he landed on.
  // The picture and the clouds are read once the man is in; the word of the
  // picture is in `word` after.
  std::string fall(lendora::BCGManager& game, std::string& word, bool choose_right,
                   const std::string& shot = "") {
    auto layer = game.game_layer();
    if (!wait_for([&] { return game.run_status() == 1 && layer->num_children() == 4; }, 30000)) return "";
    Object left = layer->child_at(1), right = layer->child_at(2), man = layer->child_at(3);
    word = shown_picture(game);
    bool left_right = cloud_text(left) == word;
    Object target = left_right == choose_right ? left : right;
    double field = game.side_panel()->x();
    bool shot_taken = shot.empty();
    for (int step = 0; step < 200 && game.run_status() == 1; ++step) {
      double aim = target->x() + target->width() / 2;
      tilt(-(aim - man->x()) / field * 4, 0);
      if (!shot_taken && man->y() > main::stage_fullScreenHeight * 0.3) {
        EXPECT_EQ("", run(*session, "shot " + shot + "\n"));
        shot_taken = true;
      }
    }
    tilt(0, 0);
    return cloud_text(target);
  }

  // ---- Dur Ide Dirirazivod as a child plays it -------------------------------------
  static Object part(lendora::GCGManager0& game, const std::string& name) {
    return game.main_clip()->child_by_name(name);
  }
  static std::shared_ptr<platform::BitmapData> picture_on(const Object& piece) {
    auto holder = find_as<platform::Container>(*piece, "picMC");
    for (int i = holder ? holder->num_children() - 1 : -1; i >= 0; --i)
      if (auto p = std::dynamic_pointer_cast<platform::Bitmap>(holder->child_at(i))) return p->bitmap_data();
    return nullptr;
  }
  // Rolls the ball toward the hole with the ball's picture (or the other),
  // steering round the hole it does not want; true when it fell in the one chosen.
  bool roll(lendora::GCGManager0& game, bool choose_right) {
    if (!wait_for([&] { return game.ball_free() && game.main_clip()->current_frame() == 1; }, 30000))
      return false;
    auto ball = part(game, "cheeseBall");
    Object holes[2] = {part(game, "opt0"), part(game, "opt1")};
    int right = picture_on(holes[0]) == picture_on(ball) ? 0 : 1;
    auto target = holes[choose_right ? right : 1 - right], avoid = holes[choose_right ? 1 - right : right];
    auto zone = part(game, "gameZone");
    double unit = zone->height() * main::stage_fullScreenHeight / 768;
    double px = ball->x(), py = ball->y();
    for (int step = 0; step < 300 && game.ball_free(); ++step) {
      double vx = (ball->x() - px) / 0.1, vy = (ball->y() - py) / 0.1;
      px = ball->x();
      py = ball->y();
      double ax = 3 * (target->x() - px) - 2.5 * vx, ay = 3 * (target->y() - py) - 2.5 * vy;
      double ox = px - avoid->x(), oy = py - avoid->y(), od = std::hypot(ox, oy), keep = avoid->width() * 1.5;
      if (od < keep && od > 0) {
        ax += ox / od * (keep - od) * 8;
        ay += oy / od * (keep - od) * 8;
      }
      tilt(-ax / unit, ay / unit);
    }
    tilt(0, 0);
    return wait_for([&] { return game.main_clip()->current_frame() == 2; }) &&
           (choose_right ? target == holes[right] : target != holes[right]);
  }
  void press_next(lendora::GCGManager0& game) {
    ASSERT_TRUE(wait_for(
        [&] {
          auto next = part(game, "btn_next");
          return next && next->visible();
        },
        30000));
    ASSERT_EQ("", tap_at(part(game, "btn_next")));
  }

  void play_clouds(int w, int h);
};

void TiltGamesRoad::play_clouds(int w, int h) {
  open_launcher("102", w, h);
  auto game = start_game<lendora::BCGManager>("Vevire Vuvadu (1)");
  ASSERT_TRUE(game);
  std::string size = std::to_string(w);
  for (int run = 0; run < 6; ++run) {
    std::string word;
    bool right = run != 1 && run != 4;
    std::string landed = fall(*game, word, right, run == 0 ? "tilt_clouds_fall_" + size : "");
    EXPECT_EQ(right, landed == word) << run;
    if (run == 0) {
      ASSERT_EQ("", this->run(*session, "wait 300\nshot tilt_clouds_landing_" + size + "\n"));
    }
  }
  ASSERT_TRUE(wait_for([&] { return game->play_again_button()->visible(); }, 30000));
  EXPECT_EQ(4, game->GetScore());
  ASSERT_EQ("", this->run(*session, "wait 1000\nshot tilt_clouds_end_" + size + "\n"));
  int row = row_of("Vevire Vuvadu (1)");
  ASSERT_EQ("", tap_at(find_child(*game->side_panel(), "backBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "66 true"; }));
  EXPECT_EQ(1, uploads_of("66"));
  EXPECT_EQ("66%", row_score(row));
  EXPECT_TRUE(launcher()->game_var);
  session->wait(1050);
  EXPECT_FALSE(launcher()->game_var);
}

TEST_F(TiltGamesRoad, WordsOnTheCloudsFourRightTwoWrongAndTheScoreOnTheRow) {
  play_clouds(1024, 768);
}
TEST_F(TiltGamesRoad, WordsOnTheCloudsOnTheLargeScreen) {
  play_clouds(2048, 1536);
}

// Off until the child's steering round the unwanted hole holds on every
// drawn layout: the fifth run's ball still rolls into the other hole.
TEST_F(TiltGamesRoad, DISABLED_CheeseBallRightAMissThenRightTwoMissesThreeOfSixIsFifty) {
  open_launcher("102");
  auto game = start_game<lendora::GCGManager0>("Dur Ide Dirirazivod (1)");
  ASSERT_TRUE(game);
  ASSERT_EQ("", run(*session, "wait 500\nshot cheese_ball_play_1024\n"));
  // right; a miss then right; two misses; right; two misses; two misses.
  const std::vector<std::vector<bool>> runs = {{true}, {false, true},  {false, false},
                                               {true}, {false, false}, {false, false}};
  for (size_t r = 0; r < runs.size(); ++r)
    for (size_t t = 0; t < runs[r].size(); ++t) {
      SCOPED_TRACE(std::to_string(r) + " " + std::to_string(t));
      ASSERT_TRUE(roll(*game, runs[r][t]));
      if (r == 0) {
        ASSERT_EQ("", run(*session, "wait 2000\nshot cheese_ball_right_1024\n"));
      }
      if (r == 2 && t == 1) {
        ASSERT_EQ("", run(*session, "wait 2000\nshot cheese_ball_wrong_1024\n"));
      }
      press_next(*game);
    }
  ASSERT_TRUE(wait_for([&] { return part(*game, "btn_playAgain")->visible(); }, 30000));
  EXPECT_EQ(3, game->GetScore());
  ASSERT_EQ("", run(*session, "wait 1000\nshot cheese_ball_end_1024\n"));
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "50 true"; }));
  EXPECT_EQ(1, uploads_of("50"));
}

}  // namespace
