#include "platform/zip/zip.h"

#include <zip.h>

#include "platform/storage/storage.h"

namespace platform::zip {

struct Archive::Impl {
  std::string bytes;  // the archive's bytes; libzip reads from them in place
  zip_t* archive = nullptr;
  std::vector<Entry> entries;
  std::string label;  // for error texts
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

struct EntryReader::Impl {
  std::shared_ptr<Archive::Impl> archive;  // keeps the archive open
  zip_file_t* file = nullptr;
  std::string name;
  ~Impl() {
    if (file) zip_fclose(file);
  }
};

namespace {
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
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.compressed_size = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    e.is_dir = !e.name.empty() && e.name.back() == '/';
    impl->entries.push_back(std::move(e));
  }
  if (impl->entries.empty()) return make_error(impl->label + ": the archive holds no entries", empty);
  return Archive(std::move(impl));
}

Result<Archive> Archive::open_file(const std::filesystem::path& path) {
  if (!storage::is_file(path)) return make_error(path.string() + ": no such zip file", not_found);
  auto bytes = storage::read_file(path);
  if (!bytes) return make_error(bytes.error().text, read_failed);
  auto r = open_bytes(std::move(bytes).value());
  if (!r) return make_error(path.string() + ": " + r.error().text, r.error().code);
  return r;
}

Result<Archive> Archive::open_bytes(std::string bytes) {
  auto impl = std::make_shared<Impl>();
  impl->label = "zip archive";
  // No bytes is no archive, whatever libzip makes of it.
  if (bytes.empty()) return make_error("zip archive: no bytes", empty);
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
    zip_source_free(src);
    auto e = zip_failure(impl->label, &error);
    zip_error_fini(&error);
    return e;
  }
  zip_error_fini(&error);
  return finish_open(std::move(impl));
}

const std::vector<Entry>& Archive::entries() const {
  return impl_->entries;
}

Result<EntryReader> Archive::open(size_t index) const {
  if (index >= impl_->entries.size())
    return make_error("zip archive: no entry " + std::to_string(index), read_failed);
  auto r = std::make_shared<EntryReader::Impl>();
  r->archive = impl_;
  r->name = impl_->entries[index].name;
  r->file = zip_fopen_index(impl_->archive, index, 0);
  if (!r->file) return make_error("damaged entry " + r->name + ": " + zip_strerror(impl_->archive), damaged);
  return EntryReader(std::move(r));
}

Result<std::string> Archive::read(size_t index) const {
  auto reader = open(index);
  if (!reader) return reader.error();
  std::string out;
  // The stored size may be a lie in a damaged archive: grow as bytes come.
  out.reserve(static_cast<size_t>(std::min<uint64_t>(impl_->entries[index].size, 64u << 20)));
  while (!reader->done()) {
    auto piece = reader->read(256 * 1024);
    if (!piece) return piece.error();
    out += *piece;
  }
  return out;
}

Result<std::string> EntryReader::read(size_t max_bytes) {
  if (done_) return std::string();
  std::string buf(max_bytes, '\0');
  zip_int64_t n = zip_fread(impl_->file, buf.data(), buf.size());
  if (n < 0) {
    done_ = true;
    return make_error("damaged entry " + impl_->name + ": " + zip_file_strerror(impl_->file), damaged);
  }
  if (n == 0) done_ = true;
  buf.resize(static_cast<size_t>(n));
  return buf;
}

}  // namespace platform::zip
