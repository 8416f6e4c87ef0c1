// One run of speech practice over one book unit, in word practice (mode 1)
// or sentence practice (mode 0): the practice screens' only way into the
// speech module. A run brings the unit up to date (version check, list or
// score fetch, download and unzip of the unit's files when any is missing),
// starts the recogniser on it, passes the recogniser's events on, stores and
// uploads every score, and plays the child's recording back.
//
// Everything is reported as a ManagerEvent of type "status". A run that
// ends (ShutDown, or the manager dropped) cancels the fetch, download and
// unzip under way and any playback; their late events reach nobody, and
// nothing is written after ShutDown returned true.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ManagerEventDispatcher.h"
#include "app/sr_manager_package/recording_playback.h"
#include "platform/core/event_source.h"
#include "platform/core/result.h"
#include "platform/core/value.h"

namespace lendora {

class SRFilesManager;
class SRURLRequestManager;
class DownloadManager;
class ZipManager;
class PSRecognizer;

class SRManager : public ManagerEventDispatcher, public std::enable_shared_from_this<SRManager> {
 public:
  static constexpr double PLAYBACK_SOUND_SPEED = 0.72;
  static constexpr double DOWNLOAD_PART_RATIO = 0.5;
  // Downloads of the unit within one run while its files stay incomplete:
  // the first and one repeat; then "ERROR" 201 names the first missing file.
  static constexpr int MAX_UNIT_DOWNLOADS = 2;

  static std::shared_ptr<SRManager> create();
  ~SRManager() override;
  SRManager(const SRManager&) = delete;
  SRManager& operator=(const SRManager&) = delete;

  void Init(int level, int unit, int mode, int userID, int activityID, const std::string& userType,
            int version, const std::string& url, int appType, const std::string& userName, int bookID,
            const std::string& teacherOrStudent);

  void SwitchWord(const std::string& word);
  void Listen();
  void StopListen();
  bool ShutDown();

  void UploadWordScore(int score, int id);
  std::vector<bool> UploadSentenceScoreAndGetCompareResult(int id, const std::string& resultStr);
  std::vector<bool> DecodeSentenceScoreToBinaryArray(int id, int score) const;
  double DecodeSentenceScoreToPercentageOfCorrectWords(int id, int score) const;
  static int ConvertBinaryArrayToInt(const std::vector<bool>& binaryArray);
  static std::vector<bool> StaticDecodeSentenceScoreToBinaryArray(int id, const std::string& sentence,
                                                                  int score);
  static double StaticDecodeSentenceScoreToPercentageOfCorrectWords(int id, const std::string& sentence,
                                                                    int score);

  void ClearWordScoreInThisUnit();
  void ClearSentenceScoreInThisUnit();
  void SortWordList();

  // The lists themselves (null until the recogniser is started); callers copy.
  const platform::ArrayRef& wordList() const { return wordList_; }
  const platform::ArrayRef& sentenceList() const { return sentenceList_; }
  bool isRunning() const { return running; }
  bool isOnline() const { return isOnline_; }

  void PlayPlayBackSound();
  void StopPlayBackSound();
  void NeedReloadUnit(int level, int unit);

 private:
  SRManager();

  void VersionCheck(int version);
  void ScoreCheck();
  void StartFetch(bool scoresOnly);
  void OnRequestEvent(const ManagerEvent& e);
  void OnListReply();
  void FileCheck();
  void StartDownload();
  void OnDownloadEvent(const ManagerEvent& e);
  void StartUnzip();
  void OnUnzipEvent(const ManagerEvent& e);
  void StartRecogniser();
  void OnRecogniserEvent(const std::string& code, const std::string& level);
  void OnInitialized();
  void ReportProgress(double fraction);
  // A files-manager failure: "ERROR" 1 with its text; the start-up stops.
  bool Failed(const platform::Result<void>& result);
  // Ends every collaborator's work under way; their late events are dropped.
  void Drop();
  std::string SentenceOf(int id) const;
  bool IsAndroid() const;
  static std::string RemoveStrFromStr(std::string text, const std::string& part);

  int level = 0;
  int unit = 0;
  int mode = 0;
  int userID = 0;
  int activityID = 0;
  std::string userType;
  std::string mainURL;
  int appType = 0;
  std::string userName;
  int bookID = 0;
  std::string teacherOrStudent;

  bool isOnline_ = true;
  bool running = false;
  bool isAllowShutdown = true;
  bool isReloadingScore = false;
  bool fetching_ = false;  // a fetch of this run is under way
  bool stopped_ = false;   // the start-up went no further (an error was reported)
  bool shut_ = false;      // ShutDown returned true
  int downloads_ = 0;

  platform::ArrayRef wordList_;
  platform::ArrayRef sentenceList_;

  std::unique_ptr<SRFilesManager> filesManager_;
  std::shared_ptr<SRURLRequestManager> requestManager_;
  std::shared_ptr<DownloadManager> downloadManager_;
  std::shared_ptr<ZipManager> zipManager_;
  std::shared_ptr<PSRecognizer> recognizer_;
  std::unique_ptr<RecordingPlayBack> player_;
};

}  // namespace lendora
