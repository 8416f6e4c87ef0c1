// The holder of every after-login screen. main keeps exactly one and
// replaces it by a new one at each init_container_function; the held book,
// the book-pack registry and the screens on it live as long as it does.
//
// The bookshelf, the preview box, the book's activity menu and the
// switch-user board are screens of their own; the bookshelf is made here,
// the others stand in screens() slots until they exist (empty: the
// operations that would reach them do nothing).
#pragma once

#include <memory>
#include <string>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"

namespace lendora {

class menu_0_v2_class;

class container : public Screen {
 public:
  std::shared_ptr<menu_0_v2_class> menu_0_var;
  std::shared_ptr<platform::DisplayObject> p_box_var;
  std::shared_ptr<platform::DisplayObject> menu_1_var;
  std::shared_ptr<platform::DisplayObject> switch_user_var;
  platform::RecordRef held_cat_var;
  platform::RecordRef held_bk_var;
  platform::RecordRef held_btn_var;
  platform::ArrayRef book_packs_array_var;
  bool setting_read_all_var = false;
  int current_num_of_pop_times_var = 0;

  // The version tag of this container (made when it is shown).
  std::shared_ptr<platform::DisplayObject> version_tag() const { return version_tag_; }

  void init_p_box_function();
  void destroy_p_box_function();
  void init_menu_0_function();
  void init_menu_1_function();
  void remove_menu_1_function();
  void init_switch_user_function();
  void remove_switch_user_function();
  void container_process_books_by_p_box_function(const std::string& transaction, platform::RecordRef cat,
                                                 platform::RecordRef book,
                                                 std::shared_ptr<platform::DisplayObject> box,
                                                 const std::string& file_name);
  void container_process_book_function(const std::string& transaction, const std::string& address = "",
                                       const std::string& file_name = "");
  void update_switch_user_function(const std::string& reply);
  void reset_current_num_of_pop_times_function();

  // The screens that are not built yet: each returns what it made (nullptr
  // while there is none), and stays null so nothing stands in a slot that
  // its own screen will fill.
  struct Screens {
    std::function<std::shared_ptr<platform::DisplayObject>()> p_box, menu_1, switch_user;
    std::function<void(platform::DisplayObject& p_box)> process_read_all;
    std::function<void(platform::DisplayObject& board, const std::string& reply)> update_shared_data;
  };
  static Screens& screens();

 protected:
  // Built on the first add and torn down on the first removal only.
  void build() override;
  void teardown() override;

 private:
  bool built_ = false, torn_down_ = false;

  std::shared_ptr<platform::DisplayObject> version_tag_;
};

}  // namespace lendora
