// The one status event through which managers and arcade games report to
// their owner: a type word, a numeric code and a data text. Failures carry
// "ERROR" and a code, for which the event offers a fixed English message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lendora {

class ManagerEvent {
 public:
  static inline const std::string STATUS = "status";
  static inline const std::string CODE_DATA_SPLIT_SYMBAL = "|&|";

  static inline const std::string TYPE_INITIALIZED = "INITIALIZED";
  static inline const std::string TYPE_ON_PROGRESS = "ON_PROGRESS";
  static inline const std::string TYPE_COMPLETE = "COMPLETE";
  static inline const std::string TYPE_ERROR = "ERROR";
  static inline const std::string TYPE_ON_RESULT = "ON_RESULT";
  static inline const std::string TYPE_ON_PARTIAL_RESULT = "ON_PARTIAL_RESULT";
  static inline const std::string TYPE_NOT_RECOGNIZED = "NOT_RECOGNIZED";
  static inline const std::string TYPE_LISTENING_STARTED = "LISTENING_STARTED";
  static inline const std::string TYPE_LISTENING_STOPPED = "LISTENING_STOPPED";
  static inline const std::string TYPE_TIME_OUT = "TIME_OUT";
  static inline const std::string TYPE_ON_DESTROY = "ON_DESTROY";

  static constexpr int32_t CODE_NONE = 0;
  static constexpr int32_t CODE_THROW_ERROR = 1;
  static constexpr int32_t CODE_DISCONNECTED_FOR_DOWNLOAD = 101;
  static constexpr int32_t CODE_DISCONNECTED_FOR_UPLOAD = 102;
  static constexpr int32_t CODE_FILE_MISSING = 201;
  static constexpr int32_t CODE_ZIP_FILE_EMPTY = 202;
  static constexpr int32_t CODE_NOT_ENOUGH_SPACE = 203;
  static constexpr int32_t CODE_NODE_NOT_FOUND = 301;
  static constexpr int32_t CODE_ATTRIBUTE_NOT_FOUND = 302;
  static constexpr int32_t CODE_UNZIP_IN_PORGRESS = 10301;
  static constexpr int32_t CODE_DOWNLOAD_IN_PORGRESS = 10302;
  static constexpr int32_t CODE_FAILED_TO_GET_DATA = 10501;
  static constexpr int32_t CODE_MIC_ACCESS_FAILED = 10601;

  explicit ManagerEvent(std::string METype = "", int32_t MECode = 0, std::string MEData = "");

  // The event type of every ManagerEvent: owners subscribe to "status".
  const std::string& type() const { return STATUS; }
  bool bubbles() const { return false; }
  bool cancelable() const { return false; }

  // Fills an event made with no arguments from a status event of the speech
  // extension: its code text becomes the type word, and its level text holds
  // either the data alone or "<code>|&|<data>".
  void InitWithStatusEvent(std::string_view status_code, std::string_view status_level);

  const std::string& METype() const { return _METype; }
  int32_t MECode() const { return _MECode; }
  std::string MEMessage() const;

  std::shared_ptr<ManagerEvent> clone() const { return std::make_shared<ManagerEvent>(*this); }

 private:
  std::string _METype;
  int32_t _MECode;
  std::string MEData;
};

}  // namespace lendora
