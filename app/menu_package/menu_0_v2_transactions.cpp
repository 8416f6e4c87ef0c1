// Loan transactions of the held book: its records in memory, its entry in
// the loan list file, the count of books on loan and the preview box's
// button area; every word ends with the covers re-marked.
#include <cmath>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/misc_package/xml_processing_class.h"
#include "platform/core/trace.h"

namespace lendora {
namespace {

using platform::Record;
using platform::RecordRef;

// A missing key, an empty text and a null value all count as absent.
bool absent_or_empty(const Record& record, const std::string& key) {
  auto text = record.text(key);
  return !text || text->empty() || record.get(key).is_nullish();
}

// "0" when the read-all value is "0", empty or absent; "1" otherwise.
std::string read_all_of(const Record& book) {
  if (absent_or_empty(book, statics::BOOKS_READALL_STATICS)) return "0";
  return book.text(statics::BOOKS_READALL_STATICS) == "0" ? "0" : "1";
}

// The user model's record of the same book: same category position, same book position.
RecordRef model_record_of(const Record& cat, const Record& book) {
  auto cats = main::instance ? main::instance->cat_data_array_var : nullptr;
  if (!cats) return nullptr;
  for (auto& c : *cats) {
    RecordRef category = c.record();
    if (!category || category->text(statics::CAT_ARRAY_ID_STATIC) != cat.text(statics::CAT_ARRAY_ID_STATIC))
      continue;
    auto books = category->get(statics::CAT_BOOKS_STATIC).array();
    if (!books) return nullptr;
    for (auto& b : *books) {
      RecordRef model = b.record();
      // Book positions are compared only within the matched category, so the same position in
      // another category does not matter.
      if (model && model->text(statics::BOOKS_ARRAY_ID_STATICS) == book.text(statics::BOOKS_ARRAY_ID_STATICS))
        return model;
    }
    // The search ends at the first category with the right position, whether or not the book was
    // found in it.
    return nullptr;
  }
  return nullptr;
}

// Copies the values out of the book record, so callers must change the record before calling this.
// The downloaded mark goes in only on request; entries for borrowing and returning leave it out.
void write_entry(const Record& cat, const Record& book, bool with_downloaded) {
  Record entry;
  double position = platform::parse_int(cat.text(statics::CAT_ARRAY_ID_STATIC).value_or(""));
  // A position that does not parse as a number is written as empty text.
  entry.set(statics::CAT_ARRAY_ID_STATIC,
            std::isnan(position) ? std::string() : platform::number_text(position));
  for (const std::string* key : {&statics::BOOKS_ID_STATICS, &statics::BOOKS_RETURNED_STATICS,
                                 &statics::BOOKS_READALL_STATICS, &statics::BOOKS_FILENAME_STATICS})
    entry.set(*key, book.get(*key));
  if (with_downloaded)
    entry.set(statics::BOOKS_DOWNLOADED_STATICS, book.get(statics::BOOKS_DOWNLOADED_STATICS));
  // A failed write is only logged; the changes already made to the records in memory stay.
  if (auto written = xml_processing_class::update_history_xml_function(entry, true); !written)
    platform::trace("loan list not updated: " + written.error_text());
}

// Takes a difference, not a total. The number and its text copy in the user data are changed
// together so that they agree.
void set_loan_count(int change) {
  main* app = main::instance;
  if (!app) return;
  app->current_num_of_books_var += change;
  if (app->user_data_obj_var)
    app->user_data_obj_var->set(statics::LOCAL_NUMBOOKS_STATIC,
                                std::to_string(app->current_num_of_books_var));
}

// A missing box or button area is passed over, since the transaction itself does not depend on the
// preview being open.
void set_button_area(const std::shared_ptr<platform::DisplayObject>& p_box, const std::string& label) {
  if (!p_box) return;
  if (auto area = ui_links::find_as<platform::Clip>(*p_box, "button_container_var"))
    area->goto_and_stop(label);
}

}  // namespace

// Without both a category and a book no record changes, but the covers are still marked. In the
// branches that write the loan list, the book record is changed first because write_entry reads
// from it.
void menu_0_v2_class::menu_0_process_book_function(const std::string& type, const RecordRef& cat,
                                                   const RecordRef& bk,
                                                   const std::shared_ptr<platform::DisplayObject>& p_box,
                                                   const std::optional<std::string>& zip_var) {
  if (cat && bk) {
    if (type == statics::TRANSACTION_TYPE_DOWNLOADED) {
      bk->set(statics::BOOKS_DOWNLOADED_STATICS, "true");
      // The held record and the user model's may be separate objects, so both get the mark. The
      // other transactions set only the held record.
      if (RecordRef model = model_record_of(*cat, *bk)) model->set(statics::BOOKS_DOWNLOADED_STATICS, "true");
      write_entry(*cat, *bk, true);
    } else if (type == statics::TRANSACTION_TYPE_BORROW) {
      bk->set(statics::BOOKS_RETURNED_STATICS, "0");
      bk->set(statics::BOOKS_READALL_STATICS, read_all_of(*bk));
      // A file name already present is kept; `zip_var` only fills a gap. This must come before
      // write_entry, which copies the name into the list.
      if (absent_or_empty(*bk, statics::BOOKS_FILENAME_STATICS) && zip_var)
        bk->set(statics::BOOKS_FILENAME_STATICS, *zip_var);
      write_entry(*cat, *bk, false);
      set_loan_count(+1);
      std::string user_type;
      if (main::instance && main::instance->user_data_obj_var)
        user_type = main::instance->user_data_obj_var->text(statics::LOCAL_USERTYPE_STATIC).value_or("");
      // User types "k" and "p" get one start label. Any other type, including an empty one when
      // there is no user data, gets the other.
      set_button_area(p_box, user_type == "k" || user_type == "p" ? statics::TRANSACTION_INTERFACE_START
                                                                  : statics::TRANSACTION_INTERFACE_LDR_START);
    } else if (type == statics::TRANSACTION_TYPE_RETURN) {
      bk->set(statics::BOOKS_RETURNED_STATICS, "1");
      // Normalises the value before it is written: a book with no read-all value is returned with
      // "0", and one with "1" keeps it.
      bk->set(statics::BOOKS_READALL_STATICS, read_all_of(*bk));
      write_entry(*cat, *bk, false);
      set_loan_count(-1);
      set_button_area(p_box, statics::TRANSACTION_INTERFACE_LDR_ADDTITLE);
    } else if (type == statics::TRANSACTION_TYPE_READED) {
      // Only fills a missing value in memory: loan-list books always carry one.
      if (absent_or_empty(*bk, statics::BOOKS_READALL_STATICS)) bk->set(statics::BOOKS_READALL_STATICS, "1");
    }
  }
  mark_book_status_function();
}

}  // namespace lendora
