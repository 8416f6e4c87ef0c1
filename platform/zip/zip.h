// Reading zip archives from a file or from bytes in memory.
//
// Entry names are data: nothing here turns them into paths (see
// storage::confine for that). A damaged archive, or one that holds no
// entries (a 0-byte buffer included), is an error value with a code below,
// so callers can tell "empty" from "damaged".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace platform::zip {

enum ErrorCode : int {
  not_found = 1,  // no such file
  damaged = 2,    // not a zip archive, or broken structure or data
  empty = 3,      // a readable archive (or no bytes at all) without entries
  read_failed = 4,
};

struct Entry {
  std::string name;  // the path inside the archive, "/" separated
  uint64_t size = 0;
  uint64_t compressed_size = 0;
  bool is_dir = false;  // the name ends in "/"
};

class EntryReader;

class Archive {
 public:
  static Result<Archive> open_file(const std::filesystem::path& path);
  static Result<Archive> open_bytes(std::string bytes);

  const std::vector<Entry>& entries() const;
  size_t size() const { return entries().size(); }

  // An entry's contents whole; a damaged entry is an error.
  Result<std::string> read(size_t index) const;
  // Reads an entry in pieces (for work cut into slices).
  Result<EntryReader> open(size_t index) const;

  struct Impl;

 private:
  explicit Archive(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  static Result<Archive> finish_open(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

class EntryReader {
 public:
  // Up to max_bytes more; "" with done() true at the end.
  Result<std::string> read(size_t max_bytes = 64 * 1024);
  bool done() const { return done_; }

  struct Impl;

 private:
  friend class Archive;
  explicit EntryReader(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
  bool done_ = false;
};

}  // namespace platform::zip
