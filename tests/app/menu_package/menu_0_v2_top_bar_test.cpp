// The bookshelf's top bar: the update reminder and the forced update, the
// logo from the school's address or the application's, the wait for it,
// and the score button that slides the panel.
#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "app/splash_screen_package/splash_screen_main_class.h"
#include "platform/display/bitmap.h"
#include "platform/render/canvas.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween_engine.h"
#include "tests/app/menu_package/shelf_fixture.h"

using namespace lendora;
using lendora_test::ShelfFixture;
using lendora_test::Tab;
using lendora_test::User;

namespace {

const std::string kSchool = "http://127.0.0.1:1/logos/sunny_hill.png";
const std::string kOtherSchool = "http://127.0.0.1:1/logos/river_side.png";

std::vector<Tab> one_tab() {
  return {{.id = "1", .books = lendora_test::marker_cases()}};
}

// ASSERT_TRUE leaves only this helper, so a test that calls it goes on after a failed write.
void write_png(const std::filesystem::path& path, int w, int h) {
  platform::Canvas canvas(w, h);
  auto written = canvas.write_png(path.string());
  ASSERT_TRUE(written) << written.error_text();
}

}  // namespace

// Puts a scripted download in place of the school logo fetch and records what the shelf asks of
// it. fetch_as() has to come before open_shelf(), since the shelf asks for the logo while it
// opens.
class TopBarTest : public ShelfFixture {
 protected:
  // The school logo fetch: what it does, and after how many seconds.
  enum class Fetch { complete, fail, never };
  void fetch_as(Fetch how, double seconds = 0.5, int w = 1000, int h = 100) {
    menu_0_v2_class::logo_fetch() = [this, how, seconds, w, h](const std::string& address,
                                                               std::function<void(bool)> ended) {
      asked.push_back(address);
      // The ended callback is not called here, so only the shelf's own time limit can finish the
      // wait. The returned function is what the shelf calls to stop a download.
      if (how == Fetch::never) return std::function<void()>([this] { ++cancelled; });
      // The delay runs on the clock that runtime.advance() moves, so a test chooses the moment the
      // download ends. The picture is written before ended(true), because the shelf takes it from
      // storage once it is told.
      platform::TweenEngine::light().delayed_call(seconds, [this, how, w, h, ended] {
        if (how == Fetch::complete) write_png(root / statics::app_custom_logo, w, h);
        ended(how == Fetch::complete);
      });
      return std::function<void()>([this] { ++cancelled; });
    };
  }
  std::shared_ptr<platform::DisplayObject> logo_part(std::string_view name) const {
    return shelf->logo_var ? shelf->logo_var->child_by_name(name) : nullptr;
  }
  std::vector<std::string> asked;
  int cancelled = 0;
};

TEST_F(TopBarTest, ANewerVersionShowsTheReminderAndItsTapOpensTheLink) {
  std::vector<std::string> opened;
  statics::open_url_hook = [&opened](const std::string& url) { opened.push_back(url); };
  open_shelf(one_tab(), {.version = "99.0.0", .link = "https://example.com/get"});
  ASSERT_TRUE(shelf->reminder_var);
  EXPECT_EQ("*New update avaliable. Click to download.", text_of(*shelf->reminder_var, "update_text_var"));
  EXPECT_NE(statics::ERROR_TYPE_UPDATE, app->error_panel()->error_type());
  // Left of the score button, within the bar.
  const double g = statics::app_gap;
  EXPECT_NEAR(shelf->score_var->x() - g, shelf->reminder_var->x(), 1e-6);
  auto r = shelf->reminder_var->bounds_in(nullptr);
  stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(std::vector<std::string>{"https://example.com/get"}, opened);
  EXPECT_FALSE(shelf->fly_toggle_var) << "the reminder does not slide the panel";
  // The application's logo sits centred in what the reminder leaves.
  auto logo = logo_part("app_logo_var");
  ASSERT_TRUE(logo);
  double S = shelf->strip_width(), Wt = shelf->top_var->width();
  // The bar starts at S. Taking the reminder with three gaps and the score button from its width
  // leaves the logo's space: with S = 200, Wt = 1000, R = 260 and Ws = 100 that is 640 wide, and
  // its centre is at 200 + 320 = 520.
  double R = shelf->reminder_var->width() + 3 * g, Ws = shelf->score_var->width();
  EXPECT_NEAR(S + (Wt - R - Ws) / 2, logo->x() + logo->width() / 2, 1e-6);
  // A report over the shelf hides the reminder; the panel flying out shows it again.
  shelf->top_part_ui_function(true);
  EXPECT_FALSE(shelf->reminder_var->visible());
  shelf->top_part_ui_function(false);
  EXPECT_TRUE(shelf->reminder_var->visible());
}

TEST_F(TopBarTest, EqualVersionsShowNothingAndAForcedUpdateShowsItsPanel) {
  // The force flag counts only together with a newer version: the second case sets it with an
  // empty version and shows nothing. In the third the panel takes the place of the reminder.
  struct Case {
    std::string version, force;
    bool reminder, panel;
  } cases[] = {{"", "0", false, false}, {"", "1", false, false}, {"99.0.0", "1", false, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.version + " " + c.force);
    // The first turn has no app yet. Later turns take the old app down and drain what it queued
    // before its documents are deleted, so the next shelf starts from its own.
    if (app) {
      stage->remove_child(app);
      app.reset();
      runtime.drain();
      std::filesystem::remove_all(root / "xml");
    }
    open_shelf(one_tab(), {.version = c.version, .force = c.force});
    EXPECT_EQ(c.reminder, shelf->reminder_var != nullptr);
    auto panel = app->error_panel();
    EXPECT_EQ(c.panel,
              panel->error_type() == statics::ERROR_TYPE_UPDATE && panel->error_messages_var->visible());
    if (c.panel) {
      EXPECT_FALSE(panel->ok_shown()) << "no way past a forced update";
    }
  }
}

TEST_F(TopBarTest, TheSchoolLogoBesideTheApplicationsAndTheSplashFadesOnceItIsPlaced) {
  fetch_as(Fetch::complete, 1.0);
  open_shelf(one_tab(), {.logo = kSchool}, false);
  EXPECT_EQ(std::vector<std::string>{kSchool}, asked);
  EXPECT_FALSE(shelf->logo_var) << "not before the download ended";
  // 900 ms is just short of the 1 s download and the next 200 ms pass it, so the splash is seen to
  // stay opaque while the logo is awaited.
  runtime.advance(900);
  EXPECT_DOUBLE_EQ(1, app->splash_screen()->alpha());
  runtime.advance(200);
  wait_real([&] { return shelf->logo_var != nullptr; });
  runtime.drain();
  auto school = std::dynamic_pointer_cast<platform::Bitmap>(logo_part("school_logo_var"));
  ASSERT_TRUE(school);
  auto beside = logo_part("app_logo_var");
  ASSERT_TRUE(beside);
  const double g = statics::app_gap, S = shelf->strip_width(), T = shelf->top_var->height();
  const double Wt = shelf->top_var->width(), Ws = shelf->score_var->width();
  // 1000 x 100 is wide: scaled to its width.
  EXPECT_NEAR((Wt - Ws - 5 * g) / 2, school->width(), 1e-6);
  // The school logo ends one gap before the middle of the free width, and the application's starts
  // at that middle. With Wt = 1000, Ws = 100 and g = 20 the school logo is (1000 - 100 - 100) / 2
  // = 400 wide and ends at S + 430, and its neighbour starts at S + 450.
  EXPECT_NEAR(S + (Wt - Ws - 2 * g) / 2, school->x() + school->width(), 1e-6);
  EXPECT_NEAR(T / 2, school->y() + school->height() / 2, 1e-6);
  EXPECT_TRUE(school->mask());
  EXPECT_NEAR(school->height(), beside->height(), 1e-6);
  EXPECT_NEAR(school->x() + school->width() + g, beside->x(), 1e-6);
  EXPECT_EQ(kSchool, *platform::storage::read_file(root / menu_0_v2_class::LOGO_ADDRESS_FILE));
  // The splash fades 2 s after the logo, over 2 s, and is gone.
  runtime.advance(2100);
  // 2100 ms is 100 ms into the fade, so the splash must still exist but no longer be opaque; the
  // further 2000 ms pass the end at 4000.
  ASSERT_TRUE(app->splash_screen());
  EXPECT_LT(app->splash_screen()->alpha(), 1);
  runtime.advance(2000);
  EXPECT_FALSE(app->splash_screen());
  EXPECT_EQ(0, cancelled);
}

TEST_F(TopBarTest, ATallSchoolLogoIsScaledToTheBarsHeight) {
  fetch_as(Fetch::complete, 0.1, 100, 400);
  open_shelf(one_tab(), {.logo = kSchool}, false);
  runtime.advance(200);
  wait_real([&] { return shelf->logo_var != nullptr; });
  runtime.drain();
  auto school = logo_part("school_logo_var");
  ASSERT_TRUE(school);
  EXPECT_NEAR(shelf->top_var->height() - statics::app_gap, school->height(), 1e-6);
}

TEST_F(TopBarTest, AFailedDownloadShowsOnlyTheSameSchoolsStoredLogo) {
  struct Case {
    std::string stored_from;  // empty: no stored logo
    bool school_logo;
  } cases[] = {{kSchool, true}, {kOtherSchool, false}, {"", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.stored_from);
    if (app) {
      stage->remove_child(app);
      app.reset();
      runtime.drain();
      // The stored picture and its address must go too, not only the user documents, so the whole
      // root is cleared; a logo left by one case could decide the next.
      std::filesystem::remove_all(root);
      std::filesystem::create_directories(root);
    }
    if (!c.stored_from.empty()) {
      write_png(root / statics::app_custom_logo, 300, 100);
      write(menu_0_v2_class::LOGO_ADDRESS_FILE, c.stored_from);
    }
    fetch_as(Fetch::fail, 0.2);
    open_shelf(one_tab(), {.logo = kSchool}, false);
    runtime.advance(300);
    wait_real([&] { return shelf->logo_var != nullptr; });
    runtime.drain();
    // Only a matching address survives the failure. The second case has its address file deleted,
    // and the third, which had none, must not gain one.
    EXPECT_EQ(c.school_logo, logo_part("school_logo_var") != nullptr);
    EXPECT_TRUE(logo_part("app_logo_var"));
    // Another school's address no longer vouches for the stored picture.
    EXPECT_EQ(c.school_logo, exists(menu_0_v2_class::LOGO_ADDRESS_FILE));
  }
}

TEST_F(TopBarTest, ALogoThatDoesNotComeInTimeGivesWayToTheApplicationsLogo) {
  fetch_as(Fetch::never);
  open_shelf(one_tab(), {.logo = kSchool}, false);
  EXPECT_TRUE(shelf->logo_waiting());
  // The two steps stop 100 ms on either side of the limit, and they follow logo_wait_seconds if
  // that is changed.
  runtime.advance(menu_0_v2_class::logo_wait_seconds * 1000 - 100);
  EXPECT_FALSE(shelf->logo_var);
  EXPECT_DOUBLE_EQ(1, app->splash_screen()->alpha());
  runtime.advance(200);
  wait_real([&] { return shelf->logo_var != nullptr; });
  runtime.drain();
  EXPECT_EQ(1, cancelled) << "the running download is stopped";
  EXPECT_FALSE(shelf->logo_waiting());
  EXPECT_FALSE(logo_part("school_logo_var"));
  EXPECT_TRUE(logo_part("app_logo_var"));
  runtime.advance(4100);
  EXPECT_FALSE(app->splash_screen());
}

TEST_F(TopBarTest, WithoutASchoolLogoTheApplicationsLogoComesAtOnce) {
  fetch_as(Fetch::complete);
  open_shelf(one_tab(), {}, false);
  EXPECT_TRUE(asked.empty());
  auto logo = logo_part("app_logo_var");
  ASSERT_TRUE(logo);
  const double g = statics::app_gap, T = shelf->top_var->height();
  EXPECT_NEAR(T - g / 3, logo->height(), 1e-6);
  EXPECT_NEAR(shelf->strip_width() + (shelf->top_var->width() - shelf->score_var->width()) / 2,
              logo->x() + logo->width() / 2, 1e-6);
}

TEST_F(TopBarTest, TheScoreButtonSlidesThePanelAndAGridTouchResetsTheToggle) {
  open_shelf(one_tab());
  auto panel = shelf->side_menu_var;
  auto menu = panel->side_menu_var;
  ASSERT_TRUE(menu);
  const double W = main::stage_fullScreenWidth;
  auto tap_score = [&] {
    auto r = shelf->score_var->bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
    // 400 ms let the slide finish, so the positions checked below are end positions and not points
    // on the way.
    runtime.advance(400);
  };
  tap_score();
  EXPECT_TRUE(shelf->fly_toggle_var);
  EXPECT_NEAR(W - menu->width(), menu->x(), 1e-6);
  // A higher child index is drawn later, so the bar covers the panel where the two meet.
  EXPECT_EQ(shelf->child_index(shelf->top_var.get()) - 1, shelf->child_index(panel.get()))
      << "directly below the top bar";
  // A touch of the grid while the panel is out: the next tap flies it in again.
  auto c = middle_of(*cover(0, 0));
  stage->pointer_down(c.x, c.y + 200);
  stage->pointer_up(c.x, c.y + 200);
  EXPECT_FALSE(shelf->fly_toggle_var);
  // With the toggle cleared by the touch, this tap counts as an opening one: it sets the toggle
  // and ends with the panel's right edge at W. Only the tap after it finds the toggle set and
  // sends the panel just off the screen, to x = W.
  tap_score();
  EXPECT_TRUE(shelf->fly_toggle_var);
  EXPECT_NEAR(W - menu->width(), menu->x(), 1e-6);
  tap_score();
  EXPECT_FALSE(shelf->fly_toggle_var);
  EXPECT_NEAR(W, menu->x(), 1e-6);
}
