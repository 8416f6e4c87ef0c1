#pragma once
// Faults the service can be asked to inject, per endpoint or path, so that
// tests see slow, broken and odd replies without leaving loopback.
//
// Rule text: TARGET:KEY[=VALUE][,KEY[=VALUE]...]
//   TARGET  an endpoint name ("bookLogin.php"), a path ("/packs/pack_k1u1.zip")
//           or a path prefix ending in "*" ("/speech/*")
//   delay=MS      answer after MS milliseconds (combines with one action below)
//   drop          close the connection without a byte of reply
//   status=CODE   answer with that HTTP status and an error page
//   truncate=N    send the headers of the full reply but only N bytes of its body
//   text=TEXT     answer 200 with TEXT (the rest of the rule, commas included)
//   times=N       apply to the next N matching requests only (default: all)

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lendora::tools {

struct FaultRule {
  enum class Action { none, drop, status, truncate, text };
  std::string target;
  int delay_ms = 0;
  Action action = Action::none;
  int status = 0;
  size_t truncate_bytes = 0;
  std::string text;
  int times = -1;  // -1: every time
};

std::optional<FaultRule> parse_fault(std::string_view rule, std::string* error);

class Faults {
 public:
  void add(FaultRule rule);
  void clear();
  // The first rule that matches the request path, used up by one when it has a count.
  std::optional<FaultRule> take(std::string_view path, std::string_view api_prefix);

 private:
  std::mutex mutex_;
  std::vector<FaultRule> rules_;
};

}  // namespace lendora::tools
