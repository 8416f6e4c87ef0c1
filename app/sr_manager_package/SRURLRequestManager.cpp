/*
 * Unit requests and score posts both go out as form posts through post(), and the outcome comes
 * back later in a callback. A good unit reply is parsed into replyXML_, and the getters read from
 * that document on each call, so they answer for the last successful fetch. LoadUnit and
 * UploadAllScore also store the caller's identifiers, and later calls lean on them: the prefix
 * getter picks its element by the stored mode, and UploadScore sends the stored user id. The
 * instance callbacks hold only a weak pointer, so a reply that arrives after the manager is gone
 * reports nothing.
 */
#include "app/sr_manager_package/SRURLRequestManager.h"

#include <cmath>

#include "app/main.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "app/sr_manager_package/request_failure.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"

namespace lendora {

namespace {

using platform::net::Fields;

// The text after the last "/" (all of it when there is none), and the text
// up to and including that "/".
std::string after_last_slash(const std::string& text) {
  size_t at = text.rfind('/');
  return at == std::string::npos ? text : text.substr(at + 1);
}
// Together with after_last_slash this splits a text without loss: "a/b.zip" gives "a/" and
// "b.zip", "a/" gives "a/" and "", and "b.zip" gives "" and "b.zip". The zip address and zip name
// getters rely on the two pieces joining back into the original.
std::string through_last_slash(const std::string& text) {
  size_t at = text.rfind('/');
  return at == std::string::npos ? std::string() : text.substr(0, at + 1);
}

// The caller chooses what a null value turns into, because the score lists need "" for some
// columns and "0" for another.
std::string list_text(const platform::Record& record, const std::string& key, const std::string& absent) {
  const auto& v = record.get(key);
  return v.is_nullish() ? absent : v.text();
}

// A request that cannot be sent at all is answered like one that failed to
// start, after the caller has returned.
platform::net::RequestRef post(const std::string& address, const Fields& fields,
                               platform::net::TextCallback done) {
  // The error is posted to the runtime rather than passed to done at once, so a caller never sees
  // its callback run before this function returns. The request handed back is null in this case.
  if (!platform::net::Http::has_current()) {
    auto error = platform::net::transport_error(platform::net::failure::cannot_start, "no HTTP client");
    platform::Runtime::current().post([done = std::move(done), error] { done(error); });
    return nullptr;
  }
  return platform::net::Http::current().post_form(address, fields, std::move(done));
}

}  // namespace

// ---- Fetch ------------------------------------------------------------------------------

SRURLRequestManager::UnitReply SRURLRequestManager::ParseUnitReply(const std::string& text) {
  // A cheap test that comes before parsing: a plain text or HTML error page without "xml" anywhere
  // in it is refused here. Both refusals carry the same code, so only the text tells them apart.
  if (text.find("xml") == std::string::npos)
    return platform::make_error("the reply is not data", ManagerEvent::CODE_FAILED_TO_GET_DATA);
  auto doc = platform::xml::Document::parse(text);
  if (!doc || doc->empty())
    return platform::make_error("the reply is not well-formed: " + doc.error_text(),
                                ManagerEvent::CODE_FAILED_TO_GET_DATA);
  return std::move(doc).value();
}

// Static and free of instance state, so it can be used without a manager. done receives either a
// parsed document or an error that already carries the code to report; callers need no mapping of
// their own.
platform::net::RequestRef SRURLRequestManager::SendUnitRequest(
    int mode, const std::string& url, const std::string& userName, int userID, const std::string& userType,
    const std::string& teacherOrStudent, int bookID, int activityID, std::function<void(UnitReply)> done) {
  Fields fields = {{SRGlobal::PHP_LENDORA_USER_NAME_VAR_NAME, userName},
                   {SRGlobal::PHP_LENDORA_USER_ID_VAR_NAME, std::to_string(userID)},
                   {SRGlobal::PHP_USER_TYPE_VAR_NAME, userType},
                   {SRGlobal::PHP_LENDORA_T_OR_S_VAR_NAME, teacherOrStudent},
                   {SRGlobal::PHP_LENDORA_BOOK_ID_VAR_NAME, std::to_string(bookID)},
                   {SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityID)}};
  return post(SRGlobal::GetDownloadPHPURL(url, mode), fields,
              [done = std::move(done)](platform::Result<std::string> reply) {
                if (!reply) {
                  platform::trace("speech list request failed: " + reply.error_text());
                  // The transfer error is translated to a status code here, with the download
                  // variant of "disconnected" passed in; PostScores passes the upload variant
                  // instead.
                  int32_t code =
                      TransferFailureCode(reply.error(), ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD);
                  return done(platform::make_error(reply.error_text(), code));
                }
                platform::trace(*reply);
                auto parsed = ParseUnitReply(*reply);
                if (!parsed) platform::trace("speech list reply refused: " + parsed.error_text());
                done(std::move(parsed));
              });
}

// The arguments are remembered before the request is sent, so mode_ and userID_ already describe
// the new unit while replyXML_ still holds the previous reply. A failed fetch leaves that older
// document in place, so read the getters only after TYPE_COMPLETE. The object must be owned by a
// shared_ptr, otherwise the weak pointer is empty and the reply is dropped.
void SRURLRequestManager::LoadUnit(int level, int unit, int mode, int userID, int activityID,
                                   const std::string& userType, const std::string& url, int appType,
                                   const std::string& userName, const std::string& teacherOrStudent,
                                   int bookID) {
  Remember(level, unit, mode, userID, activityID, userType, appType);
  std::weak_ptr<SRURLRequestManager> weak = weak_from_this();
  SendUnitRequest(mode, url, userName, userID, userType, teacherOrStudent, bookID, activityID,
                  [weak](UnitReply reply) {
                    auto self = weak.lock();
                    if (!self) return;
                    if (!reply) return self->ReportError(reply.error().code, reply.error().text);
                    // Stored before the event goes out, because a listener may call the getters
                    // from inside its TYPE_COMPLETE handler.
                    self->replyXML_ = std::move(reply).value();
                    self->Report(ManagerEvent::TYPE_COMPLETE);
                  });
  main::GetChildren(SRGlobal::GetRootDir());
}

// The root is compared by name first, then its descendants are searched, and the first match wins.
// No reply, no root and no such element all give "", so callers cannot tell these apart.
std::string SRURLRequestManager::FirstText(const std::string& element) const {
  if (!replyXML_) return "";
  auto root = replyXML_->root();
  if (!root) return "";
  auto node = root.name() == element ? root : root.first_descendant(element);
  return node ? node.text() : std::string();
}

// In word mode the prefix is an element's whole text; in any other mode it is the last part of the
// sentence file path, so "files/l1/u2" gives "u2".
std::string SRURLRequestManager::GetPrefileName() const {
  if (mode_ == SRGlobal::MODE_WORD) return FirstText(SRGlobal::XML_UNIT_NAME_NODE_NAME);
  return after_last_slash(FirstText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME));
}

// Gives an empty vector before the first successful fetch, so callers can loop over it without a
// check.
std::vector<platform::xml::Node> SRURLRequestManager::GetXMLNodeList() const {
  std::vector<platform::xml::Node> out;
  if (!replyXML_ || replyXML_->empty()) return out;
  // Copies in a document of their own, so the caller may move them anywhere.
  platform::xml::Document copies;
  auto holder = copies.set_root("nodes");
  for (auto& node : replyXML_->root().descendants(SRGlobal::XML_NODE_NODE_NAME))
    out.push_back(holder.append_copy(node));
  return out;
}

std::string SRURLRequestManager::GetWordZipFileName() const {
  return after_last_slash(FirstText(SRGlobal::XML_ZIP_FILE_NODE_NAME));
}

std::string SRURLRequestManager::GetWordZipFileURL() const {
  return through_last_slash(FirstText(SRGlobal::XML_ZIP_FILE_NODE_NAME));
}

// The sentence element holds a path without the zip ending, unlike the word one, so the ending is
// added here: "files/l1/u2" gives "u2" plus FORMAT_ZIP. If the element is absent the result is
// FORMAT_ZIP alone, not an empty text.
std::string SRURLRequestManager::GetSentenceZipFileName() const {
  return after_last_slash(FirstText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME)) + SRGlobal::FORMAT_ZIP;
}

std::string SRURLRequestManager::GetSentenceFileURL() const {
  return through_last_slash(FirstText(SRGlobal::XML_SENTENCE_EXTFILE_NODE_NAME));
}

// Text that does not parse as a number comes back as NaN, which must be caught before the
// conversion to int; it counts as version 0.
int SRURLRequestManager::GetVersion() const {
  double v = platform::parse_int(FirstText(SRGlobal::XML_VERSION_NODE_NAME));
  return std::isnan(v) ? 0 : platform::to_int(v);
}

void SRURLRequestManager::Remember(int level, int unit, int mode, int userID, int activityID,
                                   const std::string& userType, int appType) {
  level_ = level;
  unit_ = unit;
  mode_ = mode;
  userID_ = userID;
  activityID_ = activityID;
  userType_ = userType;
  appType_ = appType;
}

// ---- Scores -----------------------------------------------------------------------------

void SRURLRequestManager::PostScores(int mode, const std::string& url, Fields fields) {
  // A successful post raises no event, so listeners hear only of failures. A failure is traced
  // even when the manager is already gone, but reported only while it lives.
  std::weak_ptr<SRURLRequestManager> weak = weak_from_this();
  post(SRGlobal::GetUploadPHPURL(url, mode), fields, [weak](platform::Result<std::string> reply) {
    if (reply) return;  // the reply is not read
    platform::trace("speech score post failed: " + reply.error_text());
    auto self = weak.lock();
    if (!self) return;
    int32_t code = TransferFailureCode(reply.error(), ManagerEvent::CODE_DISCONNECTED_FOR_UPLOAD);
    self->ReportError(code, reply.error_text());
  });
}

// The user id is not a parameter: the one stored by the last LoadUnit or UploadAllScore is sent,
// which is 0 before either has run. The unnamed int is the app type, which is not sent. Nothing is
// remembered here, so mode_ keeps its value even if another mode is passed.
void SRURLRequestManager::UploadScore(int score, int id, int mode, const std::string& url,
                                      const std::string& userType, int, const std::string& userName,
                                      const std::string& teacherOrStudent, int activityId, int percent) {
  PostScores(mode, url,
             {{SRGlobal::PHP_LENDORA_USER_NAME_VAR_NAME, userName},
              {SRGlobal::PHP_LENDORA_USER_ID_VAR_NAME, std::to_string(userID_)},
              {SRGlobal::PHP_USER_TYPE_VAR_NAME, userType},
              {SRGlobal::PHP_LENDORA_T_OR_S_VAR_NAME, teacherOrStudent},
              {SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityId)},
              {SRGlobal::PHP_WORD_AND_SENTENCE_ID_VAR_NAME, std::to_string(id)},
              {SRGlobal::PHP_SCORE_VAR_NAME, std::to_string(score)},
              {SRGlobal::PHP_PERCENT_VAR_NAME, std::to_string(percent)}});
}

// Of the two similar parameters, activityID is only remembered, while activityId is the one
// posted. An empty list is still posted, with three empty texts.
void SRURLRequestManager::UploadAllScore(int level, int unit, int mode, int userID, int activityID,
                                         const std::string& userType, const platform::Array& List,
                                         const std::string& url, int appType, const std::string& userName,
                                         const std::string& teacherOrStudent, int activityId) {
  // Three comma-separated columns that match by position, so every entry must add one slot to
  // each, even an entry that is no record. Ids 4 and 5, where 5 has a null score and neither has a
  // percentage, give "4,5", "80," and "0,0" for a first score of 80.
  std::string ids, scores, percents;
  for (size_t i = 0; i < List.size(); ++i) {
    auto record = List[i].record();
    std::string sep = i ? "," : "";
    ids += sep + (record ? list_text(*record, SRGlobal::OBJ_ID_PROPERTY_NAME, "") : "");
    scores += sep + (record ? list_text(*record, SRGlobal::OBJ_SCORE_PROPERTY_NAME, "") : "");
    // A word record has no percentage: "0"; a sentence never said here: "".
    percents += sep + (record ? list_text(*record, SRGlobal::OBJ_PERCENT_PROPERTY_NAME, "0") : "0");
  }
  Remember(level, unit, mode, userID, activityID, userType, appType);
  PostScores(mode, url,
             {{SRGlobal::PHP_LENDORA_USER_NAME_VAR_NAME, userName},
              {SRGlobal::PHP_LENDORA_USER_ID_VAR_NAME, std::to_string(userID)},
              {SRGlobal::PHP_USER_TYPE_VAR_NAME, userType},
              {SRGlobal::PHP_LENDORA_T_OR_S_VAR_NAME, teacherOrStudent},
              {SRGlobal::PHP_ACTIVITY_ID_VAR_NAME, std::to_string(activityId)},
              {SRGlobal::PHP_WORD_AND_SENTENCE_ID_VAR_NAME, ids},
              {SRGlobal::PHP_SCORE_VAR_NAME, scores},
              {SRGlobal::PHP_PERCENT_VAR_NAME, percents}});
}

}  // namespace lendora
