// The client of the speech server: fetches a unit's word or sentence list
// with the child's scores, reads what the speech manager needs of the reply
// (file prefix, zip name and address, version, list entries), and posts word
// and sentence scores one at a time or as a whole list.
//
// The unit request and the reading of its reply are also what the level-pack
// loader sends and reads when it fills the score file (SendUnitRequest).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ManagerEventDispatcher.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/net/http.h"
#include "platform/xml/xml.h"

namespace lendora {

class SRURLRequestManager : public ManagerEventDispatcher,
                            public std::enable_shared_from_this<SRURLRequestManager> {
 public:
  // ---- Fetch ----------------------------------------------------------------------
  void LoadUnit(int level, int unit, int mode, int userID, int activityID, const std::string& userType,
                const std::string& url, int appType, const std::string& userName,
                const std::string& teacherOrStudent, int bookID);

  // Over the last parsed reply; empty texts and version 0 before one, and
  // for an element the reply does not hold.
  std::string GetPrefileName() const;
  std::vector<platform::xml::Node> GetXMLNodeList() const;
  std::string GetWordZipFileName() const;
  std::string GetWordZipFileURL() const;
  std::string GetSentenceZipFileName() const;
  std::string GetSentenceFileURL() const;
  int GetVersion() const;

  // ---- Scores ---------------------------------------------------------------------
  void UploadScore(int score, int id, int mode, const std::string& url, const std::string& userType,
                   int appType, const std::string& userName, const std::string& teacherOrStudent,
                   int activityId, int percent = 0);
  void UploadAllScore(int level, int unit, int mode, int userID, int activityID, const std::string& userType,
                      const platform::Array& List, const std::string& url, int appType,
                      const std::string& userName, const std::string& teacherOrStudent, int activityId);

  // ---- The unit request, shared with the level-pack loader -------------------------------
  // The reply read as data: the document, or an error whose code is the
  // status code to report (101 no connection, 10501 not data, 1 the request
  // could not start) and whose text is the failure's.
  using UnitReply = platform::Result<platform::xml::Document>;
  static platform::net::RequestRef SendUnitRequest(int mode, const std::string& url,
                                                   const std::string& userName, int userID,
                                                   const std::string& userType,
                                                   const std::string& teacherOrStudent, int bookID,
                                                   int activityID, std::function<void(UnitReply)> done);
  // A reply text as data: it must hold "xml" and be well-formed XML.
  static UnitReply ParseUnitReply(const std::string& text);

  // What the last LoadUnit or UploadAllScore was given.
  int mode() const { return mode_; }

 private:
  std::string FirstText(const std::string& element) const;
  void Remember(int level, int unit, int mode, int userID, int activityID, const std::string& userType,
                int appType);
  void PostScores(int mode, const std::string& url, platform::net::Fields fields);

  int level_ = 0;
  int unit_ = 0;
  int mode_ = 0;
  int userID_ = 0;  // the account id; 0 until a LoadUnit or UploadAllScore
  int activityID_ = 0;
  std::string userType_;
  int appType_ = 0;
  std::optional<platform::xml::Document> replyXML_;
};

}  // namespace lendora
