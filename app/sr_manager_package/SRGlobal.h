// The speech module's table of names: the folders under SR/ in private
// storage, the element and attribute names of the unit list, the score file
// and the speech server's replies, the speech server's fields and endpoints,
// the record keys, the word lists of the sentence comparison and the
// acoustic-model files, with the builders of paths and names from them.
//
// Names that come from the server (file prefixes, words, user types) end up
// in file names; IsSafeFileNameSegment is the one test they pass first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lendora {

class SRGlobal {
 public:
  SRGlobal() = delete;

  // ---- File extensions ----------------------------------------------------------
  static inline const std::string FORMAT_LM = ".lm";
  static inline const std::string FORMAT_DICT = ".dict";
  static inline const std::string FORMAT_ZIP = ".zip";
  static inline const std::string FORMAT_GRAM = ".gram";
  static inline const std::string FORMAT_MP3 = ".mp3";
  static inline const std::string FORMAT_XML = ".xml";
  static inline const std::string FORMAT_RAW = ".raw";
  static inline const std::string FORMAT_DMP = ".dmp";

  // ---- Folders and files ----------------------------------------------------------
  static inline const std::string ROOT_FOLDER_NAME = "SR";
  static inline const std::string RAW_FILES_FOLDER_NAME = "Raw";
  static inline const std::string ACOUSTIC_MODEL_FOLDER_NAME = "AMFiles";
  static inline const std::string MAIN_DICT_FILE_NAME = "main.dict";
  static inline const std::string LIST_FILE_NAME = "SRList.xml";
  static inline const std::string SCORE_XML_PREFIX_FILE_NAME = "SRScore";
  static inline const std::string APP = "app";

  // ---- Unit list ----------------------------------------------------------------------
  static inline const std::string LIST_LIST_NODE_NAME = "list";
  static inline const std::string LIST_WORD_LIST_NODE_NAME = "wordList";
  static inline const std::string LIST_SENTENCE_LIST_NODE_NAME = "sentenceList";
  static inline const std::string LIST_WORD_NODE_NAME = "word";
  static inline const std::string LIST_SENTENCE_NODE_NAME = "sentence";
  static inline const std::string LIST_NODE_NODE_NAME = "node";
  static inline const std::string LIST_UNITNAME_ATTR_NAME = "unitName";
  static inline const std::string LIST_PREFILE_NAME_ATTR_NAME = "prefileName";
  static inline const std::string LIST_VERSION_ATTR_NAME = "version";
  static inline const std::string LIST_WORD_ID_ATTR_NAME = "word_id";
  static inline const std::string LIST_SENTENCE_ID_ATTR_NAME = "sentence_id";

  // ---- Score file -----------------------------------------------------------------------
  static inline const std::string SCOREXML_USER_NODE_NAME = "user";
  static inline const std::string SCOREXML_WORD_LIST_NODE_NAME = "wordList";
  static inline const std::string SCOREXML_SENTENCE_LIST_NODE_NAME = "sentenceList";
  static inline const std::string SCOREXML_WORD_SCORE_NODE_NAME = "wordScore";
  static inline const std::string SCOREXML_SENTENCE_SCORE_NODE_NAME = "sentenceScore";
  static inline const std::string SCOREXML_UNITNAME_ATTR_NAME = "unitName";
  static inline const std::string SCOREXML_SCORE_ID_ATTR_NAME = "scoreid";
  static inline const std::string SCOREXML_SENTENCE_PERCENT_ATTR_NAME = "sentencePercent";
  static inline const std::string SCOREXML_USER_ID_ATTR_NAME = "usrid";

  // ---- Speech server replies -------------------------------------------------------------
  static inline const std::string XML_UNIT_NAME_NODE_NAME = "gramFile";
  static inline const std::string XML_SENTENCE_EXTFILE_NODE_NAME = "extFile";
  static inline const std::string XML_ZIP_FILE_NODE_NAME = "zipfile";
  static inline const std::string XML_VERSION_NODE_NAME = "version";
  static inline const std::string XML_NODE_NODE_NAME = "node";
  static inline const std::string XML_WORD_ID_ATTR_NAME = "word_id";
  static inline const std::string XML_SENTENCE_ID_ATTR_NAME = "sentence_id";
  static inline const std::string XML_SCORE_ATTR_NAME = "score";
  static inline const std::string XML_WORD_NODE_NAME = "word";
  static inline const std::string XML_SENTENCE_NODE_NAME = "sentence";

  // ---- Speech server fields and endpoints ------------------------------------------------
  static inline const std::string PHP_LENDORA_USER_NAME_VAR_NAME = "userID";
  static inline const std::string PHP_LENDORA_USER_ID_VAR_NAME = "uid";
  static inline const std::string PHP_USER_TYPE_VAR_NAME = "userType";
  static inline const std::string PHP_LENDORA_T_OR_S_VAR_NAME = "teacherOrStudent";
  static inline const std::string PHP_LENDORA_BOOK_ID_VAR_NAME = "bookID";
  static inline const std::string PHP_ACTIVITY_ID_VAR_NAME = "activityid";
  static inline const std::string PHP_WORD_AND_SENTENCE_ID_VAR_NAME = "wordID";
  static inline const std::string PHP_SCORE_VAR_NAME = "score";
  static inline const std::string PHP_PERCENT_VAR_NAME = "percent";
  static inline const std::string PHP_STUDENT_ID_VAR_NAME = "studentID";
  static inline const std::string PHP_STUDENT_LEVEL_VAR_NAME = "studentLevel";
  static inline const std::string PHP_UNIT_ID_VAR_NAME = "unitID";
  static inline const std::string PHP_USER_TYPE_STUDENT = "s";
  static inline const std::string PHP_USER_TYPE_TEACHER = "t";
  static inline const std::string PHP_GET_LENDORA_WORD_LIST_PHP_NAME = "getSpeechWords.php";
  static inline const std::string PHP_GET_LENDORA_SENTENCE_LIST_PHP_NAME = "getSpeechSentences.php";
  static inline const std::string PHP_UPLOAD_LENDORA_WORD_SCORE_PHP_NAME = "setSpeechWordScore.php";
  static inline const std::string PHP_UPLOAD_LENDORA_SENTENCE_SCORE_PHP_NAME = "setSpeechSentenceScore.php";
  static inline const std::string PHP_UPLOAD_LENDORA_WORDS_SCORE_PHP_NAME = "setSpeechWordsScore.php";
  static inline const std::string PHP_UPLOAD_LENDORA_SENTENCES_SCORE_PHP_NAME = "setSpeechSentencesScore.php";

  // ---- Word and sentence record keys ------------------------------------------------------
  static inline const std::string OBJ_ID_PROPERTY_NAME = "id";
  static inline const std::string OBJ_CONTENT_PROPERTY_NAME = "content";
  static inline const std::string OBJ_VODIR_PROPERTY_NAME = "voDir";
  static inline const std::string OBJ_SCORE_PROPERTY_NAME = "score";
  static inline const std::string OBJ_PERCENT_PROPERTY_NAME = "percent";

  // ---- Separators, device kinds, modes, application types ----------------------------------
  static inline const std::string SPLIT_SYMBAL = "&";
  static inline const std::string DEVICE_TYPE_ANDROID = "android";
  static inline const std::string DEVICE_TYPE_APPLE = "apple";
  static constexpr int MODE_SENTENCE = 0;
  static constexpr int MODE_WORD = 1;
  static constexpr int MODE_PUBLIC = -1;
  static constexpr int APPTYPE_PRESCHOOL = 0;
  static constexpr int APPTYPE_PRIMARY = 1;

  // ---- Word lists of the sentence comparison ---------------------------------------------------
  static inline const std::vector<std::string> EXCLUSION_WORD_LIST = {
      "the",  "i",     "we",  "but",  "it",  "he",    "she",  "his",   "is",   "was",     "were",
      "one",  "you",   "we",  "our",  "her", "there", "they", "their", "this", "some",    "aunt",
      "live", "to",    "as",  "of",   "am",  "an",    "in",   "on",    "do",   "did",     "put",
      "let",  "build", "its", "with", "him", "at",    "and",  "air",   "four", "airplane"};
  static inline const std::vector<std::string> FIRST_WORD_LIST = {"she", "his", "her"};

  // ---- Acoustic model ------------------------------------------------------------------------------
  static inline const std::vector<std::string> ACOUSTIC_MODEL_FILE_NAME_LIST = {
      "feat.params", "mdef", "means", "noisedict", "sendump", "transition_matrices", "variances"};

  // ---- Paths and names (every path absolute, "/" between folders) -------------------------------
  // The storage directory + "/SR/".
  static std::string GetRootDir();
  static std::string GetRawFilesFolderDir();
  static std::string GetAMFolderDir(bool appendSlash = true);
  static std::string GetMainDictDir();
  static std::string GetListFileDir(int appType);
  static std::string GetStorageDir(int appType, int level, int unit);
  static std::string GetScoreXMLFileDir(std::string_view userType, std::string_view sOrT, int userID);
  static std::string GetLevelUnitName(int level, int unit);
  static std::string GetWordFileName(std::string_view preFileName, std::string_view word,
                                     std::string_view format);
  static std::string GetSentenceFileName(std::string_view preFileName, std::string_view format);
  static std::string GetWordMP3FileDir(int appType, int level, int unit, int mode,
                                       std::string_view preFileName, std::string_view word);
  static std::string GetSentenceMP3FileDir(int appType, int level, int unit, int mode,
                                           std::string_view fileName);
  static std::string GetSwitchModeName(std::string_view preFileName, int mode, std::string_view word = "");
  static std::string CombineWordsFileName(const std::vector<std::string>& wordsFileNameList);
  static std::string GetDownloadPHPURL(std::string_view url, int mode);
  static std::string GetUploadPHPURL(std::string_view url, int mode);
  static std::string GetUploadScoresPHPURL(std::string_view url, int mode);
  static int GetMaxNumOfUnits(int appType, int level);
  static std::string GetNeedUpdateVersionUnitName(int mode, int unit);
  // "android" when the operating system's description holds "Linux".
  static std::string GetDeviceType();

  // ---- Names from outside ---------------------------------------------------------------------------
  // Whether a text may stand as one segment of a file name: not empty, not
  // "." or "..", and without "/", "\", ":", "&" or a control character.
  static bool IsSafeFileNameSegment(std::string_view name);
  // The score file's path when the user type and the occupation text may be
  // part of its name; "" (traced) when they may not.
  static std::string GetSafeScoreXMLFileDir(std::string_view userType, std::string_view sOrT, int userID);
};

}  // namespace lendora
