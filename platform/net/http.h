// HTTP over libcurl's multi interface, pumped by the loop: nothing here
// blocks, and every answer (reply, progress, failure) arrives later as a
// callback on the loop, never inside the call that started the request.
//
// Only https goes out, with certificate checks; plain http is allowed for
// loopback addresses alone (the local sample service). A request always
// ends (a per-request overall time-out, enforced here as well as by
// libcurl), except one that was cancelled, which reports nothing. Every
// reply is bounded: a body past the request's maximum (or an announced
// size past it) ends the request with 1109, so a reply that never ends
// cannot fill the memory.
//
// A failure is an Error whose code is the failure number and whose text is
// "Error #N: description". The numbers are stable; callers show them to the
// user and map them:
//   HTTP status 400-599  the server answered with that status (the error
//                        page is never handed on as a reply)
//   1001  bad address (malformed, or not http/https)
//   1002  plain http to a host that is not loopback (refused before connecting)
//   1003  the request could not be set up
//   1101  host name not found (DNS)
//   1102  connection refused / host unreachable
//   1103  overall time-out
//   1104  idle time-out: no byte arrived for the idle time
//   1105  connection reset, or closed before any reply
//   1106  reply body cut short
//   1107  TLS failure (handshake, certificate)
//   1108  the downloaded file could not be stored
//   1109  reply too large: past the request's max_reply_bytes
//   1110  a download into a file larger than the free space there
//   1199  any other transport failure
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.h"

namespace platform {
class Runtime;
}

namespace platform::net {

namespace failure {
inline constexpr int bad_address = 1001;
inline constexpr int insecure_refused = 1002;
inline constexpr int cannot_start = 1003;
inline constexpr int dns = 1101;
inline constexpr int refused = 1102;
inline constexpr int timed_out = 1103;
inline constexpr int idle_timeout = 1104;
inline constexpr int reset = 1105;
inline constexpr int truncated = 1106;
inline constexpr int tls = 1107;
inline constexpr int write_failed = 1108;
inline constexpr int too_large = 1109;
inline constexpr int no_space = 1110;
inline constexpr int other = 1199;
}  // namespace failure

// "Error #N: text"
std::string describe(int number, std::string_view text);
Error transport_error(int number, std::string_view text);
// The failure number in a description ("... #N: ..."), or nullopt.
std::optional<int> failure_number(std::string_view description);

// Whether an address may be fetched: https anywhere, http on loopback only.
Result<void> check_address(std::string_view url);

// Form fields, sent in this order.
using Fields = std::vector<std::pair<std::string, std::string>>;
// The x-www-form-urlencoded body of the fields.
std::string form_body(const Fields& fields);

// Times are clamped to [1 ms, 24 h] (NaN, or a time that is not positive,
// gives the default), so a request can never run without an end.
struct Options {
  double timeout_ms = 60'000;  // the whole request
  double connect_timeout_ms = 15'000;
  double idle_timeout_ms = 0;  // no byte for this long (from the start): 1104; 0 off
  bool no_cache = false;       // ask every cache on the way to keep out of it
  // The largest reply body taken (an error page's too); past it: 1109.
  // Generous for the service's replies, which hold every score of a user.
  uint64_t max_reply_bytes = 16ull << 20;
};

struct Progress {
  uint64_t loaded = 0;
  uint64_t total = 0;  // 0 while unknown
};

struct Downloaded {
  std::string bytes;  // empty when the download went to a file
  uint64_t size = 0;
};

struct DownloadOptions : Options {
  DownloadOptions() {
    timeout_ms = 30 * 60'000.0;
    max_reply_bytes = 512ull << 20;
  }
  // Into this file instead of memory: the bytes are held until the transfer
  // has ended whole and then written safely (storage::write_file), so a
  // failed download never replaces a stored file. Such a download is also
  // bounded by the free space where the file goes (1110).
  std::optional<std::filesystem::path> file;
  std::function<void(const Progress&)> on_progress;
};

class Http;

// One transfer. Dropping the handle does not stop it; cancel() does, and
// then nothing more is reported.
class Request {
 public:
  void cancel();
  bool active() const { return active_; }
  Progress progress() const { return progress_; }
  const std::string& url() const { return url_; }

  ~Request();
  struct Impl;

 private:
  friend class Http;
  Request() = default;
  std::unique_ptr<Impl> impl_;
  Http* owner_ = nullptr;
  bool active_ = true;
  Progress progress_;
  std::string url_;
};
using RequestRef = std::shared_ptr<Request>;

using TextCallback = std::function<void(Result<std::string>)>;
using DownloadCallback = std::function<void(Result<Downloaded>)>;

class Http {
 public:
  explicit Http(Runtime& runtime);
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The client alive on this process (the latest constructed).
  static Http& current();
  static bool has_current();

  // A form-encoded POST; the reply body as text.
  RequestRef post_form(std::string_view url, const Fields& fields, TextCallback done, Options options = {});
  // A GET; the reply body as text.
  RequestRef get_text(std::string_view url, TextCallback done, Options options = {});
  // A streamed GET with progress, into memory or into a file.
  RequestRef download(std::string_view url, DownloadCallback done, DownloadOptions options = {});

  size_t active_count() const { return active_.size(); }

 private:
  friend class Request;
  RequestRef start(std::string_view url, std::string method_body, bool post, Options options,
                   DownloadOptions* download, TextCallback text_done, DownloadCallback download_done);
  bool pump();
  // Static: it may run after the client is gone.
  static void finish(const RequestRef& request, Result<std::string> body);
  void detach(Request& request);

  Runtime& runtime_;
  void* multi_ = nullptr;
  uint64_t pump_id_ = 0;
  std::map<void*, RequestRef> active_;
  Http* previous_ = nullptr;
};

}  // namespace platform::net
