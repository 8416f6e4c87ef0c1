// Snap as a child plays it, against the sample service: ana opens book 102's
// game list and picks a Snap row; the test looks at the two cards as the
// child does (their pictures, their words) and slaps the screen with three
// fingers when they belong together. The scores go to the service, are
// stored and shown on the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_snap/SNGManager0.h"
#include "app/play_package/preschool/activity_snap/SNGManager2.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::SNGManager0;
using lendora::ui_links::find_as;
using lendora::ui_links::find_child;
using Pixels = std::shared_ptr<platform::BitmapData>;

class SnapRoad : public road::GameListRoad {
 protected:
  template <class Game = SNGManager0>
  std::shared_ptr<Game> start(const std::string& name) {
    auto made = start_game<Game>(name);
    game = made;
    return made;
  }
  std::shared_ptr<platform::Clip> part(const std::string& name) const {
    return game->main_clip()->child_as<platform::Clip>(name);
  }
  std::string text(const std::string& name) const {
    auto f = find_as<platform::TextField>(*game->main_clip(), name);
    return f ? f->text() : "";
  }
  // The cards on the table (type 3 has cards of its own).
  std::shared_ptr<platform::Clip> card(int i) const {
    auto c = part("card" + std::to_string(i));
    return c && c->visible() ? c : part("card_v1_" + std::to_string(i));
  }
  // The picture on a card, if one shows.
  static Pixels picture_on(const std::shared_ptr<platform::Clip>& c) {
    auto holder = find_as<platform::Container>(*c, "picMC");
    for (int i = holder && holder->visible() ? holder->num_children() - 1 : -1; i >= 0; --i)
      if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(holder->child_at(i))) return b->bitmap_data();
    return nullptr;
  }
  // The word in a field of a card, if it shows.
  static std::string field_on(const std::shared_ptr<platform::Clip>& c, const std::string& name) {
    auto f = find_as<platform::TextField>(*c, name);
    return f && f->visible() ? f->text() : "";
  }
  static std::string word_on(const std::shared_ptr<platform::Clip>& c) {
    return field_on(c, "theWord") + field_on(c, "theWordBig");
  }
  // The word a picture or a text stands for, as a child who knows the
  // book's words reads it; with packs, the pack's label too.
  struct Reading {
    std::string word, label;
  };
  Reading read(const std::shared_ptr<platform::Clip>& c) const {
    auto pixels = picture_on(c);
    std::string word = word_on(c);
    auto match = [&](const platform::RecordRef& q) {
      return q && ((pixels && q->get("pic").object<platform::BitmapData>() == pixels) ||
                   (!word.empty() && q->text("word").value_or("") == word));
    };
    for (const platform::Value& v : *game->objects()) {
      auto o = v.record();
      if (!o) continue;
      if (auto list = o->get("word_list").array()) {
        for (const platform::Value& e : *list)
          if (match(e.record()))
            return {e.record()->text("word").value_or(""), o->text("phonics").value_or("")};
      } else if (match(o)) {
        return {o->text("word").value_or(""), ""};
      }
    }
    return {};
  }
  // Whether the two cards belong together: one word, or (packs) one label.
  bool snap() const {
    Reading a = read(card(0)), b = read(card(1));
    return a.label.empty() ? !a.word.empty() && a.word == b.word : a.label == b.label;
  }
  // Waits until both cards are up and the game takes slaps.
  bool cards_up() {
    return wait_for([&] { return game->slap_window_open() || part("btn_playAgain")->visible(); }, 30000, 10);
  }
  // Waits until the run's result has gone (or the pass has ended).
  bool cards_down() {
    return wait_for(
        [&] {
          return !game->slap_window_open() &&
                 (!part("resultMC")->visible() || part("btn_playAgain")->visible());
        },
        30000, 10);
  }
  std::string fingers(int n) {
    auto& stage = session->stage();
    return run(*session, "touches " + std::to_string(n) + " at " + std::to_string(stage.stage_width() / 2) +
                             " " + std::to_string(stage.stage_height() * 0.9) + "\n");
  }
  void shot(const std::string& name) {
    ASSERT_EQ(
        "", run(*session, "shot " + name + "_" +
                              std::to_string(static_cast<int>(lendora::main::stage_fullScreenWidth)) + "\n"));
  }

  void play_slaps(int w, int h);
  void play_packs(int w, int h);

  std::shared_ptr<SNGManager0> game;
};

// Pictures against pictures: slaps on matches; a false slap; two fingers; a
// wait, the dealer's at 3 s; begin, begin, end, begin; the win panel; play
// again; closed: the percentage, the touch mode back to none.
void SnapRoad::play_slaps(int w, int h) {
  open_launcher("102", w, h);
  ASSERT_TRUE(start("Snap (1)"));
  int row = row_of("Snap (1)");
  auto& stage = session->stage();
  EXPECT_EQ(platform::TouchMode::touch_point, stage.touch_mode());
  int matches = 0, others = 0;
  int player = 0, dealer = 0;
  while (true) {
    ASSERT_TRUE(cards_up());
    if (part("btn_playAgain")->visible()) break;
    SCOPED_TRACE(std::to_string(matches) + " " + std::to_string(others));
    if (snap()) {
      ++matches;
      if (matches == 1) shot("snap_window");
      if (matches == 2) {
        // The child waits: the dealer slaps 3 s after the cards came up.
        ASSERT_EQ("", run(*session, "wait 2950\n"));
        EXPECT_TRUE(game->slap_window_open());
        ASSERT_EQ("", run(*session, "wait 100\n"));
        EXPECT_FALSE(game->slap_window_open());
        ++dealer;
        ASSERT_TRUE(wait_for([&] { return part("resultMC")->visible(); }));
        EXPECT_EQ("dealer", part("resultMC")->current_label());
        shot("snap_dealer_point");
      } else {
        if (matches == 3) {
          // Begin, begin, end, begin: one finger down counts, no slap.
          stage.touch_begin(1, 300, 690);
          stage.touch_begin(2, 360, 690);
          stage.touch_end(2, 360, 690);
          stage.touch_begin(3, 420, 690);
          ASSERT_EQ("", run(*session, "wait 100\n"));
          EXPECT_TRUE(game->slap_window_open());
          EXPECT_EQ(1, game->touch_count());
          stage.touch_end(1, 300, 690);
          stage.touch_end(3, 420, 690);
        }
        ASSERT_EQ("", fingers(3));
        ++player;
        ASSERT_TRUE(wait_for([&] { return part("resultMC")->visible(); }));
        EXPECT_EQ("player", part("resultMC")->current_label());
        if (matches == 1) shot("snap_player_point");
      }
    } else {
      ++others;
      if (others == 1) {
        // A slap at cards that do not belong together: the dealer's point.
        ASSERT_EQ("", fingers(3));
        ++dealer;
        ASSERT_TRUE(wait_for([&] { return part("resultMC")->visible(); }));
        EXPECT_EQ("dealer", part("resultMC")->current_label());
      } else {
        // Two fingers are no slap; the cards go down after 3 s, nobody's point.
        ASSERT_EQ("", fingers(2));
        EXPECT_TRUE(game->slap_window_open());
        ASSERT_EQ("", run(*session, "wait 3100\n"));
        EXPECT_FALSE(part("resultMC")->visible());
      }
    }
    EXPECT_EQ(std::to_string(player), text("playerText"));
    EXPECT_EQ(std::to_string(dealer), text("dealerText"));
    ASSERT_TRUE(cards_down());
  }
  EXPECT_EQ(4, matches) << "a pass of four matches";
  EXPECT_GE(others, 2) << "a run that did not match, for each of its tries";
  EXPECT_EQ(3, game->GetScore());
  EXPECT_EQ(player >= dealer ? "playerWin" : "dealerWin", part("resultMC")->current_label());
  ASSERT_EQ("", run(*session, "wait 1000\n"));
  shot("snap_win_panel");

  ASSERT_EQ("", tap_at(part("btn_playAgain")));
  ASSERT_TRUE(wait_for([&] { return !part("btn_playAgain")->visible(); }));
  EXPECT_EQ("0", text("playerText"));
  EXPECT_EQ("0", text("dealerText"));
  // One snap more, then closed: 1 of 4.
  while (true) {
    ASSERT_TRUE(cards_up());
    if (snap()) break;
    ASSERT_EQ("", run(*session, "wait 3100\n"));
    ASSERT_TRUE(cards_down());
  }
  ASSERT_EQ("", fingers(3));
  ASSERT_TRUE(wait_for([&] { return part("resultMC")->visible(); }));
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  EXPECT_EQ(platform::TouchMode::none, stage.touch_mode());
  ASSERT_TRUE(wait_for([&] { return stored() == "25 true"; }));
  EXPECT_EQ(1, uploads_of("25"));
  EXPECT_EQ("25%", row_score(row));
}

TEST_F(SnapRoad, SlapsAWaitAFalseSlapAndTheWinPanel) {
  play_slaps(1024, 768);
}
TEST_F(SnapRoad, SlapsOnTheLargeScreen) {
  play_slaps(2048, 1536);
}
TEST_F(SnapRoad, SlapsOnAWideScreen) {
  play_slaps(1280, 720);
}

// Words against pictures: a word of two letters is written large.
TEST_F(SnapRoad, OxIsWrittenLarge) {
  open_launcher("102");
  bool seen = false;
  for (int attempt = 0; attempt < 8 && !seen; ++attempt) {
    ASSERT_TRUE(start("Snap (2)"));
    // Four of the six words are dealt; where ox is not one, the child starts again.
    std::vector<std::string> dealt;
    for (int i = 0; i <= game->max_snap_index(); ++i)
      dealt.push_back(game->objects()->at(static_cast<size_t>(i)).record()->text("word").value_or(""));
    for (int run = 0; !seen && std::find(dealt.begin(), dealt.end(), "ox") != dealt.end() && run < 20;
         ++run) {
      ASSERT_TRUE(cards_up());
      if (part("btn_playAgain")->visible()) break;
      auto first = card(game->first_card_index());
      std::string word = word_on(first);
      ASSERT_FALSE(word.empty());
      EXPECT_EQ(word, field_on(first, word.size() <= 2 ? "theWordBig" : "theWord"));
      if (word == "ox") {
        seen = true;
        shot("snap_ox");
      }
      if (snap()) {
        ASSERT_EQ("", fingers(3));
      }
      ASSERT_EQ("", this->run(*session, "wait 3100\n"));
      ASSERT_TRUE(cards_down());
    }
    ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
    ASSERT_TRUE(wait_for([&] { return !launcher()->game_var; }));
  }
  EXPECT_TRUE(seen);
}

// Phonics packs: the cards turn one after the other with their voices; a
// slap meanwhile does nothing. The words are hidden until the toggle is
// tapped, and shown on face-up cards only.
void SnapRoad::play_packs(int w, int h) {
  open_launcher("102", w, h);
  auto packs = start<lendora::SNGManager2>("Snap (3)");
  ASSERT_TRUE(packs);
  EXPECT_EQ(3u, game->objects()->size()) << "b, p and silent k";
  EXPECT_TRUE(packs->words_hidden());
  int player = 0;
  for (int run = 0; run < 20; ++run) {
    ASSERT_TRUE(
        wait_for([&] { return packs->left_card_up() || part("btn_playAgain")->visible(); }, 30000, 10));
    if (part("btn_playAgain")->visible()) break;
    SCOPED_TRACE(run);
    if (run == 0) {
      // Half turned: the first card up, speaking; a slap now does nothing.
      EXPECT_FALSE(packs->right_card_up());
      shot("snap_packs_half_turned");
      ASSERT_EQ("", fingers(3));
      EXPECT_FALSE(game->slap_window_open());
      EXPECT_EQ("0", text("playerText"));
      EXPECT_EQ("0", text("dealerText"));
    }
    ASSERT_TRUE(cards_up());
    EXPECT_EQ("", word_on(card(0)) + word_on(card(1))) << "words hidden";
    if (run == 0) {
      // The toggle: both face-up cards show their words; its tap is a touch, lifted.
      ASSERT_EQ("", tap_at(part("show_word_toggle")));
      EXPECT_FALSE(packs->words_hidden());
      EXPECT_EQ(1, part("show_word_toggle")->current_frame());
      EXPECT_NE("", word_on(card(0)));
      EXPECT_NE("", word_on(card(1)));
      EXPECT_EQ(0, game->touch_count());
      shot("snap_packs_words");
      ASSERT_EQ("", tap_at(part("show_word_toggle")));
      EXPECT_TRUE(packs->words_hidden());
      EXPECT_EQ("", word_on(card(0)) + word_on(card(1)));
    }
    if (snap()) {
      ASSERT_EQ("", fingers(3));
      ++player;
    } else {
      ASSERT_EQ("", this->run(*session, "wait 3100\n"));
    }
    ASSERT_TRUE(cards_down());
  }
  EXPECT_EQ(3, player);
  int row = row_of("Snap (3)");
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "100 true"; }));
  EXPECT_EQ("100%", row_score(row));
}

TEST_F(SnapRoad, PacksTurnWithTheirVoicesAndTheToggleShowsTheWords) {
  play_packs(1024, 768);
}
TEST_F(SnapRoad, PacksOnTheLargeScreen) {
  play_packs(2048, 1536);
}
TEST_F(SnapRoad, PacksOnAWideScreen) {
  play_packs(1280, 720);
}

}  // namespace
