/*
 * Book packs are handled by folder name: pack_folder_name turns a pack's file name into a folder
 * under the storage root, and an empty result stops the work before storage or network is touched.
 * Fetching shows the overlay, gathers the user's and book's values, and finishes at once if the
 * folder is there. Otherwise a LevelPackLoadingManager takes the pack and score loads, and its
 * status events drive the overlay, the completion callback or the error panel. Deletion works on
 * the same folders and only traces what it cannot remove.
 */
#include "app/misc_package/zip_processing_v2_class.h"

#include <algorithm>
#include <memory>

#include "app/ManagerEvent.h"
#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/pack_file_name.h"
#include "app/misc_package/statics.h"
#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace storage = platform::storage;

namespace {

// A null record and a nullish field both read as empty text, so callers need not test for a
// missing user or held book.
std::string text_of(const platform::RecordRef& record, const std::string& key) {
  if (!record) return "";
  const auto& v = record->get(key);
  return v.is_nullish() ? std::string() : v.text();
}

// Text that parses to no number gives 0, so a missing id, level or unit is sent on as 0.
int int_of(const platform::RecordRef& record, const std::string& key) {
  double v = platform::parse_int(text_of(record, key));
  return platform::is_nan(v) ? 0 : platform::to_int(v);
}

}  // namespace

// The empty test has to come first: with an empty folder the path would be the storage root
// itself, not a pack.
bool zip_processing_v2_class::check_avaliability_function(const std::string& filename, const std::string&) {
  std::string folder = pack_folder_name(filename);
  return !folder.empty() && storage::exists(statics::get_root_funtion() + folder);
}

void zip_processing_v2_class::check_and_unzip_pack_without_score_function(
    const std::optional<std::string>& url, const platform::RecordRef&, const platform::RecordRef& bk,
    bool show_progress, std::function<void()> complete_function_call) {
  main* app = main::instance;
  if (!app) return;
  if (show_progress)
    app->animate_loading_function(0);
  else
    app->show_loading_function();

  std::string zip_name = text_of(bk, statics::BOOKS_FILENAME_STATICS);
  const auto& user = app->user_data_obj_var;
  int user_id = int_of(user, statics::LOCAL_STUDID_STATIC);
  std::string user_name = text_of(user, statics::LOCAL_USERID_STATIC);
  std::string teacher_or_student = text_of(user, statics::LOCAL_STUDTEACH_STATIC);
  std::string user_type = text_of(user, statics::LOCAL_USERTYPE_STATIC);
  // Book id, level and unit for the scores come from the container's held book, while the pack's
  // name comes from bk. With no container or held book all three are 0.
  platform::RecordRef held = app->container_var ? app->container_var->held_bk_var : nullptr;
  int book_id = int_of(held, statics::BOOKS_ID_STATICS);
  int level = int_of(held, statics::BOOKS_LEVEL_STATICS);
  int unit = int_of(held, statics::BOOKS_UNIT_STATICS);
  // A url that is present is used even if it is empty; only an absent one falls back to the user
  // record.
  std::string base = url ? *url : text_of(user, statics::LOCAL_BOOK_ADD_STATIC);

  std::string folder = pack_folder_name(zip_name);
  if (folder.empty()) {
    // A name that cannot name a folder is never fetched.
    return app->update_error_function(statics::ERROR_TYPE_CONNECTION,
                                      std::to_string(ManagerEvent::CODE_FAILED_TO_GET_DATA));
  }
  // With the folder in place the callback runs before this method returns, and no scores are
  // loaded.
  if (check_avaliability_function(zip_name)) {
    if (complete_function_call) complete_function_call();
    return;
  }

  auto loader = std::make_shared<LevelPackLoadingManager>();
  // Both loads are called before either result is tested, so a pack load that returns false does
  // not keep the scores from loading. Only when both return false is there nothing to wait for.
  bool pack = loader->LoadLevelPack(base, zip_name, 1, folder);
  bool scores = loader->LoadSRScore(level, unit, user_id, 1, user_type, statics::app_php,
                                    SRGlobal::APPTYPE_PRIMARY, user_name, teacher_or_student, book_id);
  if (!pack && !scores) {
    if (complete_function_call) complete_function_call();
    return;
  }
  // The listener holds the loader until its first "COMPLETE" or "ERROR";
  // the overlay never moves back.
  auto shown = std::make_shared<double>(0);
  // The closure is built before add_listener returns its id, so it shares this cell and reads the
  // id from it when an event arrives.
  auto id = std::make_shared<platform::SourceListenerId>(0);
  *id = loader->add_listener(ManagerEvent::STATUS, [loader, shown, id, show_progress,
                                                    complete_function_call](const ManagerEvent& e) {
    // Removing the listener destroys the closure that is running, along with its hold on the
    // loader. Handing the loader to defer_release first keeps it alive while its own event call
    // unwinds.
    auto stop_listening = [&] {
      platform::Runtime::current().defer_release(loader);
      loader->remove_listener(*id);  // drops this closure: nothing of it is used after
    };
    if (e.METype() == ManagerEvent::TYPE_ON_PROGRESS) {
      if (!show_progress || !main::instance) return;
      // Progress is capped at 1 and only rises: after 0.4, a report of 0.3 still shows 0.4, and
      // 1.2 shows 1. Text that is no number is ignored.
      double fraction = platform::to_number(e.MEMessage());
      if (platform::is_nan(fraction)) return;
      *shown = std::max(*shown, std::min(fraction, 1.0));
      main::instance->animate_loading_function(*shown);
    } else if (e.METype() == ManagerEvent::TYPE_COMPLETE) {
      // The callback is copied to a local first, because stop_listening destroys the captured one.
      auto done = complete_function_call;
      stop_listening();
      if (done) done();
    } else if (e.METype() == ManagerEvent::TYPE_ERROR) {
      // The code is read out before the listener goes, for use in the error panel afterwards.
      int32_t code = e.MECode();
      stop_listening();
      if (main::instance)
        main::instance->update_error_function(statics::ERROR_TYPE_CONNECTION, std::to_string(code));
    }
  });
}

void zip_processing_v2_class::delete_book_folder_function(const std::string& file_name_var) {
  std::string folder = pack_folder_name(file_name_var);
  // This guard matters most here: an empty folder would leave the root as the path, and remove_all
  // would then delete everything under it.
  if (folder.empty()) return;
  std::string path = statics::get_root_funtion() + folder;
  if (!storage::exists(path)) return;
  if (auto removed = storage::remove_all(path); !removed)
    platform::trace("cannot delete pack folder " + folder + ": " + removed.error_text());
}

void zip_processing_v2_class::delete_bundle_folders_function() {
  auto entries = storage::list(statics::get_root_funtion());
  if (!entries) return platform::trace("delete_bundle_folders_function: " + entries.error_text());
  for (auto& e : *entries) {
    // The entry's own name: the root's path may hold the words too.
    std::string name = e.path.filename().string();
    // The match is anywhere in the name, so "mybook1" goes as well as "book1".
    if (name.find("book") == std::string::npos && name.find(statics::USER_XML_FOLDER) == std::string::npos)
      continue;
    // A failed removal is traced and the loop goes on to the remaining entries.
    if (auto removed = storage::remove_all(e.path); !removed) platform::trace(removed.error_text());
  }
}

}  // namespace lendora
