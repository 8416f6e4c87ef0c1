/*
 * Sends each kind of request through the server client to a loopback server with scripted answers,
 * then checks two ends of the path: the form fields that arrived, and what the application shows,
 * stores or traces for the reply. Failed requests also involve the connectivity probe, so the
 * routing tests script the home page "/" next to the endpoint to choose between online and
 * offline. Replies come asynchronously, so a test waits for a visible effect, or for the request
 * to arrive and then a settling time when there may be no effect at all.
 */
#include "app/network_package/network_main_class.h"

#include <algorithm>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/login_package/switch_user_hidden_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "tests/app/network_package/network_fixture.h"

using lendora::container;
using lendora::network_main_class;
using lendora::statics;
using lendora_test::Answer;

namespace {

class ServerClient : public lendora_test::NetworkFixture {
 protected:
  // The screen hooks are shared by the whole process and may hold references to a test's locals,
  // so they are cleared before the application is taken down.
  void TearDown() override {
    container::screens() = {};
    NetworkFixture::TearDown();
  }
  // Supplies the account values that the read-all and score requests send along; mia and 4711 come
  // back as userID and uid.
  void log_in_user() {
    app->user_data_obj_var = platform::make_record({{statics::LOCAL_USERID_STATIC, "mia"},
                                                    {statics::LOCAL_STUDID_STATIC, "4711"},
                                                    {statics::LOCAL_USERTYPE_STATIC, "k"},
                                                    {statics::LOCAL_STUDTEACH_STATIC, "student"}});
  }
  // The login screen's error as shown: its frame and error id; "no error"
  // while none shows, "no login screen" once it is gone.
  std::string login_shown() const {
    if (!app->login_var) return "no login screen";
    // The error clip is looked up by name on each call, because the login panel may have been
    // removed or rebuilt since the last look.
    auto error = std::dynamic_pointer_cast<platform::Clip>(
        app->login_var->panel_var->child_by_name("error_message_var"));
    if (!error || !error->visible()) return "no error";
    auto id = error->child_as<platform::TextField>("error_id_var");  // only on some frames
    return error->current_frame_label() + (id && !id->text().empty() ? " " + id->text() : "");
  }
  // The error panel as shown: "error <type> <id>", or "" while it is hidden.
  std::string panel_shown() const {
    auto panel = app->error_panel();
    if (!panel->error_messages_var->visible()) return "";
    auto message = std::dynamic_pointer_cast<platform::Clip>(
        panel->error_messages_var->child_by_name("message_text_var"));
    std::string frame = message->current_frame_label();
    auto id = message->child_as<platform::TextField>("error_id_var");  // only on some frames
    // Takes what follows the last underscore of the frame label, so a label ending in _8 reads
    // "error 8". A label without an underscore is taken whole, since npos + 1 wraps to 0.
    return "error " + frame.substr(frame.rfind('_') + 1) +
           (id && !id->text().empty() ? " " + id->text() : "");
  }
  // Matches a whole traced line, not a part of one.
  static bool traced(const platform::TraceCapture& trace, const std::string& line) {
    auto lines = trace.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ServerClient, EveryEndpointSendsItsFieldsInOrder) {
  // Has to come before the sends: the score fields are compared with this user's values further
  // down.
  log_in_user();
  using Names = std::vector<std::string>;
  struct Case {
    std::string endpoint;
    std::function<void()> send;
    Names names;
  } cases[] = {
      {"bookLogin.php",
       [&] { client->login_function("mia", "s3cret", statics::PROMPT_LOGIN); },
       {"login", "toviOrIndv", "appLevel", "tt", "prefix", "versionnumber", "password"}},
      {"bookPlayAgain.php",
       [&] { client->login_function("mia", "", statics::AUTO_LOGIN); },
       {"login", "toviOrIndv", "appLevel", "tt", "prefix", "versionnumber"}},
      {"bookSwitchUserVer2.php",
       [&] { client->switch_user_function("[{\"a\":1}]"); },
       {"data", "appLevel", "versionnumber", "tt"}},
      {"setReadAll.php",
       [&] { client->set_read_all_function(101); },
       {"userID", "uid", "userType", "teacherOrStudent", "bookID", "versionnumber", "tt"}},
      {"bookSubmitSchoolCodeVer2.php",
       [&] { client->submit_school_code_function("SC1"); },
       {"schoolcode", "appLevel", "versionnumber", "tt"}},
      {"bookSignUpAsToviEngVer2.php",
       [&] { client->sign_up_lendoraer_function("SC1", "2", "3", "Ann", "a@b.c"); },
       {"schoolcode", "schoolID", "classID", "name", "email", "appLevel", "versionnumber", "tt"}},
      {"saveMobileGameScore.php",
       [&] { client->save_score_function(9, "66.2", "2024-03-05 07:08:09", nullptr); },
       {"userID", "uid", "userType", "teacherOrStudent", "appLevel", "gameID", "versionnumber", "percent",
        "datetime", "tt"}},
  };
  for (auto& c : cases) {
    c.send();
    // Each endpoint occurs once in the table, so exactly one request is expected and entry 0 is
    // the one just sent.
    ASSERT_TRUE(wait([&] { return server.received_api(c.endpoint).size() == 1; })) << c.endpoint;
    auto r = server.received_api(c.endpoint)[0];
    EXPECT_EQ(c.names, r.names()) << c.endpoint;
    // The stamp can be compared exactly because the fixture pins the wall clock.
    EXPECT_EQ("1709622489000", r.field("tt")) << c.endpoint;
    EXPECT_EQ("1", r.field("versionnumber")) << c.endpoint;
  }
  auto login = server.received_api("bookLogin.php")[0];
  EXPECT_EQ("tovieng", login.field("toviOrIndv"));
  EXPECT_EQ("kindergarten", login.field("appLevel"));
  EXPECT_EQ("s3cret", login.field("password"));
  EXPECT_EQ("", login.field("prefix"));
  auto score = server.received_api("saveMobileGameScore.php")[0];
  EXPECT_EQ("mia", score.field("userID"));
  EXPECT_EQ("4711", score.field("uid"));
  EXPECT_EQ("9", score.field("gameID"));
  // The score 66.2 goes out as a whole percent, rounded up rather than to the nearest.
  EXPECT_EQ("67", score.field("percent"));
  EXPECT_EQ("2024-03-05 07:08:09", score.field("datetime"));
  EXPECT_EQ("101", server.received_api("setReadAll.php")[0].field("bookID"));
}

// Fractions go up and text that is not a number counts as zero: "66.2" becomes 67, while "x" and
// "" both become 0.
TEST_F(ServerClient, ScorePercentIsRoundedUp) {
  struct Case {
    const char* score;
    const char* percent;
  } cases[] = {{"66.2", "67"}, {"0", "0"}, {"x", "0"}, {"100", "100"}, {"", "0"}};
  for (auto& c : cases) client->save_score_function(1, c.score, "d", [](const std::string&) {});
  ASSERT_TRUE(wait([&] { return server.received_api("saveMobileGameScore.php").size() == 5; }));
  auto sent = server.received_api("saveMobileGameScore.php");
  // The five uploads are started together and may arrive in any order, so the percents are
  // compared as multisets. Three of them are 0, which a plain set would merge into one.
  std::multiset<std::string> got, want;
  for (auto& r : sent) got.insert(r.field("percent"));
  for (auto& c : cases) want.insert(c.percent);
  EXPECT_EQ(want, got);
}

// How each login ends for each kind of answer, with and without the login
// screen, and with the probe finding the network or not: what the login
// screen shows, or the container the automatic login opens, and the
// answer that login traced.
TEST_F(ServerClient, LoginReplyRouting) {
  struct Case {
    const char* name;
    Answer answer;
    bool online;
    bool login_screen;
    std::string mode;
    std::string shown;
    std::string traced;  // by the automatic login
  } cases[] = {
      {"status word to the screen",
       {Answer::text, "INVALIDUSER"},
       true,
       true,
       statics::PROMPT_LOGIN,
       "frame_invalid",
       ""},
      {"account to the screen",
       {Answer::text, lendora_test::golden("account_reply.xml")},
       true,
       true,
       statics::PROMPT_LOGIN,
       "container on the written user files",
       ""},
      {"document without screen",
       {Answer::text, "<account/>"},
       true,
       false,
       statics::AUTO_LOGIN,
       "container",
       "<account/>"},
      {"dropped, online", {Answer::drop}, true, true, statics::PROMPT_LOGIN, "frame_notfound #1106", ""},
      {"error status, online",
       {Answer::status, "<html>oops</html>", 500},
       true,
       true,
       statics::PROMPT_LOGIN,
       "frame_notfound #500",
       ""},
      {"dropped, offline", {Answer::drop}, false, true, statics::PROMPT_LOGIN, "frame_connection", ""},
      {"dropped, online, no screen",
       {Answer::drop},
       true,
       false,
       statics::AUTO_LOGIN,
       "container",
       "IOERROR"},
      {"dropped, offline, no screen",
       {Answer::drop},
       false,
       false,
       statics::AUTO_LOGIN,
       "container",
       "IOERROR"},
  };
  for (auto& c : cases) {
    // The account case writes user files. Left in place, they would make a later container case
    // read as "container on the written user files".
    storage.remove("xml");
    // A new application for each case brings the login screen back and drops the container an
    // earlier case opened.
    start();
    ASSERT_TRUE(app->login_var) << c.name;
    // The automatic login cases run without the login screen, so the reply has no screen to be
    // shown on and must open the container instead.
    if (!c.login_screen) app->control_login_function(statics::REMOVE_STATIC);
    platform::TraceCapture trace;
    // A 404 on the home page counts as offline for the probe, so a dropped login ends in
    // frame_connection. With the page there, the same drop ends in frame_notfound with the error
    // number.
    server.answer("/", c.online ? Answer{Answer::text, "home"} : Answer{Answer::status, "", 404});
    server.answer_api(c.mode == statics::PROMPT_LOGIN ? "bookLogin.php" : "bookPlayAgain.php", c.answer);
    client->login_function("mia", "pw", c.mode);
    // Either end will do: a container was opened, or the login screen shows an error. The login
    // screen is tested for null first because a successful login removes it.
    ASSERT_TRUE(wait([&] { return app->container_var || (app->login_var && login_shown() != "no error"); }))
        << c.name;
    std::string shown = login_shown();
    if (app->container_var) {
      EXPECT_EQ("no login screen", shown) << c.name;
      // Tells a container opened from a stored account apart from one opened without user files.
      shown = exists("xml/user_data.xml") ? "container on the written user files" : "container";
    }
    EXPECT_EQ(c.shown, shown) << c.name;
    EXPECT_EQ(!c.traced.empty(), traced(trace, c.traced)) << c.name;
  }
}

TEST_F(ServerClient, SwitchUserReplyRouting) {
  struct Case {
    Answer answer;
    bool online;
    std::string frame;  // what the switch-user board shows of the reply
  } cases[] = {
      {{Answer::text, "<account/>"}, true, "frame_notfound"},
      {{Answer::text, "INVALIDDATA"}, true, "frame_invalid"},
      {{Answer::drop}, true, "frame_notfound"},
      {{Answer::drop}, false, "frame_connection"},
  };
  // The container has to exist first, as the switch-user board is created by it and belongs to it.
  app->init_container_function();
  app->container_var->init_switch_user_function();
  auto board = app->container_var->switch_user_var;
  ASSERT_TRUE(board);
  auto error = std::dynamic_pointer_cast<platform::Clip>(board->board_child("error_message_var"));
  ASSERT_TRUE(error);
  for (auto& c : cases) {
    // All cases share one board. Hiding the old message makes the wait below end on this case's
    // reply and not on the previous one.
    error->set_visible(false);
    server.answer("/", c.online ? Answer{Answer::text, "home"} : Answer{Answer::drop});
    server.answer_api("bookSwitchUserVer2.php", c.answer);
    client->switch_user_function("[]");
    ASSERT_TRUE(wait([&] { return error->visible(); })) << c.frame;
    EXPECT_EQ(c.frame, error->current_frame_label());
  }
}

// What a read-all reply does to the bookshelf's box, the container's flag,
// the error panel and the loading overlay. The panel stops the overlay
// itself when it shows.
TEST_F(ServerClient, ReadAllReplyRouting) {
  using Effects = std::vector<std::string>;
  // The expected effects are listed in the order in which the loop collects them, which is not a
  // claim about the order in which they happen. An empty list means the reply changes nothing: the
  // flag stays set and the overlay stays up.
  struct Case {
    Answer answer;
    Effects expected;
  } cases[] = {
      {{Answer::text, "INVALIDDATA"}, {"error 8", "stop_loading"}},
      {{Answer::text, "INVALIDBOOK"}, {"error 8", "stop_loading"}},
      {{Answer::text, "INVALIDUSER"}, {}},
      {{Answer::text, "OK"}, {"process_book read_all", "read_all_flag 0", "stop_loading"}},
      {{Answer::drop}, {"read_all_flag 0", "stop_loading"}},
      {{Answer::status, "", 503}, {"read_all_flag 0", "stop_loading"}},
  };
  int read_all = 0;
  // Puts a bare container in place of the bookshelf's box and counts the calls that would mark its
  // books, so the test needs no real shelf.
  container::screens().p_box = [] { return std::make_shared<platform::Container>(); };
  container::screens().process_read_all = [&read_all](platform::DisplayObject&) { ++read_all; };
  for (auto& c : cases) {
    start();
    log_in_user();
    app->init_container_function();
    app->container_var->init_p_box_function();
    // The flag and the overlay are both switched on beforehand, since only then can the reply be
    // seen to clear them.
    app->container_var->setting_read_all_var = true;
    app->show_loading_function();
    read_all = 0;
    // The server keeps the requests of earlier cases, so arrival is recognised by the count
    // growing past this value.
    size_t before = server.received_api("setReadAll.php").size();
    server.answer_api("setReadAll.php", c.answer);
    client->set_read_all_function(5);
    ASSERT_TRUE(wait([&] { return server.received_api("setReadAll.php").size() > before; }));
    // INVALIDUSER has no effect that could be waited for, so every case gets the same settling
    // time after the request has arrived. The clock step after it gives the overlay time to go.
    settle();
    runtime.advance(200);
    Effects effects;
    if (auto panel = panel_shown(); !panel.empty()) effects.push_back(panel);
    if (read_all) effects.push_back("process_book read_all");
    if (!app->container_var->setting_read_all_var) effects.push_back("read_all_flag 0");
    // Counts as stopped only when the input is free and the overlay is hidden as well.
    if (app->clicks_allowed() && !app->loading_overlay()->visible()) effects.push_back("stop_loading");
    EXPECT_EQ(c.expected, effects) << c.answer.body;
  }
}

// Until the sign-up screen exists its replies are traced.
TEST_F(ServerClient, SignUpReplyRouting) {
  struct Case {
    std::function<void()> send;
    Answer answer;
    std::string expected;
  } cases[] = {
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "INVALIDDATA"},
       "class list reply: INVALIDDATA"},
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "SCHOOL_HAS_NO_CLASS"},
       "class list reply: SCHOOL_HAS_NO_CLASS"},
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "<classes><c/></classes>"},
       "class list reply: <classes>"},
      {[&] { client->submit_school_code_function("S"); }, {Answer::drop}, "error 0 1106"},
      {[&] { client->sign_up_lendoraer_function("S", "1", "2", "n", "e"); },
       {Answer::text, "OK"},
       "application reply: OK"},
      {[&] { client->sign_up_lendoraer_function("S", "1", "2", "n", "e"); },
       {Answer::status, "", 502},
       "error 0 502"},
  };
  for (auto& c : cases) {
    start();
    platform::TraceCapture trace;
    // Both endpoints get the same answer, so a case need not say which of them its request goes
    // to.
    server.answer_api("bookSubmitSchoolCodeVer2.php", c.answer);
    server.answer_api("bookSignUpAsToviEngVer2.php", c.answer);
    c.send();
    // The error panel takes precedence over the trace. "error 0 1106" reads as type 0 with error
    // number 1106. An empty string means that nothing has happened yet and keeps the wait going.
    auto outcome = [&] {
      if (auto panel = panel_shown(); !panel.empty()) return panel;
      for (auto& line : trace.lines())
        if (line.starts_with("class list reply: ") || line.starts_with("application reply: ")) return line;
      return std::string();
    };
    ASSERT_TRUE(wait([&] { return !outcome().empty(); })) << c.expected;
    EXPECT_EQ(c.expected, outcome());
  }
}

// A callback receives the reply text as it came, even "FAIL". A dropped connection and an error
// status both reach it as the single word "ERROR".
TEST_F(ServerClient, ScoreUploadWithACallback) {
  struct Case {
    Answer answer;
    std::string expected;
  } cases[] = {{{Answer::text, "OK"}, "OK"},
               {{Answer::text, "FAIL"}, "FAIL"},
               {{Answer::drop}, "ERROR"},
               {{Answer::status, "", 500}, "ERROR"}};
  for (auto& c : cases) {
    server.answer_api("saveMobileGameScore.php", c.answer);
    std::optional<std::string> got;
    client->save_score_function(3, "50", "d", [&](const std::string& reply) { got = reply; });
    ASSERT_TRUE(wait([&] { return got.has_value(); }));
    EXPECT_EQ(c.expected, *got);
  }
}

// Without a callback the reply decides whether the book is marked as uploaded. A line end after OK
// is accepted, "OKAY" is not, and an OK in the body of a 500 does not count either.
TEST_F(ServerClient, ScoreUploadWithoutCallbackMarksOnlyAnOk) {
  struct Case {
    Answer answer;
    const char* updated;
  } cases[] = {{{Answer::text, "OK"}, "true"},   {{Answer::text, "garbage"}, "false"},
               {{Answer::text, "OK\n"}, "true"}, {{Answer::text, "OKAY"}, "false"},
               {{Answer::drop}, "false"},        {{Answer::status, "OK", 500}, "false"}};
  for (auto& c : cases) {
    // Written afresh for each case so that a mark set by an earlier one cannot carry over. The
    // file and the document in memory start out the same.
    ASSERT_TRUE(platform::storage::write_file(root / "xml/quiz_data.xml",
                                              "<lendora><books><book id=\"3\" updated=\"true\"/><book "
                                              "id=\"4\" updated=\"false\"/></books></lendora>"));
    app->user_quiz_xml_var = lendora_test::parse(file("xml/quiz_data.xml"));
    server.answer_api("saveMobileGameScore.php", c.answer);
    size_t before = server.received_api("saveMobileGameScore.php").size();
    client->save_score_function(4, "50", "d", nullptr);
    ASSERT_TRUE(wait([&] { return server.received_api("saveMobileGameScore.php").size() > before; }));
    // Arrival of the request says nothing about the reply, and in the "false" cases no change will
    // ever show, so the reply is given a fixed time.
    settle();
    // The upload was for id 4, which is the second book, hence index 1.
    EXPECT_EQ(c.updated, app->user_quiz_xml_var->root().child("books").elements("book")[1].attr("updated"))
        << c.answer.body;
    EXPECT_NE(std::string::npos,
              file("xml/quiz_data.xml").find(std::string("updated=\"") + c.updated + "\""));
  }
}

// Lets the login fail, as that is when error details are traced, then looks for the password in
// every traced line. The last check makes sure the failed login left no xml folder in storage
// either.
TEST_F(ServerClient, PasswordStaysInItsRequest) {
  platform::TraceCapture capture;
  server.answer_api("bookLogin.php", {Answer::drop});
  client->login_function("mia", "Pa55word!", statics::PROMPT_LOGIN);
  ASSERT_TRUE(wait([&] { return login_shown() != "no error"; }));
  EXPECT_EQ("frame_notfound #1106", login_shown());
  for (auto& line : capture.lines()) EXPECT_EQ(std::string::npos, line.find("Pa55word")) << line;
  EXPECT_FALSE(exists("xml"));
}

TEST_F(ServerClient, PasswordGoesOverHttpsOnly) {
  // The address names a host other than the loopback server and uses plain http; the login is
  // expected to end as a connection error.
  statics::set_app_php("http://lendora.example.com/tablet/php/lendora/");
  client->login_function("mia", "pw", statics::PROMPT_LOGIN);
  ASSERT_TRUE(wait([&] { return login_shown() != "no error"; }));
  EXPECT_EQ("frame_connection", login_shown());
  EXPECT_TRUE(server.received().empty());
}

// A scheme the client cannot open must still produce an answer, or the login screen and the
// upload's caller would wait for ever. The login shows frame_connection and the callback gets
// "ERROR".
TEST_F(ServerClient, ARequestThatCannotStartIsAnswered) {
  statics::set_app_php("nonsense://x");
  client->login_function("mia", "pw", statics::PROMPT_LOGIN);
  std::optional<std::string> got;
  client->save_score_function(1, "1", "d", [&](const std::string& r) { got = r; });
  ASSERT_TRUE(wait([&] { return got.has_value() && login_shown() != "no error"; }));
  EXPECT_EQ("ERROR", *got);
  EXPECT_EQ("frame_connection", login_shown());
}

// The number is the part between "#" and the colon. A description without one gives an empty
// string, which the screens then leave out.
TEST(ServerClientRules, ErrorNumberOfADescription) {
  EXPECT_EQ("1106", network_main_class::error_number_of("Error #1106: reply body cut short"));
  EXPECT_EQ("500", network_main_class::error_number_of("Error #500: HTTP 500"));
  EXPECT_EQ("", network_main_class::error_number_of("no number"));
}

}  // namespace
