/*
 * Routes diagnostic lines to one process-wide sink, which starts out writing to standard error.
 * File output and capture both work by swapping that sink; a capture puts the earlier one back
 * when it is destroyed, so nested captures must end in reverse order.
 */
#include "platform/core/trace.h"

#include <cstdio>
#include <memory>

namespace platform {
namespace {

std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}

TraceSink& sink() {
  static TraceSink s = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  };
  return s;
}

}  // namespace

void trace(std::string_view line) {
  TraceSink current;
  {
    // The sink is copied under the lock and called after its release, so a sink may itself call
    // trace() without deadlocking on this mutex.
    std::lock_guard lock(sink_mutex());
    current = sink();
  }
  if (current) current(line);
}

TraceSink set_trace_sink(TraceSink s) {
  std::lock_guard lock(sink_mutex());
  TraceSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

bool set_trace_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  auto file = std::shared_ptr<std::FILE>(f, [](std::FILE* p) { std::fclose(p); });
  // The lambda shares ownership of the file, which closes when the last copy of this sink is gone.
  set_trace_sink([file](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
  });
  return true;
}

TraceCapture::TraceCapture() {
  previous_ = set_trace_sink([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

TraceCapture::~TraceCapture() {
  set_trace_sink(std::move(previous_));
}

std::vector<std::string> TraceCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool TraceCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void TraceCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
