// The book-pack registry as the activity screens read it: one record per
// opened book (container::book_packs_array_var), keyed by the preview box's
// names, and the pack files those screens open by names from pack data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace lendora::book_pack {

// Record keys: the book id (text), the parsed reader_data.xml and
// song_data.xml (a std::shared_ptr<platform::xml::Document>, or their text),
// and the pack folder's absolute path without a trailing slash.
inline constexpr std::string_view BKID = "id";
inline constexpr std::string_view READXML = "readxml";
inline constexpr std::string_view SONGXML = "songxml";
inline constexpr std::string_view URL = "ur";

// The registry's record at `index`; nullptr when there is none.
platform::RecordRef record_at(int index);
// The first record whose id is the held book's, else record 0.
platform::RecordRef held_book_record();
// A parsed document of the record; nullopt (traced) when absent or broken.
std::optional<platform::xml::Document> document(const platform::RecordRef& record, std::string_view key);

// <folder>/<name> when the name, which came from pack data, stays inside the
// folder; nullopt (traced as a failed load) when it would leave it.
std::optional<std::string> file_in(std::string_view folder, std::string_view name);

// What a reader takes of the open book when it is made: the book menu's
// record index, its own copy of the record's reader_data.xml, the pack folder.
struct ReaderData {
  int index = 0;
  std::optional<platform::xml::Document> readxml;
  std::string url;
};
ReaderData reader_data();

}  // namespace lendora::book_pack
