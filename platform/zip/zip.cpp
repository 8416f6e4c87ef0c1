/*
 * Opens zip archives held wholly in memory and hands out their entries through libzip. Opening
 * lists the entries once into a shared state object, and later calls address an entry by its index
 * in that list, which equals libzip's own index. Reading passes the limit check, then an entry
 * reader that yields pieces; extraction adds path confinement before this and a file write after
 * it. Archives and readers share ownership of the state, so libzip's handle lives until the last
 * of them is gone.
 */
#include "platform/zip/zip.h"

#include <zip.h>

#include <algorithm>
#include <exception>

#include "platform/storage/storage.h"

namespace platform::zip {
namespace {

Limits& current_limits() {
  static Limits l;
  return l;
}

// Runs f, turning any exception (out of memory, mostly) into an error value.
template <class F>
auto guarded(const char* what, F&& f) noexcept -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    return make_error(std::string(what) + ": " + e.what(), read_failed);
  } catch (...) {
    return make_error(what, read_failed);
  }
}

}  // namespace

void set_limits(const Limits& limits) {
  current_limits() = limits;
}

const Limits& limits() {
  return current_limits();
}

struct Archive::Impl {
  std::string bytes;  // the archive's bytes; libzip reads from them in place
  zip_t* archive = nullptr;
  // A copy taken at construction, so a later set_limits changes nothing for an archive already
  // open.
  Limits limits = current_limits();
  std::vector<Entry> entries;
  std::string label;  // for error texts
  // Runs before the members are destroyed, so libzip lets go of the buffer while bytes still
  // exists. zip_discard closes without writing anything back.
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

struct EntryReader::Impl {
  std::shared_ptr<Archive::Impl> archive;  // keeps the archive open
  zip_file_t* file = nullptr;
  std::string name;
  uint64_t stated = 0;  // the size the archive gives; never more is read
  uint64_t produced = 0;
  // Closes the entry first; the archive member is released only afterwards, and if this was its
  // last owner the whole archive closes then.
  ~Impl() {
    if (file) zip_fclose(file);
  }
};

namespace {
// Takes its text from the error, so it has to be called before zip_error_fini.
Error zip_failure(const std::string& label, zip_error_t* error) {
  std::string text = label + ": " + zip_error_strerror(error);
  int code = zip_error_code_zip(error) == ZIP_ER_NOENT ? not_found : damaged;
  return make_error(text, code);
}

}  // namespace

Result<Archive> Archive::finish_open(std::shared_ptr<Impl> impl) {
  zip_int64_t n = zip_get_num_entries(impl->archive, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(impl->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0)
      return make_error(impl->label + ": damaged entry list", damaged);
    Entry e;
    e.name = st.name ? st.name : "";
    // A size libzip doesn't know is recorded as 0; on reading, the first byte such an entry yields
    // then counts as more than it stated.
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.compressed_size = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    e.is_dir = !e.name.empty() && e.name.back() == '/';
    impl->entries.push_back(std::move(e));
  }
  if (impl->entries.empty()) return make_error(impl->label + ": the archive holds no entries", empty);
  return Archive(std::move(impl));
}

Result<Archive> Archive::open_file(const std::filesystem::path& path) {
  return guarded("zip archive", [&]() -> Result<Archive> {
    if (!storage::is_file(path)) return make_error(path.string() + ": no such zip file", not_found);
    auto bytes = storage::read_file(path);
    if (!bytes) return make_error(bytes.error().text, read_failed);
    auto r = open_bytes(std::move(bytes).value());
    // Puts the path before the text but keeps the code, so callers can still tell empty from
    // damaged.
    if (!r) return make_error(path.string() + ": " + r.error().text, r.error().code);
    return r;
  });
}

Result<Archive> Archive::open_bytes(std::string bytes) {
  return guarded("zip archive", [&]() -> Result<Archive> {
    auto impl = std::make_shared<Impl>();
    impl->label = "zip archive";
    // No bytes is no archive, whatever libzip makes of it.
    if (bytes.empty()) return make_error("zip archive: no bytes", empty);
    // Moved to its final place before libzip gets the address: a short string may keep its
    // characters inside the object, so moving it afterwards could leave libzip with a dangling
    // pointer.
    impl->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (!src) {
      auto e = zip_failure(impl->label, &error);
      zip_error_fini(&error);
      return e;
    }
    impl->archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!impl->archive) {
      // A failed open leaves the source with the caller; a successful one hands it to the archive,
      // which frees it.
      zip_source_free(src);
      auto e = zip_failure(impl->label, &error);
      zip_error_fini(&error);
      return e;
    }
    zip_error_fini(&error);
    return finish_open(std::move(impl));
  });
}

const std::vector<Entry>& Archive::entries() const {
  return impl_->entries;
}

Result<void> Archive::check(size_t index) const {
  return guarded("zip archive", [&]() -> Result<void> {
    if (index >= impl_->entries.size())
      return make_error("zip archive: no entry " + std::to_string(index), read_failed);
    const Entry& e = impl_->entries[index];
    const Limits& l = impl_->limits;
    if (e.size > l.max_entry_bytes)
      return make_error("entry " + e.name + " unpacks to " + std::to_string(e.size) + " bytes, more than " +
                            std::to_string(l.max_entry_bytes),
                        too_large);
    // At least 1, so an entry with a packed size of 0 or unknown still has a ratio. With the
    // default limits, 2 MiB (2097152 bytes) packed to 10000 bytes is refused, being over 200 *
    // 10000 = 2000000; packed to 10500 bytes it passes.
    const double packed = static_cast<double>(std::max<uint64_t>(e.compressed_size, 1));
    if (e.size > l.ratio_floor_bytes && static_cast<double>(e.size) > l.max_ratio * packed)
      return make_error("entry " + e.name + " unpacks to " + std::to_string(e.size) + " bytes from " +
                            std::to_string(e.compressed_size) + ": refused as a zip bomb",
                        suspicious_ratio);
    return {};
  });
}

Result<void> Archive::check_all(const std::filesystem::path& root) const {
  return guarded("zip archive", [&]() -> Result<void> {
    uint64_t total = 0;
    for (size_t i = 0; i < impl_->entries.size(); ++i) {
      if (auto ok = check(i); !ok) return ok;
      // The sum stops at UINT64_MAX instead of wrapping round to a small total that would seem to
      // fit.
      total += std::min(impl_->entries[i].size, UINT64_MAX - total);
    }
    if (root.empty()) return {};
    auto free = storage::free_space(root);
    if (free && *free < total)
      return make_error("the archive unpacks to " + std::to_string(total) + " bytes, more than the " +
                            std::to_string(*free) + " free",
                        no_space);
    return {};
  });
}

Result<EntryReader> Archive::open(size_t index) const {
  return guarded("zip archive", [&]() -> Result<EntryReader> {
    if (auto ok = check(index); !ok) return ok.error();
    auto r = std::make_shared<EntryReader::Impl>();
    r->archive = impl_;
    r->name = impl_->entries[index].name;
    r->stated = impl_->entries[index].size;
    r->file = zip_fopen_index(impl_->archive, index, 0);
    if (!r->file)
      return make_error("damaged entry " + r->name + ": " + zip_strerror(impl_->archive), damaged);
    return EntryReader(std::move(r));
  });
}

Result<std::string> Archive::read(size_t index) const {
  return guarded("zip archive", [&]() -> Result<std::string> {
    auto reader = open(index);
    if (!reader) return reader.error();
    std::string out;
    // open() has already checked the index. The reservation is capped at 64 MiB because the size
    // is only what the archive claims; longer contents grow the string as they arrive.
    out.reserve(static_cast<size_t>(std::min<uint64_t>(impl_->entries[index].size, 64u << 20)));
    while (!reader->done()) {
      auto piece = reader->read(256 * 1024);
      if (!piece) return piece.error();
      out += *piece;
    }
    return out;
  });
}

Result<std::filesystem::path> Archive::extract(size_t index, const std::filesystem::path& root) const {
  return guarded("zip archive", [&]() -> Result<std::filesystem::path> {
    if (index >= impl_->entries.size())
      return make_error("zip archive: no entry " + std::to_string(index), read_failed);
    const Entry& e = impl_->entries[index];
    // Confinement comes first, so a refused name creates nothing on disk, not even a folder.
    auto target = storage::confine(root, e.name);
    if (!target) return make_error(target.error().text, refused_name);
    if (e.is_dir) {
      if (auto made = storage::create_dirs(*target); !made)
        return make_error(made.error().text, write_failed);
      return *target;
    }
    if (auto ok = check(index); !ok) return ok.error();
    auto free = storage::free_space(target->parent_path());
    if (free && *free < e.size)
      return make_error("entry " + e.name + " needs " + std::to_string(e.size) + " bytes, " +
                            std::to_string(*free) + " are free",
                        no_space);
    // The whole entry is read before the file is touched, so a damaged one leaves an existing
    // target as it was.
    auto bytes = read(index);
    if (!bytes) return bytes.error();
    if (auto w = storage::write_file(*target, *bytes); !w) return make_error(w.error().text, write_failed);
    return *target;
  });
}

Result<std::string> EntryReader::read(size_t max_bytes) {
  return guarded("zip entry", [&]() -> Result<std::string> {
    if (done_) return std::string();
    // One byte past what is left shows an entry that yields more than it
    // stated; more is never asked for.
    const uint64_t left = impl_->stated - impl_->produced;
    // Raising the request to at least 1 keeps a call for 0 bytes from looking like the end. With
    // 10 bytes stated and none read, want is 11; once those 10 have arrived, left is 0, want is 1,
    // and a read of 0 bytes ends the entry.
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(std::clamp<size_t>(max_bytes, 1, 4u << 20), left + 1));
    std::string buf(want, '\0');
    zip_int64_t n = zip_fread(impl_->file, buf.data(), buf.size());
    if (n < 0) {
      // Set on failure too: the error is given once, and later calls return an empty string.
      done_ = true;
      return make_error("damaged entry " + impl_->name + ": " + zip_file_strerror(impl_->file), damaged);
    }
    if (static_cast<uint64_t>(n) > left) {
      done_ = true;
      return make_error("damaged entry " + impl_->name + ": more bytes than its stated size", damaged);
    }
    impl_->produced += static_cast<uint64_t>(n);
    if (n == 0) done_ = true;
    buf.resize(static_cast<size_t>(n));
    return buf;
  });
}

}  // namespace platform::zip
