// A loopback stand-in for the service: records every request (path and form
// fields in body order) and answers each path as a test scripts it.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lendora_test {

// How a path is answered. The code counts just for "status" and the delay just for "slow". A path
// without a script gets the default, an empty text.
struct Answer {
  enum Kind { text, status, drop, slow, chunked } kind = text;
  std::string body = {};
  int code = 200;
  int delay_ms = 0;
};

// The fields are a list and not a map, so their order and repeated names are kept. field() returns
// the first match, and "<absent>" tells a field that was not sent from one sent empty.
struct Received {
  std::string path;
  std::vector<std::pair<std::string, std::string>> fields;
  std::string field(const std::string& name) const {
    for (auto& [k, v] : fields)
      if (k == name) return v;
    return "<absent>";
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& f : fields) out.push_back(f.first);
    return out;
  }
};

class LoopbackServer {
 public:
  LoopbackServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Answer answer;
      {
        // The handler runs on the server's threads. The lock covers just the recording and the
        // copying of the answer, so a slow answer sleeps without holding up the test or other
        // requests.
        std::lock_guard lock(mutex_);
        Received r{req.path, {}};
        for (auto& part : split(req.body, '&')) {
          auto eq = part.find('=');
          // Decoding comes after the split, so an encoded "&" or "=" stays inside its value. A
          // part without "=" is all key, with an empty value.
          std::string key = httplib::detail::decode_url(part.substr(0, eq), true);
          std::string value =
              eq == std::string::npos ? "" : httplib::detail::decode_url(part.substr(eq + 1), true);
          // An empty body still splits into one empty part, which must not become a field.
          if (!key.empty()) r.fields.emplace_back(key, value);
        }
        // Recorded before the reply goes out, so a client that has its answer can already find the
        // request in received().
        received_.push_back(std::move(r));
        auto it = answers_.find(req.path);
        if (it != answers_.end()) answer = it->second;
      }
      switch (answer.kind) {
        case Answer::text:
          res.set_content(answer.body, "text/plain");
          break;
        case Answer::status:
          res.status = answer.code;
          res.set_content(answer.body, "text/html");
          break;
        case Answer::drop:
          // Announces 1000 bytes and then gives up at the first call, so the client sees the
          // connection break within the body.
          res.set_content_provider(1000, "text/plain",
                                   [](size_t, size_t, httplib::DataSink&) { return false; });
          break;
        case Answer::chunked: {
          // No announced length: the body comes in chunks.
          auto body = std::make_shared<std::string>(answer.body);
          res.set_chunked_content_provider("application/octet-stream",
                                           [body](size_t offset, httplib::DataSink& sink) {
                                             if (offset >= body->size()) {
                                               sink.done();
                                               return true;
                                             }
                                             // A body of 10000 bytes goes out as 4096, 4096 and
                                             // 1808.
                                             size_t n = std::min<size_t>(4096, body->size() - offset);
                                             return sink.write(body->data() + offset, n);
                                           });
          break;
        }
        case Answer::slow:
          std::this_thread::sleep_for(std::chrono::milliseconds(answer.delay_ms));
          res.set_content(answer.body, "text/plain");
          break;
      }
    };
    server_.Post(".*", handler);
    server_.Get(".*", handler);
    // The port is bound before the thread starts, so base() has its number as soon as the
    // constructor is done.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The constructor then waits until the server is running, so no test sends a request too
    // early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // The listening call returns after stop(), so joining first would wait for ever.
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tablet/php/lendora/"; }
  void answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  void answer_api(const std::string& endpoint, Answer a) {
    answer("/tablet/php/lendora/" + endpoint, std::move(a));
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  // The requests to one endpoint of the API.
  std::vector<Received> received_api(const std::string& endpoint) const {
    // received() takes the lock and returns a copy. Locking here as well would lock the same mutex
    // twice.
    std::vector<Received> out;
    for (auto& r : received())
      if (r.path == "/tablet/php/lendora/" + endpoint) out.push_back(r);
    return out;
  }

 private:
  // Empty parts are kept: "a=1&" gives "a=1" and "", and an empty text gives one empty part.
  static std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
      size_t at = s.find(sep, start);
      if (at == std::string::npos) at = s.size();
      out.push_back(s.substr(start, at - start));
      start = at + 1;
    }
    return out;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  // Guards answers_ and received_, which the test and the server's threads both use; mutable so
  // that received() can lock it while const.
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<Received> received_;
};

}  // namespace lendora_test
