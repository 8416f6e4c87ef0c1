// The login screen: its reply rules, its fields, what it sends, its
// refusal frames and the keyboard slide.
#include "app/login_package/login_main_class.h"

#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "tests/app/login_package/login_screen_fixture.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;
using Reply = login_main_class::Reply;

namespace {

// Starts nothing by itself, unlike LoginScreenFixture, so the test can choose iOS as the system.
class LoginScreenOnIos : public ShellFixture {};

}  // namespace

// The error marks are tested before the reply counts as an account. INVALIDDATA is found even
// inside a well-formed document, while REFUSED_TEXT must match as a whole: one added blank already
// makes it an account. "account" therefore means that no error was recognised, not that the reply
// can be used.
TEST(LoginReplies, AreToldApartInOrder) {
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
  // The id is the part between the first underscore and the next one or the end, so
  // "STREAMERROR_#7_x" still gives "#7". Without an underscore it is empty.
  EXPECT_EQ("#7", login_main_class::error_id_of("STREAMERROR_#7"));
  EXPECT_EQ("#7", login_main_class::error_id_of("STREAMERROR_#7_x"));
  EXPECT_EQ("", login_main_class::error_id_of("STREAMERROR"));
}

class LoginScreen : public lendora_test::LoginScreenFixture {
 protected:
  void focus(const std::shared_ptr<platform::TextField>& f) { stage->set_focus(f); }
  // Visibility comes first, because a frame label alone does not tell whether the message is on
  // show.
  std::string error_frame() const {
    auto e = std::dynamic_pointer_cast<platform::Clip>(screen->panel_var->child_by_name("error_message_var"));
    return e->visible() ? e->current_frame_label() : "hidden";
  }
};

// The hint is the field's own text. Focus empties it, and leaving the field without an entry puts
// it back. The password is masked while being typed, but its hint has to stay readable.
TEST_F(LoginScreen, FieldsKeepTheirHintsAndMaskThePassword) {
  auto user = screen->username_field(), pass = screen->password_field();
  EXPECT_EQ("Enter User ID", user->text());
  EXPECT_EQ("Enter Password", pass->text());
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
  // set_text gets a blank past the filter that refuses it when typed. A field holding just a blank
  // counts as empty, so the hint returns.
  user->set_text(" ");
  focus(user);
  focus(nullptr);
  EXPECT_EQ("Enter User ID", user->text());
}

TEST_F(LoginScreen, SendsOnlyWithBothFieldsTyped) {
  auto button = screen->panel_var->child_by_name("btn_login_var");
  button->dispatch(platform::event::click);
  EXPECT_TRUE(screen->enabled()) << "the hints are not sent";
  focus(screen->username_field());
  stage->type_text("ana");
  focus(screen->password_field());
  stage->type_text("apple7");
  // Stands for a screen raised by the keyboard; the login click must bring it back to 0 at once,
  // without the clock moving.
  app->set_y(-100);
  button->dispatch(platform::event::click);
  EXPECT_EQ(0, app->y());
  EXPECT_FALSE(screen->enabled());
  EXPECT_FALSE(button->visible());
  EXPECT_TRUE(screen->panel_var->child_by_name("loading_bar_var")->visible());
  EXPECT_EQ("ana", screen->username_var);
}

TEST_F(LoginScreen, RefusalsShowTheirFramesAndANonDocumentWritesNothing) {
  const std::pair<const char*, const char*> cases[] = {{"INVALIDUSER", "frame_invalid"},
                                                       {"IOERROR", "frame_connection"},
                                                       {"STREAMERROR_#28", "frame_notfound"},
                                                       {"<html><body>Server error</body>", "frame_notfound"},
                                                       {"", "frame_notfound"}};
  platform::TraceCapture trace;
  for (auto [reply, frame] : cases) {
    // Puts the screen in the state of a login under way, so that enabled() below shows that the
    // reply itself gave the fields back.
    screen->toggle_edit_function(false);
    screen->get_login_status(reply);
    EXPECT_EQ(frame, error_frame()) << reply;
    EXPECT_TRUE(screen->enabled()) << reply;
    EXPECT_FALSE(exists("xml")) << reply;
    EXPECT_FALSE(app->container_var) << reply;
  }
  auto error =
      std::dynamic_pointer_cast<platform::Clip>(screen->panel_var->child_by_name("error_message_var"));
  // The last case of the loop carried no id, so a reply with one is given again before the id
  // field is read.
  screen->get_login_status("STREAMERROR_#28");
  EXPECT_EQ("#28", error->child_as<platform::TextField>("error_id_var")->text());
  // Going back to a field takes the old refusal away.
  focus(screen->username_field());
  EXPECT_EQ("hidden", error_frame());
}

TEST_F(LoginScreen, KeyboardSlidesTheApplicationByTheFirstHeight) {
  auto target = std::make_shared<platform::Container>();
  // Both tweens are far longer than the test has run, and the clock is not advanced before the
  // check, so x can reach 50 just by being finished early. The light engine's tween must go on.
  platform::TweenEngine::main().to(target, 5, {{"x", 50}});
  auto light = std::make_shared<platform::Container>();
  platform::TweenEngine::light().to(light, 5, {{"x", 50}});
  platform::device::set_keyboard_height(300);
  platform::device::activate_keyboard();
  runtime.drain();
  EXPECT_EQ(50, target->x()) << "main-engine tweens finish at once";
  EXPECT_TRUE(platform::TweenEngine::light().is_tweening(*light));
  runtime.advance(300);
  EXPECT_EQ(-300, app->y());
  EXPECT_TRUE(app->clicks_allowed());
  platform::device::deactivate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(0, app->y());
  // A second height of 120 would move the screen to -120 if it were read again; it still goes to
  // -300.
  platform::device::set_keyboard_height(120);
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(-300, app->y()) << "the height is read once";
}

TEST_F(LoginScreenOnIos, TheFirstAttemptDoesNotSlide) {
  start(platform::device::System::ios);
  runtime.advance(4100);
  platform::device::set_keyboard_height(300);
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(0, app->y());
  // The keyboard has to go down first, so that the next activation is a new one. After the refused
  // login the same 300 ms slide the screen to -300.
  platform::device::deactivate_keyboard();
  app->login_var->toggle_edit_function(false);
  app->login_var->get_login_status("IOERROR");
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(-300, app->y());
}
