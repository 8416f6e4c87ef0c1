/*
 * Keeps two XML documents in step for one unit: the list of words or sentences to practise, with
 * its version, and one user's scores for them. Init comes first, as it chooses user, unit and
 * mode, seeds storage from the installed files and loads both documents. A newer list goes in
 * through UpdateLocalXML, GetMissingFiles then names the files still to be fetched, and
 * UpdateLocalVersion records the version at the end. Score changes are made in memory and written
 * out at once, and the record lists are built by joining the two documents on the entries' ids.
 */
#include "app/sr_manager_package/SRFilesManager.h"

#include <algorithm>
#include <cmath>

#include "app/sr_manager_package/SRGlobal.h"
#include "platform/core/trace.h"
#include "platform/digest/md5.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace storage = platform::storage;
using platform::xml::AttrIs;
using platform::xml::Node;

namespace {

// NaN marks text that holds no number. Testing for it here keeps it from reaching the conversion
// to int.
int int_or(const std::string& text, int fallback) {
  double v = platform::parse_int(text);
  return std::isnan(v) ? fallback : platform::to_int(v);
}

// The first list of `kind` for `unitName` in the document.
Node find_list(const XMLManager& doc, const std::string& kind, const std::string& unitName) {
  // A document that was not read or has no content gives an empty node, so callers need to test
  // only the node.
  if (!doc.xml || doc.xml->empty()) return {};
  return doc.xml->root().first_descendant(kind, AttrIs{SRGlobal::LIST_UNITNAME_ATTR_NAME, unitName});
}

Node find_entry(const Node& list, const std::string& entryName, const std::string& id) {
  if (!list) return {};
  return list.first_descendant(entryName, AttrIs{SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, id});
}

// The names of one kind of list: words or sentences.
struct Kind {
  const std::string& list;   // the list element, in both files
  const std::string& item;   // an entry of the unit list
  const std::string& id;     // its id attribute
  const std::string& entry;  // an entry of the score file
};
// The members are references to the SRGlobal names, so the table holds no copies of them.
const Kind kWords{SRGlobal::LIST_WORD_LIST_NODE_NAME, SRGlobal::LIST_WORD_NODE_NAME,
                  SRGlobal::LIST_WORD_ID_ATTR_NAME, SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME};
const Kind kSentences{SRGlobal::LIST_SENTENCE_LIST_NODE_NAME, SRGlobal::LIST_SENTENCE_NODE_NAME,
                      SRGlobal::LIST_SENTENCE_ID_ATTR_NAME, SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME};
// Every mode other than MODE_WORD is treated as sentences.
const Kind& kind_of(int mode) {
  return mode == SRGlobal::MODE_WORD ? kWords : kSentences;
}

platform::Result<void> refused_score_file() {
  return platform::make_error("the speech score file's name was refused");
}

// A file name built from outside text, or nullopt (traced) when it may not
// name a file.
std::optional<std::string> safe_name(const std::string& name) {
  if (SRGlobal::IsSafeFileNameSegment(name)) return name;
  platform::trace("speech file name refused: " + name);
  return std::nullopt;
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------------------

platform::Result<void> SRFilesManager::Seed() const {
  // Paths relative to the root, the same under the installed folder and under storage. The list
  // file's path contains appType, so Init has to set that before it calls here.
  std::vector<std::string> relative = {
      SRGlobal::MAIN_DICT_FILE_NAME,
      SRGlobal::APP + std::to_string(appType) + "/" + SRGlobal::LIST_FILE_NAME};
  for (const auto& f : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST)
    relative.push_back(SRGlobal::ACOUSTIC_MODEL_FOLDER_NAME + "/" + f);
  for (const auto& r : relative) {
    std::string target = SRGlobal::GetRootDir() + r;
    // Only what is absent gets copied. Without this test each Init would put the installed list
    // back over one that UpdateLocalXML has saved. After a failed copy the next Init carries on
    // with the files still absent.
    if (storage::exists(target)) continue;
    auto copied = storage::copy_file(storage::install_root() + SRGlobal::ROOT_FOLDER_NAME + "/" + r, target);
    if (!copied) return copied;
  }
  return {};
}

platform::Result<void> SRFilesManager::Init(int userID_, int level_, int unit_, int mode_,
                                            const std::string& userType_, int appType_,
                                            const std::string& teacherOrStudent_) {
  userID = userID_;
  level = level_;
  unit = unit_;
  mode = mode_;
  userType = userType_;
  appType = appType_;
  teacherOrStudent = teacherOrStudent_;
  // Both values belong to the former unit. A prefix left standing would win over the one in the
  // new unit's list, and a version left standing would let UpdateLocalVersion write it to the
  // wrong unit.
  prefileName.clear();
  newVersion = -1;
  reqFileNameList.clear();
  if (auto seeded = Seed(); !seeded) return seeded;

  listFileDir_ = SRGlobal::GetListFileDir(appType);
  scoreFileDir_ = SRGlobal::GetSafeScoreXMLFileDir(userType, teacherOrStudent, userID);
  // Fresh documents, so that nothing of a former user or app type shows through when the new file
  // does not exist.
  listXML_ = XMLManager();
  scoreXML_ = XMLManager();
  if (auto read = listXML_.ReadXmlFile(listFileDir_); !read) return read;
  // An empty path means the score file's name was refused. Init still succeeds and scores can be
  // kept in memory, but SaveScores then reports an error.
  if (!scoreFileDir_.empty())
    if (auto read = scoreXML_.ReadXmlFile(scoreFileDir_); !read) return read;

  (mode == SRGlobal::MODE_WORD ? wordList : sentenceList).clear();
  // Later code appends to the root without testing for it, so a root must exist from here on. The
  // file itself appears only with the first save.
  if (!scoreXML_.xml || scoreXML_.xml->empty()) {
    scoreXML_.CreateNewXml();
    scoreXML_.xml->set_root(SRGlobal::SCOREXML_USER_NODE_NAME);
  }
  if (!listXML_.xml || listXML_.xml->empty()) {
    listXML_.CreateNewXml();
    listXML_.xml->set_root(SRGlobal::LIST_LIST_NODE_NAME);
  } else {
    BuildReqFileNameList();
  }
  return {};
}

const std::string& SRFilesManager::ListKind() const {
  return kind_of(mode).list;
}
const std::string& SRFilesManager::ScoreEntryName() const {
  return kind_of(mode).entry;
}
const std::string& SRFilesManager::IdAttribute() const {
  return kind_of(mode).id;
}
std::string SRFilesManager::UnitName() const {
  return SRGlobal::GetLevelUnitName(level, unit);
}
// Takes level and unit as arguments because version checks also look at units other than the
// current one. The kind of list still follows the current mode.
Node SRFilesManager::UnitList(int level_, int unit_) const {
  return find_list(listXML_, ListKind(), SRGlobal::GetLevelUnitName(level_, unit_));
}
Node SRFilesManager::UnitScoreList() const {
  return find_list(scoreXML_, ListKind(), UnitName());
}

// Derives the file names the unit needs from its list. Three words give six names, a grammar and
// an MP3 for each; three sentences give five, one LM and one DICT file for the whole unit and an
// MP3 for each sentence. With no list or no prefix the result is empty, and GetMissingFiles then
// reports nothing.
void SRFilesManager::BuildReqFileNameList() {
  reqFileNameList.clear();
  auto list = UnitList(level, unit);
  // A prefix already set by UpdateLocalXML takes precedence; the list's own is used only after
  // Init has cleared the member.
  if (prefileName.empty() && list) prefileName = list.attr(SRGlobal::LIST_PREFILE_NAME_ATTR_NAME);
  if (prefileName.empty() || !list) return;
  if (mode == SRGlobal::MODE_WORD) {
    for (auto& word : list.elements(SRGlobal::LIST_WORD_NODE_NAME)) {
      std::string text = word.text();
      reqFileNameList.push_back(SRGlobal::GetWordFileName(prefileName, text, SRGlobal::FORMAT_GRAM));
      reqFileNameList.push_back(SRGlobal::GetWordFileName(prefileName, text, SRGlobal::FORMAT_MP3));
    }
  } else {
    reqFileNameList.push_back(SRGlobal::GetSentenceFileName(prefileName, SRGlobal::FORMAT_LM));
    reqFileNameList.push_back(SRGlobal::GetSentenceFileName(prefileName, SRGlobal::FORMAT_DICT));
    for (auto& sentence : list.elements(SRGlobal::LIST_SENTENCE_NODE_NAME))
      reqFileNameList.push_back(platform::md5_hex(sentence.text()) + SRGlobal::FORMAT_MP3);
  }
}

// Looks at the disk on each call, so it can be asked again after downloads. The names come in the
// order of the required list, and a word listed twice is reported twice.
std::vector<std::string> SRFilesManager::GetMissingFiles() const {
  std::vector<std::string> missing;
  std::string folder = SRGlobal::GetStorageDir(appType, level, unit);
  for (const auto& name : reqFileNameList) {
    // A name that may not name a file is never there.
    if (!safe_name(name) || !storage::is_file(folder + name)) missing.push_back(name);
  }
  return missing;
}

// ---- Versions and list replies --------------------------------------------------------

int SRFilesManager::GetLocalFileVersion(int level_, int unit_) const {
  auto list = UnitList(level_, unit_);
  if (!list) return -1;
  auto version = list.attribute(SRGlobal::LIST_VERSION_ATTR_NAME);
  // A missing or unreadable version counts as -1, just like a missing list, so such a unit is
  // older than any version from 0 up.
  return version ? int_or(*version, -1) : -1;
}

void SRFilesManager::ReplaceUnitScores(const std::vector<Node>& nodes) {
  auto root = scoreXML_.xml->root();
  // The old list has to go first: lookups take the first match, and the new list is appended
  // behind it.
  if (auto old = UnitScoreList()) old.remove();
  auto scores = root.append_element(ListKind());
  scores.set_attribute(SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, UnitName());
  for (const auto& node : nodes) {
    auto entry = scores.append_element(ScoreEntryName());
    entry.set_attribute(SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, node.attr(IdAttribute()));
    // The score moves from an attribute of the incoming node to the text of the entry: a node with
    // id 7 and score 2 becomes an entry with id 7 and the text "2". Nothing is saved here; that is
    // left to the callers.
    entry.set_text(node.attr(SRGlobal::XML_SCORE_ATTR_NAME));
  }
}

platform::Result<void> SRFilesManager::UpdateLocalXML(std::vector<Node> newNodesList, int version,
                                                      const std::string& prefileName_) {
  // Read before the old list is removed, since the version is stored in that list. A version that
  // is not newer leaves both documents untouched and counts as success.
  int local = GetLocalFileVersion(level, unit);
  if (version <= local) return {};
  newVersion = version;
  prefileName = prefileName_;

  auto root = listXML_.xml->root();
  if (auto old = UnitList(level, unit)) old.remove();
  auto list = root.append_element(ListKind());
  list.set_attribute(SRGlobal::LIST_UNITNAME_ATTR_NAME, UnitName());
  list.set_attribute(SRGlobal::LIST_PREFILE_NAME_ATTR_NAME, prefileName);
  // The new version is recorded only once the recogniser runs on the new files.
  list.set_attribute(SRGlobal::LIST_VERSION_ATTR_NAME, std::to_string(local));

  // Must run before the loop below, which strips the score attribute from these same nodes as they
  // become list items.
  ReplaceUnitScores(newNodesList);
  const std::string& itemName =
      mode == SRGlobal::MODE_WORD ? SRGlobal::LIST_WORD_NODE_NAME : SRGlobal::LIST_SENTENCE_NODE_NAME;
  for (auto& node : newNodesList) {
    node.remove_attribute(SRGlobal::XML_SCORE_ATTR_NAME);
    node.set_name(itemName);
    list.append_move(node);
  }
  // Both saves are tried even if the first fails, and the required names are rebuilt either way.
  // When both fail, the score file's error is the one returned.
  auto saved = SaveScores();
  auto listed = SaveList();
  BuildReqFileNameList();
  if (!saved) return saved;
  return listed;
}

platform::Result<void> SRFilesManager::UpdateScore(const std::vector<Node>& newNodesList) {
  ReplaceUnitScores(newNodesList);
  return SaveScores();
}

platform::Result<void> SRFilesManager::UpdateLocalVersion() {
  // newVersion is positive only after UpdateLocalXML has accepted a newer list since Init;
  // otherwise there is nothing to record and the call succeeds without writing.
  if (newVersion <= 0) return {};
  auto list = UnitList(level, unit);
  if (!list) return {};
  list.set_attribute(SRGlobal::LIST_VERSION_ATTR_NAME, std::to_string(newVersion));
  return SaveList();
}

// Element 0 of the array belongs to unit 1. With {2, 5, 1} against local versions 2, 4 and none,
// units 2 and 3 are named. Units beyond the end of the array are not reported.
std::vector<std::string> SRFilesManager::GetVersionsArrayCompareResult(
    const std::vector<int>& versionsArray) const {
  std::vector<std::string> out;
  int count = SRGlobal::GetMaxNumOfUnits(appType, level);
  for (int u = 1; u <= count && static_cast<size_t>(u) <= versionsArray.size(); ++u)
    if (GetLocalFileVersion(level, u) < versionsArray[static_cast<size_t>(u - 1)])
      out.push_back(SRGlobal::GetNeedUpdateVersionUnitName(mode, u));
  return out;
}

// ---- Records ------------------------------------------------------------------------------

platform::Array SRFilesManager::GetWordList() const {
  // Words are split by score, 0 for untried, 4 for wrong and the rest for said, and returned in
  // that order of groups.
  std::vector<platform::RecordRef> untried, wrong, said;
  auto list = find_list(listXML_, SRGlobal::LIST_WORD_LIST_NODE_NAME, UnitName());
  auto scores = find_list(scoreXML_, SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, UnitName());
  if (list) {
    for (auto& word : list.elements(SRGlobal::LIST_WORD_NODE_NAME)) {
      std::string text = word.text();
      std::string id = word.attr(SRGlobal::LIST_WORD_ID_ATTR_NAME);
      auto entry = find_entry(scores, SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME, id);
      // A word without an entry, or with one whose text is no number, counts as 0 and so as
      // untried.
      int score = entry ? int_or(entry.text(), 0) : 0;
      auto file = safe_name(SRGlobal::GetWordFileName(prefileName, text, SRGlobal::FORMAT_MP3));
      auto record =
          platform::make_record({{SRGlobal::OBJ_CONTENT_PROPERTY_NAME, text},
                                 {SRGlobal::OBJ_ID_PROPERTY_NAME, id},
                                 {SRGlobal::OBJ_VODIR_PROPERTY_NAME,
                                  file ? SRGlobal::GetStorageDir(appType, level, unit) + *file : ""},
                                 {SRGlobal::OBJ_SCORE_PROPERTY_NAME, score}});
      (score == 0 ? untried : score == 4 ? wrong : said).push_back(record);
    }
  }
  auto by_text = [](const platform::RecordRef& a, const platform::RecordRef& b) {
    return a->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text() <
           b->get(SRGlobal::OBJ_CONTENT_PROPERTY_NAME).text();
  };
  std::stable_sort(untried.begin(), untried.end(), by_text);
  std::stable_sort(wrong.begin(), wrong.end(), by_text);
  // Scores compared as decimal text, as they are stored (1 to 3 here).
  std::stable_sort(said.begin(), said.end(), [](const platform::RecordRef& a, const platform::RecordRef& b) {
    // Highest score first. The sort is stable, so words with equal scores stay in list order: a1,
    // b3, c1, d2 becomes b3, d2, a1, c1.
    return a->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text() >
           b->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text();
  });
  platform::Array out;
  for (auto* group : {&untried, &wrong, &said})
    for (auto& r : *group) out.emplace_back(r);
  return out;
}

// Keeps the order of the unit list, without the grouping used for words. Scores are passed on as
// stored text here, whereas word records carry an int.
platform::Array SRFilesManager::GetSentenceList() const {
  platform::Array out;
  auto list = find_list(listXML_, SRGlobal::LIST_SENTENCE_LIST_NODE_NAME, UnitName());
  auto scores = find_list(scoreXML_, SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME, UnitName());
  if (!list) return out;
  for (auto& sentence : list.elements(SRGlobal::LIST_SENTENCE_NODE_NAME)) {
    std::string text = sentence.text();
    std::string id = sentence.attr(SRGlobal::LIST_SENTENCE_ID_ATTR_NAME);
    auto entry = find_entry(scores, SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME, id);
    out.emplace_back(platform::make_record(
        {{SRGlobal::OBJ_CONTENT_PROPERTY_NAME, text},
         {SRGlobal::OBJ_ID_PROPERTY_NAME, id},
         {SRGlobal::OBJ_VODIR_PROPERTY_NAME,
          SRGlobal::GetSentenceMP3FileDir(appType, level, unit, mode, platform::md5_hex(text))},
         {SRGlobal::OBJ_SCORE_PROPERTY_NAME, entry ? entry.text() : "0"},
         {SRGlobal::OBJ_PERCENT_PROPERTY_NAME,
          entry ? entry.attr(SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME) : "0"}}));
  }
  return out;
}

// ---- Scores ---------------------------------------------------------------------------------

Node SRFilesManager::ScoreEntryToUpdate(int kindMode, int id) {
  // Goes by the kind passed in and not by the current mode, so a word score can be set while the
  // manager is in sentence mode.
  const Kind& kind = kind_of(kindMode);
  std::string key = std::to_string(id);
  auto scores = find_list(scoreXML_, kind.list, UnitName());
  if (auto entry = find_entry(scores, kind.entry, key)) return entry;
  auto unitList = find_list(listXML_, kind.list, UnitName());
  // An id that the unit list does not know gets no entry. This test comes before the score list is
  // created, so an unknown id leaves the document unchanged.
  if (!unitList || !unitList.first_descendant(kind.item, AttrIs{kind.id, key})) return {};
  if (!scores) {
    scores = scoreXML_.xml->root().append_element(kind.list);
    scores.set_attribute(SRGlobal::SCOREXML_UNITNAME_ATTR_NAME, UnitName());
  }
  auto entry = scores.append_element(kind.entry);
  entry.set_attribute(SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME, key);
  return entry;
}

platform::Result<void> SRFilesManager::UpdateWordScore(int id, int score) {
  auto entry = ScoreEntryToUpdate(SRGlobal::MODE_WORD, id);
  // An unknown id is not an error: nothing is changed or saved, and the call succeeds.
  if (!entry) return {};
  entry.set_text(std::to_string(score));
  return SaveScores();
}

platform::Result<void> SRFilesManager::UpdateSentenceScore(int id, int score, int percent) {
  auto entry = ScoreEntryToUpdate(SRGlobal::MODE_SENTENCE, id);
  if (!entry) return {};
  entry.set_text(std::to_string(score));
  entry.set_attribute(SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME, std::to_string(percent));
  return SaveScores();
}

platform::Result<void> SRFilesManager::ClearAllWordScoreInThisUnit() {
  // Entries are set to "0" and not removed, which puts the words back among the untried in
  // GetWordList. The file is written even when the unit has no scores yet.
  if (auto list = find_list(scoreXML_, SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, UnitName()))
    for (auto& entry : list.elements(SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME)) entry.set_text("0");
  return SaveScores();
}

platform::Result<void> SRFilesManager::ClearAllSentenceScoreInThisUnit() {
  if (auto list = find_list(scoreXML_, SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME, UnitName()))
    for (auto& entry : list.elements(SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME)) entry.set_text("0");
  return SaveScores();
}

platform::Result<void> SRFilesManager::SaveScores() const {
  // Scores changed in memory stay there when the name was refused; the caller learns of it only
  // through this error.
  if (scoreFileDir_.empty()) return refused_score_file();
  return scoreXML_.SaveFile(scoreFileDir_);
}

platform::Result<void> SRFilesManager::SaveList() const {
  return listXML_.SaveFile(listFileDir_);
}

// Static, and reads its own copy of the saved file, so no Init is needed. Word records of all
// units come first, then the sentence records, which alone carry a percentage. A refused name, a
// failed read and a missing file all give an empty array.
platform::Array SRFilesManager::GetAllScoresInALevel(int level, int userID, const std::string& userType,
                                                     int appType, const std::string& teacherOrStudent) {
  platform::Array out;
  std::string path = SRGlobal::GetSafeScoreXMLFileDir(userType, teacherOrStudent, userID);
  if (path.empty()) return out;
  XMLManager scores;
  if (auto read = scores.ReadXmlFile(path); !read) {
    platform::trace("speech scores: " + read.error_text());
    return out;
  }
  if (!scores.IsFileExists()) return out;
  int count = SRGlobal::GetMaxNumOfUnits(appType, level);
  for (int u = 1; u <= count; ++u) {
    auto list =
        find_list(scores, SRGlobal::SCOREXML_WORD_LIST_NODE_NAME, SRGlobal::GetLevelUnitName(level, u));
    if (!list) continue;
    for (auto& e : list.elements(SRGlobal::SCOREXML_WORD_SCORE_NODE_NAME))
      out.emplace_back(platform::make_record(
          {{SRGlobal::OBJ_ID_PROPERTY_NAME, e.attr(SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME)},
           {SRGlobal::OBJ_SCORE_PROPERTY_NAME, e.text()}}));
  }
  for (int u = 1; u <= count; ++u) {
    auto list =
        find_list(scores, SRGlobal::SCOREXML_SENTENCE_LIST_NODE_NAME, SRGlobal::GetLevelUnitName(level, u));
    if (!list) continue;
    for (auto& e : list.elements(SRGlobal::SCOREXML_SENTENCE_SCORE_NODE_NAME))
      out.emplace_back(platform::make_record(
          {{SRGlobal::OBJ_ID_PROPERTY_NAME, e.attr(SRGlobal::SCOREXML_SCORE_ID_ATTR_NAME)},
           {SRGlobal::OBJ_SCORE_PROPERTY_NAME, e.text()},
           {SRGlobal::OBJ_PERCENT_PROPERTY_NAME, e.attr(SRGlobal::SCOREXML_SENTENCE_PERCENT_ATTR_NAME)}}));
  }
  return out;
}

}  // namespace lendora
