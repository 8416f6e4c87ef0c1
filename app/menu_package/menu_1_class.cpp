/*
 * Shows the held book's menu, with four activity buttons and Back around the book's icon, and
 * opens the chosen activity over it. The constructor finds the book's pack record, and build()
 * lays out the screen only if there is one. A tap is turned into a class name from the button and
 * the category level, then into a screen by that class's maker. One activity is held at a time,
 * and a new one replaces it. Reading opens after a delay, so its pending call is kept and can be
 * stopped. When a tap that raised the loading overlay opens nothing, the overlay has to be taken
 * down here.
 */
#include "app/menu_package/menu_1_class.h"

#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/display/events.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

std::string text_of(const platform::RecordRef& record, const std::string& key) {
  return record ? record->text(key).value_or("") : "";
}

const std::string kRead = "read", kSing = "sing", kSay = "say", kPlay = "play", kBack = "back";

}  // namespace

std::string menu_1_class::icon_class_of(std::string_view catlevel) {
  return "downloaded_common_ui." + std::string(catlevel) + "_menu_icons";
}

// An empty result means the button opens nothing at this level. Read and Play have activities only
// for the two levels tested here, while Sing falls back to the song player and Say is the same for
// all levels. For example, Play at the phonics level gives GAMES_LAUNCHER and at an unlisted level
// gives "".
std::string menu_1_class::activity_of(std::string_view button, std::string_view catlevel) {
  bool k = catlevel == statics::CAT_K_STATIC, phonics = catlevel == statics::CAT_TP_STATIC;
  if (button == kRead) return k ? READER_PRESCHOOL : phonics ? READER_PHONICS : "";
  if (button == kSing) return k ? SONGS_MENU : SONG_PLAYER;
  if (button == kSay) return SAY;
  if (button == kPlay) return k || phonics ? GAMES_LAUNCHER : "";
  return "";
}

// The extra makers are searched first, so an entry there takes precedence over a built-in activity
// of the same name. Null means neither has the class.
ActivityMaker menu_1_class::maker_of(std::string_view class_name) {
  if (auto extra = extra_makers.find(class_name); extra != extra_makers.end()) return extra->second;
  if (const Activity* row = find_activity(class_name)) return row->make;
  return nullptr;
}

// Uses the application's container, since holder_ is not set until build(). With no container, no
// registry or no matching id, has_record_ keeps its initial value and bag_index_var is not set
// here.
menu_1_class::menu_1_class() {
  // The first record of the held book, by its id as text.
  container* box_holder = main::instance ? main::instance->container_var.get() : nullptr;
  if (!box_holder || !box_holder->book_packs_array_var) return;
  std::string id = text_of(box_holder->held_bk_var, statics::BOOKS_ID_STATICS);
  const auto& registry = *box_holder->book_packs_array_var;
  for (size_t i = 0; i < registry.size(); ++i) {
    auto record = registry[i].record();
    if (record && record->text(preview_box_v2_class::BKID).value_or("") == id) {
      bag_index_var = static_cast<int32_t>(i);
      has_record_ = true;
      return;
    }
  }
}

// Prefers the container this menu sits in, and falls back to the application's while holder_ is
// unset or once that container is gone. The result can be null and is not owned by the caller.
container* menu_1_class::holder() const {
  if (auto held = holder_.lock()) return held.get();
  return main::instance ? main::instance->container_var.get() : nullptr;
}

std::string menu_1_class::level() const {
  container* box_holder = holder();
  return box_holder ? text_of(box_holder->held_cat_var, statics::CAT_LEVEL_STATIC) : "";
}

// ---- Build ---------------------------------------------------------------------------

void menu_1_class::build() {
  // Set first because layout() reads the level and the book through holder().
  holder_ = container::holder_of(*this);
  if (!has_record_) {
    // Without its own record an activity would read another book's data.
    platform::trace("book menu: no pack record for the held book");
    if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_INVALID_ITEM, "");
    return;
  }
  layout();
  if (main::instance) main::instance->stop_loading_function();
}

// The icon is placed first because the activity buttons line up with its top and bottom edges.
void menu_1_class::layout() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<DisplayObject>(bg_var, "zov_ui.menu_0_bg_link", "bg_var", [&](DisplayObject& bg) {
    if (bg.width() > 0) bg.set_scale(w / bg.width());
    bg.set_position(0, 0);
  });

  // The icon's place: W/3 wide, centred. Without the icon class the place
  // stays (a square), so the buttons stand where they would and Back works.
  platform::Rect place{w / 3, h / 2 - w / 6, w / 3, w / 3};
  std::string icon_class = icon_class_of(level());
  if (ui_links::exists(icon_class)) {
    attach<DisplayObject>(icon_var, icon_class, "icon_var", [&](DisplayObject& icon) {
      if (auto clip = dynamic_cast<platform::Clip*>(&icon)) clip->goto_and_stop(1);
      if (icon.width() > 0) icon.set_scale(w / 3 / icon.width());
      ui_links::place_drawn(icon, w / 2 - icon.width() / 2, h / 2 - icon.height() / 2);
    });
  } else {
    platform::trace("book menu: no menu icon class " + icon_class);
  }
  if (icon_var) place = icon_var->bounds();
  double top = place.y, bottom = place.y + place.height;
  // With w = 1000 and g = 10 a button is 240 wide. The left column then spans 30 to 270 and ends
  // before the icon's place, which begins at about 333.
  double b = (w - 4 * g) / 4;
  auto fit_width = [b](DisplayObject& button) {
    if (button.width() > 0) button.set_scale(b / button.width());
  };
  // The button's name is captured by value because the handler runs long after layout() has
  // returned.
  auto on_tap = [this](DisplayObject& button, const std::string& which) {
    listen(button, platform::event::click, [this, which](platform::Event&) { on_click_function(which); });
  };
  if (attach<DisplayObject>(btn_read_var, "zov_ui.btn_read_link", "btn_read_var", [&](DisplayObject& read) {
        fit_width(read);
        ui_links::place_drawn(read, 3 * g, top);
      }))
    on_tap(*btn_read_var, kRead);
  double sing_height = 0;
  if (attach<DisplayObject>(btn_sing_var, "zov_ui.btn_sing_link", "btn_sing_var", [&](DisplayObject& sing) {
        fit_width(sing);
        ui_links::place_drawn(sing, 3 * g, bottom - sing.height());
      }))
    on_tap(*btn_sing_var, kSing);
  if (btn_sing_var) sing_height = btn_sing_var->height();
  if (attach<DisplayObject>(btn_play_var, "zov_ui.btn_play_button_link", "btn_play_var",
                            [&](DisplayObject& play) {
                              fit_width(play);
                              ui_links::place_drawn(play, w - 3 * g - play.width(), top);
                            }))
    on_tap(*btn_play_var, kPlay);
  // Without a Play button this is where its left edge would be: with w = 1000, g = 10 and b = 240
  // that is 730.
  double play_left = btn_play_var ? btn_play_var->bounds().x : w - 3 * g - b;
  if (attach<DisplayObject>(btn_say_var, "zov_ui.btn_say_link", "btn_say_var", [&](DisplayObject& say) {
        fit_width(say);
        // Uses Sing's height, not Say's own, so the tops of the two buttons are level even if
        // their heights differ.
        ui_links::place_drawn(say, play_left, bottom - sing_height);
      }))
    on_tap(*btn_say_var, kSay);
  if (attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var",
                            [&](DisplayObject& back) {
                              // Back is sized by height, a tenth of the screen, unlike the other
                              // buttons, which are fitted to a common width.
                              if (back.height() > 0) back.set_scale(h / 10 / back.height());
                              ui_links::place_drawn(back, 3 * g, 3 * g);
                            }))
    on_tap(*btn_back_var, kBack);

  // The book's own picture, once everything stands around frame 1.
  if (auto clip = std::dynamic_pointer_cast<platform::Clip>(icon_var)) {
    double frame = platform::parse_int(
        text_of(holder() ? holder()->held_bk_var : nullptr, statics::BOOKS_MENU_FRAME_STATICS));
    // A missing or non-numeric frame leaves the icon on frame 1.
    if (!platform::is_nan(frame)) clip->goto_and_stop(platform::to_int(frame));
  }
}

// ---- Taps ----------------------------------------------------------------------------

void menu_1_class::on_click_function(std::string_view button) {
  main* app = main::instance;
  if (button == kBack) {
    // Back does not wait for a read-all request still on its way.
    if (container* box_holder = holder()) {
      box_holder->destroy_p_box_function();
      // A menu opened without a box goes too.
      box_holder->remove_menu_1_function();
    }
    // Only the local `app` is used from here on, because the calls above may already have taken
    // this menu down.
    if (app) app->stop_loading_function();
    return;
  }
  std::string screen = activity_of(button, level());
  if (button == kRead) {
    if (app) app->animate_loading_function(0);
    if (screen.empty()) {
      // No reader for this category: nothing comes to take the overlay down.
      if (app) app->stop_loading_function();
      return;
    }
    // Another tap on Read during the delay restarts the wait, so two taps do not open two readers.
    if (reader_call_) reader_call_->stop();
    // The delayed call holds the menu weakly, so it neither keeps a closed menu alive nor opens a
    // reader on it.
    std::weak_ptr<menu_1_class> self = std::static_pointer_cast<menu_1_class>(shared_from_this());
    reader_call_ = platform::TweenEngine::main().delayed_call(READER_DELAY_S, [self, screen] {
      if (auto menu = self.lock()) {
        // The call has fired, so it is forgotten before the reader opens.
        menu->reader_call_.reset();
        menu->open_activity(screen, true);
      }
    });
    return;
  }
  if (button == kSay && app) app->show_loading_function();
  // Say has just raised the overlay, and the flag lets open_activity lower it if no screen can be
  // made. Sing and Play raise none.
  if (!screen.empty()) open_activity(screen, button == kSay);
}

void menu_1_class::open_activity(const std::string& class_name, bool showed_overlay) {
  ActivityMaker make = maker_of(class_name);
  // The new screen is made before the open one is dropped, so if making it fails the current
  // activity stays.
  auto made = make ? make() : nullptr;
  if (!made) {
    platform::trace("book menu: no maker for " + class_name + "; nothing opens");
    if (showed_overlay && main::instance) main::instance->stop_loading_function();
    return;
  }
  // A new screen for every tap; one that is still open gives way to it.
  drop(intereactivity_var);
  attach<platform::DisplayObject>(intereactivity_var, "", [&] { return made; });
}

// Drops the open activity, if there is one, and lowers the overlay it may have left up, which
// returns the child to the menu.
void menu_1_class::clear_intereactivity_function() {
  drop(intereactivity_var);
  if (main::instance) main::instance->stop_loading_function();
}

// ---- Teardown ------------------------------------------------------------------------

void menu_1_class::teardown() {
  // Stops everything on the shared main engine, not just this menu's call, so that a waiting
  // reader cannot open during teardown.
  platform::TweenEngine::main().stop_all();
  reader_call_.reset();
  // The activity goes before the menu's own parts, since it lies on top of them.
  clear_intereactivity_function();
  drop(bg_var);
  drop(icon_var);
  drop(btn_read_var);
  drop(btn_sing_var);
  drop(btn_say_var);
  drop(btn_play_var);
  drop(btn_back_var);
  // The listeners on the buttons go with the screen's bag after this.
}

}  // namespace lendora
