/*
 * Runs the connectivity probe against the loopback server and records the single word it reports,
 * "success" or "error". The first tests drive the probe object directly. A later one goes through
 * the application's own check, which adds the overlay and the input lock around the same question.
 */
#include "app/network_package/internet_connection_check_function.h"

#include "app/misc_package/loading.h"
#include "tests/app/network_package/network_fixture.h"

using lendora::internet_connection_check_function;
using lendora_test::Answer;

namespace {

class Probe : public lendora_test::NetworkFixture {
 protected:
  // An empty url leaves the probe to its default address, the home page of the host that serves
  // the API. The result stays empty if no event comes within the wait, so a silent probe fails the
  // comparison instead of hanging.
  std::optional<std::string> probe(const std::string& url = "") {
    auto p = std::make_shared<internet_connection_check_function>(url);
    std::optional<std::string> event;
    p->on_event = [&](const std::string& e) { event = e; };
    p->check();
    p.reset();  // the probe keeps itself alive while it asks
    wait([&] { return event.has_value(); });
    return event;
  }
};

TEST_F(Probe, HomePageOfTheApiHost) {
  EXPECT_EQ("https://a.example.com:8443/", internet_connection_check_function::home_page_of(
                                               "https://a.example.com:8443/tablet/php/lendora/"));
  EXPECT_EQ(server.base().substr(0, server.base().find("/tablet")) + "/",
            internet_connection_check_function().url_to_check());
}

TEST_F(Probe, OnlineOfflineAndSlow) {
  // With a limit of 200 the slow answer of 600 must fail and the one of 20 must pass. The value is
  // static, so the fixture's TearDown puts 5000 back for the tests that follow.
  internet_connection_check_function::idle_timeout_ms = 200;
  struct Case {
    const char* name;
    Answer home;
    std::string event;
  } cases[] = {
      {"page", {Answer::text, "home"}, "success"},
      {"empty page", {Answer::text, ""}, "error"},
      {"error page", {Answer::status, "down", 503}, "error"},
      {"dropped", {Answer::drop}, "error"},
      {"slower than the idle time-out", {Answer::slow, "late", 200, 600}, "error"},
      {"slow but within the idle time-out", {Answer::slow, "soon", 200, 20}, "success"},
  };
  for (auto& c : cases) {
    server.answer("/", c.home);
    EXPECT_EQ(c.event, probe()) << c.name;
  }
}

TEST_F(Probe, RefusedPortIsOffline) {
  EXPECT_EQ("error", probe("http://127.0.0.1:1/"));
}

TEST_F(Probe, DefaultIdleTimeOutIsSeconds) {
  EXPECT_EQ(5000, internet_connection_check_function::idle_timeout_ms);
}

// The check puts the overlay up and locks the input while it asks when
// told to; its answer frees the input and the overlay goes.
TEST_F(Probe, InternetCheckStopsTheOverlayAndAnswers) {
  struct Case {
    Answer home;
    bool show;
    bool online;
  } cases[] = {
      {{Answer::text, "home"}, true, true},
      {{Answer::drop}, false, false},
  };
  auto overlay = app->loading_overlay();
  for (auto& c : cases) {
    server.answer("/", c.home);
    std::optional<bool> online;
    app->check_for_internet_function([&](bool o) { online = o; }, c.show);
    // Read before any waiting, while the request is still open: the overlay and the lock must
    // already be in place when the call returns.
    EXPECT_EQ(c.show, overlay->visible());
    EXPECT_EQ(!c.show, app->clicks_allowed());
    ASSERT_TRUE(wait([&] { return online.has_value(); }));
    EXPECT_EQ(c.online, *online);
    EXPECT_TRUE(app->clicks_allowed());
    // Input is free as soon as the answer arrives, but the overlay is only expected gone after the
    // stage clock has moved on.
    runtime.advance(200);
    EXPECT_FALSE(overlay->visible());
  }
}

}  // namespace

TEST(ProbeWithoutClient, CannotStartReportsErrorAtOnce) {
  platform::Runtime runtime;
  auto p = std::make_shared<internet_connection_check_function>("http://127.0.0.1:1/");
  std::optional<std::string> event;
  p->on_event = [&](const std::string& e) { event = e; };
  p->check();
  // Nothing is waited for here: with no HTTP client the event has to arrive inside check() itself.
  EXPECT_EQ("error", event);
}
