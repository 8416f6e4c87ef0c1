/*
 * Plays the snap games on a virtual clock and takes the child's side of the table: it slaps with
 * simulated touches, or lets time pass so that the dealer acts. Cards and pairs are drawn by
 * chance, so the tests read the game's own state (matching_run, first_card_index, the play-again
 * button) and branch on it instead of expecting a fixed deal. The usual path is play, open_window,
 * a slap or a wait, and at last the close button, which reports the percentage and adds the second
 * event. The phonics tests build packs of words and run the same table through SNGManager2.
 */
#include "app/play_package/preschool/activity_snap/SNGManager0.h"
#include "app/play_package/preschool/activity_snap/SNGManager2.h"

#include <set>
#include <tuple>

#include "platform/display/text_field.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::SNGManager0;
using lendora::SNGManager2;

class SnapTest : public StagedArcadeFixture<SNGManager0> {
 protected:
  std::shared_ptr<platform::Clip> part(const std::string& name) {
    return game->main_clip()->child_as<platform::Clip>(name);
  }
  // A missing field and an empty one both read as "", so the tests compare with text that is
  // really written, such as "0" or "4".
  std::string text(const std::string& name) {
    auto f = std::dynamic_pointer_cast<platform::TextField>(game->main_clip()->child_by_name(name));
    return f ? f->text() : "";
  }
  // False means that the time limit of advance_until ran out first, which is also the outcome once
  // a pass is over. Callers in a loop therefore look at passed() as well.
  bool open_window() {
    return advance_until([&] { return game->slap_window_open(); });
  }
  // Fingers down one after another (and, with `lift`, all up again).
  void fingers(int n, bool lift = true) {
    // Fingers have the ids 1 to n and land 40 units apart: three of them at x = 440, 480 and 520.
    // The lifts must repeat those ids. With n = 0 nothing is sent, which the screenshot loop
    // relies on.
    for (int i = 1; i <= n; ++i) stage->touch_begin(i, 400 + 40 * i, 700);
    if (lift)
      for (int i = 1; i <= n; ++i) stage->touch_end(i, 400 + 40 * i, 700);
  }
  // The play-again button marks the end of a pass. It also shows at once when there were too few
  // objects to deal.
  bool passed() { return part("btn_playAgain")->visible(); }
};

TEST_F(SnapTest, MatchesComeInListOrderAndNonMatchesPairTwoObjectsBelowTheLast) {
  ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog", "sun", "hat", "pig", "bus"})));
  EXPECT_EQ(platform::TouchMode::touch_point, stage->touch_mode());
  // Six objects give a top index of 3, hence four matches (objects 0 to 3) and a best score of 4.
  EXPECT_EQ(3, game->max_snap_index());
  EXPECT_FALSE(part("show_word_toggle")->visible());
  EXPECT_FALSE(part("card_v1_0")->visible());
  std::vector<int> matches;
  int non_matches = 0, in_a_row = 0;
  while (!passed()) {
    // The last wait can end with the pass over instead of a window open, and then there is nothing
    // left to slap.
    ASSERT_TRUE(open_window() || passed());
    if (passed()) break;
    if (game->matching_run()) {
      matches.push_back(game->first_object());
      in_a_row = 0;
      fingers(3);
    } else {
      ++non_matches;
      ++in_a_row;
      // Two non-matching deals may follow each other, but a third in a row is not allowed.
      EXPECT_LE(in_a_row, 2);
      EXPECT_NE(game->first_object(), game->second_object());
      // Both objects of a non-match lie below the top index 3, so object 3 turns up in its own
      // match alone.
      EXPECT_LT(game->first_object(), 3);
      EXPECT_LT(game->second_object(), 3);
      // The dealer's wait ends on cards that do not match: nobody's point.
      runtime.advance(3100);
      EXPECT_FALSE(part("resultMC")->visible());
    }
  }
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), matches);
  EXPECT_LE(non_matches, 5);
  // The four matches were slapped in time, and the non-matches gave neither side a point.
  EXPECT_EQ(4, game->GetScore());
  EXPECT_EQ("4", text("playerText"));
  EXPECT_EQ("playerWin", part("resultMC")->current_label());
  // Play again: scores back to "0", the chance to 0.5, object 0 first.
  stage->tap(part("btn_playAgain")->bounds_in(nullptr).x + 70,
             part("btn_playAgain")->bounds_in(nullptr).y + 70);
  // The new pass need not begin within the tap itself, so its start is awaited before the fields
  // are read.
  ASSERT_TRUE(advance_until([&] { return !passed(); }));
  EXPECT_EQ("0", text("playerText"));
  EXPECT_EQ("0", text("dealerText"));
  ASSERT_TRUE(open_window());
  // The new pass may open with a non-match, which says nothing about the order of the matches.
  if (game->matching_run()) {
    EXPECT_EQ(0, game->first_object());
  }
  press(game->child_by_name("CloseBtn"));
  // The four points of the first pass are gone: closing reports the second pass, in which nothing
  // was won.
  EXPECT_EQ("0", percentage);
  EXPECT_EQ(platform::TouchMode::none, stage->touch_mode());
  // Time runs on after the close to show that no leftover timer adds a third event.
  runtime.advance(5000);
  EXPECT_EQ(2u, events.size());
}

TEST_F(SnapTest, OnlyThreeFingersDownWithNoneLiftedSlap) {
  ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog", "sun"})));
  // Fingers during the dealing do not count.
  fingers(2, false);
  // Two fingers are down, yet the count stays 0 because no window is open. They are lifted before
  // it opens so that ids 1 and 2 can go down anew.
  EXPECT_EQ(0, game->touch_count());
  stage->touch_end(1, 440, 700);
  stage->touch_end(2, 480, 700);
  ASSERT_TRUE(open_window());
  // Two fingers are one short of a slap, and lifting them clears the count for the next steps.
  fingers(2);
  EXPECT_TRUE(game->slap_window_open());
  // Begin, begin, end, begin: one finger counts.
  stage->touch_begin(1, 440, 700);
  stage->touch_begin(2, 480, 700);
  stage->touch_end(1, 440, 700);
  stage->touch_begin(3, 520, 700);
  // A lift sets the count back to 0 instead of taking one off: 1, 2, 0, 1. Taking one off would
  // give 2 here, as fingers 2 and 3 are still down.
  EXPECT_EQ(1, game->touch_count());
  EXPECT_TRUE(game->slap_window_open());
  stage->touch_end(2, 480, 700);
  stage->touch_end(3, 520, 700);
  // Three on the close button's side of the table count as well.
  double chance = game->match_chance();
  bool match = game->matching_run();
  // A score field keeps the art's own text until its own score is written.
  for (const char* name : {"playerText", "dealerText"})
    std::dynamic_pointer_cast<platform::TextField>(game->main_clip()->child_by_name(name))->set_text("-");
  // The third touch_begin is the slap; no lift is needed to complete it.
  for (int i = 1; i <= 3; ++i) stage->touch_begin(i, 900, 100 + 30 * i);
  EXPECT_FALSE(game->slap_window_open());
  // A slap on a match scores for the child and one on a non-match for the dealer, so one side has
  // a point either way.
  EXPECT_EQ(match ? 1 : 0, game->GetScore());
  EXPECT_EQ(match ? 0 : 1, game->dealer_score());
  EXPECT_EQ(match ? "1" : "-", text("playerText"));
  EXPECT_EQ(match ? "-" : "1", text("dealerText"));
  EXPECT_TRUE(part("player")->visible());
  EXPECT_EQ(match ? "right" : "wrong", part("player")->current_label());
  EXPECT_EQ(chance, game->match_chance());  // a false slap leaves the chance
  for (int i = 1; i <= 3; ++i) stage->touch_end(i, 900, 100 + 30 * i);
  ASSERT_TRUE(advance_until([&] { return part("resultMC")->visible(); }));
  // After a single turn the labels are "player" and "dealer"; "playerWin" and "dealerWin" belong
  // to the end of a pass.
  EXPECT_EQ(match ? "player" : "dealer", part("resultMC")->current_label());
}

TEST_F(SnapTest, TheDealerTakesEverySnapWhenNobodySlaps) {
  ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog", "sun", "hat", "pig", "bus"})));
  // The "-" is a marker: if it is still there at the end, the field was not written in between,
  // which a "0" could not show.
  std::dynamic_pointer_cast<platform::TextField>(game->main_clip()->child_by_name("playerText"))
      ->set_text("-");
  int shown_dealer = 0;
  // The predicate has two jobs: it counts the polls that find the dealer's clip visible, and it
  // ends the wait when the pass is over. The limit is 120000 ms because four snaps go by at the
  // dealer's pace.
  ASSERT_TRUE(advance_until(
      [&] {
        if (part("dealer")->visible()) ++shown_dealer;
        return passed();
      },
      120000));
  EXPECT_EQ(4, game->dealer_score());
  EXPECT_EQ("4", text("dealerText"));
  EXPECT_EQ("-", text("playerText"));  // never written: the child won nothing
  EXPECT_GT(shown_dealer, 0);
  EXPECT_EQ("dealerWin", part("resultMC")->current_label());
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ("0", percentage);
}

TEST_F(SnapTest, FewerThanThreeObjectsDealNothingAndShowTheEnd) {
  ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog"})));
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  // Two objects are one too few. The pass is over as soon as play returns, and a score of 0 to 0
  // still shows playerWin.
  EXPECT_TRUE(passed());
  EXPECT_EQ("playerWin", part("resultMC")->current_label());
  EXPECT_FALSE(game->slap_window_open());
  press(game->child_by_name("CloseBtn"));
  // With nothing dealt the result reads "NaN", which is what 0 / 0 gives in floating point; a pass
  // that was played and lost reads "0".
  EXPECT_EQ("NaN", percentage);
}

TEST_F(SnapTest, AShortWordGoesIntoTheBigField) {
  // Three entries meet the minimum, and as they share one word the checks hold whichever of them
  // is drawn.
  ASSERT_TRUE(play("SNGManager1", questions({"ox", "ox", "ox"})));
  ASSERT_TRUE(open_window());
  // Either clip may take the first turn. The first card shows the word with its picture hidden,
  // the second shows the picture.
  auto first = part(game->first_card_index() == 0 ? "card0" : "card1");
  auto big = std::dynamic_pointer_cast<platform::TextField>(first->child_by_name("theWordBig"));
  EXPECT_EQ("ox", big->text());
  EXPECT_TRUE(big->visible());
  EXPECT_FALSE(first->child_by_name("picMC")->visible());
  auto second = part(game->first_card_index() == 0 ? "card1" : "card0");
  EXPECT_TRUE(second->child_by_name("picMC")->visible());
  EXPECT_EQ(2,
            std::dynamic_pointer_cast<platform::Container>(second->child_by_name("picMC"))->num_children());
}

TEST_F(SnapTest, AClosingDuringTheDealersTurnLeavesNothingRunning) {
  ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog", "sun"})));
  // Stops at the dealer's hand or at a result, whichever a poll meets first, so the close falls in
  // the middle of a turn.
  ASSERT_TRUE(advance_until([&] { return part("dealer")->visible() || part("resultMC")->visible(); }, 60000));
  int dealer = game->dealer_score();
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ(platform::TouchMode::none, stage->touch_mode());
  // The fixture still holds the game, so its emptied main clip and its score can be read after the
  // close.
  EXPECT_EQ(0, game->main_clip()->num_children());
  fingers(3);
  runtime.advance(10000);
  EXPECT_EQ(dealer, game->dealer_score());
  EXPECT_EQ(2u, events.size());
  EXPECT_EQ("0", percentage);
}

class PhonicsSnapTest : public SnapTest {
 protected:
  // Builds a phonics pack: a label, a voice for it and a list of word records. The voice is
  // borrowed from the whole-word voice of a throwaway question. The length of the list matters to
  // the game: two words are enough for a pack to be kept, one is not.
  static platform::RecordRef pack(const std::string& label, std::vector<std::string> words) {
    auto p = platform::make_record({{"phonics", label}});
    auto voice = question("label", 300)->get(lendora::statics::OBJ_PROP_WHOLEVO);
    p->set("phonics_vo", voice);
    auto list = platform::make_array();
    for (const auto& w : words) list->push_back(platform::Value(question(w, 600)));
    p->set("word_list", platform::Value(list));
    return p;
  }
  // Gives null unless the running game is an SNGManager2, so it is for use after
  // play<SNGManager2>.
  std::shared_ptr<SNGManager2> g2() { return std::dynamic_pointer_cast<SNGManager2>(game); }
};

TEST_F(PhonicsSnapTest, CardsTurnUpInTurnWithTheirVoicesAndTheToggleShowsFaceUpWords) {
  auto packs = platform::make_array();
  packs->push_back(platform::Value(pack("b", {"bat", "bus", "bed"})));
  packs->push_back(platform::Value(pack("p", {"pig", "pen"})));
  packs->push_back(platform::Value(pack("k", {"knee"})));  // too short: left out
  packs->push_back(platform::Value(pack("s", {"sun", "sock"})));
  ASSERT_TRUE(play<SNGManager2>("SNGManager2", packs));
  // Four packs go in and "k" is dropped, which leaves b, p and s with the indexes 0 to 2.
  EXPECT_EQ(2, game->max_snap_index());
  EXPECT_TRUE(part("card_v1_0")->visible());
  EXPECT_FALSE(part("card0")->visible());
  auto toggle = part("show_word_toggle");
  EXPECT_TRUE(toggle->visible());
  // Frame 2 is the state with the words hidden; the press below turns it to frame 1, words shown.
  EXPECT_EQ(2, toggle->current_frame());
  ASSERT_TRUE(advance_until([&] { return g2()->left_card_up(); }));
  EXPECT_FALSE(g2()->right_card_up());
  // left_card_up and right_card_up follow the order of turning, not the clip: the card that is up
  // first is card_v1_0 or card_v1_1, depending on first_card_index.
  auto first = part(game->first_card_index() == 0 ? "card_v1_0" : "card_v1_1");
  auto second = part(game->first_card_index() == 0 ? "card_v1_1" : "card_v1_0");
  EXPECT_FALSE(first->child_by_name("theWord")->visible());
  // The toggle while only the first card is up: only its word shows.
  press(toggle);
  EXPECT_EQ(1, toggle->current_frame());
  EXPECT_TRUE(first->child_by_name("theWord")->visible());
  EXPECT_FALSE(second->child_by_name("theWord")->visible());
  // A slap during the voices does nothing.
  fingers(3);
  // A slap that counted would give a point to one side or the other, so the sum covers a right
  // slap and a false one alike.
  EXPECT_EQ(0, game->GetScore() + game->dealer_score());
  ASSERT_TRUE(advance_until([&] { return g2()->right_card_up(); }));
  EXPECT_TRUE(second->child_by_name("theWord")->visible());
  EXPECT_FALSE(game->slap_window_open());
  // The window opens when the second word has been spoken, and the dealer's
  // 3000 ms count from there.
  ASSERT_TRUE(open_window());
  auto word = std::dynamic_pointer_cast<platform::TextField>(first->child_by_name("theWord"))->text();
  auto other = std::dynamic_pointer_cast<platform::TextField>(second->child_by_name("theWord"))->text();
  if (game->matching_run()) {
    // The words of a pack share their first letter and the three kept packs have different ones,
    // so here the letter stands for the pack.
    EXPECT_EQ(word.substr(0, 1), other.substr(0, 1));
  } else {
    // A non-match draws from the packs below the top index 2, which are b and p. "bed", the third
    // word of its pack, is not accepted: just the first two words of a pack may show.
    std::set<std::string> packs_0_and_1{"bat", "bus", "pig", "pen"};
    EXPECT_TRUE(packs_0_and_1.count(word)) << word;
    EXPECT_TRUE(packs_0_and_1.count(other)) << other;
  }
  // 2900 ms is just short of the dealer's 3000, and 200 more make 3100, so the limit is bracketed
  // with room for the polling step.
  runtime.advance(2900);
  EXPECT_TRUE(game->slap_window_open());
  runtime.advance(200);
  EXPECT_FALSE(game->slap_window_open());
  // While the cards turn down no word shows, whatever the toggle says.
  ASSERT_TRUE(advance_until([&] { return !g2()->left_card_up(); }));
  EXPECT_FALSE(first->child_by_name("theWord")->visible());
  press(game->child_by_name("CloseBtn"));
  EXPECT_EQ(platform::TouchMode::none, stage->touch_mode());
}

TEST_F(PhonicsSnapTest, ScreenshotsOfTheWindowEachResultAndAHalfTurnedPhonicsRun) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}, std::pair{1280, 720}}) {
    // The stage is emptied first so that a picture shows just the game being played.
    stage->remove_children();
    ASSERT_TRUE(play("SNGManager0", questions({"cat", "dog", "sun"}), w, h));
    ASSERT_TRUE(open_window());
    shot("snap_window");
    // One match is slapped and another left to the dealer, so a single pass can give both result
    // pictures. Matches after these are slapped; on a non-match no finger goes down and 3100 ms
    // let the dealer's wait run out.
    bool player_shot = false, dealer_shot = false;
    while (!passed()) {
      if (!open_window()) break;
      if (game->matching_run() && !player_shot) {
        fingers(3);
        ASSERT_TRUE(advance_until([&] { return part("resultMC")->visible(); }));
        shot("snap_result_player");
        player_shot = true;
      } else if (game->matching_run() && !dealer_shot) {
        ASSERT_TRUE(advance_until([&] { return part("resultMC")->visible(); }));
        shot("snap_result_dealer");
        dealer_shot = true;
      } else {
        fingers(game->matching_run() ? 3 : 0);
        runtime.advance(3100);
      }
      // The old result must be gone before the next turn, or the next wait for resultMC would end
      // at once on it. The end of the pass ends this wait too.
      advance_until([&] { return !part("resultMC")->visible() || passed(); });
    }
    runtime.advance(1000);
    shot("snap_end");
    press(game->child_by_name("CloseBtn"));

    stage->remove_children();
    auto packs = platform::make_array();
    // "k" has two words this time, so it is kept and there are three packs again.
    for (auto [label, a, b] : {std::tuple{"b", "bat", "bus"}, {"p", "pig", "pen"}, {"k", "knee", "knot"}})
      packs->push_back(platform::Value(pack(label, {a, b})));
    ASSERT_TRUE(play<SNGManager2>("SNGManager2", packs, w, h));
    press(part("show_word_toggle"));
    // Stops as soon as the first card is up, while the other is still face down.
    ASSERT_TRUE(advance_until([&] { return g2()->left_card_up(); }));
    shot("snap_phonics_half_turned");
    press(game->child_by_name("CloseBtn"));
  }
}

}  // namespace
}  // namespace lendora_test
