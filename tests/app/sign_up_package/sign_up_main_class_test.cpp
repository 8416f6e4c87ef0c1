// The sign-up screen, created by main's control verb and shown by the test
// (nothing in the application shows it): its steps, the class drop-down and
// its swipe window, the replies and the field rules.
#include "app/sign_up_package/sign_up_main_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "platform/display/text_field.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/binding_check.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

// Plays the sign-up screen through its panel frames: frame 1 takes the school code, frame 2 offers
// the classes, frame 3 takes the details and frame 4 ends it. Taps and typing go through the stage
// and the buttons, but replies are handed straight to the screen's process functions, so no case
// waits for the service. A class list must be received before a cell can be tapped, and a cell
// must be tapped before the details can be filled in. The helpers look children up by name at each
// call, so they follow the panel as its frame changes.
std::string class_list(int count, const std::string& school = "3") {
  std::string xml = "<lendora><schoolID>" + school + "</schoolID><classes>";
  // Ids start at 101, so class 7 has id 107 and an id cannot be mistaken for a cell index or a
  // list position.
  for (int i = 1; i <= count; ++i)
    xml += "<classInfo id=\"" + std::to_string(100 + i) + "\">Class " + std::to_string(i) + "</classInfo>";
  return xml + "</classes></lendora>";
}

}  // namespace

TEST(SignUpPackage, BindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("sign_up_package");
}

// Adds a created and shown sign-up screen to the running application, with helpers that act as the
// user and as the service.
class SignUpScreen : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    start();
    // Lets the start-up splash finish its fade and go, so that it plays no part in the cases.
    runtime.advance(4100);
    app->control_sign_up_function(statics::CREATE_STATIC);
    screen = app->sign_up_var;
    // A fatal failure in SetUp keeps the test body from running, so the cases can use the screen
    // without checking it.
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->visible()) << "created hidden";
    screen->set_visible(true);
  }
  std::shared_ptr<platform::DisplayObject> child(const std::string& name) const {
    return screen->panel_child(name);
  }
  std::shared_ptr<platform::TextField> field(const std::string& name) const {
    return screen->panel_child_as<platform::TextField>(name);
  }
  template <class T = platform::Clip>
  std::shared_ptr<T> clip(const std::string& name) const {
    return screen->panel_child_as<T>(name);
  }
  void tap(const std::shared_ptr<platform::DisplayObject>& o) {
    // On a null target this ends only the helper. The calling test records the failure and goes
    // on.
    ASSERT_TRUE(o);
    o->dispatch(platform::event::click);
    // Runs whatever the click has queued, so callers can check the result at once.
    runtime.drain();
  }
  void open_and_send_code(const std::string& code) {
    tap(screen->sign_up_button());
    // Giving the field focus clears its hint, so the code does not end up typed after it.
    stage->set_focus(field("schoolcode_field_var"));
    stage->type_text(code);
    stage->set_focus(nullptr);
    tap(child("btn_submit_school_code"));
  }
  // The screen takes both the raw reply and its parsed form, and both are built here from the same
  // list.
  void receive_classes(int count) {
    auto doc = platform::xml::Document::parse(class_list(count));
    ASSERT_TRUE(doc);
    screen->process_class_list_function(class_list(count), *doc);
  }
  std::string cell_text(int i) const {
    auto cell = clip<platform::Clip>("drop_downs_var")
                    ->child_as<platform::Container>("cell_" + std::to_string(i) + "_var");
    // A marker stands for a cell that the present frame does not have, which keeps it apart from a
    // cell with empty text.
    return cell ? cell->child_as<platform::TextField>("school_var")->text() : "<none>";
  }
  // A negative offset moves the window towards later classes, a positive one back towards the
  // first.
  void swipe(int offset_y) {
    platform::Event e(platform::event::swipe);
    e.offset_y = offset_y;
    child("drop_downs_var")->dispatch(e);
  }
  std::string feedback() const {
    return clip<platform::Container>("dropbox_var")
        ->child_as<platform::TextField>("feedback_field_var")
        ->text();
  }
  // This shared pointer keeps the screen alive after the application drops it, so its state after
  // removal can still be read.
  std::shared_ptr<sign_up_main_class> screen;
};

TEST_F(SignUpScreen, OpensFromItsButtonAndBackClosesIt) {
  auto button = screen->sign_up_button();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->visible());
  EXPECT_FALSE(screen->panel_var->visible());
  EXPECT_DOUBLE_EQ(1024, button->x() + button->width()) << "its right edge at the screen's";
  EXPECT_DOUBLE_EQ(0, button->y());
  EXPECT_NEAR(1024 / 6.0, button->width(), 1e-9);
  EXPECT_NEAR(768, screen->panel_var->height(), 1e-9);
  EXPECT_NEAR(1024 / 14.0, screen->back_button_var->width(), 1e-9);
  EXPECT_NEAR(0.3, screen->left_kid_var->alpha(), 1e-9);

  // Leaves the application shifted upwards, as an open keyboard does, so that opening the panel
  // has something to put right.
  app->set_y(-50);
  tap(button);
  EXPECT_FALSE(button->visible());
  EXPECT_TRUE(screen->panel_var->visible());
  EXPECT_EQ(1, screen->panel_var->current_frame());
  EXPECT_EQ("Enter School Code", field("schoolcode_field_var")->text());
  // Completing the main engine must leave the shift as it is. Only the 150 ms that follow bring it
  // back to 0.
  platform::TweenEngine::main().complete_all();  // the slide runs on the light engine
  EXPECT_EQ(-50, app->y());
  runtime.advance(150);
  EXPECT_EQ(0, app->y());
  EXPECT_TRUE(child("btn_submit_school_code")->visible());
  EXPECT_FALSE(child("loading_school_code_var")->visible());

  tap(screen->back_button_var);
  EXPECT_TRUE(button->visible());
  EXPECT_FALSE(screen->panel_var->visible());

  app->control_sign_up_function(statics::FADE_STATIC);
  EXPECT_EQ(screen, app->sign_up_var) << "fading does nothing";
  app->control_sign_up_function(statics::REMOVE_STATIC);
  EXPECT_FALSE(app->sign_up_var);
  // Removal also releases the panel and takes the button off the display list. Both can be seen
  // only because the test still holds the screen and the button.
  EXPECT_FALSE(screen->panel_var);
  EXPECT_FALSE(button->parent_ptr());
}

TEST_F(SignUpScreen, TheCodeIsSentAsTypedAndRefusalsLetItBeSentAgain) {
  tap(screen->sign_up_button());
  tap(child("btn_submit_school_code"));
  EXPECT_EQ("Enter School Code", screen->school_code_var) << "the hint is sent as it stands";
  // While the code is on its way the loading sign takes the button's place and the field is
  // locked, so it can be neither sent twice nor changed.
  EXPECT_FALSE(child("btn_submit_school_code")->visible());
  EXPECT_TRUE(child("loading_school_code_var")->visible());
  EXPECT_FALSE(field("schoolcode_field_var")->is_input());

  // The number is the frame of the note shown. A school without classes has a note of its own,
  // while a text the screen does not know, such as a busy page, is treated like invalid data.
  for (auto [status, note] : {std::pair{"INVALIDDATA", 1}, std::pair{"SCHOOL_HAS_NO_CLASS", 2},
                              std::pair{"<html>busy</html>", 1}}) {
    screen->process_class_list_function(status, std::nullopt);
    EXPECT_EQ(2, screen->panel_var->current_frame()) << status;
    EXPECT_EQ(note, clip("dropbox_var")->current_frame()) << status;
    EXPECT_FALSE(child("btn_drop_var")->visible()) << status;
    EXPECT_FALSE(child("drop_downs_var")->visible()) << status;
    EXPECT_TRUE(child("btn_submit_school_code")->visible()) << status;
    EXPECT_TRUE(field("schoolcode_field_var")->is_input()) << status;
  }
}

TEST_F(SignUpScreen, AClassListLocksTheCodeAndFillsTheDropDown) {
  open_and_send_code("SUNNY1");
  EXPECT_EQ("SUNNY1", screen->school_code_var);
  double box_x = child("schoolcode_bg_var")->x();
  // The distance between field and box is kept from before the reply, because the two are about to
  // move together.
  double offset = field("schoolcode_field_var")->x() - box_x;
  receive_classes(2);
  EXPECT_EQ("3", screen->school_id_var);
  EXPECT_EQ(2, screen->panel_var->current_frame());
  EXPECT_EQ(3, clip("dropbox_var")->current_frame());
  EXPECT_EQ("Select Your Class", feedback());
  EXPECT_EQ("2_frame", clip("drop_downs_var")->current_frame_label());
  EXPECT_EQ("Class 1", cell_text(0));
  EXPECT_EQ("Class 2", cell_text(1));
  // Two classes select the frame labelled for two, which has no third cell.
  EXPECT_EQ("<none>", cell_text(2));
  // Once a list has been accepted the code is settled: both the button and the loading sign are
  // gone and the field stays locked, unlike after a refusal.
  EXPECT_FALSE(child("btn_submit_school_code")->visible());
  EXPECT_FALSE(child("loading_school_code_var")->visible());
  EXPECT_FALSE(field("schoolcode_field_var")->is_input());
  // The code's box lines up with the drop-down, and the field moves by the same amount, so the
  // text stays in its place within the box.
  EXPECT_DOUBLE_EQ(child("dropbox_var")->x(), child("schoolcode_bg_var")->x());
  EXPECT_DOUBLE_EQ(offset, field("schoolcode_field_var")->x() - child("schoolcode_bg_var")->x());

  EXPECT_FALSE(child("drop_downs_var")->visible());
  tap(child("btn_drop_var"));
  EXPECT_TRUE(child("drop_downs_var")->visible());
  // The same button opens and closes the list.
  tap(child("btn_drop_var"));
  EXPECT_FALSE(child("drop_downs_var")->visible());

  // Back, and a second school replaces the list from its first class.
  tap(screen->back_button_var);
  open_and_send_code("OTHER");
  EXPECT_DOUBLE_EQ(box_x, child("schoolcode_bg_var")->x()) << "ready again at its own place";
  receive_classes(8);
  // All eight classes are kept although the drop-down has frames for at most seven cells. The
  // eighth is reached by swiping.
  EXPECT_EQ(8u, screen->class_list_var.size());
  EXPECT_EQ("7_frame", clip("drop_downs_var")->current_frame_label());
  EXPECT_EQ("Class 1", cell_text(0));
  EXPECT_EQ("Select Your Class", feedback());
}

TEST_F(SignUpScreen, TheSwipeWindowMovesOnlyWithMoreThanSevenClasses) {
  open_and_send_code("SUNNY1");
  receive_classes(7);
  EXPECT_EQ("7_frame", clip("drop_downs_var")->current_frame_label());
  swipe(-1);
  // The index is one past the last class shown, so 7 means that positions 0 to 6 fill the cells.
  EXPECT_EQ(7, screen->last_list_index_var);
  EXPECT_EQ("Class 1", cell_text(0));

  tap(screen->back_button_var);
  open_and_send_code("BIG");
  receive_classes(9);
  swipe(1);
  EXPECT_EQ(7, screen->last_list_index_var) << "not above the first class";
  // The index goes from 7 to 8, and the cells now show positions 1 to 7, which are classes 2 to 8.
  swipe(-1);
  EXPECT_EQ("Class 2", cell_text(0));
  EXPECT_EQ("Class 8", cell_text(6));
  swipe(-1);
  // The swipe before this one already brought the index to 9, the size of the list, so this one
  // must change nothing.
  swipe(-1);
  EXPECT_EQ(9, screen->last_list_index_var) << "not beyond the last class";
  EXPECT_EQ("Class 9", cell_text(6));
  tap(child("btn_drop_var"));
  // With the index at 9 the window begins at position 9 - 7 = 2, so cell 4 shows position 6: Class
  // 7, with id 107.
  auto cell = clip("drop_downs_var")->child_as<platform::Container>("cell_4_var");
  tap(cell);
  EXPECT_EQ("107", screen->class_id_var) << "the class the cell shows";
  EXPECT_EQ("Class 7", feedback());
  // Choosing a class takes the panel on to the details.
  EXPECT_EQ(3, screen->panel_var->current_frame());
}

TEST_F(SignUpScreen, TheTappedCellsClassIsTakenWhenNamesRepeat) {
  open_and_send_code("SUNNY1");
  std::string xml =
      "<lendora><schoolID>3</schoolID><classes><classInfo id=\"31\">Robins</classInfo>"
      "<classInfo id=\"32\">Owls</classInfo><classInfo id=\"33\">Robins</classInfo></classes></lendora>";
  screen->process_class_list_function(xml, *platform::xml::Document::parse(xml));
  tap(child("btn_drop_var"));
  tap(clip("drop_downs_var")->child_as<platform::Container>("cell_0_var"));
  EXPECT_EQ("31", screen->class_id_var);
  tap(child("btn_drop_var"));
  // This cell reads the same as cell 0. A search by name would find the first match and give 31
  // again, so the class has to come from the cell's position.
  tap(clip("drop_downs_var")->child_as<platform::Container>("cell_2_var"));
  EXPECT_EQ("33", screen->class_id_var);
}

TEST_F(SignUpScreen, DetailsAreSentAsTypedAndRepliesAreWholeTexts) {
  open_and_send_code("SUNNY1");
  receive_classes(2);
  tap(child("btn_drop_var"));
  tap(clip("drop_downs_var")->child_as<platform::Container>("cell_1_var"));
  ASSERT_EQ(3, screen->panel_var->current_frame());
  auto name = field("name_field_var"), email = field("email_field_var");
  EXPECT_EQ("Enter Your Name", name->text());
  stage->set_focus(name);
  EXPECT_EQ("", name->text());
  stage->type_text("Dee Dee");  // no restriction on this screen
  // Entering the email field and leaving it with nothing typed must bring its hint back.
  stage->set_focus(email);
  stage->set_focus(nullptr);
  EXPECT_EQ("Enter Your Email", email->text());
  EXPECT_FALSE(email->display_as_password());
  EXPECT_TRUE(child("btn_comfirm_details_var")->visible());
  EXPECT_FALSE(child("loading_details_var")->visible());

  tap(child("btn_comfirm_details_var"));
  EXPECT_EQ("Dee Dee", screen->name_var);
  EXPECT_EQ("Enter Your Email", screen->email_var) << "nothing is checked before sending";
  // The second cell was tapped, and the second class has id 100 + 2.
  EXPECT_EQ("102", screen->class_id_var);
  EXPECT_FALSE(child("btn_comfirm_details_var")->visible());
  EXPECT_TRUE(child("loading_details_var")->visible());
  EXPECT_FALSE(name->is_input());

  // A malformed address shares the general note on frame 1, while an address already in use has
  // its own on frame 3.
  const std::pair<const char*, int> refusals[] = {{"INVALIDDATA", 1}, {"EMAILERROR", 1}, {"EMAIL_EXISTS", 3}};
  for (auto [reply, frame] : refusals) {
    screen->process_application_function(reply);
    auto error = clip("error_message_var");
    EXPECT_TRUE(error->visible()) << reply;
    EXPECT_EQ(frame, error->current_frame()) << reply;
    // Each refusal gives back the button and the fields without leaving the details frame, so the
    // user can correct them and send again.
    EXPECT_TRUE(child("btn_comfirm_details_var")->visible()) << reply;
    EXPECT_TRUE(name->is_input()) << reply;
    EXPECT_EQ(3, screen->panel_var->current_frame()) << reply;
  }
  screen->process_application_function("EMAIL_EXISTS\n");
  EXPECT_EQ(3, clip("error_message_var")->current_frame()) << "a line break the service adds changes nothing";
  // The reply begins like a refusal but is longer, and only the whole text counts, so the panel
  // moves on to its last frame.
  screen->process_application_function("EMAIL_EXISTS: dee@example.org");
  EXPECT_EQ(4, screen->panel_var->current_frame()) << "anything else: sent";
}

TEST_F(SignUpScreen, OnAndroidTheKeyboardSlidesOnTheLightEngine) {
  app->control_login_function(statics::REMOVE_STATIC);  // its own keyboard rule would finish every tween
  open_and_send_code("SUNNY1");
  receive_classes(1);
  tap(child("btn_drop_var"));
  tap(clip("drop_downs_var")->child_as<platform::Container>("cell_0_var"));
  auto other = std::make_shared<platform::Container>();
  // A long tween that has nothing to do with the keyboard. It must still be running once the
  // keyboard has come up.
  platform::TweenEngine::main().to(other, 5, {{"x", 50}});
  platform::device::set_keyboard_height(280);
  platform::device::activate_keyboard();
  runtime.drain();
  // Input is locked while the application slides and is free again when the slide ends.
  EXPECT_FALSE(app->clicks_allowed());
  EXPECT_TRUE(platform::TweenEngine::main().is_tweening(*other)) << "other tweens are not finished first";
  // This finishes the unrelated tween but cannot end the slide, which still needs its own time on
  // the clock.
  platform::TweenEngine::main().complete_all();
  runtime.advance(300);
  // The application moves up by the full keyboard height, unscaled.
  EXPECT_EQ(-280, app->y());
  EXPECT_TRUE(app->clicks_allowed());
  platform::device::deactivate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(0, app->y());
  // The new height of 100 must have no effect: the second slide ends at -280 again.
  platform::device::set_keyboard_height(100);
  platform::device::activate_keyboard();
  runtime.advance(300);
  EXPECT_EQ(-280, app->y()) << "the height is read once";
}
