/*
 * Plays the fruit-and-box game from outside on a virtual clock: first the mapping from label to
 * mouth frame, then a single PFGBox, then whole runs of PFGManager and PFGManager1. A run is
 * driven by waiting until the fruits are armed, pressing a fruit, moving it over a box and
 * releasing it on the game. The outcome is read from the wrong-drop count, the box status, the
 * score and the marks, and at the close from the reported percentage. Fruits are disarmed after a
 * fruit is packed, so a test has to wait for them again before its next drop.
 */
#include "app/play_package/preschool/activity_radovudizidiv/PFGManager.h"

#include "app/main.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/text_field.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"
#include "tests/support/private_storage.h"

namespace lendora_test {
namespace {

using lendora::PFGBox;
using lendora::PFGGlobal;
using lendora::PFGManager;
using lendora::PFGManager1;

TEST(PFGGlobalTest, MouthFrameOfALabel) {
  struct Case {
    const char* label;
    int frame;
  };
  // The silent rule wins over the voicing: "silent (voiced)" gives 3, not 1. It needs something
  // after the word, as "silent" alone gives 0, the same as a label with no mouth, such as "ing".
  for (const Case& c : std::vector<Case>{{"b(voiced)", 1},
                                         {"p(voiceless)", 2},
                                         {"silent k", 3},
                                         {"silent (voiced)", 3},
                                         {"silent", 0},
                                         {"ing", 0}})
    EXPECT_EQ(c.frame, PFGGlobal::GetMouthKeyFrameIndex(c.label)) << c.label;
}

class PFGBoxTest : public ArcadeFixture {};

TEST_F(PFGBoxTest, EachMovementReportsOnceWithTheStatusOfItsMomentAndClearEndsThem) {
  lendora::ui_links::exists("PFG.PFG");
  auto clip = lendora::ui_links::create_as<platform::Clip>("PFG.PFG");
  ASSERT_TRUE(clip);
  PFGBox box;
  box.Init(clip->child_as<platform::Clip>("box0"), clip->child_as<platform::Clip>("boxFlap0"), 0);
  std::vector<int> seen;
  // Every report carries the same type, COMPLETE, so the status read inside the listener is what
  // tells one movement from another.
  box.add_listener(lendora::ManagerEvent::STATUS, [&](const lendora::ManagerEvent& e) {
    EXPECT_EQ("COMPLETE", e.METype());
    seen.push_back(box.status());
  });
  EXPECT_EQ(PFGGlobal::STATUS_DOWN, box.status());
  // Frame 2 is set although "b(voiced)" maps to frame 1. The check after the rise still finds 2,
  // so MoveUp leaves the chosen mouth alone.
  box.showMouthImage(2);
  box.MoveUp("b(voiced)");
  EXPECT_EQ(PFGGlobal::STATUS_MOVING, box.status());
  // Off the display, the box still watches its clip.
  ASSERT_TRUE(advance_until([&] { return !seen.empty(); }));
  EXPECT_EQ(std::vector<int>{4}, seen);
  EXPECT_EQ(PFGGlobal::STATUS_UP, box.status());
  EXPECT_EQ("b(voiced)", box.text());
  auto mouth = lendora::ui_links::find_as<platform::Clip>(*box.box_clip(), "mouth_img");
  EXPECT_TRUE(mouth->visible());
  EXPECT_EQ(2, mouth->current_frame());
  box.Correct(1);  // reports before it returns
  EXPECT_EQ((std::vector<int>{4, 2}), seen);
  // Unlike Correct(1), this one reports only when its movement has ended, so the clock has to run
  // before the third status arrives.
  box.Correct(0);
  ASSERT_TRUE(advance_until([&] { return seen.size() == 3; }));
  EXPECT_EQ((std::vector<int>{4, 2, 3}), seen);
  EXPECT_EQ("static", box.box_clip()->current_label());
  box.MoveUp("p");
  // Cleared in the middle of a rise: five seconds later there are still three reports, so the
  // movement was dropped and not merely delayed.
  box.Clear();
  runtime.advance(5000);
  EXPECT_EQ(3u, seen.size());
}

class PFGTest : public ArcadeFixture {
 protected:
  static void send(platform::DisplayObject& target, std::string_view type) {
    platform::Event e(type, true);
    target.dispatch(e);
  }
  // Stores each question's whole-word voice a second time under the key "vo".
  static platform::ArrayRef pfg_questions(const std::vector<std::string>& words) {
    auto list = questions(words);
    for (const auto& v : *list) v.record()->set("vo", v.record()->get(lendora::statics::OBJ_PROP_WHOLEVO));
    return list;
  }
  // Built anew from the layer at each call, so an index is good only for the moment it is taken. A
  // child that is not a Clip would come out as null.
  std::vector<std::shared_ptr<platform::Clip>> fruits() const {
    std::vector<std::shared_ptr<platform::Clip>> out;
    auto layer = game->fruit_layer();
    for (int i = 0; i < layer->num_children(); ++i)
      out.push_back(std::dynamic_pointer_cast<platform::Clip>(layer->child_at(i)));
    return out;
  }
  // Needed before each drop that is to count, as fruits cannot be picked while they are unarmed.
  void open() {
    ASSERT_TRUE(advance_until([&] { return game->fruits_armed(); }));
  }
  // Picks the fruit up and lets it go over box `b`'s front (-1: away).
  void drop(const std::shared_ptr<platform::Clip>& fruit, int b) {
    // Stops a lookup that found no fruit from being dereferenced below.
    ASSERT_TRUE(fruit);
    send(*fruit, platform::event::mouse_down);
    if (b >= 0) {
      auto clip = game->box(b).box_clip();
      // The offset puts the fruit inside the box front, away from the corner where the clip has
      // its origin.
      fruit->set_position(clip->x() + 60, clip->y() + 100);
    } else {
      fruit->set_position(fruit->x(), 0);
    }
    // The press goes to the fruit, but the release goes to the game itself.
    send(static_cast<platform::DisplayObject&>(*game), platform::event::mouse_up);
  }
  // The fruit that goes into box b, or one that goes into neither.
  std::shared_ptr<platform::Clip> fruit_for(int b) const {
    // A fruit is named after its word and a box shows the word it wants, so equal strings mean a
    // right drop.
    for (auto& f : fruits())
      if (f->name() == game->box(b).text()) return f;
    return nullptr;
  }
  std::shared_ptr<platform::Clip> odd_fruit() const {
    for (auto& f : fruits())
      if (f->name() != game->box(0).text() && f->name() != game->box(1).text()) return f;
    return nullptr;
  }
  void next_run(int run) {
    ASSERT_TRUE(advance_until([&] { return game->run_index() == run; }));
  }
  std::shared_ptr<PFGManager> game;
};

TEST_F(PFGTest, TheBeltCarriesTheFruitsAndTheyArePickableOnceABoxIsUp) {
  // The belt moves W/20 a second, measured from the game's own first frame
  // (never from the application's start, which would jump it a whole second).
  runtime.advance(1500);
  game = start<PFGManager>("PFGManager", pfg_questions({"cat", "dog", "pig"}));
  ASSERT_TRUE(game);
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  ASSERT_EQ(3u, fruits().size());
  EXPECT_FALSE(game->fruits_armed());
  auto first = fruits()[0];
  double x = first->x();
  runtime.advance(1000);
  // At 1024 / 20 = 51.2 pixels a second, the first fruit must have moved left by that much, give
  // or take 3.
  EXPECT_NEAR(x - 1024.0 / 20, first->x(), 3);
  // A drop on a box still rising returns to the belt and is not counted.
  auto f = odd_fruit();
  send(*f, platform::event::mouse_down);
  EXPECT_FALSE(game->wrong_drops());
  open();
  EXPECT_EQ(PFGGlobal::STATUS_UP, game->box(0).status());
}

TEST_F(PFGTest, TwoWrongDropsThenBothPackedWinsTheRunAndThreeWrongLoseIt) {
  game = start<PFGManager>("PFGManager", pfg_questions({"cat", "dog", "pig", "hen"}));
  open();
  // Released away: back where the belt carried its place.
  auto away = fruits()[0];
  drop(away, -1);
  EXPECT_EQ(0, game->wrong_drops());
  EXPECT_GT(away->y(), 400);
  // Two wrong drops stay below the limit of three, so the run can still be won.
  drop(odd_fruit(), 0);
  drop(odd_fruit(), 1);
  EXPECT_EQ(2, game->wrong_drops());
  drop(fruit_for(0), 0);
  EXPECT_FALSE(game->fruits_armed());
  // A box that got its fruit goes down, and the fruits are armed again for the other box.
  ASSERT_TRUE(advance_until([&] { return game->box(0).status() == PFGGlobal::STATUS_DOWN; }));
  open();
  drop(fruit_for(1), 1);
  next_run(1);
  EXPECT_EQ(1, game->GetScore());
  // A won run puts its mark on frame 2; the lost run below has its mark on frame 1.
  EXPECT_EQ(2, game->mark(0)->current_frame());
  // Run 2: three wrong drops; the fruits fade unarmed, the boxes fall.
  open();
  // The drops go to boxes 0, 1, 0: the three wrong ones are counted together, not per box.
  for (int i = 0; i < 3; ++i) drop(odd_fruit(), i % 2);
  EXPECT_FALSE(game->fruits_armed());
  for (auto& f : fruits()) EXPECT_EQ(PFGGlobal::STATUS_SKIP, game->fruit_status(*f));
  next_run(2);
  EXPECT_EQ(1, game->GetScore());
  EXPECT_EQ(1, game->mark(1)->current_frame());
  press(game->child_by_name("CloseBtn"));
  // One win out of four gives 25, although only two runs were played before the close.
  EXPECT_EQ("25", percentage);
  // Emptied; the background and the close control stay.
  EXPECT_EQ(0, game->main_clip()->num_children());
  EXPECT_TRUE(game->child_by_name("CloseBtn"));
}

TEST_F(PFGTest, ThirdWrongDropWhileABoxStillRisesSendsItDownWhenUp) {
  game = start<PFGManager>("PFGManager", pfg_questions({"cat", "dog", "pig"}));
  open();
  // Box 1 still rising: make it so by restarting its rise.
  game->box(1).MoveDown();
  // Box 1 is lowered completely and raised again with its own text, so odd_fruit still picks words
  // that belong to neither box.
  ASSERT_TRUE(advance_until([&] { return game->box(1).status() == PFGGlobal::STATUS_DOWN; }));
  game->box(1).MoveUp(game->box(1).text());
  // No time passes between the drops, so box 1 is still on its way up when the third one loses the
  // run.
  for (int i = 0; i < 3; ++i) drop(odd_fruit(), 0);
  next_run(1);
  EXPECT_EQ(0, game->GetScore());
}

TEST_F(PFGTest, FewerThanThreeQuestionsPlayNoRun) {
  game = start<PFGManager>("PFGManager", pfg_questions({"cat", "dog"}));
  // With no run to play, the game goes straight to its end state. The close then reports NaN,
  // which is what 0 / 0 gives in floating point.
  EXPECT_TRUE(game->main_clip()->child_by_name("playAgainBtn")->visible());
  EXPECT_TRUE(fruits().empty());
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("NaN", percentage);
}

class PFG1Test : public PFGTest {
 protected:
  // The application, whose input switch the game turns.
  PrivateStorage storage{"lendora_pfg"};
  // Declared after the storage, so the application is built once the storage exists and is
  // destroyed before it.
  lendora::main app;

  // One phonics pack: a label with its own list of questions. An empty `words` makes a pack
  // without entries.
  static platform::RecordRef pack(const std::string& label, const std::vector<std::string>& words) {
    auto p = platform::make_record({{"phonics", label}});
    p->set("word_list", platform::Value(pfg_questions(words)));
    return p;
  }
  std::shared_ptr<platform::Clip> fruit_of_pack(int b) const {
    for (auto& f : fruits()) {
      // Fruit names read "pack,word": "1,0" gives pack 1, hence "p(voiceless)". The result is a
      // fruit that belongs in box b, or null when none is left.
      int p = std::atoi(f->name().substr(0, f->name().find(',')).c_str());
      std::string label = p == 0 ? "b(voiced)" : p == 1 ? "p(voiceless)" : "silent k";
      if (label == game->box(b).text()) return f;
    }
    return nullptr;
  }
};

TEST_F(PFG1Test, PacksEveryFruitIntoItsBoxThenTheBoxesCloseWithInputOff) {
  auto packs = platform::make_array();
  packs->push_back(pack("b(voiced)", {"bat", "bus"}));
  packs->push_back(pack("p(voiceless)", {"pig", "pen"}));
  packs->push_back(pack("", {}));  // no words: left out
  // Switched off beforehand, so finding clicks allowed after the start shows that the game turned
  // them on.
  lendora::main::allow_click_function(false);
  game = start<PFGManager>("PFGManager1", packs);
  EXPECT_EQ(2, game->word_limit());
  auto& main = app;
  EXPECT_TRUE(main.clicks_allowed());
  std::vector<std::string> names;
  for (auto& f : fruits()) names.push_back(f->name());
  // Sorted because the order of the fruits on the belt is not part of what is checked.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"0,0", "0,1", "1,0", "1,1"}), names);
  // Words hidden at the start; the toggle shows them on every fruit.
  auto text_of = [](const std::shared_ptr<platform::Clip>& f) {
    return lendora::ui_links::find_as<platform::TextField>(*f, "text");
  };
  EXPECT_FALSE(text_of(fruits()[0])->visible());
  press(game->main_clip()->child_by_name("show_word_toggle"));
  for (auto& f : fruits()) EXPECT_TRUE(text_of(f)->visible());
  // Frame 4 is the mark of the run in play; later it becomes 2 for a win or 3 for a loss.
  EXPECT_EQ(4, game->mark(0)->current_frame());
  open();
  // Boxes 0, 1, 0, 1 take two fruits each. A box stays up after a fruit here, whereas in
  // PFGManager it goes down.
  for (int k = 0; k < 4; ++k) {
    auto f = fruit_of_pack(k % 2);
    ASSERT_TRUE(f);
    drop(f, k % 2);
    EXPECT_FALSE(game->fruits_armed());
    EXPECT_EQ(PFGGlobal::STATUS_UP, game->box(k % 2).status());
    // After the fourth fruit nothing is left to pick, so the wait for armed fruits is skipped.
    if (k < 3) open();
  }
  int shown = 0;
  ASSERT_TRUE(advance_until([&] { return !main.clicks_allowed(); }));
  auto m = game->mark(0);
  // The mark of the run shows one picture for each packed fruit, hence four.
  for (int i = 0; i < m->num_children(); ++i)
    if (m->child_at(i)->name().find("fruit") != std::string::npos && m->child_at(i)->visible()) ++shown;
  EXPECT_EQ(4, shown);
  next_run(1);
  EXPECT_TRUE(main.clicks_allowed());
  EXPECT_EQ(2, game->mark(0)->current_frame());
  // Run 1 lost by three wrong drops: the input stays on.
  open();
  // A fruit that belongs in box 1 is dropped on box 0, which is wrong whichever labels the boxes
  // took.
  for (int i = 0; i < 3; ++i) drop(fruit_of_pack(1), 0);
  EXPECT_TRUE(main.clicks_allowed());
  ASSERT_TRUE(advance_until([&] { return game->main_clip()->child_by_name("playAgainBtn")->visible(); }));
  EXPECT_EQ(3, game->mark(1)->current_frame());
  press(game->child_by_name("CloseBtn"));
  // One of two runs won.
  EXPECT_EQ("50", percentage);
}

TEST_F(PFG1Test, AShorterSecondPackGivesFruitsOnlyForItsEntries) {
  auto packs = platform::make_array();
  packs->push_back(pack("b(voiced)", {"bat", "bus", "bed"}));
  packs->push_back(pack("p(voiceless)", {"pig"}));
  // With a word missing from the shorter pack the count is 3 + 1; filling both packs up to three
  // would give 6.
  game = start<PFGManager>("PFGManager1", packs);
  // Run 0 takes pack 0 (three words) with pack 1 (one): four fruits.
  EXPECT_EQ(4u, fruits().size());
}

}  // namespace
}  // namespace lendora_test
