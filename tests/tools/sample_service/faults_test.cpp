/*
 * Follows fault rules from their text form through to what an HTTP client receives. The plain
 * tests feed parse_fault and a Faults list directly. The FaultTest cases run a live service from
 * ServiceTest and hand it rules through svc_->faults(), the admin address or the start options,
 * then look at the reply. A rule stays in force until its times count is used up or the list is
 * cleared, so these tests rely on SetUp giving them a fresh service.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/tools/sample_service/service_fixture.h"

namespace lendora::tools::test {
namespace {

using Action = FaultRule::Action;

TEST(FaultRules, ParseTable) {
  // For a row with ok false only a non-empty error is checked; its action and delay are
  // placeholders the loop does not reach.
  struct Row {
    const char* text;
    bool ok;
    Action action;
    int delay;
  };
  // A rule is a target, a colon and options. A delay alone leaves the action at none, and it may
  // be joined to one action: delay=300,status=503 gives status with 300 ms. Two actions, an empty
  // target, times=0, or a times with nothing to do are refused.
  const Row rows[] = {
      {"bookLogin.php:drop", true, Action::drop, 0},
      {"bookLogin.php:delay=300", true, Action::none, 300},
      {"bookLogin.php:delay=300,status=503", true, Action::status, 300},
      {"/packs/*:truncate=100", true, Action::truncate, 0},
      {"bookLogin.php:delay=5,text=a,b=c", true, Action::text, 5},
      {"bookLogin.php:times=2,drop", true, Action::drop, 0},
      {"bookLogin.php", false, Action::none, 0},
      {":drop", false, Action::none, 0},
      {"bookLogin.php:drop,status=500", false, Action::none, 0},
      {"bookLogin.php:status=42", false, Action::none, 0},
      {"bookLogin.php:delay=x", false, Action::none, 0},
      {"bookLogin.php:times=0,drop", false, Action::none, 0},
      {"bookLogin.php:times=1", false, Action::none, 0},
      {"bookLogin.php:explode", false, Action::none, 0},
  };
  for (const auto& r : rows) {
    std::string error;
    auto f = parse_fault(r.text, &error);
    ASSERT_EQ(f.has_value(), r.ok) << r.text << " " << error;
    if (!f) {
      EXPECT_FALSE(error.empty()) << r.text;
      continue;
    }
    EXPECT_EQ(f->action, r.action) << r.text;
    EXPECT_EQ(f->delay_ms, r.delay) << r.text;
  }
  // text takes the rest of the rule, commas and equals signs included, so it has to stand last:
  // the result is "a,b=c", not a text "a" and an option b.
  auto t = parse_fault("bookLogin.php:delay=5,text=a,b=c", nullptr);
  EXPECT_EQ(t->text, "a,b=c");
}

TEST(FaultRules, TargetsAndCounts) {
  Faults faults;
  faults.add(*parse_fault("bookLogin.php:times=1,drop", nullptr));
  faults.add(*parse_fault("/speech/*:status=500", nullptr));
  EXPECT_FALSE(faults.take("/tablet/php/lendora/bookPlayAgain.php", kApiPath));
  EXPECT_FALSE(faults.take("/other/bookLogin.php", kApiPath));
  EXPECT_TRUE(faults.take("/tablet/php/lendora/bookLogin.php", kApiPath));
  EXPECT_FALSE(faults.take("/tablet/php/lendora/bookLogin.php", kApiPath));  // used up
  EXPECT_TRUE(faults.take("/speech/1_1/k1u1_words.zip", kApiPath));
  EXPECT_TRUE(faults.take("/speech/1_1/k1u1_words.zip", kApiPath));
  faults.clear();
  EXPECT_FALSE(faults.take("/speech/1_1/k1u1_words.zip", kApiPath));
}

class FaultTest : public ServiceTest {
 protected:
  // ASSERT_TRUE returns from this helper alone, before an empty optional could be dereferenced;
  // the calling test runs on and is marked failed.
  void inject(const char* rule) {
    std::string error;
    auto f = parse_fault(rule, &error);
    ASSERT_TRUE(f) << error;
    svc_->faults().add(*f);
  }
  std::string login() { return post("bookLogin.php", login_fields("ana", "apple7")); }
};

TEST_F(FaultTest, DropGivesNoReplyAtAll) {
  inject("bookLogin.php:times=1,drop");
  // Posted without the fixture's post(), so that the missing reply is seen as a false result
  // rather than as text.
  auto res = client_->Post((std::string(kApiPath) + "bookLogin.php").c_str(), login_fields("ana", "apple7"));
  EXPECT_FALSE(res);
  EXPECT_NE(login().find("<studentID>7</studentID>"), std::string::npos);  // the next one is answered
}

TEST_F(FaultTest, StatusAndTextReplaceTheAnswer) {
  inject("bookLogin.php:times=1,status=503");
  inject("bookPlayAgain.php:text=<html>maintenance</html>");
  EXPECT_EQ(login(), "<status 503>");
  // The text rule has no times count and matches this endpoint only, which is why the plain page
  // below still answers 200.
  EXPECT_EQ(post("bookPlayAgain.php", with(login_fields("ana", ""), {{"password", "<absent>"}})),
            "<html>maintenance</html>");
  auto home = client_->Get("/");
  ASSERT_TRUE(home);
  EXPECT_EQ(home->status, 200);
}

TEST_F(FaultTest, DelayHoldsTheAnswerBack) {
  inject("bookLogin.php:delay=300");
  // Only a lower bound is tested, so a slow machine cannot fail the test.
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_NE(login().find("<studentID>7</studentID>"), std::string::npos);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300));
}

TEST_F(FaultTest, TruncatedDownloadFailsAsATransfer) {
  auto whole = client_->Get("/packs/pack_k1u1.zip");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body.size(), 10000u);
  inject("/packs/*:truncate=1000");
  // Bytes are collected by a receiver, because the failed result has no body to look at: the first
  // 1000 of 10000 arrive and the transfer still counts as failed.
  std::string got;
  auto cut = client_->Get("/packs/pack_k1u1.zip", [&](const char* data, size_t n) {
    got.append(data, n);
    return true;
  });
  EXPECT_FALSE(cut);
  EXPECT_EQ(got.size(), 1000u);
}

TEST_F(FaultTest, StaticPathsStayInsideTheContentFolder) {
  // Each of these must end in a plain 404, whether it climbs with dots, writes them as %2e, names
  // a dot file or names a file that is not there.
  for (const char* path : {"/packs/../state.db", "/packs/.hidden", "/packs/%2e%2e/state.db",
                           "/logos/none.png", "/speech/1_1/../../state.db"}) {
    auto res = client_->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
}

TEST_F(FaultTest, AdminRequestSetsAndClearsFaults) {
  auto res = client_->Post("/admin/faults", Fields{{"rule", "bookLogin.php:text=INVALIDDATA"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "OK");
  EXPECT_EQ(login(), "INVALIDDATA");
  res = client_->Post("/admin/faults", Fields{{"rule", "bookLogin.php:explode"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  // The first rule had no times count, so login would go on answering INVALIDDATA without this.
  res = client_->Post("/admin/faults", Fields{{"clear", "1"}});
  ASSERT_TRUE(res);
  EXPECT_NE(login().find("<studentID>7</studentID>"), std::string::npos);
}

TEST_F(FaultTest, OptionFaultsApplyFromTheStart) {
  // Options are handed over when the service starts, so the rule needs restart() to take effect.
  options_.faults = {*parse_fault("getSpeechWords.php:status=500", nullptr)};
  restart();
  EXPECT_EQ(post("getSpeechWords.php", {{"userID", "ana"}}), "<status 500>");
}

TEST_F(FaultTest, StopEndsAPendingDelay) {
  inject("bookLogin.php:delay=60000");
  std::thread t([&] { login(); });
  // Gives the login time to reach the service and enter its delay before stop() is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto t0 = std::chrono::steady_clock::now();
  svc_->stop();
  t.join();
  // Far below the 60 second delay, so the test passes only if stop() wakes the waiting request;
  // the wide margin allows for slow machines.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}

}  // namespace
}  // namespace lendora::tools::test
