// Unpacks a zip archive (a file, or bytes in memory) into a folder, entry
// by entry, in batches of 32 cut by a 42 ms platform timer, so that the one
// thread stays free for frames and events between batches. Reports through
// ManagerEvent status events: progress after every entry, then "COMPLETE",
// or "ERROR" with a code; every job ends in one of the two.
//
// Entry names are outside data. Each is written only where storage::confine
// puts it under the target folder; for a book pack (RestrictToPack) only
// under the pack's top folder or a percussion unit folder KOBU/l<L>/u<U>/
// (with the folders above it). Any other entry is skipped, counted and
// traced. A damaged archive or entry gives 202, a failed write 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ManagerEventDispatcher.h"
#include "platform/core/runtime.h"
#include "platform/zip/zip.h"

namespace lendora {

class ZipManager : public ManagerEventDispatcher, public std::enable_shared_from_this<ZipManager> {
 public:
  static constexpr int BATCH_SIZE = 32;
  static constexpr double TIMER_INTERVAL_MS = 42;

  ZipManager();
  ~ZipManager() override;

  void UnzipFile(const std::string& zipFileDir, const std::string& targetDir, bool deleteZipFile = false);
  // nullopt stands for "no bytes".
  void UnzipByteArray(std::optional<std::string> byteArray, const std::string& targetDir);
  // The archive is a book pack whose folder is `topFolder`.
  void RestrictToPack(const std::string& topFolder) { packTopFolder_ = topFolder; }
  // Stops the job where it is; nothing more is reported.
  void Cancel();

  // Whether an entry of a pack with that top folder may be written.
  static bool IsPackEntryAllowed(const std::string& topFolder, const std::string& name);

  int skippedEntries() const { return skipped_; }
  bool busy() const { return busy_; }

 private:
  void Open(std::optional<std::filesystem::path> file, std::string bytes);
  void Start();
  void WriteBatch();
  // false when the job ended on this entry (failed).
  bool WriteEntry(size_t index);
  void Complete();
  void Fail(int32_t code, std::string data);
  void Stop();

  std::string targetDir;
  int numOfFiles = 0;  // entries written (or skipped) so far
  int fileCount = 0;   // in the current batch
  bool needDelete = false;
  std::string zipFile;  // the zip file of a file job
  std::shared_ptr<platform::Timer> timer_;
  std::optional<platform::zip::Archive> reader_;
  std::optional<std::string> packTopFolder_;
  bool busy_ = false;
  bool fileJob_ = false;
  int skipped_ = 0;
  uint64_t job_ = 0;  // bumped by every end, so a stale posted open does nothing
};

}  // namespace lendora
