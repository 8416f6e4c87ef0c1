// The book-pack front end: static operations through which the other
// screens handle book packs in private storage. It tells whether a book's
// pack folder is there, brings a missing pack in (with the child's speech
// scores for the book's unit) while the loading overlay shows the progress,
// and deletes pack folders.
//
// A pack's folder is named by the shell's pack-name rule (pack_file_name.h):
// a name that is not a plain ".zip" file name has no folder, is never
// fetched and deletes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace lendora {

class zip_processing_v2_class {
 public:
  zip_processing_v2_class() = delete;

  // Whether the pack folder of `filename` exists directly under the storage
  // root. `directory` plays no part.
  static bool check_avaliability_function(const std::string& filename, const std::string& directory = "");
  // Makes sure the pack of book record `bk` is unpacked, then calls
  // complete_function_call. url: the packs' base address, or none for the
  // user record's book path. A failure shows the connection error panel
  // with the loader's code instead.
  static void check_and_unzip_pack_without_score_function(const std::optional<std::string>& url,
                                                          const platform::RecordRef& cat,
                                                          const platform::RecordRef& bk, bool show_progress,
                                                          std::function<void()> complete_function_call);
  static void delete_book_folder_function(const std::string& file_name_var);
  // Deletes the entries directly under the root whose names hold "book" or
  // the user files' folder name.
  static void delete_bundle_folders_function();
};

}  // namespace lendora
