// The games launcher as a child meets it: logged in as ana, a book opened
// from the shelf, Play; the game list in rows with the child's last
// percentages, the taps that pick a set on a short list and on one that
// scrolls, the files loaded under the overlay, and stand-in games that keep
// the games' side of the contract, whose scores go to the sample service
// and into the local score file. Screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_2_v2_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

namespace fs = std::filesystem;
using lendora::main;
using lendora::menu_2_v2_class;

namespace {

const std::string kShelf = "main/container/menu_0_var/";
const std::string kStart = "main/container/p_box_var/p_box_var/button_container_var/btn_start_var";
const std::string kPlay = "main/container/menu_1_var/btn_play_var";

// ---- Stand-in games ------------------------------------------------------------------

struct Made {
  std::string class_name;
  lendora::GameArguments arguments;
  double progress = 0;  // the loading bar's share when the game was made
};
std::vector<Made> made;

// A quiz game: its Back reaches the launcher through its parent.
class StandInQuiz : public lendora::Screen {
 public:
  void finish(int question, int tries, double achieved, double max) {
    auto* parent = dynamic_cast<lendora::quiz_game_parent*>(parent_ptr());
    ASSERT_TRUE(parent);
    parent->score_calculator_function(question, tries, achieved, max,
                                      [parent](const std::string& d) { parent->process_score_function(d); });
  }
};

// An arcade game: reports "INITIALIZED" from inside Init and its percentage text at close.
class StandInArcade : public lendora::Screen, public lendora::arcade_game_contract {
 public:
  void Init(int, int, platform::ArrayRef objArray) override {
    made.back().arguments.loaded_array = objArray;
    Report(lendora::ManagerEvent::TYPE_INITIALIZED);
  }
  void close(const std::string& percentage) { Report(lendora::ManagerEvent::TYPE_ON_DESTROY, 0, percentage); }
};

// The percussion host: its score reaches the launcher through its parent.
class StandInMusic : public lendora::Screen {
 public:
  void finish(int scoring) {
    auto* parent = dynamic_cast<lendora::music_game_parent*>(parent_ptr());
    ASSERT_TRUE(parent);
    parent->get_score_from_KOBU_function(scoring);
  }
};

template <typename T>
lendora::GameMaker stand_in(const std::string& name) {
  return [name](const lendora::GameArguments& a) {
    auto overlay = main::instance->loading_overlay();
    made.push_back(Made{name, a, overlay->fill()->width() / overlay->full_length_var});
    return std::make_shared<T>();
  };
}

void register_stand_ins() {
  for (const char* name : {"BPGManager1", "BPGManager2", "BPGManager3", "BPGManager4", "ITTManager1",
                           "ITTManager2", "ITTManager4", "ITTManager6", "ITTManager7", "MTSManager1",
                           "MTSManager2", "SCGManager1", "SCGManager2", "TMQManager1", "SMGManager1"})
    menu_2_v2_class::extra_makers[name] = stand_in<StandInQuiz>(name);
  for (const char* name :
       {"SNGManager0", "SNGManager1", "SNGManager2", "PFGManager", "PFGManager1", "WBGManager", "WBGManager1",
        "BCGManager", "BCGManager1", "GCGManager0", "GCGManager1", "GCGManager2", "GCGManager3",
        "SSGManager0", "SSGManager1", "SSGManager2", "SSGManager3"})
    menu_2_v2_class::extra_makers[name] = stand_in<StandInArcade>(name);
  menu_2_v2_class::extra_makers[menu_2_v2_class::MUSIC_GAME] =
      stand_in<StandInMusic>(menu_2_v2_class::MUSIC_GAME);
}

// ---- The road --------------------------------------------------------------------------

class GamesRoad : public road::RoadTest {
 protected:
  void SetUp() override {
    road::RoadTest::SetUp();
    platform::storage::set_install_dir(build_paths::install);
    made.clear();
    register_stand_ins();
  }
  void TearDown() override {
    menu_2_v2_class::extra_makers.clear();
    made.clear();
    road::RoadTest::TearDown();
  }

  // Virtual time moves in small steps, real I/O runs between them; a
  // condition that holds ends the wait at once.
  bool until(cli::Session& s, const std::function<bool()>& done, int steps = 1500) {
    for (int i = 0; i < steps && !done(); ++i) {
      s.runtime().run_until(done, 20);
      if (!done()) s.wait(42);
    }
    return done();
  }

  static lendora::container& box() { return *main::instance->container_var; }
  static std::shared_ptr<menu_2_v2_class> launcher() {
    auto* app = main::instance;
    if (!app || !app->container_var || !app->container_var->menu_1_var) return nullptr;
    return std::dynamic_pointer_cast<menu_2_v2_class>(app->container_var->menu_1_var->intereactivity_var);
  }

  // The book of `cover` on shelf tab `tab` opened through its preview box, then Play.
  void open_games(cli::Session& s, int tab, const std::string& cover, const std::string& id) {
    ASSERT_EQ("", run(s, "wait 4100\ntap " + kShelf + "tab_" + std::to_string(tab) + "\ntap " + kShelf +
                             "holder_" + std::to_string(tab) + "/" + cover + "\nwait 600\n"));
    ASSERT_TRUE(box().held_bk_var);
    ASSERT_EQ(id, box().held_bk_var->text(lendora::statics::BOOKS_ID_STATICS).value_or(""));
    // A book whose pack is on the device opens at once, without a panel.
    if (!box().menu_1_var) {
      ASSERT_EQ("", run(s, "tap " + kStart + "\n"));
    }
    ASSERT_TRUE(until(s, [] { return main::instance->container_var->menu_1_var != nullptr; }));
    ASSERT_EQ("", run(s, "wait 1500\n"));
    play(s);
  }
  // A first start at this screen size on empty storage, logged in, the book's games open.
  std::unique_ptr<cli::Session> start_at(std::pair<int, int> size, int tab, const std::string& cover,
                                         const std::string& id) {
    fs::remove_all(storage);
    made.clear();
    auto session = open(cli::DeviceKind::android, size.first, size.second);
    log_in(*session);
    open_games(*session, tab, cover, id);
    return session;
  }
  void play(cli::Session& s) {
    ASSERT_EQ("", run(s, "tap " + kPlay + "\nwait 1000\n"));
    ASSERT_TRUE(launcher()) << "Play opens the games launcher";
  }
  void back(cli::Session& s) {
    auto l = launcher();
    auto button = lendora::ui_links::find_child(*l->side_panel_var, "btn_green_back_var");
    auto b = button->bounds_in(nullptr);
    ASSERT_EQ("", tap_at(s, b.x + b.width / 2, b.y + b.height / 2));
    ASSERT_EQ("", run(s, "wait 500\n"));
    EXPECT_FALSE(launcher());
  }
  cli::Outcome tap_at(cli::Session& s, double x, double y) {
    return run(s, "tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
  }
  platform::Rect row_box(size_t i) { return launcher()->row_items_var.at(i)->bounds_in(nullptr); }
  // A tap on a row, then its delays and the loading of its files until a game is there or nothing started.
  void tap_row(cli::Session& s, size_t i) {
    auto r = row_box(i);
    size_t before = made.size();
    ASSERT_EQ("", tap_at(s, r.x + r.width / 2, r.y + r.height / 2));
    settle_start(s, before);
  }
  void settle_start(cli::Session& s, size_t before) {
    ASSERT_TRUE(until(s, [&] { return made.size() > before || main::instance->clicks_allowed(); }));
    s.wait(100);
  }
  std::string score_text(size_t row) {
    auto bg = lendora::ui_links::find_child(*launcher()->row_items_var.at(row), "bg_var");
    return lendora::ui_links::find_as<platform::TextField>(*bg, "item_score_field_var")->text();
  }
  int score_frame(size_t row) {
    return lendora::ui_links::find_as<platform::Clip>(*launcher()->row_items_var.at(row), "score_bg_var")
        ->current_frame();
  }
  std::string row_name(size_t row) {
    return lendora::ui_links::find_as<platform::TextField>(*launcher()->row_items_var.at(row),
                                                           "item_name_field")
        ->text();
  }
  double fill_share() const {
    auto overlay = main::instance->loading_overlay();
    return overlay->fill()->width() / overlay->full_length_var;
  }
  std::string quiz_data() {
    auto text = platform::storage::read_file(storage / "xml/quiz_data.xml");
    return text ? *text : "";
  }
  std::vector<std::string> uploads() {
    std::vector<std::string> out;
    for (auto& r : service->requests())
      if (r.path.ends_with("saveMobileGameScore.php"))
        out.push_back(field(r, "gameID") + " " + field(r, "percent"));
    return out;
  }
  static std::string field(const lendora::tools::ReceivedRequest& r, const std::string& name) {
    auto it = r.fields.find(name);
    return it == r.fields.end() ? "" : it->second;
  }
  void fault(const std::string& rule_text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(rule_text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
  template <typename T>
  std::shared_ptr<T> game() {
    auto l = launcher();
    return l ? std::dynamic_pointer_cast<T>(l->game_var) : nullptr;
  }
  // The game is removed 1 s after its score was handled, and taps are free again.
  void expect_closed_a_second_later(cli::Session& s) {
    ASSERT_TRUE(launcher()->game_var);
    s.wait(900);
    EXPECT_TRUE(launcher()->game_var) << "still there before the second is over";
    s.wait(200);
    EXPECT_FALSE(launcher()->game_var);
    s.wait(600);
    EXPECT_TRUE(main::instance->clicks_allowed());
  }
};

// The Cat (101): the full game list, which scrolls; The Tree (203): four titles, a short list.
const int kCatTab = 0, kTreeTab = 1;
const std::pair<int, int> kSizes[] = {{1024, 768}, {2048, 1536}};
const std::string kCat = "cover_0_0", kTree = "cover_1_1";

}  // namespace

TEST_F(GamesRoad, RowsSetsAndTheSeededPercentagesOnAScrollingList) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    auto session = start_at({w, h}, kCatTab, kCat, "101");
    ASSERT_TRUE(launcher());
    auto l = launcher();
    ASSERT_TRUE(l->scrolling());
    // Twelve titles, their sets in one row each, and the percussion game.
    ASSERT_EQ(13u, l->row_items_var.size());
    EXPECT_EQ("Bubble Pop", row_name(0));
    EXPECT_EQ("It Takes Two", row_name(1));
    EXPECT_EQ("Music Time", row_name(12));
    EXPECT_EQ(4u, l->rows().sets[0].size());
    EXPECT_EQ(5u, l->rows().sets[1].size());
    // ana's 67 on Bubble Pop (1) shows; her 100 on It Takes Two (3) is a later set's.
    EXPECT_EQ("67%", score_text(0));
    EXPECT_EQ(2, score_frame(0));
    EXPECT_EQ("", score_text(1));
    EXPECT_EQ(1, score_frame(1));
    auto tag = lendora::ui_links::find_as<platform::TextField>(*l->side_panel_var, "activity_tag_var");
    EXPECT_EQ("Games", tag->text());
    ASSERT_EQ("", session->shot("games_scrolling_list_" + std::to_string(w)));
  }
}

TEST_F(GamesRoad, AShortListPlaysTheSetsInTurnAcrossRowsAlsoAfterBackAndPlayAgain) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    auto session = start_at({w, h}, kTreeTab, kTree, "203");
    ASSERT_TRUE(launcher());
    auto l = launcher();
    ASSERT_FALSE(l->scrolling());
    ASSERT_EQ(4u, l->row_items_var.size());
    EXPECT_EQ("Snap", row_name(0));
    EXPECT_EQ("Bubble Pop", row_name(1));
    EXPECT_EQ("Radovud Izidiv", row_name(2));
    EXPECT_EQ("The Minute Quiz", row_name(3));
    ASSERT_EQ("", session->shot("games_short_list_" + std::to_string(w)));
    if (w != 1024) continue;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(1, score_frame(i)) << "no score yet";

    // Three sets ("Snap" has three): 1, 2, 0 in turn, whichever row is tapped.
    std::vector<std::string> played;
    auto leave = [&] {
      // Each game left at once: the quiz before its first try, the arcade with a score.
      if (auto quiz = game<StandInQuiz>()) quiz->finish(0, 1, 0, 3);
      if (auto arcade = game<StandInArcade>()) arcade->close("50");
      ASSERT_TRUE(until(*session, [&] { return !launcher()->game_var; }));
      session->wait(700);
    };
    for (size_t row : {1u, 0u}) {
      tap_row(*session, row);
      ASSERT_FALSE(made.empty());
      played.push_back(made.back().class_name);
      leave();
    }
    back(*session);
    play(*session);
    for (size_t row : {2u, 1u, 3u}) {
      tap_row(*session, row);
      ASSERT_FALSE(made.empty());
      played.push_back(made.back().class_name);
      leave();
    }
    EXPECT_EQ(
        (std::vector<std::string>{"BPGManager2", "SNGManager2", "PFGManager", "BPGManager2", "TMQManager1"}),
        played);
  }
}

TEST_F(GamesRoad, AScrollingListDrawsItsSetAndTakesOnlyTapsOnRows) {
  auto session = open();
  log_in(*session);
  open_games(*session, kCatTab, kCat, "101");
  auto r = row_box(1);
  double x = r.x + r.width / 2, y = r.y + r.height / 2;
  auto press_release = [&](double px, double py, double dy) {
    return run(*session, "press " + std::to_string(px) + " " + std::to_string(py) + "\nmove " +
                             std::to_string(px) + " " + std::to_string(py + dy) + "\nrelease\n");
  };
  // 4 px is a drag: nothing starts (the list moved, so it goes back first).
  ASSERT_EQ("", press_release(x, y, 4));
  session->wait(400);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(main::instance->clicks_allowed());
  launcher()->list_var->set_y(0);
  // Between two rows: nothing starts and the overlay goes.
  double gap = r.y + r.height + 2;
  ASSERT_EQ("", press_release(x, gap, 0));
  session->wait(400);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(main::instance->clicks_allowed());
  // 3 px is a tap: the seeded source draws the set of It Takes Two.
  std::vector<int> drawn;
  for (uint64_t seed : {7u, 7u, 11u, 12u, 13u}) {
    session->runtime().random().seed(seed);
    size_t before = made.size();
    ASSERT_EQ("", press_release(x, y, 3));
    settle_start(*session, before);
    ASSERT_EQ(before + 1, made.size());
    const auto& sets = launcher()->rows().sets[1];
    int index =
        static_cast<int>(std::find(sets.begin(), sets.end(), launcher()->chosen_activity()) - sets.begin());
    ASSERT_LT(index, 4) << "drawn from 0 to gameset - 1";
    EXPECT_EQ(index, launcher()->current_set());
    EXPECT_EQ("ITTManager" + std::string(1, "12467"[index]), made.back().class_name);
    drawn.push_back(index);
    game<StandInQuiz>()->finish(0, 1, 0, 3);
    session->wait(1000);
  }
  EXPECT_EQ(drawn[0], drawn[1]) << "the same seed draws the same set";
  EXPECT_GT(std::set<int>(drawn.begin(), drawn.end()).size(), 1u);
}

TEST_F(GamesRoad, GamesGetTheirRecordsUnderTheOverlaysProgress) {
  for (auto [w, h] : kSizes) {
    SCOPED_TRACE(w);
    auto session = start_at({w, h}, kTreeTab, kTree, "203");
    ASSERT_TRUE(launcher());
    // Snap (1) first: the loading overlay over the list, its bar moving.
    auto r = row_box(0);
    ASSERT_EQ("", tap_at(*session, r.x + r.width / 2, r.y + r.height / 2));
    EXPECT_FALSE(main::instance->clicks_allowed());
    ASSERT_EQ("", run(*session, "wait 100\n"));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(0.0, fill_share()) << "at 0 until the files come";
    ASSERT_EQ("", session->shot("games_loading_" + std::to_string(w)));
    settle_start(*session, 0);
    // The files' progress reached the overlay's bar before the game was made.
    EXPECT_EQ(1.0, made.at(0).progress);
    ASSERT_EQ(1u, made.size());
    if (w != 1024) continue;

    // Snap type 2 by the turn: the first question of each label, shuffled, every key there.
    auto& snap = made[0];
    EXPECT_EQ("SNGManager1", snap.class_name);
    ASSERT_EQ(5u, snap.arguments.loaded_array->size()) << "ee, og, at and the two lists of sh,ch";
    for (auto& v : *snap.arguments.loaded_array) {
      auto q = v.record();
      std::string word = q->text("word").value_or("");
      EXPECT_TRUE(q->has("pic")) << word;
      EXPECT_TRUE(q->has("vo")) << word;
      EXPECT_TRUE(q->has("l_vo")) << word;
      if (word == "ship" || word == "chip") {
        EXPECT_EQ(2u, q->get("phonics").array()->size());
      }
    }
    game<StandInArcade>()->close("100");
    ASSERT_TRUE(until(*session, [&] { return !launcher()->game_var; }));
    session->wait(700);

    // Snap (3) by the turn: one mini pack per label, two words each, with the label's sound.
    tap_row(*session, 0);
    ASSERT_EQ(2u, made.size());
    EXPECT_EQ("SNGManager2", made[1].class_name);
    auto packs = made[1].arguments.loaded_array;
    ASSERT_EQ(4u, packs->size());
    std::set<std::string> labels;
    for (auto& p : *packs) {
      auto pack = p.record();
      labels.insert(pack->text("phonics").value_or(""));
      EXPECT_EQ(2u, pack->get("word_list").array()->size()) << pack->text("phonics").value_or("");
      EXPECT_TRUE(pack->has("phonics_vo"));
    }
    EXPECT_EQ((std::set<std::string>{"-ee", "-og", "sh,ch", "-at"}), labels);
    game<StandInArcade>()->close("100");
    ASSERT_TRUE(until(*session, [&] { return !launcher()->game_var; }));
    session->wait(700);

    // Bubble Pop (1): the first question of each label and both heading groups.
    tap_row(*session, 1);
    ASSERT_EQ(3u, made.size());
    EXPECT_EQ("BPGManager1", made[2].class_name);
    EXPECT_EQ(5u, made[2].arguments.loaded_array->size());
    ASSERT_EQ(2u, made[2].arguments.header_array->size()) << "two heading groups";
    EXPECT_EQ(2, made[2].arguments.numTries);
    EXPECT_TRUE(made[2].arguments.randomize_question);
    game<StandInQuiz>()->finish(0, 1, 0, 3);
    session->wait(1000);
  }
}

TEST_F(GamesRoad, ScoresAreSentStoredAndShownByTheirRules) {
  auto session = open();
  log_in(*session);
  open_games(*session, kTreeTab, kTree, "203");
  service->clear_requests();
  // Bubble Pop is row 1; the turn gives set 1 first (Bubble Pop (2), id 20305), then 2, then 0.
  struct Case {
    const char* name;
    size_t row;
    std::function<void()> finish;
    std::string sent;  // "" nothing
  };
  const Case cases[] = {
      {"quiz early exit", 1, [&] { game<StandInQuiz>()->finish(0, 1, 0, 3); }, ""},
      {"quiz 2 of 3", 1, [&] { game<StandInQuiz>()->finish(2, 1, 2, 3); }, "20306 67"},
      {"arcade 66.666", 0, [&] { game<StandInArcade>()->close("66.666666667"); }, "20301 66"},
      {"arcade NaN", 0, [&] { game<StandInArcade>()->close("NaN"); }, "20302 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->clear_requests();
    tap_row(*session, c.row);
    ASSERT_TRUE(launcher()->game_var);
    c.finish();
    if (c.sent.empty()) {
      EXPECT_FALSE(launcher()->game_var) << "closed at once";
      session->wait(1500);
      EXPECT_TRUE(uploads().empty());
      continue;
    }
    ASSERT_TRUE(until(*session, [&] { return !uploads().empty(); }));
    EXPECT_EQ(std::vector<std::string>{c.sent}, uploads());
    std::string id = c.sent.substr(0, 5);
    ASSERT_TRUE(until(*session, [&] { return quiz_data().find("id=\"" + id + "\"") != std::string::npos; }));
    EXPECT_NE(std::string::npos,
              quiz_data().find("id=\"" + id + "\" percentage=\"" + c.sent.substr(6) + "\" updated=\"true\""));
    expect_closed_a_second_later(*session);
  }
}

TEST_F(GamesRoad, ARefusedOrDroppedUploadIsKeptAndResentAfterTheNextOk) {
  auto session = open();
  log_in(*session);
  open_games(*session, kTreeTab, kTree, "203");
  // Snap: sets 1 (500), 2 (a drop), 0 (OK, re-sending both).
  struct Case {
    const char* fault;
    std::string id;
  } cases[] = {{"saveMobileGameScore.php:status=500", "20302"},
               {"saveMobileGameScore.php:drop", "20303"},
               {"", "20301"}};
  int percentage = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    service->faults().clear();
    if (*c.fault) fault(c.fault);
    service->clear_requests();
    tap_row(*session, 0);
    game<StandInArcade>()->close(std::to_string(percentage));
    std::string record = "id=\"" + c.id + "\" percentage=\"" + std::to_string(percentage) + "\" updated=\"" +
                         (*c.fault ? "false" : "true") + "\"";
    ASSERT_TRUE(until(*session, [&] { return quiz_data().find(record) != std::string::npos; }))
        << quiz_data();
    // The row shows its first set's percentage only: Snap (1)'s, once it has one.
    EXPECT_EQ(c.id == "20301" ? "30%" : "", score_text(0));
    expect_closed_a_second_later(*session);
    percentage += 10;
  }
  // The two unsent ones went again with the OK, and are now kept as sent by the service.
  auto sent = uploads();
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ((std::vector<std::string>{"20301 30", "20302 10", "20303 20"}), sent);
  EXPECT_EQ("30%", score_text(0)) << "Snap (1) is the row's first set";
}

TEST_F(GamesRoad, PercussionZeroIsNeitherSentNorStored) {
  auto session = open();
  log_in(*session);
  open_games(*session, kCatTab, kCat, "101");
  service->clear_requests();
  // Music Time is the last row, below the screen: the list is dragged up first.
  auto first = row_box(0);
  ASSERT_EQ("", run(*session, "drag " + std::to_string(first.x + 20) + " " + std::to_string(first.y + 20) +
                                  " to " + std::to_string(first.x + 20) + " -3000\nwait 300\n"));
  tap_row(*session, 12);
  ASSERT_EQ(menu_2_v2_class::MUSIC_GAME, made.back().class_name);
  std::string before = quiz_data();
  game<StandInMusic>()->finish(0);
  expect_closed_a_second_later(*session);
  EXPECT_TRUE(uploads().empty());
  EXPECT_EQ(before, quiz_data());
}

// A book whose pack is on the device opens at once, without its panel: after
// the book menu's Back it opens again on its first record, and in a later
// session it is read anew from its stored files, here damaged.
TEST_F(GamesRoad, ADamagedGameListStartsWhatItCanAndKeepsNoScoreWithoutId) {
  auto session = open();
  log_in(*session);
  open_games(*session, kTreeTab, kTree, "203");
  back(*session);
  ASSERT_EQ("", run(*session, "tap main/container/menu_1_var/btn_back_var\nwait 1000\n"));
  EXPECT_FALSE(box().p_box_var) << "the book menu's Back closes the box";
  open_games(*session, kTreeTab, kTree, "203");
  EXPECT_FALSE(box().p_box_var->p_box_var) << "no panel for a book on the device";
  EXPECT_EQ(4u, launcher()->row_items_var.size());
  EXPECT_EQ(1u, box().book_packs_array_var->size()) << "one record per book";
  session.reset();

  // The stored pack changed under the application: The Minute Quiz without
  // its id, a question whose picture is gone, one whose voice climbs out.
  fs::path list = storage / "pack_k2u3/activities_list.xml";
  auto text = platform::storage::read_file(list);
  ASSERT_TRUE(text);
  std::string xml = *text;
  auto replace = [&](const std::string& from, const std::string& to) {
    size_t at = xml.find(from, xml.find("The Minute Quiz"));
    ASSERT_NE(std::string::npos, at) << from;
    xml.replace(at, from.size(), to);
  };
  size_t quiz = xml.find("name=\"The Minute Quiz\"");
  ASSERT_NE(std::string::npos, quiz);
  size_t open_tag = xml.rfind("<activity", quiz);
  size_t id = xml.find("id=\"", open_tag);
  xml.erase(id, xml.find('"', id + 4) + 2 - id);
  replace("wholevoname=\"tree\"", "wholevoname=\"../tree\"");
  replace("wholevoname=\"bee\"", "wholevoname=\"../bee\"");
  ASSERT_TRUE(platform::storage::write_file(list, xml));
  fs::remove(storage / "pack_k2u3/game_assets/pic/frog.png");
  fs::remove(storage / "pack_k2u3/game_assets/pic/dog.png");

  // The next start goes to the shelf of the user it kept.
  session = open();
  ASSERT_EQ("", run(*session, "wait 4500\nexpect main/container visible\n"));
  open_games(*session, kTreeTab, kTree, "203");
  service->clear_requests();
  tap_row(*session, 3);
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ("TMQManager1", made[0].class_name);
  // One question of each label: of "og" without its picture, of "ee" without its voice.
  std::set<std::string> labels;
  for (auto& v : *made[0].arguments.loaded_array) {
    auto q = v.record();
    std::string word = q->text("word").value_or("");
    labels.insert(q->get("phonics").text());
    bool og = word == "frog" || word == "dog", ee = word == "tree" || word == "bee";
    EXPECT_EQ(!og, q->has("pic")) << word << ": a missing picture leaves its key unset";
    EXPECT_EQ(!ee, q->has("vo")) << word << ": a name with \"..\" is not loaded";
  }
  EXPECT_TRUE(labels.count("og") && labels.count("ee"));
  std::string before = quiz_data();
  game<StandInQuiz>()->finish(2, 1, 2, 3);
  expect_closed_a_second_later(*session);
  session->wait(500);
  EXPECT_TRUE(uploads().empty()) << "nothing posted without an id";
  EXPECT_EQ(before, quiz_data()) << "nor stored";
}
