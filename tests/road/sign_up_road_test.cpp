// The sign-up screen against the sample service. Nothing in the
// application shows it, so the test creates it with main's verb and shows it.
#include <gtest/gtest.h>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/sign_up_package/sign_up_main_class.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "tests/road/road_fixture.h"

namespace {

// Each test opens a session, brings up the sign-up screen, then drives it with short scripts of
// taps, typed text, waits and expectations. A script that runs through returns an empty string, so
// the tests compare each result with "". Frame numbers and visibility show which reply the screen
// took, while the class list and chosen ids are read from the screen object itself. The session
// must outlive the steps run on it, and the sample service keeps what one sign-up sent for the
// next one in the same test.
const std::string kScreen = "main/sign_up_main_class/";
const std::string kSignUp = kScreen + "panel_var/";

class SignUpRoad : public road::RoadTest {
 protected:
  // Start-up gets 4.5 seconds first, because main's instance is used straight after. The login
  // screen is removed before this one is created, and sign_up_var is read only after the create
  // call. A failed wait is reported but does not stop the test: ASSERT cannot be used in a
  // function that returns a value.
  std::shared_ptr<lendora::sign_up_main_class> screen(cli::Session& session) {
    EXPECT_EQ("", run(session, "wait 4500\n"));
    auto* app = lendora::main::instance;
    app->control_login_function(lendora::statics::REMOVE_STATIC);
    app->control_sign_up_function(lendora::statics::CREATE_STATIC);
    app->sign_up_var->set_visible(true);
    return app->sign_up_var;
  }
  // Starts from the closed panel, since its first tap is on sign_up_button; callers therefore tap
  // the back button between two codes. An empty result means the steps ran, not that the code was
  // accepted.
  std::string send_code(cli::Session& session, const std::string& code) {
    // The field may still hold the focus from the last code.
    if (auto stage = platform::Stage::current()) stage->set_focus(nullptr);
    return run(session, "tap " + kScreen + "sign_up_button\nwait 200\ntap " + kSignUp +
                            "schoolcode_field_var\ntype " + code + "\ntap " + kSignUp +
                            "btn_submit_school_code\nwait 1000\n");
  }
  // The event goes straight to the drop-down list, with no touches on the stage; the negative
  // offset_y stands for upward.
  void swipe_up(lendora::sign_up_main_class& s) {
    platform::Event e(platform::event::swipe);
    e.offset_y = -1;
    s.panel_child("drop_downs_var")->dispatch(e);
  }
};

}  // namespace

TEST_F(SignUpRoad, ASchoolWithManyClassesAndTheApplicationsReplies) {
  auto session = open();
  auto s = screen(*session);
  ASSERT_EQ("", run(*session, "expect " + kScreen + "sign_up_button visible\nexpect " + kScreen +
                                  "panel_var hidden\nshot sign_up_closed\n"));
  ASSERT_EQ("", send_code(*session, "NOPE9"));
  ASSERT_EQ("", run(*session, "expect " + kSignUp + "dropbox_var frame 1\nshot sign_up_code_refused\n"));
  ASSERT_EQ("", run(*session, "tap " + kScreen + "back_button_var\nwait 200\n"));
  ASSERT_EQ("", send_code(*session, "EMPTY2"));
  ASSERT_EQ("", run(*session, "expect " + kSignUp + "dropbox_var frame 2\nexpect " + kSignUp +
                                  "btn_drop_var hidden\nshot sign_up_no_class\n"));
  ASSERT_EQ("", run(*session, "tap " + kScreen + "back_button_var\nwait 200\n"));
  ASSERT_EQ("", send_code(*session, "SUNNY1"));
  // An ASSERT, as the next line indexes the list.
  ASSERT_EQ(2u, s->class_list_var.size());
  EXPECT_EQ("Ladybirds", s->class_list_var[0].second);
  ASSERT_EQ("", run(*session, "tap " + kScreen + "back_button_var\nwait 200\n"));

  // A second code replaces the list: nine classes, two of them "Robins".
  ASSERT_EQ("", send_code(*session, "BIGOAK3"));
  // Nine, not eleven: the two classes of SUNNY1 are gone.
  ASSERT_EQ(9u, s->class_list_var.size());
  EXPECT_EQ("3", s->school_id_var);
  ASSERT_EQ("",
            run(*session, "tap " + kSignUp + "btn_drop_var\nexpect " + kSignUp +
                              "drop_downs_var frame 7_frame visible\nexpect " + kSignUp +
                              "drop_downs_var/cell_0_var/school_var text Robins\nshot sign_up_drop_down\n"));
  swipe_up(*s);
  ASSERT_EQ("", run(*session, "expect " + kSignUp + "drop_downs_var/cell_6_var/school_var text Robins\ntap " +
                                  kSignUp + "drop_downs_var/cell_6_var\nwait 200\n"));
  // Both rows read the same, so only the id tells that the tapped row was used and not the first
  // match by name.
  EXPECT_EQ("38", s->class_id_var) << "the second Robins";
  ASSERT_EQ("", run(*session, "expect " + kSignUp + "dropbox_var/feedback_field_var text Robins\n"));
  // Fills the fields directly instead of typing, then confirms and gives the reply a second.
  auto details = [&](const std::string& email) {
    s->panel_child_as<platform::TextField>("name_field_var")->set_text("Dee");
    s->panel_child_as<platform::TextField>("email_field_var")->set_text(email);
    return run(*session, "tap " + kSignUp + "btn_comfirm_details_var\nwait 1000\n");
  };
  // No @ in the address: the error shows and the panel stays open, so the next call can correct it
  // in place.
  ASSERT_EQ("", details("dee.example.org"));
  ASSERT_EQ(
      "", run(*session, "expect " + kSignUp + "error_message_var frame 1 visible\nshot sign_up_bad_email\n"));
  ASSERT_EQ("", details("dee@example.org"));
  ASSERT_EQ("", run(*session, "expect " + kScreen + "panel_var frame 4\nshot sign_up_sent\n"));

  // The same address again, from the start.
  ASSERT_EQ("", run(*session, "tap " + kScreen + "back_button_var\nwait 200\n"));
  ASSERT_EQ("", send_code(*session, "SUNNY1"));
  ASSERT_EQ("", run(*session, "tap " + kSignUp + "btn_drop_var\ntap " + kSignUp +
                                  "drop_downs_var/cell_1_var\nwait 200\n"));
  EXPECT_EQ("12", s->class_id_var);
  // Refused only because the service took this address earlier in the test; a different school and
  // class make no difference.
  ASSERT_EQ("", details("dee@example.org"));
  ASSERT_EQ("", run(*session,
                    "expect " + kSignUp + "error_message_var frame 3 visible\nshot sign_up_email_exists\n"));
}

TEST_F(SignUpRoad, ADroppedRequestShowsTheConnectionErrorWithItsNumber) {
  std::string error;
  auto rule = lendora::tools::parse_fault("bookSubmitSchoolCodeVer2.php:drop", &error);
  ASSERT_TRUE(rule) << error;
  // The rule must be in place before the code is sent, or the request would get its normal reply.
  service->faults().add(*rule);
  platform::TraceCapture trace;
  auto session = open();
  auto s = screen(*session);
  ASSERT_EQ("", send_code(*session, "SUNNY1"));
  ASSERT_EQ("", run(*session,
                    "expect main/error_container_class/error_messages_var visible\n"
                    "expect " +
                        kSignUp + "loading_school_code_var visible\n"));
  bool numbered = false;
  // Looks for a fragment in any traced line, so text around it may change.
  for (auto& line : trace.lines()) numbered |= line.find("error panel 0 #1105") != std::string::npos;
  EXPECT_TRUE(numbered);
}

TEST_F(SignUpRoad, TheScreensAtTwiceTheSize) {
  auto session = open(cli::DeviceKind::android, 2048, 1536);
  auto s = screen(*session);
  ASSERT_EQ("", send_code(*session, "BIGOAK3"));
  ASSERT_EQ("", run(*session, "tap " + kSignUp + "btn_drop_var\nshot sign_up_drop_down_2048x1536\n"));
}
