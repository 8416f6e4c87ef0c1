/*
 * Runs a download job as a chain of callbacks: a public call fills in the job's fields,
 * StartTransfer() opens the stream, and OnProgress() and OnTransferEnd() turn its answers into
 * status events. fileNameList is both the queue and the busy mark, since a name leaves it only
 * after its file is written. ended_ silences callbacks that arrive after a job is over. The
 * callbacks hold weak pointers from weak_from_this(), so the manager has to be owned by a
 * shared_ptr.
 */
#include "app/sr_manager_package/DownloadManager.h"

#include "app/sr_manager_package/request_failure.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/storage/storage.h"

namespace lendora {

DownloadManager::~DownloadManager() {
  if (stream_) stream_->cancel();
}

void DownloadManager::Download(const std::string& url, const std::string& directory,
                               const std::string& fileName, const std::string& renameFile) {
  StartFiles(url, directory, {fileName}, renameFile);
}

void DownloadManager::DownloadFiles(const std::string& url, const std::string& directory,
                                    const std::vector<std::string>& fileNameArray) {
  StartFiles(url, directory, fileNameArray, "");
}

void DownloadManager::StartFiles(const std::string& url, const std::string& directory,
                                 std::vector<std::string> names, const std::string& rename) {
  if (!fileNameList.empty()) return ReportError(ManagerEvent::CODE_DOWNLOAD_IN_PORGRESS);
  mode = MODE_FILE;
  urlString = url;
  dirString = directory;
  fileNameList = std::move(names);
  numOfFiles = static_cast<int>(fileNameList.size());
  // A new name fits a single file only; applied to several, each would overwrite the one before.
  renameSingleFileName = numOfFiles > 1 ? "" : rename;
  spaceTested_ = false;
  ended_ = false;
  LoadNextFile();
}

void DownloadManager::DownloadByteArray(const std::string& url, const std::string& fileName) {
  mode = MODE_FILESTREAM;
  urlString = url;
  // The name stays queued for good, so this manager takes no file job after.
  fileNameList = {fileName};
  numOfFiles = 1;
  donwloadedByteArray.reset();
  spaceTested_ = false;
  ended_ = false;
  StartTransfer(url + fileName);
}

void DownloadManager::Cancel() {
  // Set before the transfer is cancelled, so anything the cancel still delivers is dropped.
  ended_ = true;
  EndTransfer();
}

void DownloadManager::LoadNextFile() {
  // Reached after the last file, and also at once for an empty list, which then completes inside
  // the caller's own call.
  if (fileNameList.empty()) {
    EndTransfer();
    return Report(ManagerEvent::TYPE_COMPLETE);
  }
  // The parts are joined as they stand, so urlString has to end with its separator; the same holds
  // for dirString.
  StartTransfer(urlString + fileNameList.back());
}

void DownloadManager::StartTransfer(const std::string& address) {
  if (!platform::net::Http::has_current()) {
    // Answered like a transfer that failed to start, after the caller returned.
    std::weak_ptr<DownloadManager> weak = weak_from_this();
    platform::Runtime::current().post([weak] {
      if (auto self = weak.lock())
        self->OnTransferEnd(
            platform::net::transport_error(platform::net::failure::cannot_start, "no HTTP client"));
    });
    return;
  }
  std::weak_ptr<DownloadManager> weak = weak_from_this();
  platform::net::DownloadOptions options;
  options.on_progress = [weak](const platform::net::Progress& p) {
    if (auto self = weak.lock()) self->OnProgress(p);
  };
  stream_ = platform::net::Http::current().download(
      address,
      [weak](platform::Result<platform::net::Downloaded> result) {
        if (auto self = weak.lock()) self->OnTransferEnd(std::move(result));
      },
      std::move(options));
}

void DownloadManager::EndTransfer() {
  if (!stream_) return;
  // Moved out first, so a call that comes back in during cancel() finds no stream to cancel.
  auto stream = std::move(stream_);
  stream->cancel();
}

void DownloadManager::OnProgress(const platform::net::Progress& progress) {
  if (ended_) return;
  if (!spaceTested_) {
    // Checked once per job, at its first progress report. An unreadable free space counts as too
    // little, and a size equal to the free space is refused as well.
    spaceTested_ = true;
    auto free = platform::storage::free_space();
    if (!free || progress.total >= *free) {
      if (!free) platform::trace("download: " + free.error_text());
      ended_ = true;
      EndTransfer();
      return ReportError(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
    }
  }
  double n = numOfFiles > 0 ? numOfFiles : 1;
  // Finished files plus the running one's share: with 4 files, 3 still queued and the current one
  // half loaded, 1/4 + 0.5/4 = 0.375. The running file's name is still in the list, so it does not
  // count as done.
  double done = n - static_cast<double>(fileNameList.size());
  // A transfer that announces no size moves the fraction only at its end.
  double current =
      progress.total > 0 ? static_cast<double>(progress.loaded) / static_cast<double>(progress.total) : 0;
  if (current > 1) current = 1;
  Report(ManagerEvent::TYPE_ON_PROGRESS, ManagerEvent::CODE_NONE,
         platform::number_text(done / n + current / n));
}

void DownloadManager::OnTransferEnd(platform::Result<platform::net::Downloaded> result) {
  if (ended_) return;
  stream_.reset();
  if (!result) {
    ended_ = true;
    platform::trace("download failed: " + result.error_text());
    int32_t code = TransferFailureCode(result.error(), ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD);
    // The error text travels only with CODE_THROW_ERROR; the other codes speak for themselves.
    return ReportError(code, code == ManagerEvent::CODE_THROW_ERROR ? result.error_text() : "");
  }
  if (mode == MODE_FILESTREAM) {
    // A memory job ends here without touching the disk; the bytes are in place before the
    // listeners hear of it.
    donwloadedByteArray = std::move(result->bytes);
    ended_ = true;
    return Report(ManagerEvent::TYPE_COMPLETE);
  }
  std::string name = renameSingleFileName.empty() ? fileNameList.back() : renameSingleFileName;
  auto written = platform::storage::write_file(dirString + name, result->bytes);
  if (!written) {
    // The name is still queued at this point, which keeps the manager busy after a failed write.
    ended_ = true;
    platform::trace("download: " + written.error_text());
    return ReportError(ManagerEvent::CODE_THROW_ERROR, written.error_text());
  }
  // Removed only now that the file is on disk; LoadNextFile() then takes the next name or
  // completes.
  fileNameList.pop_back();
  LoadNextFile();
}

}  // namespace lendora
