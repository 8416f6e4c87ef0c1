// The speech module's stored data: the shared speech files copied from the
// install directory where missing, the unit lists SR/app<N>/SRList.xml and
// the per-user score file SR/SRScore<type><occupation><id>.xml, a unit's
// required and missing files, the word and sentence records the practice
// screens show, and every score change.
//
// One manager serves one run of the speech manager (Init to its shutdown)
// and holds both documents in memory; every change rewrites the whole file
// at once. Failures come back as values and leave the stored file as it was.
//
// A unit's scores are looked up and stored within that unit's own list of
// the manager's kind, never in another unit's: ids need not be unique across
// units. A word or sentence of the unit's list that has no score entry gets
// one when it is first scored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/XMLManager.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace lendora {

class SRFilesManager {
 public:
  platform::Result<void> Init(int userID, int level, int unit, int mode, const std::string& userType,
                              int appType, const std::string& teacherOrStudent);

  // -1 when the unit's list of this kind, or its version, is absent.
  int GetLocalFileVersion(int level, int unit) const;
  platform::Result<void> UpdateLocalXML(std::vector<platform::xml::Node> newNodesList, int version,
                                        const std::string& prefileName);
  platform::Result<void> UpdateScore(const std::vector<platform::xml::Node>& newNodesList);
  platform::Array GetWordList() const;
  platform::Array GetSentenceList() const;
  const std::vector<std::string>& GetReqFileNameList() const { return reqFileNameList; }
  std::vector<std::string> GetMissingFiles() const;
  const std::string& GetPrefileName() const { return prefileName; }
  platform::Result<void> UpdateWordScore(int id, int score);
  platform::Result<void> UpdateSentenceScore(int id, int score, int percent = 0);
  platform::Result<void> ClearAllWordScoreInThisUnit();
  platform::Result<void> ClearAllSentenceScoreInThisUnit();
  platform::Result<void> UpdateLocalVersion();
  std::vector<std::string> GetVersionsArrayCompareResult(const std::vector<int>& versionsArray) const;

  // Every stored score of a level's units: word records ("id", "score") of
  // units 1 to the level's unit count, then sentence records ("id", "score",
  // "percent"). Empty without a score file, or when its name is refused.
  static platform::Array GetAllScoresInALevel(int level, int userID, const std::string& userType, int appType,
                                              const std::string& teacherOrStudent);

  // The documents as held (tests read them).
  const XMLManager& listXML() const { return listXML_; }
  const XMLManager& scoreXML() const { return scoreXML_; }

 private:
  platform::Result<void> Seed() const;
  void BuildReqFileNameList();
  const std::string& ListKind() const;
  const std::string& ScoreEntryName() const;
  const std::string& IdAttribute() const;
  platform::xml::Node UnitList(int level, int unit) const;
  platform::xml::Node UnitScoreList() const;
  // The entry of `id` in the unit's score list of that kind (mode), made
  // (with the list where there is none) when the unit's list names the id;
  // empty when it does not.
  platform::xml::Node ScoreEntryToUpdate(int kindMode, int id);
  void ReplaceUnitScores(const std::vector<platform::xml::Node>& nodes);
  platform::Result<void> SaveScores() const;
  platform::Result<void> SaveList() const;
  std::string UnitName() const;

  int userID = 0;
  int level = 0;
  int unit = 0;
  int mode = 0;
  std::string userType;
  int appType = 0;
  std::string teacherOrStudent;

  XMLManager listXML_;
  XMLManager scoreXML_;
  std::string listFileDir_;
  std::string scoreFileDir_;  // "" when the user's values may not name a file
  std::string prefileName;
  int newVersion = -1;
  std::vector<std::string> reqFileNameList;
  // Emptied by Init for its mode; nothing reads them.
  platform::Array wordList;
  platform::Array sentenceList;
};

}  // namespace lendora
