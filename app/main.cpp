/*
 * Holds the application's user data and keeps its three forms in step: XML files on the device,
 * the parsed documents, and the records built from them for the screens. A login reply enters
 * through post_process_device_data_function, which renews the documents, removes outdated books,
 * rebuilds the records with build_model and merges quiz scores; a start from stored files goes
 * through pack_data_function instead. Static methods reach the live object through instance, which
 * may be null. The remaining functions handle score upload, the internet check, and the date texts
 * on which the score merge relies.
 */
#include "app/main.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "app/misc_package/pack_file_name.h"
#include "app/misc_package/reply_rules.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/network_package/internet_connection_check_function.h"
#include "app/network_package/network_main_class.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/storage/storage.h"

namespace lendora {
namespace {

// The result has at least one part, since text without a separator, even empty text, comes back
// whole: "10:30" split at the colon gives 10 and 30, and "" gives one empty part. The parts are
// views into the caller's text and are valid as long as it lives.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos) {
      parts.push_back(text);
      return parts;
    }
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
}

using platform::xml::Document;
using platform::xml::Node;

// The last year a date-time text may name (the runtime's dates end in 275760).
constexpr double kLatestYear = 275759;
namespace storage = platform::storage;

std::string user_file(const std::string& base) {
  return base + ".xml";
}

std::string user_relative(const std::string& base) {
  return statics::USER_XML_FOLDER + "/" + base + ".xml";
}

void write_user_file(const Document& doc, const std::string& base) {
  auto written = xml_processing_class::write_into_file_function(doc, user_file(base));
  if (!written) platform::trace("cannot write " + user_relative(base) + ": " + written.error_text());
}

std::optional<Document> load_user_file(const std::string& base) {
  auto loaded = xml_processing_class::load_into_project_function(user_relative(base));
  if (!loaded) {
    platform::trace("cannot read " + user_relative(base) + ": " + loaded.error_text());
    return std::nullopt;
  }
  return std::move(loaded).value();
}

// A step that isn't found ends the walk with a null node, and path_attr and path_text turn that
// into empty text. The model is therefore built from a partial document without an error, with
// blanks where data was absent.
Node path_child(Node node, std::initializer_list<std::string_view> path) {
  for (auto name : path) {
    if (!node) return {};
    node = node.child(name);
  }
  return node;
}

std::string path_attr(const Node& root, std::initializer_list<std::string_view> path, std::string_view attr) {
  auto node = path_child(root, path);
  return node ? node.attr(attr) : std::string();
}

std::string path_text(const Node& root, std::initializer_list<std::string_view> path) {
  auto node = path_child(root, path);
  return node ? node.text() : std::string();
}

// The book record keys whose values follow the loan list, and their attributes.
const std::pair<const std::string*, const char*> kLoanStateKeys[] = {
    {&statics::BOOKS_RETURNED_STATICS, "returned"},
    {&statics::BOOKS_READALL_STATICS, "readall"},
    {&statics::BOOKS_FILENAME_STATICS, "filename_var"},
    {&statics::BOOKS_DOWNLOADED_STATICS, "downloaded"},
};

const char* loan_attr_of(const std::string& key) {
  for (auto& [k, attr] : kLoanStateKeys)
    if (*k == key) return attr;
  return "";
}

}  // namespace

main::main() {
  instance = this;
  if (statics::CURRENT_OS_STATIC.empty()) statics::CURRENT_OS_STATIC = platform::device::os_text();
  display_setup();
}

main::~main() {
  // A newer main may have taken over instance already; the test keeps this one from wiping that
  // registration.
  if (instance == this) instance = nullptr;
}

// ---- User model ----------------------------------------------------------------------

std::optional<std::string> main::user_level_code(std::string_view user_type, std::string_view level) {
  if (user_type == "k") return statics::CAT_K_STATIC;
  if (user_type == "p") {
    // Level "4" gives CAT_UP_STATIC; "3", and text that is no number, give CAT_LP_STATIC. An
    // unknown user type gives no code, and build_model then leaves the level key unset.
    double n = platform::parse_int(level);
    return !std::isnan(n) && n > 3 ? statics::CAT_UP_STATIC : statics::CAT_LP_STATIC;
  }
  if (user_type == "tphonics") return statics::CAT_TP_STATIC;
  return std::nullopt;
}

// Rebuilds the book categories from the loan list, then the user and menu records from the user
// document. The old records aren't edited: new ones take their places, so a screen holding an
// earlier record keeps that one. A given user_id overrides the stored one.
void main::build_model(const std::optional<std::string>& user_id) {
  if (!user_borrowed_xml_var) return;
  const Document& loans = *user_borrowed_xml_var;

  // Aliases from an earlier build of the same document are kept while someone holds their records,
  // so those records still follow the list; the rest would point at vanished records or at another
  // document's elements.
  std::erase_if(loan_aliases_,
                [&](const LoanAlias& a) { return a.record.expired() || !(a.element.document() == loans); });

  auto categories = platform::make_array();
  int count = 0;
  auto tabs = loans.root() ? loans.root().elements("tab") : std::vector<Node>{};
  for (auto& tab : tabs) {
    auto cat = platform::make_record();
    cat->set(statics::CAT_ARRAY_ID_STATIC, tab.attr("aid"));
    cat->set(statics::CAT_ID_STATIC, tab.attr("id"));
    cat->set(statics::CAT_NAME_STATIC, tab.attr("name"));
    cat->set(statics::CAT_LEVEL_STATIC, tab.attr("level"));
    cat->set(statics::CAT_BOOKS_STATIC, platform::make_array());
    categories->push_back(cat);
  }
  for (size_t t = 0; t < tabs.size(); ++t) {
    auto books = (*categories)[t].record()->get(statics::CAT_BOOKS_STATIC).array();
    for (auto& book : tabs[t].elements("book")) {
      auto rec = platform::make_record();
      rec->set(statics::BOOKS_ARRAY_ID_STATICS, book.attr("aid"));
      rec->set(statics::BOOKS_TITLE_STATICS, book.text());
      rec->set(statics::BOOKS_ID_STATICS, book.attr("id"));
      rec->set(statics::BOOKS_LEVEL_STATICS, book.attr("level"));
      rec->set(statics::BOOKS_UNIT_STATICS, book.attr("unit"));
      rec->set(statics::BOOKS_MENU_FRAME_STATICS, book.attr("mid"));
      rec->set(statics::BOOKS_VERSION_STATICS, book.attr("version"));
      rec->set(statics::BOOKS_CAN_BORROW_STATICS, book.attr("canBorrow"));
      // The alias remembers each loan value as copied, which lets loan_list_changed_in_place tell
      // a record that still follows the list from one changed by hand.
      LoanAlias alias{rec, book, {}};
      // Loan-state values exist only where the list has them; an absent one
      // stays absent in the record.
      for (auto& [key, attr] : kLoanStateKeys) {
        auto value = book.attribute(attr);
        if (!value) continue;
        rec->set(*key, *value);
        alias.values.emplace_back(*key, *value);
      }
      // An explicit "0" is needed to count: of three books marked "0", "1" and not at all, the
      // count is 1.
      if (rec->text(statics::BOOKS_RETURNED_STATICS) == std::optional<std::string>("0")) ++count;
      if (!alias.values.empty()) loan_aliases_.push_back(std::move(alias));
      books->push_back(rec);
    }
  }
  cat_data_array_var = categories;
  current_num_of_books_var = count;

  if (!user_data_xml_var || !user_data_xml_var->root()) return;
  Node root = user_data_xml_var->root();
  auto user = platform::make_record();
  user->set(statics::LOCAL_VERSION_STATIC, path_attr(root, {"appData"}, "version"));
  user->set(statics::LOCAL_FUPDATE_STATIC, path_attr(root, {"appData", "update"}, "force"));
  user->set(statics::LOCAL_UPDATELINK_STATIC, path_attr(root, {"appData", "update"}, "link"));
  user->set(statics::LOCAL_MEDIA_ADD_STATIC, path_text(root, {"urlData", "media_add"}));
  user->set(statics::LOCAL_SEC_BOOK_ADD_STATICS, path_text(root, {"urlData", "sec_book_path"}));
  user->set(statics::LOCAL_BOOK_ADD_STATIC, path_text(root, {"urlData", "book_path"}));
  user->set(statics::LOCAL_COUNTRY_STATIC, path_attr(root, {"userData"}, "country"));
  user->set(statics::LOCAL_MAXBOOKS_STATIC, path_attr(root, {"appData"}, "maxBooks"));
  user->set(statics::LOCAL_USERTYPE_STATIC, path_attr(root, {"userData"}, "type"));
  user->set(statics::LOCAL_USERLEVELSE_STATIC, path_attr(root, {"userData"}, "level"));
  user->set(statics::LOCAL_STUDTEACH_STATIC, path_attr(root, {"userData"}, "occupation"));
  user->set(statics::LOCAL_STUDID_STATIC, path_attr(root, {"userData"}, "studentid"));
  user->set(statics::LOCAL_POPSCORE_STATIC, path_attr(root, {"userData"}, "pop"));
  user->set(statics::LOCAL_HOWMANY_STATIC, path_attr(root, {"appData"}, "howMany"));
  user->set(statics::LOCAL_NUMBOOKS_STATIC, std::to_string(count));
  user->set(statics::LOCAL_USERID_STATIC, user_id ? *user_id : path_attr(root, {"userData"}, "userid"));
  std::string logo = path_attr(root, {"userData"}, "schoolLogo");
  user->set(statics::LOCAL_CUSTOMLABEL_STATIC, !logo.empty());
  if (!logo.empty()) user->set(statics::LOCAL_CUSTOMLABELURL_STATIC, logo);
  user_data_obj_var = user;

  // The id goes back into the document and its file, so that pack_data_function, which passes no
  // id, finds the same user at the next start. This write also saves whatever
  // post_process_device_data_function merged into the document.
  if (auto data = root.child("userData"))
    data.set_attribute("userid", user->text(statics::LOCAL_USERID_STATIC).value_or(""));
  write_user_file(*user_data_xml_var, statics::USER_DATA_XML_PREFIX_STATIC);

  if (auto level = user_level_code(user->text(statics::LOCAL_USERTYPE_STATIC).value_or(""),
                                   user->text(statics::LOCAL_USERLEVELSE_STATIC).value_or("")))
    user->set(statics::LOCAL_LEVEL_STATIC, *level);

  auto menu = platform::make_record();
  menu->set(statics::MENU_URL_STATIC, path_text(root, {"urlData", "menu"}));
  menu->set(statics::MENU_VERSION_STATIC, path_attr(root, {"urlData", "menu"}, "version"));
  menu->set(statics::MENU_FILENAME_STATIC, path_attr(root, {"urlData", "menu"}, "name"));
  menu_data_obj_var = menu;
}

// Meant to run after attributes of the current loan document were edited. If returned goes from
// "0" to "1" in the list, a record still holding "0" takes "1" and last moves along. A record
// already set to something else is left alone, and an attribute removed from the list leaves the
// old value standing.
void main::loan_list_changed_in_place() {
  if (!user_borrowed_xml_var) return;
  for (auto& alias : loan_aliases_) {
    auto record = alias.record.lock();
    if (!record || !(alias.element.document() == *user_borrowed_xml_var)) continue;
    for (auto& [key, last] : alias.values) {
      // A value that someone set on the record itself no longer follows.
      const auto* now = record->get(key).as_string();
      if (!now || *now != last) continue;
      auto value = alias.element.attribute(loan_attr_of(key));
      if (!value) continue;
      record->set(key, *value);
      last = *value;
    }
  }
}

void main::pack_data_function() {
  // Documents already in memory are not read again, so edits made to them survive. The model needs
  // the loan list; without one nothing is built.
  if (!user_data_xml_var) user_data_xml_var = load_user_file(statics::USER_DATA_XML_PREFIX_STATIC);
  if (!user_borrowed_xml_var)
    user_borrowed_xml_var = load_user_file(statics::USER_BORROWED_XML_PREFIX_STATIC);
  if (user_borrowed_xml_var) build_model(std::nullopt);
}

// True means that the reply was a readable account document, not that each file was written, since
// write failures are only traced. With auto_proceed false the caller must open the container
// itself, as the switch-user board does after its fade.
bool main::post_process_device_data_function(const std::string& reply_text,
                                             const std::optional<std::string>& user_id, bool auto_proceed) {
  // Nothing of a reply that is no account document reaches the user files.
  if (!is_account_reply(reply_text)) {
    platform::trace("account reply is no account document");
    return false;
  }
  auto parsed = Document::parse(reply_text);
  if (!parsed) return false;
  const Document reply = std::move(parsed).value();

  // The loan list as the device had it before this login, for the version check.
  std::optional<Document> stored_loans = user_borrowed_xml_var;
  if (!stored_loans && check_xml_avaliability_function(statics::USER_BORROWED_XML_PREFIX_STATIC))
    stored_loans = load_user_file(statics::USER_BORROWED_XML_PREFIX_STATIC);

  // The stored user file decides the path. Without one, both documents are crafted from the reply
  // and saved. With one, the reply is merged into the stored document, and the file is written
  // later, in build_model.
  if (!check_xml_avaliability_function(statics::USER_DATA_XML_PREFIX_STATIC)) {
    user_data_xml_var = xml_processing_class::craft_main_xml_function(reply);
    write_user_file(*user_data_xml_var, statics::USER_DATA_XML_PREFIX_STATIC);
    user_borrowed_xml_var = xml_processing_class::craft_books_xml_function(reply);
    write_user_file(*user_borrowed_xml_var, statics::USER_BORROWED_XML_PREFIX_STATIC);
  } else {
    if (!user_data_xml_var) user_data_xml_var = load_user_file(statics::USER_DATA_XML_PREFIX_STATIC);
    if (user_data_xml_var) {
      auto updated = xml_processing_class::update_main_xml_function(*user_data_xml_var, reply, true);
      if (!updated) platform::trace("cannot update the user document: " + updated.error_text());
    }
  }

  check_book_versions(reply, stored_loans);

  if (user_borrowed_xml_var) {
    user_borrowed_xml_var = xml_processing_class::craft_books_xml_function(reply);
    write_user_file(*user_borrowed_xml_var, statics::USER_BORROWED_XML_PREFIX_STATIC);
    build_model(user_id);
  }
  sync_game_score_function(reply);
  if (auto_proceed) init_container_function();
  return true;
}

void main::check_book_versions(const Document& reply, const std::optional<Document>& stored_loans) {
  if (!stored_loans || !stored_loans->root()) return;
  // A downloaded book is outdated when the reply lists the same id with a greater version: stored
  // 2 against 3 deletes the folder, 2 against 2 or against unreadable text keeps it. A reply entry
  // that is not newer doesn't end the search, so a later entry with the same id can still decide.
  std::vector<Node> reply_books;
  for (auto& tab : reply.root().elements("books"))
    for (auto& cat : tab.elements("bookCatTab"))
      for (auto& sub : cat.elements("subBooks"))
        for (auto& book : sub.elements("book")) reply_books.push_back(book);
  for (auto& tab : stored_loans->root().elements("tab")) {
    for (auto& book : tab.elements("book")) {
      std::string id = book.attr("id");
      double version = platform::parse_int(book.attr("version"));
      std::string file_name = book.attr("filename_var");
      // An empty file name must not reach the deletion, as it names no book folder.
      if (file_name.empty() || std::isnan(version)) continue;
      for (auto& newer : reply_books) {
        if (newer.attr("id") != id) continue;
        double v = platform::parse_int(newer.attr("version"));
        if (std::isnan(v) || !(v > version)) continue;
        delete_book_folder_function(file_name);
        break;
      }
    }
  }
}

void main::pre_process_device_data_function(const std::string& reply) {
  if (is_status(reply, "INVALIDUSER") || is_status(reply, "INVALIDDATA")) {
    update_error_function(statics::ERROR_TYPE_INVALID_USER, "");
    return;
  }
  platform::trace(reply);
  // Past the two refusals the reply is traced but not parsed. The model comes from the files on
  // the device, and it is packed before the container is set up.
  pack_data_function();
  init_container_function();
  control_splash_screen_function(statics::LAYER_STATIC);
}

void main::delete_book_folder_function(const std::string& file_name) {
  zip_processing_v2_class::delete_book_folder_function(file_name);
}

// ---- Quiz-score store and sync --------------------------------------------------------

std::string main::send_score_function(const std::string& game_id, const std::string& score,
                                      const std::string&, std::function<void(const std::string&)> callback,
                                      const std::string& date_time) {
  // The score text is returned unchanged on each path, so it says nothing about success. An empty
  // id ends the loading display without calling back; a missing client calls back with ERROR
  // before the method returns.
  if (game_id.empty()) {
    if (instance) instance->stop_loading_function();
    return score;
  }
  std::string when = date_time.empty() ? date_calculator_function() : date_time;
  auto client = instance && instance->network_var ? instance->network_var : network_main_class::instance;
  if (!client) {
    platform::trace("score not sent: no server client");
    if (callback) callback("ERROR");
    return score;
  }
  client->save_score_function(platform::to_int(platform::parse_int(game_id)), score, when,
                              std::move(callback));
  return score;
}

// Each save runs load, change, write and load again, so the document in memory ends as the file
// holds it. If the write fails, memory is left with the store as loaded, without the new score.
platform::Result<void> main::save_score_locally_function(int game_id, const std::string& score, bool uploaded,
                                                         const std::string& name, const std::string& level,
                                                         const std::string& unit,
                                                         const std::string& date_time) {
  const std::string& base = statics::QUIZ_DATA_XML_PREFIX_STATIC;
  if (!check_xml_avaliability_function(base)) {
    auto created = xml_processing_class::write_into_file_function(
        xml_processing_class::craft_quiz_score_xml_function(), user_file(base));
    if (!created) return created;
  }
  auto loaded = xml_processing_class::load_into_project_function(user_relative(base));
  if (!loaded) return loaded.error();
  user_quiz_xml_var = std::move(loaded).value();
  Document updated = xml_processing_class::craft_update_quiz_score_xml_function(
      game_id, score, uploaded, *user_quiz_xml_var, name, level, unit, date_time);
  if (auto w = xml_processing_class::write_into_file_function(updated, user_file(base)); !w) return w;
  auto back = xml_processing_class::load_into_project_function(user_relative(base));
  if (!back) return back.error();
  user_quiz_xml_var = std::move(back).value();
  return {};
}

platform::Result<void> main::update_quiz_xml_function() {
  const std::string& base = statics::QUIZ_DATA_XML_PREFIX_STATIC;
  // Nothing to save also counts as success, and a missing file is not created here;
  // save_score_locally_function does that.
  if (!instance || !instance->user_quiz_xml_var || !check_xml_avaliability_function(base)) return {};
  if (auto w = xml_processing_class::write_into_file_function(*instance->user_quiz_xml_var, user_file(base));
      !w)
    return w;
  auto back = xml_processing_class::load_into_project_function(user_relative(base));
  if (!back) return back.error();
  instance->user_quiz_xml_var = std::move(back).value();
  return {};
}

// Merges the server's scores into the local store by date. The later of two dated scores wins: the
// server's is stored under the local name, the local one is sent up, and equal dates change
// nothing. A score the store doesn't have, or has without a date, comes from the server. Records
// still marked updated "false" are sent at the end.
void main::sync_game_score_function(const Document& reply) {
  const std::string& base = statics::QUIZ_DATA_XML_PREFIX_STATIC;
  auto report = [](const platform::Result<void>& r) {
    if (!r) platform::trace("quiz score store: " + r.error_text());
  };
  // The whole sync works on the store in memory and writes the file once,
  // at its end: a store per score would reread and rewrite the file each
  // time, and thousands of scores would freeze the screen.
  Document store = xml_processing_class::craft_quiz_score_xml_function();
  if (check_xml_avaliability_function(base)) {
    auto loaded = xml_processing_class::load_into_project_function(user_relative(base));
    if (loaded && loaded->root()) {
      store = std::move(loaded).value();
    } else {
      // A damaged store is kept aside, never deleted, and the server's
      // scores make a new one.
      std::string aside = base + ".unreadable-" + std::to_string(epoch_ms());
      // The time in the name keeps a later damaged store from replacing this one.
      platform::trace("quiz score store unreadable (" + loaded.error_text() + "); kept as " +
                      user_relative(aside));
      auto kept = storage::rename(statics::get_root_funtion() + user_relative(base),
                                  statics::get_root_funtion() + user_relative(aside));
      // If the file can't be moved the sync ends here, because the write at the end would
      // overwrite it.
      if (!kept) return report(kept);
    }
  }

  auto records_of = [](const Document& doc) {
    Node books = doc.root() ? doc.root().child("books") : Node();
    return books ? books.elements("book") : std::vector<Node>{};
  };
  Node books = store.root().child("books");
  if (!books) books = store.root().append_element("books");
  // Every id's first record, as the store's lookups find it.
  std::unordered_map<std::string, Node> by_id;
  for (auto& record : books.elements("book")) by_id.try_emplace(record.attr("id"), record);
  bool stored = false;
  auto store_in_memory = [&](const Node& gs, const std::string& name) {
    stored = true;
    std::string id = std::to_string(platform::to_int(platform::parse_int(gs.attr("id"))));
    // One call both looks up and reserves the id. A new id first gets a null node, replaced at
    // once by a real element; a repeated id in the reply then updates that same record.
    auto [at, added] = by_id.try_emplace(id, Node());
    if (added) {
      at->second = books.append_element("book");
      at->second.set_attribute("id", id);
    }
    xml_processing_class::set_quiz_score_record(at->second, gs.attr("sc"), true, name, gs.attr("lv"),
                                                gs.attr("u"), gs.attr("dt"));
  };

  std::vector<Node> server;
  for (auto& scores : reply.root().elements("gameScores"))
    for (auto& gs : scores.elements("gs")) server.push_back(gs);

  // Taken before anything is stored, since it also decides at the end whether there were local
  // scores to send.
  bool was_empty = records_of(store).empty();
  if (was_empty) {
    for (auto& gs : server) store_in_memory(gs, gs.text());
  } else {
    // Lookups use the store as it stood before the sync stored anything.
    std::unordered_map<std::string, std::pair<std::string, std::string>> before;  // id: name, date
    std::unordered_map<std::string, std::string> before_percentage;
    for (auto& record : records_of(store)) {
      if (before.try_emplace(record.attr("id"), record.attr("name"), record.attr("date")).second)
        before_percentage[record.attr("id")] = record.attr("percentage");
    }
    for (auto& gs : server) {
      auto local = before.find(gs.attr("id"));
      if (local == before.end()) {
        store_in_memory(gs, gs.text());
        continue;
      }
      const auto& [name, date] = local->second;
      if (date.empty()) {
        store_in_memory(gs, name);
        continue;
      }
      // An unreadable date on either side compares as -1, so in doubt the local score is kept and
      // sent.
      int order = date_compare_function(date_time_to_ms(gs.attr("dt")), date_time_to_ms(date));
      if (order == 0) continue;
      if (order == 1)
        store_in_memory(gs, name);
      else
        send_score_function(local->first, before_percentage[local->first], name, nullptr, date);
    }
  }
  // Every store leaves the records in order of id; a sync that stored
  // nothing leaves them as they were.
  user_quiz_xml_var = stored ? xml_processing_class::sorted_quiz_scores(store) : std::move(store);
  if (!was_empty) {
    for (auto& record : records_of(*user_quiz_xml_var))
      if (record.attr("updated") == "false")
        send_score_function(record.attr("id"), record.attr("percentage"), record.attr("name"), nullptr,
                            record.attr("date"));
  }
  report(xml_processing_class::write_into_file_function(*user_quiz_xml_var, user_file(base)));
}

// ---- Files and folders --------------------------------------------------------------

bool main::check_xml_avaliability_function(std::string_view name) {
  return storage::is_file(statics::get_root_funtion() + statics::USER_XML_FOLDER + "/" + std::string(name) +
                          ".xml");
}

void main::GetChildren(const std::string& native_path) {
  auto entries = storage::list(native_path, true, storage::ListOrder::children_first);
  if (!entries) return platform::trace("GetChildren: " + entries.error_text());
  for (auto& entry : *entries) platform::trace(entry.path.string());
}

void main::update_book_number_function(int change) {
  if (!user_data_obj_var) return;
  // The count is kept as text: "3" with a change of -1 becomes "2", and unreadable text counts as
  // 0. current_num_of_books_var is not touched.
  double books = platform::parse_int(user_data_obj_var->text(statics::LOCAL_NUMBOOKS_STATIC).value_or(""));
  if (std::isnan(books)) books = 0;
  user_data_obj_var->set(statics::LOCAL_NUMBOOKS_STATIC, platform::number_text(books + change));
}

// ---- Internet check -------------------------------------------------------------------

void main::check_for_internet_function(std::function<void(bool)> callback, bool show_loading,
                                       std::function<bool()> still_wanted) {
  if (show_loading) show_loading_function();
  auto probe = std::make_shared<internet_connection_check_function>();
  probe->on_event = [callback = std::move(callback),
                     still_wanted = std::move(still_wanted)](const std::string& event) {
    // The question is asked when the answer arrives, not when the check starts. An answer no
    // longer wanted is dropped whole, leaving the loading display as it is, which by then may
    // belong to something else.
    if (still_wanted && !still_wanted()) return;
    if (instance) instance->stop_loading_function();
    if (callback) callback(event == internet_connection_check_function::EVENT_SUCCESS);
  };
  probe->check();
}

// ---- Screen hooks ------------------------------------------------------------------------

void main::process_class_list_function(const std::string&, const std::optional<Document>&) {}
void main::process_application_function(const std::string&) {}

int64_t main::epoch_ms() {
  if (wall_clock_ms) return wall_clock_ms();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string main::date_calculator_function() {
  // The text is local time in whole seconds, in the form date_time_to_ms reads back. It names no
  // time zone, so it has to be read in the zone it was written in.
  std::time_t seconds = static_cast<std::time_t>(epoch_ms() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

int main::score_string_to_percent_function(std::string_view score) {
  // Whole-number arithmetic: the floating form 100 / m * a rounds 11/11 up
  // to 101.
  size_t slash = score.find('/');
  if (slash == std::string_view::npos) return 0;
  double achieved = platform::parse_int(score.substr(0, slash));
  double maximum = platform::parse_int(score.substr(slash + 1));
  if (std::isnan(achieved) || std::isnan(maximum) || maximum == 0) return 0;
  // The bound keeps 100 * achieved at 1e17 or less, well inside a long long, and also stops
  // infinities before the cast.
  if (std::fabs(achieved) > 1e15 || std::fabs(maximum) > 1e15) return 0;
  // Division truncates toward zero, and one is added when the true quotient was positive and cut,
  // which rounds up. "1/3" gives 33 with remainder 1, hence 34; "11/11" gives 100 with remainder
  // 0. For "-1/3" the signs differ and -33 stays.
  long long n = 100 * static_cast<long long>(achieved), m = static_cast<long long>(maximum);
  long long quotient = n / m, remainder = n % m;
  if (remainder != 0 && ((remainder > 0) == (m > 0))) ++quotient;
  return platform::to_int(static_cast<double>(quotient));
}

int main::date_compare_function(double first_ms, double second_ms) {
  // NaN equals nothing and is greater than nothing, so if either time is unreadable the result is
  // -1.
  if (first_ms == second_ms) return 0;
  if (first_ms > second_ms) return 1;
  return -1;
}

double main::date_time_to_ms(std::string_view date_time) {
  size_t space = date_time.find(' ');
  std::string_view date = date_time.substr(0, space);
  std::string_view time;
  if (space != std::string_view::npos) {
    time = date_time.substr(space + 1);
    time = time.substr(0, time.find(' '));
  }
  auto date_parts = split(date, '-');
  if (date_parts.size() < 3) return NAN;
  double fields[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 3; ++i) fields[i] = platform::to_number(date_parts[i]);
  // A date without a time of day stands for its midnight.
  if (space != std::string_view::npos) {
    auto time_parts = split(time, ':');
    if (time_parts.size() < 3) return NAN;
    for (int i = 0; i < 3; ++i) fields[3 + i] = platform::to_number(time_parts[i]);
  }
  // Each field as far as its text can hold it: the year up to the last one
  // a date can name, the others two digits. Past that the date is invalid,
  // never a number that overflows on its way to the calendar.
  if (!(fields[0] >= 0 && fields[0] <= kLatestYear)) return NAN;
  // The range is written as a negated test because NaN, from a field that is no number, fails each
  // comparison and so is rejected with the rest.
  for (int i = 1; i < 6; ++i)
    if (!(fields[i] >= 0 && fields[i] <= 99)) return NAN;
  std::tm local{};
  // tm counts years from 1900 and months from 0. Fields such as month 13 pass the range test;
  // mktime carries them over, making it January of the next year.
  local.tm_year = static_cast<int>(fields[0]) - 1900;
  local.tm_mon = static_cast<int>(fields[1]) - 1;
  local.tm_mday = static_cast<int>(fields[2]);
  local.tm_hour = static_cast<int>(fields[3]);
  local.tm_min = static_cast<int>(fields[4]);
  local.tm_sec = static_cast<int>(fields[5]);
  // -1 lets mktime work out daylight saving for that date; a fixed 0 would shift summer times by
  // an hour in zones that have it.
  local.tm_isdst = -1;
  std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return NAN;
  return static_cast<double>(seconds) * 1000.0;
}

std::string main::get_cat_syntax_function(std::string_view app_level) {
  if (app_level == "kindergarten") return statics::CAT_K_STATIC;
  if (app_level == "primary") return statics::CAT_LP_STATIC;
  if (app_level == "lendora") return statics::CAT_B_STATIC;
  if (app_level == "tphonics") return statics::CAT_TP_STATIC;
  return "";
}

std::string main::url_converting_function(std::string_view native_path) {
  // The path is joined as it is, without escaping; an absolute path such as "/a/b" yields three
  // slashes after the colon.
  return "file://" + std::string(native_path);
}

void main::remove_duplicate_function(platform::Array& array) {
  // The first of equal items stays and the order is kept: a, b, a becomes a, b. Results are
  // gathered apart and moved in at the end, so the array is not changed while it is being walked.
  platform::Array kept;
  for (auto& item : array) {
    bool seen = false;
    for (auto& k : kept)
      if (platform::loose_equals(k, item)) {
        seen = true;
        break;
      }
    if (!seen) kept.push_back(item);
  }
  array = std::move(kept);
}

}  // namespace lendora
