/*
 * An archive, from a file or from memory, is unpacked in batches so that a large one does not hold
 * the thread for its whole length. Both entry points record the job and post the opening of the
 * archive; the first batch follows at once, and timer ticks start the later ones until the last
 * entry is done. Complete, Fail and Cancel all go through Stop, which changes the job number so
 * that work belonging to an ended job can recognise this and quit. Entries that are not permitted
 * are skipped and counted, while a read or write error ends the job.
 */
#include "app/sr_manager_package/ZipManager.h"

#include <vector>

#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace storage = platform::storage;

namespace {

bool letter_and_digits(const std::string& segment, char letter) {
  if (segment.size() < 2 || segment[0] != letter) return false;
  for (size_t i = 1; i < segment.size(); ++i)
    if (segment[i] < '0' || segment[i] > '9') return false;
  return true;
}

std::string last_segment(const std::string& path) {
  size_t at = path.rfind('/');
  return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace

ZipManager::ZipManager() : timer_(platform::Timer::create(TIMER_INTERVAL_MS)) {}

ZipManager::~ZipManager() {
  timer_->stop();
}

// Names are judged by their segments; a trailing "/" marks a folder and adds no empty segment.
// "KOBU/l3/" and "KOBU/l3/u12/a.wav" pass, while "KOBU/l3/a.wav" fails because "a.wav" is not "u"
// plus digits, and "KOBU/l3/u12" fails because it would be a file in a folder's place. A bare
// topFolder without the slash is refused for the same reason.
bool ZipManager::IsPackEntryAllowed(const std::string& topFolder, const std::string& name) {
  bool folder = !name.empty() && name.back() == '/';
  std::vector<std::string> segments;
  size_t start = 0;
  while (start < name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    segments.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  if (segments.empty()) return false;
  if (segments[0] == topFolder) return segments.size() > 1 || folder;
  if (segments[0] != "KOBU") return false;
  // KOBU/, KOBU/l<L>/ as folders; anything inside KOBU/l<L>/u<U>/.
  if (segments.size() == 1) return folder;
  if (!letter_and_digits(segments[1], 'l')) return false;
  if (segments.size() == 2) return folder;
  if (!letter_and_digits(segments[2], 'u')) return false;
  return segments.size() > 3 || folder;
}

// Checks run before any member is changed, so a refused call leaves a running job untouched. A
// size or free space that cannot be read counts as not enough space, and so does a zip exactly as
// large as the free space.
void ZipManager::UnzipFile(const std::string& zipFileDir, const std::string& targetDir_, bool deleteZipFile) {
  if (busy_) return ReportError(ManagerEvent::CODE_UNZIP_IN_PORGRESS);
  if (!storage::is_file(zipFileDir)) return ReportError(ManagerEvent::CODE_FILE_MISSING, zipFileDir);
  auto size = storage::file_size(zipFileDir);
  auto free = storage::free_space();
  if (!size || !free || *size >= *free) return ReportError(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  targetDir = targetDir_;
  needDelete = deleteZipFile;
  zipFile = zipFileDir;
  fileJob_ = true;
  busy_ = true;
  Open(zipFileDir, {});
}

void ZipManager::UnzipByteArray(std::optional<std::string> byteArray, const std::string& targetDir_) {
  if (!byteArray) return ReportError(ManagerEvent::CODE_FILE_MISSING);
  auto free = storage::free_space();
  if (!free || byteArray->size() >= *free) return ReportError(ManagerEvent::CODE_NOT_ENOUGH_SPACE);
  targetDir = targetDir_;
  needDelete = false;
  zipFile.clear();
  // Marks a job without a file: errors then carry no file name, and Complete does not flush the
  // target folder.
  fileJob_ = false;
  busy_ = true;
  Open(std::nullopt, std::move(*byteArray));
}

void ZipManager::Open(std::optional<std::filesystem::path> file, std::string bytes) {
  // The archive is read after the caller has returned, as a reader reports
  // that it has read it; the first batch runs in that callback.
  std::weak_ptr<ZipManager> weak = weak_from_this();
  uint64_t job = job_;
  platform::Runtime::current().post([weak, job, file = std::move(file), bytes = std::move(bytes)]() mutable {
    auto self = weak.lock();
    // A Cancel between the call and this callback has raised job_, so the archive is never opened.
    if (!self || self->job_ != job) return;
    auto archive = file ? platform::zip::Archive::open_file(*file)
                        : platform::zip::Archive::open_bytes(std::move(bytes));
    if (!archive) {
      platform::trace("unzip: " + archive.error_text());
      bool gone = archive.error().code == platform::zip::not_found;
      // A missing file is reported by its full path, an unreadable one by its last segment only.
      std::string data = self->fileJob_ ? (gone ? self->zipFile : last_segment(self->zipFile)) : "";
      return self->Fail(gone ? ManagerEvent::CODE_FILE_MISSING : ManagerEvent::CODE_ZIP_FILE_EMPTY, data);
    }
    self->reader_ = std::move(archive).value();
    self->Start();
  });
}

void ZipManager::Start() {
  numOfFiles = 0;
  fileCount = 0;
  // Reset here and not in Stop, because Complete still reads the count after it has called Stop.
  skipped_ = 0;
  if (reader_->size() == 0)
    return Fail(ManagerEvent::CODE_ZIP_FILE_EMPTY, fileJob_ ? last_segment(zipFile) : "");
  std::weak_ptr<ZipManager> weak = weak_from_this();
  timer_->on_tick = [weak](int) {
    auto self = weak.lock();
    if (!self || !self->busy_) return;
    // A full count means the last batch has finished and more entries may remain. Clearing it is
    // what lets WriteBatch go on, since its loop stops at BATCH_SIZE.
    if (self->fileCount < BATCH_SIZE) return;
    self->fileCount = 0;
    self->WriteBatch();
  };
  timer_->reset();
  timer_->start();
  WriteBatch();
}

void ZipManager::WriteBatch() {
  auto keep = shared_from_this();  // a listener may drop this manager
  uint64_t job = job_;
  size_t total = reader_->size();
  while (static_cast<size_t>(numOfFiles) < total && fileCount < BATCH_SIZE) {
    // On false, Fail has already run and reader_ is gone, so nothing more may be touched here.
    if (!WriteEntry(static_cast<size_t>(numOfFiles))) return;
    ++numOfFiles;
    ++fileCount;
    // Skipped entries count too, so progress still reaches 1: the third of four entries reports
    // 0.75.
    Report(ManagerEvent::TYPE_ON_PROGRESS, ManagerEvent::CODE_NONE,
           platform::number_text(static_cast<double>(numOfFiles) / static_cast<double>(total)));
    if (job != job_) return;  // cancelled by a listener
    if (static_cast<size_t>(numOfFiles) == total) return Complete();
  }
}

// Returns true when unpacking may go on, which includes a skipped entry, and false once the
// failure has been reported.
bool ZipManager::WriteEntry(size_t index) {
  const auto& entry = reader_->entries()[index];
  auto skip = [&](const std::string& why) {
    ++skipped_;
    platform::trace("unzip: entry skipped (" + why + "): " + entry.name);
    return true;
  };
  if (packTopFolder_ && !IsPackEntryAllowed(*packTopFolder_, entry.name))
    return skip("outside the pack's folders");
  auto path = storage::confine(targetDir, entry.name);
  if (!path) return skip(path.error_text());
  if (entry.is_dir) {
    auto made = storage::create_dirs(*path);
    if (!made) Fail(ManagerEvent::CODE_THROW_ERROR, made.error_text());
    return made.ok();
  }
  auto bytes = reader_->read(index);
  if (!bytes) {
    Fail(ManagerEvent::CODE_ZIP_FILE_EMPTY, fileJob_ ? last_segment(zipFile) : "");
    return false;
  }
  // Files are written without a sync each; for a file job, Complete makes the whole target folder
  // durable once at the end.
  auto written = storage::write_file_unsynced(*path, *bytes);
  if (!written) Fail(ManagerEvent::CODE_THROW_ERROR, written.error_text());
  return written.ok();
}

void ZipManager::Stop() {
  ++job_;
  busy_ = false;
  timer_->stop();
  reader_.reset();
  numOfFiles = 0;
  fileCount = 0;
}

// Stop comes first so that the manager is idle when listeners hear of completion and may start
// another unzip. The flush comes before the zip is removed, so the source is not deleted ahead of
// its contents. A failed flush or removal is only traced, and the job still counts as complete.
void ZipManager::Complete() {
  bool durable_needed = fileJob_;
  Stop();
  if (skipped_ > 0) platform::trace("unzip: " + std::to_string(skipped_) + " entries skipped");
  if (durable_needed) {
    if (auto flushed = storage::make_durable(targetDir); !flushed)
      platform::trace("unzip: " + flushed.error_text());
  }
  if (needDelete) {
    if (auto removed = storage::remove_file(zipFile); !removed)
      platform::trace("unzip: " + removed.error_text());
  }
  Report(ManagerEvent::TYPE_COMPLETE);
}

// Stops before reporting, so a listener can start a new job from its error handler without that
// job being stopped afterwards.
void ZipManager::Fail(int32_t code, std::string data) {
  Stop();
  ReportError(code, std::move(data));
}

// Ends the job without an event. Entries already written stay on disk, and the zip file is kept.
void ZipManager::Cancel() {
  Stop();
}

}  // namespace lendora
