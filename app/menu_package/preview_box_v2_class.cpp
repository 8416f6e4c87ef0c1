/*
 * Decides what a tapped book leads to: its pack is opened at once, or a panel over a veil shows
 * what can be done with it. Both the direct way and the Start button go through open_pack, whose
 * callback registers the book's three XML documents and opens its menu. The category, book, button
 * and pack registry belong to the container, so each step fetches the holder anew and gives up
 * without one. The box itself keeps just its veil, its panel and the listeners on its buttons.
 */
#include "app/menu_package/preview_box_v2_class.h"

#include <algorithm>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/pack_file_name.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/events.h"
#include "platform/display/shape.h"
#include "platform/tween/tween_engine.h"
#include "platform/xml/xml.h"

namespace lendora {

namespace {

// A null record and a missing key both read as "", so callers can compare the result directly
// without testing the record first.
std::string text_of(const platform::RecordRef& record, const std::string& key) {
  return record ? record->text(key).value_or("") : "";
}

// These names serve twice: to find the button in the panel, and to tell on_click_function which
// one was tapped.
const std::string kClose = "btn_close_var";
const std::string kStart = "btn_start_var";
const std::string kAddTitle = "btn_add_title_var";
const std::string kRemove = "btn_remove_var";
const std::string kButtonArea = "button_container_var";

}  // namespace

// Category "k" gives "downloaded_common_ui.p_box_k". Nothing here promises that such a class
// exists; init_this_function checks before using it.
std::string preview_box_v2_class::panel_class_of(std::string_view catlevel) {
  return "downloaded_common_ui.p_box_" + std::string(catlevel);
}

// Turns the book's bookmark label into the button area's frame. The counts and the interval matter
// only for an available book; one already borrowed or read gets Start even when the user's shelf
// is full. An unknown or empty marker gives "", which the caller takes as leaving the frame alone.
std::string preview_box_v2_class::button_frame_of(std::string_view marker, std::string_view numbooks,
                                                  std::string_view maxbooks, bool before_interval) {
  if (marker == "frame_unavaliable") return statics::TRANSACTION_INTERFACE_LDR_UNAVALIABLEFORLEVEL;
  if (marker == "frame_borrowed" || marker == "frame_read" || marker == "frame_undownloaded" ||
      marker == "frame_undownloaded_read")
    return statics::TRANSACTION_INTERFACE_START;
  if (marker == "frame_avaliable") {
    // Full is tested before the interval: with 3 of 3 books the answer is the maximum frame even
    // inside the interval, while with 2 of 3 the interval decides.
    double count = platform::parse_int(numbooks), most = platform::parse_int(maxbooks);
    // NaN compares false: a value that is no number never means "full".
    if (count >= most) return statics::TRANSACTION_INTERFACE_LDR_MAXBOOK;
    if (before_interval) return statics::TRANSACTION_INTERFACE_LDR_BEFOREINTERVAL;
    return statics::TRANSACTION_INTERFACE_LDR_ADDTITLE;
  }
  return "";
}

preview_box_v2_class::preview_box_v2_class() = default;

// Falls back to the application's container when no holder was recorded or it has gone. The
// pointer is not owned and may be null, so it is fetched per call and not stored.
container* preview_box_v2_class::holder() const {
  if (auto held = holder_.lock()) return held.get();
  return main::instance ? main::instance->container_var.get() : nullptr;
}

// ---- Build ---------------------------------------------------------------------------

void preview_box_v2_class::build() {
  if (built_) return;
  built_ = true;
  holder_ = container::holder_of(*this);
  container* box_holder = holder();
  if (!box_holder) return;
  std::string level = text_of(box_holder->held_cat_var, statics::CAT_LEVEL_STATIC);
  bool downloaded = text_of(box_holder->held_bk_var, statics::BOOKS_DOWNLOADED_STATICS) == "true";
  // Only books of category "k" open; a book of another category shows why
  // it does not, downloaded or not, so the overlay never locks the shelf.
  if (downloaded && level == statics::CAT_K_STATIC) {
    // On this path no panel or veil is attached, so go_menu_1_function later passes on an empty
    // p_box_var.
    if (main::instance) main::instance->show_loading_function();
    open_pack();
    return;
  }
  init_this_function();
}

void preview_box_v2_class::init_this_function() {
  container* box_holder = holder();
  if (!box_holder || !main::instance) return;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  std::string level = text_of(box_holder->held_cat_var, statics::CAT_LEVEL_STATIC);
  std::string panel_class = panel_class_of(level);
  if (!ui_links::exists(panel_class)) {
    // A veil alone would cover the shelf with no way back: the box goes.
    platform::trace("preview box: no panel class " + panel_class + "; the box closes");
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    // The removal is posted because this still runs inside the box's own build. By the time it
    // runs another box may be open, so it acts only if the container still holds this very one.
    platform::Runtime::current().post([self] {
      auto box = self.lock();
      auto app = main::instance;
      if (box && app && app->container_var && app->container_var->p_box_var == box)
        app->container_var->destroy_p_box_function();
    });
    return;
  }

  attach<platform::Shape>(
      veil_var, "veil_var", [] { return std::make_shared<platform::Shape>(); },
      [&](platform::Shape& veil) {
        veil.graphics().begin_fill(VEIL_COLOR, VEIL_ALPHA);
        veil.graphics().draw_rect(0, 0, w, h);
        veil.graphics().end_fill();
      });

  bool made = attach<platform::Clip>(p_box_var, panel_class, "p_box_var", [&](platform::Clip& panel) {
    // Scales the panel to a share of the stage height: were PANEL_HEIGHT 0.8, a stage 1000 high
    // and a panel 400 high would give 2. The test avoids dividing by zero. Scaling comes first
    // because the centring below reads the panel's size.
    if (panel.height() > 0) panel.set_scale(PANEL_HEIGHT * h / panel.height());
    ui_links::place_drawn(panel, w / 2 - panel.width() / 2, h / 2 - panel.height() / 2);
  });
  if (!made) return;
  // A frame text that is no number gives NaN, and icon and text then stay on the frame they have.
  double frame = platform::parse_int(text_of(box_holder->held_bk_var, statics::BOOKS_MENU_FRAME_STATICS));
  for (const char* name : {"icon_var", "p_text_var"})
    if (auto clip = ui_links::find_as<platform::Clip>(*p_box_var, name); clip && !platform::is_nan(frame))
      clip->goto_and_stop(platform::to_int(frame));
  if (auto close = ui_links::find_child(*p_box_var, kClose)) arm(close, kClose);

  if (ui_links::find_child(*p_box_var, kButtonArea)) {
    std::string chosen;
    // For any category but "k" the bookmark is not even looked at: the book is shown as
    // unavailable for the level.
    if (level != statics::CAT_K_STATIC) {
      chosen = statics::TRANSACTION_INTERFACE_LDR_UNAVALIABLEFORLEVEL;
    } else {
      std::string marker;
      // The bookmark is taken from the held button's own entry or, failing that, from the clip
      // "dote_var" inside its cover. With neither, marker stays empty and no frame is chosen.
      if (auto item = box_holder->held_btn_var) {
        auto dot = std::dynamic_pointer_cast<platform::Clip>(
            item->get(menu_0_v2_class::DOT).object<platform::DisplayObject>());
        if (!dot)
          if (auto cover = item->get(menu_0_v2_class::BTN).object<platform::DisplayObject>())
            dot = ui_links::find_as<platform::Clip>(*cover, "dote_var");
        if (dot) marker = dot->current_label();
      }
      const auto& user = main::instance->user_data_obj_var;
      chosen = button_frame_of(marker, text_of(user, statics::LOCAL_NUMBOOKS_STATIC),
                               text_of(user, statics::LOCAL_MAXBOOKS_STATIC),
                               main::instance->cannot_borrow_because_of_interval);
    }
    // The frame is set before the buttons are armed, since a frame change makes new buttons and
    // listeners put on the old ones would be lost.
    if (!chosen.empty()) change_stats_function(chosen);
    enable_buttons_function();
  }
}

void preview_box_v2_class::change_stats_function(const std::string& index_var) {
  if (!p_box_var) return;
  if (auto area = ui_links::find_as<platform::Clip>(*p_box_var, kButtonArea)) area->goto_and_stop(index_var);
}

void preview_box_v2_class::arm(const std::shared_ptr<platform::DisplayObject>& button,
                               std::string_view name) {
  // Drop what was armed on buttons that are gone (a frame change makes new ones).
  std::erase_if(armed_, [](const Armed& a) { return a.button.expired(); });
  // A button already armed is left alone, so enable_buttons_function can run repeatedly and a tap
  // still calls the handler once.
  for (const Armed& a : armed_)
    if (a.button.lock() == button) return;
  // The name is copied into a string because the handler runs long after the view passed in may
  // have expired.
  std::string which(name);
  armed_.push_back({button, listen(*button, platform::event::click,
                                   [this, which](platform::Event&) { on_click_function(which); })});
}

void preview_box_v2_class::enable_buttons_function() {
  if (!p_box_var) return;
  auto area = ui_links::find_child(*p_box_var, kButtonArea);
  if (!area) return;
  // Only the buttons present on the current frame are found; the other names are skipped.
  for (const std::string* name : {&kAddTitle, &kStart, &kRemove})
    if (auto button = ui_links::find_child(*area, *name)) arm(button, *name);
}

// ---- Taps ----------------------------------------------------------------------------

void preview_box_v2_class::on_click_function(std::string_view button_name) {
  container* box_holder = holder();
  if (!box_holder) return;
  // Closing destroys this box, so the function returns with the call and touches none of its
  // members afterwards.
  if (button_name == kClose) return box_holder->destroy_p_box_function();
  if (button_name == kStart) {
    // Start is offered to books of category "k" alone; nothing else may
    // put the overlay up without taking it down again.
    if (text_of(box_holder->held_cat_var, statics::CAT_LEVEL_STATIC) != statics::CAT_K_STATIC) return;
    if (main::instance) main::instance->show_loading_function();
    open_pack();
  }
  // Add title and remove offer no action.
}

void preview_box_v2_class::open_pack() {
  container* box_holder = holder();
  if (!box_holder) return;
  // Unpacking may outlast the box. The weak reference lets the callback do nothing if the box was
  // closed meanwhile.
  std::weak_ptr<preview_box_v2_class> self =
      std::static_pointer_cast<preview_box_v2_class>(shared_from_this());
  zip_processing_v2_class::check_and_unzip_pack_without_score_function(
      std::nullopt, box_holder->held_cat_var, box_holder->held_bk_var, true, [self] {
        if (auto box = self.lock()) box->phonics_sample_variation_function();
      });
}

// ---- Registration --------------------------------------------------------------------

void preview_box_v2_class::phonics_sample_variation_function() {
  container* box_holder = holder();
  if (!box_holder || !main::instance) return;
  main::instance->pack_data_function();
  const auto& book = box_holder->held_bk_var;
  std::string file_name = text_of(book, statics::BOOKS_FILENAME_STATICS);
  std::string folder = pack_folder_name(file_name);
  std::string id = text_of(book, statics::BOOKS_ID_STATICS);
  if (!box_holder->book_packs_array_var) box_holder->book_packs_array_var = platform::make_array();
  // The registry lives in the container and outlasts the box, so a book opened again is found by
  // its id and its files are not read a second time.
  auto& registry = *box_holder->book_packs_array_var;
  bool known = std::any_of(registry.begin(), registry.end(), [&](const platform::Value& v) {
    auto record = v.record();
    return record && record->text(BKID).value_or("") == id;
  });
  if (!known) {
    if (folder.empty()) return refuse_pack(file_name, "no pack folder name");
    // The record is filled on its own and joins the registry only after all three documents have
    // loaded, so a refusal midway leaves no partial entry behind.
    auto record = platform::make_record({{BKID, id}});
    for (const auto& [key, file] :
         {std::pair{&GAMEXML, &GAME_LIST_FILE}, std::pair{&SONGXML, &SONG_DATA_FILE},
          std::pair{&READXML, &READER_DATA_FILE}}) {
      auto document = xml_processing_class::load_into_project_function(folder + "/" + *file);
      if (!document) return refuse_pack(file_name, *file + ": " + document.error_text());
      record->set(*key, std::make_shared<platform::xml::Document>(std::move(document).value()));
    }
    // Must follow the loop, because check_sets_function reads the game list from the record and
    // returns 0 without it.
    record->set(GAMESET, check_sets_function(record));
    // The games launcher puts its picture and sound addresses together from this value, adding a
    // slash itself, so none is appended here.
    record->set(URL, statics::get_root_funtion() + folder);
    record->set(NUMSET, 0);
    registry.push_back(record);
  }
  main::GetChildren(statics::get_root_funtion());
  // The container is told of the downloaded book before its menu is opened.
  go_menu_1_function();
  box_holder->init_menu_1_function();
}

// Callers return straight after this, so a refused pack is never registered and its menu never
// opens.
void preview_box_v2_class::refuse_pack(const std::string& file_name, const std::string& why) {
  platform::trace("preview box: pack " + file_name + " cannot be opened (" + why + "); its folder goes");
  zip_processing_v2_class::delete_book_folder_function(file_name);
  if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING, "");
}

void preview_box_v2_class::go_menu_1_function() {
  container* box_holder = holder();
  if (!box_holder) return;
  box_holder->container_process_books_by_p_box_function(
      statics::TRANSACTION_TYPE_DOWNLOADED, box_holder->held_cat_var, box_holder->held_bk_var, p_box_var,
      text_of(box_holder->held_bk_var, statics::BOOKS_FILENAME_STATICS));
}

// Counts the activities that share the second one's name up to its bracket. "Intro", "Spell (1)"
// and "Spell (2)" give the key "Spell " and the result 2. Without a bracket the whole name is the
// key; with fewer than two activities the result is 0.
int preview_box_v2_class::check_sets_function(const platform::RecordRef& mini_array_var) {
  if (!mini_array_var) return 0;
  auto list = mini_array_var->get(GAMEXML).object<platform::xml::Document>();
  if (!list) return 0;
  std::vector<std::string> names;
  for (auto& book : list->root().elements("book"))
    for (auto& activity : book.elements("activity")) names.push_back(activity.attr("name"));
  if (names.size() < 2) return 0;
  std::string key = names[1].substr(0, names[1].find('('));
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
    return name.find(key) != std::string::npos;
  }));
}

// ---- Read-all relay ------------------------------------------------------------------

void preview_box_v2_class::process_read_all_function() {
  container* box_holder = holder();
  if (box_holder)
    box_holder->container_process_books_by_p_box_function(
        statics::TRANSACTION_TYPE_READED, box_holder->held_cat_var, box_holder->held_bk_var, p_box_var, "");
  // The buttons are armed again in case the container's work changed the frame. This and taking
  // the overlay down happen even when there is no holder.
  enable_buttons_function();
  if (main::instance) main::instance->stop_loading_function();
}

// ---- Teardown ------------------------------------------------------------------------

void preview_box_v2_class::teardown() {
  if (torn_down_) return;
  // Set before the work starts, so a teardown reached again from within remove_this_function
  // returns at once.
  torn_down_ = true;
  remove_this_function();
}

void preview_box_v2_class::remove_this_function() {
  platform::TweenEngine::main().stop_all();
  if (container* box_holder = holder()) box_holder->remove_menu_1_function();
  // Listeners go before the panel is dropped, while their buttons can still exist; the list is
  // then emptied so no id is used twice.
  for (const Armed& a : armed_) unlisten(a.id);
  armed_.clear();
  drop(p_box_var);
  drop(veil_var);
}

}  // namespace lendora
