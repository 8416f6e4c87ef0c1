// The switch-user board: its data, its field and confirm rules, the replies,
// the account test it shares with the typed login, and the switched display.
#include "app/login_package/switch_user_hidden_class.h"

#include <gtest/gtest.h>

#include "app/login_package/login_main_class.h"
#include "app/misc_package/container.h"
#include "build_paths.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "platform/json/json.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

// A text that does not parse fails the test but still yields an empty document, so the caller
// never reads through an empty result.
platform::xml::Document doc(const std::string& text) {
  auto parsed = platform::xml::Document::parse(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? *parsed : platform::xml::Document();
}

// Reads from the source tree, not from the test's private storage. A file that cannot be read
// fails the expectation and gives "".
std::string golden(const std::string& name) {
  auto text = platform::storage::read_file(std::string(build_paths::source) +
                                           "/tests/app/misc_package/golden/" + name);
  EXPECT_TRUE(text) << name;
  return text ? *text : std::string();
}

}  // namespace

// The result is compared as JSON text, so the order of objects and keys counts as well: the new
// user, the current user, then speech scores, then quiz scores.
TEST(SwitchUserData, HoldsTwoToFourObjectsInTheirOrder) {
  platform::Record ana{{"userid", "ana"}, {"studentid", "7"}, {"usertype", "k"}};
  // Ids and scores are stored as text but sent as numbers, and "percent" is not sent. Every speech
  // score gets the time passed in as now, which is fixed here so that the text can be compared
  // exactly.
  platform::Array speech{platform::make_record({{"id", "1011"}, {"score", "4"}}),
                         platform::make_record({{"id", "5011"}, {"score", "63"}, {"percent", "100"}})};
  // Three books for three rules: a date is passed on as it is, an empty date stays an empty
  // datetime, and a missing date leaves the key out. The percentage becomes the score, and one
  // that is not a number, "x", becomes 0.
  auto quiz = doc(
      "<lendora><books><book id=\"9\" percentage=\"60\" date=\"2024-01-02 00:00:00\"/>"
      "<book id=\"10\" percentage=\"70\" date=\"\"/><book id=\"11\" percentage=\"x\"/></books></lendora>");
  const std::string now = "2026-02-03 04:05:06";
  const std::string user =
      R"({"newUserID":"ben","newUserPassword":"banana8","toviOrIndv":"tovieng","appLevel":"kindergarten","prefix":"","versionnumber":"1"})";
  const std::string speech_json =
      R"({"scores":[{"id":1011,"score":4,"datetime":"2026-02-03 04:05:06"},{"id":5011,"score":63,"datetime":"2026-02-03 04:05:06"}],"about":"speechScores"})";
  const std::string quiz_json =
      R"({"scores":[{"id":9,"score":60,"datetime":"2024-01-02 00:00:00"},{"id":10,"score":70,"datetime":""},{"id":11,"score":0}],"about":"gameScores"})";
  const std::string ana_json = R"({"userIdx":7,"userType":"k"})";
  struct Case {
    const char* name;
    bool with_speech, with_quiz;
    std::string expected;
  };
  // A group without scores is left out altogether rather than sent empty, so the array holds 2, 3,
  // 3 and 4 objects.
  const Case cases[] = {
      {"no scores", false, false, "[" + user + "," + ana_json + "]"},
      {"speech only", true, false, "[" + user + "," + ana_json + "," + speech_json + "]"},
      {"quiz only", false, true, "[" + user + "," + ana_json + "," + quiz_json + "]"},
      {"both", true, true, "[" + user + "," + ana_json + "," + speech_json + "," + quiz_json + "]"},
  };
  for (const Case& c : cases) {
    auto data = switch_user_hidden_class::switch_user_data(
        "ben", "banana8", ana, c.with_speech ? speech : platform::Array{},
        c.with_quiz ? std::optional(quiz) : std::nullopt, now);
    EXPECT_EQ(c.expected, platform::to_json(platform::Value(data))) << c.name;
  }
  // A quiz document without books counts as no quiz scores, and an empty studentid becomes 0. The
  // size is asserted because the next check reads the second object.
  auto empty_books = doc("<lendora><books/></lendora>");
  platform::Record no_id{{"studentid", ""}, {"usertype", "k"}};
  auto data = switch_user_hidden_class::switch_user_data("ben", "p", no_id, {}, empty_books, now);
  ASSERT_EQ(2u, data->size());
  EXPECT_EQ(R"({"userIdx":0,"userType":"k"})", platform::to_json((*data)[1]));
}

// ---- The board on a logged-in device ----------------------------------------------------

class SwitchUserBoard : public ShellFixture {
 protected:
  // Gets to the board the way a user would: past the splash, logged in as "mia" with a stored
  // reply, the container built once the queued work is drained, then the board opened. The files
  // are read last, so that what the login wrote is part of the state to compare with.
  void SetUp() override {
    ShellFixture::SetUp();
    start();
    runtime.advance(4100);
    ASSERT_TRUE(app->post_process_device_data_function(golden("account_reply.xml"), "mia", true));
    runtime.drain();
    ASSERT_TRUE(app->container_var);
    app->container_var->init_switch_user_function();
    board = app->container_var->switch_user_var;
    ASSERT_TRUE(board);
    stored = files();
  }
  // Joins the three files under their names. A missing file is written as "<missing>", so a file
  // that was deleted or newly made changes the result just as an edited one does.
  std::string files() const {
    std::string all;
    for (auto name : {"user_data.xml", "user_borrowed.xml", "quiz_data.xml"}) {
      auto text = platform::storage::read_file(root / "xml" / name);
      all += std::string(name) + ":" + (text ? *text : std::string("<missing>")) + "\n";
    }
    return all;
  }
  std::shared_ptr<platform::Clip> error() const {
    return std::dynamic_pointer_cast<platform::Clip>(board->board_child("error_message_var"));
  }
  // A missing message clip reads as "hidden" here, whereas error_id() needs the clip and its id
  // field to exist.
  std::string error_frame() const {
    auto e = error();
    return e && e->visible() ? e->current_frame_label() : "hidden";
  }
  std::string error_id() const { return error()->child_as<platform::TextField>("error_id_var")->text(); }
  // Types through the stage, so the field's focus rules and character filter apply; set_text would
  // go round them. Leaving the field at the end puts the hint back if nothing was accepted.
  void type_into(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    stage->set_focus(field);
    stage->type_text(text);
    stage->set_focus(nullptr);
  }
  void confirm() { board->board_child("btn_comfirm")->dispatch(platform::event::click); }
  bool busy() const { return board->board_child("loading_ui_var")->visible(); }

  std::shared_ptr<switch_user_hidden_class> board;
  std::string stored;
};

TEST_F(SwitchUserBoard, OpensOnTopWithTheCurrentUserAndTheHints) {
  auto holder = app->container_var;
  EXPECT_EQ(board.get(), holder->children().back().get());
  holder->init_switch_user_function();
  EXPECT_EQ(board, holder->switch_user_var) << "one board at a time";
  auto panel = board->board_switch_panel_var;
  EXPECT_EQ(1, panel->current_frame());
  EXPECT_TRUE(panel->visible());
  EXPECT_TRUE(board->black_screen_var->visible());
  EXPECT_DOUBLE_EQ(0.8 * 1024, panel->width());
  // Dividing by 1.64 instead of 2 sets the panel somewhat above the middle: a height of 328 would
  // give 384 - 200 = 184, where a centred panel would be at 220.
  EXPECT_NEAR(768 / 2.0 - panel->height() / 1.64, panel->y(), 1e-9);
  // The veil must cover the whole 1024 by 768 stage.
  platform::Rect veil = board->black_screen_var->bounds();
  EXPECT_DOUBLE_EQ(1024, veil.width);
  EXPECT_DOUBLE_EQ(768, veil.height);
  EXPECT_EQ("mia",
            std::dynamic_pointer_cast<platform::TextField>(board->board_child("current_user_field"))->text());
  EXPECT_EQ("hidden", error_frame());
  EXPECT_FALSE(busy());
  EXPECT_TRUE(board->board_child("btn_comfirm")->visible());

  auto user = board->username_field(), pass = board->password_field();
  EXPECT_EQ("Enter new User ID", user->text());
  stage->set_focus(user);
  EXPECT_EQ("", user->text());
  stage->type_text("b en!");  // blanks and "!" are refused
  EXPECT_EQ("ben", user->text());
  stage->set_focus(pass);
  EXPECT_TRUE(pass->display_as_password());
  stage->set_focus(nullptr);
  EXPECT_EQ("Enter Password", pass->text());
  EXPECT_FALSE(pass->display_as_password());

  // The container lets go of the board and the board drops its own parts. The test's shared
  // pointer keeps the object alive, so it can still be looked at afterwards.
  board->board_child("btn_cross")->dispatch(platform::event::click);
  EXPECT_FALSE(holder->switch_user_var);
  EXPECT_FALSE(board->parent_ptr());
  EXPECT_FALSE(board->board_switch_panel_var) << "dropped at the teardown";
}

TEST_F(SwitchUserBoard, ConfirmSendsNothingOnTheHintsAndShakesOnTheSameUser) {
  confirm();
  EXPECT_FALSE(busy()) << "the hints are not sent";
  type_into(board->username_field(), "ben");
  confirm();
  EXPECT_FALSE(busy()) << "no password typed";

  // The place is noted before the shake. A second shake started halfway would take a shifted place
  // as its home and end there, so the field must be back at exactly these values.
  auto current = board->board_child("current_user_field");
  double x = current->x(), y = current->y();
  board->username_field()->set_text("mia");
  type_into(board->password_field(), "pw");
  confirm();
  EXPECT_EQ("frame_already", error_frame());
  EXPECT_FALSE(busy()) << "nothing is sent";
  // 150 ms is in the middle of the shake; the 1000 ms below let it run out.
  runtime.advance(150);
  EXPECT_TRUE(platform::TweenEngine::main().is_tweening(*current));
  confirm();  // while it shakes: the frame again, no second shake from a shifted place
  EXPECT_EQ("frame_already", error_frame());
  runtime.advance(1000);
  EXPECT_DOUBLE_EQ(x, current->x());
  EXPECT_DOUBLE_EQ(y, current->y());
  EXPECT_EQ(stored, files());

  // The password typed above is still in its field, so the ID is all that changes and this time
  // the request goes out.
  board->username_field()->set_text("MIA");  // another letter case is another ID
  confirm();
  EXPECT_TRUE(busy());
  // Input may be locked for the whole application or just for the panel; either one satisfies the
  // check.
  EXPECT_FALSE(app->clicks_allowed() && board->board_switch_panel_var->mouse_children());
}

TEST_F(SwitchUserBoard, RefusalsAndNonAccountsLeaveTheDeviceAsItWas) {
  // The third value is the id to be shown: nullptr means it is not checked, "" that the field must
  // be empty. Besides the known errors there are replies that are no account: a well-formed page,
  // an account cut off before its closing tags, the refusal text with one character too many, and
  // nothing at all.
  const std::tuple<std::string, const char*, const char*> cases[] = {
      {"INVALIDUSER", "frame_invalid", nullptr},
      {"<account><b>INVALIDDATA</b></account>", "frame_invalid", nullptr},
      {"IOERROR", "frame_connection", nullptr},
      {login_main_class::REFUSED_TEXT, "frame_connection", nullptr},
      {"STREAMERROR_#500", "frame_notfound", "#500"},
      {"STREAMERROR", "frame_notfound", ""},
      {"ALREADYIN", "frame_already", nullptr},
      {"<html><body>Server error</body></html>", "frame_notfound", ""},
      {"<account><studentID>4712</studentID><userType>k", "frame_notfound", ""},
      {login_main_class::REFUSED_TEXT + "!", "frame_notfound", ""},
      {"", "frame_notfound", ""},
  };
  for (auto& [reply, frame, id] : cases) {
    // Leaves "#1" in the id field, so that an expected "" shows that the old id was cleared and
    // not just never set.
    board->update_shared_data_function("STREAMERROR_#1");  // a stale id in the field
    board->update_shared_data_function(reply);
    EXPECT_EQ(frame, error_frame()) << reply;
    if (id) {
      EXPECT_EQ(id, error_id()) << reply;
    }
    EXPECT_FALSE(busy()) << reply;
    EXPECT_TRUE(board->board_switch_panel_var->mouse_children()) << reply;
    EXPECT_EQ(stored, files()) << reply;
    // The user model in memory has to stay with "mia" too, not just the stored files.
    EXPECT_EQ("mia", app->user_data_obj_var->text("userid").value_or("")) << reply;
  }
}

TEST_F(SwitchUserBoard, AnAccountReplyTakesOverTheDeviceAndRebuildsTheContainer) {
  std::string reply = golden("account_reply.xml");
  // The setup stored this same reply, so one digit of the student id is changed to make the new
  // account show in the files. replace() throws if "4711" is not found, so the stored reply must
  // contain it.
  reply.replace(reply.find("4711"), 4, "4712");
  type_into(board->username_field(), "ben");
  type_into(board->password_field(), "banana8");
  // The reply is handed over directly, without a request. It is the typed "ben" that becomes the
  // user id.
  board->update_shared_data_function(reply);
  EXPECT_NE(stored, files());
  EXPECT_NE(std::string::npos, files().find("studentid=\"4712\""));
  EXPECT_EQ("ben", app->user_data_obj_var->text("userid").value_or(""));
  auto panel = board->board_switch_panel_var;
  EXPECT_EQ(2, panel->current_frame());
  EXPECT_EQ("ben", panel->child_as<platform::TextField>("user_field")->text());
  EXPECT_EQ("hidden", error_frame());
  auto old_container = app->container_var;
  // The change comes after 2000 ms of standing still and 1000 ms of fading. At 2500 ms the fade is
  // halfway, so alpha lies between 0 and 1; another 600 ms make 3100, past the end.
  runtime.advance(2500);
  EXPECT_EQ(old_container, app->container_var) << "2 s still, then a 1 s fade";
  EXPECT_GT(panel->alpha(), 0);
  EXPECT_LT(panel->alpha(), 1);
  runtime.advance(600);
  // old_container still holds the former container, so a different pointer means one that was
  // really built anew.
  EXPECT_NE(old_container, app->container_var);
  EXPECT_FALSE(app->container_var->switch_user_var);
  EXPECT_FALSE(board->parent_ptr());
}

TEST_F(SwitchUserBoard, ThePasswordReachesNoTraceAndNoFile) {
  // Capturing starts before the first key is typed, so the lines cover the typing, the request and
  // its failure.
  platform::TraceCapture trace;
  type_into(board->username_field(), "ben");
  type_into(board->password_field(), "banana8secret");
  confirm();
  EXPECT_TRUE(busy());
  // The request fails in real time, so the test waits for the loading sign to go and not for the
  // virtual clock.
  wait_real([&] { return !busy(); });
  EXPECT_EQ("frame_connection", error_frame()) << "the service cannot be reached";
  for (auto& line : trace.lines()) EXPECT_EQ(std::string::npos, line.find("banana8secret")) << line;
  EXPECT_EQ(std::string::npos, files().find("banana8secret"));
}
