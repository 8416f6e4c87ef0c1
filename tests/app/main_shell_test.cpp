// The screen side of the application object: the start-up road and the
// screens it stacks, the stored user files it starts from, and the random
// helpers and shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/misc_package/loading.h"
#include "app/splash_screen_package/splash_screen_main_class.h"
#include "platform/core/trace.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;

namespace {

// These two files together make a stored user. The tests below break or leave out one of them to
// see whether the application still accepts the pair.
const char* kUserData = "<lendora>\n  <userData userid=\"ana\" studentid=\"7\" type=\"k\"/>\n</lendora>\n";
const char* kLoans = "<lendora>\n  <tab aid=\"0\" id=\"1\" name=\"Books\" level=\"1\"/>\n</lendora>\n";

class StartUp : public lendora_test::ShellFixture {};

}  // namespace

TEST_F(StartUp, SetsTheScreenUnitsAndStacksTheScreens) {
  // The two sizes disagree on purpose. Each axis takes the larger value: the width is 1100 from
  // the visible bounds, the height 1024 from the full screen.
  stage->set_full_screen_size(1024, 1024);
  stage->set_visible_bounds({0, 0, 1100, 900});
  start();
  EXPECT_EQ(platform::Orientation::landscape, stage->orientation());
  EXPECT_DOUBLE_EQ(1100, main::stage_fullScreenWidth);
  EXPECT_DOUBLE_EQ(1024, main::stage_fullScreenHeight);
  EXPECT_DOUBLE_EQ(10, statics::app_gap);
  EXPECT_GT(statics::bar_height, 0);
  // error panel, login screen, splash, loading overlay
  ASSERT_EQ(4, app->num_children());
  EXPECT_EQ(app->error_panel(), app->child_at(0));
  EXPECT_EQ(app->login_var, app->child_at(1));
  EXPECT_EQ(app->splash_screen(), app->child_at(2));
  EXPECT_EQ(app->loading_overlay(), app->child_at(3));
}

TEST_F(StartUp, BrokenStoredUserFilesAreDroppedForTheLoginScreen) {
  // A null second entry means the loan file is not written at all. A good user file is not enough
  // by itself: without a readable loan file, or with an empty user id, the user has to log in
  // again.
  const std::pair<const char*, const char*> cases[] = {
      {kUserData, nullptr},
      {kUserData, "<lendora><tab"},
      {"not xml at all", kLoans},
      // A first login killed between its two writes of the user file.
      {"<lendora>\n  <userData userid=\"\" studentid=\"7\" type=\"k\"/>\n</lendora>\n", kLoans}};
  for (auto [user, loans] : cases) {
    // Files from the previous case would otherwise complete a pair that this case leaves
    // incomplete.
    std::filesystem::remove_all(root / "xml");
    write("xml/user_data.xml", user);
    if (loans) write("xml/user_borrowed.xml", loans);
    platform::TraceCapture trace;
    start();
    EXPECT_TRUE(app->login_var) << user;
    // The user file must be gone from the disk as well as from memory, or the next start would
    // meet the same broken state.
    EXPECT_FALSE(exists("xml/user_data.xml"));
    EXPECT_FALSE(app->user_data_xml_var);
  }
}

TEST_F(StartUp, LeftoverTemporaryFilesOfCutWritesGoAtStartUp) {
  // A leftover is recognised by a leading dot and ".tmp-" followed by six letters or digits, both
  // in the root and in the xml folder. "keep" has only four, so that file is not taken for one.
  write("xml/.user_data.xml.tmp-a1B2c3", "half");
  write(".quiz.tmp-zzzzzz", "half");
  write("xml/.notes.tmp-keep", "not ours: no six letters");
  start();
  EXPECT_FALSE(exists("xml/.user_data.xml.tmp-a1B2c3"));
  EXPECT_FALSE(exists(".quiz.tmp-zzzzzz"));
  EXPECT_TRUE(exists("xml/.notes.tmp-keep"));
  EXPECT_TRUE(app->login_var);
}

TEST_F(StartUp, StoredUserStartsTheAutomaticLoginUnderTheSplash) {
  write("xml/user_data.xml", kUserData);
  write("xml/user_borrowed.xml", kLoans);
  start();
  EXPECT_FALSE(app->login_var);
  EXPECT_TRUE(app->user_data_xml_var);
  EXPECT_FALSE(app->user_quiz_xml_var);
  // The one open request is the login that runs behind the splash.
  EXPECT_EQ(1, http.active_count());
  // With no login screen in the stack the splash moves down to index 1, directly above the error
  // panel.
  EXPECT_EQ(app->splash_screen(), app->child_at(1));
}

// ---- Random helpers and shake ----------------------------------------------------------

TEST_F(StartUp, RandomizeCoversItsRangeAndShuffleKeepsTheElements) {
  // Both bounds are inclusive, so an empty span can only give its single value.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(0, main::randomize(0, 0));
  std::set<int> seen;
  // With even odds, the chance that 300 draws miss one of the six values is about 1 in 10 to the
  // power of 23, so the check does not fail by luck.
  for (int i = 0; i < 300; ++i) seen.insert(main::randomize(0, 5));
  EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5}), seen);
  EXPECT_TRUE(main::randomize_array(std::vector<int>{}).empty());
  EXPECT_EQ(std::vector<int>{7}, main::randomize_array(std::vector<int>{7}));
  std::vector<int> given{1, 2, 3, 4, 5};
  auto shuffled = main::randomize_array(given);
  // The shuffle works on a copy and leaves the caller's list as it was. Sorting the result then
  // shows that no element was lost or doubled, whatever the order.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), given);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(given, shuffled);
}

TEST_F(StartUp, ShakeJittersAndReturnsToItsPlace) {
  start();
  auto item = std::make_shared<platform::Container>();
  item->set_position(100, 50);
  app->shake_function(item, 3, 10);
  // At 150 ms the item must be off its place on at least one axis. At 510 ms it must be back
  // exactly, otherwise repeated shakes would make it drift.
  runtime.advance(150);
  EXPECT_TRUE(item->x() != 100 || item->y() != 50);
  runtime.advance(360);
  EXPECT_DOUBLE_EQ(100, item->x());
  EXPECT_DOUBLE_EQ(50, item->y());
}
