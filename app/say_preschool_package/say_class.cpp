/*
 * Holds the speaking activity: a menu that stays, and one practice screen at a time on top of it.
 * The menu calls selection_class, which makes the screen at once but adds it only after a delay;
 * clear_intereactivity_function drops it again and leaves the menu. The held screen and the
 * pending open_call_ go together, since the delayed call adds a screen only if it is still the one
 * held. remove_menu_3_function slides the whole holder away and then has the parent activity clear
 * it.
 */
#include "app/say_preschool_package/say_class.h"

#include "app/ManagerEvent.h"
#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/menu_3_class.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "platform/core/trace.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

// Copies the first menu's index at construction, for selection_class to find the book's record.
// With no container or menu, domain_index keeps its initial value.
say_class::say_class() {
  auto* app = main::instance;
  if (app && app->container_var && app->container_var->menu_1_var)
    domain_index = app->container_var->menu_1_var->bag_index_var;
}

void say_class::build() {
  attach<menu_3_class>(menu_3_var, "menu_3_var", [] { return std::make_shared<menu_3_class>(); });
}

void say_class::selection_class(std::string_view selected_mode_var) {
  auto* app = main::instance;
  auto* holder = app ? app->container_var.get() : nullptr;
  std::string catlevel =
      holder && holder->held_cat_var ? holder->held_cat_var->get(statics::CAT_LEVEL_STATIC).text() : "";
  // Only the books of category "k" have speech practice; for any other
  // nothing is made, and the overlay (which nothing would take down) is
  // not shown either.
  if (catlevel != statics::CAT_K_STATIC) {
    platform::trace("say: no practice for category " + catlevel);
    return;
  }
  auto record = book_pack::record_at(domain_index);
  std::string folder = record ? record->get(book_pack::URL).text() : "";
  std::shared_ptr<platform::DisplayObject> screen;
  if (selected_mode_var == WORDS_MODE) screen = std::make_shared<words_speech_class>(folder);
  if (selected_mode_var == SENTENCES_MODE) screen = std::make_shared<sente_speech_class>(folder);
  // An unknown mode ends here, before the overlay is shown and with the present screen left in
  // place.
  if (!screen) return;
  // The old screen is dropped while the member still points to it, before the new one takes its
  // place.
  drop(version_intereactivity_var);
  version_intereactivity_var = screen;
  version_intereactivity_var->set_name("version_intereactivity_var");
  if (app) app->animate_loading_function(0);
  // A second choice within the delay cancels the opening of the first.
  if (open_call_) open_call_->stop();
  std::weak_ptr<say_class> self = std::static_pointer_cast<say_class>(shared_from_this());
  std::weak_ptr<platform::DisplayObject> chosen = screen;
  open_call_ = platform::TweenEngine::light().delayed_call(OPEN_DELAY_S, [self, chosen] {
    auto holder = self.lock();
    auto screen = chosen.lock();
    // The screen may have been cleared while the call waited, as clear_intereactivity_function
    // does not stop the call; adding it then would show a screen that nothing holds.
    if (!holder || !screen || holder->version_intereactivity_var != screen) return;
    holder->open_call_.reset();
    if (screen->parent_ptr() != holder.get()) holder->add_child(screen);
  });
}

void say_class::clear_intereactivity_function() {
  drop(version_intereactivity_var);
  main::allow_click_function(true, "say_class");
  if (main::instance) main::instance->stop_loading_function();
}

void say_class::remove_menu_3_function() {
  std::weak_ptr<say_class> self = std::static_pointer_cast<say_class>(shared_from_this());
  // The parent is asked to clear only after the slide, so the holder stays visible while it moves.
  // The weak pointer lets the handler do nothing if the holder has already gone.
  platform::TweenEngine::light().to(shared_from_this(), SLIDE_S, {{"y", main::stage_fullScreenHeight}},
                                    {.on_complete = [self] {
                                      auto holder = self.lock();
                                      if (!holder) return;
                                      if (auto* menu = activity_parent_of(*holder))
                                        menu->clear_intereactivity_function();
                                    }});
}

// An empty result means that the code has no panel; error_type_function then only traces the
// error.
std::optional<int> say_class::error_panel_of(int code) {
  switch (code) {
    case ManagerEvent::CODE_MIC_ACCESS_FAILED:
      return statics::ERROR_TYPE_MICROPHONE;
    case ManagerEvent::CODE_DISCONNECTED_FOR_DOWNLOAD:
      return statics::ERROR_TYPE_QUIZ_DOWNLOAD;
    case ManagerEvent::CODE_FILE_MISSING:
      return statics::ERROR_TYPE_MISSING;
    case ManagerEvent::CODE_NOT_ENOUGH_SPACE:
      return statics::ERROR_TYPE_FULL;
    default:
      return std::nullopt;
  }
}

void say_class::error_type_function(const ManagerEvent& e) {
  auto panel = error_panel_of(e.MECode());
  if (!panel) {
    platform::trace("say: manager error " + std::to_string(e.MECode()) + " " + e.MEMessage());
    return;
  }
  if (main::instance) main::instance->update_error_function(*panel, "");
}

void say_class::teardown() {
  // The pending call is stopped first, so that it cannot add a screen to a holder being taken
  // down.
  if (open_call_) open_call_->stop();
  open_call_.reset();
  drop(version_intereactivity_var);
  drop(menu_3_var);
}

}  // namespace lendora
