// The frame scripts of the built-in libraries' clips.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;

namespace {

class ClipScripts : public lendora_test::ShellFixture {};

}  // namespace

TEST_F(ClipScripts, ScriptedClipsStopWhereTheirUsersWait) {
  // Capture has to start before the first clip is made, since the lines looked up at the end are
  // written while the scripts run.
  platform::TraceCapture trace;
  auto record = ui_links::create_as<platform::Clip>("zov_ui.btn_record_172");
  ASSERT_TRUE(record);
  // Entered at frame 2, the holding stretch runs out by itself and the clip comes to rest on the
  // green label.
  record->goto_and_play(2);
  runtime.advance(2000);
  EXPECT_EQ("green", record->current_frame_label());
  EXPECT_FALSE(record->playing());
  EXPECT_GT(record->total_frames(), 41);
  int recognising = record->frame_of("recognising");
  // Waiting for the answer is not holding (frames 2 to 41), nor disabled (the last).
  EXPECT_TRUE(recognising > 41 && recognising < record->total_frames());

  auto again = ui_links::create_as<platform::Clip>("preschool_games.btn_playAgain_168");
  // Ten seconds without stopping shows that the clip keeps going until it is sent to clickon.
  again->goto_and_play(1);
  runtime.advance(10000);
  EXPECT_TRUE(again->playing());
  int resets = 0;
  again->add_listener("resetGame", [&resets](platform::Event&) { ++resets; });
  again->goto_and_play("clickon");
  runtime.advance(2000);
  EXPECT_EQ(55, again->current_frame());
  EXPECT_FALSE(again->playing());
  EXPECT_EQ(1, resets);

  auto box = ui_links::create_as<platform::Clip>("preschool_games.boxTop_104");
  EXPECT_FALSE(box->playing());
  ASSERT_TRUE(box->child_by_name("boxFront") && box->child_by_name("mouth_img") &&
              box->child_by_name("theWord"));
  int shown = 0;
  box->add_listener("setWordVisible", [&shown](platform::Event&) { ++shown; });
  // The frame's script runs inside the jump: the event is counted with no time advanced.
  box->goto_and_play(85);
  EXPECT_EQ(1, shown);
  EXPECT_TRUE(box->playing());

  auto card = ui_links::create_as<platform::Clip>("preschool_games._card_117");
  // Each label plays up to its own stop, 43 for open and 67 for close, and three seconds are
  // enough to get there.
  card->goto_and_play("open");
  runtime.advance(3000);
  EXPECT_EQ(43, card->current_frame());
  card->goto_and_play("close");
  runtime.advance(3000);
  EXPECT_EQ(67, card->current_frame());
  auto holder = ui_links::create_as<platform::Clip>("preschool_games.holder_164");
  ASSERT_TRUE(holder->child_by_name("picture"));
  holder->goto_and_play("close");
  runtime.advance(3000);
  EXPECT_EQ(24, holder->current_frame());
  auto lines = trace.lines();
  // Each text must match a whole trace line; a line that merely contains it is not found.
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "should jump to green!"));
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "do not disappear"));
}
