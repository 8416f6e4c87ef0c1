// The zip reader on any bytes: entries listed, names confined to a root,
// contents read whole and in pieces, never more than an entry states and
// never past the limits.
#include <filesystem>
#include <string>

#include "fuzz/target.h"
#include "platform/storage/storage.h"
#include "platform/zip/zip.h"

LENDORA_FUZZ_TARGET(zip_reader) {
  namespace zip = platform::zip;
  // Small limits keep each run fast; the checks are the same at any size.
  // They are put back afterwards: the corpus tests share the process.
  struct Limited {
    zip::Limits before = zip::limits();
    Limited() {
      zip::set_limits({.max_entry_bytes = 4u << 20, .max_ratio = 200, .ratio_floor_bytes = 64u << 10});
    }
    ~Limited() { zip::set_limits(before); }
  } limited;
  auto archive = zip::Archive::open_bytes(std::string(reinterpret_cast<const char*>(data), size));
  if (!archive) return 0;
  const std::filesystem::path root = "/lendora-fuzz/unpacked";
  const size_t n = std::min<size_t>(archive->size(), 64);
  for (size_t i = 0; i < n; ++i) {
    const auto& entry = archive->entries()[i];
    if (auto path = platform::storage::confine(root, entry.name)) {
      auto rel = path->lexically_relative(root);
      fuzz::check(!rel.empty() && *rel.begin() != "..", "confined outside the root: " + entry.name);
      for (const auto& part : rel) fuzz::check(part != "..", "a \"..\" survived confinement: " + entry.name);
    }
    const bool allowed = archive->check(i).ok();
    fuzz::check(!allowed || entry.size <= zip::limits().max_entry_bytes, "an entry past the limit passed");
    auto whole = archive->read(i);
    fuzz::check(!whole || allowed, "a refused entry was read");
    fuzz::check(!whole || whole->size() <= entry.size, "read more than the entry states");
    auto reader = archive->open(i);
    if (!reader) continue;
    std::string joined;
    size_t piece_size = 1 + (i * 7919) % 70'000;
    while (!reader->done()) {
      auto piece = reader->read(piece_size);
      if (!piece) break;
      joined += *piece;
      fuzz::check(joined.size() <= entry.size, "read in pieces more than the entry states");
    }
    if (whole && reader->done()) fuzz::check(joined == *whole, "pieces and whole differ");
  }
  return 0;
}
