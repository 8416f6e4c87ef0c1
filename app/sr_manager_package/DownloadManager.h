// Fetches files over HTTP as a stream and reports through ManagerEvent
// status events. Two kinds of job: a file job (one or several files, each
// written whole into a folder once its transfer has ended whole) and a
// memory job (one file whose bytes the owner takes from
// donwloadedByteArray).
//
// A file job fetches its list from the last name to the first, one transfer
// at a time. An ended job (complete, failed, refused for space) always
// cancels its transfer. A job that failed keeps its names queued, so the
// manager refuses every later file job as busy: owners use a fresh manager
// for another try, and one per memory job.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventDispatcher.h"
#include "platform/net/http.h"

namespace lendora {

class DownloadManager : public ManagerEventDispatcher, public std::enable_shared_from_this<DownloadManager> {
 public:
  static constexpr int MODE_FILE = 0;
  static constexpr int MODE_FILESTREAM = 1;

  ~DownloadManager() override;

  void Download(const std::string& url, const std::string& directory, const std::string& fileName,
                const std::string& renameFile = "");
  void DownloadFiles(const std::string& url, const std::string& directory,
                     const std::vector<std::string>& fileNameArray);
  void DownloadByteArray(const std::string& url, const std::string& fileName);
  // Stops the running transfer; nothing more is reported. The job counts as
  // ended early (its names stay queued).
  void Cancel();

  // The bytes of a completed memory job; null until then.
  std::optional<std::string> donwloadedByteArray;

 private:
  void StartFiles(const std::string& url, const std::string& directory, std::vector<std::string> names,
                  const std::string& rename);
  void LoadNextFile();
  void StartTransfer(const std::string& address);
  void OnProgress(const platform::net::Progress& progress);
  void OnTransferEnd(platform::Result<platform::net::Downloaded> result);
  void EndTransfer();

  int mode = MODE_FILE;
  platform::net::RequestRef stream_;
  std::string urlString;
  std::string dirString;
  std::vector<std::string> fileNameList;
  int numOfFiles = 0;
  std::string renameSingleFileName;
  bool spaceTested_ = true;  // armed (false) when a job starts
  bool ended_ = false;       // refused for space: later reports of the transfer are dropped
};

}  // namespace lendora
