// The user data store: xml/user_data.xml (the user document),
// xml/user_borrowed.xml (the loan list) and xml/quiz_data.xml (the local
// quiz and game scores) in private storage, each with the root "lendora",
// written whole as UTF-8 without a declaration.
#pragma once

#include <functional>
#include <string>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace lendora {

class xml_processing_class {
 public:
  xml_processing_class() = delete;

  using Document = platform::xml::Document;

  // The phonics edition's asset address; a built-in setting, not taken from
  // the reply.
  static inline std::string sec_book_path_setting =
      "https://assets.lendora.example.com/MobileAssets/toviphonics/";

  static Document craft_main_xml_function(const Document& reply);
  // Everything but userid, in place; with write, the document is written and
  // read back into main's user_data_xml_var.
  static platform::Result<void> update_main_xml_function(Document& user_data, const Document& reply,
                                                         bool write);
  static Document craft_books_xml_function(const Document& reply);
  static void overlap_history_xml_function(const Document& reply, Document& loan_list);
  // Sets one book's loan state in main's loan list; with write, the list is
  // written and read back.
  static platform::Result<void> update_history_xml_function(const platform::Record& book, bool write);
  static Document craft_quiz_score_xml_function();
  static Document craft_update_quiz_score_xml_function(int id, const std::string& score, bool updated,
                                                       Document& scores, const std::string& name,
                                                       const std::string& level, const std::string& unit,
                                                       const std::string& date);
  // The two halves of the update, for work on a store held in memory: a
  // record's values set (the name as stored, the loan list's icon frames of
  // that level and unit), and the records put in order of id.
  static void set_quiz_score_record(platform::xml::Node record, const std::string& score, bool updated,
                                    const std::string& name, const std::string& level,
                                    const std::string& unit, const std::string& date);
  static Document sorted_quiz_scores(const Document& scores);
  // file_name: the base name with ".xml".
  static platform::Result<void> write_into_file_function(const Document& document,
                                                         const std::string& file_name);
  // relative_path: under the storage root; its first ".zip" is dropped, so a
  // pack's file is read from the pack's folder.
  static platform::Result<Document> load_into_project_function(const std::string& relative_path);
  static platform::Result<void> delete_xml_function();

  // The game name as stored: its first bracketed part cut out.
  static std::string quiz_name_of(const std::string& name);
  // Whether the pack folder of a pack file name is on the device. The book
  // pack front end may take this over; a name that is not a plain pack file
  // name has no folder.
  static inline std::function<bool(const std::string& file_name)> pack_folder_check;
  static bool pack_folder_exists(const std::string& file_name);
};

}  // namespace lendora
