// Bubble Pop as a child plays it, against the sample service: ana logs in,
// opens book 102, taps Play and a Bubble Pop row, and pops the bubbles that
// spell the pictured word (or others); the percentage Back hands over goes
// to the service, into xml/quiz_data.xml and onto the row. Pictures of the
// game at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager4.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::BPGManager;
using lendora::BPGManager4;
using lendora::BPGStatic;
using lendora::main;
using lendora::statics;
using Units = std::vector<std::string>;

class BubblePopRoad : public road::GameListRoad {
 protected:
  template <class Game>
  std::shared_ptr<Game> start(const std::string& name, int w = 1024, int h = 768) {
    open_launcher("102", w, h);
    if (HasFatalFailure()) return nullptr;
    auto game = start_game<Game>(name);
    row = row_of(name);
    return game;
  }
  static std::shared_ptr<platform::Clip> bubble_with(const BPGManager& g, const std::string& text) {
    for (auto& b : g.bubbles())
      if (BPGManager::bubble_text(*b) == text && g.bubble_listened(*b)) return b;
    return nullptr;
  }
  static std::string slot_text(const BPGManager& g, int i) {
    auto f = g.letter_slot(i)->child_as<platform::TextField>("letter_var");
    return f ? f->text() : "?";
  }
  static int slot_frame(const BPGManager& g, int i) { return g.letter_slot(i)->current_frame(); }
  static std::string word(const BPGManager& g) { return BPGManager::word_of(g.current_question()); }
  static Units letters(const BPGManager& g) {
    Units out;
    for (auto& u : g.units())
      if (u != " ") out.push_back(u);
    return out;
  }
  static std::shared_ptr<platform::Sound> sound(const platform::RecordRef& q, const std::string& key) {
    return q->get(key).object<platform::Sound>();
  }
  static std::shared_ptr<platform::Sound> playing() {
    auto& c = main::sound_channel_var;
    return c && c->playing() ? c->sound() : nullptr;
  }
  static bool praise_playing() {
    auto s = playing();
    for (auto& v : statics::rewards_vo_array)
      if (s && v.object<platform::Sound>() == s) return true;
    return false;
  }
  bool input() const { return main::instance->clicks_allowed(); }
  void pop(const BPGManager& g, const std::string& text) {
    auto b = bubble_with(g, text);
    ASSERT_TRUE(b) << text;
    ASSERT_EQ("", tap_at(b));
  }
  // Pops each text in turn, waiting after each until the input is free again.
  void pops(const BPGManager& g, const Units& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      pop(g, texts[i]);
      if (i + 1 < texts.size()) {
        ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
      }
    }
  }
  // The milliseconds until `done` holds, in steps of 20 ms (-1: not within `ms`).
  int ms_until(const std::function<bool()>& done, int ms = 10000) {
    for (int t = 0; t <= ms; t += 20) {
      if (done()) return t;
      session->wait(20);
    }
    return -1;
  }
  void next_or_replay(BPGManager& g) {
    ASSERT_TRUE(wait_for([&] { return g.btn_next_var->visible() || g.btn_replay_var->visible(); }, 20000));
    if (g.btn_next_var->visible()) {
      ASSERT_EQ("", tap_at(g.btn_next_var));
    }
  }
  void expect_kept(const std::string& percent) {
    ASSERT_TRUE(wait_for([&] { return stored() == percent + " true"; })) << stored() << " " << quiz_data();
    EXPECT_EQ(1, uploads_of(percent));
    EXPECT_EQ(percent + "%", row_score(row));
    session->wait(1100);
    EXPECT_FALSE(launcher()->game_var);
  }
  std::string shot(const std::string& name, int w) {
    return run(*session, "shot bubble_pop_road_" + name + "_" + std::to_string(w) + "\n");
  }

  // A word spelt right: praise 0.5 s after the last pop, its part voice at
  // 3.5 s, Next (or Replay) at 4.2 s.
  void spell_right_timed(BPGManager& g, int w) {
    auto q = g.current_question();
    auto units = letters(g);
    pops(g, Units(units.begin(), units.end() - 1));
    ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
    session->wait(500);  // the pops over
    ASSERT_EQ("", shot("bubbles_half_filled", w));
    pop(g, units.back());
    EXPECT_EQ(1, g.score_var - score_before);
    int praise = ms_until([] { return praise_playing(); });
    int part = ms_until([&] { return playing() == sound(q, statics::OBJ_PROP_VO_2); });
    int next = ms_until([&] { return g.btn_next_var->visible() || g.btn_replay_var->visible(); });
    EXPECT_NEAR(500, praise, 40);
    EXPECT_NEAR(3000, part, 40) << "3.5 s after the pop";
    EXPECT_NEAR(700, next, 40) << "4.2 s after the pop";
    EXPECT_EQ(BPGStatic::MARK_EARNED, g.reward_mark(g.current_id_var)->current_frame());
  }
  // Every unit in the wrong slot: the try-again voices, the word asked again
  // in silence; the same again uses the last try: the units come back one
  // by one, the word is said and the mark shows missed.
  void all_wrong_twice(BPGManager& g, int w) {
    auto q = g.current_question();
    auto units = letters(g);
    Units rotated(units.begin() + 1, units.end());
    rotated.push_back(units.front());
    pops(g, rotated);
    EXPECT_EQ(static_cast<size_t>(units.size()), g.mistake_index_bag_var.size());
    ASSERT_TRUE(wait_for([&] { return input(); }, 10000, 20));
    for (int i = 0; i < static_cast<int>(units.size()); ++i) EXPECT_EQ("", slot_text(g, i));
    EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(g, 0));
    session->wait(500);
    EXPECT_NE(sound(q, statics::OBJ_PROP_WHOLEVO), playing()) << "asked again in silence";
    pops(g, rotated);
    EXPECT_EQ(0, g.current_tries());
    std::vector<int> back_at;
    for (int t = 0; t < 10000 && back_at.size() < units.size(); t += 10) {
      session->wait(10);
      while (back_at.size() < units.size() &&
             slot_text(g, static_cast<int>(back_at.size())) == units[back_at.size()])
        back_at.push_back(t);
    }
    ASSERT_EQ(units.size(), back_at.size());
    for (size_t k = 1; k < back_at.size(); ++k) EXPECT_NEAR(100, back_at[k] - back_at[k - 1], 20) << k;
    ASSERT_EQ("", shot("reveal", w));
    int said = ms_until([&] { return playing() == sound(q, statics::OBJ_PROP_VO_2); });
    EXPECT_NEAR(700, said, 40) << "the word at m/10 + 1 s, the last unit at (m - 1)/10 + 0.4 s";
    EXPECT_EQ(BPGStatic::MARK_MISSED, g.reward_mark(g.current_id_var)->current_frame());
  }
  // "red bus": the filling passes its gap.
  void spell_with_gap(BPGManager& g) {
    pops(g, {"r", "e", "d"});
    ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
    EXPECT_FALSE(g.letter_slot(3)->visible());
    EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(g, 4));
    pops(g, {"b", "u", "s"});
  }

  int row = -1;
  int score_before = 0;
};

TEST_F(BubblePopRoad, Type1RightWrongAndTheGapThenBackSends84) {
  auto g = start<lendora::BPGManager1>("Bubble Pop (1)");
  ASSERT_TRUE(g);
  ASSERT_EQ(6u, g->loaded_array_var.size());
  EXPECT_TRUE(input()) << "the game took the overlay down";
  session->wait(3600);
  bool timed = false, missed = false, gap = false;
  for (int p = 0; p < 6; ++p) {
    SCOPED_TRACE(word(*g));
    ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
    score_before = g->score_var;
    if (word(*g) == "red bus") {
      spell_with_gap(*g);
      gap = true;
    } else if (!timed) {
      spell_right_timed(*g, 1024);
      timed = true;
    } else if (!missed) {
      all_wrong_twice(*g, 1024);
      missed = true;
    } else {
      pops(*g, letters(*g));
    }
    if (HasFatalFailure()) return;
    next_or_replay(*g);
  }
  EXPECT_TRUE(timed && missed && gap);
  EXPECT_TRUE(g->btn_replay_var->visible());
  EXPECT_EQ(5, g->score_var);
  service->clear_requests();
  ASSERT_EQ("", tap_at(g->btn_back_var));
  expect_kept("84");
}

TEST_F(BubblePopRoad, Type3OneWrongSlotIsDealtAgainKeepingTheRightAndADroppedScoreIsStoredUnsent) {
  auto g = start<lendora::BPGManager3>("Bubble Pop (3)");
  ASSERT_TRUE(g);
  session->wait(3600);
  auto units = letters(*g);
  // Every letter right but the last, which gets another bubble's letter.
  pops(*g, Units(units.begin(), units.end() - 1));
  ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
  std::shared_ptr<platform::Clip> other;
  for (auto& b : g->bubbles())
    if (auto t = BPGManager::bubble_text(*b); !t.empty() && t != units.back() && g->bubble_listened(*b))
      other = b;
  ASSERT_TRUE(other);
  ASSERT_EQ("", tap_at(other));
  int n = static_cast<int>(g->units().size());
  EXPECT_EQ(std::vector<int>{n - 1}, g->mistake_index_bag_var);
  ASSERT_TRUE(wait_for([&] { return input(); }, 10000, 20));
  // Dealt again: the right slots kept, the wrong one current and empty, every bubble lettered.
  for (int i = 0; i < n - 1; ++i) {
    if (!g->letter_slot(i)->visible()) continue;
    EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, i)) << i;
    EXPECT_EQ(g->units()[static_cast<size_t>(i)], slot_text(*g, i));
  }
  EXPECT_EQ(BPGStatic::SLOT_CURRENT, slot_frame(*g, n - 1));
  EXPECT_EQ("", slot_text(*g, n - 1));
  int lettered = 0;
  for (auto& b : g->bubbles()) lettered += !BPGManager::bubble_text(*b).empty();
  EXPECT_EQ(word(*g) == "red bus" ? 35 : 36, lettered);
  pop(*g, units.back());
  ASSERT_TRUE(wait_for([&] { return g->btn_next_var->visible(); }, 10000));
  EXPECT_EQ(1, g->score_var);
  // The score request cut short: 17 % kept, not uploaded.
  fault("saveMobileGameScore.php:drop");
  ASSERT_EQ("", tap_at(g->btn_back_var));
  ASSERT_TRUE(wait_for([&] { return stored() == "17 false"; })) << stored();
  session->wait(1500);
  EXPECT_FALSE(launcher()->game_var);
}

TEST_F(BubblePopRoad, Type4WaitsForItsVoicesSaysEveryPopSoundsOutAWonWordAndKeepsItsKeywords) {
  auto g = start<BPGManager4>("Bubble Pop (4)");
  ASSERT_TRUE(g);
  ASSERT_EQ(6u, g->bubbles().size());
  auto q = g->current_question();
  auto units = g->units();
  ASSERT_EQ(2u, units.size());
  // While the prompt and the word play, taps do nothing, Back included.
  EXPECT_FALSE(input());
  ASSERT_EQ("", tap_at(bubble_with(*g, units[0])));
  ASSERT_EQ("", tap_at(g->btn_back_var));
  EXPECT_EQ("", slot_text(*g, 0));
  EXPECT_TRUE(launcher()->game_var);
  ASSERT_TRUE(wait_for([&] { return playing() == sound(q, statics::OBJ_PROP_WHOLEVO); }, 10000, 20));
  EXPECT_FALSE(input());
  ASSERT_TRUE(wait_for([&] { return input(); }, 10000, 20));
  EXPECT_EQ("", slot_text(*g, 0));
  // The written word on.
  ASSERT_EQ("", tap_at(g->btn_keywords_var));
  EXPECT_TRUE(g->words_shown());
  EXPECT_TRUE(g->answer_var->visible());
  EXPECT_EQ(word(*g), g->answer_var->text());
  ASSERT_EQ("", shot("type4_keywords", 1024));
  // Each pop says its unit, and the input waits for it.
  auto first = g->get_snd_function(units[0]), second = g->get_snd_function(units[1]);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  pop(*g, units[0]);
  EXPECT_EQ(first, playing());
  EXPECT_FALSE(input());
  ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
  pop(*g, units[1]);
  EXPECT_EQ(second, playing());
  // Won: praise at the pop's end, then the units one by one and the word.
  std::vector<std::shared_ptr<platform::Sound>> heard;
  bool praised = false;
  for (int t = 0; t < 15000 && !g->btn_next_var->visible(); t += 20) {
    session->wait(20);
    praised = praised || praise_playing();
    if (auto s = playing(); s && !praise_playing() && (heard.empty() || heard.back() != s))
      heard.push_back(s);
  }
  EXPECT_TRUE(praised);
  EXPECT_EQ((std::vector<std::shared_ptr<platform::Sound>>{second, first, second,
                                                           sound(q, statics::OBJ_PROP_WHOLEVO)}),
            heard);
  EXPECT_EQ(BPGStatic::MARK_EARNED, g->reward_mark(0)->current_frame());
  ASSERT_TRUE(g->btn_next_var->visible());
  // Next: the keywords stay on with the new word.
  ASSERT_EQ("", tap_at(g->btn_next_var));
  EXPECT_TRUE(g->words_shown());
  EXPECT_TRUE(g->answer_var->visible());
  EXPECT_EQ(word(*g), g->answer_var->text());
}

TEST_F(BubblePopRoad, PicturesAtTheLargeScreen) {
  auto g = start<lendora::BPGManager1>("Bubble Pop (1)", 2048, 1536);
  ASSERT_TRUE(g);
  session->wait(3600);
  auto units = letters(*g);
  // A word with its first letter in: the bubbles and a half-filled row; then wrong twice: the reveal.
  Units rest(units.begin() + 1, units.end());
  std::rotate(rest.begin(), rest.begin() + 1, rest.end());
  pop(*g, units.front());
  ASSERT_TRUE(wait_for([&] { return input(); }, 5000, 20));
  session->wait(500);
  ASSERT_EQ("", shot("bubbles_half_filled", 2048));
  pops(*g, rest);
  ASSERT_TRUE(wait_for([&] { return input(); }, 10000, 20));
  EXPECT_EQ(BPGStatic::SLOT_RIGHT, slot_frame(*g, 0));
  pops(*g, rest);
  ASSERT_TRUE(wait_for([&] { return slot_text(*g, 1) == units[1]; }, 10000, 20));
  session->wait(300);
  ASSERT_EQ("", shot("reveal", 2048));
  ASSERT_TRUE(wait_for([&] { return g->btn_next_var->visible(); }, 10000));
  ASSERT_EQ("", tap_at(g->btn_back_var));
  ASSERT_TRUE(wait_for([&] { return !launcher()->game_var; }, 10000));
  session->wait(500);
  auto four = start_game<BPGManager4>("Bubble Pop (4)");
  ASSERT_TRUE(four);
  ASSERT_TRUE(wait_for([&] { return input(); }, 10000, 20));
  ASSERT_EQ("", tap_at(four->btn_keywords_var));
  ASSERT_EQ("", shot("type4_keywords", 2048));
}

}  // namespace
