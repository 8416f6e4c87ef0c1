/*
 * Builds a book menu: a strip of category tabs at the left edge and, for each tab, a draggable
 * grid of covers, with one grid shown at a time. build() creates tabs and grids from the category
 * data, marks the covers by book status and then opens a first tab. Tabs, grids and covers meet in
 * the records of pack_array_var, and cat_chose is the index there that drag and tap use to find
 * the grid on show. Names of the form "level_position" and "position_book" lead from a tab or
 * cover back to its data. A tap on a cover ends in the parent container, which receives the
 * category, book and cover record before its box is opened.
 */
#include "app/menu_package/menu_0_v2_class.h"

#include <cmath>

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::Container;
using platform::DisplayObject;
using platform::Record;
using platform::RecordRef;

double W() {
  return main::stage_fullScreenWidth;
}
double H() {
  return main::stage_fullScreenHeight;
}
double g() {
  return statics::app_gap;
}

// Objects go into the records cast to DisplayObject, and this reads them back as that same type;
// object_as then narrows the result.
std::shared_ptr<DisplayObject> object_of(const Record& record, const std::string& key) {
  return record.get(key).object<DisplayObject>();
}
// Null when the stored object is not a T, so callers can test kind and presence in one step.
template <class T>
std::shared_ptr<T> object_as(const Record& record, const std::string& key) {
  return std::dynamic_pointer_cast<T>(object_of(record, key));
}

// "k_0" -> {"k", "0"}: a level word may hold "_", a position never does.
std::pair<std::string, std::string> split_naming(const std::string& naming) {
  // Splitting at the last underscore keeps a level such as "a_b" whole: "a_b_3" gives "a_b" and
  // "3". With no underscore the position comes back empty.
  size_t at = naming.rfind('_');
  if (at == std::string::npos) return {naming, ""};
  return {naming.substr(0, at), naming.substr(at + 1)};
}

// The record at a whole-number position of an array; nullptr when there is none.
RecordRef record_at(const platform::ArrayRef& array, std::string_view position) {
  // The checks run on the double, before the cast to size_t, because casting a NaN or a negative
  // number there is undefined. NaN needs its own test since it passes both range comparisons. With
  // 4 entries, positions 0 to 3 are accepted and 4 gives nullptr.
  double at = platform::parse_int(position);
  if (!array || std::isnan(at) || at < 0 || at >= static_cast<double>(array->size())) return nullptr;
  return (*array)[static_cast<size_t>(at)].record();
}

platform::ArrayRef categories() {
  return main::instance ? main::instance->cat_data_array_var : nullptr;
}

platform::ArrayRef books_of(const RecordRef& category) {
  return category ? category->get(statics::CAT_BOOKS_STATIC).array() : nullptr;
}

// A clip without a child of that name is left as it is, so artwork may lack a field.
void set_text(const DisplayObject& owner, std::string_view name, const std::string& text) {
  if (auto field = ui_links::find_as<platform::TextField>(owner, name)) field->set_text(text);
}

void show_child(const DisplayObject& owner, std::string_view name, bool shown) {
  if (auto child = ui_links::find_child(owner, name)) child->set_visible(shown);
}

// Absent text matches no value, so a missing flag is distinct from both "0" and "false".
bool text_is(const Record& record, const std::string& key, std::string_view value) {
  auto text = record.text(key);
  return text && *text == value;
}

}  // namespace

// The level word picks the cover artwork: level "abc" gives
// "downloaded_common_ui.btn_abc_menu_icons". init_list_function makes an empty list when that
// class does not exist.
std::string menu_0_v2_class::cover_class_of(std::string_view catlevel) {
  return "downloaded_common_ui.btn_" + std::string(catlevel) + "_menu_icons";
}

// bar_height_var is the y at which the grids rest; the scroll length and the drag range are both
// reckoned from it.
menu_0_v2_class::menu_0_v2_class() {
  set_name("menu_0_v2_class");
  bar_height_var = statics::bar_height - statics::app_gap;
}

menu_0_v2_class::~menu_0_v2_class() {
  if (cancel_logo_fetch_) cancel_logo_fetch_();
}

// The listener holds the menu weakly, so a child's listener neither keeps the menu alive nor calls
// into a destroyed one; the lock keeps it alive during the call. weak_from_this() is empty until a
// shared_ptr owns the menu, so a listener added from the constructor would never run its function.
void menu_0_v2_class::on(DisplayObject& source, std::string_view type,
                         std::function<void(platform::Event&)> fn) {
  std::weak_ptr<DisplayObject> self = weak_from_this();
  source.add_listener(type, [self, fn = std::move(fn)](platform::Event& e) {
    if (auto alive = self.lock()) fn(e);
  });
}

// The index counts records in pack_array_var; one outside it gives nullptr, which callers take as
// no tab.
platform::RecordRef menu_0_v2_class::tab_record(int index) const {
  if (index < 0 || index >= static_cast<int>(pack_array_var->size())) return nullptr;
  return (*pack_array_var)[static_cast<size_t>(index)].record();
}

std::shared_ptr<Container> menu_0_v2_class::holder_of(int index) const {
  auto tab = tab_record(index);
  return tab ? object_as<Container>(*tab, HOLDER) : nullptr;
}

// ---- Build ----------------------------------------------------------------------------

void menu_0_v2_class::build() {
  // The flag is set before any work, so a second call adds nothing. The order below matters:
  // marking and the default choice both read the records that init_this_function fills.
  if (built_) return;
  built_ = true;
  init_this_function();
  init_top_part_function();
  mark_book_status_function();
  default_level_display_function();
  // A user record with no local version is compared as an empty string; with no user record the
  // reminder is skipped.
  auto user = main::instance ? main::instance->user_data_obj_var : nullptr;
  if (user && statics::version_update_function(statics::get_version_function(),
                                               user->text(statics::LOCAL_VERSION_STATIC).value_or("")))
    init_update_reminder_function();
  init_logo_function();
}

void menu_0_v2_class::init_this_function() {
  attach<DisplayObject>(bg_var, "zov_ui.menu_0_bg_link", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(W());
    bg.set_height(H());
    bg.set_position(0, 0);
  });

  // The strip only draws: touches go through it to the tabs beneath.
  attach<Container>(
      side_var, "side_var", [] { return std::make_shared<Container>(); },
      [&](Container& strip) {
        auto& draw = strip.graphics();
        draw.begin_fill(0xFFFFFF, 0);
        draw.draw_rect(0, 0, W() / 10, H());
        draw.end_fill();
        draw.line_style(g(), 0xFFFFFF);
        draw.move_to(W() / 10, 0);
        draw.line_to(W() / 10, H());
        strip.set_mouse_enabled(false);
        strip.set_mouse_children(false);
      });
  // The strip's width is measured after drawing rather than taken as W / 10. Tab positions, the
  // room for a tab and the left edge of the grids all follow from it, so it must be set before any
  // of them.
  strip_width_ = side_var->width();
  const double S = strip_width_;

  auto cats = categories();
  // Leaving here keeps pack_array_var empty; the marking loop then has nothing to do and
  // default_level_display_function returns early.
  if (!cats || cats->empty() || !ui_links::exists(TABS_CLASS)) return;
  const double n = static_cast<double>(cats->size());
  for (size_t i = 0; i < cats->size(); ++i) {
    RecordRef category = (*cats)[i].record();
    if (!category) continue;
    auto tab = ui_links::create_as<Clip>(TABS_CLASS);
    if (!tab) continue;
    tab->goto_and_stop(1);
    tab->set_mouse_children(false);
    tab->set_name("tab_" + std::to_string(i));
    // Each tab gets an equal share of the height. With H 768, g 10, a bar height of 60 and 4
    // categories, the share is (768 + 10 - 90) / 4 = 172, so a tab 86 high is scaled by 2.
    double s = (H() + g() - 1.5 * statics::bar_height) / n / tab->height();
    tab->set_scale(s);
    // Narrowed to fit the strip, a pixel at a time as the editor would,
    // in one step: the first whole-pixel cut that fits.
    double room = S - 2 * g();
    if (tab->width() > room) {
      // With a width of 103.4 and room for 100, the cut is 4 and the tab ends at 99.4. The
      // resulting x scale is then copied to y so that the tab keeps its proportions.
      double cut = std::ceil(tab->width() - room);
      tab->set_width(tab->width() - cut);
      tab->set_scale_y(tab->scale_x());
      s = tab->scale_x();
    }
    // Tabs share one class and are measured on frame 1, so one pair of scales serves them all. The
    // raised scale adds 0.1 rather than multiplying: 0.5 becomes 0.6, a fifth larger.
    tab_scale_var = s;
    tab_scaleUp_var = s + 0.1;
    // Uses the height after any narrowing. With g 10 and t 100 the tabs stand at y 60, 165 and
    // 270, a pitch of t + g / 2.
    double t = tab->height();
    tab->set_position(tab_x(*tab), g() + t / 2 + static_cast<double>(i) * (t + g() / 2));
    // Each tab enters directly above the background, and so beneath the tabs inserted before it.
    add_child_at(tab, bg_var ? child_index(bg_var.get()) + 1 : 0);

    std::string catid = category->text(statics::CAT_ID_STATIC).value_or("");
    // A numeric category id selects a frame by number, other text selects it by label, and an
    // empty id leaves the tab on frame 1.
    double frame = platform::parse_int(catid);
    if (!std::isnan(frame))
      tab->goto_and_stop(platform::to_int(frame));
    else if (!catid.empty())
      tab->goto_and_stop(catid);
    show_child(*tab, "grey_patch_var", true);
    show_child(*tab, "arrow_var", false);
    set_text(*tab, "num_books_var", "00");
    set_text(*tab, "label_var", category->text(statics::CAT_NAME_STATIC).value_or(""));
    int index = static_cast<int>(i);
    on(*tab, platform::event::click, [this, index](platform::Event&) { on_click_tab_function(index); });

    auto holder = std::make_shared<Container>();
    holder->set_name("holder_" + std::to_string(i));
    // default_level_display_function rebuilds this same string to find the tab, so both places
    // must join level and position alike.
    std::string naming = category->text(statics::CAT_LEVEL_STATIC).value_or("") + "_" +
                         category->text(statics::CAT_ARRAY_ID_STATIC).value_or("");
    auto record = platform::make_record();
    record->set(BTN, std::static_pointer_cast<DisplayObject>(tab));
    record->set(NAME, naming);
    record->set(HOLDER, std::static_pointer_cast<DisplayObject>(holder));
    record->set(LIST, init_list_function(holder, naming));
    record->set(SCROLL, 0.0);
    pack_array_var->push_back(record);
  }

  // Layout waits for a second pass because book_gap_var comes from the first cover created for any
  // tab. Covers are still on frame 1 and carry no markers while the grid is measured, so neither
  // affects the spacing or the scroll length.
  for (auto& value : *pack_array_var) {
    RecordRef tab = value.record();
    auto holder = object_as<Container>(*tab, HOLDER);
    auto listing = tab->get(LIST).array();
    button_positioning_function(*listing, *holder);
    holder_preparation_function(*holder, *tab);
    for (size_t k = 0; k < listing->size(); ++k) {
      RecordRef item = (*listing)[k].record();
      auto cover = object_as<Clip>(*item, BTN);
      auto marker = ui_links::create_as<Clip>("zov_ui.menu_0_bookmark_link");
      if (marker) {
        marker->goto_and_stop(1);
        marker->set_position(0, 0);
        marker->set_name("dote_var");
        marker->set_mouse_enabled(false);
        cover->add_child(marker);
        item->set(DOT, std::static_pointer_cast<DisplayObject>(marker));
      }
      // The labels were named by button_positioning_function, which counts rows by
      // num_of_column_var; bk_per_unit has to agree with it for each row to get its own text.
      if (k % bk_per_unit == 0) {
        size_t row = k / bk_per_unit;
        if (auto label = holder->child_by_name("level_label_" + std::to_string(row)))
          set_text(*label, "label_var", row == 0 ? "Starter" : std::to_string(row));
      }
      // A frame text that is not a number leaves the cover on frame 1.
      double frame = platform::parse_int(item->text(FRAME).value_or(""));
      if (!std::isnan(frame)) cover->goto_and_stop(platform::to_int(frame));
    }
  }
}

// Fills the holder with one cover per book and returns the matching records in the same order. The
// level half of the naming picks the artwork, the position half picks the category. A missing
// class, category or book list gives an empty array, never null, so callers can loop over it
// directly.
platform::ArrayRef menu_0_v2_class::init_list_function(const std::shared_ptr<Container>& holder,
                                                       const std::string& naming) {
  auto listing = platform::make_array();
  auto [level, position] = split_naming(naming);
  std::string cover_class = cover_class_of(level);
  if (!ui_links::exists(cover_class)) return listing;
  RecordRef category = record_at(categories(), position);
  auto books = books_of(category);
  if (!books) return listing;
  for (auto& value : *books) {
    RecordRef book = value.record();
    if (!book) continue;
    auto cover = ui_links::create_as<Clip>(cover_class);
    if (!cover) continue;
    cover->goto_and_stop(1);
    cover->set_mouse_children(false);
    // Taken once, from the first cover, and shared by all grids: a cover 200 wide gives a gap of
    // 20.
    if (book_gap_var == 0) book_gap_var = cover->width() / 10;
    auto item = platform::make_record();
    item->set(BTN, std::static_pointer_cast<DisplayObject>(cover));
    // "2_15" means book 15 of category 2. Marking and tapping split it again and use the second
    // half as a position in the book array, so the stored book id has to equal that position.
    item->set(NAME, position + "_" + book->text(statics::BOOKS_ARRAY_ID_STATICS).value_or(""));
    item->set(FRAME, book->text(statics::BOOKS_MENU_FRAME_STATICS).value_or(""));
    cover->set_name("cover_" + item->text(NAME).value_or(""));
    listing->push_back(item);
    holder->add_child(cover);
  }
  return listing;
}

// Lays the covers out row by row in the holder's own unscaled units. With covers 200 wide and 250
// high, G is 20: a row starts at x 50 + 36 = 86, leaving a column for the row label, the first row
// is at y 60 and the second at 60 + 250 + 40 = 350. previous is null only for the first cover,
// which does not read it.
void menu_0_v2_class::button_positioning_function(const platform::Array& listing, Container& holder) {
  const double G = book_gap_var;
  std::shared_ptr<DisplayObject> previous;
  for (size_t k = 0; k < listing.size(); ++k) {
    auto cover = object_of(*listing[k].record(), BTN);
    if (k % num_of_column_var == 0) {
      cover->set_x(cover->width() / 4 + 1.8 * G);
      cover->set_y(k == 0 ? 3 * G : previous->y() + previous->height() + 2 * G);
    } else {
      cover->set_x(previous->x() + cover->width() + front_back_multiplier * G);
      cover->set_y(previous->y());
    }
    previous = cover;
  }
  if (listing.empty()) return;
  auto first = object_of(*listing[0].record(), BTN);
  // Rounds up, so a part-filled last row still gets a label: 13 covers in 6 columns make 3 rows.
  size_t rows = (listing.size() + num_of_column_var - 1) / num_of_column_var;
  for (size_t r = 0; r < rows; ++r) {
    auto label = ui_links::create("common_ui.menu_0_levels_linkage");
    if (!label) continue;
    label->set_name("level_label_" + std::to_string(r));
    // Makes the label a quarter as wide as a cover, the same quarter that starts each row's x
    // offset.
    label->set_scale(first->width() / 4 / label->width());
    label->set_x(0);
    label->set_y(r == 0 ? 3 * G : object_of(*listing[r * num_of_column_var].record(), BTN)->y());
    holder.add_child(label);
  }
}

// Adds margins to a laid-out grid, fits it to the screen and places it. The transparent rectangle
// takes in the margins, so the width used for the scale counts them and the grid fills the space
// right of the strip.
void menu_0_v2_class::holder_preparation_function(Container& holder, Record& tab) {
  const double G = book_gap_var;
  double w = holder.width() + front_back_multiplier * G;
  double h = holder.height() + 6 * G;
  auto& draw = holder.graphics();
  draw.begin_fill(0xFFFFFF, 0);
  draw.draw_rect(0, 0, w, h);
  draw.end_fill();
  holder.set_scale((W() - strip_width_) / holder.width());
  holder.set_position(strip_width_, bar_height_var);
  auto self = std::static_pointer_cast<DisplayObject>(object_of(tab, HOLDER));
  // Taking the strip's own index puts the grid directly beneath the strip, or on top of all
  // children when there is no strip. The shared pointer comes from the tab record because the
  // parameter is only a reference to that same object.
  add_child_at(self, side_var ? child_index(side_var.get()) : num_children());
  // How far the grid reaches past the bottom of the screen, read after scaling so that it is in
  // screen units. Height 1500, H 768 and bar 50 give 782; a short grid of height 600 gives -118.
  tab.set(SCROLL, holder.height() - H() + bar_height_var);
}

// ---- Marking --------------------------------------------------------------------------

void menu_0_v2_class::mark_book_status_function() {
  // Resolves each cover's name back to its book, chooses a marker and counts the books whose
  // downloaded text is "true" or "false". A book with downloaded "false" and can-borrow "0" ends
  // as unavailable but is still counted; one with no downloaded text may get a marker without
  // being counted.
  auto cats = categories();
  for (auto& value : *pack_array_var) {
    RecordRef tab = value.record();
    int count = 0;
    for (auto& item_value : *tab->get(LIST).array()) {
      RecordRef item = item_value.record();
      auto [cataid, bookaid] = split_naming(item->text(NAME).value_or(""));
      RecordRef book = record_at(books_of(record_at(cats, cataid)), bookaid);
      auto marker = object_as<Clip>(*item, DOT);
      if (!book || !marker) continue;
      // Later rules override earlier ones; a marker no rule touches keeps its frame.
      const std::string* label = nullptr;
      if (text_is(*book, statics::BOOKS_DOWNLOADED_STATICS, "true")) {
        ++count;
        label = &statics::MARKER_TYPE_BORROWED;
      } else if (text_is(*book, statics::BOOKS_DOWNLOADED_STATICS, "false")) {
        ++count;
        label = &statics::MARKER_TYPE_UNDOWNLOADED;
      }
      // A book not returned and fully read is shown as borrowed, even when its downloaded text is
      // absent; only "false" keeps the undownloaded marker.
      if (text_is(*book, statics::BOOKS_RETURNED_STATICS, "0") &&
          text_is(*book, statics::BOOKS_READALL_STATICS, "1"))
        label = text_is(*book, statics::BOOKS_DOWNLOADED_STATICS, "false")
                    ? &statics::MARKER_TYPE_UNDOWNLOADED
                    : &statics::MARKER_TYPE_BORROWED;
      // Tested last so that it overrides whichever marker was chosen above.
      if (text_is(*book, statics::BOOKS_CAN_BORROW_STATICS, "0")) label = &statics::MARKER_TYPE_UNAVALIABLE;
      if (label) marker->goto_and_stop(*label);
    }
    if (auto button = object_of(*tab, BTN)) set_text(*button, "num_books_var", std::to_string(count));
  }
}

// ---- Tabs -----------------------------------------------------------------------------

double menu_0_v2_class::tab_x(const DisplayObject& tab) const {
  // Depends on the tab's current width, so it must be called again after each change of scale.
  // With a strip of 120, a tab 100 wide and g 8, x is 120 - 50 - 7 = 63.
  return strip_width_ - tab.width() / 2 - 0.875 * g();
}

// Raises one tab without lowering the others; on_click_tab_function resets them first, and at
// build time none is raised yet. The scale is set before x because tab_x reads the new width.
void menu_0_v2_class::select_tab(Record& tab) {
  auto button = object_of(tab, BTN);
  if (!button) return;
  button->set_scale(tab_scaleUp_var);
  show_child(*button, "grey_patch_var", false);
  show_child(*button, "arrow_var", true);
  button->set_x(tab_x(*button));
  bring_to_top(button.get());
}

void menu_0_v2_class::default_level_display_function() {
  auto cats = categories();
  if (!cats || pack_array_var->empty()) return;
  std::string user_level;
  if (main::instance && main::instance->user_data_obj_var)
    user_level = main::instance->user_data_obj_var->text(statics::LOCAL_LEVEL_STATIC).value_or("");
  // The first category in list order that matches either the user's level or app_level wins, so an
  // app_level category listed earlier is chosen before the user's own.
  for (auto& value : *cats) {
    RecordRef category = value.record();
    if (!category) continue;
    std::string level = category->text(statics::CAT_LEVEL_STATIC).value_or("");
    if (level != user_level && level != statics::app_level) continue;
    std::string naming = level + "_" + category->text(statics::CAT_ARRAY_ID_STATIC).value_or("");
    // Found by name, since a category that got no tab has no record here and the two arrays can
    // then differ in position. When no record matches, the search moves on to the next category.
    for (size_t i = 0; i < pack_array_var->size(); ++i) {
      RecordRef tab = (*pack_array_var)[i].record();
      if (tab->text(NAME).value_or("") != naming) continue;
      select_tab(*tab);
      switch_level_function(object_as<Container>(*tab, HOLDER), level, static_cast<int>(i));
      return;
    }
  }
  // No category of the user's level: the first tab, as a tap would choose
  // it, rather than every grid at once, overlapping and dead.
  on_click_tab_function(0);
}

void menu_0_v2_class::switch_level_function(const std::shared_ptr<Container>& holder,
                                            const std::string& level, int index) {
  // All grids are hidden and cut off from touches first, so at most one is live afterwards; a null
  // holder leaves none shown.
  for (auto& value : *pack_array_var) {
    auto other = object_as<Container>(*value.record(), HOLDER);
    if (!other) continue;
    other->set_visible(false);
    other->set_mouse_enabled(false);
    other->set_mouse_children(false);
  }
  if (holder) {
    holder->set_visible(true);
    holder->set_mouse_enabled(true);
    holder->set_mouse_children(true);
    // Listeners are added on a grid's first showing only. Adding them at each switch would make
    // one tap run the handler several times.
    if (!holder->has_listener(platform::event::mouse_down)) {
      // The grid owns these listeners, so a raw pointer is enough; a shared one would make the
      // grid keep itself alive.
      Container* raw = holder.get();
      for (auto type : {platform::event::mouse_down, platform::event::mouse_up,
                        platform::event::release_outside, platform::event::mouse_move})
        on(*holder, type, [this, raw](platform::Event& e) { scrolling_status_function(e, *raw); });
    }
  }
  // Drag and tap look up the scroll length and covers through this index, so it must change
  // together with the visible grid.
  cat_chose = index;
  if (side_menu_var) side_menu_var->category_level_var = level;
}

// Returns every tab to its resting look before raising the tapped one, so tapping the tab already
// chosen works too. An unknown index changes nothing.
void menu_0_v2_class::on_click_tab_function(int index) {
  RecordRef tapped = tab_record(index);
  if (!tapped) return;
  for (auto& value : *pack_array_var) {
    auto button = object_of(*value.record(), BTN);
    if (!button) continue;
    button->set_scale(tab_scale_var);
    button->set_x(tab_x(*button));
    show_child(*button, "grey_patch_var", true);
    show_child(*button, "arrow_var", false);
  }
  select_tab(*tapped);
  switch_level_function(object_as<Container>(*tapped, HOLDER),
                        split_naming(tapped->text(NAME).value_or("")).first, index);
  if (!side_menu_var) return;
  if (score_enabling_function())
    side_menu_var->external_score_set_function();
  else
    side_menu_var->external_score_close_function();
}

// ---- Drag and tap ---------------------------------------------------------------------

void menu_0_v2_class::scrolling_status_function(platform::Event& e, Container& holder) {
  // One press runs from mouse_down to mouse_up or release_outside, with allow_drag_var true in
  // between. A release counts as a tap only if the press began on the grid and the pointer ended
  // less than TAP_DISTANCE away vertically; sideways movement is not considered.
  fly_toggle_var = false;
  const double b = bar_height_var;
  if (e.type == platform::event::mouse_down) {
    RecordRef tab = tab_record(cat_chose);
    double e_scroll = tab ? std::trunc(tab->get(SCROLL).number()) : 0;
    if (std::isnan(e_scroll)) e_scroll = 0;
    // The range has no width, so the grid moves only up and down. With a scroll of 782 and b 50, y
    // runs from -732 to 50, and at -732 a grid 1500 high ends exactly at a screen height of 768. A
    // negative scroll of -118 lets a short grid move down from 50 to 168 instead.
    platform::Rect range = e_scroll >= 0 ? platform::Rect{holder.x(), b - e_scroll, 0, e_scroll}
                                         : platform::Rect{holder.x(), b, 0, -e_scroll};
    holder.start_drag(false, range);
    // Kept in stage coordinates because the grid itself moves with the pointer, which would hide
    // the distance in its own coordinates.
    mouse_down_y_var = e.stage_y;
    allow_drag_var = true;
  } else if (e.type == platform::event::mouse_move) {
    // Moving while pressed takes touches away from the grid's children; the first move after the
    // release gives them back.
    holder.set_mouse_children(!allow_drag_var);
  } else if (e.type == platform::event::mouse_up) {
    holder.stop_drag();
    bool was_pressed = allow_drag_var;
    allow_drag_var = false;
    if (was_pressed && std::abs(e.stage_y - mouse_down_y_var) < TAP_DISTANCE)
      click_list_item_function(e.stage_x, e.stage_y);
  } else if (e.type == platform::event::release_outside) {
    holder.stop_drag();
    // A release outside the grid ends the press without choosing a book.
    allow_drag_var = false;
  }
}

// Finds the cover by testing the stage point against each cover's bounds, then resolves its record
// to a category and book. If bounds overlap, the first cover in list order wins. A point between
// covers, or a name that leads to no data, ends the tap quietly.
void menu_0_v2_class::click_list_item_function(double stage_x, double stage_y) {
  // Only the covers of the grid shown: a hidden grid of another tab of the
  // same level may have a cover under the same point.
  RecordRef tab = tab_record(cat_chose);
  auto holder = tab ? object_as<Container>(*tab, HOLDER) : nullptr;
  if (!holder || !holder->visible()) return;
  RecordRef found;
  for (auto& value : *tab->get(LIST).array()) {
    RecordRef item = value.record();
    auto cover = object_of(*item, BTN);
    if (cover && cover->bounds_in(nullptr).contains(stage_x, stage_y)) {
      found = item;
      break;
    }
  }
  if (!found) return;
  auto [cataid, bookaid] = split_naming(found->text(NAME).value_or(""));
  // The category is matched by the number in its array id text, not by its place in the list. A
  // position that is not a number matches nothing, since NaN equals no value, itself included.
  double wanted = platform::parse_int(cataid);
  RecordRef category;
  if (auto cats = categories())
    for (auto& value : *cats) {
      RecordRef c = value.record();
      if (c && platform::parse_int(c->text(statics::CAT_ARRAY_ID_STATIC).value_or("")) == wanted) {
        category = c;
        break;
      }
    }
  RecordRef book = record_at(books_of(category), bookaid);
  if (!category || !book) return;
  cat_data_from_database = category;
  btn_data_from_database = book;
  // Only a parent of type container can take the choice. Its three fields are filled before
  // init_p_box_function, which gets no arguments. Under any other parent the tap stops here, with
  // this menu's own two fields already updated.
  auto* holder_of_shelf = dynamic_cast<container*>(parent_ptr());
  if (!holder_of_shelf) return;
  holder_of_shelf->held_cat_var = category;
  holder_of_shelf->held_bk_var = book;
  holder_of_shelf->held_btn_var = found;
  holder_of_shelf->init_p_box_function();
}

}  // namespace lendora
