// Word Builder as a child plays it, against the sample service: ana opens a
// book's game list and picks a Word Builder row; the test looks at the
// screen as the child does (the picture shown, the letters on the falling
// tiles, the slots in the wall) and drags the tiles with a finger. The scores
// go to the service, are stored and shown on the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGManager1.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::WBGManager;
using lendora::ui_links::find_as;
using Tile = WBGManager::Tile;

class WordBuilderRoad : public road::GameListRoad {
 protected:
  bool start(const std::string& name) {
    game = start_game<WBGManager>(name);
    return game != nullptr;
  }
  Object part(const std::string& name) const { return game->main_clip()->child_by_name(name); }
  bool shown(const std::string& name) const {
    auto p = part(name);
    return p && p->visible();
  }
  static platform::Rect box(const Object& o) { return o->bounds_in(nullptr); }
  static platform::Point middle(const Object& o) {
    auto b = box(o);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  // The word of the picture in the holder.
  std::string picture_word() const {
    auto holder = find_as<platform::Container>(*game->main_clip(), "pictureHolder");
    auto picture = holder ? find_as<platform::Container>(*holder, "picture") : nullptr;
    for (int i = 0; picture && i < picture->num_children(); ++i)
      if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(picture->child_at(i)); b && b->visible())
        return b->name();
    return "";
  }
  // Waits for the next word's picture and tiles; its word.
  std::string next_word(int after) {
    EXPECT_TRUE(wait_for([&] { return game->run_index() > after && !game->slots().empty(); }, 60000));
    return picture_word();
  }
  static std::string text_on(const Tile& t) {
    auto f = find_as<platform::TextField>(*t.clip, "alphabet");
    return f ? f->text() : "";
  }
  std::shared_ptr<Tile> in_slot(int k) const { return game->slots()[static_cast<size_t>(k)].placedAlphabet; }
  std::string slot_texts() const {
    std::string out;
    for (const auto& s : game->slots()) out += (s.placedAlphabet ? text_on(*s.placedAlphabet) : "_") + " ";
    return out;
  }
  // A falling tile showing `text` that the child can reach: wholly on the
  // screen above the wall.
  std::shared_ptr<Tile> catch_tile(const std::string& text) {
    double wall = box(part("wall")).y;
    std::shared_ptr<Tile> found;
    wait_for(
        [&] {
          for (const auto& t : game->tiles()) {
            auto b = box(t->clip);
            if (t->status == "falling" && text_on(*t) == text && b.y >= 0 && b.y + b.height <= wall) {
              found = t;
              return true;
            }
          }
          return false;
        },
        40000);
    EXPECT_TRUE(found) << text;
    return found;
  }
  // The finger on the tile's middle, moved to `to` (through `via` first) and lifted.
  void drag(const std::shared_ptr<Tile>& t, platform::Point to, const Object& via = nullptr) {
    ASSERT_TRUE(t);
    auto from = middle(t->clip);
    std::string lines = "press " + std::to_string(from.x) + " " + std::to_string(from.y) + "\n";
    if (via) {
      auto v = middle(via);
      lines += "move " + std::to_string(v.x) + " " + std::to_string(v.y) + "\n";
    }
    for (int i = 1; i <= 4; ++i)
      lines += "move " + std::to_string(from.x + (to.x - from.x) * i / 4) + " " +
               std::to_string(from.y + (to.y - from.y) * i / 4) + "\n";
    lines += "release\nwait 100\n";
    ASSERT_EQ("", run(*session, lines));
  }
  void drop(const std::shared_ptr<Tile>& t, int k) {
    drag(t, middle(game->slots()[static_cast<size_t>(k)].clip));
  }
  // Each text caught as it falls and dropped in its slot, in turn.
  void spell(const std::vector<std::string>& texts, int first_slot = 0) {
    for (size_t k = 0; k < texts.size(); ++k) drop(catch_tile(texts[k]), first_slot + static_cast<int>(k));
  }
  void spell(const std::string& word) { spell(WBGManager::characters(word)); }
  void press_ok() {
    ASSERT_TRUE(wait_for([&] { return shown("okBtn"); }));
    ASSERT_EQ("", tap_at(part("okBtn")));
  }
  // OK pressed; waits for the feedback to end: OK or Next again, or the next word.
  void try_word() {
    int word = game->run_index();
    press_ok();
    ASSERT_TRUE(wait_for([&] { return shown("okBtn") || shown("nextBtn") || game->run_index() != word; }));
  }
  // The word spelt right and sent; returns the next word.
  std::string build(const std::string& word) {
    int index = game->run_index();
    spell(word);
    press_ok();
    return next_word(index);
  }
  int tower_blocks() const {
    auto base = find_as<platform::Container>(*game->main_clip(), "BuildingBase");
    return base ? base->num_children() - 1 : -1;
  }
  void shot(const std::string& name) {
    ASSERT_EQ(
        "", run(*session, "shot " + name + "_" +
                              std::to_string(static_cast<int>(lendora::main::stage_fullScreenWidth)) + "\n"));
  }
  void close_and_check(const std::string& percent, int row) {
    ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
    ASSERT_TRUE(wait_for([&] { return stored() == percent + " true"; }));
    EXPECT_EQ(1, uploads_of(percent));
    EXPECT_EQ(percent + "%", row_score(row));
  }

  void play_tower(int w, int h);
  void play_phonemes(int w, int h);
  void play_wrong_try(int w, int h);

  std::shared_ptr<WBGManager> game;
};

// Six words spelt right: a block each, the flag on top; closed, the 100 goes
// to the service, is stored as sent and shows on the row; the game goes a
// second after the reply.
void WordBuilderRoad::play_tower(int w, int h) {
  open_launcher("102", w, h);
  ASSERT_TRUE(start("Word Builder (1)"));
  int row = row_of("Word Builder (1)");
  std::string word = next_word(-1);
  ASSERT_EQ("", run(*session, "wait 1500\n"));
  shot("word_builder_falling");
  std::vector<std::string> words;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(word);
    words.push_back(word);
    EXPECT_EQ(WBGManager::characters(word).size(), game->slots().size());
    word = build(word);
    if (n < 6) {
      EXPECT_EQ(n, tower_blocks());
    }
  }
  std::sort(words.begin(), words.end());
  EXPECT_EQ((std::vector<std::string>{"bus", "dog", "frog", "log", "ox", "sun"}), words);
  ASSERT_TRUE(wait_for([&] { return shown("playAgainBtn"); }));
  EXPECT_EQ(6, game->GetScore());
  ASSERT_EQ(7, tower_blocks()) << "six blocks and the flag";
  auto flag = std::dynamic_pointer_cast<platform::Clip>(
      find_as<platform::Container>(*game->main_clip(), "BuildingBase")->child_at(7));
  ASSERT_TRUE(flag);
  ASSERT_EQ("", run(*session, "wait 1000\n"));
  EXPECT_EQ(flag->total_frames(), flag->current_frame()) << "the flag has risen";
  shot("word_builder_tower");
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return stored() == "100 true"; }, 20000, 10));
  EXPECT_EQ(1, uploads_of("100"));
  EXPECT_EQ("100%", row_score(row));
  EXPECT_TRUE(launcher()->game_var);
  session->wait(1050);
  EXPECT_FALSE(launcher()->game_var);
}

TEST_F(WordBuilderRoad, SixWordsRightRaiseTheFlagAndAHundredReachesTheRow) {
  play_tower(1024, 768);
}
TEST_F(WordBuilderRoad, SixWordsRightOnTheLargeScreen) {
  play_tower(2048, 1536);
}
TEST_F(WordBuilderRoad, SixWordsRightOnAWideScreen) {
  play_tower(1280, 720);
}

// A wrong try as it shows on the other screens.
void WordBuilderRoad::play_wrong_try(int w, int h) {
  open_launcher("102", w, h);
  ASSERT_TRUE(start("Word Builder (1)"));
  auto letters = WBGManager::characters(next_word(-1));
  spell(std::vector<std::string>(letters.rbegin(), letters.rend()));
  try_word();
  EXPECT_EQ(1, game->tries());
  EXPECT_EQ(0, game->GetScore());
  shot("word_builder_wrong_try");
}
TEST_F(WordBuilderRoad, AWrongTryOnTheLargeScreen) {
  play_wrong_try(2048, 1536);
}
TEST_F(WordBuilderRoad, AWrongTryOnAWideScreen) {
  play_wrong_try(1280, 720);
}

// A swapped pair put right on the second try; a word wrong three times (the
// answer fills in, Next); drops between slots, onto a filled slot, from slot
// to slot and across the toggle; play again in the same order with an empty
// tower, two right, closed: 33.
TEST_F(WordBuilderRoad, TriesDropsAndPlayAgain) {
  open_launcher("102");
  ASSERT_TRUE(start("Word Builder (1)"));
  int row = row_of("Word Builder (1)");
  std::vector<std::string> order;

  // A swapped pair: wrong; the two tiles swapped from slot to slot: right.
  std::string word = next_word(-1);
  order.push_back(word);
  auto letters = WBGManager::characters(word);
  std::vector<std::string> swapped = letters;
  std::swap(swapped[0], swapped[1]);
  spell(swapped);
  try_word();
  EXPECT_EQ(1, game->tries());
  EXPECT_TRUE(shown("okBtn")) << "a wrong try leaves the tiles to move";
  shot("word_builder_wrong_try");
  EXPECT_EQ(swapped[0], text_on(*in_slot(0)));
  drop(in_slot(0), 1);
  EXPECT_EQ(letters[0], text_on(*in_slot(0)));
  EXPECT_EQ(letters[1], text_on(*in_slot(1)));
  try_word();
  EXPECT_EQ(1, game->GetScore()) << "right on try 2";

  // Wrong three times: the answer fills in where the tiles stand, then Next.
  word = next_word(0);
  order.push_back(word);
  letters = WBGManager::characters(word);
  std::vector<std::string> reversed(letters.rbegin(), letters.rend());
  ASSERT_NE(reversed, letters) << word;
  spell(reversed);
  for (int t = 1; t <= 3; ++t) try_word();
  ASSERT_TRUE(wait_for([&] { return shown("nextBtn"); }));
  std::string answer;
  for (const auto& l : letters) answer += l + " ";
  EXPECT_EQ(answer, slot_texts());
  EXPECT_EQ(2, tower_blocks()) << "a wrong word gets a block too";
  EXPECT_EQ(1, game->GetScore());
  ASSERT_EQ("", tap_at(part("nextBtn")));

  // Drops: between slots 0 and 1 (the nearer takes it), onto a filled slot
  // (the tile there falls on), from slot to slot, across the toggle.
  word = next_word(1);
  order.push_back(word);
  letters = WBGManager::characters(word);
  ASSERT_GE(letters.size(), 3u) << word;
  auto first = catch_tile(letters[0]);
  auto s0 = box(game->slots()[0].clip), s1 = box(game->slots()[1].clip);
  drag(first, {(s0.x + s0.width + s1.x) / 2 + 0.15 * s0.width, s0.y + s0.height / 2});
  EXPECT_EQ(first, in_slot(1)) << "the nearer slot";
  auto second = catch_tile(letters[1]);
  drop(second, 1);
  EXPECT_EQ(second, in_slot(1));
  EXPECT_EQ("falling", first->status) << "pushed out, it falls on";
  drop(second, 2);
  EXPECT_EQ(second, in_slot(2));
  EXPECT_FALSE(in_slot(1)) << "moved on, its slot is empty";
  drag(in_slot(2), middle(game->slots()[1].clip), part("show_word_toggle"));
  EXPECT_EQ(second, in_slot(1)) << "the drag ends only at the release";
  drop(catch_tile(letters[0]), 0);
  spell(std::vector<std::string>(letters.begin() + 2, letters.end()), 2);
  try_word();
  EXPECT_EQ(2, game->GetScore());

  // The rest of the pass.
  for (int n = 3; n < 6; ++n) {
    word = next_word(n - 1);
    order.push_back(word);
    spell(word);
    press_ok();
  }
  ASSERT_TRUE(wait_for([&] { return shown("playAgainBtn"); }));
  EXPECT_EQ(5, game->GetScore());
  ASSERT_EQ("", tap_at(part("playAgainBtn")));
  ASSERT_TRUE(wait_for([&] { return game->run_index() == 0; }));
  word = picture_word();
  EXPECT_EQ(0, tower_blocks());
  EXPECT_EQ(0, game->GetScore());
  EXPECT_FALSE(shown("playAgainBtn"));
  for (size_t n = 0; n < 2; ++n) {
    EXPECT_EQ(order[n], word) << "the same order";
    word = build(word);
  }
  EXPECT_EQ(order[2], word);
  close_and_check("33", row);
}

// Type 2: phoneme tiles; cake's split tile shows "a" in its slot with "e"
// two slots on, moving with it, and the last two slots refuse it.
void WordBuilderRoad::play_phonemes(int w, int h) {
  open_launcher("102", w, h);
  ASSERT_TRUE(start("Word Builder (2)"));
  auto type2 = std::dynamic_pointer_cast<lendora::WBGManager1>(game);
  ASSERT_TRUE(type2);
  // The phonemes of each word, as the book's list gives them.
  std::map<std::string, std::vector<std::string>> phonemes;
  for (const auto& q : launcher()->chosen_activity().descendants("question")) {
    std::string label = q.attr("label");
    auto& parts = phonemes[q.attr("wholeword")];
    for (size_t from = 0, at = 0; at != std::string::npos; from = at + 1)
      parts.push_back(label.substr(from, (at = label.find(',', from)) - from));
  }
  std::string word = next_word(-1);
  std::vector<std::string> seen;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(word);
    seen.push_back(word);
    int index = game->run_index();
    if (word == "dog") {
      EXPECT_EQ(3u, game->slots().size());
      EXPECT_FALSE(type2->temporary_tile());
      // Letter tiles, the row from the left, a slot every 85.
      EXPECT_DOUBLE_EQ(75, game->slots()[0].clip->width());
      EXPECT_DOUBLE_EQ(85, game->slots()[1].clip->x() - game->slots()[0].clip->x());
      EXPECT_DOUBLE_EQ(type2->start_posx, game->slots()[0].clip->x());
    }
    if (word == "cake") {
      ASSERT_EQ(4u, game->slots().size()) << "c, a, k and the extra slot";
      EXPECT_EQ("a-e", type2->split());
      EXPECT_DOUBLE_EQ(160, game->slots()[1].clip->x() - game->slots()[0].clip->x()) << "wide tiles";
      auto split = catch_tile("a-e");
      ASSERT_EQ("1", split->clip->name());
      for (int last : {2, 3}) {
        drop(split, last);
        EXPECT_EQ("falling", split->status) << "refused by slot " << last;
        EXPECT_EQ("a-e", text_on(*split));
        split = catch_tile("a-e");
      }
      drop(split, 0);
      EXPECT_EQ(split, in_slot(0));
      EXPECT_EQ("a", text_on(*split));
      ASSERT_TRUE(type2->temporary_tile());
      EXPECT_EQ(type2->temporary_tile(), in_slot(2));
      EXPECT_EQ("e", text_on(*in_slot(2)));
      drop(split, 1);
      EXPECT_EQ(split, in_slot(1));
      EXPECT_FALSE(in_slot(2)) << "the e moved on with it";
      EXPECT_EQ(type2->temporary_tile(), in_slot(3));
      shot("word_builder_split_tile");
      spell(std::vector<std::string>{"c"});
      spell(std::vector<std::string>{"k"}, 2);
      EXPECT_EQ("c a k e ", slot_texts());
      press_ok();
    } else {
      spell(phonemes[word]);
      press_ok();
    }
    if (n < 6) word = next_word(index);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ((std::vector<std::string>{"bone", "cake", "dog", "frog", "kite", "ox"}), seen);
  ASSERT_TRUE(wait_for([&] { return shown("playAgainBtn"); }));
  EXPECT_EQ(6, game->GetScore());
}

TEST_F(WordBuilderRoad, PhonemeTilesAndTheSplitTileOfCake) {
  play_phonemes(1024, 768);
}
TEST_F(WordBuilderRoad, PhonemeTilesOnTheLargeScreen) {
  play_phonemes(2048, 1536);
}
TEST_F(WordBuilderRoad, PhonemeTilesOnAWideScreen) {
  play_phonemes(1280, 720);
}

// ben's book 201: caterpillar's eleven letters come in tiles of 50. The score
// request dropped on the way: the score is kept, marked not sent.
TEST_F(WordBuilderRoad, BensCaterpillarInSmallTilesAndADroppedScore) {
  open_launcher_as("ben", "banana8", 1, "201");
  fault("saveMobileGameScore.php:drop");
  ASSERT_TRUE(start("Word Builder (1)"));
  std::string word = next_word(-1);
  int right = 0;
  while (word != "caterpillar") {
    SCOPED_TRACE(word);
    EXPECT_DOUBLE_EQ(75, game->slots()[0].clip->width());
    word = build(word);
    ++right;
    ASSERT_LT(right, 6);
  }
  ASSERT_EQ(11u, game->slots().size());
  for (const auto& t : game->tiles()) EXPECT_DOUBLE_EQ(50, t->clip->width());
  EXPECT_DOUBLE_EQ(50, game->slots()[0].clip->width());
  ASSERT_EQ("", run(*session, "wait 4000\n"));
  shot("word_builder_caterpillar");
  if (right < 5) {
    build(word);
    ++right;
  }
  ASSERT_EQ("", tap_at(game->child_by_name("CloseBtn")));
  ASSERT_TRUE(wait_for([&] { return !launcher()->game_var; }));
  std::string percent = std::to_string(right * 100 / 6);
  EXPECT_EQ(percent + " false", stored());
  EXPECT_GE(uploads_of(percent), 1);
}

}  // namespace
