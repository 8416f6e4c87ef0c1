// The packing game as a child plays it, against the sample service: ana logs
// in, opens book 102, taps Play and picks a row of the packing game; the test
// reads what the boxes and the fruits on the belt show (a word, a sound's
// label, a picture, a fruit's word) and drags fruits with a finger into the
// box they belong to, or on purpose elsewhere. The scores go to the service,
// are stored and shown on the row; screenshots at three screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::PFGGlobal;
using lendora::PFGManager;
using lendora::PFGManager1;
using lendora::ui_links::find_as;
using Point = platform::Point;

class PackingRoad : public road::GameListRoad {
 protected:
  void open_launcher(int width = 1024, int height = 768) {
    GameListRoad::open_launcher("102", width, height);
  }
  void shot(const std::string& name) { ASSERT_EQ("", run(*session, "shot " + name + "\n")); }

  static Point middle(const Object& o) {
    auto box = o->bounds_in(nullptr);
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  static std::string xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  static std::string box_text(PFGManager& game, int b) {
    auto text = find_as<platform::TextField>(*game.box(b).box_clip(), PFGGlobal::CLASS_NAME_WORD);
    return text ? text->text() : "";
  }
  // Over the front of box `b`, where a fruit goes in.
  static Point over_box(PFGManager& game, int b) {
    return middle(lendora::ui_links::find_child(*game.box(b).box_clip(), PFGGlobal::CLASS_NAME_BOX_FRONT));
  }
  // What a fruit shows: the word of its picture (the child knows the book's
  // pictures), or the word written on it when words are shown.
  static std::string reading(PFGManager& game, const Object& fruit) {
    if (auto text = find_as<platform::TextField>(*fruit, PFGGlobal::CLASS_NAME_TEXT); text && text->visible())
      return text->text();
    auto holder = find_as<platform::Container>(*fruit, PFGGlobal::CLASS_NAME_PICTURE);
    for (int i = holder ? holder->num_children() - 1 : -1; i >= 0; --i)
      if (auto p = std::dynamic_pointer_cast<platform::Bitmap>(holder->child_at(i)))
        for (const platform::Value& v : *game.questions())
          if (auto q = v.record();
              q && q->get(PFGGlobal::OBJ_PROP_PIC).object<platform::BitmapData>() == p->bitmap_data())
            return q->get(PFGGlobal::OBJ_PROP_WORD).text();
    return "";
  }
  // The fruits well inside the screen, left first.
  std::vector<Object> fruits_in_view(PFGManager& game) {
    std::vector<Object> out;
    auto layer = game.fruit_layer();
    double w = lendora::main::stage_fullScreenWidth;
    for (int i = 0; i < layer->num_children(); ++i) {
      auto f = layer->child_at(i);
      double x = middle(f).x;
      if (x > 0.05 * w && x < 0.95 * w && f->alpha() == 1) out.push_back(f);
    }
    std::sort(out.begin(), out.end(), [](const Object& a, const Object& b) { return a->x() < b->x(); });
    return out;
  }
  // Waits for a fruit in view that `wanted` takes; nullptr after 40 s.
  Object wait_for_fruit(PFGManager& game, const std::function<bool(const std::string&)>& wanted) {
    Object found;
    wait_for(
        [&] {
          for (auto& f : fruits_in_view(game))
            if (wanted(reading(game, f))) return static_cast<bool>(found = f);
          return false;
        },
        40000);
    return found;
  }
  // Waits until the fruits can be picked, then drags a fruit that `wanted`
  // takes to `to`.
  Object drag(PFGManager& game, const std::function<bool(const std::string&)>& wanted,
              const std::function<Point()>& to) {
    EXPECT_TRUE(wait_for([&] { return game.fruits_armed(); }, 30000));
    auto fruit = wait_for_fruit(game, wanted);
    EXPECT_TRUE(fruit);
    if (!fruit) return nullptr;
    EXPECT_EQ("", run(*session, "drag " + xy(middle(fruit)) + " to " + xy(to()) + "\n"));
    return fruit;
  }
  // The label of each word, as its activity gives it (type 2), or the word.
  std::function<std::string(const std::string&)> labels(bool packs) {
    std::map<std::string, std::string> of;
    for (const auto& q : launcher()->chosen_activity().descendants("question"))
      of[q.attr("wholeword")] = packs ? q.attr("label") : q.attr("wholeword");
    return [of](const std::string& word) {
      auto it = of.find(word);
      return it == of.end() ? "" : it->second;
    };
  }
  // The box (0 or 1) that is up and takes the fruit showing `word`; -1 none.
  int box_for(PFGManager& game, const std::string& word, bool packs) {
    auto label = labels(packs);
    for (int b = 0; b < 2; ++b)
      if (!word.empty() && game.box(b).status() == PFGGlobal::STATUS_UP && label(word) == box_text(game, b))
        return b;
    return -1;
  }
  // Drags each fruit that a box takes into it, until none is left.
  void pack_fruits(PFGManager& game, bool packs) {
    auto label = labels(packs);
    auto left = [&] {
      int n = 0;
      auto layer = game.fruit_layer();
      for (int i = 0; i < layer->num_children(); ++i) {
        std::string w = label(reading(game, layer->child_at(i)));
        n += !w.empty() && (w == box_text(game, 0) || w == box_text(game, 1));
      }
      return n;
    };
    EXPECT_GT(left(), 0);
    for (int k = 0; k < 12 && left() > 0; ++k) {
      ASSERT_TRUE(wait_for([&] { return game.fruits_armed(); }, 30000));
      auto fruit = wait_for_fruit(game, [&](const std::string& w) { return box_for(game, w, packs) >= 0; });
      ASSERT_TRUE(fruit);
      int b = box_for(game, reading(game, fruit), packs);
      ASSERT_EQ("", run(*session, "drag " + xy(middle(fruit)) + " to " + xy(over_box(game, b)) + "\n"));
    }
    EXPECT_EQ(0, left());
  }
  // `wrong_first` wrong drops (a fruit into a box it does not go in), then
  // every fruit packed; waits until the next run (or the pass's end) begins.
  void pack_run(PFGManager& game, int wrong_first, bool packs) {
    auto label = labels(packs);
    int run = game.run_index();
    for (int k = 0; k < wrong_first; ++k) {
      int b = k % 2;
      drag(
          game, [&](const std::string& w) { return !w.empty() && label(w) != box_text(game, b); },
          [&] { return over_box(game, b); });
      EXPECT_EQ(k + 1, game.wrong_drops());
    }
    pack_fruits(game, packs);
    EXPECT_EQ(wrong_first, game.wrong_drops());
    ASSERT_TRUE(wait_for([&] { return game.run_index() > run; }, 30000));
  }
  // Three wrong drops: the run is lost.
  void lose_run(PFGManager& game, bool packs) {
    auto label = labels(packs);
    int run = game.run_index();
    for (int k = 0; k < 3; ++k)
      drag(
          game, [&](const std::string& w) { return !w.empty() && label(w) != box_text(game, k % 2); },
          [&] { return over_box(game, k % 2); });
    EXPECT_FALSE(game.fruits_armed());
    ASSERT_TRUE(wait_for([&] { return game.run_index() > run; }, 30000));
  }
  std::shared_ptr<platform::DisplayObject> play_again(PFGManager& game) {
    return game.main_clip()->child_by_name(PFGGlobal::CLASS_NAME_PLAY_AGAIN_BTN);
  }
  void close(PFGManager& game, const std::string& percent, bool uploaded = true,
             const std::string& row = "") {
    close_game(game.child_by_name("CloseBtn"), percent, uploaded, row);
  }
  void shots(int width, int height);
};

// Words on the boxes, pictures on the fruits. Won after two wrong drops;
// won again after a drag while the boxes still rise (nothing picked up) and
// a fruit let go away from the boxes (back on the belt); lost by three
// wrong drops; two more won, the last lost: 4 of 6.
TEST_F(PackingRoad, WordsTwoWrongThenWonAStrayAndAnEarlyDragCountNothingFourOfSix) {
  open_launcher();
  auto game = start_game<PFGManager>("Radovud Izidiv (1)");
  ASSERT_TRUE(game);
  ASSERT_EQ(6, game->word_limit());
  pack_run(*game, 2, false);
  EXPECT_EQ(2, game->mark(0)->current_frame());

  // Run 1: the boxes still rise; a fruit in view does not follow the finger.
  ASSERT_EQ(PFGGlobal::STATUS_MOVING, game->box(0).status());
  // The first fruit as it comes in at the right.
  auto early = game->fruit_layer()->child_at(0);
  double w = lendora::main::stage_fullScreenWidth;
  ASSERT_TRUE(wait_for([&] { return early->bounds_in(nullptr).x < w - 24; }, 5000, 10));
  ASSERT_FALSE(game->fruits_armed());
  double belt = early->y();
  Point edge{early->bounds_in(nullptr).x + 12, middle(early).y};
  ASSERT_EQ("", run(*session, "drag " + xy(edge) + " to " + xy(over_box(*game, 0)) + "\n"));
  EXPECT_EQ(belt, early->y());
  EXPECT_EQ(0, game->wrong_drops());
  // Let go high above the boxes: back where the belt has carried its place.
  auto stray = drag(
      *game, [](const std::string& w) { return !w.empty(); },
      [] {
        return Point{lendora::main::stage_fullScreenWidth / 2, 5};
      });
  ASSERT_TRUE(stray);
  EXPECT_EQ(belt, stray->y());
  EXPECT_EQ(0, game->wrong_drops());
  pack_run(*game, 0, false);
  lose_run(*game, false);
  EXPECT_EQ(1, game->mark(2)->current_frame());
  pack_run(*game, 1, false);
  pack_run(*game, 0, false);
  lose_run(*game, false);
  ASSERT_TRUE(wait_for([&] { return play_again(*game)->visible(); }));
  EXPECT_EQ(4, game->GetScore());
  close(*game, "66", true, "Radovud Izidiv (1)");
}

// Sounds on the boxes, the fruits of two mini packs with their words shown.
// A run won: while the boxes close, the screen takes no taps (the close
// control does nothing); a run lost; Play again; then 2 of 3.
TEST_F(PackingRoad, SoundsWithWordsShownAWonRunIgnoresACloseInItsFallPlayAgainTwoOfThree) {
  open_launcher();
  auto game = start_game<PFGManager1>("Radovud Izidiv (2)");
  ASSERT_TRUE(game);
  ASSERT_EQ(3, game->word_limit());
  ASSERT_TRUE(wait_for([&] { return !loading_shown(); }));
  ASSERT_EQ("", tap_at(game->main_clip()->child_by_name(PFGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)));
  ASSERT_FALSE(game->word_hiding());
  auto label = labels(true);
  for (int i = 0; i < game->fruit_layer()->num_children(); ++i) {
    auto text = find_as<platform::TextField>(*game->fruit_layer()->child_at(i), PFGGlobal::CLASS_NAME_TEXT);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->visible());
    EXPECT_FALSE(label(text->text()).empty()) << text->text();
  }
  // The mouth of each box's sound.
  for (int b = 0; b < 2; ++b) {
    auto mouth = find_as<platform::Clip>(*game->box(b).box_clip(), PFGGlobal::CLASS_NAME_MOUTH_IMG);
    ASSERT_TRUE(mouth);
    std::string text = box_text(*game, b);
    int frame = PFGGlobal::GetMouthKeyFrameIndex(text);
    EXPECT_EQ(frame != 0, mouth->visible()) << text;
  }
  // Run 0, packed; the last fruit's word ends and the boxes fall. One
  // fruit of the run's mark shows for each packed fruit.
  auto* app = lendora::main::instance;
  pack_fruits(*game, true);
  ASSERT_TRUE(wait_for([&] { return !app->clicks_allowed(); }, 10000, 10));
  int shown = 0;
  auto mark = game->mark(0);
  for (int i = 0; i < mark->num_children(); ++i)
    shown += mark->child_at(i)->name().find("fruit") != std::string::npos && mark->child_at(i)->visible();
  EXPECT_EQ(4, shown);
  EXPECT_EQ(0, game->run_index());
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return game->run_index() == 1; }, 20000));
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_TRUE(launcher()->game_var);
  EXPECT_FALSE(game->closed());
  EXPECT_EQ(2, game->mark(0)->current_frame());
  lose_run(*game, true);
  EXPECT_EQ(3, game->mark(1)->current_frame());
  lose_run(*game, true);
  ASSERT_TRUE(wait_for([&] { return play_again(*game)->visible(); }));
  EXPECT_EQ(1, game->GetScore());

  ASSERT_EQ("", tap_at(play_again(*game)));
  ASSERT_TRUE(wait_for([&] { return game->run_index() == 0 && !play_again(*game)->visible(); }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(4, game->mark(i)->current_frame()) << i;
  EXPECT_EQ(0, game->GetScore());
  pack_run(*game, 2, true);
  pack_run(*game, 0, true);
  lose_run(*game, true);
  ASSERT_TRUE(wait_for([&] { return play_again(*game)->visible(); }));
  close(*game, "66", true, "Radovud Izidiv (2)");
}

// The score request dropped on the way: the score is kept, marked not sent.
TEST_F(PackingRoad, AScoreRequestDroppedIsStoredNotUploaded) {
  open_launcher();
  fault("saveMobileGameScore.php:drop");
  auto game = start_game<PFGManager>("Radovud Izidiv (1)");
  ASSERT_TRUE(game);
  pack_run(*game, 0, false);
  close(*game, "16", false);
  EXPECT_GE(uploads_of("16"), 1);
}

// Each type's first run, a fruit on its way to a box under the finger,
// type 2's marks after a won and two lost runs with Play again.
void PackingRoad::shots(int width, int height) {
  open_launcher(width, height);
  std::string size = std::to_string(width);
  auto game = start_game<PFGManager>("Radovud Izidiv (1)");
  ASSERT_TRUE(game);
  ASSERT_TRUE(wait_for([&] { return game->fruits_armed(); }, 30000));
  shot("packing_words_" + size);
  // The belt the fruits ride runs from edge to edge, on a wide screen too.
  auto belt = game->main_clip()->child_by_name(PFGGlobal::CLASS_NAME_CONVEYER)->bounds_in(nullptr);
  EXPECT_LE(belt.x, 0.01 * width);
  EXPECT_GE(belt.x + belt.width, 0.99 * width);
  auto label = labels(false);
  auto fruit = wait_for_fruit(*game, [&](const std::string& w) { return label(w) == box_text(*game, 0); });
  ASSERT_TRUE(fruit);
  Point from = middle(fruit), to = over_box(*game, 0);
  Point half{(from.x + to.x) / 2, (from.y + to.y) / 2};
  ASSERT_EQ("", run(*session, "press " + xy(from) + "\nmove " + xy(half) + "\nwait 100\nshot packing_drag_" +
                                  size + "\nmove " + xy(to) + "\nrelease\n"));
  ASSERT_TRUE(wait_for([&] { return game->fruit_layer()->num_children() == 2; }));
  close(*game, "0");

  auto packs = start_game<PFGManager1>("Radovud Izidiv (2)");
  ASSERT_TRUE(packs);
  // The words shown once the loading sign has gone.
  ASSERT_TRUE(wait_for([&] { return !loading_shown(); }));
  ASSERT_EQ("", tap_at(packs->main_clip()->child_by_name(PFGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)));
  ASSERT_FALSE(packs->word_hiding());
  ASSERT_TRUE(wait_for([&] { return packs->fruits_armed(); }, 30000));
  shot("packing_sounds_" + size);
  pack_run(*packs, 0, true);
  lose_run(*packs, true);
  lose_run(*packs, true);
  ASSERT_TRUE(wait_for([&] { return play_again(*packs)->visible(); }));
  ASSERT_EQ("", run(*session, "wait 500\n"));
  shot("packing_play_again_" + size);
  close(*packs, "33");
}

TEST_F(PackingRoad, ShotsAtTheSmallScreen) {
  shots(1024, 768);
}
TEST_F(PackingRoad, ShotsAtTheLargeScreen) {
  shots(2048, 1536);
}
TEST_F(PackingRoad, ShotsAtTheWideScreen) {
  shots(1280, 720);
}

}  // namespace
