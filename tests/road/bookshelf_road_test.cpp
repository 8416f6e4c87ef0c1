// The bookshelf as a child meets it after logging in, against the sample
// service on loopback: tabs, counts and markers, the school logo and its
// failures, taps and drags, the score panel, the update reminder and the
// forced update; screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/net/http.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/service.h"

using namespace cli;
namespace fs = std::filesystem;

namespace {

// Script path of the shelf. It ends in a slash, so a child's name is appended directly.
const std::string kShelf = "main/container/menu_0_var/";

class BookshelfRoad : public road::RoadTest {
 protected:
  void SetUp() override {
    road::RoadTest::SetUp();
    // The installed version is the build's, as the executable finds it.
    platform::storage::set_install_dir(build_paths::install);
  }
  // The hook is a static that one test points at a lambda holding a reference to its local vector.
  // That vector is gone once the test body returns, so the hook is cleared here before the
  // fixture's own teardown runs.
  void TearDown() override {
    lendora::statics::open_url_hook = nullptr;
    road::RoadTest::TearDown();
  }
  void fault(const std::string& rule_text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(rule_text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
  // Null until the application, its container and the shelf in it all exist. Since it is looked up
  // anew at each call, it follows the session that is open now.
  std::shared_ptr<lendora::menu_0_v2_class> shelf() const {
    auto* app = lendora::main::instance;
    return app && app->container_var ? app->container_var->menu_0_var : nullptr;
  }
  // Gives "none" while there is no shelf or no logo has been placed on it yet. A placed logo
  // counts as the school's only by its child school_logo_var; without that child it is the
  // application's.
  std::string logo_kind() const {
    auto s = shelf();
    if (!s || !s->logo_var) return "none";
    return s->logo_var->child_by_name("school_logo_var") ? "school" : "application";
  }
  // Lines checking each tab's count and each cover's marker.
  static std::string expect_tab(int t, const std::string& name, const std::string& count,
                                const std::vector<std::string>& markers) {
    // The expected texts are quoted because a name such as "Level 1" contains a space.
    std::string lines = "expect " + kShelf + "tab_" + std::to_string(t) + "/label_var text \"" + name +
                        "\"\n" + "expect " + kShelf + "tab_" + std::to_string(t) + "/num_books_var text \"" +
                        count + "\"\n";
    // The position in markers is the cover's number: for tab 1, k = 2 checks
    // holder_1/cover_1_2/dote_var. Covers beyond the end of the list are not looked at.
    for (size_t k = 0; k < markers.size(); ++k)
      lines += "expect " + kShelf + "holder_" + std::to_string(t) + "/cover_" + std::to_string(t) + "_" +
               std::to_string(k) + "/dote_var frame " + markers[k] + "\n";
    return lines;
  }
  // The count on a tab is the number of its covers marked frame_undownloaded, not of all its
  // books: tab 0 has seven covers and shows 2, tab 1 has four and shows 3, tab 2 shows 0. The
  // frame names must keep their spelling to match. The lines also expect holder_0 to be visible
  // and holder_1 hidden, so they hold only while the first tab is open.
  static std::string anas_shelf() {
    return expect_tab(0, "Level 1", "2",
                      {"frame_undownloaded", "frame_undownloaded", "frame_avaliable", "frame_avaliable",
                       "frame_avaliable", "frame_avaliable", "frame_avaliable"}) +
           expect_tab(1, "Level 2", "3",
                      {"frame_undownloaded", "frame_undownloaded", "frame_avaliable", "frame_undownloaded"}) +
           expect_tab(2, "Level 3", "0", {"frame_unavaliable", "frame_unavaliable"}) + "expect " + kShelf +
           "holder_0 visible\nexpect " + kShelf + "holder_1 hidden\n" + "expect " + kShelf +
           "holder_0/level_label_0/label_var text \"Starter\"\n" + "expect " + kShelf +
           "holder_0/level_label_1/label_var text \"1\"\n" + "expect " + kShelf +
           "holder_0/level_label_2 absent\n";
  }
};

}  // namespace

TEST_F(BookshelfRoad, AnasShelfWithHerSchoolsLogoAlsoAfterRestarts) {
  {
    // The inner block ends this session before the restarts below, which open on what it has left
    // in storage and do not log in again.
    auto session = open();
    log_in_as(*session, "ana", "apple7");
    ASSERT_EQ("", run(*session, anas_shelf()));
    EXPECT_EQ("school", logo_kind());
    EXPECT_GE(requests_to("/logos/sunny_hill.png"), 1);
    ASSERT_EQ("", run(*session,
                      "shot bookshelf_tab_0\n"
                      "tap " +
                          kShelf +
                          "tab_1\n"
                          "expect " +
                          kShelf +
                          "holder_1 visible\n"
                          "expect " +
                          kShelf +
                          "holder_0 hidden\n"
                          "shot bookshelf_tab_1\n"
                          "tap " +
                          kShelf +
                          "tab_2\n"
                          "shot bookshelf_tab_2\n"));
    // The file the offline restart depends on: there the logo request is dropped, so the school's
    // logo can only come from storage.
    EXPECT_TRUE(fs::exists(storage / "custom_logo.PNG"));
  }
  // Both passes start on the same storage. When a rule is set, that request and the logo are
  // dropped together, so nothing but the stored copy can explain a school logo.
  for (const char* fault_rule : {"", "bookPlayAgain.php:drop"}) {
    SCOPED_TRACE(fault_rule);
    service->faults().clear();
    if (*fault_rule) {
      fault(fault_rule);
      fault("/logos/*:drop");  // offline: the logo fails too
    }
    auto session = open();
    ASSERT_EQ("", run(*session, "wait 1000\nexpect main/container visible\n" + anas_shelf()));
    EXPECT_EQ("school", logo_kind()) << "the stored logo of the same school";
    // After an automatic login the splash stays until the logo is placed,
    // then fades 2 s later, over 2 s.
    ASSERT_EQ("", run(*session,
                      "expect main/splash_screen_main_class visible\n"
                      "wait 1900\n"
                      "expect main/splash_screen_main_class visible\n"
                      "wait 2200\n"
                      "expect main/splash_screen_main_class absent\n"));
  }
}

TEST_F(BookshelfRoad, AFailingOrSlowLogoLeavesTheApplicationsLogo) {
  // Two kinds of failure, an error status and a connection cut short, must end in the same logo.
  for (const char* action : {"status=500", "drop"}) {
    SCOPED_TRACE(action);
    // Emptied before each pass, so that neither a stored login nor a stored logo from the pass
    // before can decide the result. The session is local to the loop body and has ended by then.
    fs::remove_all(storage);
    fs::create_directories(storage);
    service->faults().clear();
    fault(std::string("/logos/*:") + action);
    auto session = open();
    log_in_as(*session, "ana", "apple7");
    EXPECT_EQ("application", logo_kind());
  }
  // Slower than the wait: virtual time runs on while the logo is on its way.
  fs::remove_all(storage);
  fs::create_directories(storage);
  service->faults().clear();
  fault("/logos/*:delay=20000");
  auto session = open();
  // Real transfers are awaited only until the shelf exists.
  session->set_awaiting_real([] {
    auto* app = lendora::main::instance;
    // While container_var is null, active transfers are waited for, so the login gets its answers.
    // Once it exists the result is false even with the logo still loading, and the virtual clock
    // can run past that transfer.
    bool busy = platform::net::Http::has_current() && platform::net::Http::current().active_count() > 0;
    return busy && (!app || !app->container_var);
  });
  log_in_as(*session, "ana", "apple7");
  EXPECT_EQ("none", logo_kind()) << lendora::statics::get_version_function();
  // The change must fall between 9000 and 9000 + 1500 = 10500 ms after the login. The delayed
  // answer is not due by then, so it is the end of the wait that places the application's logo.
  ASSERT_EQ("", run(*session, "wait 9000\n"));
  EXPECT_EQ("none", logo_kind());
  ASSERT_EQ("", run(*session, "wait 1500\n"));
  EXPECT_EQ("application", logo_kind());
  ASSERT_EQ("", run(*session, "shot bookshelf_application_logo\n"));
}

TEST_F(BookshelfRoad, ALaterPupilOfAnotherSchoolNeverSeesTheFirstSchoolsLogo) {
  {
    auto session = open();
    log_in_as(*session, "ana", "apple7");
    EXPECT_EQ("school", logo_kind());
  }
  // Another pupil logs in on the same tablet; her school's logo fails.
  fs::remove_all(storage / "xml");
  // Only the xml folder was removed, so the first pupil's custom_logo.PNG still lies in storage. A
  // shelf that fell back on that file would report "school" below.
  fault("/logos/river_side.png:status=500");
  {
    auto session = open();
    log_in_as(*session, "rosa", "river30");
    EXPECT_EQ("application", logo_kind());
  }
  // A pupil of a school without a logo: the application's logo at once.
  fs::remove_all(storage / "xml");
  // Counts every logo request the service has recorded, including those for the two earlier
  // pupils. Hence the comparison of two counts rather than a check for zero.
  auto logo_requests = [&] {
    int n = 0;
    for (auto& r : service->requests()) n += r.path.starts_with("/logos/");
    return n;
  };
  // Taken before open(), so that a request made during the start would be noticed as well as one
  // after the login.
  int before = logo_requests();
  auto session = open();
  log_in_as(*session, "tom", "tomato40");
  EXPECT_EQ("application", logo_kind());
  EXPECT_EQ(before, logo_requests());
}

TEST_F(BookshelfRoad, TapsAndDragsOnTheShelf) {
  auto session = open();
  log_in_as(*session, "ana", "apple7");
  ASSERT_EQ("", run(*session, "wait 4100\ntap " + kShelf + "tab_1\n"));
  auto s = shelf();
  auto holder = s->holder_of(1);
  auto cover = holder->child_by_name("cover_1_2");
  ASSERT_TRUE(cover);
  // Measured once and used for every press on this cover, so x and y are right only while the
  // holder stands where it stood here.
  auto box = cover->bounds_in(nullptr);
  double x = box.x + box.width / 2, y = box.y + box.height / 2;
  auto* app = lendora::main::instance;
  // Presses on the cover's middle, moves straight down by dy and releases there.
  auto press_release = [&](double dy) {
    return run(*session, "press " + std::to_string(x) + " " + std::to_string(y) + "\nmove " +
                             std::to_string(x) + " " + std::to_string(y + dy) + "\nrelease\n");
  };
  // 4 px is a drag; under 4 px a tap that holds the book of the tab shown.
  ASSERT_EQ("", press_release(4));
  EXPECT_FALSE(app->container_var->held_btn_var);
  // Puts the grid back to its resting place in case the drag has moved it, so that the next press
  // meets the same cover.
  holder->set_y(s->bar_height_var);
  ASSERT_EQ("", press_release(3));
  ASSERT_TRUE(app->container_var->held_bk_var);
  EXPECT_EQ("204", app->container_var->held_bk_var->text(lendora::statics::BOOKS_ID_STATICS));
  // The tap opened the book's box; closed again, the shelf takes taps.
  ASSERT_TRUE(app->container_var->p_box_var);
  app->container_var->destroy_p_box_function();
  // The box was closed by a direct call, not by a tap; the wait lets the shelf settle before the
  // next touch.
  ASSERT_EQ("", run(*session, "wait 300\n"));
  // An empty spot holds nothing new and opens no box.
  auto held = app->container_var->held_btn_var;
  // y is the cover's middle, so 1.5 heights further down is one full height below its bottom edge.
  // The button held by the earlier tap stays set, which is why the check compares with it and not
  // with null.
  ASSERT_EQ("",
            run(*session, "tap " + std::to_string(x) + " " + std::to_string(y + box.height * 1.5) + "\n"));
  EXPECT_EQ(held, app->container_var->held_btn_var);
  EXPECT_FALSE(app->container_var->p_box_var);
  // The first tab's grid (seven books, shorter than the screen) moves down
  // only, until its bottom meets the screen's bottom, and back.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "tab_0\n"));
  auto grid = s->holder_of(0);
  // For a grid shorter than the screen SCROLL is negative, and the grid's lowest place is
  // bar_height_var - e. A SCROLL of -212.7, say, gives e = -212 and a place 212 px below the bar.
  // The dropped fraction is why the bottom edge is compared within 1 px.
  double e = std::trunc(s->tab_record(0)->get(lendora::menu_0_v2_class::SCROLL).number());
  ASSERT_LT(e, 0);
  auto first = grid->child_by_name("cover_0_0")->bounds_in(nullptr);
  // The drag starts 10 px inside a cover and aims far past the limit, so the grid has to stop by
  // itself. Starting on a cover also gives the last check its meaning: a drag from there must not
  // open the book's box.
  ASSERT_EQ("", run(*session, "drag " + std::to_string(first.x + 10) + " " + std::to_string(first.y + 10) +
                                  " to " + std::to_string(first.x + 10) + " 2000\n"));
  EXPECT_DOUBLE_EQ(s->bar_height_var - e, grid->y());
  EXPECT_NEAR(lendora::main::stage_fullScreenHeight, grid->y() + grid->height(), 1);
  // The cover has moved down with the grid, so its place is measured again for the drag back.
  auto moved = grid->child_by_name("cover_0_0")->bounds_in(nullptr);
  ASSERT_EQ("", run(*session, "drag " + std::to_string(moved.x + 10) + " " + std::to_string(moved.y + 10) +
                                  " to " + std::to_string(moved.x + 10) + " -2000\n"));
  EXPECT_DOUBLE_EQ(s->bar_height_var, grid->y());
  EXPECT_FALSE(app->container_var->p_box_var) << "drags hold nothing";
}

TEST_F(BookshelfRoad, TheScorePanelAndSwitchUser) {
  auto session = open();
  log_in_as(*session, "ana", "apple7");
  // The name stands twice because the moving panel is a child of the same name inside
  // side_menu_var, as in the member accesses below.
  const std::string menu = kShelf + "side_menu_var/side_menu_var/";
  ASSERT_EQ("", run(*session,
                    "wait 4100\n"
                    "tap " +
                        kShelf +
                        "score_var\n"
                        "wait 400\n"
                        "expect " +
                        menu +
                        "btn_shield_var hidden\n"
                        "shot bookshelf_panel_out\n"));
  auto s = shelf();
  EXPECT_TRUE(s->fly_toggle_var);
  // Fully out, the panel's right edge meets the screen's right edge: on a 1024 px screen a panel
  // 300 px wide would stand at x = 724.
  double out = s->side_menu_var->side_menu_var->x();
  EXPECT_NEAR(lendora::main::stage_fullScreenWidth - s->side_menu_var->side_menu_var->width(), out, 1e-6);
  // A touch of the grid, then the button: the panel is flown in again.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "holder_0\ntap " + kShelf + "score_var\nwait 400\n"));
  EXPECT_TRUE(s->fly_toggle_var);
  EXPECT_NEAR(out, s->side_menu_var->side_menu_var->x(), 1e-6);
  ASSERT_EQ("",
            run(*session,
                "tap " + menu +
                    "btn_switchuser\nwait 400\nexpect main/container/switch_user_hidden_class visible\n"));
  EXPECT_FALSE(s->fly_toggle_var);
  // Put away, the panel's left edge lies on the screen's right edge, so nothing of it shows.
  EXPECT_NEAR(lendora::main::stage_fullScreenWidth, s->side_menu_var->side_menu_var->x(), 1e-6);
  ASSERT_EQ("",
            run(*session, "tap " + kShelf + "score_var\nwait 400\ntap " + kShelf + "score_var\nwait 400\n"));
  EXPECT_NEAR(lendora::main::stage_fullScreenWidth, s->side_menu_var->side_menu_var->x(), 1e-6);
}

TEST_F(BookshelfRoad, ANewerVersionRemindsAndAForcedOneStopsTheApplication) {
  std::vector<std::string> opened;
  // Records each URL handed to the hook. The vector is declared before the sessions and so
  // outlives them.
  lendora::statics::open_url_hook = [&opened](const std::string& url) { opened.push_back(url); };
  // Set before the login, and so high that the build's own version counts as older.
  service->store().set_setting("latest_version", "99.0.0");
  {
    auto session = open();
    log_in_as(*session, "ana", "apple7");
    ASSERT_EQ("", run(*session,
                      "wait 4100\n"
                      "expect " +
                          kShelf +
                          "reminder_var/update_text_var text \"*New update avaliable. Click to download.\"\n"
                          "shot bookshelf_reminder\n"
                          "tap " +
                          kShelf + "reminder_var\n"));
    // Comparing the whole list also checks that one tap opens the address exactly once.
    EXPECT_EQ(std::vector<std::string>{service->base_url() + "update"}, opened);
  }
  service->store().set_setting("force_update", "1");
  // Without the stored login the next start begins at the login screen again, as log_in_as needs.
  // latest_version is still 99.0.0, so force_update is the only setting that differs.
  fs::remove_all(storage);
  fs::create_directories(storage);
  auto session = open();
  log_in_as(*session, "ana", "apple7");
  // A forced update shows the error panel in place of the reminder, and with btn_ok hidden the
  // panel offers no button to dismiss it.
  ASSERT_EQ(
      "",
      run(*session,
          "wait 4100\n"
          "expect " +
              kShelf +
              "reminder_var absent\n"
              "expect main/error_container_class/error_messages_var visible\n"
              "expect main/error_container_class/error_messages_var/message_text_var frame frame_error_3\n"
              "expect main/error_container_class/error_messages_var/btn_ok hidden\n"
              "shot bookshelf_update_required\n"));
}

// The same screens at twice the pixels keep their places and look the same.
TEST_F(BookshelfRoad, TheShelfAtTwiceTheSize) {
  // Keeps these pictures apart from those of the same names that the other tests take.
  const std::string at = "_2048x1536";
  {
    auto session = open(DeviceKind::android, 2048, 1536);
    log_in_as(*session, "ana", "apple7");
    EXPECT_EQ("school", logo_kind());
    // anas_shelf() names objects, texts and frames but no pixels, so it holds at this size
    // unchanged. It runs before the taps, while the first tab is still open.
    ASSERT_EQ("", run(*session, "wait 4100\n" + anas_shelf() + "shot bookshelf_tab_0" + at + "\ntap " +
                                    kShelf + "tab_1\nshot bookshelf_tab_1" + at + "\ntap " + kShelf +
                                    "tab_2\nshot bookshelf_tab_2" + at + "\ntap " + kShelf +
                                    "score_var\nwait 400\nshot bookshelf_panel_out" + at + "\n"));
  }
  fs::remove_all(storage / "xml");
  // With only xml removed, the first pupil's logo file stays in storage, and the application's
  // logo must still be the one shown to the next pupil.
  service->store().set_setting("latest_version", "99.0.0");
  {
    auto session = open(DeviceKind::android, 2048, 1536);
    log_in_as(*session, "tom", "tomato40");
    EXPECT_EQ("application", logo_kind());
    ASSERT_EQ("", run(*session, "wait 4100\nexpect " + kShelf +
                                    "reminder_var visible\nshot bookshelf_reminder" + at + "\n"));
  }
  fs::remove_all(storage / "xml");
  service->store().set_setting("latest_version", "1.0.0");
  {
    auto session = open(DeviceKind::android, 2048, 1536);
    log_in_as(*session, "tom", "tomato40");
    ASSERT_EQ("", run(*session, "wait 4100\nshot bookshelf_application_logo" + at + "\n"));
  }
  fs::remove_all(storage / "xml");
  service->store().set_setting("latest_version", "99.0.0");
  service->store().set_setting("force_update", "1");
  auto session = open(DeviceKind::android, 2048, 1536);
  log_in_as(*session, "ana", "apple7");
  ASSERT_EQ("", run(*session,
                    "wait 4100\nexpect main/error_container_class/error_messages_var visible\n"
                    "shot bookshelf_update_required" +
                        at + "\n"));
  // The names must match the shot commands above: "tab_0" stands for
  // bookshelf_tab_0_2048x1536.png. EXPECT lets the loop go on, so every missing picture is
  // reported.
  for (auto name :
       {"tab_0", "tab_1", "tab_2", "panel_out", "reminder", "application_logo", "update_required"})
    EXPECT_TRUE(fs::exists(fs::path(shots) / ("bookshelf_" + std::string(name) + at + ".png"))) << name;
}
