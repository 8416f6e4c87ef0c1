// A file server on loopback that sends the first half of its one file and
// holds the second half back until released, so that what a download shows
// halfway can be seen.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace road {

class GatedServer {
 public:
  explicit GatedServer(std::string bytes) : bytes_(std::move(bytes)) {
    server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content_provider(bytes_.size(), "application/zip",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 size_t half = bytes_.size() / 2;
                                 if (offset >= half)
                                   while (!open_ && !stopping_)
                                     std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                 size_t end = offset < half ? half : bytes_.size();
                                 return sink.write(bytes_.data() + offset, end - offset);
                               });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GatedServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/packs/"; }
  void open() { open_ = true; }
  int requests() const { return requests_; }

 private:
  std::string bytes_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> open_{false}, stopping_{false};
  std::atomic<int> requests_{0};
};

}  // namespace road
