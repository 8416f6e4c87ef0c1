// Reading zip archives from a file or from bytes in memory.
//
// Entry names are data: nothing here turns them into paths except
// extract(), which confines them to a root (storage::confine). A damaged
// archive, or one that holds no entries (a 0-byte buffer included), is an
// error value with a code below, so callers can tell "empty" from
// "damaged".
//
// What an archive unpacks to is bounded (Limits, a setting): an entry
// larger than the limit, or one that unpacks to far more than it packs
// (a zip bomb), is refused before a byte of it is read, and an entry that
// yields more than it stated is cut off as damaged. Nothing here throws.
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
  too_large = 5,         // an entry past Limits::max_entry_bytes
  suspicious_ratio = 6,  // an entry that unpacks to more than Limits::max_ratio times its packed size
  no_space = 7,          // extracting: more than the free space where it goes
  refused_name = 8,      // extracting: a name that would leave the root
  write_failed = 9,      // extracting: the file could not be written
};

struct Limits {
  uint64_t max_entry_bytes = 256ull << 20;
  // Book packs hold pictures, sounds and small XML files, none of which
  // packs much better than this; a bomb packs a thousand to one.
  double max_ratio = 200;
  // Entries up to this size are never refused for their ratio (a small
  // file of one repeated byte packs very well).
  uint64_t ratio_floor_bytes = 1ull << 20;
};
// The limits for archives opened from now on.
void set_limits(const Limits& limits);
const Limits& limits();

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

  // Whether an entry may be read within the limits (too_large,
  // suspicious_ratio).
  Result<void> check(size_t index) const;
  // Every entry within the limits and, with a root, all of them together
  // within the free space there (no_space).
  Result<void> check_all(const std::filesystem::path& root = {}) const;

  // An entry's contents whole; a damaged entry is an error.
  Result<std::string> read(size_t index) const;
  // Reads an entry in pieces (for work cut into slices).
  Result<EntryReader> open(size_t index) const;
  // Writes an entry under `root` by its name, confined there (a folder
  // entry makes the folder); the path written.
  Result<std::filesystem::path> extract(size_t index, const std::filesystem::path& root) const;

  struct Impl;

 private:
  explicit Archive(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  static Result<Archive> finish_open(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

class EntryReader {
 public:
  // Up to max_bytes more (at most 4 MiB at a time); "" with done() true at
  // the end.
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
