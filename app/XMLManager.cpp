#include "app/XMLManager.h"

#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {
namespace {

std::optional<platform::xml::AttrIs> condition_of(const std::string& attrName, const std::string& condition) {
  if (attrName.empty() || condition.empty()) return std::nullopt;
  return platform::xml::AttrIs{attrName, condition};
}

}  // namespace

XMLManager::XMLManager(const std::string& fileDir) {
  if (!fileDir.empty()) {
    auto read = ReadXmlFile(fileDir);
    if (!read) platform::trace("XMLManager: " + read.error_text());
  }
}

platform::Result<void> XMLManager::ReadXmlFile(const std::string& fileDir) {
  isFileExist = platform::storage::is_file(fileDir);
  if (!isFileExist) return {};
  auto text = platform::storage::read_file(fileDir);
  if (!text) return text.error();
  auto doc = platform::xml::Document::parse(*text);
  if (!doc) return doc.error();
  xml = std::move(doc).value();
  return {};
}

void XMLManager::CreateNewXml() {
  xml = platform::xml::Document();
  isNew = true;
}

std::optional<std::vector<platform::xml::Node>> XMLManager::GetNodes(const std::string& nodeName,
                                                                     const std::string& attrName,
                                                                     const std::string& condition) const {
  if (!xml) return std::nullopt;
  auto root = xml->root();
  if (!root) return std::vector<platform::xml::Node>{};
  return root.descendants(nodeName, condition_of(attrName, condition));
}

platform::xml::Node XMLManager::GetNode(const std::string& nodeName, const std::string& attrName,
                                        const std::string& condition) const {
  if (!xml) return {};
  auto root = xml->root();
  if (!root) return {};
  if (root.name() == nodeName) return root;
  return root.first_descendant(nodeName, condition_of(attrName, condition));
}

std::string XMLManager::GetAttributeValueOfNode(const std::string& nodeName,
                                                const std::string& targetAttrName,
                                                const std::string& attrName,
                                                const std::string& condition) const {
  auto node = GetNode(nodeName, attrName, condition);
  return node ? node.attr(targetAttrName) : std::string();
}

std::optional<std::vector<platform::xml::Node>> XMLManager::GetChildrenOfNode(
    const std::string& nodeName, const std::string& attrName, const std::string& condition) const {
  auto node = GetNode(nodeName, attrName, condition);
  if (!node) return std::nullopt;
  return node.children();
}

bool XMLManager::AddNode(const std::string& rootNodeName, const platform::xml::Node& newNode,
                         const std::string& attrName, const std::string& condition) {
  if (!xml || !newNode) return false;
  if (rootNodeName.empty()) {
    xml->set_root_copy(newNode);
    return true;
  }
  auto parent = GetNode(rootNodeName, attrName, condition);
  if (!parent) return false;
  parent.append_copy(newNode);
  return true;
}

bool XMLManager::RemoveNode(const std::string& nodeName, const std::string& attrName,
                            const std::string& condition) {
  auto node = GetNode(nodeName, attrName, condition);
  if (!node) return false;
  return node.remove();
}

platform::Result<void> XMLManager::SaveFile(const std::string& dir) const {
  if (!xml) return {};
  return xml->save(dir, isNew);
}

}  // namespace lendora
