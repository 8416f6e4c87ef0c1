/*
 * Turns server replies into the user document and the loan list, and keeps the quiz score
 * document. The craft functions build a document from nothing, while the update functions change
 * an existing one in place. When asked to write, the user and loan updates save the file, parse it
 * again and put the parsed copy into main::instance, so memory matches what a restart would read.
 * Quiz scores come back as a new sorted document that the caller has to keep. Failures are
 * returned as results, and a failed save or reload leaves the edits already made in memory.
 */
#include "app/misc_package/xml_processing_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/pack_file_name.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {
namespace {

using platform::xml::Document;
using platform::xml::Node;
namespace storage = platform::storage;

// The root already ends in "/", so only the folder and the name need a separator: root + "xml/" +
// "user_data.xml".
std::string user_file_path(const std::string& file_name) {
  return statics::get_root_funtion() + statics::USER_XML_FOLDER + "/" + file_name;
}

// The text of a child element of the reply's root; "" when it is missing.
std::string reply_text(const Document& reply, std::string_view name) {
  auto node = reply.root().child(name);
  return node ? node.text() : std::string();
}

std::string reply_attr(const Document& reply, std::string_view name, std::string_view attr) {
  auto node = reply.root().child(name);
  return node ? node.attr(attr) : std::string();
}

// Writes every value of the user document from the reply; userid is left to
// the caller, so crafting and updating share one list of fields.
void fill_user_document(Node root, const Document& reply) {
  // The elements have to exist already: crafting creates them and updating checks for them before
  // calling. Every field is overwritten, so an element missing from the reply turns the old value
  // into "" instead of keeping it.
  auto user = root.child("userData");
  user.set_attribute("studentid", reply_text(reply, "studentID"));
  user.set_attribute("name", reply_text(reply, "studentName"));
  user.set_attribute("type", reply_text(reply, "userType"));
  user.set_attribute("occupation", reply_text(reply, "studentTeacher"));
  user.set_attribute("level", reply_text(reply, "studentlevelSequence"));
  user.set_attribute("country", reply_text(reply, "Korea"));
  user.set_attribute("pop", reply_text(reply, "popScore"));
  user.set_attribute("schoolLogo", reply_text(reply, "schoolLogo"));

  auto app = root.child("appData");
  // The reply's latestVersion element feeds three places: its version attribute goes here,
  // forceUpdate goes to the update element, and its own text becomes the download link.
  app.set_attribute("version", reply_attr(reply, "latestVersion", "version"));
  app.set_attribute("howMany", reply_text(reply, "howMany"));
  app.set_attribute("maxBooks", reply_text(reply, "maxBooks"));
  auto update = app.child("update");
  update.set_attribute("force", reply_attr(reply, "latestVersion", "forceUpdate"));
  update.set_attribute("link", reply_text(reply, "latestVersion"));

  auto urls = root.child("urlData");
  auto menu = urls.child("menu");
  menu.set_attribute("version", reply_attr(reply, "menu", "version"));
  menu.set_attribute("name", reply_attr(reply, "menu", "fileName"));
  menu.set_text(reply_text(reply, "menu"));
  urls.child("media_add").set_text(reply_text(reply, "mediaServerAddr"));
  // The one address here that comes from a setting of the class and not from the reply.
  urls.child("sec_book_path").set_text(xml_processing_class::sec_book_path_setting);
  urls.child("book_path").set_text(reply_text(reply, "bookZipFilePath"));
}

// Goes down one level per name and collects the matches under all nodes found so far, in document
// order. {"books", "bookCatTab"} gives each bookCatTab of each books element. A level without
// matches gives an empty list, so callers can loop without a check.
std::vector<Node> elements_at(const Node& node, std::initializer_list<std::string_view> path) {
  std::vector<Node> current{node};
  for (auto name : path) {
    std::vector<Node> next;
    for (auto& n : current)
      for (auto& e : n.elements(name)) next.push_back(e);
    current = std::move(next);
  }
  return current;
}

}  // namespace

// pack_folder_check, when set, answers in place of the real look at storage.
bool xml_processing_class::pack_folder_exists(const std::string& file_name) {
  if (pack_folder_check) return pack_folder_check(file_name);
  return zip_processing_v2_class::check_avaliability_function(file_name);
}

// Lays out all elements with empty values first, because fill_user_document only fills what it
// finds. The userid stays "" until the caller sets it.
Document xml_processing_class::craft_main_xml_function(const Document& reply) {
  Document doc;
  auto root = doc.set_root("lendora");
  auto user = root.append_element("userData");
  for (auto attr :
       {"userid", "studentid", "name", "type", "occupation", "level", "country", "pop", "schoolLogo"})
    user.set_attribute(attr, "");
  auto app = root.append_element("appData");
  for (auto attr : {"version", "howMany", "maxBooks"}) app.set_attribute(attr, "");
  auto update = app.append_element("update");
  update.set_attribute("force", "");
  update.set_attribute("link", "");
  auto urls = root.append_element("urlData");
  auto menu = urls.append_element("menu");
  menu.set_attribute("version", "");
  menu.set_attribute("name", "");
  for (auto name : {"media_add", "sec_book_path", "book_path"}) urls.append_element(name);
  fill_user_document(root, reply);
  return doc;
}

// With write false only the document passed in changes. With write true the saved file is read
// back and replaces the copy in main::instance, so nodes taken from that copy before the call must
// not be used afterwards.
platform::Result<void> xml_processing_class::update_main_xml_function(Document& user_data,
                                                                      const Document& reply, bool write) {
  auto root = user_data.root();
  if (!root || !root.child("userData") || !root.child("appData") || !root.child("appData").child("update") ||
      !root.child("urlData"))
    return platform::make_error("user document without its elements");
  // Missing URL elements are added, whereas a missing main section was refused above.
  for (auto name : {"menu", "media_add", "sec_book_path", "book_path"})
    if (!root.child("urlData").child(name)) root.child("urlData").append_element(name);
  fill_user_document(root, reply);
  if (!write) return {};
  const std::string file = statics::USER_DATA_XML_PREFIX_STATIC + ".xml";
  if (auto w = write_into_file_function(user_data, file); !w) return w;
  auto back = load_into_project_function(statics::USER_XML_FOLDER + "/" + file);
  if (!back) return back.error();
  if (main::instance) main::instance->user_data_xml_var = std::move(back).value();
  return {};
}

Document xml_processing_class::craft_books_xml_function(const Document& reply) {
  Document doc;
  auto root = doc.set_root("lendora");
  int t = 0;
  for (auto& cat : elements_at(reply.root(), {"books", "bookCatTab"})) {
    auto tab = root.append_element("tab");
    // Counted from 0 in reply order. This is the position update_history_xml_function later uses
    // as an index, so tabs must not be reordered after numbering.
    tab.set_attribute("aid", std::to_string(t++));
    tab.set_attribute("id", cat.attr("id"));
    tab.set_attribute("level", cat.attr("tabLevel"));
    auto title = cat.child("tabTitle");
    tab.set_attribute("name", title ? title.text() : "");
    // Starts again for each tab, so the second book of any tab has aid "1".
    int b = 0;
    for (auto& src : elements_at(cat, {"subBooks", "book"})) {
      auto book = tab.append_element("book");
      book.set_attribute("aid", std::to_string(b++));
      book.set_attribute("id", src.attr("id"));
      book.set_attribute("version", src.attr("version"));
      book.set_attribute("canBorrow", src.attr("canBorrow"));
      // The icon frame; set_quiz_score_record reads it back when it gathers frames for a quiz.
      book.set_attribute("mid", src.attr("menuframe"));
      book.set_attribute("level", src.attr("level"));
      book.set_attribute("unit", src.attr("unit"));
      book.set_text(src.text());
    }
  }
  // Has to follow the loops, since the history is matched against books already in the list.
  overlap_history_xml_function(reply, doc);
  return doc;
}

// Marks the books of the loan list with the user's borrow history. If two records name the same
// book, the later one replaces the marks of the earlier.
void xml_processing_class::overlap_history_xml_function(const Document& reply, Document& loan_list) {
  for (auto& record : elements_at(reply.root(), {"borrowHistory", "record"})) {
    std::string file_name = record.attr("filename");
    // A name that could reach outside the pack folders counts as none.
    if (!is_plain_pack_file_name(file_name)) {
      if (!file_name.empty()) platform::trace("borrow history: pack file name refused: " + file_name);
      // The record still counts without a file name: its read-all and returned marks are applied
      // below.
      file_name.clear();
    }
    std::string downloaded = pack_folder_exists(file_name) ? "true" : "false";
    for (auto& tab : loan_list.root().elements("tab")) {
      for (auto& book : tab.elements("book")) {
        if (book.attr("id") != record.attr("bookid")) continue;
        book.set_attribute("readall", record.attr("readall"));
        book.set_attribute("returned", record.attr("returned"));
        book.set_attribute("filename_var", file_name);
        book.set_attribute("downloaded", downloaded);
        // Ends the search in this tab only. The same book may stand in several tabs, and each gets
        // the marks.
        break;
      }
    }
  }
}

// Finds the tab by position and the book by id, then copies the state values the record holds. A
// wrong tab or book is traced and returned as an error before anything is changed.
platform::Result<void> xml_processing_class::update_history_xml_function(const platform::Record& record,
                                                                         bool write) {
  main* app = main::instance;
  if (!app || !app->user_borrowed_xml_var || !app->user_borrowed_xml_var->root())
    return platform::make_error("no loan list in memory");
  double position = platform::parse_int(record.text(statics::CAT_ARRAY_ID_STATIC).value_or(""));
  auto tabs = app->user_borrowed_xml_var->root().elements("tab");
  // parse_int gives NaN for text that is not a number. NaN fails both comparisons, so without the
  // isnan test it would pass and be cast to an index. With two tabs, "1" is accepted and "2" is
  // refused.
  if (std::isnan(position) || position < 0 || position >= static_cast<double>(tabs.size())) {
    platform::trace("loan state: no tab at " + record.text(statics::CAT_ARRAY_ID_STATIC).value_or(""));
    return platform::make_error("no such tab");
  }
  std::string id = record.text(statics::BOOKS_ID_STATICS).value_or("");
  Node book;
  for (auto& b : tabs[static_cast<size_t>(position)].elements("book"))
    if (b.attr("id") == id) {
      book = b;
      break;
    }
  if (!book) {
    platform::trace("loan state: no book " + id);
    return platform::make_error("no such book");
  }
  // Pairs each record key with the attribute that stores it in the loan list.
  const std::pair<const std::string&, const char*> keys[] = {
      {statics::BOOKS_FILENAME_STATICS, "filename_var"},
      {statics::BOOKS_READALL_STATICS, "readall"},
      {statics::BOOKS_RETURNED_STATICS, "returned"},
      {statics::BOOKS_DOWNLOADED_STATICS, "downloaded"},
  };
  for (auto& [key, attr] : keys) {
    const auto& value = record.get(key);
    if (value.is_nullish()) continue;
    std::string text = value.text();
    // Empty text is skipped, so a record cannot blank an attribute; to turn a mark off it has to
    // carry "false".
    if (!text.empty()) book.set_attribute(attr, text);
  }
  // The list was edited through its nodes, without an assignment to the variable, so the
  // application is told here. It comes before the write test so that a memory-only change is
  // announced too.
  app->loan_list_changed_in_place();
  if (!write) return {};
  const std::string file = statics::USER_BORROWED_XML_PREFIX_STATIC + ".xml";
  if (auto w = write_into_file_function(*app->user_borrowed_xml_var, file); !w) return w;
  auto back = load_into_project_function(statics::USER_XML_FOLDER + "/" + file);
  if (!back) return back.error();
  app->user_borrowed_xml_var = std::move(back).value();
  return {};
}

Document xml_processing_class::craft_quiz_score_xml_function() {
  Document doc;
  doc.set_root("lendora").append_element("books");
  return doc;
}

// Cuts out the first bracketed part, brackets included: "Colours(2)" becomes "Colours". A name
// without both brackets is returned unchanged.
std::string xml_processing_class::quiz_name_of(const std::string& name) {
  size_t open = name.find('(');
  size_t close = name.find(')');
  if (open == std::string::npos || close == std::string::npos) return name;
  return name.substr(0, open) + name.substr(close + 1);
}

// Reuses the record with this id or adds one, so an id gets a single score and a new result
// replaces the old. The document passed in is changed as well; the returned one is a sorted copy.
Document xml_processing_class::craft_update_quiz_score_xml_function(
    int id, const std::string& score, bool updated, Document& scores, const std::string& name,
    const std::string& level, const std::string& unit, const std::string& date) {
  auto root = scores.root();
  if (!root) root = scores.set_root("lendora");
  auto books = root.child("books");
  if (!books) books = root.append_element("books");
  std::string id_text = std::to_string(id);
  Node record;
  for (auto& b : books.elements("book"))
    if (b.attr("id") == id_text) {
      record = b;
      break;
    }
  if (!record) {
    record = books.append_element("book");
    record.set_attribute("id", id_text);
  }
  set_quiz_score_record(record, score, updated, name, level, unit, date);
  return sorted_quiz_scores(scores);
}

void xml_processing_class::set_quiz_score_record(Node record, const std::string& score, bool updated,
                                                 const std::string& name, const std::string& level,
                                                 const std::string& unit, const std::string& date) {
  // The icon frames of the loan-list books of that level and unit, in the
  // tabs of the application's own category.
  std::string menu_frame;
  if (main::instance && main::instance->user_borrowed_xml_var) {
    double level_number = platform::parse_int(level);
    // The level is brought to plain number text before comparing, and a level that is not a number
    // counts as "0". The unit is compared exactly as given.
    std::string level_text = platform::number_text(std::isnan(level_number) ? 0 : level_number);
    std::string code = main::get_cat_syntax_function(statics::app_level);
    for (auto& tab : main::instance->user_borrowed_xml_var->root().elements("tab")) {
      if (tab.attr("level") != code) continue;
      for (auto& book : tab.elements("book")) {
        if (book.attr("level") != level_text || book.attr("unit") != unit) continue;
        // Several matching books give a list separated by spaces: frames "4" and "9" become "4 9".
        // With no match the attribute is written empty.
        if (!menu_frame.empty()) menu_frame += ' ';
        menu_frame += book.attr("mid");
      }
    }
  }
  record.set_attribute("percentage", score);
  record.set_attribute("updated", updated ? "true" : "false");
  record.set_attribute("date", date);
  record.set_attribute("level", level);
  record.set_attribute("unit", unit);
  record.set_attribute("name", quiz_name_of(name));
  record.set_attribute("menuFrame", menu_frame);
}

Document xml_processing_class::sorted_quiz_scores(const Document& scores) {
  Node books = scores.root() ? scores.root().child("books") : Node();
  auto sorted = books ? books.elements("book") : std::vector<Node>{};
  // Sorts by number, so id 9 comes before 10, which text order would reverse. Ids that are not
  // numbers count as 0, because NaN would break the ordering std::stable_sort requires. Equal ids
  // keep their order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Node& a, const Node& b) {
    double x = platform::parse_int(a.attr("id")), y = platform::parse_int(b.attr("id"));
    if (std::isnan(x)) x = 0;
    if (std::isnan(y)) y = 0;
    return x < y;
  });
  Document out = craft_quiz_score_xml_function();
  auto out_books = out.root().child("books");
  for (auto& b : sorted) out_books.append_copy(b);
  return out;
}

platform::Result<void> xml_processing_class::write_into_file_function(const Document& document,
                                                                      const std::string& file_name) {
  return document.save(user_file_path(file_name), false);
}

platform::Result<Document> xml_processing_class::load_into_project_function(
    const std::string& relative_path) {
  std::string relative = relative_path;
  // Drops the first ".zip", four characters, so "pack.zip/data.xml" is read from the unpacked
  // folder as "pack/data.xml". This comes before confine, so the path checked is the path opened.
  if (size_t zip = relative.find(".zip"); zip != std::string::npos) relative.erase(zip, 4);
  auto path = storage::confine(statics::get_root_funtion(), relative);
  if (!path) return path.error();
  auto text = storage::read_file(*path);
  if (!text) return text.error();
  return Document::parse(*text);
}

// Removes the whole folder and so every saved user file. Documents already held by main::instance
// stay as they are, and a later save would write them out again.
platform::Result<void> xml_processing_class::delete_xml_function() {
  return storage::remove_all(statics::get_root_funtion() + statics::USER_XML_FOLDER);
}

}  // namespace lendora
