/*
 * Builds the paths and names of the speech module by joining the header's constants with a unit, a
 * user or a word. The builders stack: each path in private storage starts from GetRootDir, and the
 * mp3 paths add a file name to GetStorageDir. Nothing here creates or opens a file, and no state
 * is kept between calls. IsSafeFileNameSegment is not called by the general builders, so a caller
 * holding outside text runs it first; GetSafeScoreXMLFileDir does so itself.
 */
#include "app/sr_manager_package/SRGlobal.h"

#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace {

// The views are read before the call returns, so temporaries such as a std::to_string result may
// be passed directly.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

}  // namespace

std::string SRGlobal::GetRootDir() {
  return platform::storage::private_root() + ROOT_FOLDER_NAME + "/";
}

std::string SRGlobal::GetRawFilesFolderDir() {
  return GetRootDir() + RAW_FILES_FOLDER_NAME + "/";
}

std::string SRGlobal::GetAMFolderDir(bool appendSlash) {
  return GetRootDir() + ACOUSTIC_MODEL_FOLDER_NAME + (appendSlash ? "/" : "");
}

std::string SRGlobal::GetMainDictDir() {
  return GetRootDir() + MAIN_DICT_FILE_NAME;
}

std::string SRGlobal::GetListFileDir(int appType) {
  return GetRootDir() + APP + std::to_string(appType) + "/" + LIST_FILE_NAME;
}

std::string SRGlobal::GetStorageDir(int appType, int level, int unit) {
  return GetRootDir() + APP + std::to_string(appType) + "/" + GetLevelUnitName(level, unit) + "/";
}

std::string SRGlobal::GetScoreXMLFileDir(std::string_view userType, std::string_view sOrT, int userID) {
  return cat({GetRootDir(), SCORE_XML_PREFIX_FILE_NAME, userType, sOrT, std::to_string(userID), FORMAT_XML});
}

// Level 2, unit 3 gives "2_3", which serves both as the unit's folder name and as the unitName
// value looked up in the score file.
std::string SRGlobal::GetLevelUnitName(int level, int unit) {
  return std::to_string(level) + "_" + std::to_string(unit);
}

std::string SRGlobal::GetWordFileName(std::string_view preFileName, std::string_view word,
                                      std::string_view format) {
  return cat({preFileName, word, format});
}

std::string SRGlobal::GetSentenceFileName(std::string_view preFileName, std::string_view format) {
  return cat({preFileName, format});
}

std::string SRGlobal::GetWordMP3FileDir(int appType, int level, int unit, int, std::string_view preFileName,
                                        std::string_view word) {
  return GetStorageDir(appType, level, unit) + GetWordFileName(preFileName, word, FORMAT_MP3);
}

std::string SRGlobal::GetSentenceMP3FileDir(int appType, int level, int unit, int,
                                            std::string_view fileName) {
  return GetStorageDir(appType, level, unit) + GetSentenceFileName(fileName, FORMAT_MP3);
}

// In sentence mode the prefix alone is the name and the word is ignored; any other mode appends
// the word, so "u1_" and "cat" give "u1_cat".
std::string SRGlobal::GetSwitchModeName(std::string_view preFileName, int mode, std::string_view word) {
  return mode == MODE_SENTENCE ? std::string(preFileName) : cat({preFileName, word});
}

// Keeps the names that hold ".gram" after at least one character: "cat.gram", "cat.mp3" and
// "dog.gram" give "cat.gram&dog.gram". With no such name the result is empty.
std::string SRGlobal::CombineWordsFileName(const std::vector<std::string>& wordsFileNameList) {
  std::string out;
  for (const auto& name : wordsFileNameList) {
    size_t at = name.find(FORMAT_GRAM);
    if (at == std::string::npos || at == 0) continue;
    if (!out.empty()) out += SPLIT_SYMBAL;
    out += name;
  }
  return out;
}

// The script name follows the url directly, so the url must bring its own closing slash.
std::string SRGlobal::GetDownloadPHPURL(std::string_view url, int mode) {
  return cat(
      {url, mode == MODE_WORD ? PHP_GET_LENDORA_WORD_LIST_PHP_NAME : PHP_GET_LENDORA_SENTENCE_LIST_PHP_NAME});
}

std::string SRGlobal::GetUploadPHPURL(std::string_view url, int mode) {
  return cat({url, mode == MODE_WORD ? PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME
                                     : PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME});
}

std::string SRGlobal::GetUploadScoresPHPURL(std::string_view url, int mode) {
  return cat({url, mode == MODE_WORD ? PHP_UPLOAD_LENDORA_WORDS_SCORE_PHP_NAME
                                     : PHP_UPLOAD_LENDORA_SENTENCES_SCORE_PHP_NAME});
}

int SRGlobal::GetMaxNumOfUnits(int appType, int level) {
  if (appType == APPTYPE_PRESCHOOL) return 5;
  return level == 0 ? 5 : 10;
}

std::string SRGlobal::GetNeedUpdateVersionUnitName(int mode, int unit) {
  return (mode == MODE_SENTENCE ? "s" : "w") + std::to_string(unit);
}

std::string SRGlobal::GetDeviceType() {
  return statics::CURRENT_OS_STATIC.find(statics::OS_ANDROID_STATIC) != std::string::npos
             ? DEVICE_TYPE_ANDROID
             : DEVICE_TYPE_APPLE;
}

bool SRGlobal::IsSafeFileNameSegment(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // A plain char may be signed, which would make the byte 0xC3 of a UTF-8 letter negative and
    // thus below 0x20; as unsigned it is 195 and passes.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || c == '&' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::string SRGlobal::GetSafeScoreXMLFileDir(std::string_view userType, std::string_view sOrT, int userID) {
  std::string name = cat({SCORE_XML_PREFIX_FILE_NAME, userType, sOrT, std::to_string(userID), FORMAT_XML});
  // The test covers the whole file name, so a separator inside either text is caught; the root
  // folder is added afterwards because its slashes would fail the test.
  if (!IsSafeFileNameSegment(name)) {
    platform::trace("speech score file name refused: " + name);
    return "";
  }
  return GetRootDir() + name;
}

}  // namespace lendora
