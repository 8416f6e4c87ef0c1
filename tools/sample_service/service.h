#pragma once
// The local sample lending service: the account, score and speech endpoints
// under "/tablet/php/lendora/", the home page at "/" and the static content
// (book packs, speech unit zips, school logos), over loopback only.
//
// In a test:
//   auto svc = lendora::tools::SampleService::start({}, &error);   // free port, seeded, in memory
//   svc->api_url();      // "http://127.0.0.1:PORT/tablet/php/lendora/"
//   svc->faults().add(*lendora::tools::parse_fault("bookLogin.php:drop", nullptr));
//   svc->stop();         // also done by the destructor

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/catalogue.h"
#include "tools/sample_service/faults.h"
#include "tools/sample_service/store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace lendora::tools {

inline constexpr const char* kApiPath = "/tablet/php/lendora/";

struct ServiceOptions {
  int port = 0;                       // 0: any free port
  std::string database = ":memory:";  // a file keeps the state across restarts
  std::string seed_dir;               // empty: the seed that ships with the sources
  std::string catalogue;              // empty: the description the seed names
  std::string content_dir;            // built content; empty: the build's sample_content folder
  std::vector<FaultRule> faults;
  // The largest request body taken. A switch of user carries every score the
  // tablet holds, megabytes of them; a body past this gets "INVALIDDATA".
  size_t max_body_bytes = 32u << 20;
  // Workers grow with the open connections up to this many, so idle or
  // half-sent connections (each held until its read time-out) cannot keep
  // other requests waiting.
  size_t max_workers = 256;
  int read_timeout_ms = 3000;  // also the keep-alive wait for the next request
};

// One request as the service received it (the password field blanked).
struct ReceivedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> fields;
};

class SampleService {
 public:
  static std::unique_ptr<SampleService> start(ServiceOptions options, std::string* error);
  ~SampleService();
  SampleService(const SampleService&) = delete;
  SampleService& operator=(const SampleService&) = delete;

  void stop();
  int port() const { return port_; }
  std::string base_url() const;  // "http://127.0.0.1:PORT/"
  std::string api_url() const;   // base_url + "tablet/php/lendora/"
  size_t max_body_bytes() const { return options_.max_body_bytes; }

  Faults& faults() { return faults_; }
  Store& store() { return *store_; }
  const Catalogue& catalogue() const { return catalogue_; }
  std::vector<ReceivedRequest> requests();
  void clear_requests();

 private:
  SampleService() = default;
  void routes();
  using Handler = std::string (SampleService::*)(const httplib::Request&);
  void api(const char* endpoint, Handler handler);
  void serve(const httplib::Request& req, httplib::Response& res, const std::function<void()>& answer);
  void serve_file(const httplib::Request& req, httplib::Response& res, const std::string& relative);
  bool wait(int ms);

  std::string login(const httplib::Request& req);
  std::string play_again(const httplib::Request& req);
  std::string switch_user(const httplib::Request& req);
  std::string read_all(const httplib::Request& req);
  std::string school_code(const httplib::Request& req);
  std::string sign_up(const httplib::Request& req);
  std::string game_score(const httplib::Request& req);
  std::string speech_words(const httplib::Request& req);
  std::string speech_sentences(const httplib::Request& req);
  std::string speech_word_score(const httplib::Request& req);
  std::string speech_sentence_score(const httplib::Request& req);
  std::string speech_list(const httplib::Request& req, bool words);
  std::string speech_score(const httplib::Request& req, bool words);
  std::string account_reply(const Account& a);
  std::optional<Account> logged_in(const httplib::Request& req, std::string* status);

  ServiceOptions options_;
  Catalogue catalogue_;
  std::unique_ptr<Store> store_;
  Faults faults_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listen_ended_{false};
  int port_ = 0;

  std::mutex log_mutex_;
  std::vector<ReceivedRequest> log_;

  std::mutex stop_mutex_;
  std::condition_variable stop_cv_;
  bool stopping_ = false;
};

}  // namespace lendora::tools
