// Files of the application: the private storage directory and the install
// directory, whole-file reads and writes, folder operations and the
// confinement of outside names (server replies, zip entries) to a root.
//
// Every operation reports failure as a value; none throws. Writes that
// replace a file go to a temporary file in the same folder, are flushed to
// the disk and renamed into place, so a crash or a full disk leaves either
// the old file or the new one, never half of one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace platform::storage {

namespace fs = std::filesystem;

// The directories are settings (the executable's --storage and --install).
void set_private_dir(fs::path dir);
const fs::path& private_dir();
// The private directory as text followed by "/", the form the system joins
// relative names to.
std::string private_root();
void set_install_dir(fs::path dir);
const fs::path& install_dir();
std::string install_root();

Result<std::string> read_file(const fs::path& path);
// Creates or replaces the file whole, creating missing parent folders.
Result<void> write_file(const fs::path& path, std::string_view bytes);

// Writes the file whole in place, without the temporary file and without
// waiting for the disk: for many files into a folder that is made durable
// once afterwards (make_durable) and renamed into place, as an unpacked
// archive is. A partly written file may stay behind after a failure.
Result<void> write_file_unsynced(const fs::path& path, std::string_view bytes);
// Waits until everything written to the file system that holds `path` is
// on the disk (one flush for a whole tree of unsynced writes).
Result<void> make_durable(const fs::path& path);
// Renames a file or folder (on one file system), replacing an empty folder
// or a file of that name, and makes the rename durable.
Result<void> rename(const fs::path& from, const fs::path& to);

// The same, with the result delivered on the loop after the call returns.
void read_file_async(fs::path path, std::function<void(Result<std::string>)> done);
void write_file_async(fs::path path, std::string bytes, std::function<void(Result<void>)> done);

// Copies one file, replacing the target, creating its parent folders.
Result<void> copy_file(const fs::path& from, const fs::path& to);
// Copies every file under `from` (sub-folders too) into `to`, replacing
// files of the same name; files of `to` not in `from` stay.
Result<void> copy_folder_files(const fs::path& from, const fs::path& to);

Result<void> create_dirs(const fs::path& dir);
// Deletes a file or a folder with everything in it; nothing there is fine.
Result<void> remove_all(const fs::path& path);
Result<void> remove_file(const fs::path& path);

// Deletes the temporary files that writes cut short (a kill, a power loss)
// left in a folder; the number deleted.
Result<int> remove_leftover_temporaries(const fs::path& dir);

bool exists(const fs::path& path);
bool is_directory(const fs::path& path);
bool is_file(const fs::path& path);
Result<uint64_t> file_size(const fs::path& path);

struct DirEntry {
  fs::path path;  // the full path
  bool is_dir = false;
};
enum class ListOrder {
  sorted,          // by name; a folder before its entries
  children_first,  // a folder's entries before the folder itself
};
// The entries of a folder, by name; with `recursive`, those of every
// sub-folder too.
Result<std::vector<DirEntry>> list(const fs::path& dir, bool recursive = false,
                                   ListOrder order = ListOrder::sorted);

// Bytes free for the application on the file system that holds `path`
// (the private directory when empty).
Result<uint64_t> free_space(const fs::path& path = {});

// Joins a relative path that came from outside under `root`, refusing
// anything that could leave it: "..", an absolute path, a drive letter, a
// backslash, a NUL, an empty name. "." segments and repeated "/" are
// dropped. A trailing "/" (a folder entry) is allowed.
Result<fs::path> confine(const fs::path& root, std::string_view relative);

// A simulated disk for tests: with a limit set, free_space() reports the
// bytes left and a write that does not fit fails as a full disk does
// (after writing what fits into its temporary file). nullopt: the real disk.
void set_simulated_free_space(std::optional<uint64_t> bytes);

}  // namespace platform::storage
