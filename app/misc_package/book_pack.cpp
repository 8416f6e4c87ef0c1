/*
 * Reads the container's registry of opened books for the activity screens. A record is found by
 * index or by the held book's id, its documents come out as parsed XML, and reader_data starts
 * from the index kept on the book menu. The registry lookups go through main::instance and give
 * null when a link on the way is absent, so callers must test the result.
 */
#include "app/misc_package/book_pack.h"

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora::book_pack {

platform::RecordRef record_at(int index) {
  auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
  if (!holder || !holder->book_packs_array_var || index < 0) return nullptr;
  const auto& packs = *holder->book_packs_array_var;
  if (static_cast<size_t>(index) >= packs.size()) return nullptr;
  return packs[static_cast<size_t>(index)].record();
}

platform::RecordRef held_book_record() {
  auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
  if (!holder || !holder->book_packs_array_var) return nullptr;
  std::string id = holder->held_bk_var ? holder->held_bk_var->get(statics::BOOKS_ID_STATICS).text() : "";
  for (const auto& entry : *holder->book_packs_array_var)
    if (auto r = entry.record(); r && r->get(BKID).text() == id) return r;
  // With an empty registry this is still nullptr, since index 0 then fails the size test in
  // record_at.
  return record_at(0);
}

std::optional<platform::xml::Document> document(const platform::RecordRef& record, std::string_view key) {
  if (!record) return std::nullopt;
  const platform::Value& v = record->get(key);
  // A record may hold the document parsed or as text. Text is parsed anew at each call, and a
  // parse error is traced and gives nullopt.
  if (auto doc = v.object<platform::xml::Document>()) return *doc;
  if (const std::string* text = v.as_string()) {
    auto doc = platform::xml::Document::parse(*text);
    if (doc) return *doc;
    platform::trace("book pack: " + std::string(key) + ": " + doc.error_text());
    return std::nullopt;
  }
  platform::trace("book pack: no " + std::string(key));
  return std::nullopt;
}

std::optional<std::string> file_in(std::string_view folder, std::string_view name) {
  auto path = platform::storage::confine(std::string(folder), name);
  if (!path) {
    platform::trace("refused pack file name \"" + std::string(name) + "\" under " + std::string(folder) +
                    ": " + path.error().text);
    return std::nullopt;
  }
  return path->string();
}

ReaderData reader_data() {
  ReaderData data;
  if (main::instance && main::instance->container_var)
    if (const auto& menu = main::instance->container_var->menu_1_var) data.index = menu->bag_index_var;
  // Without a book menu the index is still 0, so the first record is read.
  auto record = record_at(data.index);
  if (auto doc = document(record, READXML)) data.readxml = doc->clone();
  if (record) data.url = record->get(URL).text();
  return data;
}

}  // namespace lendora::book_pack
