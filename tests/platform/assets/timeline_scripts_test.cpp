// The five editor-made clips whose frames carry scripts, over small inline
// stand-ins: what their users wait for and jump to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"

using namespace platform;
using namespace platform::assets;
namespace fs = std::filesystem;

namespace {

// A label holds until the next one, so "green" covers frames 18 to 29 and "recognising" 30 to 50.
const char* kUi = R"({"name": "zov_ui", "classes": {
  "btn_record_172": {"frames": 50, "labels": {"green": 18, "recognising": 30}}
}})";

// The scripts below stop one frame before a label: "moveUp" runs 2 to 50 because "correct" starts
// at 51. Moving a label means moving its stop with it.
const char* kGames = R"({"name": "preschool_games", "classes": {
  "_card_117": {"frames": 67, "labels": {"open": 20, "close": 44}, "children": [
    {"name": "picMC", "class": "pic_holder"},
    {"name": "theWord", "text": {"text": ""}},
    {"name": "theWordBig", "text": {"text": ""}}]},
  "boxTop_104": {"frames": 85, "labels": {"static": 1, "moveUp": 2, "correct": 51, "moveDown": 66}, "children": [
    {"name": "boxFront", "class": "pic_holder"},
    {"name": "mouth_img", "class": "mouth"},
    {"name": "theWord", "text": {"text": ""}}]},
  "btn_playAgain_168": {"frames": 55, "labels": {"static": 41, "clickon": 42}},
  "holder_164": {"frames": 24, "labels": {"open": 1, "close": 12}, "children": [
    {"name": "picture", "class": "pic_holder"}]},
  "pic_holder": {"children": [{"shape": [{"rect": [0, 0, 50, 50], "fill": "#FFFFFF"}]}]},
  "mouth": {"frames": 3}
}})";

void stop(Clip& c) {
  c.stop();
}

// The clips' own scripts, attached by class as the application does.
void attach_scripts(Registry& r) {
  // A press plays from frame 2 and is caught on 17, so the stop on 34 matters only when playback
  // starts beyond "green".
  r.set_class_setup("btn_record_172", [](Clip& c) {
    c.set_frame_script(17, [](Clip& self) {
      // The jump enters 18 within the same tick and stops there, which ends the press.
      self.goto_and_stop("green");
      trace("should jump to green!");
    });
    c.set_frame_script(34, stop);
  });
  r.set_class_setup("_card_117", [](Clip& c) {
    c.set_frame_script(43, stop);
    // Without a stop on the last frame the clip would loop back to 1 and play the opening again.
    c.set_frame_script(67, [](Clip& self) {
      self.stop();
      trace("do not disappear");
    });
  });
  r.set_class_setup("boxTop_104", [](Clip& c) {
    // Frame 1 is the resting pose, 50 ends "moveUp" and 65 ends "correct".
    for (int f : {1, 50, 65}) c.set_frame_script(f, stop);
    // No stop here: from 85 playback wraps to 1, and the script there ends it.
    c.set_frame_script(85, [](Clip& self) { self.dispatch("setWordVisible"); });
  });
  r.set_class_setup("btn_playAgain_168", [](Clip& c) {
    // Frames 1 to 40 form the idle loop, so "static" on 41 is not reached by playing on.
    c.set_frame_script(40, [](Clip& self) { self.goto_and_play(1); });
    c.set_frame_script(54, [](Clip& self) { self.dispatch("resetGame"); });
    c.set_frame_script(55, stop);
  });
  r.set_class_setup("holder_164", [](Clip& c) {
    // Sends the event without stopping, so an unreplaced holder runs on from its opening into
    // "close" at 12.
    c.set_frame_script(11, [](Clip& self) { self.dispatch("startNextQn"); });
    c.set_frame_script(24, stop);
  });
}

struct TimelineScripts : ::testing::Test {
  Runtime rt;
  Registry registry;
  fs::path root = fs::path(::testing::TempDir()) / "timeline_scripts";

  TimelineScripts() {
    // At ten frames a second, advance(100) is exactly one frame, which wait_for_stop relies on.
    rt.set_frame_rate(10);
    for (auto [name, json] : {std::pair{"zov_ui", kUi}, std::pair{"games", kGames}}) {
      fs::create_directories(root / name);
      std::ofstream(root / name / "library.json") << json;
      EXPECT_EQ("", registry.load_library((root / name).string()).error_text());
    }
    // The setups must be in place before a test creates its clip: boxTop_104 already has to obey
    // its frame 1 script when create_clip returns.
    attach_scripts(registry);
  }
  ~TimelineScripts() override { fs::remove_all(root); }

  // Plays frame by frame until the clip stops by itself, as the screens wait.
  int wait_for_stop(Clip& c, int max_frames = 500) {
    // Returns the ticks used: 0 for a clip already stopped, and max_frames for one still playing,
    // so a missing stop fails the frame check after it instead of hanging the test.
    int n = 0;
    while (c.playing() && n < max_frames) {
      rt.advance(100);
      ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(TimelineScripts, RecordButtonPressEndsHeldOnGreen) {
  TraceCapture capture;
  auto button = registry.create_clip("zov_ui.btn_record_172");
  button->goto_and_stop(1);
  // Fifteen ticks take it from 2 to 17, whose script moves it on to 18.
  button->goto_and_play(2);
  int seen_max = 0;
  while (button->playing()) {
    rt.advance(100);
    seen_max = std::max(seen_max, button->current_frame());
  }
  EXPECT_EQ("green", button->current_label());
  EXPECT_EQ(18, button->current_frame());
  // The sample is taken after the tick, when the jump is already done, so the highest frame seen
  // is 18.
  EXPECT_LT(seen_max, 19);
  EXPECT_TRUE(capture.contains("should jump to green!"));
  // Ten more ticks show that the clip is held and not merely passing.
  rt.advance(1000);
  EXPECT_EQ(18, button->current_frame());
  button->goto_and_stop("recognising");
  EXPECT_GE(button->current_frame(), 2);
  EXPECT_LE(button->current_frame(), 41);
  button->goto_and_stop(button->total_frames());
  EXPECT_GT(button->current_frame(), 41);
}

TEST_F(TimelineScripts, CardOpensAndClosesToItsStops) {
  TraceCapture capture;
  auto card = registry.create_clip("_card_117");
  // Frame 1 of the card has no script, so a new card would play until told to stop.
  card->stop();
  ASSERT_TRUE(card->child_by_name("picMC"));
  ASSERT_TRUE(card->child_by_name("theWordBig"));
  // Plays 20 to 43, then "close" plays 44 to 67.
  card->goto_and_play("open");
  wait_for_stop(*card);
  EXPECT_EQ(43, card->current_frame());
  card->goto_and_play("close");
  wait_for_stop(*card);
  EXPECT_EQ(67, card->current_frame());
  EXPECT_TRUE(capture.contains("do not disappear"));
}

TEST_F(TimelineScripts, BoxTopSegmentsAndTheReplacedLastFrame) {
  auto box = registry.create_clip("boxTop_104");
  EXPECT_FALSE(box->playing());  // frame 1 stops it as soon as it is made
  int sent = 0;
  box->add_listener("setWordVisible", [&](Event&) { ++sent; });
  // Before the game replaces it, a jump to 85 sends the event once and plays on.
  box->goto_and_play(85);
  // The jump itself runs the script of frame 85, before any tick.
  EXPECT_EQ(1, sent);
  EXPECT_TRUE(box->playing());
  wait_for_stop(*box);
  EXPECT_EQ(1, box->current_frame());  // looped to frame 1, which stops
  EXPECT_EQ(1, sent);

  // Replaces the class's script on this one clip, so the event is no longer sent and the count
  // stays at 1 to the end.
  box->set_frame_script(box->total_frames(), [](Clip& c) { c.goto_and_stop("static"); });
  box->goto_and_play("moveUp");
  wait_for_stop(*box);
  EXPECT_EQ(50, box->current_frame());
  box->goto_and_play("correct");
  wait_for_stop(*box);
  EXPECT_EQ(65, box->current_frame());
  // Plays 66 to 85, where the new script jumps to "static", frame 1.
  box->goto_and_play("moveDown");
  wait_for_stop(*box);
  EXPECT_EQ("static", box->current_label());
  EXPECT_EQ(1, sent);
  auto mouth = box->child_as<Clip>("mouth_img");
  ASSERT_TRUE(mouth);
  mouth->goto_and_stop(3);
  EXPECT_EQ(3, mouth->current_frame());
}

TEST_F(TimelineScripts, PlayAgainLoopsFromFrameOneAndStopsAfterClickOn) {
  auto button = registry.create_clip("btn_playAgain_168");
  int resets = 0;
  button->add_listener("resetGame", [&](Event&) { ++resets; });
  button->goto_and_play(1);
  // The jump on 40 happens in the tick that reaches it, so one pass takes 39 ticks and 200 ticks
  // cover five passes.
  for (int i = 0; i < 200; ++i) {
    rt.advance(100);
    ASSERT_LE(button->current_frame(), 40);
  }
  EXPECT_TRUE(button->playing());
  // Thirteen ticks from 42 to 55, passing the event on 54 once.
  button->goto_and_play("clickon");
  wait_for_stop(*button);
  EXPECT_EQ(55, button->current_frame());
  EXPECT_EQ(1, resets);
}

TEST_F(TimelineScripts, HolderWithTheGamesOwnStops) {
  auto holder = registry.create_clip("holder_164");
  int next = 0;
  holder->add_listener("startNextQn", [&](Event&) { ++next; });
  // A frame holds one script, so this stop displaces the "startNextQn" dispatch and the count
  // below stays 0.
  holder->set_frame_script(11, stop);
  holder->set_frame_script(holder->total_frames(), stop);
  holder->goto_and_play("open");
  wait_for_stop(*holder);
  EXPECT_EQ(11, holder->current_frame());
  holder->goto_and_play("close");
  wait_for_stop(*holder);
  EXPECT_EQ(24, holder->current_frame());
  EXPECT_EQ(0, next);
  EXPECT_TRUE(holder->child_by_name("picture"));
}
