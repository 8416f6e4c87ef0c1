#include "app/ManagerEvent.h"

#include <vector>

#include "platform/core/value.h"

namespace lendora {

ManagerEvent::ManagerEvent(std::string METype, int32_t MECode, std::string MEData)
    : _METype(std::move(METype)), _MECode(MECode), MEData(std::move(MEData)) {}

void ManagerEvent::InitWithStatusEvent(std::string_view status_code, std::string_view status_level) {
  _METype = std::string(status_code);
  std::vector<std::string_view> parts;
  std::string_view rest = status_level;
  for (;;) {
    size_t at = rest.find(CODE_DATA_SPLIT_SYMBAL);
    if (at == std::string_view::npos) {
      parts.push_back(rest);
      break;
    }
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + CODE_DATA_SPLIT_SYMBAL.size());
  }
  if (parts.size() >= 2) {
    _MECode = platform::to_int(platform::parse_int(parts[0]));
    MEData = std::string(parts[1]);
  } else {
    MEData = std::string(status_level);
  }
}

std::string ManagerEvent::MEMessage() const {
  switch (_MECode) {
    case CODE_DISCONNECTED_FOR_DOWNLOAD:
      return "Failed to connect to the server, can't download required files";
    case CODE_DISCONNECTED_FOR_UPLOAD:
      return "Failed to connect to the server, can't upload data";
    case CODE_FILE_MISSING:
      return MEData.empty() ? "A file is Missing" : "File or Directory: " + MEData + " doesn't exists";
    case CODE_ZIP_FILE_EMPTY:
      return MEData.empty() ? "The zip file is empty" : "Zip file: " + MEData + "is empty";
    case CODE_NOT_ENOUGH_SPACE:
      return "Don't have enough space to save file";
    case CODE_UNZIP_IN_PORGRESS:
      return "Unzip in progress, can't open another zip file now";
    case CODE_DOWNLOAD_IN_PORGRESS:
      return "Some other files is downloading now, can't start a new download task now";
    case CODE_FAILED_TO_GET_DATA:
      return "Failed to get data from server";
    case CODE_MIC_ACCESS_FAILED:
      return "Failed to access micphone";
    default:
      return MEData;
  }
}

}  // namespace lendora
