// The one diagnostic output. Everything the system wants to say for a
// developer goes through trace(); nothing is printed anywhere else.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes one diagnostic line to the current sink (standard error unless set).
void trace(std::string_view line);

using TraceSink = std::function<void(std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink drops lines.
TraceSink set_trace_sink(TraceSink sink);
// Sends the trace to a file (appending); false if it cannot be opened.
bool set_trace_file(const std::string& path);

// Captures every trace line while alive (tests), restoring the old sink after.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  TraceSink previous_;
};

}  // namespace platform
