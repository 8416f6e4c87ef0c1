// The screens on the application object: loading overlay, splash, error
// panel, container, debug overlay, and the start-up road that shows them.
#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/debug_text_class.h"
#include "app/misc_package/loading.h"
#include "app/splash_screen_package/splash_screen_main_class.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "tests/app/shell/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

// Each case puts a fresh application object on the fixture's stage with start(), then steers it by
// direct calls and by click events dispatched at buttons. Time moves only when a case advances the
// virtual clock, so a fade or a delayed hide can be caught before, during and after it runs.
// Results are read from the application's pointers, from the order of its children, and from the
// scripted device and the storage folder. Two tween engines matter throughout: work on the main
// one can be stopped or completed in one sweep, while the light one is left to run on. Cases that
// fill container::screens() empty it again at their end, because it outlives them.
const char* kUserData = "<lendora>\n  <userData userid=\"ana\" studentid=\"7\" type=\"k\"/>\n</lendora>\n";
// Start-up takes the automatic login only with a usable user file and a usable loans file
// together, so cases that want it write both constants.
const char* kLoans = "<lendora>\n  <tab aid=\"0\" id=\"1\" name=\"Books\" level=\"1\"/>\n</lendora>\n";

// Gives an empty string when the message child is missing or is not a clip, so that a comparison
// fails instead of crashing. The panel's error_messages_var must already exist.
std::string frame_of(const error_container_class& panel) {
  auto message =
      std::dynamic_pointer_cast<platform::Clip>(panel.error_messages_var->child_by_name("message_text_var"));
  return message ? message->current_frame_label() : "";
}

}  // namespace

// ---- Loading overlay ---------------------------------------------------------------

TEST_F(ShellFixture, LoadingOverlayFillFollowsTheFractionUnclamped) {
  start();
  auto overlay = app->loading_overlay();
  ASSERT_TRUE(overlay && overlay->fill());
  // The length of a full bar is read before any animation, as the measure for every fraction
  // below.
  double full = overlay->full_length_var;
  ASSERT_GT(full, 0);
  // The value 1.5 is there for the missing upper limit: the fill must become half as long again as
  // the full bar, not stop at its end.
  for (double p : {0.0, 0.5, 1.5}) {
    app->animate_loading_function(p);
    EXPECT_TRUE(overlay->visible());
    EXPECT_NEAR(full * p, overlay->fill()->width(), 1e-6) << p;
  }
  // Animating the bar also locks input, without a separate call to show the overlay.
  EXPECT_FALSE(app->clicks_allowed());
  // Stopping frees input at once but hides the overlay later, which is why it is still visible
  // before the clock moves and gone 100 ms on.
  app->stop_loading_function();
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_TRUE(overlay->visible());
  runtime.advance(100);
  EXPECT_FALSE(overlay->visible());
  EXPECT_NEAR(0, overlay->fill()->width(), 1e-6);
}

TEST_F(ShellFixture, AShowAfterAStopIsNotHiddenByTheStopsPendingHide) {
  start();
  auto overlay = app->loading_overlay();
  app->show_loading_function();
  app->stop_loading_function();
  app->stop_loading_function();  // two hides pending
  // At 50 ms neither hide has run yet, so the next show has to cancel both of them and not just
  // the latest.
  runtime.advance(50);
  app->show_loading_function();
  // 200 ms is well past the time of either hide. One that had survived would have taken the
  // overlay away by now.
  runtime.advance(200);
  EXPECT_TRUE(overlay->visible());
  EXPECT_FALSE(app->clicks_allowed());
  // Showing also raises the overlay to the end of the child list, above whatever was added since.
  EXPECT_EQ(app->children().back(), overlay);
  app->stop_loading_function();
  runtime.advance(100);
  EXPECT_FALSE(overlay->visible());
}

TEST_F(ShellFixture, OverlayHideRunsOnTheLightEngine) {
  start();
  app->show_loading_function();
  app->stop_loading_function();
  // A hide scheduled on the main engine would be lost here, and the overlay would stay on screen
  // for good.
  platform::TweenEngine::main().stop_all();
  runtime.advance(100);
  EXPECT_FALSE(app->loading_overlay()->visible());
}

// ---- Splash ------------------------------------------------------------------------

TEST_F(ShellFixture, SplashFadesOverTheLoginScreenAndSurvivesAContainerTeardown) {
  start();
  ASSERT_TRUE(app->splash_screen());
  ASSERT_TRUE(app->login_var);
  EXPECT_EQ(app->splash_screen()->parent_ptr(), app.get());
  runtime.advance(1000);
  app->init_container_function();
  // Replacing a container clears the main engine, so a splash fade kept there would stop halfway
  // and leave the splash over the application.
  app->init_container_function();  // tears the first down: main engine stop-all
  runtime.advance(2000);
  ASSERT_TRUE(app->splash_screen());
  // At 3000 ms the splash is still present but already partly transparent, which shows that its
  // fade outlived the teardown.
  EXPECT_LT(app->splash_screen()->alpha(), 1);
  // The bookshelf's fade (its logo placed at once) took the splash's alpha
  // over at 3 s, so the splash goes 4 s after that one.
  runtime.advance(2100);
  // The clock now reads 1000 + 2000 + 2100 = 5100 ms. The later fade was asked for at 1000 ms and
  // takes 4 s, so it ended at 5000.
  EXPECT_FALSE(app->splash_screen());
  // Verbs for a splash that is gone do nothing.
  app->control_splash_screen_function(statics::FADE_STATIC);
  app->control_splash_screen_function(statics::LAYER_STATIC);
}

TEST_F(ShellFixture, SplashCreateIsOnceAndTwoFadesRemoveItOnce) {
  start();
  auto first = app->splash_screen();
  // Creating again while a splash exists must keep the same object. A second one would leave the
  // first on stage with nobody to remove it.
  app->control_splash_screen_function(statics::CREATE_STATIC);
  EXPECT_EQ(first, app->splash_screen());
  app->control_splash_screen_function(statics::FADE_STATIC);  // a second fade beside start-up's
  // 4100 ms lies just beyond the 4 s that a fade takes, so both fades have reached their end and
  // the later one finds the splash already removed.
  runtime.advance(4100);
  EXPECT_FALSE(app->splash_screen());
  // The local pointer keeps the object alive after the application lets go, so this checks that it
  // really left the display list.
  EXPECT_FALSE(first->parent_ptr());
}

TEST(SplashLogo, FallsBackToTheCommonLogo) {
  EXPECT_EQ("zov_ui.splash_kindergarten_logo_link", splash_screen_main_class::logo_class_for("kindergarten"));
  // A type without a logo class of its own, here primary, gets the common one.
  EXPECT_EQ("zov_ui.splash_logo_link", splash_screen_main_class::logo_class_for("primary"));
}

// ---- Error panel -------------------------------------------------------------------

TEST_F(ShellFixture, ErrorPanelFramesOkButtonAndActions) {
  start();
  auto panel = app->error_panel();
  ASSERT_TRUE(panel && panel->error_messages_var);
  // The panel waits as the first child, beneath the other screens, and is raised to the end of the
  // list only when an error is shown.
  EXPECT_EQ(app->children().front(), panel);
  EXPECT_EQ("frame_error_0", frame_of(*panel));
  // One row per error type: whether the OK button is offered, and which of four outcomes a tap on
  // it has.
  struct Case {
    int type;
    bool ok;
    const char* action;  // what the OK tap leaves behind
  };
  // For "container" the tap must leave a different container_var. For "hidden" and "menu" only the
  // panel goes: there is no container at that moment, so a menu rebuild has nothing to work on and
  // must not create one.
  const Case cases[] = {{1, false, "stays"},    {3, false, "stays"},    {4, true, "container"},
                        {5, true, "hidden"},    {6, true, "container"}, {7, true, "hidden"},
                        {8, true, "container"}, {12, true, "menu"},     {9, true, "menu"}};
  for (const Case& c : cases) {
    // Dropping the container first makes the pointer saved before the tap null, so any container
    // found afterwards was made by that tap.
    app->container_var.reset();
    // This locks input on purpose. Otherwise the check that showing an error frees it would pass
    // without proving anything.
    app->show_loading_function();
    app->update_error_function(c.type, "");
    EXPECT_EQ("frame_error_" + std::to_string(c.type), frame_of(*panel)) << c.type;
    EXPECT_EQ(c.ok, panel->ok_shown()) << c.type;
    EXPECT_TRUE(app->clicks_allowed()) << "showing frees input, type " << c.type;
    EXPECT_EQ(app->children().back(), panel);
    auto ok = panel->error_messages_var->child_by_name("btn_ok");
    auto before = app->container_var;
    // The click goes straight to the button, also for types 1 and 3 where it is not shown, and
    // there it must not close the panel.
    ok->dispatch(platform::event::click);
    std::string action = c.action;
    EXPECT_EQ(action == "stays", panel->error_messages_var->visible()) << c.type;
    EXPECT_EQ(action == "container", app->container_var != before) << c.type;
  }
}

TEST_F(ShellFixture, ErrorPanelMenuRebuildMakesANewMenu) {
  start();
  int made = 0;
  // The factory counts its calls in a local variable held by reference, so it must not stay
  // registered after this case ends.
  container::screens().menu_1 = [&made] {
    ++made;
    return std::make_shared<platform::Container>();
  };
  app->init_container_function();
  app->container_var->init_menu_1_function();
  // A second init finds the menu in place and makes nothing, so the count stays at 1.
  app->container_var->init_menu_1_function();
  EXPECT_EQ(1, made);
  auto first = app->container_var->menu_1_var;
  // OK has to drop the old menu before it asks for a new one, since init alone would keep what is
  // there.
  app->update_error_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, "");
  app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  EXPECT_EQ(2, made);
  // The old menu is still held by the local pointer, so the new one cannot share its address and
  // the comparison is reliable.
  EXPECT_NE(first, app->container_var->menu_1_var);
  container::screens() = {};
}

TEST_F(ShellFixture, PermissionsErrorOkOpensSettingsAndExitsOnlyOnAndroid) {
  for (auto system : {platform::device::System::android, platform::device::System::ios}) {
    // This fixture's start() does not take an earlier application off the stage, so the loop does
    // it before the next round.
    if (app) stage->remove_child(app);
    // The reset also clears the record of opened settings and of the exit request. Without it the
    // iOS round would still see what the Android round left.
    platform::device::reset();
    start(system);
    app->update_error_function(statics::ERROR_TYPE_PERMISSIONS, "");
    app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
    bool android = system == platform::device::System::android;
    EXPECT_EQ(android ? 1 : 0, platform::device::settings_opened());
    EXPECT_EQ(android, platform::device::exit_requested());
    EXPECT_FALSE(app->error_panel()->error_messages_var->visible());
  }
}

TEST_F(ShellFixture, InvalidUserOkLogsOutToTheLoginScreen) {
  write("xml/user_data.xml", kUserData);
  write("xml/user_borrowed.xml", kLoans);
  start();
  // With both files stored there is no login screen yet, so the one found at the end must come
  // from the logout.
  EXPECT_FALSE(app->login_var);
  app->update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
  EXPECT_EQ("frame_error_13", frame_of(*app->error_panel()));
  app->error_panel()->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  // Logging out removes the whole folder, not just the user file.
  EXPECT_FALSE(exists("xml"));
  EXPECT_TRUE(app->login_var);
}

TEST_F(ShellFixture, ConnectionErrorShowsItsIdAndALateProbeAnswerLeavesANewerErrorAlone) {
  start();
  auto panel = app->error_panel();
  app->update_error_function(statics::ERROR_TYPE_CONNECTION, "101");
  auto message =
      std::dynamic_pointer_cast<platform::Clip>(panel->error_messages_var->child_by_name("message_text_var"));
  auto id = message->child_as<platform::TextField>("error_id_var");
  ASSERT_TRUE(id);
  EXPECT_EQ("101", id->text());
  // A newer error before the probe answers keeps its own type and OK, and
  // the overlay that later work showed stays, with its input lock.
  app->update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
  app->show_loading_function();
  // The probe uses a real socket, so its refusal comes in real time and advancing the virtual
  // clock would not bring it.
  wait_real([&] { return http.active_count() == 0; });
  runtime.drain();
  // Half a second gives any overlay hide set off by the late answer time to run, so a visible
  // overlay means that none was started.
  runtime.advance(500);
  EXPECT_EQ(statics::ERROR_TYPE_INVALID_USER, panel->error_type());
  EXPECT_TRUE(app->loading_overlay()->visible());
  EXPECT_FALSE(app->clicks_allowed());
  app->stop_loading_function();
  // Offline: type 0 stays, and OK rebuilds the container.
  app->update_error_function(statics::ERROR_TYPE_CONNECTION, "");
  wait_real([&] { return http.active_count() == 0; });
  runtime.drain();
  EXPECT_EQ(statics::ERROR_TYPE_CONNECTION, panel->error_type());
  panel->error_messages_var->child_by_name("btn_ok")->dispatch(platform::event::click);
  // Nothing earlier in this case made a container, so a non-null pointer is the work of this tap.
  EXPECT_TRUE(app->container_var);
}

// ---- Start-up ------------------------------------------------------------------------

TEST_F(ShellFixture, StartUpSetsTheScreenUnitsAndStacksTheScreens) {
  // The two sizes disagree on purpose and are set before start(), which derives the units from
  // them. The larger value wins on each axis: 1100 over 1024 for the width, 1024 over 900 for the
  // height.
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
  // The count is asserted first so that no index below runs past the list. The order matters to
  // the user: the splash covers the login screen, and the overlay covers both.
  EXPECT_EQ(app->error_panel(), app->child_at(0));
  EXPECT_EQ(app->login_var, app->child_at(1));
  EXPECT_EQ(app->splash_screen(), app->child_at(2));
  EXPECT_EQ(app->loading_overlay(), app->child_at(3));
}

TEST_F(ShellFixture, PermissionsAreAskedInTurnAndARefusalStopsTheRoad) {
  using platform::device::Permission;
  namespace st = platform::device::state;
  // Holds the answers the device will give and how often each permission should have been asked
  // for once the road ends.
  struct Case {
    platform::device::System system;
    int mic, phone, storage;  // answers
    int asked_mic, asked_phone, asked_storage;
    bool refused;
  };
  // Requests go microphone, phone state, storage, and the first refusal ends them: a denied
  // microphone leaves the other two counts at 0. On iOS only the microphone is asked for, so
  // denied answers for the others change nothing.
  const Case cases[] = {
      {platform::device::System::android, st::granted, st::granted, st::granted, 1, 1, 1, false},
      {platform::device::System::android, st::denied, st::granted, st::granted, 1, 0, 0, true},
      {platform::device::System::android, st::granted, st::granted, st::denied_for_good, 1, 1, 1, true},
      {platform::device::System::ios, st::granted, st::denied, st::denied, 1, 0, 0, false},
  };
  // Without this, start() would grant all three permissions and no request would ever be made.
  custom_permissions = true;
  for (const Case& c : cases) {
    if (app) stage->remove_child(app);
    app.reset();
    platform::device::reset();
    // The state must be unknown rather than granted, because a granted permission is not asked
    // for.
    for (auto p : {Permission::microphone, Permission::phone_state, Permission::storage})
      platform::device::set_permission_state(p, st::unknown);
    platform::device::set_permission_answer(Permission::microphone, c.mic);
    platform::device::set_permission_answer(Permission::phone_state, c.phone);
    platform::device::set_permission_answer(Permission::storage, c.storage);
    start(c.system);
    runtime.advance(10);
    EXPECT_EQ(c.asked_mic, platform::device::permission_requests(Permission::microphone));
    EXPECT_EQ(c.asked_phone, platform::device::permission_requests(Permission::phone_state));
    EXPECT_EQ(c.asked_storage, platform::device::permission_requests(Permission::storage));
    EXPECT_EQ(c.refused, app->error_panel()->error_messages_var->visible());
    // A refusal leaves start-up before the login screen and the loading overlay are made, so both
    // pointers are still null.
    EXPECT_EQ(c.refused, !app->login_var);
    EXPECT_EQ(c.refused, !app->loading_overlay());
    if (c.refused) {
      EXPECT_EQ(statics::ERROR_TYPE_PERMISSIONS, app->error_panel()->error_type());
    }
  }
}

TEST_F(ShellFixture, GrantedPermissionsAreNotRequested) {
  start();
  // The fixture granted everything before the application was created, so start-up goes straight
  // on to the login screen.
  EXPECT_EQ(0, platform::device::permission_requests(platform::device::Permission::microphone));
  EXPECT_TRUE(app->login_var);
}

TEST_F(ShellFixture, BrokenStoredUserFilesAreDroppedForTheLoginScreen) {
  // Each pair is the user file and the loans file, and a null means that the loans file is not
  // written at all. In the second row the user file is good and only the loans are cut short, yet
  // the user file must go too.
  const std::pair<const char*, const char*> cases[] = {
      {kUserData, nullptr},
      {kUserData, "<lendora><tab"},
      {"not xml at all", kLoans},
      // A first login killed between its two writes of the user file.
      {"<lendora>\n  <userData userid=\"\" studentid=\"7\" type=\"k\"/>\n</lendora>\n", kLoans}};
  for (auto [user, loans] : cases) {
    if (app) stage->remove_child(app);
    app.reset();
    // The folder is emptied between rounds so that a file from the round before cannot complete a
    // broken pair.
    std::filesystem::remove_all(root / "xml");
    write("xml/user_data.xml", user);
    if (loans) write("xml/user_borrowed.xml", loans);
    platform::TraceCapture trace;
    start();
    EXPECT_TRUE(app->login_var) << user;
    EXPECT_FALSE(exists("xml/user_data.xml"));
    EXPECT_FALSE(app->user_data_xml_var);
  }
}

TEST_F(ShellFixture, LeftoverTemporaryFilesOfCutWritesGoAtStartUp) {
  // A leftover is known by its leading dot and by ".tmp-" followed by exactly six characters, both
  // in the root and in the xml folder. "a1B2c3" and "zzzzzz" fit, while "keep" has only four and
  // is left alone.
  write("xml/.user_data.xml.tmp-a1B2c3", "half");
  write(".quiz.tmp-zzzzzz", "half");
  write("xml/.notes.tmp-keep", "not ours: no six letters");
  start();
  EXPECT_FALSE(exists("xml/.user_data.xml.tmp-a1B2c3"));
  EXPECT_FALSE(exists(".quiz.tmp-zzzzzz"));
  EXPECT_TRUE(exists("xml/.notes.tmp-keep"));
  EXPECT_TRUE(app->login_var);
}

TEST_F(ShellFixture, StoredUserStartsTheAutomaticLoginUnderTheSplash) {
  write("xml/user_data.xml", kUserData);
  write("xml/user_borrowed.xml", kLoans);
  start();
  EXPECT_FALSE(app->login_var);
  EXPECT_TRUE(app->user_data_xml_var);
  EXPECT_FALSE(app->user_quiz_xml_var);
  // The login request is still under way when start() returns, which is also why there is no quiz
  // document yet.
  EXPECT_EQ(1, http.active_count());
  // Without a login screen the splash moves down to index 1, directly above the error panel.
  EXPECT_EQ(app->splash_screen(), app->child_at(1));
}

// ---- Container -----------------------------------------------------------------------

TEST_F(ShellFixture, ContainerIsReplacedWholeAndShowsTheVersionTag) {
  start();
  app->init_container_function();
  auto first = app->container_var;
  // Gives the first container some data, to show that replacing it also empties it. The local
  // pointer keeps it alive to be looked at.
  first->book_packs_array_var = std::make_shared<platform::Array>(platform::Array{platform::Value(1.0)});
  app->init_container_function();
  auto second = app->container_var;
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->parent_ptr());
  EXPECT_FALSE(first->book_packs_array_var);
  EXPECT_FALSE(app->login_var) << "a shown container removes the login screen";
  EXPECT_TRUE(second->menu_0_var && second->menu_0_var->parent_ptr() == second.get()) << "its own bookshelf";
  // Only the bookshelf comes with a new container. The other screens wait for their own init call.
  EXPECT_FALSE(second->p_box_var || second->menu_1_var || second->switch_user_var);
  auto tag = second->version_tag();
  ASSERT_TRUE(tag);
  auto text = std::dynamic_pointer_cast<platform::TextField>(
      std::dynamic_pointer_cast<platform::Container>(tag)->child_by_name("version_var"));
  EXPECT_EQ("v " + statics::get_version_function(), text->text());
  platform::Rect r = tag->bounds_in(nullptr);
  EXPECT_NEAR(statics::app_gap, r.x, 3);
  // With a width of 1024 and a gap of 10, for example, the tag would be 102.4 - 30 = 72.4 wide.
  EXPECT_NEAR(main::stage_fullScreenWidth / 10 - 3 * statics::app_gap, tag->width(), 1e-6);
  EXPECT_NEAR(main::stage_fullScreenHeight - statics::app_gap / 3, r.y + r.height, 3);
  // Counts by name, so a tag added twice would show up as 2.
  int tags = 0;
  for (auto& child : second->children()) tags += child->name() == "version_tag";
  EXPECT_EQ(1, tags);
}

TEST_F(ShellFixture, ContainerRelaysOnlyWhatItHolds) {
  start();
  app->init_container_function();
  auto holder = app->container_var;
  holder->container_process_book_function(statics::TRANSACTION_TYPE_READED);  // no box: nothing
  int read_all = 0;
  container::screens().p_box = [] { return std::make_shared<platform::Container>(); };
  container::screens().process_read_all = [&read_all](platform::DisplayObject&) { ++read_all; };
  holder->init_p_box_function();
  auto box = holder->p_box_var;
  // Unlike menu_1, the box is made anew on each init. The old one is held above so that the two
  // addresses must differ.
  holder->init_p_box_function();
  EXPECT_NE(box, holder->p_box_var);
  // Another transaction type must not reach the read-all hook, so the counter stays at 0.
  holder->container_process_book_function("borrow_book");
  EXPECT_EQ(0, read_all);
  holder->container_process_book_function(statics::TRANSACTION_TYPE_READED);
  EXPECT_EQ(1, read_all);
  // Nothing is checked after this call: the case passes if it returns with three null arguments
  // and no hook set for it.
  holder->container_process_books_by_p_box_function("borrow_book", nullptr, nullptr, nullptr, "");
  // The read-all hook refers to a local counter and must be gone before that counter is.
  container::screens() = {};
}

TEST_F(ShellFixture, ResetCompletesMainTweensAndLeavesLightOnes) {
  start();
  app->init_container_function();
  auto target = std::make_shared<platform::Container>();
  bool done = false;
  platform::TweenOptions o;
  o.on_complete = [&done] { done = true; };
  platform::TweenEngine::main().to(target, 5, {{"x", 100}}, o);
  auto light = std::make_shared<platform::Container>();
  platform::TweenEngine::light().to(light, 5, {{"x", 100}});
  // The clock has not moved, so the 5 s tween can only be done because the reset completed it.
  // Merely stopping it would leave x short of 100 and the callback uncalled.
  app->container_var->reset_current_num_of_pop_times_function();
  EXPECT_TRUE(done);
  EXPECT_EQ(100, target->x());
  EXPECT_TRUE(platform::TweenEngine::light().is_tweening(*light));
}

// ---- Debug overlay -------------------------------------------------------------------

TEST_F(ShellFixture, DebugOverlayAppendsClearsAndDropsWhilePaused) {
  start();
  // There is no debug overlay yet, and the call must simply do nothing.
  app->debug_text_function("nothing to show it on");
  app->debug_var = std::make_shared<debug_text_class>();
  app->add_child(app->debug_var);
  app->debug_text_function("one");
  // The log opens with a line of its own, and each text is added after a line break.
  EXPECT_EQ("Debugging starto.\none", app->debug_var->log_text());
  EXPECT_EQ(app->children().back(), app->debug_var);
  // The same call pauses and resumes: this one pauses, the next one resumes. Text sent in between
  // is dropped, not kept for later, so "lost" never appears.
  app->debug_var->stop_writing_function();
  app->debug_text_function("lost");
  app->debug_var->stop_writing_function();
  app->debug_text_function("two");
  EXPECT_EQ("Debugging starto.\none\ntwo", app->debug_var->log_text());
  // The log is cut from its oldest end. The case fixes no exact limit, only that 80 more lines
  // push the opening line out.
  for (int i = 0; i < 80; ++i) app->debug_text_function("line " + std::to_string(i));
  EXPECT_EQ(std::string::npos, app->debug_var->log_text().find("Debugging starto."));
}
