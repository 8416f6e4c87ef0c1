// The login screen's rules, the random helpers, shake, and the scripted
// clips of the built-in libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/login_package/login_main_class.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "tests/app/login_package/login_screen_fixture.h"
#include "tests/app/shell/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;
using Reply = login_main_class::Reply;

TEST(LoginReplies, AreToldApartInOrder) {
  // Some replies fit more than one kind, so the order of the checks decides. INVALIDDATA counts
  // even inside a document, where a plain document would be an account. The refusal text must
  // match exactly: one blank more and it is taken for an account.
  const std::pair<std::string, Reply> cases[] = {
      {"INVALIDUSER", Reply::invalid},
      {"<lendora><b title=\"INVALIDDATA\"/></lendora>", Reply::invalid},
      {"IOERROR", Reply::connection},
      {login_main_class::REFUSED_TEXT, Reply::connection},
      {login_main_class::REFUSED_TEXT + " ", Reply::account},
      {"STREAMERROR_#7", Reply::not_found},
      {"<lendora/>", Reply::account},
  };
  for (auto& [reply, kind] : cases) EXPECT_EQ(kind, login_main_class::classify_reply(reply)) << reply;
  // The id is the part between the first and the second underscore, so "_x" is dropped. Without an
  // underscore there is no id and the result is empty.
  EXPECT_EQ("#7", login_main_class::error_id_of("STREAMERROR_#7"));
  EXPECT_EQ("#7", login_main_class::error_id_of("STREAMERROR_#7_x"));
  EXPECT_EQ("", login_main_class::error_id_of("STREAMERROR"));
}

class LoginScreen : public lendora_test::LoginScreenFixture {
 protected:
  void focus(const std::shared_ptr<platform::TextField>& f) { stage->set_focus(f); }
  // An invisible message reads as "hidden", because a clip that is not shown still has a current
  // frame that would look like a real error.
  std::string error_frame() const {
    auto e = std::dynamic_pointer_cast<platform::Clip>(screen->panel_var->child_by_name("error_message_var"));
    return e->visible() ? e->current_frame_label() : "hidden";
  }
};

TEST_F(LoginScreen, FieldsKeepTheirHintsAndMaskThePassword) {
  auto user = screen->username_field(), pass = screen->password_field();
  EXPECT_EQ("Enter User ID", user->text());
  EXPECT_EQ("Enter Password", pass->text());
  // The hint has to stay readable, so the field is masked only while it is in use or holds a
  // password, and the mask comes off again when the hint returns.
  EXPECT_FALSE(pass->display_as_password());
  focus(user);
  EXPECT_EQ("", user->text());
  stage->type_text("ana k@x.y_-!");  // the blank and "!" are refused
  EXPECT_EQ("anak@x.y_-", user->text());
  focus(pass);
  EXPECT_TRUE(pass->display_as_password());
  focus(nullptr);
  EXPECT_EQ("Enter Password", pass->text());
  EXPECT_FALSE(pass->display_as_password());
  // A single blank counts as nothing typed, so the hint comes back when the field loses focus.
  user->set_text(" ");
  focus(user);
  focus(nullptr);
  EXPECT_EQ("Enter User ID", user->text());
}

TEST_F(LoginScreen, SendsOnlyWithBothFieldsTyped) {
  auto button = screen->panel_var->child_by_name("btn_login_var");
  // Both fields still show their hints, which are ordinary text to the field but must not be taken
  // for a user and a password.
  button->dispatch(platform::event::click);
  EXPECT_TRUE(screen->enabled()) << "the hints are not sent";
  focus(screen->username_field());
  stage->type_text("ana");
  focus(screen->password_field());
  stage->type_text("apple7");
  // The shift stands for an application moved up by the keyboard. Sending has to bring it back to
  // 0.
  app->set_y(-100);
  button->dispatch(platform::event::click);
  EXPECT_EQ(0, app->y());
  // After sending, the screen is disabled, with the button hidden and the loading bar in view, so
  // a second click cannot send again.
  EXPECT_FALSE(screen->enabled());
  EXPECT_FALSE(button->visible());
  EXPECT_TRUE(screen->panel_var->child_by_name("loading_bar_var")->visible());
  EXPECT_EQ("ana", screen->username_var);
}

TEST_F(LoginScreen, RefusalsShowTheirFramesAndANonDocumentWritesNothing) {
  // The last two rows are not refusals the server spells out: a page cut off before its closing
  // tag and an empty reply. Both are shown as not found.
  const std::pair<const char*, const char*> cases[] = {{"INVALIDUSER", "frame_invalid"},
                                                       {"IOERROR", "frame_connection"},
                                                       {"STREAMERROR_#28", "frame_notfound"},
                                                       {"<html><body>Server error</body>", "frame_notfound"},
                                                       {"", "frame_notfound"}};
  platform::TraceCapture trace;
  for (auto [reply, frame] : cases) {
    // Editing is switched off as it is after sending, so enabled() below proves that the reply
    // itself switched it on again. One screen serves all rows, and each reply must leave it ready
    // for the next.
    screen->toggle_edit_function(false);
    screen->get_login_status(reply);
    EXPECT_EQ(frame, error_frame()) << reply;
    EXPECT_TRUE(screen->enabled()) << reply;
    // A refused or broken reply must leave nothing behind, neither stored files nor an opened
    // container.
    EXPECT_FALSE(exists("xml")) << reply;
    EXPECT_FALSE(app->container_var) << reply;
  }
  auto error =
      std::dynamic_pointer_cast<platform::Clip>(screen->panel_var->child_by_name("error_message_var"));
  screen->get_login_status("STREAMERROR_#28");
  // The id shown is the part after the underscore of the reply, "#28".
  EXPECT_EQ("#28", error->child_as<platform::TextField>("error_id_var")->text());
  // Going back to a field clears the old message, so it does not stay beside a new attempt.
  focus(screen->username_field());
  EXPECT_EQ("hidden", error_frame());
}

TEST_F(LoginScreen, KeyboardSlidesTheApplicationByTheFirstHeight) {
  auto target = std::make_shared<platform::Container>();
  // Both tweens take 5 seconds and differ only in their engine, so any difference seen after the
  // keyboard opens comes from the engine.
  platform::TweenEngine::main().to(target, 5, {{"x", 50}});
  auto light = std::make_shared<platform::Container>();
  platform::TweenEngine::light().to(light, 5, {{"x", 50}});
  platform::device::set_keyboard_height(300);
  platform::device::activate_keyboard();
  runtime.drain();
  // The tween is at its end value long before its 5 seconds are over, so it was completed, not
  // just stopped on the way.
  EXPECT_EQ(50, target->x()) << "main-engine tweens finish at once";
  EXPECT_TRUE(platform::TweenEngine::light().is_tweening(*light));
  runtime.advance(300);
  // The application moves up by exactly the keyboard's height, and clicks are allowed again once
  // the slide is over.
  EXPECT_EQ(-300, app->y());
  EXPECT_TRUE(app->clicks_allowed());
  platform::device::deactivate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(0, app->y());
  // A different height on the second opening shows that the first one, 300, was kept. Reading it
  // again would give -120.
  platform::device::set_keyboard_height(120);
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(-300, app->y()) << "the height is read once";
}

TEST_F(ShellFixture, OnIosTheFirstAttemptDoesNotSlide) {
  start(platform::device::System::ios);
  runtime.advance(4100);
  platform::device::set_keyboard_height(300);
  platform::device::activate_keyboard();
  runtime.advance(300);
  // The keyboard is open with a height of 300, yet the application stays in place until an attempt
  // has failed.
  EXPECT_EQ(0, app->y());
  platform::device::deactivate_keyboard();
  app->login_var->toggle_edit_function(false);
  // A refused login ends the first attempt. From then on the keyboard moves the application on
  // this system too.
  app->login_var->get_login_status("IOERROR");
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(-300, app->y());
}

// ---- Random helpers and shake ----------------------------------------------------------

TEST_F(ShellFixture, RandomizeCoversItsRangeAndShuffleKeepsTheElements) {
  // Both ends belong to the range, so a range from 0 to 0 can only give 0.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(0, main::randomize(0, 0));
  std::set<int> seen;
  // With even draws the chance that one of the six values is missing after 300 tries is about 6 ×
  // (5/6)^300, near 10^-23, so a failure here points to the range and not to bad luck.
  for (int i = 0; i < 300; ++i) seen.insert(main::randomize(0, 5));
  EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5}), seen);
  EXPECT_TRUE(main::randomize_array(std::vector<int>{}).empty());
  EXPECT_EQ(std::vector<int>{7}, main::randomize_array(std::vector<int>{7}));
  std::vector<int> given{1, 2, 3, 4, 5};
  auto shuffled = main::randomize_array(given);
  // The shuffle returns a new vector and leaves the one it was given in order.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), given);
  // Only the elements are compared. The shuffled order is not checked, since a shuffle may by
  // chance return the order it was given.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(given, shuffled);
}

TEST_F(ShellFixture, ShakeJittersAndReturnsToItsPlace) {
  start();
  auto item = std::make_shared<platform::Container>();
  item->set_position(100, 50);
  app->shake_function(item, 3, 10);
  runtime.advance(150);
  // Either axis may happen to be at its starting value at this moment, so a shift on one of them
  // is enough.
  EXPECT_TRUE(item->x() != 100 || item->y() != 50);
  runtime.advance(360);
  // 510 ms have passed in all. The item must be back exactly where it began, because any remainder
  // would add up over repeated shakes.
  EXPECT_DOUBLE_EQ(100, item->x());
  EXPECT_DOUBLE_EQ(50, item->y());
}

// ---- Scripted clips ---------------------------------------------------------------------

TEST_F(ShellFixture, ScriptedClipsStopWhereTheirUsersWait) {
  // The capture starts before the first clip is made, so lines traced by frame scripts during the
  // test are still there for the checks at the end.
  platform::TraceCapture trace;
  auto record = ui_links::create_as<platform::Clip>("zov_ui.btn_record_172");
  ASSERT_TRUE(record);
  record->goto_and_play(2);
  runtime.advance(2000);
  EXPECT_EQ("green", record->current_frame_label());
  EXPECT_FALSE(record->playing());
  EXPECT_GT(record->total_frames(), 41);
  // The label lies in the stretch between frame 2 and frame 41, so the test fixes a range and not
  // an exact frame.
  int recognising = record->frame_of("recognising");
  EXPECT_TRUE(recognising >= 2 && recognising <= 41);

  auto again = ui_links::create_as<platform::Clip>("preschool_games.btn_playAgain_168");
  again->goto_and_play(1);
  // Ten seconds without a stop show that the idle part repeats until something jumps to "clickon".
  runtime.advance(10000);
  EXPECT_TRUE(again->playing());
  int resets = 0;
  // The listener is added before the jump, since the event is sent while the click part plays. A
  // count of 1 also rules out a second sending.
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
  // No time passes between the jump and the check, so the event is sent on entering the frame
  // itself, and the clip plays on afterwards.
  box->goto_and_play(85);
  EXPECT_EQ(1, shown);
  EXPECT_TRUE(box->playing());

  auto card = ui_links::create_as<platform::Clip>("preschool_games._card_117");
  // Opening and closing are two parts of one timeline with their own stops, at 43 and 67. Without
  // the first stop an opened card would run on into closing.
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
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "should jump to green!"));
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "do not disappear"));
}
