// Tells offline from online: one GET of the service's home page, answered
// by exactly one of the events "success" (a non-empty page came back) or
// "error" (anything else, the idle time-out included).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lendora {

class internet_connection_check_function
    : public std::enable_shared_from_this<internet_connection_check_function> {
 public:
  static inline const std::string EVENT_SUCCESS = "success";
  static inline const std::string EVENT_ERROR = "error";

  // How long the probe waits without a byte before it calls the device
  // offline. A real network needs seconds here, not milliseconds.
  static inline double idle_timeout_ms = 5000;

  // The home page of the host that serves the API (app_php's scheme, host and
  // port with the path "/") unless set.
  explicit internet_connection_check_function(std::string url_to_check = "");

  // Receives "success" or "error", once per check.
  std::function<void(const std::string& event)> on_event;

  // Starts one probe. When the GET cannot start, "error" comes at once.
  void check();

  const std::string& url_to_check() const { return _urlToCheck; }
  // The root address of the host of an API base address.
  static std::string home_page_of(const std::string& base);

 private:
  void report(const std::string& event);

  std::string _urlToCheck;
  std::string _contentToCheck;
  bool reported_ = false;
};

}  // namespace lendora
