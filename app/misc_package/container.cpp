#include "app/misc_package/container.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/events.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

container::Screens& container::screens() {
  static Screens s;
  return s;
}

container::container() {
  once(platform::event::added_to_stage, [this](platform::Event&) { on_added(); });
  once(platform::event::removed_from_stage, [this](platform::Event&) { on_removed(); });
}

void container::on_added() {
  init_menu_0_function();
  if (main::instance) {
    main::instance->stop_loading_function();
    main::instance->control_login_function(statics::REMOVE_STATIC);
    // The bookshelf fades the splash once its logo shows; while there is
    // no bookshelf the container does it, so the splash does not stay over
    // the after-login screen for good.
    if (!menu_0_var) main::instance->control_splash_screen_function(statics::FADE_STATIC);
  }
}

void container::drop(std::shared_ptr<platform::DisplayObject>& slot) {
  if (!slot) return;
  if (slot->parent_ptr() == this) remove_child(slot);
  slot.reset();
}

void container::on_removed() {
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
  if (!menu_0_var && screens().menu_0) {
    menu_0_var = screens().menu_0();
  }
  if (menu_0_var) add_child(menu_0_var);
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  version_tag_ = ui_links::create("common_ui.version_tag_long_linkage");
  if (!version_tag_) return;
  version_tag_->set_name("version_tag");
  version_tag_->set_scale((w / 10 - 3 * g) / version_tag_->width());
  version_tag_->set_position(g, h - g / 3 - version_tag_->height());
  if (auto field = ui_links::find_as<platform::TextField>(*version_tag_, "version_var"))
    field->set_text("v " + statics::get_version_function());
  add_child(version_tag_);
}

void container::init_p_box_function() {
  destroy_p_box_function();
  if (screens().p_box) p_box_var = screens().p_box();
  if (p_box_var) add_child(p_box_var);
}

void container::destroy_p_box_function() {
  drop(p_box_var);
}

void container::init_menu_1_function() {
  if (menu_1_var) return;
  if (screens().menu_1) menu_1_var = screens().menu_1();
  if (menu_1_var) add_child(menu_1_var);
}

void container::remove_menu_1_function() {
  drop(menu_1_var);
}

void container::init_switch_user_function() {
  if (switch_user_var) return;
  if (screens().switch_user) switch_user_var = screens().switch_user();
  if (switch_user_var) add_child(switch_user_var);
}

void container::remove_switch_user_function() {
  drop(switch_user_var);
}

void container::container_process_books_by_p_box_function(const std::string& transaction,
                                                          platform::RecordRef cat, platform::RecordRef book,
                                                          std::shared_ptr<platform::DisplayObject> box,
                                                          const std::string& file_name) {
  if (menu_0_var && screens().menu_0_process_book)
    screens().menu_0_process_book(*menu_0_var, transaction, std::move(cat), std::move(book), std::move(box),
                                  file_name);
}

void container::container_process_book_function(const std::string& transaction, const std::string&,
                                                const std::string&) {
  if (p_box_var && transaction == statics::TRANSACTION_TYPE_READED && screens().process_read_all)
    screens().process_read_all(*p_box_var);
}

void container::update_switch_user_function(const std::string& reply) {
  if (switch_user_var && screens().update_shared_data) screens().update_shared_data(*switch_user_var, reply);
}

void container::reset_current_num_of_pop_times_function() {
  current_num_of_pop_times_var = 0;
  auto& engine = platform::TweenEngine::main();
  engine.complete_all();
  engine.stop_all();
}

}  // namespace lendora
