// The tilt games as a child plays them, against the sample service: ana
// logs in, opens book 102, taps Play and picks a game's row; the test looks
// at the screen as the child does (the picture shown, the words on the
// clouds, the pictures on the ball and the holes) and leans the tablet
// toward its choice, correcting every 100 ms. The scores go to the service,
// are stored and shown on the row; screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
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
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager3.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGManager.h"
#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::main;
using lendora::ui_links::find_as;
using lendora::ui_links::find_child;


class TiltGamesRoad : public road::GameListRoad {
 protected:
  // As ana, book 102 opened from the shelf, its game list shown (each of its
  // activities is a row).
  void open_launcher(int width = 1024, int height = 768) {
    GameListRoad::open_launcher("102", width, height);
  }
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
  // `label`, when given, is what the clouds carry for a picture's word.
  std::string fall(lendora::BCGManager& game, std::string& word, bool choose_right,
                   const std::string& shot = "",
                   const std::function<std::string(const std::string&)>& label = nullptr) {
    auto layer = game.game_layer();
    if (!wait_for([&] { return game.run_status() == 1 && layer->num_children() == 4; }, 30000)) return "";
    Object left = layer->child_at(1), right = layer->child_at(2), man = layer->child_at(3);
    word = shown_picture(game);
    bool left_right = cloud_text(left) == (label ? label(word) : word);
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
    for (int i = holder && holder->visible() ? holder->num_children() - 1 : -1; i >= 0; --i)
      if (auto p = std::dynamic_pointer_cast<platform::Bitmap>(holder->child_at(i))) return p->bitmap_data();
    return nullptr;
  }
  static std::string text_on(const Object& piece, const std::string& name) {
    auto field = find_as<platform::TextField>(*piece, name);
    return field && field->visible() ? field->text() : "";
  }
  // The word a piece stands for, as a child who knows the book's words reads
  // it: its picture, its word, or (`sound`) the sound on it, which stands
  // for each word starting so.
  struct Reading {
    std::string word, sound;
  };
  static Reading read(lendora::GCGManager0& game, const Object& piece) {
    auto picture = picture_on(piece);
    for (const platform::Value& v : *game.questions()) {
      auto q = v.record();
      if (!q) continue;
      std::string word = lendora::arcade_game_frame::phonics_text(q->get(lendora::statics::OBJ_PROP_WORD));
      std::string sound =
          lendora::arcade_game_frame::phonics_text(q->get(lendora::statics::OBJ_PROP_PHONICS));
      if (picture && q->get(lendora::statics::OBJ_PROP_PIC).object<platform::BitmapData>() == picture)
        return {word, sound};
      if (!picture && text_on(piece, "theWord") == word && !word.empty()) return {word, sound};
    }
    return {"", text_on(piece, "theWord2")};
  }
  static bool same(const Reading& ball, const Reading& hole) {
    return ball.word.empty() ? ball.sound == hole.sound : ball.word == hole.word;
  }
  // Rolls the ball toward the hole that goes with the ball (or the other),
  // as a careful child does: slowly, straight when the way keeps clear of the
  // unwanted hole, else by the shortest point round it from which the way on
  // is clear; true when it fell in the one chosen.
  bool roll(lendora::GCGManager0& game, bool choose_right) {
    if (!wait_for([&] { return game.ball_free() && game.main_clip()->current_frame() == 1; }, 30000))
      return false;
    auto ball = part(game, "cheeseBall");
    Object holes[2] = {part(game, "opt0"), part(game, "opt1")};
    int right = same(read(game, ball), read(game, holes[0])) ? 0 : 1;
    auto target = holes[choose_right ? right : 1 - right], avoid = holes[choose_right ? 1 - right : right];
    auto zone = part(game, "gameZone");
    double unit = zone->height() * main::stage_fullScreenHeight / 768;
    double bw = ball->width();
    // The game takes the ball within (hole - 2 balls) of a hole's middle;
    // the child keeps a ball's width further off the unwanted one, less
    // where the ball starts close to it.
    double reach = avoid->width() - 2 * bw;
    double lo_x = zone->x() + 0.6 * bw, hi_x = zone->x() + zone->width() - 0.6 * bw;
    double lo_y = zone->y() + 0.6 * bw, hi_y = zone->y() + zone->height() - 0.6 * bw;
    auto clear_way = [&](double x0, double y0, double x1, double y1, double by) {
      double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
      double t =
          len2 > 0 ? std::clamp(((avoid->x() - x0) * dx + (avoid->y() - y0) * dy) / len2, 0.0, 1.0) : 0;
      return std::hypot(x0 + t * dx - avoid->x(), y0 + t * dy - avoid->y()) > by;
    };
    // The point to head for: the hole, or the shortest point round the
    // unwanted hole from which the way on is clear.
    auto heading = [&](double px, double py, double& wx, double& wy) {
      for (double margin : {1.0, 0.6, 0.35}) {
        double keep = reach + margin * bw;
        wx = target->x();
        wy = target->y();
        if (clear_way(px, py, wx, wy, keep)) return;
        double best = 1e300;
        for (double ring : {1.3, 1.6, 2.0, 2.5})
          for (int k = 0; k < 24; ++k) {
            double angle = k * std::numbers::pi / 12;
            double cx = std::clamp(avoid->x() + std::cos(angle) * keep * ring, lo_x, hi_x);
            double cy = std::clamp(avoid->y() + std::sin(angle) * keep * ring, lo_y, hi_y);
            if (!clear_way(px, py, cx, cy, keep) || !clear_way(cx, cy, target->x(), target->y(), keep * 1.1))
              continue;
            double way = std::hypot(cx - px, cy - py) + std::hypot(target->x() - cx, target->y() - cy);
            if (way < best) {
              best = way;
              wx = cx;
              wy = cy;
            }
          }
        if (best < 1e300) return;
      }
      // Nothing clear: straight away from the unwanted hole first.
      double ox = px - avoid->x(), oy = py - avoid->y(), od = std::max(std::hypot(ox, oy), 1.0);
      wx = std::clamp(avoid->x() + ox / od * reach * 3, lo_x, hi_x);
      wy = std::clamp(avoid->y() + oy / od * reach * 3, lo_y, hi_y);
    };
    double px = ball->x(), py = ball->y();
    for (int step = 0; step < 400 && game.ball_free(); ++step) {
      double vx = (ball->x() - px) / 0.1, vy = (ball->y() - py) / 0.1;
      px = ball->x();
      py = ball->y();
      double wx = 0, wy = 0;
      heading(px, py, wx, wy);
      double dx = wx - px, dy = wy - py, d = std::hypot(dx, dy);
      double speed = std::min(1.2 * d, 0.3 * unit);
      double ax = d > 0 ? 4 * (dx / d * speed - vx) : -4 * vx,
             ay = d > 0 ? 4 * (dy / d * speed - vy) : -4 * vy;
      tilt(-ax / unit, ay / unit);
    }
    tilt(0, 0);
    if (!wait_for([&] { return game.main_clip()->current_frame() == 2; }, 20000, 10)) return false;
    // The result page says "Oops" for opt1 only: the hole the ball fell in.
    auto oops = part(game, "answerText");
    return (oops && oops->visible() ? holes[1] : holes[0]) == target;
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

  // Milliseconds from the result page to its Next button: what the child
  // hears in between.
  double heard_until_next(lendora::GCGManager0& game) {
    double from = static_cast<double>(platform::Runtime::current().now_ms());
    EXPECT_TRUE(wait_for(
        [&] {
          auto next = part(game, "btn_next");
          return next && next->visible();
        },
        30000, 10));
    return static_cast<double>(platform::Runtime::current().now_ms()) - from;
  }
  // The length of the word's voice, of a library sound, of a letter's sound.
  static double voice_ms(lendora::GCGManager0& game, const std::string& word) {
    for (const platform::Value& v : *game.questions())
      if (auto q = v.record(); q && lendora::arcade_game_frame::phonics_text(q->get("word")) == word)
        if (auto sound = q->get(lendora::statics::OBJ_PROP_WHOLEVO).object<platform::Sound>())
          return sound->length_ms();
    return 0;
  }
  static double file_ms(const std::filesystem::path& path) {
    auto sound = platform::Sound::load_file(path);
    return sound ? sound.value()->length_ms() : 0;
  }
  static double library_ms(const std::string& name) {
    auto path = platform::assets::Registry::shared().sound_path(name);
    return path ? file_ms(*path) : 0;
  }
  // Closes the game, waits for the reply and for the game to go.
  void close_cheese_ball(lendora::GCGManager0& game, const std::string& percent) {
    int sent = uploads_of(percent);
    ASSERT_EQ("", tap_at(game.child_by_name("CloseBtn")));
    ASSERT_TRUE(wait_for([&] { return uploads_of(percent) > sent && stored() == percent + " true"; }));
    ASSERT_TRUE(wait_for([&] { return !launcher()->game_var; }));
    ASSERT_EQ("", run(*session, "wait 500\n"));
  }

  void play_clouds(int w, int h);
  void play_cheese_ball(int w, int h);
};

void TiltGamesRoad::play_clouds(int w, int h) {
  open_launcher(w, h);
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

// Type 2: sounds on the clouds, with a mouth for a voiced or voiceless one;
// the picture and the speaker say the word again. Played through, then
// again in the same order; closed after three runs, two right: 2 of 6.
TEST_F(TiltGamesRoad, SoundsOnTheCloudsReplayPlayAgainAndAThirdOnClose) {
  open_launcher();
  auto game = start_game<lendora::BCGManager1>("Vevire Vuvadu (2)");
  ASSERT_TRUE(game);
  auto title = find_as<platform::TextField>(*game->side_panel(), "title");
  ASSERT_TRUE(title);
  EXPECT_EQ("Tilt left and right to land on the correct sound for each picture.", title->text());
  std::map<std::string, std::string> labels;
  for (const auto& q : launcher()->chosen_activity().descendants("question"))
    labels[q.attr("wholeword")] = q.attr("label");
  auto label = [&](const std::string& word) { return labels[word]; };

  auto& mixer = platform::Mixer::current();
  auto layer = game->game_layer();
  ASSERT_TRUE(wait_for([&] { return game->run_status() == 1 && layer->num_children() == 4; }, 30000));
  for (const char* name : {"speaker_btn", "picHolder"}) {
    size_t playing = mixer.playing_count();
    ASSERT_EQ("", tap_at(find_child(*game->side_panel(), name)));
    EXPECT_EQ(playing + 1, mixer.playing_count()) << name;
  }

  std::vector<std::string> order;
  int voiced = 0, voiceless = 0;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(wait_for([&] { return game->run_status() == 1 && layer->num_children() == 4; }, 30000));
    for (int c = 1; c <= 2; ++c) {
      auto cloud = layer->child_at(c);
      std::string text = cloud_text(cloud);
      auto mouth = find_as<platform::Clip>(*cloud, "mouth");
      ASSERT_TRUE(mouth);
      int frame = text.ends_with("(voiced)") ? 1 : text.ends_with("(voiceless)") ? 2 : 0;
      EXPECT_EQ(frame != 0, mouth->visible()) << text;
      if (frame != 0) {
        EXPECT_EQ(frame, mouth->current_frame()) << text;
      }
      voiced += frame == 1;
      voiceless += frame == 2;
    }
    std::string word;
    std::string landed = fall(*game, word, true, "", label);
    EXPECT_EQ(label(word), landed);
    order.push_back(word);
  }
  EXPECT_GT(voiced, 0);
  EXPECT_GT(voiceless, 0);
  ASSERT_TRUE(wait_for([&] { return game->play_again_button()->visible(); }, 30000));
  EXPECT_EQ(6, game->GetScore());
  auto holder = find_child(*game->side_panel(), "picHolder");
  EXPECT_LT(holder->alpha(), 1);

  ASSERT_EQ("", tap_at(game->play_again_button()));
  ASSERT_TRUE(wait_for([&] { return !game->play_again_button()->visible(); }));
  EXPECT_EQ(1, holder->alpha());
  auto zone = find_as<platform::Container>(*game->side_panel(), "RewardZone");
  ASSERT_TRUE(zone);
  ASSERT_EQ(7, zone->num_children());
  for (int i = 1; i < zone->num_children(); ++i) {
    auto mark = std::dynamic_pointer_cast<platform::Clip>(zone->child_at(i));
    ASSERT_TRUE(mark);
    EXPECT_EQ(1, mark->current_frame()) << i;
  }
  EXPECT_EQ(0, game->GetScore());
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    std::string word;
    bool right = run != 1;
    std::string landed = fall(*game, word, right, "", label);
    EXPECT_EQ(right, landed == label(word));
    EXPECT_EQ(order[static_cast<size_t>(run)], word);
  }
  ASSERT_TRUE(wait_for([&] { return layer->num_children() < 4 || game->run_status() != 1; }));
  EXPECT_EQ(2, game->GetScore());
  int row = row_of("Vevire Vuvadu (2)");
  ASSERT_EQ("", tap_at(find_child(*game->side_panel(), "backBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "33 true"; }));
  EXPECT_EQ(1, uploads_of("33"));
  EXPECT_EQ("33%", row_score(row));
}

void TiltGamesRoad::play_cheese_ball(int w, int h) {
  open_launcher(w, h);
  std::string size = std::to_string(w);
  auto game = start_game<lendora::GCGManager0>("Dur Ide Dirirazivod (1)");
  ASSERT_TRUE(game);
  ASSERT_EQ("", run(*session, "wait 500\nshot cheese_ball_play_" + size + "\n"));
  // right; a miss then right; two misses; right; two misses; two misses.
  const std::vector<std::vector<bool>> runs = {{true}, {false, true},  {false, false},
                                               {true}, {false, false}, {false, false}};
  for (size_t r = 0; r < runs.size(); ++r)
    for (size_t t = 0; t < runs[r].size(); ++t) {
      SCOPED_TRACE(std::to_string(r) + " " + std::to_string(t));
      ASSERT_TRUE(roll(*game, runs[r][t]));
      if (r == 0) {
        ASSERT_EQ("", run(*session, "wait 2000\nshot cheese_ball_right_" + size + "\n"));
      }
      if (r == 2 && t == 1) {
        ASSERT_EQ("", run(*session, "wait 2000\nshot cheese_ball_wrong_" + size + "\n"));
      }
      press_next(*game);
    }
  ASSERT_TRUE(wait_for([&] { return part(*game, "btn_playAgain")->visible(); }, 30000));
  EXPECT_EQ(3, game->GetScore());
  // Half right is cause enough for the mouse's celebration.
  auto mouse = std::dynamic_pointer_cast<platform::Clip>(part(*game, "mouse"));
  ASSERT_TRUE(mouse);
  EXPECT_GE(mouse->current_frame(), 14);
  ASSERT_EQ("", run(*session, "wait 1000\nshot cheese_ball_end_" + size + "\n"));
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "50 true"; }));
  EXPECT_EQ(1, uploads_of("50"));
}

TEST_F(TiltGamesRoad, CheeseBallRightAMissThenRightTwoMissesThreeOfSixIsFifty) {
  play_cheese_ball(1024, 768);
}
TEST_F(TiltGamesRoad, CheeseBallOnTheLargeScreen) {
  play_cheese_ball(2048, 1536);
}

// Type 4 on the large screen: its play page and a miss's result page.
TEST_F(TiltGamesRoad, CheeseBallSoundsOnTheLargeScreen) {
  open_launcher(2048, 1536);
  auto game = start_game<lendora::GCGManager3>("Dur Ide Dirirazivod (4)");
  ASSERT_TRUE(game);
  ASSERT_TRUE(wait_for([&] { return game->letter_sounds() == 26; }));
  ASSERT_EQ("", run(*session, "wait 500\nshot cheese_ball_sounds_2048\n"));
  ASSERT_TRUE(roll(*game, false));
  heard_until_next(*game);
  ASSERT_EQ("", run(*session, "shot cheese_ball_sounds_wrong_2048\n"));
}

// Types 2 and 3: the word on the ball and pictures in the holes, then the
// picture on the ball and words by the holes; every run right: 100.
TEST_F(TiltGamesRoad, CheeseBallWordsThenPicturesOnTheBallAllRightIsAHundred) {
  open_launcher();
  int sent = 0;
  for (const char* name : {"Dur Ide Dirirazivod (2)", "Dur Ide Dirirazivod (3)"}) {
    SCOPED_TRACE(name);
    auto game = start_game<lendora::GCGManager0>(name);
    ASSERT_TRUE(game);
    int runs = static_cast<int>(game->questions()->size());
    ASSERT_EQ(6, runs);
    for (int r = 0; r < runs; ++r) {
      SCOPED_TRACE(r);
      ASSERT_TRUE(roll(*game, true));
      if (r + 1 < runs) press_next(*game);
    }
    ASSERT_TRUE(wait_for([&] { return part(*game, "btn_playAgain")->visible(); }, 30000));
    EXPECT_EQ(6, game->GetScore());
    int row = row_of(name);
    close_cheese_ball(*game, "100");
    EXPECT_EQ(++sent, uploads_of("100"));
    EXPECT_EQ("100%", row_score(row));
  }
}

// Type 4: the sound on the ball. After a miss the child hears the squeak,
// the word's first letter twice and the word, then gets Next; the word's
// first letter is red; the speaker says the sound again. Where the letter
// sounds are not installed, the word alone.
TEST_F(TiltGamesRoad, CheeseBallSoundsAMissHearsTheLetterTwiceAndTheWord) {
  open_launcher();
  double squeak = library_ms("GCG.SqueakSound");
  ASSERT_GT(squeak, 0);
  auto game = start_game<lendora::GCGManager3>("Dur Ide Dirirazivod (4)");
  ASSERT_TRUE(game);
  ASSERT_TRUE(wait_for([&] { return game->letter_sounds() == 26; }));
  ASSERT_EQ("", run(*session, "wait 500\nshot cheese_ball_sounds_1024\n"));
  ASSERT_TRUE(roll(*game, false));
  double heard = heard_until_next(*game);
  auto vocab = find_as<platform::TextField>(*game->main_clip(), "theVocab");
  ASSERT_TRUE(vocab);
  std::string word = vocab->text();
  ASSERT_FALSE(word.empty());
  double letter =
      file_ms(std::filesystem::path(build_paths::install) / lendora::GCGManager3::LETTER_SOUND_DIR /
              (std::to_string(static_cast<int>(word[0])) + ".mp3"));
  double expected = squeak + 2 * letter + voice_ms(*game, word);
  ASSERT_GT(letter, 100);
  EXPECT_GT(heard, expected - 60) << word;
  EXPECT_LT(heard, expected + 200) << word;
  EXPECT_EQ(0xFF0000u, vocab->text_format(0, 1).color.value_or(0));
  if (word.size() > 1) {
    EXPECT_NE(0xFF0000u, vocab->text_format(1, 2).color.value_or(0));
  }
  ASSERT_EQ("", run(*session, "shot cheese_ball_sounds_wrong_1024\n"));
  auto& mixer = platform::Mixer::current();
  size_t playing = mixer.playing_count();
  ASSERT_EQ("", tap_at(game->speaker_button()));
  EXPECT_EQ(playing + 1, mixer.playing_count());
  press_next(*game);
  close_cheese_ball(*game, "0");

  // An install without the letter sounds: the word alone after the squeak.
  auto bare = std::filesystem::path(::testing::TempDir()) / "lendora_no_letter_sounds";
  std::filesystem::create_directories(bare);
  platform::storage::set_install_dir(bare);
  game = start_game<lendora::GCGManager3>("Dur Ide Dirirazivod (4)");
  ASSERT_TRUE(game);
  ASSERT_EQ("", run(*session, "wait 1000\n"));
  EXPECT_EQ(0u, game->letter_sounds());
  ASSERT_TRUE(roll(*game, false));
  heard = heard_until_next(*game);
  vocab = find_as<platform::TextField>(*game->main_clip(), "theVocab");
  ASSERT_TRUE(vocab);
  word = vocab->text();
  expected = squeak + voice_ms(*game, word);
  EXPECT_GT(heard, expected - 60) << word;
  EXPECT_LT(heard, expected + 200) << word;
  platform::storage::set_install_dir(build_paths::install);
  std::filesystem::remove_all(bare);
}

// A close at any moment stops the game where it is: no sound plays on, no
// run starts, nothing changes on the page, and the score sent is the one at
// the close.
TEST_F(TiltGamesRoad, CloseDuringTheDropOrTheNextButtonStopsTheCheeseBall) {
  open_launcher();
  for (const char* moment : {"drop", "poll"}) {
    SCOPED_TRACE(moment);
    auto game = start_game<lendora::GCGManager0>("Dur Ide Dirirazivod (1)");
    ASSERT_TRUE(game);
    if (std::string(moment) == "drop") {
      // Rolls into the wrong hole; closed as the ball goes down.
      ASSERT_TRUE(wait_for([&] { return game->ball_free(); }));
      ASSERT_EQ("", run(*session, "wait 1500\n"));
      auto ball = part(*game, "cheeseBall");
      auto wrong = part(*game, "opt1");
      ball->set_position(wrong->x(), wrong->y());
      ASSERT_TRUE(wait_for([&] { return !game->ball_free(); }, 1000, 10));
      EXPECT_EQ(1, game->main_clip()->current_frame());
    } else {
      ASSERT_TRUE(roll(*game, false));
      press_next(*game);
    }
    int run = game->run_index();
    auto& mixer = platform::Mixer::current();
    close_cheese_ball(*game, "0");
    EXPECT_EQ(0u, mixer.playing_count());
    ASSERT_EQ("", this->run(*session, "wait 3000\n"));
    EXPECT_EQ(run, game->run_index());
    EXPECT_EQ(0, game->main_clip()->num_children());
    EXPECT_FALSE(game->ball_free());
    EXPECT_EQ(0u, mixer.playing_count());
  }
}

TEST_F(TiltGamesRoad, CloseDuringTheLandingSoundsOrThePlayAgainStopsTheClouds) {
  open_launcher();
  auto& mixer = platform::Mixer::current();
  {
    // Landed on the right cloud: closed while the bounce, the word and the
    // reward are heard.
    auto game = start_game<lendora::BCGManager>("Vevire Vuvadu (1)");
    ASSERT_TRUE(game);
    auto layer = game->game_layer();
    std::string word;
    fall(*game, word, true);
    EXPECT_GT(mixer.playing_count(), 0u);
    ASSERT_EQ("", tap_at(find_child(*game->side_panel(), "backBtn")));
    EXPECT_EQ(0u, mixer.playing_count());
    ASSERT_TRUE(wait_for([&] { return stored() == "16 true" && !launcher()->game_var; }));
    ASSERT_EQ("", run(*session, "wait 3000\n"));
    EXPECT_EQ(0, layer->num_children());
    EXPECT_EQ(0, game->run_index());
    EXPECT_EQ(0u, mixer.playing_count());
  }
  {
    // Played through, Play again tapped, closed while its press plays.
    auto game = start_game<lendora::BCGManager>("Vevire Vuvadu (1)");
    ASSERT_TRUE(game);
    for (int r = 0; r < 6; ++r) {
      std::string word;
      fall(*game, word, true);
    }
    ASSERT_TRUE(wait_for([&] { return game->play_again_button()->visible(); }, 30000));
    ASSERT_EQ("", tap_at(game->play_again_button()));
    int sent = uploads_of("100");
    ASSERT_EQ("", tap_at(find_child(*game->side_panel(), "backBtn")));
    ASSERT_TRUE(wait_for([&] { return uploads_of("100") > sent && !launcher()->game_var; }));
    ASSERT_EQ("", run(*session, "wait 3000\n"));
    EXPECT_EQ(0, game->game_layer()->num_children());
    EXPECT_EQ(6, game->run_index());
    EXPECT_EQ(0u, mixer.playing_count());
  }
}

// The score request dropped on the way: the score is kept, marked not sent.
TEST_F(TiltGamesRoad, AScoreRequestDroppedIsStoredNotUploaded) {
  open_launcher();
  std::string error;
  auto rule = lendora::tools::parse_fault("saveMobileGameScore.php:drop", &error);
  ASSERT_TRUE(rule) << error;
  service->faults().add(*rule);
  auto game = start_game<lendora::BCGManager>("Vevire Vuvadu (1)");
  ASSERT_TRUE(game);
  std::string word;
  EXPECT_EQ(word, fall(*game, word, true));
  ASSERT_EQ("", tap_at(find_child(*game->side_panel(), "backBtn")));
  ASSERT_TRUE(wait_for([&] { return !launcher()->game_var; }));
  EXPECT_EQ("16 false", stored());
  // Tried (and tried again), every try dropped.
  EXPECT_GE(uploads_of("16"), 1);
}

}  // namespace
