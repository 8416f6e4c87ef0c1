#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <mutex>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace platform::net {
namespace {

Http* g_current = nullptr;

int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int number_of(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return failure::bad_address;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return failure::dns;
    case CURLE_COULDNT_CONNECT:
      return failure::refused;
    case CURLE_OPERATION_TIMEDOUT:
      return failure::timed_out;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return failure::reset;
    case CURLE_PARTIAL_FILE:
      return failure::truncated;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return failure::tls;
    default:
      return failure::other;
  }
}

const char* kind_text(int number) {
  switch (number) {
    case failure::bad_address:
      return "bad address";
    case failure::dns:
      return "host name not found";
    case failure::refused:
      return "connection refused";
    case failure::timed_out:
      return "timed out";
    case failure::reset:
      return "connection reset";
    case failure::truncated:
      return "reply cut short";
    case failure::tls:
      return "secure connection failed";
    default:
      return "transfer failed";
  }
}

// A time setting as whole milliseconds in [1 ms, 24 h]; NaN, or a time
// that is not positive, gives the fallback.
int64_t clamp_ms(double ms, double fallback) {
  constexpr double day = 24.0 * 3600 * 1000;
  if (!(ms > 0)) ms = fallback;
  if (!(ms > 0)) return 0;
  return static_cast<int64_t>(std::clamp(ms, 1.0, day));
}

bool is_loopback_host(std::string host) {
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // A dotted IPv4 address in 127.0.0.0/8.
  int parts = 0, value = -1;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      if (value < 0 || value > 255) return false;
      if (parts == 0 && value != 127) return false;
      ++parts;
      value = -1;
    } else if (host[i] >= '0' && host[i] <= '9') {
      value = (value < 0 ? 0 : value * 10) + (host[i] - '0');
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  return parts == 4;
}

}  // namespace

std::string describe(int number, std::string_view text) {
  return "Error #" + std::to_string(number) + ": " + std::string(text);
}

Error transport_error(int number, std::string_view text) {
  return make_error(describe(number, text), number);
}

std::optional<int> failure_number(std::string_view description) {
  auto hash = description.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  auto colon = description.find(':', hash);
  if (colon == std::string_view::npos || colon == hash + 1) return std::nullopt;
  int n = 0;
  for (size_t i = hash + 1; i < colon; ++i) {
    if (description[i] < '0' || description[i] > '9') return std::nullopt;
    n = n * 10 + (description[i] - '0');
  }
  return n;
}

Result<void> check_address(std::string_view url) {
  CURLU* u = curl_url();
  std::string text(url);
  char* scheme = nullptr;
  char* host = nullptr;
  Result<void> out;
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
      curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    out = transport_error(failure::bad_address, "bad address \"" + text + "\"");
  } else if (std::string_view(scheme) == "https") {
  } else if (std::string_view(scheme) == "http") {
    if (!is_loopback_host(host))
      out = transport_error(failure::insecure_refused,
                            "plain http refused for " + std::string(host) + ", use https");
  } else {
    out = transport_error(failure::bad_address, "only http and https are fetched: \"" + text + "\"");
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return out;
}

std::string form_body(const Fields& fields) {
  std::string body;
  CURL* e = curl_easy_init();
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
    body += n ? n : "";
    body += '=';
    body += v ? v : "";
    curl_free(n);
    curl_free(v);
  }
  curl_easy_cleanup(e);
  return body;
}

struct Request::Impl {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string post_body;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
  int64_t idle_ms = 0;  // 0: no idle time-out
  int64_t last_activity_ms = 0;
  int64_t timeout_ms = 0;
  int64_t deadline_ms = 0;
  // The reply's bound, and the failure past it (too_large or no_space).
  uint64_t max_bytes = 0;
  int limit_failure = failure::too_large;
  bool announced_checked = false;
  // Set when the write callback refused the reply, with the size it
  // would have reached.
  bool refused = false;
  uint64_t refused_bytes = 0;
  bool progress_dirty = false;
  std::optional<std::filesystem::path> file;
  std::function<void(const Progress&)> on_progress;
  TextCallback text_done;
  DownloadCallback download_done;

  ~Impl() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

// Called by libcurl: nothing may throw out of here. Returning fewer bytes
// than offered aborts the transfer (CURLE_WRITE_ERROR); `refused` then says
// why.
size_t on_write(char* data, size_t size, size_t n, void* user) noexcept {
  auto* impl = static_cast<Request::Impl*>(user);
  const size_t len = size * n;
  impl->last_activity_ms = steady_ms();
  auto refuse = [impl](uint64_t bytes) noexcept -> size_t {
    impl->refused = true;
    impl->refused_bytes = bytes;
    return 0;
  };
  if (!impl->announced_checked) {
    impl->announced_checked = true;
    curl_off_t announced = -1;
    curl_easy_getinfo(impl->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0 && static_cast<uint64_t>(announced) > impl->max_bytes)
      return refuse(static_cast<uint64_t>(announced));
  }
  if (len > impl->max_bytes - impl->body.size()) return refuse(impl->body.size() + len);
  try {
    impl->body.append(data, len);
  } catch (...) {
    return refuse(impl->body.size() + len);
  }
  impl->progress_dirty = true;
  return len;
}

size_t on_header(char*, size_t size, size_t n, void* user) noexcept {
  static_cast<Request::Impl*>(user)->last_activity_ms = steady_ms();
  return size * n;
}

}  // namespace

Request::~Request() = default;

void Request::cancel() {
  if (!active_) return;
  active_ = false;
  if (owner_) owner_->detach(*this);
  if (impl_) {
    impl_->text_done = nullptr;
    impl_->download_done = nullptr;
    impl_->on_progress = nullptr;
  }
}

Http::Http(Runtime& runtime) : runtime_(runtime) {
  global_init();
  multi_ = curl_multi_init();
  pump_id_ = runtime_.add_pump([this] { return pump(); });
  previous_ = g_current;
  g_current = this;
}

Http::~Http() {
  runtime_.remove_pump(pump_id_);
  auto active = std::move(active_);
  for (auto& [easy, request] : active) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    request->owner_ = nullptr;
    request->cancel();
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  if (g_current == this) g_current = previous_;
}

Http& Http::current() {
  assert(g_current && "no platform::net::Http alive");
  return *g_current;
}

bool Http::has_current() {
  return g_current != nullptr;
}

RequestRef Http::post_form(std::string_view url, const Fields& fields, TextCallback done, Options options) {
  return start(url, form_body(fields), true, options, nullptr, std::move(done), nullptr);
}

RequestRef Http::get_text(std::string_view url, TextCallback done, Options options) {
  return start(url, {}, false, options, nullptr, std::move(done), nullptr);
}

RequestRef Http::download(std::string_view url, DownloadCallback done, DownloadOptions options) {
  return start(url, {}, false, options, &options, nullptr, std::move(done));
}

RequestRef Http::start(std::string_view url, std::string post_body, bool post, Options options,
                       DownloadOptions* download, TextCallback text_done, DownloadCallback download_done) {
  auto request = std::shared_ptr<Request>(new Request());
  request->url_ = std::string(url);
  request->impl_ = std::make_unique<Request::Impl>();
  auto& impl = *request->impl_;
  impl.text_done = std::move(text_done);
  impl.download_done = std::move(download_done);
  if (download) {
    impl.file = download->file;
    impl.on_progress = std::move(download->on_progress);
  }

  auto fail_later = [&](Error error) {
    trace("http: cannot start " + request->url_ + ": " + error.text);
    runtime_.post([request, error = std::move(error)] {
      if (request->active_) finish(request, error);
    });
    return request;
  };

  if (auto ok = check_address(url); !ok) return fail_later(ok.error());
  impl.easy = curl_easy_init();
  if (!impl.easy) return fail_later(transport_error(failure::cannot_start, "cannot set up the request"));
  CURL* e = impl.easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // A redirect may never lead from https to plain http.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  impl.timeout_ms = clamp_ms(options.timeout_ms, Options{}.timeout_ms);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(impl.timeout_ms));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(clamp_ms(options.connect_timeout_ms, Options{}.connect_timeout_ms)));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "lendora/1");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl.error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &impl);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &impl);
  curl_easy_setopt(e, CURLOPT_PRIVATE, request.get());
  if (options.no_cache) {
    impl.headers = curl_slist_append(impl.headers, "Cache-Control: no-cache, no-store");
    impl.headers = curl_slist_append(impl.headers, "Pragma: no-cache");
  }
  if (post) {
    impl.post_body = std::move(post_body);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(impl.post_body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, impl.post_body.c_str());
    // No "Expect: 100-continue" round trip for small forms.
    impl.headers = curl_slist_append(impl.headers, "Expect:");
  }
  if (impl.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);
  impl.idle_ms = clamp_ms(options.idle_timeout_ms, 0);
  impl.max_bytes = options.max_reply_bytes;
  if (impl.file) {
    // A file download must fit where it goes: its temporary copy is written
    // whole next to it before it replaces the old file.
    auto free = storage::free_space(impl.file->parent_path());
    if (free && *free < impl.max_bytes) {
      impl.max_bytes = *free;
      impl.limit_failure = failure::no_space;
    }
  }
  impl.last_activity_ms = steady_ms();
  impl.deadline_ms = impl.last_activity_ms + impl.timeout_ms;

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
    return fail_later(transport_error(failure::cannot_start, "cannot queue the request"));
  request->owner_ = this;
  active_[e] = request;
  return request;
}

void Http::detach(Request& request) {
  if (!request.impl_ || !request.impl_->easy) return;
  auto it = active_.find(request.impl_->easy);
  if (it == active_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), request.impl_->easy);
  // The loop may still hold the request in a pending event; keep it (and
  // its curl handle) alive until the current callback is over.
  runtime_.defer_release(it->second);
  active_.erase(it);
}

void Http::finish(const RequestRef& request, Result<std::string> body) {
  auto& impl = *request->impl_;
  request->active_ = false;
  if (impl.text_done) {
    auto done = std::move(impl.text_done);
    impl.download_done = nullptr;
    impl.on_progress = nullptr;
    done(std::move(body));
    return;
  }
  if (!impl.download_done) return;
  auto done = std::move(impl.download_done);
  impl.on_progress = nullptr;
  if (!body) {
    done(body.error());
    return;
  }
  Downloaded out;
  out.size = body->size();
  if (impl.file) {
    auto w = storage::write_file(*impl.file, *body);
    if (!w) {
      done(transport_error(failure::write_failed, "cannot store the download: " + w.error().text));
      return;
    }
  } else {
    out.bytes = std::move(body).value();
  }
  done(std::move(out));
}

bool Http::pump() {
  if (active_.empty()) return false;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  std::vector<std::function<void()>> events;
  // Progress first, so a completion is never followed by a stale report.
  for (auto& entry : active_) {
    const RequestRef& request = entry.second;
    auto& impl = *request->impl_;
    if (!impl.progress_dirty) continue;
    impl.progress_dirty = false;
    curl_off_t total = -1;
    curl_easy_getinfo(impl.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    request->progress_ = {impl.body.size(), total > 0 ? static_cast<uint64_t>(total) : 0};
    if (impl.on_progress) {
      events.push_back([request] {
        if (request->active_ && request->impl_->on_progress) request->impl_->on_progress(request->progress_);
      });
    }
  }

  std::vector<std::pair<RequestRef, Result<std::string>>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = active_.find(msg->easy_handle);
    if (it == active_.end()) continue;
    RequestRef request = it->second;
    auto& impl = *request->impl_;
    CURLcode code = msg->data.result;
    long status = 0;
    curl_easy_getinfo(impl.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_WRITE_ERROR && impl.refused) {
      const bool space = impl.limit_failure == failure::no_space;
      done.emplace_back(
          request,
          transport_error(impl.limit_failure,
                          std::string(space ? "not enough free space for the download" : "reply too large") +
                              " (" + std::to_string(impl.refused_bytes) + " bytes or more, at most " +
                              std::to_string(impl.max_bytes) + ")"));
    } else if (code != CURLE_OK) {
      int n = number_of(code);
      std::string detail = impl.error[0] ? impl.error : curl_easy_strerror(code);
      done.emplace_back(request, transport_error(n, std::string(kind_text(n)) + " (" + detail + ")"));
    } else if (status >= 400) {
      done.emplace_back(request,
                        transport_error(static_cast<int>(status),
                                        "the server answered with HTTP status " + std::to_string(status)));
    } else {
      done.emplace_back(request, std::move(impl.body));
    }
  }
  // Idle and overall time-outs: measured on the real clock, as the bytes
  // come in real time. The overall one backs up libcurl's own, so that a
  // request ends whatever state its transfer is in.
  int64_t now = steady_ms();
  for (auto& [easy, request] : active_) {
    auto& impl = *request->impl_;
    std::optional<Error> late;
    if (impl.idle_ms > 0 && now - impl.last_activity_ms > impl.idle_ms)
      late = transport_error(failure::idle_timeout, "no data for " + std::to_string(impl.idle_ms) + " ms");
    else if (now > impl.deadline_ms)
      late = transport_error(failure::timed_out, std::string(kind_text(failure::timed_out)) +
                                                     " (no reply within " + std::to_string(impl.timeout_ms) +
                                                     " ms)");
    if (!late) continue;
    bool listed = false;
    for (auto& d : done) listed = listed || d.first == request;
    if (!listed) done.emplace_back(request, std::move(*late));
  }
  for (auto& entry : done) {
    const RequestRef& request = entry.first;
    Result<std::string>& result = entry.second;
    curl_multi_remove_handle(multi, request->impl_->easy);
    active_.erase(request->impl_->easy);
    events.push_back([request, result = std::move(result)]() mutable {
      if (request->active_) finish(request, std::move(result));
    });
  }
  // Callbacks run after every curl call of this turn, so a callback may
  // cancel requests, start new ones or even destroy this client.
  bool any = !events.empty();
  for (auto& ev : events) ev();
  return any;
}

}  // namespace platform::net
