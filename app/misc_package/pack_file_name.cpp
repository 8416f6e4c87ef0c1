/*
 * Decides which pack file names may be used and turns an accepted one into its folder name, so
 * "book_12.zip" gives "book_12". A refused name gives an empty string, which callers must test for
 * before building a path.
 */
#include "app/misc_package/pack_file_name.h"

#include <algorithm>
#include <cctype>

#include "platform/core/trace.h"

namespace lendora {
namespace {

bool same_folder(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool is_plain_pack_file_name(std::string_view name) {
  constexpr std::string_view suffix = ".zip";
  // A bare ".zip" is refused, as its folder name would be empty.
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // ".zip" only at the end, so removing the first ".zip" and removing the
  // trailing one give the same folder name.
  if (name.find(suffix) != name.size() - suffix.size()) return false;
  // Slashes, spaces and letters outside ASCII are not in this set, so the name stays a single path
  // part.
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  std::string_view stem = name.substr(0, name.size() - suffix.size());
  // Letter case does not count: "Xml.zip" is refused like "xml.zip".
  for (std::string_view own : {"xml", "SR", "KOBU"})
    if (same_folder(stem, own)) return false;
  return true;
}

std::string pack_folder_name(std::string_view file_name) {
  if (!is_plain_pack_file_name(file_name)) {
    if (!file_name.empty()) platform::trace("pack file name refused: " + std::string(file_name));
    return "";
  }
  return std::string(file_name.substr(0, file_name.size() - 4));
}

}  // namespace lendora
