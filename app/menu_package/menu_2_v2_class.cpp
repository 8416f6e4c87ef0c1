/*
 * Lists the games of the held book and turns a tap into one chosen activity whose loading is then
 * scheduled. Static rules group activities, map names and types to game classes and shape question
 * records. Building reads the book's record before making rows, because its set count decides the
 * grouping and the range of the set index. A short list puts click listeners on its rows; a taller
 * one watches pointer events on the whole list to tell drags from taps. Both paths store a new set
 * index in the record and meet in choose_function, which delays a second record read and then the
 * load.
 */
#include "app/menu_package/menu_2_v2_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

using platform::Array;
using platform::ArrayRef;
using platform::RecordRef;
using platform::Value;
using platform::xml::Node;

namespace {

// A null record and a missing key both give an empty text, so callers need no check of their own.
std::string text_of(const RecordRef& record, const std::string& key) {
  return record ? record->text(key).value_or("") : "";
}

int int_of(std::string_view text) {
  return platform::to_int(platform::parse_int(text));
}

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The text before the first "(" (the space before the bracket stays).
std::string base_of(std::string_view name) {
  // Without a bracket find returns npos, and substr then keeps the whole name.
  return std::string(name.substr(0, name.find('(')));
}

// A child the artwork lacks, or one of another type, is skipped silently.
void set_text_child(const platform::DisplayObject& owner, std::string_view name, std::string_view text) {
  if (auto field = ui_links::find_as<platform::TextField>(owner, name)) field->set_text(text);
}

void set_frame_child(const platform::DisplayObject& owner, std::string_view name, int frame) {
  if (auto clip = ui_links::find_as<platform::Clip>(owner, name)) clip->goto_and_stop(frame);
}

// The pointer is borrowed from the main instance and is null before that exists, so each caller
// tests it.
container* holder() {
  return main::instance ? main::instance->container_var.get() : nullptr;
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------

GameMaker menu_2_v2_class::maker_of(std::string_view class_name) {
  // Extra makers are looked up first so that they can replace a table entry; a class found in
  // neither place gives nullptr.
  if (auto extra = extra_makers.find(class_name); extra != extra_makers.end()) return extra->second;
  if (const Game* row = find_game(class_name)) return row->make;
  return nullptr;
}

// With more than one set, "Snap (a)", "Snap (b)", "Quiz" become two rows, "Snap (a)" and "Quiz",
// with the sets {"Snap (a)", "Snap (b)"} and {"Quiz"}. With a gameset of 1 or less the same three
// stay three rows of one set each. rows and sets have equal length, and the same index means the
// same row in both.
menu_2_v2_class::RowsAndSets menu_2_v2_class::rows_and_sets_function(const std::vector<Node>& activities,
                                                                     int gameset) {
  RowsAndSets out;
  auto name = [](const Node& n) { return n.attr("name"); };
  if (gameset > 1) {
    // Of each run of bracketed activities with one base only the first stays a row.
    std::vector<bool> keep(activities.size(), true);
    // Each activity is compared with its direct neighbour in the full list, not with the last one
    // kept, so a run of three still shrinks to its first. The condition stops at index 1, which
    // also makes lists of zero or one activity skip the loop.
    for (size_t i = activities.size(); i-- > 1;) {
      std::string here = name(activities[i]), before = name(activities[i - 1]);
      if (holds(here, "(") && holds(before, "(") && base_of(here) == base_of(before)) keep[i] = false;
    }
    for (size_t i = 0; i < activities.size(); ++i)
      if (keep[i]) out.rows.push_back(activities[i]);
    out.sets.resize(out.rows.size());
    for (const Node& activity : activities) {
      std::string n = name(activity);
      if (!holds(n, "(")) {
        // An activity without a bracket is matched as a node, not by name, so two plain activities
        // with the same name are not joined by that name.
        for (size_t r = 0; r < out.rows.size(); ++r)
          if (out.rows[r] == activity) out.sets[r].push_back(activity);
        continue;
      }
      for (size_t r = 0; r < out.rows.size(); ++r) {
        std::string row = name(out.rows[r]);
        // The first row with this base takes the set, and the break keeps it from being added to a
        // second one.
        if (holds(row, "(") && base_of(row) == base_of(n)) {
          out.sets[r].push_back(activity);
          break;
        }
      }
    }
    return out;
  }
  for (const Node& activity : activities) {
    out.rows.push_back(activity);
    out.sets.push_back({activity});
  }
  return out;
}

std::string menu_2_v2_class::row_text_function(std::string_view name) {
  size_t bracket = name.find('(');
  if (bracket == std::string_view::npos) return std::string(name);
  // "Snap (a)" has its bracket at 5, so four characters remain: "Snap". A bracket at 0 gives an
  // empty text; subtracting 1 there would wrap the unsigned index and keep the whole name.
  return std::string(name.substr(0, bracket == 0 ? 0 : bracket - 1));
}

// The name only has to contain a title, so a set's bracketed ending does not matter. The type
// numbers have gaps, hence pairs instead of positions: "It Takes Two" with type 3 finds no pair
// and gives an empty text.
std::string menu_2_v2_class::rn_class_of(std::string_view name, int type) {
  auto pick = [type](std::initializer_list<std::pair<int, const char*>> table) -> std::string {
    for (auto& [t, c] : table)
      if (t == type) return c;
    return "";
  };
  if (holds(name, "Bubble Pop"))
    return pick({{1, "BPGManager1"}, {2, "BPGManager2"}, {3, "BPGManager3"}, {4, "BPGManager4"}});
  if (holds(name, "It Takes Two"))
    return pick(
        {{1, "ITTManager1"}, {2, "ITTManager2"}, {4, "ITTManager4"}, {6, "ITTManager6"}, {7, "ITTManager7"}});
  if (holds(name, "Match The Sounds")) return pick({{2, "MTSManager1"}, {3, "MTSManager2"}});
  if (holds(name, "Shutter Click")) return pick({{1, "SCGManager1"}, {2, "SCGManager2"}});
  if (holds(name, "The Minute Quiz")) return pick({{1, "TMQManager1"}});
  if (holds(name, "Shadow Match")) return pick({{1, "SMGManager1"}, {3, "SMGManager1"}});
  return "";
}

std::string menu_2_v2_class::zv_class_of(std::string_view name, int type) {
  auto pick = [type](std::initializer_list<const char*> by_type) -> std::string {
    // Types count from 1 and serve as positions in the list. "Word Builder" has two classes, so
    // type 2 gives the second and type 3 an empty text. Testing for less than 1 first keeps a
    // negative type out of the unsigned cast.
    if (type < 1 || static_cast<size_t>(type) > by_type.size()) return "";
    return *(by_type.begin() + (type - 1));
  };
  if (holds(name, "Snap")) return pick({"SNGManager0", "SNGManager1", "SNGManager2"});
  if (holds(name, "Radovud Izidiv")) return pick({"PFGManager", "PFGManager1"});
  if (holds(name, "Word Builder")) return pick({"WBGManager", "WBGManager1"});
  if (holds(name, "Vevire Vuvadu")) return pick({"BCGManager", "BCGManager1"});
  if (holds(name, "Dur Ide Dirirazivod"))
    return pick({"GCGManager0", "GCGManager1", "GCGManager2", "GCGManager3"});
  if (holds(name, "Vorare Ruzado")) return pick({"SSGManager0", "SSGManager1", "SSGManager2", "SSGManager3"});
  return "";
}

std::string menu_2_v2_class::zv_title_of(std::string_view name, std::string_view tag) {
  // Only the first title the name holds counts, as for the class.
  for (std::string_view before : {"Snap", "Radovud Izidiv", "Word Builder"})
    if (holds(name, before)) return "";
  if (!holds(name, "Vevire Vuvadu")) return "";
  return "Tilt left and right to land on the correct " + std::string(tag) + " for each picture.";
}

int menu_2_v2_class::leading_integer(std::string_view text) {
  return int_of(text);
}

bool menu_2_v2_class::is_plain_asset_name(std::string_view name) {
  if (name.empty() || holds(name, "..")) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes of non-ASCII letters are negative and would count as control
    // characters below 0x20; the cast lets them pass.
    auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

bool menu_2_v2_class::phonics_equals(const Value& a, const Value& b) {
  if (a.is_array() && b.is_array()) return a.array() == b.array();
  if (a.is_array() || b.is_array()) return a.text() == b.text();
  if (a.is_string() && b.is_string()) return *a.as_string() == *b.as_string();
  // Values that are neither texts nor lists are never equal here, not even two identical numbers.
  return false;
}

bool menu_2_v2_class::phonics_matches_label(const Value& phonics, std::string_view word) {
  // Other kinds of value are refused before their text form is taken, so a missing phonics cannot
  // match a label through it.
  if (!phonics.is_string() && !phonics.is_array()) return false;
  std::string p = phonics.text(), w(word);
  // Phonics "sh" takes the words "sh", "-sh" and "sh-", and phonics "-sh" takes "sh". "-sh" and
  // "sh-" do not match each other, since only one added dash is tried.
  return p == w || "-" + p == w || p == "-" + w || p + "-" == w || p == w + "-";
}

Array menu_2_v2_class::reduce_to_distinct_phonics(const Array& questions) {
  const std::string& key = statics::OBJ_PROP_PHONICS;
  Array taken;
  for (const Value& q : questions) {
    RecordRef question = q.record();
    // The scan ends here instead of skipping the entry: phonics a, a, b, none, c give a and b, and
    // c is not reached.
    if (!question || !question->has(key)) break;
    const Value& phonics = question->get(key);
    // Whatever is in taken has passed the record and key test above, so its record can be used
    // without another check.
    bool seen = std::any_of(taken.begin(), taken.end(),
                            [&](const Value& t) { return phonics_equals(t.record()->get(key), phonics); });
    if (!seen) taken.push_back(q);
  }
  // The list is empty when the very first question has no phonics (or there are no questions); the
  // input is then handed back unreduced.
  return taken.empty() ? questions : taken;
}

// The buckets are built label by label from the full question list, so one question can land in
// several packs. A label that no question matches still gets a pack, with an empty word list.
// Groups that are not lists and labels that are not records are passed over.
Array menu_2_v2_class::mini_packs_function(const Array& heading_groups, const Array& questions, int numOp) {
  Array packs;
  for (const Value& group : heading_groups) {
    ArrayRef labels = group.array();
    if (!labels) continue;
    for (const Value& l : *labels) {
      RecordRef label = l.record();
      if (!label) continue;
      std::string word = label->get(statics::OBJ_PROP_WORD).text();
      Array bucket;
      for (const Value& q : questions) {
        RecordRef question = q.record();
        if (question && question->has(statics::OBJ_PROP_PHONICS) &&
            phonics_matches_label(question->get(statics::OBJ_PROP_PHONICS), word))
          bucket.push_back(q);
      }
      // Shuffling comes before the cut, so a bucket with more than numOp questions yields a
      // varying selection instead of its first ones.
      bucket = main::randomize_array(bucket);
      // Seven matches with a numOp of 4 leave four; three matches stay three, as the minimum never
      // lets the bucket grow. A negative numOp is raised to 0 before the cast, which would
      // otherwise make it a huge size.
      bucket.resize(std::min(bucket.size(), static_cast<size_t>(std::max(numOp, 0))));
      // The pack carries the label's word as its phonics, even where the questions spell theirs
      // with a different dash.
      auto pack = platform::make_record({{statics::OBJ_PROP_PHONICS, word}});
      if (label->has(statics::OBJ_PROP_PHONICS_VO))
        pack->set(statics::OBJ_PROP_PHONICS_VO, label->get(statics::OBJ_PROP_PHONICS_VO));
      pack->set(statics::OBJ_PROP_WORD_LIST, std::make_shared<Array>(std::move(bucket)));
      packs.push_back(pack);
    }
  }
  return packs;
}

// ---- Construction and build ------------------------------------------------------------

menu_2_v2_class::menu_2_v2_class() {
  container* box_holder = holder();
  // The index is taken once, at construction, so the container must already hold the menu with its
  // index set; otherwise it stays 0.
  if (box_holder && box_holder->menu_1_var) bag_index_ = box_holder->menu_1_var->bag_index_var;
}

RecordRef menu_2_v2_class::held_book() {
  container* box_holder = holder();
  return box_holder ? box_holder->held_bk_var : nullptr;
}

RecordRef menu_2_v2_class::record() const {
  return book_pack::record_at(bag_index_);
}

void menu_2_v2_class::build() {
  // A second build would add the rows and their listeners again.
  if (built_) return;
  built_ = true;
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<DisplayObject>(bg_var, "zov_ui.menu_0_bg_link", "bg_var", [&](DisplayObject& bg) {
    // The scale divides by the artwork's width, so artwork without any is left as it is.
    if (bg.width() > 0) bg.set_scale(w / bg.width());
    bg.set_position(0, 0);
  });
  attach<DisplayObject>(side_panel_var, "zov_ui.side_panel_class", "side_panel_var",
                        [&](DisplayObject& panel) {
                          if (panel.height() > 0) panel.set_scale(h / panel.height());
                          panel.set_position(0, 0);
                        });
  if (side_panel_var) {
    if (auto back = ui_links::find_child(*side_panel_var, "btn_green_back_var")) {
      // Back takes itself off first, so a second tap cannot reach a launcher going away.
      auto id = std::make_shared<platform::ListenerId>(0);
      *id = listen(*back, platform::event::click, [this, id](platform::Event&) {
        // listen returns the id only after this handler has been created, so the handler reads it
        // through the shared pointer.
        unlisten(*id);
        if (auto* parent = activity_parent_of(*this)) parent->clear_intereactivity_function();
      });
    }
    container* box_holder = holder();
    std::string icon_class =
        "downloaded_common_ui.btn_" +
        text_of(box_holder ? box_holder->held_cat_var : nullptr, statics::CAT_LEVEL_STATIC) + "_menu_icons";
    auto panel = std::dynamic_pointer_cast<platform::Container>(side_panel_var);
    auto marker = ui_links::find_child(*side_panel_var, "icon_position_marker");
    // The icon is created only when the panel and marker were found too; the placing code below
    // relies on that when it uses marker unchecked.
    if (panel && marker && ui_links::exists(icon_class)) {
      icon_var = ui_links::create(icon_class);
    }
    if (icon_var) {
      icon_var->set_name("icon_var");
      auto* marker_parent = marker->parent_ptr();
      auto place = marker->bounds_in(marker_parent);
      if (icon_var->width() > 0) icon_var->set_scale(place.width / icon_var->width());
      // This uses the icon's width after scaling, so the scale must be set first for the icon to
      // be centred on the marker.
      icon_var->set_position(marker->x() - icon_var->width() / 2, marker->y());
      marker->set_visible(false);
      if (auto* into = dynamic_cast<platform::Container*>(marker_parent)) into->add_child(icon_var);
      set_text_child(*side_panel_var, "activity_tag_var", GAMES_TAG);
      // Frames start at 1, so a missing or non-numeric frame text, read as 0, shows the first
      // frame.
      if (auto clip = std::dynamic_pointer_cast<platform::Clip>(icon_var))
        clip->goto_and_stop(std::max(1, int_of(text_of(held_book(), statics::BOOKS_MENU_FRAME_STATICS))));
    }
  }
  // The rows need the game list and gameset_ that this call fills in, so the order matters.
  read_record_function();
  build_rows_function();
}

void menu_2_v2_class::read_record_function() {
  RecordRef r = record();
  if (!r) return;
  // The document is fetched once and kept, while the set count and index below are taken afresh on
  // each call, including the delayed one after a tap.
  if (!game_xml_) game_xml_ = book_pack::document(r, preview_box_v2_class::GAMEXML);
  gameset_ = platform::to_int(r->get(preview_box_v2_class::GAMESET).number());
  set_index_function(platform::to_int(r->get(preview_box_v2_class::NUMSET).number()));
}

int menu_2_v2_class::set_index_function(int index) {
  // An index outside the sets falls back to 0, which is what makes the next-set rule go round:
  // with three sets, 2 + 1 becomes 0. With a gameset_ of 0 the result is 0 for any index. Writing
  // it to the record lets the later re-read find the same index.
  current_set_ = index >= 0 && index < gameset_ ? index : 0;
  if (RecordRef r = record()) r->set(preview_box_v2_class::NUMSET, current_set_);
  return current_set_;
}

void menu_2_v2_class::build_rows_function() {
  std::vector<Node> activities;
  if (game_xml_ && !game_xml_->empty())
    for (const Node& book : game_xml_->root().elements("book"))
      for (const Node& activity : book.elements("activity")) activities.push_back(activity);
  rows_ = rows_and_sets_function(activities, gameset_);

  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  double panel_w = side_panel_var ? side_panel_var->width() : 0;
  // The list gets the width the scaled side panel leaves, so the panel has to be in place before
  // the rows are built.
  double a = w - panel_w;
  attach<platform::Container>(
      list_var, "list_var", [] { return std::make_shared<platform::Container>(); },
      [&](platform::Container& list) { list.set_position(panel_w, 0); });
  attach<platform::Shape>(
      mask_var, "mask_var", [] { return std::make_shared<platform::Shape>(); },
      [&](platform::Shape& mask) {
        mask.graphics().begin_fill(0x000000);
        mask.graphics().draw_rect(0, 0, a, h);
        mask.graphics().end_fill();
        mask.set_position(panel_w, 0);
      });
  list_var->set_mask(mask_var);

  // The backdrop goes in first: it takes the presses around the rows.
  backdrop_var = std::make_shared<platform::Shape>();
  backdrop_var->set_name("backdrop_var");
  list_var->add_child(backdrop_var);
  double bottom = 4 * g;
  for (size_t i = 0; i < rows_.rows.size(); ++i) {
    auto item = ui_links::create("zov_ui.btn_play_list_item_with_internal_score");
    // Stopping at the first failure keeps item i matched to row i, but row_items_var may then be
    // shorter than rows_.rows.
    if (!item) break;
    if (item->width() > 0) item->set_scale((a - 4 * g) / item->width());
    // The item's height is its scaled one, so scaling comes first. With a gap of 10 and items 100
    // high, the tops are 40, 160 and 280; the third ends at 380 and the list is 420 high.
    double top = static_cast<double>(i) * (item->height() + 2 * g) + 4 * g;
    ui_links::place_drawn(*item, (a - item->width()) / 2, top);
    item->set_name("row_" + std::to_string(i));
    set_text_child(*item, "item_name_field", row_text_function(rows_.rows[i].attr("name")));
    set_text_child(*item, "item_category_field", "");
    set_frame_child(*item, "bg_var", 1);
    list_var->add_child(item);
    row_items_var.push_back(item);
    bottom = top + item->height();
  }
  double list_h = bottom + 4 * g;
  // Alpha 0 keeps the backdrop invisible while its shape still covers the list area. It is drawn
  // only now because the height depends on the rows.
  backdrop_var->graphics().begin_fill(0xFFFFFF, 0);
  backdrop_var->graphics().draw_rect(0, 0, a, list_h);
  backdrop_var->graphics().end_fill();
  fill_scores_function(false);

  // In the example above a stage 400 high leaves a scroll of 20. Rows of a scrolling list get no
  // click listener, since the list itself decides on release what was a tap. On a short list
  // scroll_ stays 0, which scrolling() reports.
  if (list_h > h) {
    scroll_ = list_h - h;
    for (auto type : {platform::event::mouse_down, platform::event::mouse_move, platform::event::mouse_up,
                      platform::event::release_outside})
      listen(*list_var, type, [this](platform::Event& e) { on_list_pointer(e); });
  } else {
    for (size_t i = 0; i < row_items_var.size(); ++i)
      listen(*row_items_var[i], platform::event::click,
             [this, i](platform::Event&) { next_rule_function(i); });
  }
}

// ---- Percentages ---------------------------------------------------------------------------

void menu_2_v2_class::fill_scores_function(bool refresh) {
  // The conditional yields a temporary optional, and binding it to a const reference keeps it
  // alive for the whole function.
  const auto& scores = main::instance ? main::instance->user_quiz_xml_var : std::nullopt;
  for (size_t i = 0; i < row_items_var.size() && i < rows_.rows.size(); ++i) {
    auto& item = *row_items_var[i];
    auto bg = ui_links::find_child(item, "bg_var");
    auto field = bg ? ui_links::find_as<platform::TextField>(*bg, "item_score_field_var") : nullptr;
    // Without this a row whose score is no longer listed would keep its old percentage.
    if (field && refresh) field->set_text("");
    if (field && scores && !scores->empty()) {
      std::string id = rows_.rows[i].attr("id");
      // Scores are matched by the activity's id, and the first book with that id decides.
      for (const Node& book : scores->root().descendants("book"))
        if (book.attr("id") == id) {
          field->set_text(book.attr("percentage") + "%");
          break;
        }
    }
    // The frame follows the text in the field, so it is right both for a score just written and
    // for a row left empty.
    bool shows = field && holds(field->text(), "%");
    set_frame_child(item, "score_bg_var", shows ? 2 : 1);
  }
}

void menu_2_v2_class::refresh_scores_function() {
  fill_scores_function(true);
}

// ---- Taps ------------------------------------------------------------------------------------

void menu_2_v2_class::on_list_pointer(platform::Event& e) {
  if (e.type == platform::event::mouse_down) {
    // The rectangle has no width, so the list moves only vertically, between its top position 0
    // and -scroll_, where its lower end meets the bottom of the stage.
    list_var->start_drag(false, platform::Rect{list_var->x(), -scroll_, 0, scroll_});
    press_y_ = e.stage_y;
    dragging_ = true;
  } else if (e.type == platform::event::mouse_move) {
    // Rows ignore the mouse while the list is dragged; both kinds of release turn them on again.
    for (auto& item : row_items_var) item->set_mouse_enabled(!dragging_);
  } else if (e.type == platform::event::mouse_up) {
    list_var->stop_drag();
    // The state is saved before it is cleared, so a release whose press did not start on this list
    // is not taken for a tap.
    bool pressed = dragging_;
    dragging_ = false;
    for (auto& item : row_items_var) item->set_mouse_enabled(true);
    // Only vertical travel counts, as that is the one direction the list can move.
    if (pressed && std::abs(e.stage_y - press_y_) < menu_0_v2_class::TAP_DISTANCE)
      random_rule_function(e.stage_x, e.stage_y);
  } else if (e.type == platform::event::release_outside) {
    list_var->stop_drag();
    dragging_ = false;
    for (auto& item : row_items_var) item->set_mouse_enabled(true);
  }
}

void menu_2_v2_class::random_rule_function(double stage_x, double stage_y) {
  if (main::instance) main::instance->animate_loading_function(0);
  // The set is drawn and stored before the row is known, so a release between the rows changes the
  // stored index too.
  int index = set_index_function(main::randomize(0, gameset_ - 1));
  for (size_t i = 0; i < row_items_var.size(); ++i)
    if (row_items_var[i]->bounds_in(nullptr).contains(stage_x, stage_y)) return choose_function(i, index);
  no_game("a release between the rows");
}

void menu_2_v2_class::next_rule_function(size_t row) {
  if (main::instance) main::instance->animate_loading_function(0);
  // One counter serves all rows: with three sets and a stored index of 0, successive taps use 1, 2
  // and 0, whichever rows they hit.
  choose_function(row, set_index_function(current_set_ + 1));
}

void menu_2_v2_class::choose_function(size_t row, int index) {
  if (row >= rows_.sets.size() || rows_.sets[row].empty()) return no_game("a row without sets");
  const auto& sets = rows_.sets[row];
  // A row can have fewer sets than gameset_. Index 2 on a row with one set therefore picks its
  // first set.
  chosen_ =
      index >= 0 && static_cast<size_t>(index) < sets.size() ? sets[static_cast<size_t>(index)] : sets[0];
  // The delayed calls hold only a weak pointer, so they do not keep a removed launcher alive and
  // do nothing once it is gone.
  std::weak_ptr<menu_2_v2_class> self = std::static_pointer_cast<menu_2_v2_class>(shared_from_this());
  auto& tw = platform::TweenEngine::main();
  record_call_ = tw.delayed_call(RECORD_READ_DELAY_S, [self] {
    if (auto launcher = self.lock()) launcher->read_record_function();
  });
  // The activity is captured by value, so this load keeps its own choice even if chosen_ changes
  // during the delay. Its delay is slightly longer than the record read's, which puts the fresh
  // record first.
  load_call_ = tw.delayed_call(LOAD_DELAY_S, [self, activity = chosen_] {
    if (auto launcher = self.lock()) launcher->load_function(activity);
  });
}

// The tap rules put the overlay up before they know whether a game can start, so a path that ends
// without one must come through here to take it down.
void menu_2_v2_class::no_game(const std::string& why) {
  platform::trace("games launcher: nothing starts (" + why + ")");
  if (main::instance) main::instance->stop_loading_function();
}

}  // namespace lendora
