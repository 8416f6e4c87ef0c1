/*
 * One GET decides between online and offline: check starts it, the reply handler judges the page,
 * and report passes on the first verdict and drops later ones until the next check.
 */
#include "app/network_package/internet_connection_check_function.h"

#include "app/misc_package/statics.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/net/http.h"

namespace lendora {

// The search for the path starts after "://", so the scheme's own slashes are not taken for it.
// Without a scheme it starts at 0: "h/a/b" gives "h/", and a bare "h" also gives "h/".
std::string internet_connection_check_function::home_page_of(const std::string& base) {
  size_t scheme = base.find("://");
  size_t host = scheme == std::string::npos ? 0 : scheme + 3;
  size_t path = base.find('/', host);
  return (path == std::string::npos ? base : base.substr(0, path)) + "/";
}

internet_connection_check_function::internet_connection_check_function(std::string url_to_check)
    : _urlToCheck(url_to_check.empty() ? home_page_of(statics::app_php) : std::move(url_to_check)) {}

void internet_connection_check_function::report(const std::string& event) {
  if (reported_) return;
  reported_ = true;
  if (on_event) on_event(event);
}

void internet_connection_check_function::check() {
  reported_ = false;
  if (!platform::net::Http::has_current()) {
    platform::trace("probe cannot start: no HTTP client");
    return report(EVENT_ERROR);
  }
  platform::net::Options options;
  options.no_cache = true;
  options.idle_timeout_ms = idle_timeout_ms;
  // The handler's shared pointer keeps the probe alive until the reply comes, so the object must
  // be owned by a shared_ptr before check is called.
  auto self = shared_from_this();
  platform::net::Http::current().get_text(
      _urlToCheck,
      [self](platform::Result<std::string> page) {
        bool online = page && !page->empty() && page->find(self->_contentToCheck) != std::string::npos;
        self->report(online ? EVENT_SUCCESS : EVENT_ERROR);
      },
      options);
}

}  // namespace lendora
