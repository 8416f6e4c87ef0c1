/*
 * Reads, writes, lists and deletes whole files with POSIX calls and std::filesystem, turning
 * failures into Error values. Both writers pass their bytes through write_all, where the simulated
 * disk limit is spent; write_file then flushes and renames a temporary, while write_file_unsynced
 * leaves flushing to a later make_durable. The two folders and the limit sit in one process-wide
 * Settings object. Copies are built from list, read_file and write_file, so they follow the same
 * rules.
 */
#include "platform/storage/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/runtime.h"

namespace platform::storage {
namespace {

// What a write puts between a file's name and the random letters of its
// temporary: ".NAME.tmp-XXXXXX".
constexpr const char* kTemporaryMark = ".tmp-";

struct Settings {
  fs::path private_dir;
  fs::path install_dir;
  // Unset means the real disk; a value is the bytes left, and write_all lowers it as it writes.
  std::optional<uint64_t> simulated_free;
};

Settings& settings() {
  // Built on first use, so a setter called while other globals are still being initialised finds
  // it ready.
  static Settings s;
  return s;
}

// Adds the slash only where it is missing: "/data" and "/data/" both give "/data/".
std::string with_slash(const fs::path& dir) {
  std::string s = dir.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

Error fs_error(std::string_view what, const fs::path& path, const std::error_code& ec) {
  return make_error(std::string(what) + " " + path.string() + ": " + ec.message(), ec.value());
}

// Takes the errno value as an argument because a later call could overwrite the global before the
// message is built.
Error errno_error(std::string_view what, const fs::path& path, int err) {
  return fs_error(what, path, std::error_code(err, std::generic_category()));
}

// Writes all of `bytes` to fd; on a simulated disk only what fits goes, and
// the rest fails as ENOSPC does.
int write_all(int fd, std::string_view bytes) {
  size_t allowed = bytes.size();
  auto& sim = settings().simulated_free;
  // With 10 bytes left and 25 to write, allowed is 10: ten bytes go to the file, the limit drops
  // to 0 and ENOSPC comes back.
  if (sim) allowed = static_cast<size_t>(std::min<uint64_t>(*sim, bytes.size()));
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same piece is tried
      // again.
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take fewer bytes than asked; the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  if (sim) *sim -= done;
  return allowed < bytes.size() ? ENOSPC : 0;
}

// Flushes the folder itself, without which a finished rename could be lost in a power cut. It is
// best effort: the rename has already happened, so a failure here is not reported. An empty dir,
// the parent of a bare file name, means the current folder.
void sync_dir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void set_private_dir(fs::path dir) {
  settings().private_dir = std::move(dir);
}
const fs::path& private_dir() {
  return settings().private_dir;
}
std::string private_root() {
  return with_slash(settings().private_dir);
}
void set_install_dir(fs::path dir) {
  settings().install_dir = std::move(dir);
}
const fs::path& install_dir() {
  return settings().install_dir;
}
std::string install_root() {
  return with_slash(settings().install_dir);
}

void set_simulated_free_space(std::optional<uint64_t> bytes) {
  settings().simulated_free = bytes;
}

Result<std::string> read_file(const fs::path& path) {
  std::error_code ec;
  // Tested first because opening a directory for reading can succeed on Linux and fail only at the
  // first read.
  if (fs::is_directory(path, ec)) return errno_error("cannot read", path, EISDIR);
  if (!fs::exists(path, ec)) return errno_error("cannot read", path, ENOENT);
  // The stream need not set errno, so it is cleared to keep an older error from being reported;
  // EACCES stands in when nothing was set.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return errno_error("cannot read", path, errno ? errno : EACCES);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return errno_error("cannot read", path, EIO);
  return bytes;
}

Result<void> write_file(const fs::path& path, std::string_view bytes) {
  // A path such as "a/b/" has no file name to build the temporary from.
  if (path.filename().empty()) return errno_error("cannot write", path, EISDIR);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return errno_error("cannot write", path, EISDIR);
  fs::path dir = path.parent_path();
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) return fs_error("cannot create folder for", path, ec);
  }
  // The temporary shares the target's folder because rename works only within one file system. For
  // "a/b.txt" the template is "a/.b.txt.tmp-XXXXXX", the form remove_leftover_temporaries looks
  // for.
  std::string tmpl = (dir / ("." + path.filename().string() + kTemporaryMark + "XXXXXX")).string();
  // Puts the chosen letters into tmpl and creates the file for its owner only, hence the fchmod
  // that follows.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return errno_error("cannot write", path, errno);
  ::fchmod(fd, 0644);
  // The bytes must be on the disk before the real name points to them, which fixes the order of
  // these steps. The first error is kept, and close runs even after one so that the descriptor is
  // not leaked.
  int err = write_all(fd, bytes);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmpl.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmpl.c_str());
    return errno_error("cannot write", path, err);
  }
  sync_dir(dir);
  return {};
}

Result<void> write_file_unsynced(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) return errno_error("cannot write", path, EISDIR);
  std::error_code ec;
  fs::path dir = path.parent_path();
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) return fs_error("cannot create folder for", path, ec);
  }
  // O_TRUNC empties an existing file at once, so its old content is gone even if the write then
  // fails.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno_error("cannot write", path, errno);
  int err = write_all(fd, bytes);
  if (::close(fd) != 0 && !err) err = errno;
  if (err) return errno_error("cannot write", path, err);
  return {};
}

Result<void> make_durable(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno_error("cannot open", path, errno);
  // syncfs flushes the whole file system behind fd, so any file or folder on it that can be opened
  // will do as path.
  int err = ::syncfs(fd) != 0 ? errno : 0;
  ::close(fd);
  if (err) return errno_error("cannot flush", path, err);
  return {};
}

Result<void> rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return fs_error("cannot rename " + from.string() + " to", to, ec);
  sync_dir(to.parent_path());
  // A move between folders changes two of them, so the old parent is flushed as well.
  if (from.parent_path() != to.parent_path()) sync_dir(from.parent_path());
  return {};
}

void read_file_async(fs::path path, std::function<void(Result<std::string>)> done) {
  // Files of this application are small enough to read in one go on the
  // loop; what matters to callers is that the answer never comes inside the
  // call, so it is posted.
  Runtime::current().post([path = std::move(path), done = std::move(done)] {
    auto r = read_file(path);
    if (done) done(std::move(r));
  });
}

void write_file_async(fs::path path, std::string bytes, std::function<void(Result<void>)> done) {
  Runtime::current().post([path = std::move(path), bytes = std::move(bytes), done = std::move(done)] {
    auto r = write_file(path, bytes);
    if (done) done(std::move(r));
  });
}

// Holds the whole file in memory, and the copy gets the mode write_file sets, not that of the
// source.
Result<void> copy_file(const fs::path& from, const fs::path& to) {
  auto bytes = storage::read_file(from);
  if (!bytes) return bytes.error();
  return storage::write_file(to, *bytes);
}

Result<void> copy_folder_files(const fs::path& from, const fs::path& to) {
  // The listing is complete before the first copy, and its order puts a folder before its entries.
  auto entries = storage::list(from, true);
  if (!entries) return entries.error();
  for (const auto& e : *entries) {
    // With from "/a" and an entry "/a/x/y", the target is to/x/y.
    fs::path target = to / fs::relative(e.path, from);
    auto r = e.is_dir ? storage::create_dirs(target) : storage::copy_file(e.path, target);
    if (!r) return r;
  }
  // Matters when from is empty, since the loop then created nothing.
  return storage::create_dirs(to);
}

Result<void> create_dirs(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fs_error("cannot create folder", dir, ec);
  if (!fs::is_directory(dir, ec)) return errno_error("cannot create folder", dir, ENOTDIR);
  return {};
}

Result<void> remove_all(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return fs_error("cannot delete", path, ec);
  return {};
}

// A missing file counts as success, since fs::remove does not treat it as an error; a folder is
// refused, even an empty one.
Result<void> remove_file(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return errno_error("cannot delete file", path, EISDIR);
  fs::remove(path, ec);
  if (ec) return fs_error("cannot delete file", path, ec);
  return {};
}

Result<int> remove_leftover_temporaries(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return 0;
  int removed = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The last mark counts, as the name itself may hold one. In ".a.tmp-Ab12Cd" the mark is at 2
    // of 13 characters, and 13 - 2 - 5 leaves the six letters.
    size_t mark = name.rfind(kTemporaryMark);
    // ".NAME.tmp-XXXXXX": the six letters mkstemp put in.
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos ||
        name.size() - mark - std::strlen(kTemporaryMark) != 6 || !it->is_regular_file(ec))
      continue;
    if (fs::remove(it->path(), ec)) ++removed;
    if (ec) return fs_error("cannot delete", it->path(), ec);
  }
  if (ec) return fs_error("cannot list", dir, ec);
  return removed;
}

bool exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool is_directory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool is_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

Result<uint64_t> file_size(const fs::path& path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  if (ec) return fs_error("cannot read the size of", path, ec);
  return static_cast<uint64_t>(n);
}

namespace {

// Collects one folder, sorts it, then descends, so the order does not depend on what the disk
// returns first. After a failure out may hold part of the listing, which list discards.
Result<void> list_into(const fs::path& dir, bool recursive, ListOrder order, std::vector<DirEntry>& out) {
  std::error_code ec;
  std::vector<DirEntry> here;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    here.push_back({it->path(), it->is_directory(ec)});
  if (ec) return fs_error("cannot list", dir, ec);
  std::sort(here.begin(), here.end(), [](const DirEntry& a, const DirEntry& b) { return a.path < b.path; });
  for (auto& e : here) {
    if (order == ListOrder::sorted) out.push_back(e);
    if (recursive && e.is_dir) {
      auto r = list_into(e.path, true, order, out);
      if (!r) return r;
    }
    if (order == ListOrder::children_first) out.push_back(e);
  }
  return {};
}

}  // namespace

Result<std::vector<DirEntry>> list(const fs::path& dir, bool recursive, ListOrder order) {
  std::vector<DirEntry> out;
  auto r = list_into(dir, recursive, order, out);
  if (!r) return r.error();
  return out;
}

Result<uint64_t> free_space(const fs::path& path) {
  if (settings().simulated_free) return *settings().simulated_free;
  fs::path p = path.empty() ? settings().private_dir : path;
  if (p.empty()) p = ".";
  // The folder may not exist yet: ask for the nearest one that does.
  std::error_code ec;
  while (!fs::exists(p, ec) && p.has_parent_path() && p != p.parent_path()) p = p.parent_path();
  auto info = fs::space(p, ec);
  if (ec) return fs_error("cannot read the free space of", p, ec);
  // The available count leaves out blocks reserved for privileged users, which the free count
  // would include.
  return static_cast<uint64_t>(info.available);
}

// Works on the text alone, piece by piece, so the file need not exist. Under "/r", "a//./b/" gives
// "/r/a/b"; "a/../b" is refused although it would stay inside, and "./" is refused because it
// names nothing.
Result<fs::path> confine(const fs::path& root, std::string_view relative) {
  auto refuse = [&](std::string_view why) {
    return make_error("refused path \"" + std::string(relative) + "\": " + std::string(why));
  };
  if (relative.empty()) return refuse("empty");
  if (relative.find('\0') != std::string_view::npos) return refuse("holds a NUL character");
  if (relative.find('\\') != std::string_view::npos) return refuse("holds a backslash");
  if (relative.front() == '/') return refuse("absolute");
  if (relative.size() >= 2 && relative[1] == ':') return refuse("starts with a drive letter");
  fs::path out = root;
  bool any = false;
  size_t start = 0;
  // The <= lets the loop meet the empty piece after a trailing slash; start then becomes size + 1
  // and ends it.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view seg = relative.substr(start, end - start);
    if (seg == "..") return refuse("climbs out of its folder");
    if (!seg.empty() && seg != ".") {
      out /= std::string(seg);
      any = true;
    }
    start = end + 1;
  }
  if (!any) return refuse("names no file");
  return out;
}

}  // namespace platform::storage
