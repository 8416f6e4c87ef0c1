// The seesaw game as a child plays it, against the sample service: ana logs
// in, opens book 102, taps Play and picks a row of the seesaw game; the test
// reads what the box and the bins show (a picture, a word, a sound's label)
// and tips the tablet so the box slides off towards its choice. The scores go
// to the service, are stored and shown on the row; screenshots at three
// screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_seesawsorter/SSGManager0.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::SSGGlobal;
using lendora::SSGManager0;
using lendora::SSGManager3;
using lendora::ui_links::find_as;
using lendora::ui_links::find_child;
using Label = std::function<std::string(const std::string&)>;

class SeesawRoad : public road::GameListRoad {
 protected:
  void open_launcher(int width = 1024, int height = 768) {
    GameListRoad::open_launcher("102", width, height);
  }
  void tilt(double x) { ASSERT_EQ("", run(*session, "tilt " + std::to_string(x) + " 0\nwait 100\n")); }
  void shot(const std::string& name) { ASSERT_EQ("", run(*session, "shot " + name + "\n")); }

  static Object part(SSGManager0& game, const std::string& name) {
    return game.main_clip()->child_by_name(name);
  }
  static Object bin(SSGManager0& game, int side) { return part(game, SSGGlobal::GetBoxName(side)); }
  static double middle_x(const Object& o) {
    auto box = o->bounds_in(nullptr);
    return box.x + box.width / 2;
  }
  // What a piece shows: the word of its picture (the child knows the book's
  // pictures) or the text on it.
  static std::string reading(SSGManager0& game, const Object& piece) {
    auto holder = find_as<platform::Container>(*piece, SSGGlobal::CLASS_NAME_PICTURE);
    // The holder's first child is its own art.
    for (int i = holder && holder->visible() ? holder->num_children() - 1 : 0; i >= 1; --i)
      if (auto p = std::dynamic_pointer_cast<platform::Bitmap>(holder->child_at(i)))
        for (const platform::Value& v : *game.questions())
          if (auto q = v.record();
              q && q->get(SSGGlobal::OBJ_PROP_PIC).object<platform::BitmapData>() == p->bitmap_data())
            return q->get(SSGGlobal::OBJ_PROP_WORD).text();
    auto word = find_child(*piece, SSGGlobal::CLASS_NAME_WORD);
    auto text = find_as<platform::TextField>(*piece, SSGGlobal::CLASS_NAME_TEXT);
    return text && text->visible() && (!word || word->visible()) ? text->text() : "";
  }
  // The side (1 left, 2 right) of the bin that goes with the box; the bins
  // are read as the box drops.
  static int matching_side(SSGManager0& game, const Label& label) {
    std::string wanted = label ? label(reading(game, game.the_box())) : reading(game, game.the_box());
    EXPECT_FALSE(wanted.empty());
    int side = reading(game, bin(game, 1)) == wanted ? 1 : 2;
    EXPECT_EQ(wanted, reading(game, bin(game, side)));
    return side;
  }
  // Leans the tablet so the box slides towards bin `side`: the end over it
  // goes down.
  void lean_to(SSGManager0& game, int side) {
    bool right = middle_x(bin(game, side)) > middle_x(part(game, SSGGlobal::CLASS_NAME_SEESAW));
    tilt(right ? -0.5 : 0.5);
  }
  bool on_beam(SSGManager0& game) {
    return wait_for([&] { return game.box_status() == SSGGlobal::STATUS_SLIDE; }, 30000, 20);
  }
  // Waits for the box on the beam and sends it to the bin that goes with it
  // (or the other one); true when the indicator says right. `shot`, when
  // given, is taken while the box slides on the tipped beam.
  bool sort(SSGManager0& game, bool choose_right, const Label& label = nullptr,
            const std::string& name = "") {
    if (!on_beam(game)) return false;
    int side = matching_side(game, label);
    lean_to(game, choose_right ? side : 3 - side);
    if (!name.empty()) {
      EXPECT_EQ("", run(*session, "wait 500\nshot " + name + "\n"));
    }
    bool dropped = wait_for([&] { return game.box_status() == SSGGlobal::STATUS_STATIC; }, 20000, 20);
    tilt(0);
    auto indicator = std::dynamic_pointer_cast<platform::Clip>(part(game, SSGGlobal::CLASS_NAME_INDICATOR));
    return dropped && indicator && indicator->current_label() == SSGGlobal::ANIMATION_KEY_NAME_CORRECT;
  }
  int lit_marks(SSGManager0& game) {
    auto zone = std::dynamic_pointer_cast<platform::Container>(game.reward_zone());
    int lit = 0;
    for (int i = 0; zone && i < zone->num_children(); ++i)
      if (auto mark = std::dynamic_pointer_cast<platform::Clip>(zone->child_at(i)))
        lit += mark->current_frame() == 2;
    return lit;
  }
  bool play_again_shown(SSGManager0& game) {
    return wait_for([&] { return part(game, SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)->visible(); }, 30000);
  }
  void close(SSGManager0& game, const std::string& percent, const std::string& row = "") {
    auto control = game.child_by_name("CloseBtn");
    close_game(control ? control : game.child_by_name("backBtn"), percent, true, row);
  }
  // The label of each word of the sound sorting, as its activity gives it.
  Label labels() {
    std::map<std::string, std::string> of;
    for (const auto& q : launcher()->chosen_activity().descendants("question"))
      of[q.attr("wholeword")] = q.attr("label");
    return [of](const std::string& word) {
      auto it = of.find(word);
      return it == of.end() ? "" : it->second;
    };
  }
  void shots(int width, int height);
};

// Pictures on the box and the bins: five right, one wrong; the close sends
// 83 and the row shows it. Played through again, Play again, then a close:
// the score starts again at 0.
TEST_F(SeesawRoad, PicturesFiveRightOneWrongThenPlayAgainAndACloseSendsZero) {
  open_launcher();
  auto game = start_game<SSGManager0>("Vorare Ruzado (1)");
  ASSERT_TRUE(game);
  ASSERT_EQ(6u, game->questions()->size());
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    bool right = r != 2;
    EXPECT_EQ(right, sort(*game, right));
    EXPECT_EQ(r + (r < 2), lit_marks(*game));
  }
  ASSERT_TRUE(play_again_shown(*game));
  EXPECT_EQ(5, game->GetScore());
  int row = row_of("Vorare Ruzado (1)");
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "83 true"; }));
  EXPECT_EQ(1, uploads_of("83"));
  EXPECT_EQ("83%", row_score(row));
  EXPECT_TRUE(launcher()->game_var);
  session->wait(1050);
  EXPECT_FALSE(launcher()->game_var);
  // Ana plays it again once the loading sign has gone.
  ASSERT_TRUE(wait_for([&] { return !loading_shown(); }));

  game = start_game<SSGManager0>("Vorare Ruzado (1)");
  ASSERT_TRUE(game);
  for (int r = 0; r < 6; ++r) ASSERT_TRUE(sort(*game, true)) << r;
  ASSERT_TRUE(play_again_shown(*game));
  EXPECT_EQ(6, lit_marks(*game));
  ASSERT_EQ("", tap_at(part(*game, SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)));
  EXPECT_EQ(0, lit_marks(*game));
  ASSERT_TRUE(on_beam(*game));
  EXPECT_FALSE(part(*game, SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)->visible());
  close(*game, "0", "Vorare Ruzado (1)");
}

// A word on the box (type 2) and words in the bins (type 3): one right, one
// wrong, then a close: 1 of 6. A reading beyond 1 g (the tablet shaken)
// leaves the seesaw and the box where they were.
TEST_F(SeesawRoad, WordsOnTheBoxOrInTheBinsOneRightOneWrongAndAShakeHarmsNothing) {
  open_launcher();
  for (const char* name : {"Vorare Ruzado (2)", "Vorare Ruzado (3)"}) {
    SCOPED_TRACE(name);
    auto game = start_game<SSGManager0>(name);
    ASSERT_TRUE(game);
    EXPECT_TRUE(sort(*game, true));
    ASSERT_TRUE(on_beam(*game));
    auto seesaw = part(*game, SSGGlobal::CLASS_NAME_SEESAW);
    tilt(0.3);
    ASSERT_EQ("", run(*session, "wait 200\n"));
    double rotation = seesaw->rotation();
    ASSERT_EQ("", run(*session, "tilt 1.5 0\nwait 500\n"));
    EXPECT_DOUBLE_EQ(rotation, seesaw->rotation());
    EXPECT_DOUBLE_EQ(rotation, game->the_box()->rotation());
    EXPECT_TRUE(std::isfinite(game->the_box()->x()) && std::isfinite(game->the_box()->y()));
    EXPECT_EQ(SSGGlobal::STATUS_SLIDE, game->box_status());
    EXPECT_FALSE(sort(*game, false));
    close(*game, "16", name);
  }
}

// Sounds in the bins (type 4). Tilted before the box lands, the box waits
// on the pivot until its word is said; a wrong answer is said again and
// shown with its sound coloured, and the next box comes 1 s after. A close
// in that pause stops everything.
TEST_F(SeesawRoad, SoundsTheBoxWaitsForTheWordAWrongAnswerIsSaidAndShownThenTheNextBox) {
  open_launcher();
  auto game = start_game<SSGManager3>("Vorare Ruzado (4)");
  ASSERT_TRUE(game);
  auto label = labels();
  auto& mixer = platform::Mixer::current();
  auto& clock = platform::Runtime::current();
  // Where the sound of each word stands in it.
  const std::map<std::string, std::vector<size_t>> coloured = {
      {"cake", {1, 3}}, {"sing", {1, 2, 3}}, {"stop", {0, 1}}, {"ship", {0, 1}}, {"bus", {0}}, {"fan", {0}}};
  auto answer = find_as<platform::TextField>(*part(*game, SSGGlobal::CLASS_NAME_SCREEN),
                                             SSGGlobal::CLASS_NAME_ANSWER_TEXT);
  ASSERT_TRUE(answer);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    ASSERT_TRUE(wait_for(
        [&] { return game->run_index() == r && game->box_status() == SSGGlobal::STATUS_DROP_DOWN; }));
    EXPECT_FALSE(answer->visible());
    // Tipped the wrong way while the box still drops.
    int side = matching_side(*game, label);
    lean_to(*game, 3 - side);
    std::string word = reading(*game, game->the_box());
    double voice = 0;
    for (const platform::Value& v : *game->questions())
      if (auto q = v.record(); q && q->get(SSGGlobal::OBJ_PROP_WORD).text() == word)
        if (auto s = q->get(SSGGlobal::OBJ_PROP_VO).object<platform::Sound>()) voice = s->length_ms();
    ASSERT_GT(voice, 200) << word;
    ASSERT_TRUE(on_beam(*game));
    auto landed = clock.now_ms();
    double x = game->the_box()->x();
    ASSERT_TRUE(wait_for([&] { return game->the_box()->x() != x; }, 10000, 10));
    double waited = static_cast<double>(clock.now_ms() - landed);
    EXPECT_GT(waited, voice - 40);
    EXPECT_LT(waited, voice + 200);
    ASSERT_TRUE(wait_for([&] { return game->box_status() == SSGGlobal::STATUS_STATIC; }, 20000, 20));
    tilt(0);
    // Wrong: the word on the screen, its sound in red, and the word heard.
    EXPECT_EQ(0, game->GetScore());
    EXPECT_TRUE(answer->visible());
    EXPECT_EQ(word, answer->text());
    for (size_t i = 0; i < word.size(); ++i) {
      bool red =
          answer->text_format(static_cast<int>(i), static_cast<int>(i) + 1).color.value_or(0) == 0xFF0000u;
      const auto& at = coloured.at(word);
      EXPECT_EQ(std::find(at.begin(), at.end(), i) != at.end(), red) << word << " " << i;
    }
    auto judged = clock.now_ms();
    ASSERT_TRUE(wait_for([&] { return mixer.playing_count() == 0; }, 10000, 10));
    EXPECT_GT(static_cast<double>(clock.now_ms() - judged), voice);
    EXPECT_EQ(r, game->run_index());
    EXPECT_TRUE(game->pausing());
    if (r == 1) break;
    ASSERT_EQ("", run(*session, "wait 900\n"));
    EXPECT_EQ(0, game->run_index());
    ASSERT_EQ("", run(*session, "wait 200\n"));
    EXPECT_EQ(1, game->run_index());
  }
  // Closed in the pause after the second answer: nothing after it.
  close(*game, "0");
  ASSERT_EQ("", run(*session, "wait 3000\n"));
  EXPECT_EQ(1, game->run_index());
  EXPECT_EQ(0u, mixer.playing_count());
}

// Each type's first run, the tipped seesaw, and type 4's answer with the
// mouths of its voiced and voiceless sounds.
void SeesawRoad::shots(int width, int height) {
  open_launcher(width, height);
  std::string size = std::to_string(width);
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    std::string name = "Vorare Ruzado (" + std::to_string(type) + ")";
    auto game = start_game<SSGManager0>(name);
    ASSERT_TRUE(game);
    ASSERT_TRUE(on_beam(*game));
    std::string first = "seesaw_type" + std::to_string(type) + "_" + size;
    shot(first);
    Label label = type == 4 ? labels() : nullptr;
    EXPECT_EQ(type != 4, sort(*game, type != 4, label, type == 1 ? "seesaw_tilted_" + size : ""));
    if (type == 4) {
      ASSERT_EQ("", run(*session, "wait 300\n"));
      shot("seesaw_sounds_answer_" + size);
    }
    close(*game, type == 4 ? "0" : "16");
  }
}

TEST_F(SeesawRoad, ShotsAtTheSmallScreen) {
  shots(1024, 768);
}
TEST_F(SeesawRoad, ShotsAtTheLargeScreen) {
  shots(2048, 1536);
}
TEST_F(SeesawRoad, ShotsAtTheWideScreen) {
  shots(1280, 720);
}

}  // namespace
