// A small keeper of one XML document: reads it from a file, finds nodes by
// element name with an optional attribute condition, adds and removes nodes
// and writes the document back whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/xml/xml.h"

namespace lendora {

class XMLManager {
 public:
  explicit XMLManager(const std::string& fileDir = "");
  virtual ~XMLManager() = default;

  // Missing file: not an error, the document stays as it was. A file that
  // cannot be read or parsed: the error, and the document stays as it was.
  platform::Result<void> ReadXmlFile(const std::string& fileDir);
  void CreateNewXml();
  bool IsFileExists() const { return isFileExist; }

  // An empty attrName or condition means no condition.
  std::optional<std::vector<platform::xml::Node>> GetNodes(const std::string& nodeName,
                                                           const std::string& attrName = "",
                                                           const std::string& condition = "") const;
  platform::xml::Node GetNode(const std::string& nodeName, const std::string& attrName = "",
                              const std::string& condition = "") const;
  std::string GetAttributeValueOfNode(const std::string& nodeName, const std::string& targetAttrName,
                                      const std::string& attrName = "",
                                      const std::string& condition = "") const;
  std::optional<std::vector<platform::xml::Node>> GetChildrenOfNode(const std::string& nodeName,
                                                                    const std::string& attrName = "",
                                                                    const std::string& condition = "") const;
  bool AddNode(const std::string& rootNodeName, const platform::xml::Node& newNode,
               const std::string& attrName = "", const std::string& condition = "");
  bool RemoveNode(const std::string& nodeName, const std::string& attrName = "",
                  const std::string& condition = "");
  // Replaces the file whole (through a temporary file, so an interrupted
  // save leaves the old file); a new document gets the declaration line.
  platform::Result<void> SaveFile(const std::string& dir) const;

  std::optional<platform::xml::Document> xml;

 protected:
  static inline const std::string XML_HEAD_LINE = std::string(platform::xml::declaration_line);
  bool isNew = false;

 private:
  bool isFileExist = false;
};

}  // namespace lendora
