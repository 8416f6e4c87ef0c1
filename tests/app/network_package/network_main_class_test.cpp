#include "app/network_package/network_main_class.h"

#include "platform/core/trace.h"
#include "tests/app/network_package/network_fixture.h"

using lendora::network_main_class;
using lendora::statics;
using lendora_test::Answer;

namespace {

class ServerClient : public lendora_test::NetworkFixture {
 protected:
  void log_in_user() {
    app.user_data_obj_var = platform::make_record({{statics::LOCAL_USERID_STATIC, "mia"},
                                                   {statics::LOCAL_STUDID_STATIC, "4711"},
                                                   {statics::LOCAL_USERTYPE_STATIC, "k"},
                                                   {statics::LOCAL_STUDTEACH_STATIC, "student"}});
  }
};

TEST_F(ServerClient, EveryEndpointSendsItsFieldsInOrder) {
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
    ASSERT_TRUE(wait([&] { return server.received_api(c.endpoint).size() == 1; })) << c.endpoint;
    auto r = server.received_api(c.endpoint)[0];
    EXPECT_EQ(c.names, r.names()) << c.endpoint;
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
  EXPECT_EQ("67", score.field("percent"));
  EXPECT_EQ("2024-03-05 07:08:09", score.field("datetime"));
  EXPECT_EQ("101", server.received_api("setReadAll.php")[0].field("bookID"));
}

TEST_F(ServerClient, ScorePercentIsRoundedUp) {
  struct Case {
    const char* score;
    const char* percent;
  } cases[] = {{"66.2", "67"}, {"0", "0"}, {"x", "0"}, {"100", "100"}, {"", "0"}};
  for (auto& c : cases) client->save_score_function(1, c.score, "d", [](const std::string&) {});
  ASSERT_TRUE(wait([&] { return server.received_api("saveMobileGameScore.php").size() == 5; }));
  auto sent = server.received_api("saveMobileGameScore.php");
  std::multiset<std::string> got, want;
  for (auto& r : sent) got.insert(r.field("percent"));
  for (auto& c : cases) want.insert(c.percent);
  EXPECT_EQ(want, got);
}

// How each login ends for each kind of answer, with and without the login
// screen, and with the probe finding the network or not.
TEST_F(ServerClient, LoginReplyRouting) {
  struct Case {
    const char* name;
    Answer answer;
    bool online;
    bool login_screen;
    std::string mode;
    std::string expected;
  } cases[] = {
      {"status word to the screen",
       {Answer::text, "INVALIDUSER"},
       true,
       true,
       statics::PROMPT_LOGIN,
       "login_status INVALIDUSER"},
      {"document to the screen",
       {Answer::text, "<account/>"},
       true,
       true,
       statics::PROMPT_LOGIN,
       "login_status <account/>"},
      {"document without screen",
       {Answer::text, "<account/>"},
       true,
       false,
       statics::AUTO_LOGIN,
       "pre_process <account/>"},
      {"dropped, online",
       {Answer::drop},
       true,
       true,
       statics::PROMPT_LOGIN,
       "login_status STREAMERROR_#1106"},
      {"error status, online",
       {Answer::status, "<html>oops</html>", 500},
       true,
       true,
       statics::PROMPT_LOGIN,
       "login_status STREAMERROR_#500"},
      {"dropped, offline", {Answer::drop}, false, true, statics::PROMPT_LOGIN, "login_status IOERROR"},
      {"dropped, online, no screen", {Answer::drop}, true, false, statics::AUTO_LOGIN, "pre_process IOERROR"},
      {"dropped, offline, no screen",
       {Answer::drop},
       false,
       false,
       statics::AUTO_LOGIN,
       "pre_process IOERROR"},
  };
  for (auto& c : cases) {
    app.calls.clear();
    app.login_screen = c.login_screen;
    server.answer("/", c.online ? Answer{Answer::text, "home"} : Answer{Answer::status, "", 404});
    server.answer_api(c.mode == statics::PROMPT_LOGIN ? "bookLogin.php" : "bookPlayAgain.php", c.answer);
    client->login_function("mia", "pw", c.mode);
    ASSERT_TRUE(wait([&] {
      for (auto& call : app.calls)
        if (call.starts_with("login_status") || call.starts_with("pre_process")) return true;
      return false;
    })) << c.name;
    std::vector<std::string> routed;
    for (auto& call : app.calls)
      if (call != "stop_loading") routed.push_back(call);
    EXPECT_EQ(std::vector<std::string>{c.expected}, routed) << c.name;
  }
}

TEST_F(ServerClient, SwitchUserReplyRouting) {
  struct Case {
    Answer answer;
    bool online;
    std::string expected;
  } cases[] = {
      {{Answer::text, "<account/>"}, true, "switch_user <account/>"},
      {{Answer::text, "INVALIDDATA"}, true, "switch_user INVALIDDATA"},
      {{Answer::drop}, true, "switch_user STREAMERROR_#1106"},
      {{Answer::drop}, false, "switch_user IOERROR"},
  };
  for (auto& c : cases) {
    app.calls.clear();
    server.answer("/", c.online ? Answer{Answer::text, "home"} : Answer{Answer::drop});
    server.answer_api("bookSwitchUserVer2.php", c.answer);
    client->switch_user_function("[]");
    ASSERT_TRUE(wait([&] { return !app.calls.empty() && app.calls.back().starts_with("switch_user"); }));
    EXPECT_EQ(c.expected, app.calls.back());
  }
}

TEST_F(ServerClient, ReadAllReplyRouting) {
  log_in_user();
  using Calls = std::vector<std::string>;
  struct Case {
    Answer answer;
    Calls expected;
  } cases[] = {
      {{Answer::text, "INVALIDDATA"}, {"error 8"}},
      {{Answer::text, "INVALIDBOOK"}, {"error 8"}},
      {{Answer::text, "INVALIDUSER"}, {}},
      {{Answer::text, "OK"}, {"process_book read_all", "read_all_flag 0", "stop_loading"}},
      {{Answer::drop}, {"read_all_flag 0", "stop_loading"}},
      {{Answer::status, "", 503}, {"read_all_flag 0", "stop_loading"}},
  };
  for (auto& c : cases) {
    app.calls.clear();
    size_t before = server.received_api("setReadAll.php").size();
    server.answer_api("setReadAll.php", c.answer);
    client->set_read_all_function(5);
    ASSERT_TRUE(wait([&] { return server.received_api("setReadAll.php").size() > before; }));
    if (c.expected.empty())
      settle();
    else
      ASSERT_TRUE(wait_calls(c.expected.size()));
    settle();
    EXPECT_EQ(c.expected, app.calls) << c.answer.body;
  }
}

TEST_F(ServerClient, SignUpReplyRouting) {
  struct Case {
    std::function<void()> send;
    Answer answer;
    std::string expected;
  } cases[] = {
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "INVALIDDATA"},
       "class_list INVALIDDATA"},
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "SCHOOL_HAS_NO_CLASS"},
       "class_list SCHOOL_HAS_NO_CLASS"},
      {[&] { client->submit_school_code_function("S"); },
       {Answer::text, "<classes><c/></classes>"},
       "class_list <classes>"},
      {[&] { client->submit_school_code_function("S"); }, {Answer::drop}, "error 0 1106"},
      {[&] { client->sign_up_lendoraer_function("S", "1", "2", "n", "e"); },
       {Answer::text, "OK"},
       "application OK"},
      {[&] { client->sign_up_lendoraer_function("S", "1", "2", "n", "e"); },
       {Answer::status, "", 502},
       "error 0 502"},
  };
  for (auto& c : cases) {
    app.calls.clear();
    server.answer_api("bookSubmitSchoolCodeVer2.php", c.answer);
    server.answer_api("bookSignUpAsToviEngVer2.php", c.answer);
    c.send();
    ASSERT_TRUE(wait_calls(1)) << c.expected;
    EXPECT_EQ(std::vector<std::string>{c.expected}, app.calls);
  }
}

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

TEST_F(ServerClient, ScoreUploadWithoutCallbackMarksOnlyAnOk) {
  struct Case {
    Answer answer;
    const char* updated;
  } cases[] = {{{Answer::text, "OK"}, "true"},   {{Answer::text, "garbage"}, "false"},
               {{Answer::text, "OK\n"}, "true"}, {{Answer::text, "OKAY"}, "false"},
               {{Answer::drop}, "false"},        {{Answer::status, "OK", 500}, "false"}};
  for (auto& c : cases) {
    ASSERT_TRUE(platform::storage::write_file(root / "xml/quiz_data.xml",
                                              "<lendora><books><book id=\"3\" updated=\"true\"/><book "
                                              "id=\"4\" updated=\"false\"/></books></lendora>"));
    app.user_quiz_xml_var = parse(file("xml/quiz_data.xml"));
    server.answer_api("saveMobileGameScore.php", c.answer);
    size_t before = server.received_api("saveMobileGameScore.php").size();
    client->save_score_function(4, "50", "d", nullptr);
    ASSERT_TRUE(wait([&] { return server.received_api("saveMobileGameScore.php").size() > before; }));
    settle();
    EXPECT_EQ(c.updated, app.user_quiz_xml_var->root().child("books").elements("book")[1].attr("updated"))
        << c.answer.body;
    EXPECT_NE(std::string::npos,
              file("xml/quiz_data.xml").find(std::string("updated=\"") + c.updated + "\""));
  }
}

TEST_F(ServerClient, PasswordStaysInItsRequest) {
  platform::TraceCapture capture;
  server.answer_api("bookLogin.php", {Answer::drop});
  app.login_screen = true;
  client->login_function("mia", "Pa55word!", statics::PROMPT_LOGIN);
  ASSERT_TRUE(wait_calls(2));
  for (auto& line : capture.lines()) EXPECT_EQ(std::string::npos, line.find("Pa55word")) << line;
  EXPECT_FALSE(exists("xml"));
}

TEST_F(ServerClient, PasswordGoesOverHttpsOnly) {
  statics::set_app_php("http://lendora.example.com/tablet/php/lendora/");
  app.login_screen = true;
  client->login_function("mia", "pw", statics::PROMPT_LOGIN);
  ASSERT_TRUE(wait([&] { return !app.calls.empty() && app.calls.back().starts_with("login_status"); }));
  EXPECT_EQ("login_status IOERROR", app.calls.back());
  EXPECT_TRUE(server.received().empty());
}

TEST_F(ServerClient, ARequestThatCannotStartIsAnswered) {
  statics::set_app_php("nonsense://x");
  app.login_screen = true;
  client->login_function("mia", "pw", statics::PROMPT_LOGIN);
  std::optional<std::string> got;
  client->save_score_function(1, "1", "d", [&](const std::string& r) { got = r; });
  ASSERT_TRUE(
      wait([&] { return got.has_value() && !app.calls.empty() && app.calls.back().starts_with("login"); }));
  EXPECT_EQ("ERROR", *got);
  EXPECT_EQ("login_status IOERROR", app.calls.back());
}

TEST(ServerClientRules, ErrorNumberOfADescription) {
  EXPECT_EQ("1106", network_main_class::error_number_of("Error #1106: reply body cut short"));
  EXPECT_EQ("500", network_main_class::error_number_of("Error #500: HTTP 500"));
  EXPECT_EQ("", network_main_class::error_number_of("no number"));
}

}  // namespace
