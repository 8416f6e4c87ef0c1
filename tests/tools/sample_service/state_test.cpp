/*
 * Checks what the service keeps in its database: progress across a restart, scores by date, scores
 * handed over at a change of user, rejected lists and password hashes. Most tests write through
 * the HTTP endpoints and read back from the login or speech replies, so storing and reporting are
 * tested together. The seeded pupil ana, user 7, is the usual subject, and her seeded loans and
 * scores are the values a test expects to find unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/sample_service/service_fixture.h"
#include "tools/sample_service/password.h"

namespace lendora::tools::test {
namespace {

TEST_F(ServiceTest, StateSurvivesARestart) {
  // Sent twice with the same address: OK before the restart, EMAIL_EXISTS after it, which shows
  // that the new account was stored too.
  auto sign_up_eve = [&] {
    return post("bookSignUpAsToviEngVer2.php", {{"schoolcode", "SUNNY1"},
                                                {"schoolID", "1"},
                                                {"classID", "11"},
                                                {"name", "Eve"},
                                                {"email", "eve@example.org"},
                                                {"appLevel", "kindergarten"},
                                                {"versionnumber", "1"},
                                                {"tt", "1"}});
  };
  ASSERT_EQ(post("setReadAll.php", with(user_fields(), {{"bookID", "102"}})), "OK");
  ASSERT_EQ(post("saveMobileGameScore.php", with(user_fields(), {{"appLevel", "kindergarten"},
                                                                 {"gameID", "10103"},
                                                                 {"percent", "84"},
                                                                 {"datetime", "2026-02-01 10:00:00"}})),
            "OK");
  ASSERT_EQ(
      post("setSpeechSentenceScore.php",
           with(user_fields(), {{"activityid", "1"}, {"wordID", "5012"}, {"score", "7"}, {"percent", "90"}})),
      "OK");
  ASSERT_EQ(sign_up_eve(), "OK");
  // The replies checked from here on come from a new service object that has only the database
  // file to go by.
  restart();
  std::string account = post("bookLogin.php", login_fields("ana", "apple7"));
  EXPECT_NE(account.find(R"(<record bookid="102" readall="1" returned="0")"), std::string::npos) << account;
  EXPECT_NE(
      account.find(R"(<gs id="10103" sc="84" lv="1" u="1" dt="2026-02-01 10:00:00">Bubble Pop (3)</gs>)"),
      std::string::npos)
      << account;
  std::string sentences =
      post("getSpeechSentences.php", with(user_fields(), {{"bookID", "101"}, {"activityid", "1"}}));
  EXPECT_NE(sentences.find(R"(sentence_id="5012" score="7")"), std::string::npos) << sentences;
  EXPECT_EQ(sign_up_eve(), "EMAIL_EXISTS");
}

TEST_F(ServiceTest, AnOlderScoreDoesNotReplaceANewerOne) {
  auto score = [&](const char* pct, const char* dt) {
    return post(
        "saveMobileGameScore.php",
        with(user_fields(),
             {{"appLevel", "kindergarten"}, {"gameID", "10101"}, {"percent", pct}, {"datetime", dt}}));
  };
  ASSERT_EQ(score("90", "2026-03-01 10:00:00"), "OK");
  // This score arrives last but is dated a month earlier. It is still answered with OK, yet the
  // login reply goes on showing 90.
  ASSERT_EQ(score("10", "2026-02-01 10:00:00"), "OK");
  std::string account = post("bookLogin.php", login_fields("ana", "apple7"));
  EXPECT_NE(account.find(R"(<gs id="10101" sc="90")"), std::string::npos) << account;
}

TEST_F(ServiceTest, SwitchOfUserKeepsThePreviousUsersScores) {
  // One form field holds a JSON array: the new user, the previous user (7 is ana), then the
  // previous user's unsent speech and game scores. The entry with id 77777 and datetime "x" must
  // stop neither the switch nor the score beside it.
  std::string data =
      R"([{"newUserID":"ben","newUserPassword":"banana8","toviOrIndv":"tovieng","appLevel":"kindergarten","prefix":"","versionnumber":"1"},)"
      R"({"userIdx":7,"userType":"k"},)"
      R"({"scores":[{"id":1014,"score":3,"datetime":"2026-02-02 09:00:00"},{"id":77777,"score":1,"datetime":"x"}],"about":"speechScores"},)"
      R"({"scores":[{"id":10104,"score":50,"datetime":"2026-02-02 09:00:00"},{"id":10105,"score":20}],"about":"gameScores"}])";
  std::string reply =
      post("bookSwitchUserVer2.php",
           {{"data", data}, {"appLevel", "kindergarten"}, {"versionnumber", "1"}, {"tt", "1"}});
  // Student 8 is ben, so the reply is already the new user's while the scores below are looked up
  // under ana.
  ASSERT_NE(reply.find("<studentID>8</studentID>"), std::string::npos) << reply;
  std::string ana = post("bookLogin.php", login_fields("ana", "apple7"));
  EXPECT_NE(ana.find(R"(<gs id="10104" sc="50" lv="1" u="1" dt="2026-02-02 09:00:00">)"), std::string::npos)
      << ana;
  EXPECT_NE(ana.find(R"(<gs id="10105" sc="20")"), std::string::npos) << ana;  // dated on arrival
  std::string words =
      post("getSpeechWords.php", with(user_fields(), {{"bookID", "101"}, {"activityid", "1"}}));
  EXPECT_NE(words.find(R"(word_id="1014" score="3")"), std::string::npos) << words;
}

TEST_F(ServiceTest, AListWithOneBadEntryStoresNothing) {
  // The two lists are paired by position. The 3 for word 1014 would do, but the 9 for 1013 gets
  // the whole request refused, so 1014 must still read 0 and 1013 its seeded 2.
  ASSERT_EQ(post("setSpeechWordScore.php",
                 with(user_fields(),
                      {{"activityid", "1"}, {"wordID", "1014,1013"}, {"score", "3,9"}, {"percent", "0,0"}})),
            "INVALIDDATA");
  std::string words =
      post("getSpeechWords.php", with(user_fields(), {{"bookID", "101"}, {"activityid", "1"}}));
  EXPECT_NE(words.find(R"(word_id="1014" score="0")"), std::string::npos) << words;
  EXPECT_NE(words.find(R"(word_id="1013" score="2")"), std::string::npos) << words;
}

TEST_F(ServiceTest, InjectedSqlChangesNothing) {
  // Quotes, comment marks and whole statements go through a login, a user id and a stored name, so
  // that lookups and inserts both meet them.
  const std::vector<std::string> fragments = {"'; DROP TABLE accounts; --", "x'); DELETE FROM loans; --",
                                              "\" OR 1=1 --", "ana'--"};
  int n = 0;
  for (const auto& f : fragments) {
    // Gives each sign-up an address of its own; with a repeated one the answer would be
    // EMAIL_EXISTS instead of OK.
    ++n;
    EXPECT_EQ(post("bookLogin.php", login_fields(f, f)), "INVALIDUSER") << f;
    EXPECT_EQ(post("bookPlayAgain.php", with(login_fields(f, ""), {{"password", "<absent>"}})), "INVALIDUSER")
        << f;
    EXPECT_EQ(post("setReadAll.php", with(user_fields(), {{"userID", f}, {"bookID", "102"}})), "INVALIDUSER")
        << f;
    EXPECT_EQ(post("bookSignUpAsToviEngVer2.php", {{"schoolcode", "SUNNY1"},
                                                   {"schoolID", "1"},
                                                   {"classID", "11"},
                                                   {"name", f},
                                                   {"email", "x" + std::to_string(n) + "@example.org"},
                                                   {"appLevel", "kindergarten"},
                                                   {"versionnumber", "1"},
                                                   {"tt", "1"}}),
              "OK")
        << f;  // stored as a name, nothing more
  }
  // The accounts and loans named in the fragments must still have their rows, and readall="0"
  // shows that no setReadAll request got through.
  std::string account = post("bookLogin.php", login_fields("ana", "apple7"));
  EXPECT_NE(account.find(R"(<record bookid="101")"), std::string::npos);
  EXPECT_NE(account.find(R"(<record bookid="102" readall="0")"), std::string::npos);
  EXPECT_TRUE(svc_->store().account_by_login("ben").has_value());
}

TEST_F(ServiceTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  svc_.reset();  // flush and close the database
  std::ifstream in(options_.database, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // An empty read would let the searches below pass without having looked at anything.
  ASSERT_FALSE(bytes.empty());
  // The raw file is searched, so a password in plain text would be found in whatever table or
  // column it stood.
  for (const char* pw : {"apple7", "banana8", "cherry9", "teacher20"})
    EXPECT_EQ(bytes.find(pw), std::string::npos) << pw;
}

TEST(Password, HashChecksOnlyTheRightPassword) {
  auto a = hash_password("apple7", 1000);
  auto b = hash_password("apple7", 1000);
  // Both results are optional and are dereferenced below.
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->salt, b->salt);  // same password, different stored bytes
  EXPECT_NE(a->key, b->key);
  EXPECT_TRUE(check_password("apple7", *a));
  EXPECT_FALSE(check_password("apple8", *a));
  EXPECT_FALSE(check_password("", *a));
  PasswordHash broken = *a;
  // A key of the wrong length must be refused as a whole, not matched on the bytes it still has.
  broken.key.resize(5);
  EXPECT_FALSE(check_password("apple7", broken));
}

}  // namespace
}  // namespace lendora::tools::test
