// Brings a book's level pack into private storage and, alongside it, the
// child's speech scores for the book's unit into the speech score file.
// Both loads run at once; one "COMPLETE" comes when every load that was
// started has ended, an "ERROR" as soon as one fails.
//
// The pack (one zip, or numbered parts) is fetched part by part into memory
// and unpacked, every part, into a temporary folder under the storage root
// whose name no pack folder can have ("~" and the pack folder's name). Only
// when the last part is in does the pack go into place: the percussion unit
// folders KOBU/l<L>/u<U>/ it brings replace their namesakes, then the pack
// folder is renamed into the root. So a pack folder under the root is always
// whole; a failure, a cancel or a kill leaves at most the temporary folder,
// which the failure or the next load deletes.
//
// When one load fails the other is cancelled at once, so nothing is written
// after the error has been reported.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/ManagerEventDispatcher.h"
#include "app/XMLManager.h"
#include "platform/net/http.h"
#include "platform/xml/xml.h"

namespace lendora {

class DownloadManager;
class ZipManager;

class LevelPackLoadingManager : public ManagerEventDispatcher,
                                public std::enable_shared_from_this<LevelPackLoadingManager> {
 public:
  static constexpr double DOWNLOAD_PART_RATIO = 0.5;
  static constexpr double UNZIP_PART_RATIO = 0.5;
  static inline const std::string READER_FOLDER_NAME = "reader";
  static inline const std::string SR_FOLDER_NAME = "SR";
  // What the temporary folder's name starts with; no pack folder name holds it.
  static inline const std::string TEMPORARY_FOLDER_PREFIX = "~";

  ~LevelPackLoadingManager() override;

  // The storage root, with a final "/".
  static std::string GetRootDir();
  // Whether the pack is missing (no entry `FlagFileName` under the root);
  // when it is, and this loader has not run yet, the pack load starts.
  bool LoadLevelPack(const std::string& url, const std::string& zipFileName, int numOfFiles,
                     const std::string& FlagFileName);
  // One zip into the folder `Dir`, with the events of a one-part pack.
  void LoadZipFile(const std::string& url, const std::string& zipFileName, const std::string& Dir);
  // Starts the score load when the score file holds no word list for the
  // unit, or when forced; whether it started.
  bool LoadSRScore(int level, int unit, int userID, int activityID, const std::string& userType,
                   const std::string& url, int appType, const std::string& userName,
                   const std::string& teacherOrStudent, int bookID, bool forceLoad = false);
  // Stops both loads; nothing more is reported.
  void Cancel();

  // The name of the part (from 0) of a pack of `numOfFiles` parts.
  static std::string PartName(const std::string& zipFileName, int numOfFiles, int index);
  // Deletes temporary folders under the root that no running load uses.
  static void DeleteStaleTemporaryFolders();

 private:
  void StartPart();
  void OnDownloadStatus(const ManagerEvent& event);
  void OnUnzipStatus(const ManagerEvent& event);
  void FinishPack();
  platform::Result<void> MovePackIntoPlace();
  void SendScoreRequest();
  void OnScoreReply(platform::Result<platform::xml::Document> reply);
  void ReportProgress(double fraction);
  void FailWith(int32_t code, const std::string& data);
  void FailWith(const ManagerEvent& error);
  void StopPack();
  void StopScores();
  void DropTemporaryFolder();

  bool isRunning = false;
  bool isLoadingZip = false;
  bool isLoadingScore = false;
  bool failed_ = false;
  std::string zipFileName;
  int numOfFiles = 0;
  int currentFileIndex = 0;
  std::string url;
  std::string savePath;
  std::string flagFileName_;  // the pack folder; "" for a single zip
  std::string temporaryDir_;  // "" for a single zip
  double progress = 0;
  std::shared_ptr<DownloadManager> downloader_;
  std::shared_ptr<ZipManager> unzipper_;

  int level = 0;
  int unit = 0;
  int userID = 0;
  int activityID = 0;
  std::string userType;
  std::string userName;
  std::string teacherOrStudent;
  int bookID = 0;
  std::string scoreURL;
  int mode = 1;
  XMLManager scoreXML_;
  std::string scoreFileDir_;
  platform::xml::Document collectionXML_;
  platform::net::RequestRef scoreRequest_;

  static std::set<std::string>& ActiveTemporaryFolders();
};

}  // namespace lendora
