// The percussion game on the sample unit of book 101 (its real song, beat
// file and lyrics clip), hosted as the games launcher hosts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/error_package/error_container_class.h"
#include "app/misc_package/loading.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/percussion_game/preschool_music_game.h"
#include "build_paths.h"
#include "platform/display/stage.h"
#include "platform/storage/storage.h"
#include "tests/app/activity_fixture.h"

namespace {

using lendora::KOBUGlobal;
using lendora::KOBUManager;

// Stands where the games launcher stands: it keeps what the host hands it.
class MusicLauncher : public lendora::Screen, public lendora::music_game_parent {
 public:
  // Keeps each call in order, so a comparison with a one-element list proves both the score and
  // that it was handed over once.
  void get_score_from_KOBU_function(int scoring) override { scores.push_back(scoring); }
  std::vector<int> scores;
};

// Drives the game through real touches on the stage and a virtual clock. A test calls launch(),
// which also waits for loading unless told not to, then start() for the song's zero time, then
// advance_to() and finger() for each tap. Times are in milliseconds.
class PercussionGame : public lendora_test::ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    platform::storage::set_install_dir(build_paths::install);
  }

  // Opens book 101 and the game; `prepare` may change the unit's files first.
  void launch(const std::function<void()>& prepare = {}, bool wait = true) {
    // The book is opened first so that the unit's files are there for `prepare` to change, and
    // `prepare` runs before the game is made so that the game loads the changed files.
    open_book("101", 1, 1);
    if (prepare) prepare();
    launcher = std::make_shared<MusicLauncher>();
    app->add_child(launcher);
    app->show_loading_function();
    const auto* maker = lendora::find_game("preschool_music_game");
    ASSERT_NE(nullptr, maker);
    made = (*maker).make(lendora::GameArguments{});
    host = std::dynamic_pointer_cast<lendora::preschool_music_game>(made);
    ASSERT_TRUE(host);
    // One test launches several times, so statuses left from the previous round must go before the
    // new game reports.
    statuses.clear();
    launcher->add_child(host);
    ASSERT_TRUE(host->game());
    game = host->game();
    // Loading ends later, so a listener added here still receives COMPLETE or ERROR.
    game->status_events().add_listener(lendora::ManagerEvent::STATUS, [this](const lendora::ManagerEvent& e) {
      statuses.push_back(e.METype());
    });
    if (wait) ready();
  }
  void ready() {
    // A unit that fails to load never sets loaded(); the host drops its game instead, and without
    // that second condition the wait would not end on a failure.
    wait_real([&] { return game->loaded() || !host->game(); });
    runtime.drain();
    // The overlay goes a moment after the game shows.
    runtime.advance(200);
  }
  void finger(const platform::DisplayObject& o) {
    // The bounds are taken in stage coordinates and the touch lands in their centre, so it goes
    // through the stage's own hit testing instead of calling a handler.
    auto r = o.bounds_in(nullptr);
    stage->touch_begin(1, r.x + r.width / 2, r.y + r.height / 2);
    stage->touch_end(1, r.x + r.width / 2, r.y + r.height / 2);
    runtime.drain();
  }
  void advance_to(double virtual_ms) {
    double now = static_cast<double>(runtime.now_us()) / 1000;
    // A time already reached leaves the clock alone, so two notes due at the same moment can be
    // tapped one after the other.
    if (virtual_ms > now) runtime.advance(virtual_ms - now);
  }
  double now() const { return static_cast<double>(runtime.now_us()) / 1000; }
  // Returns the virtual time of the tap; adding a note's time to it gives the moment that note is
  // due.
  double start() {
    finger(*game->startBtn);
    return now();
  }
  std::string beat_path() const { return (root / "KOBU/l1/u1/1_1_1.xml").string(); }

  std::shared_ptr<MusicLauncher> launcher;
  std::shared_ptr<platform::DisplayObject> made;
  std::shared_ptr<lendora::preschool_music_game> host;
  // Held here as well as by the host, so that a test can still look at the game after the host has
  // let go of it.
  std::shared_ptr<KOBUManager> game;
  std::vector<std::string> statuses;
};

TEST_F(PercussionGame, LoadsThenStandsReady) {
  // Stops before ready() so that the state between Init and the end of loading can be checked.
  launch({}, false);
  // Nothing is reported inside Init, and the game is shown only when loaded.
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(nullptr, game->parent_ptr());
  EXPECT_EQ(platform::TouchMode::touch_point, stage->touch_mode());
  ready();
  ASSERT_EQ(std::vector<std::string>{"COMPLETE"}, statuses);
  EXPECT_EQ(host.get(), game->parent_ptr());
  EXPECT_FALSE(stage->input_locked());

  // The layers in order.
  std::vector<platform::DisplayObject*> order;
  for (auto& c : game->children()) order.push_back(c.get());
  // Comparing the whole list also catches an extra child; the pads and instrument buttons are not
  // direct children of the game.
  std::vector<platform::DisplayObject*> want = {
      game->background.get(), game->leftBoard.get(), game->rightBoard.get(),   game->whiteStrip.get(),
      game->lyrics.get(),     game->top.get(),       game->progressText.get(), game->againBtn.get(),
      game->startBtn.get(),   game->closeBtn.get()};
  EXPECT_EQ(want, order);

  EXPECT_TRUE(game->startBtn->visible());
  EXPECT_FALSE(game->againBtn->visible());
  EXPECT_TRUE(game->leftInsBtn->visible() && game->rightInsBtn->visible());
  EXPECT_NE(game->leftInsIndex, game->rightInsIndex);
  // Instrument indexes count from 0 and frames from 1, so index 2 shows frame 3.
  EXPECT_EQ(game->leftInsIndex + 1, game->leftPad->current_frame());
  EXPECT_EQ(game->rightInsIndex + 1, game->rightPad->current_frame());
  EXPECT_EQ(1, game->lyrics->current_frame());
  EXPECT_EQ("0", game->progressText->text());
  // The notes due in the first 3 s stand where they will be at position 0.
  auto beat = KOBUGlobal::ReadBeatFile(beat_path());
  ASSERT_TRUE(beat);
  for (auto* board : {game->leftBoard.get(), game->rightBoard.get()}) {
    // The comparison is strict: a note due at exactly 3000 ms is not yet placed. One due at 750 ms
    // stands at fraction (3000 - 750) / 3000 = 0.75 of its path.
    int due = static_cast<int>(
        std::count_if(board->timings().begin(), board->timings().end(), [](double t) { return t < 3000; }));
    ASSERT_GT(due, 0);
    EXPECT_EQ(due, board->noteStartIndex);
    auto first = board->note(0);
    ASSERT_TRUE(first);
    auto at =
        lendora::KOBUNote::Placement(board->startPoint, board->endPoint, (3000 - board->timings()[0]) / 3000);
    EXPECT_NEAR(at.x, first->x(), 1e-6);
    EXPECT_NEAR(at.y, first->y(), 1e-6);
  }
  // In the untouched unit every note can be reached, so none is left out of the count.
  EXPECT_EQ(static_cast<int>(beat->left.size() + beat->right.size()), game->numOfNotes);

  // A pad before Start sounds and misses: the bar is red for 150 ms.
  ASSERT_TRUE(game->soundList[game->leftInsIndex]);
  finger(*game->leftPad);
  EXPECT_EQ(0, game->score);
  EXPECT_TRUE(game->progress_bar_red());
  EXPECT_EQ(0.5, game->progressBar->color_transform().green_multiplier);
  runtime.advance(160);
  EXPECT_FALSE(game->progress_bar_red());
  EXPECT_EQ(1, game->progressBar->color_transform().green_multiplier);
  // A second miss restarts it: normal again 150 ms after the last miss.
  finger(*game->leftPad);
  // With the first miss at 0 and the second at 100, the check at 200 would find the bar normal if
  // the first timer still ran. At 260, 160 ms after the second miss, it must be normal.
  runtime.advance(100);
  finger(*game->rightPad);
  runtime.advance(100);
  EXPECT_TRUE(game->progress_bar_red());
  EXPECT_EQ(0, game->score);
  runtime.advance(60);
  EXPECT_FALSE(game->progress_bar_red());

  // The instrument button cycles, 4 back to 0; the pads may then share one.
  auto click = [&](platform::DisplayObject& o) {
    // The instrument buttons are worked with a tap, whereas the pads take a touch that begins and
    // ends.
    auto r = o.bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
    runtime.drain();
  };
  while (game->leftInsIndex != 4) click(*game->leftInsBtn);
  EXPECT_EQ(5, game->leftPad->current_frame());
  click(*game->leftInsBtn);
  EXPECT_EQ(0, game->leftInsIndex);
  EXPECT_EQ(1, game->leftPad->current_frame());
  // Pressed frames while a finger is down.
  auto r = game->leftPad->bounds_in(nullptr);
  // The touch is held open between the two checks: instrument 0 shows frame 6 while pressed and
  // frame 1 once released.
  stage->touch_begin(2, r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(6, game->leftPad->current_frame());
  stage->touch_end(2, r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(1, game->leftPad->current_frame());
}

TEST_F(PercussionGame, TappingEveryDrumOnItsOnsetHitsEveryNoteAndHandsOver100) {
  launch();
  ASSERT_TRUE(game->loaded());
  std::vector<std::pair<double, bool>> notes;  // time, left lane
  for (double t : game->leftBoard->timings()) notes.push_back({t, true});
  for (double t : game->rightBoard->timings()) notes.push_back({t, false});
  // Both lanes are merged in time order because advance_to() can only move the clock forward.
  std::sort(notes.begin(), notes.end());
  // The position is the virtual time since Start at every frame.
  double t0 = 0;
  int frames = 0, off = 0;
  platform::DisplayObject& shown = *game;
  // The lambda holds t0 by reference, since its value is known only once start() returns; frames
  // before that are skipped because no song is playing.
  auto watch = shown.add_listener(platform::event::enter_frame, [&](platform::Event&) {
    if (!game->bgmChannel || !game->bgmChannel->playing()) return;
    ++frames;
    if (std::abs(game->bgmChannel->position() - (now() - t0)) > 1e-6) ++off;
  });
  t0 = start();
  EXPECT_FALSE(game->startBtn->visible());
  EXPECT_FALSE(game->leftInsBtn->visible());
  for (auto [t, left] : notes) {
    // Tapping 5 ms after the onset is well inside the window of half an interval on either side.
    advance_to(t0 + t + 5);
    finger(left ? *game->leftPad : *game->rightPad);
  }
  EXPECT_EQ(game->numOfNotes, game->score);
  EXPECT_EQ("100", game->progressText->text());
  advance_to(t0 + game->bgm->length_ms() + 200);
  EXPECT_TRUE(game->againBtn->visible());
  EXPECT_TRUE(game->leftInsBtn->visible());
  // The listener refers to local variables, so it is removed before they go out of scope.
  shown.remove_listener(watch);
  // Without a minimum number of frames, the zero count of drifting frames below could pass with
  // nothing measured.
  EXPECT_GT(frames, 100);
  EXPECT_EQ(0, off);
  // The lyrics stay at the song's end.
  EXPECT_EQ(std::min(KOBUGlobal::LyricsFrame(game->bgm->length_ms()), game->lyrics->total_frames()),
            game->lyrics->current_frame());

  finger(*game->closeBtn);
  EXPECT_EQ(std::vector<int>{100}, launcher->scores);
  EXPECT_EQ("ON_DESTROY", statuses.back());
  EXPECT_FALSE(app->clicks_allowed()) << "the overlay until the launcher removes the host";
  runtime.drain();
  EXPECT_EQ(nullptr, host->game());
  EXPECT_EQ(0, host->num_children());
}

TEST_F(PercussionGame, AgainRewindsAndTapsAreJudgedWithinHalfAnInterval) {
  launch();
  double t0 = start();
  // Lets the whole song run out without a tap, which brings up the Again button.
  advance_to(t0 + 20000);
  ASSERT_TRUE(game->againBtn->visible());
  int instrument = game->leftInsIndex;
  // The comma operator runs the tap first and then reads the clock, so t1 is the zero time of the
  // second run.
  double t1 = (finger(*game->againBtn), now());
  EXPECT_FALSE(game->againBtn->visible());
  EXPECT_EQ(0, game->score);
  EXPECT_EQ("0", game->progressText->text());
  EXPECT_EQ(instrument, game->leftInsIndex);
  // The interval is 300 ms, so the window reaches 150 ms either side of a note; a frame at 24 per
  // second lasts about 41.7 ms.
  double i = 300, frame = 1000.0 / 24;
  const auto& kicks = game->leftBoard->timings();  // kicks, four slots apart at the start
  ASSERT_GE(kicks.size(), 5u);
  // `score` is the running total after the tap, so the expected 1, 0, 1, 0 shows a miss undoing
  // the hit before it. The taps fall about 107 ms early, 192 ms early, 108 ms late and 233 ms
  // late. Each is at least one frame clear of the 150 ms limit, so frame timing cannot tip the
  // result.
  struct Tap {
    double at;
    int score;
  } taps[] = {
      {kicks[1] - i / 2 + frame + 1, 1},  // the last frame within half an interval before: a hit
      {kicks[2] - i / 2 - frame, 0},      // more than half an interval early: a miss
      {kicks[3] + i / 2 - frame, 1},      // just inside after
      {kicks[4] + i / 2 + 2 * frame, 0},  // just outside after
  };
  for (const auto& tap : taps) {
    advance_to(t1 + tap.at);
    finger(*game->leftPad);
    EXPECT_EQ(tap.score, game->score) << tap.at;
  }
  finger(*game->closeBtn);
  EXPECT_EQ(std::vector<int>{0}, launcher->scores);
  // After Close nothing of it acts.
  runtime.advance(3000);
  EXPECT_EQ(nullptr, game->bgmChannel);
}

TEST_F(PercussionGame, NotesTheSongNeverReachesDoNotCount) {
  launch([&] {
    auto text = *platform::storage::read_file(beat_path());
    // Slots far past the song's end on the right lane.
    auto at = text.find("</list>", text.find("id=\"2\""));
    // The text goes in just before the end of the list with id 2: the zeros move on through empty
    // slots and the three 1s add three notes.
    text.insert(at, " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 1");
    ASSERT_TRUE(platform::storage::write_file(beat_path(), text));
  });
  auto beat = KOBUGlobal::ReadBeatFile(beat_path());
  ASSERT_TRUE(beat);
  // The file read back here holds the three added notes and the game's count does not. Were they
  // counted, a perfect run could not reach 100.
  EXPECT_EQ(static_cast<int>(beat->left.size() + beat->right.size()) - 3, game->numOfNotes);
  // A note may lie past the song's end by less than 150 ms, half an interval.
  EXPECT_LT(game->rightBoard->timings().back(), game->bgm->length_ms() + 150);
}

TEST_F(PercussionGame, AUnitThatCannotBeUsedShowsTheFileMissingPanel) {
  std::string unit = "KOBU/l1/u1/";
  // Each `spoil` is passed to launch() as its `prepare`, so it damages the unit after the book is
  // opened and before the game loads it.
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"beat file deleted", [&] { std::filesystem::remove(beat_path()); }},
      {"interval 0",
       [&] {
         auto text = *platform::storage::read_file(beat_path());
         // Only the text between the tags is replaced: the file stays well formed and just its
         // interval is unusable.
         text.replace(text.find("<i>"), text.find("</i>") - text.find("<i>"), "<i>0");
         ASSERT_TRUE(platform::storage::write_file(beat_path(), text));
       }},
      {"song cut short", [&] { write(unit + "1_1_1_v.mp3", "ID3"); }},
      {"no lyrics clip", [&] { std::filesystem::remove_all(root / (unit + "1_1_1")); }},
      {"lyrics reading outside its folder",
       [&] {
         write(unit + "1_1_1/library.json",
               R"({"classes": {"1_1_1": {"children": [{"picture": "../../../../xml/x.png"}]}}})");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(c.spoil);
    runtime.drain();
    // Exactly one status is expected, so neither a COMPLETE nor a second ERROR may come with it.
    EXPECT_EQ(std::vector<std::string>{"ERROR"}, statuses);
    EXPECT_EQ(nullptr, host->game());
    EXPECT_FALSE(stage->input_locked());
    ASSERT_TRUE(app->error_panel());
    EXPECT_TRUE(app->error_panel()->on_stage());
    // Ends this round so that the next case can open the book afresh.
    stop();
  }
}

TEST_F(PercussionGame, EveryStartRestoresTheInstalledPadSounds) {
  // Overwrites the working copy before the game is made, so the launch itself has to put the
  // installed sound back.
  launch([&] { write("KOBU/Global/s2.mp3", "changed"); });
  auto installed = platform::storage::read_file(std::string(build_paths::install) + "/KOBU/Global/s2.mp3");
  ASSERT_TRUE(installed);
  // The bytes are compared because the overwritten file exists too, so its presence would prove
  // nothing.
  EXPECT_EQ(*installed, *platform::storage::read_file(root / "KOBU/Global/s2.mp3"));
  EXPECT_TRUE(game->soundList[2]);
}

}  // namespace
