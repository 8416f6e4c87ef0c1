/*
 * Installs activity packs and fetches speech scores, two jobs that may overlap in one loader. The
 * pack job downloads each part into memory and unzips it before starting the next; for
 * LoadLevelPack() the parts gather in a temporary folder that FinishPack() moves into place, while
 * LoadZipFile() unpacks straight into its target. The score job asks for words, then sentences,
 * and saves both in one XML file. isLoadingZip and isLoadingScore leave the "COMPLETE" to
 * whichever job ends last, and failed_ mutes both after an error or Cancel().
 */
#include "app/sr_manager_package/LevelPackLoadingManager.h"

#include "app/sr_manager_package/DownloadManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/SRURLRequestManager.h"
#include "app/sr_manager_package/ZipManager.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace storage = platform::storage;
using platform::xml::AttrIs;

namespace {

// Text that is no number counts as 0, so the reported progress falls back to the part's base and
// never becomes NaN.
double fraction_of(const ManagerEvent& event) {
  double d = platform::to_number(event.MEMessage());
  return platform::is_nan(d) ? 0 : d;
}

}  // namespace

// One set for all loaders, so that the cleaning done by one passes over the folder another is
// filling. Entries carry no trailing slash, to match the paths that list() gives.
std::set<std::string>& LevelPackLoadingManager::ActiveTemporaryFolders() {
  static std::set<std::string> active;
  return active;
}

LevelPackLoadingManager::~LevelPackLoadingManager() {
  // Both workers are cancelled before the temporary folder is deleted, since the unzipper writes
  // into it.
  if (downloader_) downloader_->Cancel();
  if (unzipper_) unzipper_->Cancel();
  if (scoreRequest_) scoreRequest_->cancel();
  DropTemporaryFolder();
}

std::string LevelPackLoadingManager::GetRootDir() {
  return storage::private_root();
}

// "pack.zip" in three parts gives "pack_0.zip" to "pack_2.zip"; a single part keeps its name. The
// last four characters are cut whatever they are, and a shorter name leaves an empty stem.
std::string LevelPackLoadingManager::PartName(const std::string& zipFileName, int numOfFiles, int index) {
  if (numOfFiles <= 1) return zipFileName;
  std::string stem = zipFileName.substr(0, zipFileName.size() >= 4 ? zipFileName.size() - 4 : 0);
  return stem + "_" + std::to_string(index) + ".zip";
}

// A folder with the prefix that no loader has registered is a leftover, for example from a run
// that ended in the middle of a pack. When the root cannot be listed, nothing is deleted.
void LevelPackLoadingManager::DeleteStaleTemporaryFolders() {
  auto entries = storage::list(GetRootDir());
  if (!entries) return;
  for (auto& e : *entries) {
    std::string name = e.path.filename().string();
    if (!name.starts_with(TEMPORARY_FOLDER_PREFIX) || ActiveTemporaryFolders().count(e.path.string()))
      continue;
    platform::trace("deleting an unfinished pack: " + name);
    if (auto removed = storage::remove_all(e.path); !removed) platform::trace(removed.error_text());
  }
}

// ---- Pack load ------------------------------------------------------------------------------

bool LevelPackLoadingManager::LoadLevelPack(const std::string& url_, const std::string& zipFileName_,
                                            int numOfFiles_, const std::string& FlagFileName) {
  // The result tells whether the pack is missing, not whether a load began: a busy loader or a
  // refused name also returns true for a missing pack. A name that cannot be confined to the root
  // counts as missing.
  auto flag = storage::confine(GetRootDir(), FlagFileName);
  bool missing = !flag || !storage::exists(*flag);
  if (!missing || isRunning) return missing;
  // The name becomes a folder that is later deleted and replaced, so it must be one plain path
  // segment. With the temporary prefix, the finished pack would be swept away as a leftover.
  if (!SRGlobal::IsSafeFileNameSegment(FlagFileName) || FlagFileName.starts_with(TEMPORARY_FOLDER_PREFIX)) {
    platform::trace("pack folder name refused: " + FlagFileName);
    return missing;
  }
  // These methods leave it set when the job ends, so a loader takes one pack job in its life.
  isRunning = true;
  isLoadingZip = true;
  url = url_;
  zipFileName = zipFileName_;
  // At least 1, as the progress sums divide by it.
  numOfFiles = numOfFiles_ < 1 ? 1 : numOfFiles_;
  currentFileIndex = 0;
  progress = 0;
  flagFileName_ = FlagFileName;
  savePath = GetRootDir();
  temporaryDir_ = GetRootDir() + TEMPORARY_FOLDER_PREFIX + FlagFileName + "/";
  DeleteStaleTemporaryFolders();
  if (auto removed = storage::remove_all(temporaryDir_); !removed) platform::trace(removed.error_text());
  // Registered before the first part starts, so another loader's cleaning leaves the folder alone
  // from then on.
  ActiveTemporaryFolders().insert(GetRootDir() + TEMPORARY_FOLDER_PREFIX + FlagFileName);
  StartPart();
  return true;
}

void LevelPackLoadingManager::LoadZipFile(const std::string& url_, const std::string& zipFileName_,
                                          const std::string& Dir) {
  if (isRunning) return;
  isRunning = true;
  isLoadingZip = true;
  url = url_;
  zipFileName = zipFileName_;
  numOfFiles = 1;
  currentFileIndex = 0;
  progress = 0;
  // The two empty names mark a plain unzip: no pack restriction, no temporary folder and no move
  // at the end.
  flagFileName_.clear();
  temporaryDir_.clear();
  savePath = Dir;
  StartPart();
}

void LevelPackLoadingManager::StartPart() {
  // Each part gets a fresh manager. Its listener holds this loader weakly, because the loader owns
  // the manager and a strong pointer would keep both alive for good.
  downloader_ = std::make_shared<DownloadManager>();
  std::weak_ptr<LevelPackLoadingManager> weak = weak_from_this();
  downloader_->add_listener(ManagerEvent::STATUS, [weak](const ManagerEvent& e) {
    if (auto self = weak.lock()) self->OnDownloadStatus(e);
  });
  downloader_->DownloadByteArray(url, PartName(zipFileName, numOfFiles, currentFileIndex));
}

void LevelPackLoadingManager::ReportProgress(double fraction) {
  Report(ManagerEvent::TYPE_ON_PROGRESS, ManagerEvent::CODE_NONE, platform::number_text(fraction));
}

void LevelPackLoadingManager::OnDownloadStatus(const ManagerEvent& event) {
  // Late events of a failed or finished pack job stop here.
  if (failed_ || !isLoadingZip) return;
  double n = numOfFiles;
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS)
    return ReportProgress(progress + fraction_of(event) * DOWNLOAD_PART_RATIO / n);
  if (event.METype() == ManagerEvent::TYPE_ERROR) return FailWith(event);
  if (event.METype() != ManagerEvent::TYPE_COMPLETE) return;
  // The base for the unzip half. If the ratio is 0.5, the second of two parts gives 3 * 0.5 / 2 =
  // 0.75: the 0.5 from part one plus 0.25 for this download.
  progress = (2.0 * currentFileIndex + 1) * DOWNLOAD_PART_RATIO / n;
  // The bytes are taken out before the manager that holds them is given away.
  auto bytes = std::move(downloader_->donwloadedByteArray);
  // This runs inside an event of that very manager, so its release is left to the runtime instead
  // of destroying it in mid-call.
  platform::Runtime::current().defer_release(std::move(downloader_));
  unzipper_ = std::make_shared<ZipManager>();
  if (!flagFileName_.empty()) unzipper_->RestrictToPack(flagFileName_);
  std::weak_ptr<LevelPackLoadingManager> weak = weak_from_this();
  unzipper_->add_listener(ManagerEvent::STATUS, [weak](const ManagerEvent& e) {
    if (auto self = weak.lock()) self->OnUnzipStatus(e);
  });
  unzipper_->UnzipByteArray(std::move(bytes), temporaryDir_.empty() ? savePath : temporaryDir_);
}

void LevelPackLoadingManager::OnUnzipStatus(const ManagerEvent& event) {
  if (failed_ || !isLoadingZip) return;
  double n = numOfFiles;
  if (event.METype() == ManagerEvent::TYPE_ON_PROGRESS)
    return ReportProgress(progress + fraction_of(event) * UNZIP_PART_RATIO / n);
  if (event.METype() == ManagerEvent::TYPE_ERROR) return FailWith(event);
  if (event.METype() != ManagerEvent::TYPE_COMPLETE) return;
  platform::Runtime::current().defer_release(std::move(unzipper_));
  ++currentFileIndex;
  if (currentFileIndex < numOfFiles) {
    // Set afresh from the count of finished parts: after one of four it is exactly 0.25, whatever
    // the ratios added up to.
    progress = static_cast<double>(currentFileIndex) / n;
    return StartPart();
  }
  FinishPack();
}

platform::Result<void> LevelPackLoadingManager::MovePackIntoPlace() {
  std::string root = GetRootDir();
  // Tested first, so a pack without its own folder fails before anything installed is touched.
  if (!storage::is_directory(temporaryDir_ + flagFileName_))
    return platform::make_error("the pack holds no folder " + flagFileName_,
                                ManagerEvent::CODE_ZIP_FILE_EMPTY);
  // The unpacked files are made durable before any rename, so that a folder in its final place
  // does not point to contents still waiting to be written.
  if (auto flushed = storage::make_durable(temporaryDir_); !flushed) return flushed;
  // The percussion unit folders first, each replacing its namesake whole.
  if (auto levels = storage::list(temporaryDir_ + "KOBU")) {
    for (auto& l : *levels) {
      if (!l.is_dir) continue;
      auto units = storage::list(l.path);
      if (!units) return units.error();
      for (auto& u : *units) {
        if (!u.is_dir) continue;
        // A unit at KOBU/a/b in the temporary folder goes to KOBU/a/b under the root; other units
        // of the same level stay.
        std::filesystem::path target =
            std::filesystem::path(root) / "KOBU" / l.path.filename() / u.path.filename();
        // The old folder has to go first, as a folder cannot be renamed onto one with contents,
        // and the parent has to exist.
        if (auto r = storage::remove_all(target); !r) return r;
        if (auto r = storage::create_dirs(target.parent_path()); !r) return r;
        if (auto r = storage::rename(u.path, target); !r) return r;
      }
    }
  }
  // The pack's own folder moves last because LoadLevelPack() tests for it. If an earlier step
  // fails it stays absent, and a later load fetches the pack again.
  std::string target = root + flagFileName_;
  if (auto r = storage::remove_all(target); !r) return r;
  return storage::rename(temporaryDir_ + flagFileName_, target);
}

void LevelPackLoadingManager::FinishPack() {
  if (!temporaryDir_.empty()) {
    auto moved = MovePackIntoPlace();
    if (!moved) {
      platform::trace("pack: " + moved.error_text());
      // Only the missing-folder case keeps its code; every other storage error becomes
      // CODE_THROW_ERROR with its text.
      int32_t code = moved.error().code == ManagerEvent::CODE_ZIP_FILE_EMPTY
                         ? ManagerEvent::CODE_ZIP_FILE_EMPTY
                         : ManagerEvent::CODE_THROW_ERROR;
      return FailWith(code, code == ManagerEvent::CODE_THROW_ERROR ? moved.error_text() : "");
    }
    DropTemporaryFolder();
  }
  // With the scores still on their way, the report is left to OnScoreReply(), which finds this
  // flag cleared.
  isLoadingZip = false;
  if (!isLoadingScore) Report(ManagerEvent::TYPE_COMPLETE);
}

void LevelPackLoadingManager::DropTemporaryFolder() {
  if (temporaryDir_.empty()) return;
  // Cut the trailing slash to get the form in which the folder was registered.
  std::string folder = temporaryDir_.substr(0, temporaryDir_.size() - 1);
  if (ActiveTemporaryFolders().erase(folder) || storage::exists(folder)) {
    if (auto removed = storage::remove_all(folder); !removed) platform::trace(removed.error_text());
  }
  // Emptied, so a second call, for instance from the destructor, does nothing.
  temporaryDir_.clear();
}

void LevelPackLoadingManager::StopPack() {
  if (downloader_) downloader_->Cancel();
  if (unzipper_) unzipper_->Cancel();
  // The call may come from an event of one of these workers, hence the deferred release after the
  // cancel.
  if (downloader_) platform::Runtime::current().defer_release(std::move(downloader_));
  if (unzipper_) platform::Runtime::current().defer_release(std::move(unzipper_));
  DropTemporaryFolder();
}

void LevelPackLoadingManager::StopScores() {
  if (scoreRequest_) scoreRequest_->cancel();
  scoreRequest_.reset();
}

void LevelPackLoadingManager::FailWith(int32_t code, const std::string& data) {
  FailWith(ManagerEvent(ManagerEvent::TYPE_ERROR, code, data));
}

// One error ends both jobs. `keep` holds the loader until the return, as a listener told of the
// error may drop it.
void LevelPackLoadingManager::FailWith(const ManagerEvent& error) {
  // Both flags stay set, so this loader reports no "COMPLETE" afterwards.
  auto keep = shared_from_this();
  // Set before the stops, so that nothing reported during a cancel is handled as progress or as a
  // second error.
  failed_ = true;
  StopPack();
  StopScores();
  // Passed on last, when both jobs are stopped and the temporary folder has been dealt with.
  Forward(error);
}

void LevelPackLoadingManager::Cancel() {
  // The same stop as after an error, but nobody is told.
  failed_ = true;
  StopPack();
  StopScores();
}

// ---- Score load -----------------------------------------------------------------------------

bool LevelPackLoadingManager::LoadSRScore(int level_, int unit_, int userID_, int activityID_,
                                          const std::string& userType_, const std::string& url_, int,
                                          const std::string& userName_, const std::string& teacherOrStudent_,
                                          int bookID_, bool forceLoad) {
  level = level_;
  unit = unit_;
  userID = userID_;
  activityID = activityID_;
  userType = userType_;
  userName = userName_;
  teacherOrStudent = teacherOrStudent_;
  bookID = bookID_;
  mode = SRGlobal::MODE_WORD;
  scoreFileDir_ = SRGlobal::GetSafeScoreXMLFileDir(userType, teacherOrStudent, userID);
  // Returns true only when a request goes out. No usable path, an unreadable file and scores
  // already held all give false.
  if (scoreFileDir_.empty()) return false;
  scoreXML_ = XMLManager();
  if (auto read = scoreXML_.ReadXmlFile(scoreFileDir_); !read) {
    // A score file that cannot be read is left as it is.
    platform::trace("speech scores not loaded: " + read.error_text());
    return false;
  }
  // With no stored scores, an empty document with a user root takes the new lists.
  if (!scoreXML_.xml || scoreXML_.xml->empty()) {
    scoreXML_.CreateNewXml();
    scoreXML_.xml->set_root(SRGlobal::SCOREXML_USER_NODE_NAME);
  }
  // A second document gathers the reply nodes as they came; its text is the data of the "COMPLETE"
  // event.
  collectionXML_ = platform::xml::Document();
  collectionXML_.set_root(SRGlobal::SCOREXML_USER_NODE_NAME);
  std::string unitName = SRGlobal::GetLevelUnitName(level, unit);
  // Looking for the word list is enough, because words and sentences reach the file in one save.
  bool held = scoreXML_.xml->root()
                  .first_descendant(SRGlobal::SCOREXML_WORD_LIST_NODE_NAME,
                                    AttrIs{SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, unitName})
                  .valid();
  if (held && !forceLoad) return false;
  scoreURL = url_;
  isLoadingScore = true;
  SendScoreRequest();
  return true;
}

void LevelPackLoadingManager::SendScoreRequest() {
  std::weak_ptr<LevelPackLoadingManager> weak = weak_from_this();
  scoreRequest_ =
      SRURLRequestManager::SendUnitRequest(mode, scoreURL, userName, userID, userType, teacherOrStudent,
                                           bookID, activityID, [weak](SRURLRequestManager::UnitReply reply) {
                                             if (auto self = weak.lock())
                                               self->OnScoreReply(std::move(reply));
                                           });
}

void LevelPackLoadingManager::OnScoreReply(platform::Result<platform::xml::Document> reply) {
  // Cleared first, as the word reply goes on to store the sentence request here.
  scoreRequest_.reset();
  if (failed_ || !isLoadingScore) return;
  // An error in either reply leaves the score file as it was, even when the words had already
  // arrived, since saving comes after both.
  if (!reply)
    return FailWith(reply.error().code,
                    reply.error().code == ManagerEvent::CODE_THROW_ERROR ? reply.error().text : "");
  bool words = mode == SRGlobal::MODE_WORD;
  const std::string& listName =
      words ? SRGlobal::SCOREXML_WORD_LIST_NODE_NAME : SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME;
  const std::string& entryName =
      words ? SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME : SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME;
  const std::string& idName = words ? SRGlobal::XML_WORD_ID_ATTR_NAME : SRGlobal::XML_SENTENCE_ID_ATTR_NAME;
  std::string unitName = SRGlobal::GetLevelUnitName(level, unit);
  auto root = scoreXML_.xml->root();
  // The unit's old list is replaced whole, so a forced load makes no duplicates; lists of other
  // units stay.
  if (auto old = root.first_descendant(listName, AttrIs{SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, unitName}))
    old.remove();
  auto list = root.append_element(listName);
  list.set_attribute(SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, unitName);
  auto collection = collectionXML_.root();
  // A node with id 7 and score 80 becomes an entry with 7 as its id attribute and 80 as its text,
  // and the node itself is copied to the collection.
  for (auto& node : reply->root().descendants(SRGlobal::XML_NODE_NODE_NAME)) {
    auto entry = list.append_element(entryName);
    entry.set_attribute(SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, node.attr(idName));
    entry.set_text(node.attr(SRGlobal::XML_SCORE_ATTR_NAME));
    collection.append_copy(node);
  }
  // The mode tells which reply this was: after the words the same path runs once more for the
  // sentences.
  if (words) {
    mode = SRGlobal::MODE_SENTENCE;
    return SendScoreRequest();
  }
  // The scores are written once, after both replies.
  auto keep = shared_from_this();  // the owner may drop this loader on "COMPLETE"
  // Reported before the save, so a failed write is only traced and does not take the scores from
  // the listener. While a pack is loading nothing is reported here.
  if (!isLoadingZip) Report(ManagerEvent::TYPE_COMPLETE, ManagerEvent::CODE_NONE, collectionXML_.write());
  if (auto saved = scoreXML_.SaveFile(scoreFileDir_); !saved)
    platform::trace("speech scores not written: " + saved.error_text());
  // From here on, a pack still loading reports the "COMPLETE" itself when it ends.
  isLoadingScore = false;
}

}  // namespace lendora
