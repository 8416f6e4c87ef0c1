// It Takes Two as a child plays it, against the sample service: ana logs
// in, opens book 102, taps Play and one of the game's rows, then turns two
// cards at a time (the test knows which cards hold a pair, as a child who
// remembers them does). The percentage Back hands over goes to the service,
// into xml/quiz_data.xml and onto the row.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"
#include "tests/app/play_package/preschool/activity_ittakestwo/itt_play.h"
#include "tests/road/game_list_road.h"

namespace {

using lendora::ITTManager1;
using lendora::ITTManager4;
using lendora::ITTManager7;
using lendora::main;

class ItTakesTwoRoad : public road::GameListRoad, protected lendora_test::ITTPlay {
 protected:
  void tap(const platform::DisplayObject& o) override {
    auto box = o.bounds_in(nullptr);
    EXPECT_EQ("", run(*session, "tap " + std::to_string(box.x + box.width / 2) + " " +
                                    std::to_string(box.y + box.height / 2) + "\n"));
  }
  void wait(double seconds) override { session->wait(seconds * 1000); }

  // The game of the row `name` of book 102's list, built and its cards dealt.
  template <class Game>
  std::shared_ptr<Game> start(const std::string& name, int w = 1024, int h = 768) {
    open_launcher("102", w, h);
    if (HasFatalFailure()) return nullptr;
    return again<Game>(name);
  }
  template <class Game>
  std::shared_ptr<Game> again(const std::string& name) {
    row = row_of(name);
    auto game = start_game<Game>(name);
    if (game) {
      // Dealt, and the loading overlay gone.
      EXPECT_TRUE(wait_for([&] { return cards_dealt(*game) == game->num_cards_var; }));
      EXPECT_TRUE(wait_for([&] { return main::instance->clicks_allowed(); }));
      wait(0.3);
      EXPECT_EQ(6u, game->loaded_array_var.size()) << "the launcher hands over six questions";
    }
    return game;
  }
  // Every pair of every question, Next after each; Replay shows at the end.
  void find_every_pair(const ITTManager& g) {
    for (;;) {
      if (g.peek_time_var > 0) wait(g.peek_time_var + 0.6);
      match_all(g);
      if (!g.btn_next_var->visible()) break;
      tap(*g.btn_next_var);
      wait(0.1);
    }
    EXPECT_EQ(5, g.current_id_var);
    EXPECT_TRUE(g.btn_replay_var->visible());
  }
  void back(const ITTManager& g) { tap(*g.btn_back_var); }
  // Whether the shared voice channel plays `sound` now.
  static bool playing(const std::shared_ptr<platform::Sound>& sound) {
    return sound && main::sound_channel_var && main::sound_channel_var->playing() &&
           main::sound_channel_var->sound() == sound;
  }
  static bool plays_one_of(const platform::Array& voices) {
    for (const auto& v : voices)
      if (playing(v.object<platform::Sound>())) return true;
    return false;
  }

  int row = -1;
};

TEST_F(ItTakesTwoRoad, EveryPairFoundInTypesOneFourAndSevenSendsAndKeeps100) {
  struct Case {
    std::string name;
    int type;
  };
  bool first = true;
  for (const Case& c :
       {Case{"It Takes Two (1)", 1}, Case{"It Takes Two (3)", 4}, Case{"It Takes Two (5)", 7}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<lendora::ITTManager> g;
    if (first)
      g = start<lendora::ITTManager>(c.name);
    else
      g = again<lendora::ITTManager>(c.name);
    first = false;
    ASSERT_TRUE(g);
    EXPECT_EQ(c.type, g->type_var.type);
    EXPECT_EQ(std::to_string(c.type), launcher()->chosen_activity().attr("type"));
    find_every_pair(*g);
    EXPECT_EQ(6 * g->pairs_per_question(), g->matched_pairs_var);
    service->clear_requests();
    back(*g);
    expect_kept("100", row);
    if (HasFatalFailure()) return;
  }
}

TEST_F(ItTakesTwoRoad, TheLettersPairACapitalWithASmallLetterAndSayTheLettersName) {
  auto g = start<ITTManager7>("It Takes Two (5)");
  ASSERT_TRUE(g);
  std::set<std::string> letters;
  for (const auto& entry : g->loaded_array_var) {
    std::string letter = lendora::quiz_game_frame::word_of(entry.record());
    letters.insert(letter);
    EXPECT_TRUE(g->get_snd_function(letter)) << "the name of " << letter << " is spoken";
  }
  EXPECT_EQ((std::set<std::string>{"a", "b", "c", "d", "e", "f"}), letters);
  // Each pair on the board: one card says the letter in capitals, its partner small.
  for (int i = 0; i < cards_dealt(*g); ++i) {
    auto shown = [&](int k) {
      auto box = std::dynamic_pointer_cast<platform::Clip>(g->display_bag_var[static_cast<size_t>(k)]);
      auto field = box ? box->child_as<platform::TextField>("word_var") : nullptr;
      return field ? field->text() : std::string("?");
    };
    std::string letter = name_at(*g, i);
    std::set<std::string> faces = {shown(i), shown(partner(*g, i))};
    std::string upper = letter;
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    EXPECT_EQ((std::set<std::string>{letter, upper}), faces) << letter;
  }
  // A pair found: praise, then the letter's name.
  int i = first_open(*g);
  auto name = g->get_snd_function(name_at(*g, i));
  tap_card(*g, i);
  wait(0.8);
  tap_card(*g, partner(*g, i));
  bool said = false;
  for (int t = 0; t < 4000 && !said; t += 50) {
    wait(0.05);
    said = playing(name);
  }
  EXPECT_TRUE(said);
}

TEST_F(ItTakesTwoRoad, AMissTurnsBackAndALastMissShowsThePairGreyWithItsWordThenBackSends84) {
  auto g = start<ITTManager1>("It Takes Two (1)");
  ASSERT_TRUE(g);
  ASSERT_EQ(2, g->current_tries());
  // A miss with a try left: both cards missed, then turned back, the try-again voice.
  int mate = partner(*g, 0);
  int other = miss(*g, 0);
  EXPECT_EQ(lendora::ITTStatic::CARD_MISSED, frame(*g, 0));
  EXPECT_EQ(lendora::ITTStatic::CARD_MISSED, frame(*g, other));
  EXPECT_EQ(1, g->current_tries());
  bool try_again = false;
  for (int t = 0; t < 1600; t += 50) {
    wait(0.05);
    try_again = try_again || plays_one_of(lendora::statics::misc_try_again_sound_var);
  }
  EXPECT_EQ(lendora::ITTStatic::CARD_BACK, frame(*g, 0));
  EXPECT_EQ(lendora::ITTStatic::CARD_BACK, frame(*g, other));
  EXPECT_EQ(0, g->display_bag_var[0]->alpha());
  EXPECT_TRUE(g->card_listened(*g->card(0)));
  ASSERT_TRUE(wait_for([&] {
    try_again = try_again || plays_one_of(lendora::statics::misc_try_again_sound_var);
    return main::instance->clicks_allowed();
  }));
  EXPECT_TRUE(try_again);

  // The last miss: the partner of the first card turns up, the pair shakes
  // and goes grey, its word is said; the second card turns back.
  other = miss(*g, 0);
  EXPECT_EQ(0, g->current_tries());
  auto mate_card = g->card(mate);
  double rest_x = mate_card->x();
  auto word = g->get_snd_function(name_at(*g, 0));
  bool shaken = false, said = false;
  for (int t = 0; t < 15000 && !(said && grey(*mate_card)); t += 50) {
    wait(0.05);
    shaken = shaken || mate_card->x() != rest_x;
    said = said || playing(word);
  }
  EXPECT_TRUE(shaken);
  EXPECT_TRUE(said);
  for (int k : {0, mate}) {
    EXPECT_EQ(lendora::ITTStatic::CARD_FACE, frame(*g, k));
    EXPECT_TRUE(grey(*g->card(k)));
    EXPECT_TRUE(grey(*g->display_bag_var[static_cast<size_t>(k)]));
    EXPECT_EQ(1, g->display_bag_var[static_cast<size_t>(k)]->alpha());
  }
  EXPECT_NEAR(rest_x, mate_card->x(), 1e-9);
  ASSERT_TRUE(wait_for([&] { return main::instance->clicks_allowed(); }));
  EXPECT_EQ(lendora::ITTStatic::CARD_BACK, frame(*g, other));
  EXPECT_FALSE(grey(*g->display_bag_var[static_cast<size_t>(other)]));
  EXPECT_FALSE(g->btn_next_var->visible());

  // The other pair ends the question; then every pair of the five others:
  // 11 pairs of 12, five questions' worth of six.
  match(*g, other);
  ASSERT_TRUE(g->btn_next_var->visible());
  tap(*g->btn_next_var);
  find_every_pair(*g);
  EXPECT_EQ(11, g->matched_pairs_var);
  service->clear_requests();
  back(*g);
  expect_kept(std::to_string(main::score_string_to_percent_function("5/6")), row);
}

TEST_F(ItTakesTwoRoad, TypeFourCardsWaitForThePeekWhichLaterLocksBackToo) {
  auto g = start<ITTManager4>("It Takes Two (3)");
  ASSERT_TRUE(g);
  wait(1);
  // The first peek: every card face up; a tap on one turns nothing.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lendora::ITTStatic::CARD_FACE, frame(*g, i));
  tap_card(*g, 0);
  wait(0.6);
  EXPECT_TRUE(g->card_listened(*g->card(0)));
  EXPECT_TRUE(g->pair_bag_var.empty());
  ASSERT_TRUE(wait_for([&] { return frame(*g, 0) == lendora::ITTStatic::CARD_BACK; }, 4000));
  wait(0.6);
  tap_card(*g, 0);
  EXPECT_FALSE(g->card_listened(*g->card(0)));
  EXPECT_EQ(1u, g->pair_bag_var.size());
  wait(0.8);
  tap_card(*g, partner(*g, 0));
  wait(1.85);
  match_all(*g);
  ASSERT_TRUE(g->btn_next_var->visible());
  // A later peek: neither the cards nor Back answer until it is over.
  tap(*g->btn_next_var);
  wait(1);
  EXPECT_EQ(1, g->current_id_var);
  tap_card(*g, 0);
  tap(*g->btn_back_var);
  wait(0.5);
  EXPECT_TRUE(g->card_listened(*g->card(0)));
  EXPECT_EQ(g, launcher()->game_var);
  EXPECT_EQ(0, requests_to("saveMobileGameScore.php"));
  wait(2.1);
  tap_card(*g, 0);
  EXPECT_FALSE(g->card_listened(*g->card(0)));
}

TEST_F(ItTakesTwoRoad, BackDuringTheFirstPeekClosesTheGameWithoutAScore) {
  auto g = start<ITTManager4>("It Takes Two (3)");
  ASSERT_TRUE(g);
  wait(1);
  ASSERT_EQ(lendora::ITTStatic::CARD_FACE, frame(*g, 0));
  service->clear_requests();
  std::string before = quiz_data();
  back(*g);
  wait(0.1);
  EXPECT_FALSE(launcher()->game_var);
  wait(1.5);
  EXPECT_EQ(0, requests_to("saveMobileGameScore.php"));
  EXPECT_EQ(before, quiz_data());
  EXPECT_EQ("none", stored());
}

TEST_F(ItTakesTwoRoad, AScoreRequestCutShortIsStoredNotUploaded) {
  auto g = start<ITTManager7>("It Takes Two (5)");
  ASSERT_TRUE(g);
  find_every_pair(*g);
  fault("saveMobileGameScore.php:drop");
  back(*g);
  ASSERT_TRUE(wait_for([&] { return stored() == "100 false"; })) << stored();
  EXPECT_NE(std::string::npos, quiz_data().find("updated=\"false\"")) << quiz_data();
  session->wait(1500);
  EXPECT_FALSE(launcher()->game_var);
}

// The letter pairs as the session draws them: face down, a pair found and a
// pair turned, at both screen sizes.
TEST_F(ItTakesTwoRoad, LetterShotsAtBothSizes) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(w);
    std::filesystem::remove_all(storage);
    auto g = start<ITTManager7>("It Takes Two (5)", w, h);
    ASSERT_TRUE(g);
    std::string size = "_" + std::to_string(w);
    ASSERT_EQ("", run(*session, "shot it_takes_two_road_letters_face_down" + size + "\n"));
    int i = first_open(*g);
    match(*g, i);
    int k = first_open(*g);
    tap_card(*g, k);
    wait(0.6);
    ASSERT_EQ("", run(*session, "shot it_takes_two_road_letters_found" + size + "\n"));
    session.reset();
  }
}

}  // namespace
