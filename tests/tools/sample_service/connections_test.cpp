// The service under many connections, big bodies and a taken port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "tests/tools/sample_service/service_fixture.h"

namespace lendora::tools::test {
namespace {

int connect_to(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  EXPECT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
  return fd;
}

TEST_F(ServiceTest, IdleAndHalfSentConnectionsDoNotHoldTheHomePage) {
  std::vector<int> idle;
  for (int i = 0; i < 50; ++i) idle.push_back(connect_to(svc_->port()));
  for (int i = 0; i < 5; ++i) {
    int fd = connect_to(svc_->port());
    const std::string half =
        "POST /tablet/php/lendora/bookLogin.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nlo";
    EXPECT_EQ(static_cast<ssize_t>(half.size()), ::send(fd, half.data(), half.size(), 0));
    idle.push_back(fd);
  }
  httplib::Client home("127.0.0.1", svc_->port());
  home.set_connection_timeout(std::chrono::seconds(1));
  home.set_read_timeout(std::chrono::seconds(1));
  auto start = std::chrono::steady_clock::now();
  auto res = home.Get("/");
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(res);
  EXPECT_EQ(200, res->status);
  EXPECT_LT(took, std::chrono::seconds(1));
  for (int fd : idle) ::close(fd);
}

// A switch of user carries every score the tablet holds: megabytes, taken
// whole. Past the limit the answer is the service's own word for bad data.
TEST_F(ServiceTest, BodyLimitFitsTheLargestRequestAndIsAnsweredPastIt) {
  std::string scores;
  for (int i = 0; i < 20'000; ++i) {
    if (i) scores += ',';
    scores += R"({"id":)" + std::to_string(10104 + i % 50) + R"(,"score":)" + std::to_string(i % 100) +
              R"(,"datetime":"2026-02-02 09:00:00"})";
  }
  std::string data =
      R"([{"newUserID":"ben","newUserPassword":"banana8","toviOrIndv":"tovieng","appLevel":"kindergarten","prefix":"","versionnumber":"1"},)"
      R"({"userIdx":7,"userType":"k"},{"scores":[],"about":"speechScores"},{"scores":[)" +
      scores + R"(],"about":"gameScores"}])";
  ASSERT_GT(data.size(), 1u << 20);
  // Time enough for the sanitizer build; the point here is the size.
  client_->set_read_timeout(std::chrono::seconds(60));
  const Fields fields{{"data", data}, {"appLevel", "kindergarten"}, {"versionnumber", "1"}, {"tt", "1"}};
  std::string reply = post("bookSwitchUserVer2.php", fields);
  EXPECT_NE(reply.find("<studentID>8</studentID>"), std::string::npos) << reply.substr(0, 200);

  options_.max_body_bytes = 512 << 10;
  restart();
  EXPECT_EQ("INVALIDDATA", post("bookSwitchUserVer2.php", fields));
  // The connection stays usable after the refused body.
  EXPECT_NE(post("bookLogin.php", login_fields("ana", "apple7")).find("<studentID>"), std::string::npos);
}

TEST_F(ServiceTest, ATakenPortStopsTheStartWithAClearMessage) {
  ServiceOptions taken = options_;
  taken.port = svc_->port();
  std::string error;
  auto second = SampleService::start(taken, &error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("port " + std::to_string(svc_->port())), std::string::npos) << error;
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  // The first one still answers.
  EXPECT_NE(post("bookLogin.php", login_fields("ana", "apple7")).find("<studentID>"), std::string::npos);
}

}  // namespace
}  // namespace lendora::tools::test
