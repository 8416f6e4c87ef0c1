#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"
#include "app/play_package/preschool/activity_wordbuilder/WBGManager1.h"

#include "platform/display/text_field.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::WBGManager;
using lendora::WBGManager1;
using Tile = WBGManager::Tile;

class WordBuilderTest : public StagedArcadeFixture<WBGManager> {
 protected:
  std::shared_ptr<platform::DisplayObject> part(const std::string& name) {
    return game->main_clip()->child_by_name(name);
  }
  bool shown(const std::string& name) {
    auto p = part(name);
    return p && p->visible();
  }
  // A tile of that text not in a slot (or in slot `in_slot`).
  std::shared_ptr<Tile> tile(const std::string& text, int in_slot = -1) {
    for (const auto& t : game->tiles())
      if (t->text == text && t->bottomAlpha == in_slot) return t;
    return nullptr;
  }
  platform::Point slot_at(int k) {
    const auto& c = *game->slots()[static_cast<size_t>(k)].clip;
    return {c.x(), c.y()};
  }
  // Presses the tile and lets it go with its top-left at `to` (main-clip
  // units); a falling tile is first brought into the open field. `via`
  // moves the pointer over that part of the game on the way.
  void drag(const std::shared_ptr<Tile>& t, platform::Point to, const std::string& via = "") {
    ASSERT_TRUE(t);
    auto& c = *t->clip;
    if (t->bottomAlpha < 0) c.set_position(150, 380);
    auto main = game->main_clip();
    auto from = main->local_to_global({c.x() + c.width() / 2, c.y() + c.height() / 2});
    auto target = main->local_to_global({to.x + c.width() / 2, to.y + c.height() / 2});
    stage->pointer_down(from.x, from.y);
    if (!via.empty()) {
      auto r = part(via)->bounds_in(nullptr);
      stage->pointer_move(r.x + r.width / 2, r.y + r.height / 2);
      EXPECT_EQ(t, dragged());
    }
    stage->pointer_move(target.x, target.y);
    stage->pointer_up(target.x, target.y);
  }
  std::shared_ptr<Tile> dragged() {
    for (const auto& t : game->tiles())
      if (t->status == "drag") return t;
    return nullptr;
  }
  void place(const std::string& text, int k) { drag(tile(text), slot_at(k)); }
  std::string label_of(const std::shared_ptr<Tile>& t) { return t->clip->current_label(); }
  std::shared_ptr<platform::Container> tower() {
    return std::dynamic_pointer_cast<platform::Container>(part("BuildingBase"));
  }
};

TEST(WordBuilderRules, TileSizeFollowsTheRowWidthAtTheScreenScale) {
  struct Case {
    int n;
    double ratio_y, width, size;
  };
  for (const Case& c :
       {Case{6, 1, 1024, 75}, Case{11, 1, 1024, 50}, Case{1, 1, 1024, 75}, Case{6, 2, 2048, 75},
        Case{11, 2, 2048, 50}, Case{11, 0.9375, 1280, 75}, Case{10, 1, 1024, 50}})
    EXPECT_EQ(c.size, WBGManager::tile_size(c.n, 70, 90, c.ratio_y, c.width)) << c.n << " at " << c.width;
  EXPECT_EQ((std::vector<std::string>{"c", "a", "f", "\xC3\xA9"}), WBGManager::characters("caf\xC3\xA9"));
}

TEST(WordBuilderRules, PhonemesWidthClassAndTheSplitThatCounts) {
  auto q = platform::make_record({{"phonics", "sh"}});
  EXPECT_EQ(std::vector<std::string>{"sh"}, WBGManager1::phonemes(q));
  auto list = platform::make_array();
  for (const char* p : {"c", "a-e", "k"}) list->push_back(platform::Value(p));
  q->set("phonics", platform::Value(list));
  auto texts = WBGManager1::phonemes(q);
  EXPECT_EQ((std::vector<std::string>{"c", "a-e", "k"}), texts);
  EXPECT_EQ(2, WBGManager1::width_class(texts));
  EXPECT_EQ(1, WBGManager1::width_class({"d", "o", "g"}));
  EXPECT_EQ("a-e", WBGManager1::effective_split("a-e", texts));
  EXPECT_EQ("", WBGManager1::effective_split("ae", {"c", "ae", "k"}));  // too short
  EXPECT_EQ("", WBGManager1::effective_split("o-e", texts));            // no such phoneme
}

TEST_F(WordBuilderTest, ARightWordMovesOnByItselfAndAThirdWrongTryFillsInTheAnswer) {
  ASSERT_TRUE(play("WBGManager", questions({"cat", "dog"})));
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  // The field is the background's 1024 x 768: nothing of its art reaches past it.
  EXPECT_EQ(1024, game->field_width());
  EXPECT_EQ(768, game->field_height());
  EXPECT_EQ(0, game->main_clip()->x());
  ASSERT_EQ(3u, game->slots().size());
  EXPECT_EQ("c", game->slots()[0].text);
  EXPECT_EQ(3u, static_cast<size_t>(game->falling_layer()->num_children()));
  // The row is centred on the field, shifted by the speaker.
  double speaker_w = part("speakerBtn")->width();
  EXPECT_DOUBLE_EQ((game->field_width() - 3 * 75 - 2 * 10) / 2 + speaker_w + 10, slot_at(0).x);
  EXPECT_DOUBLE_EQ(slot_at(0).x - speaker_w - 20, part("speakerBtn")->x());
  EXPECT_DOUBLE_EQ(slot_at(2).x + 75 + 20, part("okBtn")->x());
  // The word's picture opens.
  auto picture = std::dynamic_pointer_cast<platform::Container>(
      std::dynamic_pointer_cast<platform::Container>(part("pictureHolder"))->child_by_name("picture"));
  EXPECT_TRUE(picture->child_by_name("cat")->visible());
  EXPECT_FALSE(picture->child_by_name("dog")->visible());

  place("c", 0);
  place("a", 1);
  EXPECT_FALSE(shown("okBtn"));
  place("t", 2);
  EXPECT_TRUE(shown("okBtn"));
  press(part("okBtn"));
  EXPECT_EQ(1, game->GetScore());
  EXPECT_FALSE(shown("speakerBtn"));
  EXPECT_EQ("correct", label_of(tile("c", 0)));
  ASSERT_EQ(2, tower()->num_children());
  auto block = std::dynamic_pointer_cast<platform::Clip>(tower()->child_at(1));
  EXPECT_EQ(1, block->current_frame());
  EXPECT_DOUBLE_EQ(-block->height(), block->y());
  // A placed tile answers no press while the word is checked.
  drag(tile("c", 0), slot_at(1));
  EXPECT_EQ(0, tile("c", 0)->bottomAlpha);
  ASSERT_TRUE(advance_until([&] { return game->run_index() == 1; }));
  EXPECT_FALSE(picture->child_by_name("cat")->visible());
  EXPECT_TRUE(picture->child_by_name("dog")->visible());

  // Three wrong tries on "dog".
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (attempt == 1) {
      place("g", 0);
      place("o", 1);
      place("d", 2);
    }
    ASSERT_TRUE(shown("okBtn"));
    press(part("okBtn"));
    EXPECT_EQ(attempt, game->tries());
    EXPECT_EQ("wrong", label_of(tile("g", 0)));
    if (attempt < 3) {
      ASSERT_TRUE(advance_until([&] { return shown("okBtn"); }));
      EXPECT_EQ("static", label_of(tile("g", 0)));
      EXPECT_TRUE(tile("g", 0)->pickable);
    }
  }
  ASSERT_TRUE(advance_until([&] { return shown("nextBtn"); }));
  EXPECT_EQ("d", game->slots()[0].placedAlphabet->shown);
  EXPECT_EQ("g", game->slots()[2].placedAlphabet->shown);
  EXPECT_FALSE(shown("okBtn"));
  EXPECT_TRUE(shown("speakerBtn"));
  ASSERT_EQ(3, tower()->num_children());
  EXPECT_EQ(2, std::dynamic_pointer_cast<platform::Clip>(tower()->child_at(2))->current_frame());
  press(part("nextBtn"));
  ASSERT_TRUE(advance_until([&] { return shown("playAgainBtn"); }));
  // One right word: the flag on top.
  ASSERT_EQ(4, tower()->num_children());
  EXPECT_DOUBLE_EQ(-2 * block->height(), tower()->child_at(3)->y());
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("50", percentage);
  EXPECT_EQ(0, game->main_clip()->num_children());
  runtime.advance(2000);
  EXPECT_EQ(2u, events.size());
}

TEST_F(WordBuilderTest, LandingsSwapsPushOutsAndDragsThatEndOnlyAtTheRelease) {
  ASSERT_TRUE(play("WBGManager", questions({"abc"})));
  auto a = tile("a"), b = tile("b"), c = tile("c");
  // Let go between the slots and above the wall: it falls on from there.
  drag(a, {slot_at(0).x, slot_at(0).y - 200});
  EXPECT_EQ(-1, a->bottomAlpha);
  EXPECT_EQ("falling", a->status);
  EXPECT_EQ(game->falling_layer().get(), a->clip->parent().get());
  // Equally near two slots: the earlier one.
  drag(a, {(slot_at(0).x + slot_at(1).x) / 2, slot_at(0).y});
  EXPECT_EQ(0, a->bottomAlpha);
  EXPECT_DOUBLE_EQ(slot_at(0).x, a->clip->x());
  // A falling tile onto a filled slot: the old one goes to where the new one
  // was picked up and falls on.
  drag(b, slot_at(0));
  EXPECT_EQ(0, b->bottomAlpha);
  EXPECT_EQ(-1, a->bottomAlpha);
  EXPECT_EQ("falling", a->status);
  EXPECT_DOUBLE_EQ(150, a->clip->x());
  // Slot to an empty slot empties the first; slot onto slot swaps.
  drag(b, slot_at(2));
  EXPECT_FALSE(game->slots()[0].placedAlphabet);
  place("a", 0);
  drag(a, slot_at(2));
  EXPECT_EQ(2, a->bottomAlpha);
  EXPECT_EQ(0, b->bottomAlpha);
  EXPECT_DOUBLE_EQ(slot_at(0).x, b->clip->x());
  // Across the show-word toggle: the drag goes on until the release.
  drag(c, slot_at(1), "show_word_toggle");
  EXPECT_EQ(1, c->bottomAlpha);
  EXPECT_TRUE(shown("okBtn"));
  // Released off the game: the drag ends there and the slot is emptied.
  auto main = game->main_clip();
  auto from = main->local_to_global({c->clip->x() + 30, c->clip->y() + 30});
  stage->pointer_down(from.x, from.y);
  stage->pointer_move(from.x, from.y - 400);
  stage->pointer_up(from.x, from.y - 400);
  EXPECT_EQ(-1, c->bottomAlpha);
  EXPECT_EQ("falling", c->status);
  EXPECT_EQ("static", label_of(c));
  EXPECT_FALSE(shown("okBtn"));
  EXPECT_FALSE(dragged());
}

TEST_F(WordBuilderTest, TilesFallATenthOfTheFieldASecondAndWrapToTheTop) {
  ASSERT_TRUE(play("WBGManager", questions({"caterpillar"})));
  EXPECT_DOUBLE_EQ(50, game->slots()[0].clip->width());
  EXPECT_EQ(11u, game->tiles().size());
  auto t = game->tiles()[0];
  t->clip->set_y(100);
  runtime.advance(1000);
  EXPECT_NEAR(100 + game->field_height() / 10, t->clip->y(), game->field_height() / 10 / 10);
  t->clip->set_y(game->field_height() - 1);
  runtime.advance(200);
  EXPECT_LT(t->clip->y(), 100);
  EXPECT_GE(t->clip->x(), 0.3 * game->field_width());
  EXPECT_LE(t->clip->x(), 0.7 * game->field_width());
}

TEST_F(WordBuilderTest, TheFirstFrameIsMeasuredFromTheGamesConstruction) {
  const lendora::Game* maker = lendora::find_game("WBGManager");
  ASSERT_TRUE(maker);
  game = std::dynamic_pointer_cast<WBGManager>(maker->make(lendora::GameArguments{}));
  ASSERT_TRUE(game);
  auto made_at = static_cast<double>(runtime.now_ms());
  runtime.advance(500);
  start_made(game, questions({"cat"}));
  stage->add_child(game);
  auto t = game->tiles()[0];
  t->clip->set_y(100);
  ASSERT_TRUE(runtime.advance_until([&] { return t->clip->y() != 100; }, 1000, 1));
  // The first step spans the time since the game was made, with no floor.
  double elapsed_ms = static_cast<double>(runtime.now_ms()) - made_at;
  EXPECT_NEAR(game->field_height() * 0.1 * elapsed_ms / 1000, t->clip->y() - 100, 0.2);
}

TEST_F(WordBuilderTest, PlayAgainStartsTheSameWordsWithAnEmptyTowerAndTheToggleKept) {
  ASSERT_TRUE(play("WBGManager", questions({"ox"})));
  EXPECT_FALSE(shown("ShowWordTextBox"));
  press(part("show_word_toggle"));
  EXPECT_TRUE(shown("ShowWordTextBox"));
  EXPECT_EQ(1, std::dynamic_pointer_cast<platform::Clip>(part("show_word_toggle"))->current_frame());
  // A swapped pair, right on the second try.
  place("x", 0);
  place("o", 1);
  press(part("okBtn"));
  ASSERT_TRUE(advance_until([&] { return shown("okBtn"); }));
  drag(tile("x", 0), slot_at(1));
  press(part("okBtn"));
  EXPECT_EQ(1, game->GetScore());
  ASSERT_TRUE(advance_until([&] { return shown("playAgainBtn"); }));
  EXPECT_EQ(3, tower()->num_children());  // base, block, flag
  press(part("playAgainBtn"));
  ASSERT_TRUE(advance_until([&] { return !shown("playAgainBtn"); }));
  EXPECT_EQ(0, game->run_index());
  EXPECT_EQ(0, game->GetScore());
  EXPECT_EQ(1, tower()->num_children());
  EXPECT_TRUE(shown("ShowWordTextBox"));
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("0", percentage);
}

TEST_F(WordBuilderTest, QuestionsWithNothingToBuildAreLeftOutAndNoneEndsAtOnce) {
  auto list = questions({"", "sun"});
  (*list)[1].record()->erase(lendora::statics::OBJ_PROP_PIC);
  (*list)[1].record()->erase(lendora::statics::OBJ_PROP_WHOLEVO);
  ASSERT_TRUE(play("WBGManager", list));
  EXPECT_EQ(1, game->word_limit());
  EXPECT_EQ("s", game->slots()[0].text);
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("0", percentage);

  events.clear();
  ASSERT_TRUE(play("WBGManager1", questions({"dog"})));  // no phonics
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  EXPECT_TRUE(shown("playAgainBtn"));
  EXPECT_TRUE(game->slots().empty());
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("NaN", percentage);
}

TEST_F(WordBuilderTest, AClosingDuringTheFeedbackLeavesNothingRunning) {
  ASSERT_TRUE(play("WBGManager", questions({"up", "in"})));
  place("u", 0);
  place("p", 1);
  auto t = tile("u", 0);
  press(part("okBtn"));
  runtime.advance(100);  // the right sound plays
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("50", percentage);
  EXPECT_EQ(0, game->main_clip()->num_children());
  EXPECT_TRUE(game->tiles().empty());
  runtime.advance(5000);
  EXPECT_EQ(2u, events.size());
  EXPECT_EQ(0, game->run_index());
  EXPECT_FALSE(t->clip->parent());
  // The background, the emptied main clip and the close control stay for
  // the launcher to remove.
  EXPECT_EQ(3, game->num_children());
}

class PhonemeTest : public WordBuilderTest {
 protected:
  static platform::ArrayRef word(const std::string& w, std::vector<std::string> phonics,
                                 const std::string& split) {
    auto list = questions({w});
    auto parts = platform::make_array();
    for (const auto& p : phonics) parts->push_back(platform::Value(p));
    (*list)[0].record()->set("phonics", platform::Value(parts));
    if (!split.empty()) (*list)[0].record()->set("split", split);
    return list;
  }
  std::shared_ptr<WBGManager1> g1() { return std::dynamic_pointer_cast<WBGManager1>(game); }
  std::shared_ptr<Tile> split_tile() {
    for (const auto& t : game->tiles())
      if (t->clip->name() == "1") return t;
    return nullptr;
  }
};

TEST_F(PhonemeTest, TheSplitTileFillsTwoSlotsAndIsRefusedByTheLastTwo) {
  ASSERT_TRUE(play<WBGManager1>("WBGManager1", word("cake", {"c", "a-e", "k"}, "a-e")));
  ASSERT_EQ(4u, game->slots().size());
  EXPECT_EQ((std::vector<std::string>{"c", "a", "k", "e"}),
            (std::vector<std::string>{game->slots()[0].text, game->slots()[1].text, game->slots()[2].text,
                                      game->slots()[3].text}));
  // Wide tiles at their natural size, the row from the left with a step of 160.
  EXPECT_DOUBLE_EQ(150, game->slots()[0].clip->width());
  EXPECT_DOUBLE_EQ(160, slot_at(1).x - slot_at(0).x);
  EXPECT_DOUBLE_EQ(0.02 * game->field_width() + part("speakerBtn")->width() + 10, slot_at(0).x);
  auto split = split_tile();
  ASSERT_TRUE(split);
  EXPECT_EQ("a-e", split->shown);
  // Refused by the last two slots.
  for (int k : {2, 3}) {
    drag(split, slot_at(k));
    EXPECT_EQ(-1, split->bottomAlpha);
    EXPECT_EQ("a-e", split->shown);
  }
  // In slot 0: "a", and "e" two slots on, pushing out what stood there.
  place("k", 2);
  drag(split, slot_at(0));
  EXPECT_EQ("a", split->shown);
  auto temp = g1()->temporary_tile();
  ASSERT_TRUE(temp);
  EXPECT_EQ(2, temp->bottomAlpha);
  EXPECT_EQ("e", temp->shown);
  EXPECT_EQ("falling", tile("k")->status);
  // The temporary tile's slot refuses every tile, and it cannot be picked up.
  drag(tile("c"), slot_at(2));
  EXPECT_EQ(-1, tile("c")->bottomAlpha);
  drag(temp, slot_at(3));
  EXPECT_EQ(2, temp->bottomAlpha);
  // Moving the split tile moves its temporary tile.
  drag(split, slot_at(1));
  EXPECT_EQ(1, split->bottomAlpha);
  EXPECT_EQ(3, g1()->temporary_tile()->bottomAlpha);
  EXPECT_FALSE(game->slots()[2].placedAlphabet);
  // Pushed out by a falling tile: the whole text again, no temporary tile.
  drag(tile("c"), slot_at(1));
  EXPECT_EQ(-1, split->bottomAlpha);
  EXPECT_EQ("a-e", split->shown);
  EXPECT_FALSE(game->slots()[3].placedAlphabet);
  // Built right: c, a-e, k.
  drag(tile("c", 1), slot_at(0));
  drag(split, slot_at(1));
  place("k", 2);
  ASSERT_TRUE(shown("okBtn"));
  press(part("okBtn"));
  EXPECT_EQ(1, game->GetScore());
}

TEST_F(PhonemeTest, ATileFromTwoSlotsBeforeTheSplitTileTakesItsPlaceAndIsPushedOut) {
  ASSERT_TRUE(play<WBGManager1>("WBGManager1", word("snake", {"s", "n", "a-e", "k"}, "a-e")));
  ASSERT_EQ(5u, game->slots().size());
  EXPECT_DOUBLE_EQ(160, slot_at(1).x - slot_at(0).x);  // one wide text makes the whole word wide
  auto split = split_tile();
  place("s", 0);
  drag(split, slot_at(2));
  ASSERT_EQ(4, g1()->temporary_tile()->bottomAlpha);
  drag(tile("s", 0), slot_at(2));
  EXPECT_EQ(0, split->bottomAlpha);
  EXPECT_EQ("a", split->shown);
  EXPECT_EQ(2, g1()->temporary_tile()->bottomAlpha);
  EXPECT_EQ(-1, tile("s")->bottomAlpha);
  EXPECT_EQ("falling", tile("s")->status);
  EXPECT_FALSE(game->slots()[4].placedAlphabet);
  // Each slot holds at most one tile, each tile sits in at most one slot.
  for (size_t k = 0; k < game->slots().size(); ++k)
    if (auto held = game->slots()[k].placedAlphabet) {
      EXPECT_EQ(static_cast<int>(k), held->bottomAlpha);
    }
}

TEST_F(PhonemeTest, AWordOfOneCharacterTextsUsesLetterTilesAndNoExtraSlot) {
  ASSERT_TRUE(play<WBGManager1>("WBGManager1", word("dog", {"d", "o", "g"}, "")));
  EXPECT_EQ(3u, game->slots().size());
  EXPECT_DOUBLE_EQ(75, game->slots()[0].clip->width());
  EXPECT_DOUBLE_EQ(85, slot_at(1).x - slot_at(0).x);
  EXPECT_FALSE(g1()->temporary_tile());
}

TEST_F(PhonemeTest, ScreenshotsOfTheFallingTilesAWrongTryTheTowerAndTheSplitTile) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}, std::pair{1280, 720}}) {
    stage->remove_children();
    ASSERT_TRUE(play("WBGManager", questions({"cat"}), w, h));
    runtime.advance(2500);
    shot("word_builder_falling");
    place("t", 0);
    place("a", 1);
    place("c", 2);
    press(part("okBtn"));
    runtime.advance(100);
    shot("word_builder_wrong_try");
    for (int attempt = 2; attempt <= 3; ++attempt) {
      ASSERT_TRUE(advance_until([&] { return shown("okBtn"); }));
      press(part("okBtn"));
    }
    ASSERT_TRUE(advance_until([&] { return shown("nextBtn"); }));
    press(part("nextBtn"));
    ASSERT_TRUE(advance_until([&] { return shown("playAgainBtn"); }));
    runtime.advance(1000);
    shot("word_builder_tower");
    press(game->child_by_name("CloseBtn"));

    stage->remove_children();
    ASSERT_TRUE(play<WBGManager1>("WBGManager1", word("cake", {"c", "a-e", "k"}, "a-e"), w, h));
    press(part("show_word_toggle"));
    place("c", 0);
    drag(split_tile(), slot_at(1));
    runtime.advance(600);
    shot("word_builder_split_tile");
    press(game->child_by_name("CloseBtn"));
  }
}

}  // namespace
}  // namespace lendora_test
