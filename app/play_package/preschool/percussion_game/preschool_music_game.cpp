/*
 * Runs one percussion game for the launcher. The constructor takes level and unit from the held
 * book, build creates the manager, and the manager's status reports drive the rest: ready puts it
 * on the display, closed hands over the percentage, an error raises the panel. Closing, failing
 * and teardown all end in drop_game.
 */
#include "app/play_package/preschool/percussion_game/preschool_music_game.h"

#include <cmath>

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/play_package/game_contract.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"

namespace lendora {

namespace {
// A null record or a text that parses to NaN gives 0.
int whole_number(const platform::RecordRef& record, const std::string& key) {
  if (!record) return 0;
  double n = platform::parse_int(record->text(key).value_or(""));
  return platform::is_nan(n) ? 0 : platform::to_int(n);
}
}  // namespace

preschool_music_game::preschool_music_game() {
  if (main::instance && main::instance->container_var) {
    const auto& book = main::instance->container_var->held_bk_var;
    level_var = whole_number(book, statics::BOOKS_LEVEL_STATICS);
    unit_var = whole_number(book, statics::BOOKS_UNIT_STATICS);
  }
}

int preschool_music_game::HandoverPercent(std::string_view percentage_text) {
  // NaN passes through ceil, so one test after it is enough; "66.2" gives 67.
  double n = std::ceil(platform::parse_float(percentage_text));
  return platform::is_nan(n) ? 0 : platform::to_int(n);
}

void preschool_music_game::build() {
  if (added_once_) return;
  added_once_ = true;
  game_var = std::make_shared<KOBUManager>();
  game_var->set_name("KOBUManager");
  // Subscribed before Init, so that a report made while Init is still running is heard.
  status_id_ = game_var->status_events().add_listener(ManagerEvent::STATUS,
                                                      [this](const ManagerEvent& e) { on_status(e); });
  game_var->Init(level_var, unit_var, true);
}

void preschool_music_game::on_status(const ManagerEvent& e) {
  if (e.METype() == ManagerEvent::TYPE_COMPLETE) {
    add_child(game_var);
    if (main::instance) main::instance->stop_loading_function();
  } else if (e.METype() == ManagerEvent::TYPE_ON_DESTROY) {
    if (main::instance) main::instance->show_loading_function();
    int percentage = HandoverPercent(e.MEMessage());
    if (auto* launcher = dynamic_cast<music_game_parent*>(parent_ptr()))
      launcher->get_score_from_KOBU_function(percentage);
    drop_game();
  } else if (e.METype() == ManagerEvent::TYPE_ERROR) {
    platform::trace("percussion: " + e.MEMessage());
    drop_game();
    // Its OK rebuilds the container, which takes the launcher and this host away.
    if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING, "");
  }
}

// The game is reporting: it goes once its report is over.
void preschool_music_game::drop_game() {
  // Teardown often follows a game already dropped by a report; the null pointer makes that second
  // call harmless.
  if (!game_var) return;
  // The listener goes before Dispose, so nothing the manager reports while letting go can lead
  // back into on_status.
  if (status_id_) game_var->status_events().remove_listener(status_id_);
  status_id_ = 0;
  game_var->Dispose();
  auto game = std::move(game_var);
  game_var.reset();
  if (game->parent_ptr() == this) remove_child(game);
  if (platform::Runtime::has_current()) platform::Runtime::current().defer_release(std::move(game));
}

void preschool_music_game::teardown() {
  if (removed_once_) return;
  removed_once_ = true;
  drop_game();
  if (main::instance) main::instance->stop_loading_function();
}

}  // namespace lendora
