/*
 * Runs one practice session for a unit, from checking the stored data to recognising speech and
 * keeping scores. Init leads through a version and a score check to FileCheck, which starts the
 * recogniser or fetches the unit; a fetched list is followed by download, unzip and FileCheck
 * again. The helpers answer through events, whose handlers take the next step or pass the event to
 * this object's listeners. The flags fetching_, stopped_, shut_ and running decide which late
 * events still count. ShutDown ends the session, while the recogniser stays until it reports its
 * own end.
 */
#include "app/sr_manager_package/SRManager.h"

#include "app/XMLManager.h"
#include "app/sr_manager_package/DownloadManager.h"
#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRURLRequestManager.h"
#include "app/sr_manager_package/ZipManager.h"
#include "app/sr_manager_package/com/quillbeck/pocketsphinxlib/PSRecognizer.h"
#include "app/sr_manager_package/sentence_score.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace {

// A value that is no record, a missing key and a value that is not text all give the static empty
// string. The result is a reference, so it must not be kept longer than the record it came from.
const std::string& text_of(const platform::Value& record, const std::string& key) {
  static const std::string none;
  auto r = record.record();
  if (!r) return none;
  const auto* s = r->get(key).as_string();
  return s ? *s : none;
}

platform::ArrayRef as_list(platform::Array records) {
  return std::make_shared<platform::Array>(std::move(records));
}

// Replaces a handed-out list's contents, so that every holder sees the new ones.
void refill(const platform::ArrayRef& list, platform::Array records) {
  // A null list is left alone and the new records are discarded.
  if (list) *list = std::move(records);
}

}  // namespace

// The object has to be owned by a shared_ptr before Init runs: the listeners are built on
// weak_from_this, and the event handlers call shared_from_this, which throws when there is no
// owner.
std::shared_ptr<SRManager> SRManager::create() {
  return std::shared_ptr<SRManager>(new SRManager());
}

SRManager::SRManager() : player_(std::make_unique<RecordingPlayBack>(PLAYBACK_SOUND_SPEED)) {}

// ShutDown cannot be used here, since shared_from_this throws once the last owner is gone; Drop
// does the part that needs no owner.
SRManager::~SRManager() {
  Drop();
  recognizer_.reset();
}

bool SRManager::IsAndroid() const {
  return SRGlobal::GetDeviceType() == SRGlobal::DEVICE_TYPE_ANDROID;
}

// ---- Start-up ------------------------------------------------------------------------------

void SRManager::Init(int level_, int unit_, int mode_, int userID_, int activityID_,
                     const std::string& userType_, int version, const std::string& url, int appType_,
                     const std::string& userName_, int bookID_, const std::string& teacherOrStudent_) {
  level = level_;
  unit = unit_;
  mode = mode_;
  userID = userID_;
  activityID = activityID_;
  userType = userType_;
  mainURL = url;
  appType = appType_;
  userName = userName_;
  bookID = bookID_;
  teacherOrStudent = teacherOrStudent_;

  filesManager_ = std::make_unique<SRFilesManager>();
  requestManager_ = std::make_shared<SRURLRequestManager>();
  // The listener holds a weak pointer because this object owns the request manager: a strong one
  // would close a circle and neither would ever be freed.
  std::weak_ptr<SRManager> weak = weak_from_this();
  requestManager_->add_listener(ManagerEvent::STATUS, [weak](const ManagerEvent& e) {
    if (auto self = weak.lock()) self->OnRequestEvent(e);
  });
  if (Failed(filesManager_->Init(userID, level, unit, mode, userType, appType, teacherOrStudent))) return;
  // PlayPlayBackSound plays from this folder on Android, so it is emptied to keep an earlier
  // session's files out of playback, then made again for the recogniser.
  if (IsAndroid()) {
    std::string raw = SRGlobal::GetRawFilesFolderDir();
    if (Failed(platform::storage::remove_all(raw)) || Failed(platform::storage::create_dirs(raw))) return;
  }
  VersionCheck(version);
}

// Returns true on failure, so that a caller can report and leave in one line. stopped_ is set
// before the report, so a listener acting on the error already meets a stopped session, and a
// later INITIALIZED event is ignored.
bool SRManager::Failed(const platform::Result<void>& result) {
  if (result) return false;
  stopped_ = true;
  platform::trace("SRManager: " + result.error_text());
  ReportError(ManagerEvent::CODE_THROW_ERROR, result.error_text());
  return true;
}

void SRManager::VersionCheck(int version) {
  // A stored version 3 against a requested 4 fetches the list; 4 against 4 goes on to the scores.
  // A unit without a stored list counts as -1, so it is fetched for a requested version of 0 or
  // more.
  if (filesManager_->GetLocalFileVersion(level, unit) < version) return StartFetch(false);
  ScoreCheck();
}

void SRManager::ScoreCheck() {
  // The score file as it stands now: another writer (the level-pack loader)
  // may have filled it since the files manager read it.
  bool present = false;
  // A refused name comes back empty and leaves present false, so the scores are then fetched from
  // the server.
  std::string path = SRGlobal::GetSafeScoreXMLFileDir(userType, teacherOrStudent, userID);
  if (!path.empty()) {
    XMLManager scores;
    if (scores.ReadXmlFile(path) && scores.IsFileExists()) {
      const std::string& list = mode == SRGlobal::MODE_WORD ? SRGlobal::SCOREXML_WORD_LIST_NODE_NAME
                                                            : SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME;
      // The unit's list element is enough; whether it holds entries is not asked.
      present =
          scores.GetNode(list, SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, SRGlobal::GetLevelUnitName(level, unit))
              .valid();
    }
  }
  if (!present) return StartFetch(true);
  // The stored scores win; their upload is not waited for.
  requestManager_->UploadAllScore(
      level, unit, mode, userID, activityID, userType,
      mode == SRGlobal::MODE_WORD ? filesManager_->GetWordList() : filesManager_->GetSentenceList(), mainURL,
      appType, userName, teacherOrStudent, activityID);
  FileCheck();
}

// Both kinds of fetch send the same request. isReloadingScore only decides what OnRequestEvent
// does with the reply: store the scores, or take over the list and download the files.
void SRManager::StartFetch(bool scoresOnly) {
  isReloadingScore = scoresOnly;
  fetching_ = true;
  requestManager_->LoadUnit(level, unit, mode, userID, activityID, userType, mainURL, appType, userName,
                            teacherOrStudent, bookID);
}

void SRManager::OnRequestEvent(const ManagerEvent& e) {
  // A listener may let go of the last outside reference while the event is handled; this copy
  // keeps the object alive until the handler returns.
  auto keep = shared_from_this();
  if (shut_) return;
  if (e.METype() == ManagerEvent::TYPE_COMPLETE) {
    // Uploads go through the same request manager, so a completion is taken for the unit's reply
    // only while a fetch is pending.
    if (!fetching_) return;
    // Cleared before the reply is handled, because FileCheck may start another fetch and set it
    // again.
    fetching_ = false;
    if (!isReloadingScore) return OnListReply();
    if (Failed(filesManager_->UpdateScore(requestManager_->GetXMLNodeList()))) return;
    return FileCheck();
  }
  // Being offline during start-up is not yet an error: the session goes on with the stored files,
  // and FileCheck reports the lost connection only if they are incomplete. With isOnline_ false,
  // new scores are stored but not sent.
  if (e.METype() == ManagerEvent::TYPE_ERROR && e.MECode() == ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD &&
      fetching_ && !running) {
    fetching_ = false;
    isOnline_ = false;
    return FileCheck();
  }
  // A failed upload says nothing about a fetch still under way, so it leaves the flag alone.
  if (e.METype() == ManagerEvent::TYPE_ERROR && e.MECode() != ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD)
    fetching_ = false;
  dispatch(ManagerEvent::STATUS, e);
}

void SRManager::OnListReply() {
  // The prefix, the zip's name and (in word practice) every word become file
  // names in the unit folder: a reply naming anything else is no data.
  bool words = mode == SRGlobal::MODE_WORD;
  std::string prefix = words ? requestManager_->GetPrefileName() : requestManager_->GetSentenceZipFileName();
  // Sentence replies give no separate prefix, so it is taken from the zip's name: "u1.zip" becomes
  // "u1", from which the .dict and .lm names are built.
  if (!words && prefix.ends_with(SRGlobal::FORMAT_ZIP))
    prefix.resize(prefix.size() - SRGlobal::FORMAT_ZIP.size());
  std::string zip = words ? requestManager_->GetWordZipFileName() : requestManager_->GetSentenceZipFileName();
  auto nodes = requestManager_->GetXMLNodeList();
  bool safe = SRGlobal::IsSafeFileNameSegment(prefix) && SRGlobal::IsSafeFileNameSegment(zip);
  for (const auto& n : nodes)
    if (words && !SRGlobal::IsSafeFileNameSegment(n.text())) safe = false;
  if (!safe) {
    stopped_ = true;
    return ReportError(ManagerEvent::CODE_FAILED_TO_GET_DATA, "a name in the reply cannot name a file");
  }
  // The list is stored before the download, because FileCheck asks the files manager for the
  // required and missing names once the zip is unpacked.
  if (Failed(filesManager_->UpdateLocalXML(std::move(nodes), requestManager_->GetVersion(), prefix))) return;
  StartDownload();
}

void SRManager::FileCheck() {
  const auto& required = filesManager_->GetReqFileNameList();
  auto missing = filesManager_->GetMissingFiles();
  // An empty list of required files has nothing missing either, so it is tested separately;
  // otherwise a unit with no known files would start the recogniser.
  if (!required.empty() && missing.empty()) return StartRecogniser();
  if (!isOnline_) {
    stopped_ = true;
    return ReportError(ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD);
  }
  // Without this limit, a zip that lacks a required file would send the session round fetch,
  // download, unzip and check for ever. The message names the first missing file, or is empty when
  // no file is known to be required.
  if (downloads_ >= MAX_UNIT_DOWNLOADS) {
    stopped_ = true;
    return ReportError(ManagerEvent::CODE_FILE_MISSING, missing.empty() ? "" : missing.front());
  }
  StartFetch(false);
}

// ---- Download and unzip ----------------------------------------------------------------------

void SRManager::StartDownload() {
  ++downloads_;
  bool words = mode == SRGlobal::MODE_WORD;
  std::string name =
      words ? requestManager_->GetWordZipFileName() : requestManager_->GetSentenceZipFileName();
  std::string url = words ? requestManager_->GetWordZipFileURL() : requestManager_->GetSentenceFileURL();
  // Made once and reused by a repeated download, so the listener is added once and each event is
  // handled once.
  if (!downloadManager_) {
    downloadManager_ = std::make_shared<DownloadManager>();
    std::weak_ptr<SRManager> weak = weak_from_this();
    downloadManager_->add_listener(ManagerEvent::STATUS, [weak](const ManagerEvent& e) {
      if (auto self = weak.lock()) self->OnDownloadEvent(e);
    });
  }
  downloadManager_->Download(url, SRGlobal::GetStorageDir(appType, level, unit), name);
}

void SRManager::ReportProgress(double fraction) {
  Report(ManagerEvent::TYPE_ON_PROGRESS, ManagerEvent::CODE_NONE, platform::number_text(fraction));
}

void SRManager::OnDownloadEvent(const ManagerEvent& e) {
  auto keep = shared_from_this();
  if (shut_) return;
  // Download and unzip share one progress scale. If the ratio were 0.8, a half-finished download
  // would report 0.4 and a half-finished unzip 0.8 + 0.5 * 0.2 = 0.9.
  if (e.METype() == ManagerEvent::TYPE_ON_PROGRESS)
    return ReportProgress(platform::to_number(e.MEMessage()) * DOWNLOAD_PART_RATIO);
  // The end of the download is not passed on; listeners hear of completion from the unzip.
  if (e.METype() == ManagerEvent::TYPE_COMPLETE) return StartUnzip();
  if (e.METype() == ManagerEvent::TYPE_ERROR) stopped_ = true;
  dispatch(ManagerEvent::STATUS, e);
}

void SRManager::StartUnzip() {
  bool words = mode == SRGlobal::MODE_WORD;
  std::string name =
      words ? requestManager_->GetWordZipFileName() : requestManager_->GetSentenceZipFileName();
  std::string folder = SRGlobal::GetStorageDir(appType, level, unit);
  zipManager_ = std::make_shared<ZipManager>();
  std::weak_ptr<SRManager> weak = weak_from_this();
  zipManager_->add_listener(ManagerEvent::STATUS, [weak](const ManagerEvent& e) {
    if (auto self = weak.lock()) self->OnUnzipEvent(e);
  });
  zipManager_->UnzipFile(folder + name, folder, true);
}

void SRManager::OnUnzipEvent(const ManagerEvent& e) {
  auto keep = shared_from_this();
  if (shut_) return;
  if (e.METype() == ManagerEvent::TYPE_ON_PROGRESS)
    return ReportProgress(DOWNLOAD_PART_RATIO +
                          platform::to_number(e.MEMessage()) * (1 - DOWNLOAD_PART_RATIO));
  bool complete = e.METype() == ManagerEvent::TYPE_COMPLETE;
  if (complete || e.METype() == ManagerEvent::TYPE_ERROR) {
    // The job has ended; the unzipper goes once this event has returned.
    platform::Runtime::current().defer_release(zipManager_);
    // Emptied before the event is passed on, so a listener that calls ShutDown finds no finished
    // job to cancel.
    zipManager_.reset();
    if (!complete) stopped_ = true;
  }
  dispatch(ManagerEvent::STATUS, e);
  // shut_ is read again because a listener may have shut the session down during the dispatch, and
  // the files manager that FileCheck uses would then be gone.
  if (complete && !shut_) FileCheck();
}

// ---- The recogniser ----------------------------------------------------------------------------

void SRManager::StartRecogniser() {
  recognizer_ = PSRecognizer::create();
  std::weak_ptr<SRManager> weak = weak_from_this();
  recognizer_->addStatusListener([weak](const std::string& code, const std::string& level) {
    if (auto self = weak.lock()) self->OnRecogniserEvent(code, level);
  });
  std::string folder = SRGlobal::GetStorageDir(appType, level, unit);
  const std::string& prefix = filesManager_->GetPrefileName();
  // Sentence practice uses the unit's own dictionary and language model: prefix "u1" gives the
  // full path of u1.dict but only the bare name u1.lm. Word practice uses the main dictionary and
  // the unit's .gram names joined by "&". The record list is filled before init, since
  // OnInitialized reads the first word from it.
  if (mode == SRGlobal::MODE_SENTENCE) {
    sentenceList_ = as_list(filesManager_->GetSentenceList());
    recognizer_->init(folder, SRGlobal::GetAMFolderDir(true),
                      folder + SRGlobal::GetSentenceFileName(prefix, SRGlobal::FORMAT_DICT),
                      SRGlobal::GetSentenceFileName(prefix, SRGlobal::FORMAT_LM),
                      SRGlobal::GetRawFilesFolderDir());
  } else {
    wordList_ = as_list(filesManager_->GetWordList());
    recognizer_->init(folder, SRGlobal::GetAMFolderDir(IsAndroid()), SRGlobal::GetMainDictDir(),
                      SRGlobal::CombineWordsFileName(filesManager_->GetReqFileNameList()),
                      SRGlobal::GetRawFilesFolderDir());
  }
}

void SRManager::OnRecogniserEvent(const std::string& code, const std::string& levelText) {
  auto keep = shared_from_this();
  ManagerEvent e;
  e.InitWithStatusEvent(code, levelText);
  if (code == PSRecognizer::INITIALIZED) {
    // After a shutdown the files manager is gone, and after a failure the session must not come to
    // life, so a late start is dropped.
    if (shut_ || stopped_) return;
    OnInitialized();
    // Listeners are told of the start only if OnInitialized got as far as setting running;
    // otherwise they have had the error instead.
    if (!running) return;
  } else if (code == PSRecognizer::ON_DESTROY) {
    running = false;
    // The recogniser is still delivering this event, so its release is put off until the call has
    // returned. This branch also works after ShutDown, which relies on it to let the recogniser
    // go.
    platform::Runtime::current().defer_release(recognizer_);
    recognizer_.reset();
  } else if (code == PSRecognizer::ON_RESULT || code == PSRecognizer::ON_PARTIAL_RESULT ||
             code == PSRecognizer::TIME_OUT || code == PSRecognizer::NOT_RECOGNIZED) {
    // Set before the test of running: an answer ends the wait begun by Listen even when the event
    // itself is not passed on.
    isAllowShutdown = true;
    if (!running) return;
  }
  dispatch(ManagerEvent::STATUS, e);
}

void SRManager::OnInitialized() {
  const std::string& prefix = filesManager_->GetPrefileName();
  std::string first;
  // Word practice starts on the first word of the list. With an empty list the recogniser is
  // switched to the bare prefix; in sentence mode the word plays no part.
  if (mode == SRGlobal::MODE_WORD && wordList_ && !wordList_->empty())
    first = text_of(wordList_->front(), SRGlobal::OBJ_CONTENT_PROPERTY_NAME);
  recognizer_->Switch(SRGlobal::GetSwitchModeName(prefix, mode, first));
  // The new version counts only now that the recogniser runs on the new files.
  if (Failed(filesManager_->UpdateLocalVersion())) return;
  running = true;
}

// Uses the word form of the name whatever the session's mode is.
void SRManager::SwitchWord(const std::string& word) {
  if (!recognizer_ || !filesManager_) return;
  recognizer_->Switch(
      SRGlobal::GetSwitchModeName(filesManager_->GetPrefileName(), SRGlobal::MODE_WORD, word));
}

void SRManager::Listen() {
  if (!recognizer_) return;
  recognizer_->listen();
  // From here ShutDown refuses until the recogniser sends a result, a partial result, a time-out
  // or a not-recognised event. StopListen does not lift this by itself.
  isAllowShutdown = false;
}

void SRManager::StopListen() {
  if (recognizer_) recognizer_->stopListen();
}

// ---- Shutting down ----------------------------------------------------------------------------

void SRManager::Drop() {
  // Listeners are removed before the job is cancelled, so that cancelling cannot call back into a
  // session being taken apart. The pointers end up null, which makes a second call, from the
  // destructor after ShutDown, harmless. The recogniser is left to the callers.
  if (downloadManager_) {
    downloadManager_->remove_listeners();
    downloadManager_->Cancel();
  }
  if (zipManager_) {
    zipManager_->remove_listeners();
    zipManager_->Cancel();
  }
  if (requestManager_) requestManager_->remove_listeners();
  if (player_) player_->Stop();
  downloadManager_.reset();
  zipManager_.reset();
  requestManager_.reset();
  filesManager_.reset();
  player_.reset();
}

bool SRManager::ShutDown() {
  // False means that nothing was changed and the caller has to try again after the recogniser has
  // answered.
  if (!isAllowShutdown) return false;
  auto keep = shared_from_this();
  // The lists are emptied in place, so whoever shares them sees them empty too.
  if (wordList_) wordList_->clear();
  if (sentenceList_) sentenceList_->clear();
  std::string raw = SRGlobal::GetRawFilesFolderDir();
  // A folder that cannot be cleared is only traced; the shutdown goes on regardless.
  if (auto r = platform::storage::remove_all(raw); !r) platform::trace("SRManager: " + r.error_text());
  if (auto r = platform::storage::create_dirs(raw); !r) platform::trace("SRManager: " + r.error_text());
  Drop();
  // Set before the recogniser is told to stop, so that its remaining answers start nothing new.
  // Its ON_DESTROY event is still handled and clears recognizer_.
  shut_ = true;
  fetching_ = false;
  if (recognizer_) recognizer_->shutdown();
  return true;
}

// ---- Scores ------------------------------------------------------------------------------------

void SRManager::UploadWordScore(int score, int id) {
  // Init makes the files manager and the request manager together and Drop removes both, so this
  // one test covers the request manager as well.
  if (!filesManager_) return;
  if (isOnline_)
    requestManager_->UploadScore(score, id, SRGlobal::MODE_WORD, mainURL, userType, appType, userName,
                                 teacherOrStudent, activityID, 0);
  if (auto r = filesManager_->UpdateWordScore(id, score); !r) Failed(r);
}

std::string SRManager::SentenceOf(int id) const {
  if (!sentenceList_) return {};
  for (const auto& record : *sentenceList_) {
    const std::string& rid = text_of(record, SRGlobal::OBJ_ID_PROPERTY_NAME);
    // Record ids are text while the caller has a number, hence the loose comparison. A record
    // without an id is passed over first, so that it cannot be taken for id 0.
    if (!rid.empty() && platform::loose_equals(rid, id))
      return text_of(record, SRGlobal::OBJ_CONTENT_PROPERTY_NAME);
  }
  return {};
}

std::vector<bool> SRManager::UploadSentenceScoreAndGetCompareResult(int id, const std::string& resultStr) {
  auto target = sentence_score::TargetWords(SentenceOf(id));
  // An unknown id or a sentence without words gives an empty result, and no score is stored or
  // sent.
  if (!sentence_score::HasWords(target)) return {};
  auto verdict = sentence_score::Compare(target, resultStr);
  // This score is the word-by-word verdict packed into a number, not a mark; the share of correct
  // words travels separately as percent.
  int score = sentence_score::ToInt(verdict);
  int percent = sentence_score::Percent(verdict);
  if (!filesManager_) return verdict;
  if (auto r = filesManager_->UpdateSentenceScore(id, score, percent); !r) Failed(r);
  if (isOnline_)
    requestManager_->UploadScore(score, id, SRGlobal::MODE_SENTENCE, mainURL, userType, appType, userName,
                                 teacherOrStudent, activityID, percent);
  return verdict;
}

std::vector<bool> SRManager::DecodeSentenceScoreToBinaryArray(int id, int score) const {
  return sentence_score::Decode(SentenceOf(id), score);
}

double SRManager::DecodeSentenceScoreToPercentageOfCorrectWords(int id, int score) const {
  return sentence_score::Fraction(SentenceOf(id), score);
}

int SRManager::ConvertBinaryArrayToInt(const std::vector<bool>& binaryArray) {
  return sentence_score::ToInt(binaryArray);
}

// The static forms take the sentence itself and ignore the id, so they work without a session or a
// loaded list.
std::vector<bool> SRManager::StaticDecodeSentenceScoreToBinaryArray(int, const std::string& sentence,
                                                                    int score) {
  return sentence_score::Decode(sentence, score);
}

double SRManager::StaticDecodeSentenceScoreToPercentageOfCorrectWords(int, const std::string& sentence,
                                                                      int score) {
  return sentence_score::Fraction(sentence, score);
}

void SRManager::ClearWordScoreInThisUnit() {
  if (!running || !filesManager_) return;
  if (Failed(filesManager_->ClearAllWordScoreInThisUnit())) return;
  // The list is read again after the clearing, so the cleared scores are what is uploaded. The
  // shared wordList_ keeps its old contents until SortWordList is called.
  requestManager_->UploadAllScore(level, unit, mode, userID, activityID, userType,
                                  filesManager_->GetWordList(), mainURL, appType, userName, teacherOrStudent,
                                  activityID);
}

void SRManager::ClearSentenceScoreInThisUnit() {
  if (!running || !filesManager_) return;
  if (Failed(filesManager_->ClearAllSentenceScoreInThisUnit())) return;
  auto list = filesManager_->GetSentenceList();
  requestManager_->UploadAllScore(level, unit, mode, userID, activityID, userType, list, mainURL, appType,
                                  userName, teacherOrStudent, activityID);
  // Comes after the upload because the list is moved away here; holders of the shared list then
  // see the cleared scores.
  refill(sentenceList_, std::move(list));
}

// Does no ordering of its own: it reloads the records, with their present scores, in the order the
// files manager gives. The shared list is kept and only its contents change.
void SRManager::SortWordList() {
  if (!filesManager_) return;
  if (!wordList_) wordList_ = std::make_shared<platform::Array>();
  refill(wordList_, filesManager_->GetWordList());
}

// ---- Playback and the unit folder ------------------------------------------------------------------

void SRManager::PlayPlayBackSound() {
  // Off Android the recogniser plays the recording itself, so without one nothing is heard; on
  // Android player_ does it, until Drop removes it.
  if (!IsAndroid()) {
    if (recognizer_) recognizer_->playPlayBackSound();
    return;
  }
  if (player_) player_->Play(SRGlobal::GetRawFilesFolderDir());
}

void SRManager::StopPlayBackSound() {
  if (!IsAndroid()) {
    if (recognizer_) recognizer_->stopPlayBackSound();
    return;
  }
  if (player_) player_->Stop();
}

// Deletes the unit's folder at once but fetches nothing; the files are found missing when a
// FileCheck next looks at that unit. The folder depends on appType, so Init has to come first.
void SRManager::NeedReloadUnit(int level_, int unit_) {
  std::string folder = SRGlobal::GetStorageDir(appType, level_, unit_);
  if (platform::storage::exists(folder))
    if (auto r = platform::storage::remove_all(folder); !r) platform::trace("SRManager: " + r.error_text());
}

std::string SRManager::RemoveStrFromStr(std::string text, const std::string& part) {
  if (part.empty()) return text;
  // Each search starts again from the beginning, so a match formed by a removal goes too: taking
  // "ab" out of "aabb" leaves "ab" and then nothing. An empty part would be found at 0 for ever,
  // hence the test above.
  for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

}  // namespace lendora
