/*
 * Checks the HTTP client against a small server that each fixture starts on a loopback port and
 * runs in its own thread. A test starts a request on http, pumps rt until the callback has filled
 * a slot, and only then looks at the result, because callbacks are never made inside the starting
 * call. The server's routes are shaped to provoke one behaviour each: an echo, a delay, an error
 * status, a body cut short, or one without end. Tests that write files use a temporary directory
 * named after the process and remove it at the end.
 */
#include "platform/net/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <thread>

#include "platform/core/runtime.h"
#include "platform/storage/storage.h"

using namespace platform;
using namespace platform::net;

namespace {

// A loopback server the tests start themselves.
class TestServer {
 public:
  TestServer() {
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Raw body first, then the field as the server decoded it, so one reply shows both the
      // escaping on the wire and its meaning.
      res.set_content(req.body + "|" + req.get_param_value("name"), "text/plain");
    });
    server.Get("/page", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hello " + req.get_header_value("Cache-Control"), "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Must stay longer than the 50 ms and 100 ms limits of the timeout cases and shorter than
      // the 400 ms the cancel test waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("late", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not here</html>", "text/html");
    });
    server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      // Announces 1000 bytes but sends 500: the second call comes with offset 500 and returns
      // false, which ends the reply with half the body missing.
      res.set_content_provider(1000, "application/zip", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // stop mid-body
        std::string half(500, 'x');
        sink.write(half.data(), half.size());
        return true;
      });
    });
    // A reply that never ends, and one that announces 2 GiB.
    server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      // No call ever finishes the sink, so the reply goes on in 64 KiB pieces until write() fails
      // because the client has gone.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        static const std::string piece(64 * 1024, 'e');
        return sink.write(piece.data(), piece.size());
      });
    });
    server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // 2ull << 30 is 2,147,483,648 bytes; the unsigned long long keeps the shift from overflowing
      // an int.
      res.set_content_provider(2ull << 30, "application/zip", [](size_t, size_t, httplib::DataSink& sink) {
        static const std::string piece(4096, 'h');
        return sink.write(piece.data(), piece.size());
      });
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300'000, 'z'), "application/zip");
    });
    // Binding comes before the thread starts, so port is final by the time url() reads it. The
    // constructor then waits until the server runs, and a test's first request finds it listening.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    // listen_after_bind() returns only once the server is stopped, so joining first would hang.
    server.stop();
    thread.join();
  }
  // The path needs its own leading slash; nothing is put between the port and it.
  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// A loopback port that nothing listens on.
int free_port() {
  // sin_port stays 0, which lets the kernel pick an unused port; getsockname() then tells which
  // one it was.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Each test gets its own server, runtime and client. Members are destroyed in reverse order, so
// http goes before the rt it was built on.
class HttpTest : public ::testing::Test {
 protected:
  // Gives up after 10 seconds and returns false, so callers assert the result before they
  // dereference the slot. A slot that is still full from an earlier request ends the wait at once.
  template <class T>
  bool wait_for(const std::optional<T>& slot) {
    return rt.run_until([&] { return slot.has_value(); }, 10'000);
  }
  // The server goes last: it waits for the client's kept-alive connections.
  TestServer server;
  Runtime rt;
  Http http{rt};
};

TEST_F(HttpTest, FormPostSendsFieldsInOrderEscaped) {
  std::optional<Result<std::string>> reply;
  http.post_form(server.url("/form"),
                 {{"login", "kid 1"}, {"data", "[{\"user\":\"a b&c\"}]"}, {"name", "Zoë"}, {"tt", "17"}},
                 [&](Result<std::string> r) { reply = std::move(r); });
  EXPECT_FALSE(reply);  // never inside the call
  ASSERT_TRUE(wait_for(reply));
  ASSERT_TRUE(*reply) << reply->error_text();
  // A space is sent as %20, not as a plus sign, and ë as its two UTF-8 bytes, %C3%AB. The part
  // after the bar is the name field decoded again.
  EXPECT_EQ("login=kid%201&data=%5B%7B%22user%22%3A%22a%20b%26c%22%7D%5D&name=Zo%C3%AB&tt=17|Zoë",
            reply->value());
  EXPECT_EQ(0u, http.active_count());
}

TEST_F(HttpTest, GetAsksCachesToStayOut) {
  std::optional<Result<std::string>> reply;
  Options o;
  o.no_cache = true;
  http.get_text(
      server.url("/page"), [&](Result<std::string> r) { reply = std::move(r); }, o);
  ASSERT_TRUE(wait_for(reply));
  ASSERT_TRUE(*reply);
  // The route appends the Cache-Control header it received; without no_cache's effect the reply
  // would lack these words.
  EXPECT_EQ("hello no-cache, no-store", reply->value());
}

TEST_F(HttpTest, FailuresCarryStableNumbers) {
  // A port that was just free: nothing listens there.
  int closed_port = free_port();
  struct Case {
    std::string url;
    Options options;
    int number;
  };
  Options idle;
  // The route is silent for 300 ms, so this limit ends the request by idleness, while the 100 ms
  // one below ends it by total time.
  idle.idle_timeout_ms = 50;
  Options overall;
  overall.timeout_ms = 100;
  std::vector<Case> cases{
      {"http://127.0.0.1:" + std::to_string(closed_port) + "/", {}, failure::refused},
      {server.url("/missing"), {}, 404},
      {server.url("/cut"), {}, failure::truncated},
      {server.url("/slow"), idle, failure::idle_timeout},
      {server.url("/slow"), overall, failure::timed_out},
      {"ftp://127.0.0.1/x", {}, failure::bad_address},
      {"not an address", {}, failure::bad_address},
  };
  for (const auto& c : cases) {
    // A fresh slot for each case, or wait_for() would return on the previous reply.
    std::optional<Result<std::string>> reply;
    http.get_text(
        c.url, [&](Result<std::string> r) { reply = std::move(r); }, c.options);
    ASSERT_TRUE(wait_for(reply)) << c.url;
    ASSERT_FALSE(*reply) << c.url;
    EXPECT_EQ(c.number, reply->error().code) << c.url << ": " << reply->error().text;
    // For 404 the text must start with "Error #404: ", and failure_number() must get 404 back out
    // of it. An HTTP status is used as the number unchanged.
    const std::string prefix = "Error #" + std::to_string(c.number) + ": ";
    EXPECT_EQ(prefix, reply->error().text.substr(0, prefix.size())) << reply->error().text;
    EXPECT_EQ(c.number, failure_number(reply->error().text));
  }
}

// A high-water mark that never falls while the process lives, counted in kilobytes on Linux. Only
// the growth between two readings says something about the code in between.
long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A reply past its bound fails with 1109 (1110 for a file larger than the
// free space), at once and without holding more than the bound in memory.
TEST_F(HttpTest, RepliesAreBounded) {
  Options small;
  // 1 MiB, which the endless route fills with 16 pieces of 64 KiB; the next piece goes past the
  // bound.
  small.max_reply_bytes = 1 << 20;
  DownloadOptions download;
  auto dir = std::filesystem::temp_directory_path() / ("lendora_http_bound_" + std::to_string(::getpid()));
  ASSERT_TRUE(storage::write_file(dir / "pack.zip", "old pack"));
  DownloadOptions to_file;
  to_file.file = dir / "pack.zip";
  struct Case {
    std::string path;
    // Null stands for default Options. Rows with download set must point at a DownloadOptions,
    // since the loop casts the pointer down without a check.
    const Options* options;  // a DownloadOptions goes through download()
    bool download = false;
    uint64_t free_space = 0;  // simulated, when not 0
    int number;
  };
  const std::vector<Case> cases{
      {"/endless", &small, false, 0, failure::too_large},
      {"/endless", nullptr, false, 0, failure::too_large},  // the default bound, 16 MiB
      {"/huge", nullptr, false, 0, failure::too_large},     // refused on its announced size
      {"/huge", &download, true, 0, failure::too_large},    // 2 GiB is past a download's 512 MiB
      {"/big", &to_file, true, 1000, failure::no_space},
  };
  const long rss_before = peak_rss_kb();
  for (const auto& c : cases) {
    // The file case offers 1000 bytes of space for a body of 300,000. The figure is cleared after
    // the wait so that it does not reach the next row.
    if (c.free_space) storage::set_simulated_free_space(c.free_space);
    std::optional<Error> failed;
    bool succeeded = false;
    auto start = std::chrono::steady_clock::now();
    // The two calls deliver different result types, so both callbacks boil them down to failed or
    // succeeded. The void casts give the branches of ?: one common type.
    if (c.download) {
      http.download(
          server.url(c.path),
          [&](Result<Downloaded> r) { r ? void(succeeded = true) : void(failed = r.error()); },
          *static_cast<const DownloadOptions*>(c.options));
    } else {
      http.get_text(
          server.url(c.path),
          [&](Result<std::string> r) { r ? void(succeeded = true) : void(failed = r.error()); },
          c.options ? *c.options : Options{});
    }
    ASSERT_TRUE(rt.run_until([&] { return failed || succeeded; }, 10'000)) << c.path;
    storage::set_simulated_free_space(std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
    ASSERT_TRUE(failed) << c.path;
    EXPECT_EQ(c.number, failed->code) << c.path << ": " << failed->text;
    EXPECT_EQ(c.number, failure_number(failed->text)) << failed->text;
  }
  // 256 * 1024 kilobytes is 256 MiB, far less than the 2 GiB the server announces, so buffering
  // that reply would show here.
  EXPECT_LT(peak_rss_kb() - rss_before, 256 * 1024);
  EXPECT_EQ("old pack", *storage::read_file(dir / "pack.zip"));
  std::filesystem::remove_all(dir);
}

// Times that make no sense still give a request with an end.
TEST_F(HttpTest, NonsenseTimesAreClamped) {
  Options o;
  // NaN makes every comparison false, so a clamp needs to handle it apart from the negative and
  // the huge value below.
  o.timeout_ms = std::numeric_limits<double>::quiet_NaN();
  o.connect_timeout_ms = -1;
  o.idle_timeout_ms = 1e300;
  std::optional<Result<std::string>> reply;
  http.get_text(
      server.url("/page"), [&](Result<std::string> r) { reply = std::move(r); }, o);
  ASSERT_TRUE(wait_for(reply));
  EXPECT_TRUE(*reply) << reply->error_text();
}

TEST_F(HttpTest, PlainHttpElsewhereIsRefusedBeforeConnecting) {
  std::optional<Result<std::string>> reply;
  http.post_form("http://lending.example.com/tablet/php/lendora/bookLogin.php", {{"login", "a"}},
                 [&](Result<std::string> r) { reply = std::move(r); });
  EXPECT_FALSE(reply);
  EXPECT_EQ(0u, http.active_count());  // no transfer was ever started
  // The refusal waits in the runtime's queue, and drain() delivers it without a transfer having
  // taken place.
  rt.drain();
  ASSERT_TRUE(reply);
  ASSERT_FALSE(*reply);
  EXPECT_EQ(failure::insecure_refused, reply->error().code);

  struct Case {
    const char* url;
    bool allowed;
  };
  // The whole 127.x.x.x range counts as loopback, but a host name that merely begins with a
  // loopback address or with localhost does not.
  const Case cases[] = {
      {"https://lending.example.com/x", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.5.0.1/x", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:80/x", true},
      {"http://128.0.0.1/x", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://localhost.example.com/", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.allowed, check_address(c.url).ok()) << c.url;
}

TEST_F(HttpTest, DownloadStreamsWithProgressIntoMemoryAndFile) {
  std::vector<Progress> seen;
  std::optional<Result<Downloaded>> got;
  DownloadOptions o;
  o.on_progress = [&](const Progress& p) { seen.push_back(p); };
  http.download(
      server.url("/big"), [&](Result<Downloaded> r) { got = std::move(r); }, o);
  ASSERT_TRUE(wait_for(got));
  ASSERT_TRUE(*got) << got->error_text();
  EXPECT_EQ(300'000u, (*got)->bytes.size());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(300'000u, seen.back().loaded);
  EXPECT_EQ(300'000u, seen.back().total);
  // Equal neighbours are allowed; the loaded count just may not go backwards.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].loaded, seen[i].loaded);

  auto dir = std::filesystem::temp_directory_path() / ("lendora_http_" + std::to_string(::getpid()));
  ASSERT_TRUE(storage::write_file(dir / "custom_logo.PNG", "old logo"));
  DownloadOptions to_file;
  to_file.file = dir / "custom_logo.PNG";
  got.reset();
  http.download(
      server.url("/cut"), [&](Result<Downloaded> r) { got = std::move(r); }, to_file);
  ASSERT_TRUE(wait_for(got));
  EXPECT_FALSE(*got);
  EXPECT_EQ("old logo", *storage::read_file(dir / "custom_logo.PNG"));  // a cut download replaces nothing

  got.reset();
  http.download(
      server.url("/big"), [&](Result<Downloaded> r) { got = std::move(r); }, to_file);
  ASSERT_TRUE(wait_for(got));
  ASSERT_TRUE(*got);
  // With a file given, the body goes to disk: size is filled in and bytes stays empty, the reverse
  // of what the in-memory download above is checked for.
  EXPECT_EQ(300'000u, (*got)->size);
  EXPECT_TRUE((*got)->bytes.empty());
  EXPECT_EQ(300'000u, *storage::file_size(dir / "custom_logo.PNG"));
  std::filesystem::remove_all(dir);
}

TEST_F(HttpTest, CancelledRequestReportsNothing) {
  bool called = false;
  auto req = http.get_text(server.url("/slow"), [&](Result<std::string>) { called = true; });
  // This one is refused for its address, yet its callback is still pending here, so cancel() has
  // to silence it as well.
  auto refused = http.get_text("http://example.com/", [&](Result<std::string>) { called = true; });
  EXPECT_TRUE(req->active());
  req->cancel();
  refused->cancel();
  EXPECT_FALSE(req->active());
  EXPECT_EQ(0u, http.active_count());
  // The condition is never true, so this runs the full 400 ms, past the moment the slow reply
  // would have come.
  rt.run_until([] { return false; }, 400);
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, CallbackMayStartAndCancelRequests) {
  std::optional<Result<std::string>> second;
  // Lives in the test's scope because the inner callback uses it after the outer one has returned.
  RequestRef slow;
  http.get_text(server.url("/page"), [&](Result<std::string>) {
    slow = http.get_text(server.url("/slow"), [&](Result<std::string>) { FAIL() << "cancelled"; });
    http.get_text(server.url("/page"), [&](Result<std::string> r) {
      slow->cancel();
      second = std::move(r);
    });
  });
  ASSERT_TRUE(wait_for(second));
  EXPECT_TRUE(*second);
}

TEST(HttpDescribe, NumbersAreReadBack) {
  EXPECT_EQ("Error #1102: connection refused", describe(1102, "connection refused"));
  EXPECT_EQ(std::optional<int>(2032), failure_number("Error #2032: Stream Error."));
  EXPECT_EQ(std::nullopt, failure_number("no number here"));
  // A number sign without digits behind it is no number, not zero.
  EXPECT_EQ(std::nullopt, failure_number("#: empty"));
}

}  // namespace
