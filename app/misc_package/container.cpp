/*
 * Holds the after-login screens and opens or closes them on request. The bookshelf is made here,
 * while the preview box, the book menu and the switch-user board come from the shared screens()
 * slots, which have to be filled before their init calls can show anything. Word about a book is
 * passed on to the bookshelf or the open box when there is one. build and teardown each do their
 * work once, so a container that was removed does not rebuild itself when added again.
 */
#include "app/misc_package/container.h"

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

// One set for the whole program, made at first use, so slots filled once serve later containers
// too.
container::Screens& container::screens() {
  static Screens s;
  return s;
}

void container::build() {
  if (built_) return;
  built_ = true;
  init_menu_0_function();
  if (main::instance) {
    main::instance->stop_loading_function();
    main::instance->control_login_function(statics::REMOVE_STATIC);
  }
}

void container::teardown() {
  if (torn_down_) return;
  torn_down_ = true;
  // Tweens stop before the screens are dropped, so none of this engine's tweens goes on moving a
  // screen that is being taken down.
  platform::TweenEngine::main().stop_all();
  if (book_packs_array_var) {
    while (!book_packs_array_var->empty()) book_packs_array_var->pop_back();
    book_packs_array_var.reset();
  }
  drop(menu_0_var);
  remove_menu_1_function();
  drop(switch_user_var);
  drop(p_box_var);
}

void container::init_menu_0_function() {
  attach<menu_0_v2_class>(menu_0_var, "menu_0_var", [] { return std::make_shared<menu_0_v2_class>(); });
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<platform::DisplayObject>(
      version_tag_, "common_ui.version_tag_long_linkage", "version_tag", [&](platform::DisplayObject& tag) {
        // On a screen 1000 wide with a gap of 10 the tag becomes 1000 / 10 - 30 = 70 wide.
        tag.set_scale((w / 10 - 3 * g) / tag.width());
        // The height is read after scaling, which puts the tag's lower edge a third of a gap above
        // the screen's bottom.
        tag.set_position(g, h - g / 3 - tag.height());
        if (auto field = ui_links::find_as<platform::TextField>(tag, "version_var"))
          field->set_text("v " + statics::get_version_function());
      });
}

void container::init_p_box_function() {
  // An open box goes first, so each call asks for a new one; the book menu and the switch-user
  // board are kept when already there.
  destroy_p_box_function();
  attach(p_box_var, "", screens().p_box);
}

void container::destroy_p_box_function() {
  drop(p_box_var);
}

void container::init_menu_1_function() {
  if (menu_1_var) return;
  attach(menu_1_var, "", screens().menu_1);
}

void container::remove_menu_1_function() {
  drop(menu_1_var);
}

void container::init_switch_user_function() {
  if (switch_user_var) return;
  attach(switch_user_var, "", screens().switch_user);
}

void container::remove_switch_user_function() {
  drop(switch_user_var);
}

void container::container_process_books_by_p_box_function(const std::string& transaction,
                                                          platform::RecordRef cat, platform::RecordRef book,
                                                          std::shared_ptr<platform::DisplayObject> box,
                                                          const std::string& file_name) {
  if (menu_0_var)
    menu_0_var->menu_0_process_book_function(transaction, cat, book, box,
                                             file_name.empty() ? std::nullopt : std::optional(file_name));
}

void container::container_process_book_function(const std::string& transaction, const std::string&,
                                                const std::string&) {
  // Only the read transaction reaches the box; other types and the last two arguments have no
  // effect here.
  if (p_box_var && transaction == statics::TRANSACTION_TYPE_READED && screens().process_read_all)
    screens().process_read_all(*p_box_var);
}

void container::update_switch_user_function(const std::string& reply) {
  if (switch_user_var && screens().update_shared_data) screens().update_shared_data(*switch_user_var, reply);
}

void container::reset_current_num_of_pop_times_function() {
  current_num_of_pop_times_var = 0;
  auto& engine = platform::TweenEngine::main();
  // Completing comes first because stopping alone would leave half-run tweens part-way.
  engine.complete_all();
  engine.stop_all();
}

}  // namespace lendora
