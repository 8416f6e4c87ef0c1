/*
 * Steers a falling man onto one of two labelled clouds by setting the device's acceleration, and
 * checks score, side panel, replay and closing. The tests find the right cloud by comparing the
 * cloud's text with the current question in the list they share with the game. play_run plays a
 * single run and returns when the next begins or the pass is over, so runs are chained by calling
 * it again. The second test does the same with phonics labels, for which the phonics flag must be
 * set first.
 */
#include "app/play_package/preschool/activity_vevirevuvadu/BCGManager.h"

#include "platform/display/text_field.h"
#include "tests/app/play_package/preschool/arcade_fixture.h"

namespace lendora_test {
namespace {

using lendora::BCGManager;

class BCGTest : public ArcadeFixture {
 protected:
  // Goes by the order of the children in the game layer: 1 is the left cloud, 2 the right one, and
  // 3 the man, who is added last. A child without a "word" field gives "".
  std::string cloud_text(int index) {
    auto cloud = game->game_layer()->child_at(index);
    auto field = lendora::ui_links::find_as<platform::TextField>(*cloud, "word");
    return field ? field->text() : "";
  }
  std::string game_text(const platform::RecordRef& q) {
    return lendora::arcade_game_frame::phonics_text(q->get(phonics ? "phonics" : "word"));
  }
  bool phonics = false;
  // Leans toward the cloud with `text` (or away from it) once the man is in.
  bool play_run(bool right_answer) {
    // Four children mean that the man is in; leaning earlier would not yet steer him.
    if (!advance_until([&] { return game->run_status() == 1 && game->game_layer()->num_children() == 4; }))
      return false;
    auto q = (*list)[static_cast<size_t>(game->run_index())].record();
    bool right_is_left = cloud_text(1) == game_text(q);
    // Equal flags mean left: right cloud on the left and a right answer wanted, or right cloud on
    // the right and a wrong one wanted.
    bool go_left = right_is_left == right_answer;
    // A tablet reads the right edge going down as x < 0.
    platform::device::set_acceleration(go_left ? 0.6 : -0.6, 0);
    // The index is noted before the wait. The last run has no successor, so there the play-again
    // button ends the wait.
    int run = game->run_index();
    return advance_until([&] { return game->run_index() != run || game->play_again_button()->visible(); });
  }
  platform::ArrayRef list = questions({"cat", "dog", "fan", "hat", "pig", "sun"});
  std::shared_ptr<BCGManager> game;
};

TEST_F(BCGTest, TiltSteersTheManAndTheMarksCountTheRunsWonInThisPass) {
  game = start<BCGManager>("BCGManager", list);
  ASSERT_TRUE(game);
  EXPECT_EQ(std::vector<std::string>{"INITIALIZED"}, events);
  EXPECT_EQ(6, game->word_limit());
  // The side panel at the right edge, the play-again button hidden.
  EXPECT_NEAR(1024, game->side_panel()->x() + game->side_panel()->width(), 0.5);
  EXPECT_FALSE(game->play_again_button()->visible());
  ASSERT_TRUE(play_run(true));
  ASSERT_TRUE(play_run(false));
  ASSERT_TRUE(play_run(true));
  // Right, wrong, right gives 2 points.
  EXPECT_EQ(2, game->GetScore());
  auto zone = lendora::ui_links::find_as<platform::Container>(*game->side_panel(), "RewardZone");
  ASSERT_EQ(7, zone->num_children());
  EXPECT_EQ("2", zone->child_at(1)->name());
  EXPECT_EQ("3", zone->child_at(2)->name());
  EXPECT_EQ("", zone->child_at(4)->name());
  // The man never leaves the field sideways.
  advance_until([&] { return game->run_status() == 1 && game->game_layer()->num_children() == 4; });
  platform::device::set_acceleration(-3, 0);
  runtime.advance(1500);
  auto man = game->game_layer()->child_at(3);
  // The man's x is his centre, so half his width is added to get his right edge; 0.001 allows for
  // rounding.
  EXPECT_LE(man->x() + man->width() / 2, game->side_panel()->x() + 0.001);
  press(lendora::ui_links::find_child(*game->side_panel(), "backBtn"));
  // Two wins over the six words of the pass, not over the three runs played. The text shows full
  // double precision, so a different order of multiplying and dividing can change its last digits.
  EXPECT_EQ("33.333333333333336", percentage);
  EXPECT_EQ(0, game->num_children());
  // Nothing of the game runs any more.
  runtime.advance(5000);
  EXPECT_EQ(2u, events.size());
}

TEST_F(BCGTest, PhonicsLabelsTitleAndPlayAgainInTheSameOrder) {
  (*list)[0].record()->set("phonics", platform::make_array({"f", "ph"}));
  for (size_t i = 1; i < list->size(); ++i) (*list)[i].record()->set("phonics", "b (voiced)");
  // Makes game_text read the same key that the clouds now show; without it play_run could not tell
  // the right cloud.
  phonics = true;
  auto game1 = start<lendora::BCGManager1>("BCGManager1", list);
  game = game1;
  ASSERT_TRUE(game1->has_UpdateTitle());
  game1->UpdateTitle("Tilt left and right to land on the correct sound for each picture.");
  EXPECT_EQ("Tilt left and right to land on the correct sound for each picture.",
            lendora::ui_links::find_as<platform::TextField>(*game->side_panel(), "title")->text());
  std::vector<std::string> order;
  for (int run = 0; run < 6; ++run) {
    advance_until([&] { return game->game_layer()->num_children() >= 3; });
    // Noted during the first pass, so that the replay can be checked for keeping the order.
    order.push_back((*list)[static_cast<size_t>(game->run_index())].record()->get("word").text());
    ASSERT_TRUE(play_run(true));
  }
  ASSERT_TRUE(game->play_again_button()->visible());
  // The picture is dimmed at the end of a pass and must be back at full alpha in the next.
  EXPECT_NEAR(0.33, lendora::ui_links::find_child(*game->side_panel(), "picHolder")->alpha(), 1e-9);
  press(game->play_again_button());
  ASSERT_TRUE(advance_until([&] { return game->run_index() == 0; }));
  EXPECT_EQ(1, lendora::ui_links::find_child(*game->side_panel(), "picHolder")->alpha());
  EXPECT_EQ(0, game->GetScore());
  EXPECT_EQ(order[0], (*list)[0].record()->get("word").text());
  // The run's label is on one of the clouds (a list label joined by commas).
  std::string label = game_text((*list)[0].record());
  EXPECT_TRUE(cloud_text(1) == label || cloud_text(2) == label);
  bool seen_list = false;
  // The list may be in another order than it was built in, so the joined label "f,ph" is looked
  // for in the whole list instead of at index 0.
  for (const auto& q : *list) seen_list |= game_text(q.record()) == "f,ph";
  EXPECT_TRUE(seen_list);
  // Close during the voice: nothing more.
  press(lendora::ui_links::find_child(*game->side_panel(), "backBtn"));
  EXPECT_EQ("0", percentage);
  runtime.advance(5000);
  EXPECT_EQ(2u, events.size());
}

}  // namespace
}  // namespace lendora_test
