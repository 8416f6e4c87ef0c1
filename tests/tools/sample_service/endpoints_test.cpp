/*
 * Sends form posts to a running sample service and checks the replies, mostly from one table of
 * requests. Small builders make a valid set of fields for each kind of request, and a row passes
 * only what differs, so a refusal can be traced to that one change. The table is walked in a
 * single test with no restart between rows, so scores and applications stored by one row can be
 * seen by the rows after it. Two further tests cover what the table can't express: a repeated
 * application and the request log.
 */
#include <gtest/gtest.h>

#include "tests/tools/sample_service/service_fixture.h"

namespace lendora::tools::test {
namespace {

// One request and the reply it must get. The name is used only in failure messages, so it should
// tell the rows apart.
struct Case {
  const char* name;
  const char* endpoint;
  Fields fields;
  const char* expect;  // the whole reply, or "xml:" and a text the XML reply holds
};

// These free functions let the table, which is built outside any fixture, use the fixture's static
// helpers by short names.
Fields with(Fields base, const Fields& extra) {
  return ServiceTest::with(std::move(base), extra);
}
Fields login(const std::string& user, const std::string& pw) {
  return ServiceTest::login_fields(user, pw);
}
// Has no bookID of its own: a row that passes nothing is the case of the missing book.
Fields user(const Fields& extra) {
  return ServiceTest::with(ServiceTest::user_fields(), extra);
}
// The userID and uid must belong together. A row that changes only uid to 8 still names ana and
// expects INVALIDUSER.
Fields speech(const Fields& extra) {
  return ServiceTest::with({{"userID", "ana"},
                            {"uid", "7"},
                            {"userType", "k"},
                            {"teacherOrStudent", "s"},
                            {"bookID", "101"},
                            {"activityid", "1"}},
                           extra);
}
// Serves both the word and the sentence endpoint; for sentences, wordID carries the sentence ids.
// The fields wordID, score and percent are parallel comma lists: ids 1011,1012,1013 go with scores
// 0,4,2. Two ids with one score are refused, while three empty lists are accepted. In the sentence
// row the percent "80," leaves the second entry empty and is still accepted.
Fields speech_score(const Fields& extra) {
  return ServiceTest::with({{"userID", "ana"},
                            {"uid", "7"},
                            {"userType", "k"},
                            {"teacherOrStudent", "s"},
                            {"activityid", "1"},
                            {"wordID", "1011"},
                            {"score", "2"},
                            {"percent", "0"}},
                           extra);
}
// The default code belongs to a school with classes. EMPTY2 is a known school without any, which
// has its own reply, unlike an unknown code.
Fields school(const Fields& extra) {
  return ServiceTest::with(
      {{"schoolcode", "SUNNY1"}, {"appLevel", "kindergarten"}, {"versionnumber", "1"}, {"tt", "1"}}, extra);
}
// School code, school id and class have to agree: changing only schoolID to 2, or only classID to
// 99, expects INVALIDDATA.
Fields sign_up(const Fields& extra) {
  return ServiceTest::with({{"schoolcode", "SUNNY1"},
                            {"schoolID", "1"},
                            {"classID", "12"},
                            {"name", "Dee"},
                            {"email", "dee@example.org"},
                            {"appLevel", "kindergarten"},
                            {"versionnumber", "1"},
                            {"tt", "1"}},
                           extra);
}
// The row's fields are laid over the game fields first and the result over the user fields, so a
// row can replace either kind. The unknown user row does this with userID zed.
Fields game(const Fields& extra) {
  return ServiceTest::with(ServiceTest::user_fields(),
                           ServiceTest::with({{"appLevel", "kindergarten"},
                                              {"gameID", "10102"},
                                              {"percent", "67"},
                                              {"datetime", "2026-02-01 10:00:00"}},
                                             extra));
}
// Here the request travels as JSON text in the single field data: an array with the new user's
// login first and the present user second. The other fields stay fixed. The row without data
// therefore has to wrap this call in with() to mark the field absent.
Fields switch_to(const std::string& data) {
  return {{"data", data}, {"appLevel", "kindergarten"}, {"versionnumber", "1"}, {"tt", "1"}};
}

// The order of rows matters where one reads what another writes: the sentence score of 63 for 5011
// is expected before a later row posts a new score for that id. Only one row may sign up
// successfully with the default email, since a second application with it is refused; another
// accepted sign-up needs its own address. The value "<absent>" stands for a field left out, which
// differs from an empty one: an absent password expects INVALIDDATA, an empty one INVALIDUSER.
const std::vector<Case>& cases() {
  // Built once, on the first call, and handed out by reference after that.
  static const std::vector<Case> c = {
      {"login ok", "bookLogin.php", login("ana", "apple7"), "xml:<studentID>7</studentID>"},
      {"login teacher", "bookLogin.php", login("mrsgreen", "teacher20"),
       "xml:<studentTeacher>t</studentTeacher>"},
      {"login wrong password", "bookLogin.php", login("ana", "apple8"), "INVALIDUSER"},
      {"login empty password", "bookLogin.php", login("ana", ""), "INVALIDUSER"},
      {"login unknown user", "bookLogin.php", login("zed", "apple7"), "INVALIDUSER"},
      {"login injected", "bookLogin.php", login("ana' OR '1'='1", "x' OR '1'='1"), "INVALIDUSER"},
      {"login missing password", "bookLogin.php", with(login("ana", "apple7"), {{"password", "<absent>"}}),
       "INVALIDDATA"},
      {"login missing tt", "bookLogin.php", with(login("ana", "apple7"), {{"tt", "<absent>"}}),
       "INVALIDDATA"},
      {"login bad tt", "bookLogin.php", with(login("ana", "apple7"), {{"tt", "12a"}}), "INVALIDDATA"},
      {"play again ok", "bookPlayAgain.php", with(login("ben", ""), {{"password", "<absent>"}}),
       "xml:<studentID>8</studentID>"},
      {"play again unknown", "bookPlayAgain.php", with(login("zed", ""), {{"password", "<absent>"}}),
       "INVALIDUSER"},
      {"play again missing login", "bookPlayAgain.php",
       with(login("", ""), {{"password", "<absent>"}, {"login", "<absent>"}}), "INVALIDDATA"},
      {"read all ok", "setReadAll.php", user({{"bookID", "102"}}), "OK"},
      {"read all not on loan", "setReadAll.php", user({{"bookID", "204"}}), "INVALIDBOOK"},
      {"read all unknown book", "setReadAll.php", user({{"bookID", "999"}}), "INVALIDBOOK"},
      {"read all bad number", "setReadAll.php", user({{"bookID", "10x"}}), "INVALIDDATA"},
      {"read all missing book", "setReadAll.php", user({}), "INVALIDDATA"},
      {"read all id of another user", "setReadAll.php", user({{"bookID", "102"}, {"uid", "8"}}),
       "INVALIDUSER"},
      {"read all injected uid", "setReadAll.php", user({{"bookID", "102"}, {"uid", "7 OR 1=1"}}),
       "INVALIDDATA"},
      {"school code ok", "bookSubmitSchoolCodeVer2.php", school({}),
       "xml:<classInfo id=\"11\">Ladybirds</classInfo>"},
      {"school code id", "bookSubmitSchoolCodeVer2.php", school({}), "xml:<schoolID>1</schoolID>"},
      {"school without class", "bookSubmitSchoolCodeVer2.php", school({{"schoolcode", "EMPTY2"}}),
       "SCHOOL_HAS_NO_CLASS"},
      {"school unknown", "bookSubmitSchoolCodeVer2.php", school({{"schoolcode", "NOPE"}}), "INVALIDDATA"},
      {"school injected", "bookSubmitSchoolCodeVer2.php", school({{"schoolcode", "' OR 1=1 --"}}),
       "INVALIDDATA"},
      {"school missing code", "bookSubmitSchoolCodeVer2.php", school({{"schoolcode", "<absent>"}}),
       "INVALIDDATA"},
      {"sign up ok", "bookSignUpAsToviEngVer2.php", sign_up({}), "OK"},
      {"sign up bad email", "bookSignUpAsToviEngVer2.php", sign_up({{"email", "dee.example.org"}}),
       "EMAILERROR"},
      {"sign up class of no school", "bookSignUpAsToviEngVer2.php", sign_up({{"classID", "99"}}),
       "INVALIDDATA"},
      {"sign up school id mismatch", "bookSignUpAsToviEngVer2.php", sign_up({{"schoolID", "2"}}),
       "INVALIDDATA"},
      {"sign up empty name", "bookSignUpAsToviEngVer2.php", sign_up({{"name", ""}}), "INVALIDDATA"},
      {"sign up missing email", "bookSignUpAsToviEngVer2.php", sign_up({{"email", "<absent>"}}),
       "INVALIDDATA"},
      {"game score ok", "saveMobileGameScore.php", game({}), "OK"},
      {"game score zero", "saveMobileGameScore.php", game({{"percent", "0"}}), "OK"},
      {"game score unknown game", "saveMobileGameScore.php", game({{"gameID", "99999"}}), "INVALIDDATA"},
      {"game score over 100", "saveMobileGameScore.php", game({{"percent", "101"}}), "INVALIDDATA"},
      {"game score fraction", "saveMobileGameScore.php", game({{"percent", "5.5"}}), "INVALIDDATA"},
      {"game score bad date", "saveMobileGameScore.php", game({{"datetime", "2026-13-01 10:00:00"}}),
       "INVALIDDATA"},
      {"game score unknown user", "saveMobileGameScore.php", game({{"userID", "zed"}}), "INVALIDUSER"},
      {"game score missing game", "saveMobileGameScore.php", game({{"gameID", "<absent>"}}), "INVALIDDATA"},
      {"speech words ok", "getSpeechWords.php", speech({}), "xml:<gramFile>k1u1_</gramFile>"},
      {"speech words score", "getSpeechWords.php", speech({}),
       "xml:<node word_id=\"1012\" score=\"4\">hat</node>"},
      {"speech words zip", "getSpeechWords.php", speech({}), "xml:/speech/1_1/k1u1_words.zip</zipfile>"},
      {"speech words unknown book", "getSpeechWords.php", speech({{"bookID", "999"}}), "INVALIDDATA"},
      {"speech words wrong user", "getSpeechWords.php", speech({{"uid", "8"}}), "INVALIDUSER"},
      {"speech words missing book", "getSpeechWords.php", speech({{"bookID", "<absent>"}}), "INVALIDDATA"},
      {"speech sentences ok", "getSpeechSentences.php", speech({}), "xml:/speech/1_1/k1u1_s</extFile>"},
      {"speech sentences score", "getSpeechSentences.php", speech({}),
       "xml:<node sentence_id=\"5011\" score=\"63\">the cat sat on the mat</node>"},
      {"speech sentences unscored", "getSpeechSentences.php", speech({{"bookID", "102"}}),
       "xml:<node sentence_id=\"5021\" score=\"0\">"},
      {"word score one", "setSpeechWordScore.php", speech_score({}), "OK"},
      {"word score list", "setSpeechWordScore.php",
       speech_score({{"wordID", "1011,1012,1013"}, {"score", "0,4,2"}, {"percent", "0,0,0"}}), "OK"},
      {"word score empty list", "setSpeechWordScore.php",
       speech_score({{"wordID", ""}, {"score", ""}, {"percent", ""}}), "OK"},
      {"word score too high", "setSpeechWordScore.php", speech_score({{"score", "5"}}), "INVALIDDATA"},
      {"word score lists differ", "setSpeechWordScore.php",
       speech_score({{"wordID", "1011,1012"}, {"score", "1"}, {"percent", "0,0"}}), "INVALIDDATA"},
      {"word score sentence id", "setSpeechWordScore.php", speech_score({{"wordID", "5011"}}), "INVALIDDATA"},
      {"word score wrong user", "setSpeechWordScore.php", speech_score({{"userID", "ben"}}), "INVALIDUSER"},
      {"sentence score list", "setSpeechSentenceScore.php",
       speech_score({{"wordID", "5011,5012"}, {"score", "3,7"}, {"percent", "80,"}}), "OK"},
      {"sentence score bad percent", "setSpeechSentenceScore.php",
       speech_score({{"wordID", "5011"}, {"score", "3"}, {"percent", "180"}}), "INVALIDDATA"},
      {"switch ok", "bookSwitchUserVer2.php",
       switch_to(
           R"([{"newUserID":"ben","newUserPassword":"banana8","toviOrIndv":"tovieng","appLevel":"kindergarten","prefix":"","versionnumber":"1"},{"userIdx":7,"userType":"k"}])"),
       "xml:<studentID>8</studentID>"},
      {"switch same user", "bookSwitchUserVer2.php",
       switch_to(R"([{"newUserID":"ana","newUserPassword":"apple7"},{"userIdx":7,"userType":"k"}])"),
       "ALREADYIN"},
      {"switch wrong password", "bookSwitchUserVer2.php",
       switch_to(R"([{"newUserID":"ben","newUserPassword":"nope"},{"userIdx":7,"userType":"k"}])"),
       "INVALIDUSER"},
      {"switch not json", "bookSwitchUserVer2.php", switch_to("ben"), "INVALIDDATA"},
      {"switch one object", "bookSwitchUserVer2.php",
       switch_to(R"([{"newUserID":"ben","newUserPassword":"banana8"}])"), "INVALIDDATA"},
      {"switch missing data", "bookSwitchUserVer2.php", with(switch_to(""), {{"data", "<absent>"}}),
       "INVALIDDATA"},
  };
  return c;
}

// The checks are EXPECT, not ASSERT, so one wrong reply doesn't hide the results of the rows after
// it.
TEST_F(ServiceTest, EveryEndpointAnswersAsTheClientExpects) {
  for (const auto& c : cases()) {
    std::string reply = post(c.endpoint, c.fields);
    std::string expect = c.expect;
    // The first four characters are the marker and are cut off before the search. The rest may
    // stand anywhere in the reply, so such a row fixes one element and leaves the document around
    // it free.
    if (expect.starts_with("xml:")) {
      EXPECT_TRUE(reply.starts_with("<?xml")) << c.name << ": " << reply;
      EXPECT_NE(reply.find(expect.substr(4)), std::string::npos) << c.name << ": " << reply;
    } else {
      // Plain words must match in full; even a trailing newline in the reply would fail.
      EXPECT_EQ(reply, expect) << c.name;
    }
  }
}

// Runs on a fixture of its own, so the first application is new here although the table signs up
// with the same address. The second differs in the name and in the case of the email, which shows
// that neither makes it a new applicant.
TEST_F(ServiceTest, ASecondApplicationWithTheSameEmailIsRefused) {
  EXPECT_EQ(post("bookSignUpAsToviEngVer2.php", sign_up({})), "OK");
  EXPECT_EQ(post("bookSignUpAsToviEngVer2.php", sign_up({{"email", "DEE@example.org"}, {"name", "Di"}})),
            "EMAIL_EXISTS");
}

TEST_F(ServiceTest, HomePageAndRequestLog) {
  auto res = client_->Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_FALSE(res->body.empty());
  // A search backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the port open.
  EXPECT_EQ(svc_->base_url().rfind("http://127.0.0.1:", 0), 0u);

  post("bookLogin.php", login("ana", "apple7"));
  auto log = svc_->requests();
  // The home page request counts too: it is log[0] and the login is log[1]. An ASSERT is needed
  // because the lines below index into the log.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].path, "/tablet/php/lendora/bookLogin.php");
  // The login name is logged as sent. The password's key is expected to stay in the log as well,
  // with its value emptied, since the next line reads the entry it finds.
  EXPECT_EQ(log[1].fields.find("login")->second, "ana");
  EXPECT_EQ(log[1].fields.find("password")->second, "");  // never kept in the clear
}

}  // namespace
}  // namespace lendora::tools::test
