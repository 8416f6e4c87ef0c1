/*
 * Groups the document's percentages into one list of records per book and lets a slider choose
 * which list is drawn. The lists have to be filled before the slider is made, because its tags and
 * the step between books depend on their number. Taps and drags both turn a position into a book
 * through index_function and then meet in choose_function, which updates the pointer, the icon and
 * the graph. shown_ remembers the drawn book between those calls.
 */
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::xml::Node;

}  // namespace

book_chart_class::book_chart_class(std::string level, std::string unit)
    : score_chart_base(std::move(level), std::move(unit), 0.2) {}

void book_chart_class::init_header_function() {
  add_divider_function(0);
  arrange_xml_function();
}

void book_chart_class::show_first_function() {
  init_slider_function();
  draw_graph_function(0);
}

// Books keep the order in which they first appear among the percentages, and that order is the
// slider's. A book with no numeric score has no percentage in the document and so no place on the
// slider.
void book_chart_class::arrange_xml_function() {
  Node root = xml_var.root();
  auto items = root.child("studentpercentage").elements("itemdata");
  auto categories = root.child("categories").elements("category");
  auto titles = root.child("bookTitles").elements("bookTitle");
  std::vector<std::string> keys;
  for (const Node& item : items) {
    // Has the same form as the levelUnit attribute, such as "3-12", so that titles can be matched
    // by it.
    std::string key = item.attr("level") + "-" + item.attr("unit");
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  for (const std::string& key : keys) {
    // Stays empty when the document has no title for the book.
    std::string title;
    for (const Node& t : titles)
      if (t.attr("levelUnit") == key) {
        title = t.text();
        break;
      }
    std::vector<platform::RecordRef> records;
    for (const Node& item : items) {
      if (item.attr("level") + "-" + item.attr("unit") != key) continue;
      std::string category = "UNKNOWN";
      for (const Node& c : categories)
        if (c.attr("category_id") == item.attr("category_id")) {
          category = c.text();
          break;
        }
      // The book's title is repeated in each record, so choose_function can take it from the first
      // one.
      records.push_back(platform::make_record({{statics::QUIZ_LEVEL_STATICS, item.attr("level")},
                                               {statics::QUIZ_UNIT_STATICS, item.attr("unit")},
                                               {statics::QUIZ_SCORE_STATICS, item.text()},
                                               {statics::QUIZ_CATEGORY_STATICS, category},
                                               {statics::QUIZ_NAME_STATICS, title}}));
    }
    book_bag_array_var.push_back(std::move(records));
  }
}

void book_chart_class::init_slider_function() {
  // A repeated call keeps the slider and listeners already made.
  if (base_var) return;
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  base_var = ui_links::create_as<Clip>("zov_ui.slider_horiozontal_bg_class");
  pointer_var = ui_links::create_as<Clip>("zov_ui.pointer_link");
  if (!base_var || !pointer_var) return;
  base_var->set_name("base_var");
  base_var->goto_and_stop(1);
  base_var->set_mouse_children(false);
  base_var->set_scale(W * 2 / 3 / base_var->width());
  // The size must be set first, as the place depends on the scaled width. On a stage 900 wide the
  // base is 600 wide and starts at 450 - 382.5 = 67.5.
  base_var->set_position(W / 2 - 0.6375 * base_var->width(), top_part_var / 2 - base_var->height() / 2);
  add_child(base_var);
  pointer_var->set_name("pointer_var");
  pointer_var->goto_and_stop(1);
  pointer_var->set_mouse_children(false);
  pointer_var->set_scale((base_var->height() + 2 * g) / pointer_var->width());
  pointer_var->set_position(base_var->x(), base_var->y() + base_var->height() / 2);
  add_child(pointer_var);

  // The base was measured and placed on frame 1; its tags are set on frame 2.
  base_var->goto_and_stop(2);
  const int N = books();
  auto show = [&](std::string_view name, bool visible) {
    if (auto field = ui_links::find_child(*base_var, name)) field->set_visible(visible);
  };
  // One book shows the first tag alone, two show the first and the end, three or more show all
  // three.
  show("first_tag_var", N >= 1);
  show("middle_tag_var", N >= 3);
  show("end_tag_var", N >= 2);
  // The middle number is halved in whole numbers: 7 books give 4, and 8 also give 4.
  if (N >= 3) set_text(*base_var, "middle_tag_var", std::to_string((N + 1) / 2));
  if (N >= 2) set_text(*base_var, "end_tag_var", std::to_string(N));

  const std::string icon_class = "downloaded_common_ui.btn_" + level_var + "P_menu_icons";
  // The icon depends on the level and is optional; icon_var stays null without its class, and
  // later uses test for that.
  if (ui_links::exists(icon_class) && (icon_var = ui_links::create_as<Clip>(icon_class))) {
    icon_var->set_name("icon_var");
    icon_var->goto_and_stop(1);
    icon_var->set_scale((top_part_var - 2 * g) / icon_var->height());
    // The icon's margin on the right equals the slider's on the left.
    icon_var->set_position(W - icon_var->width() - base_var->x(), top_part_var / 2 - icon_var->height() / 2);
    add_child(icon_var);
  }
  // Read after scaling. It is both the pointer's travel and the length index_function divides
  // among the books.
  slide_amount_var = base_var->width();

  // Comes last, when the base, the pointer and the travel that the handlers use are ready.
  listen_slider_function(*base_var, *pointer_var);
}

void book_chart_class::start_slide_function() {
  // Must be set before the call below, which otherwise returns at once.
  allow_slide_var = true;
  // A rectangle of no height keeps the pointer on its line while it moves along the base.
  pointer_var->start_drag(false, platform::Rect{base_var->x(), pointer_var->y(), slide_amount_var, 0});
  sliding_action_function();
}

int book_chart_class::index_function(double x) const {
  const int N = books();
  if (N == 0 || !base_var) return 0;
  const double step = slide_amount_var / N;
  // With the base at 60, a travel of 600 and 4 books the step is 150: x = 400 gives floor(2.27) =
  // 2. The right end, x = 660, gives 4 and is clamped to 3.
  return std::clamp(static_cast<int>(std::floor((x - base_var->x()) / step)), 0, N - 1);
}

void book_chart_class::on_jump_function() {
  // With no book a tap changes nothing.
  if (books() == 0 || !pointer_var) return;
  const double x = mouse_x();
  int i = index_function(x);
  auto& engine = platform::TweenEngine::main();
  // A fade still waiting from an earlier tap would otherwise change the pointer's frame during
  // this one.
  engine.stop_tweens_of(*pointer_var);
  // The pointer stays where the tap was and does not snap to the start of the book's step.
  pointer_var->set_x(x);
  choose_function(i);
  // choose_function has put the pointer on frame 2; this takes it back to frame 1 after the delay.
  engine.from_to(pointer_var, 1, {{"frame", 2}}, {{"frame", 1}}, {.delay = 1.3});
}

void book_chart_class::sliding_action_function() {
  if (!allow_slide_var || books() == 0) return;
  choose_function(index_function(pointer_var->x()));
}

// Needs an index from 0 to books() - 1, since it reads the list without a check; both callers
// leave early when there are no books.
void book_chart_class::choose_function(int i) {
  pointer_var->goto_and_stop(2);
  const auto& records = book_bag_array_var[static_cast<size_t>(i)];
  set_text(*pointer_var, "index_var",
           records.empty() ? "" : records.front()->text(statics::QUIZ_NAME_STATICS).value_or(""));
  // Frames count from 1, so book 0 shows frame 1; books beyond the icon's last frame keep that
  // frame.
  if (icon_var) icon_var->goto_and_stop(std::min(i + 1, icon_var->total_frames()));
  label_shifting_function(i);
  // A slide that stays on its book keeps its graph.
  if (i != shown_) draw_graph_function(i);
}

void book_chart_class::label_shifting_function(int i) {
  auto label = pointer_var->child_by_name("label_var");
  auto index = label ? ui_links::find_child(*label, "index_var") : nullptr;
  if (!label || !index) return;
  // The label moves left by i/N of its length: with L = 200 and 4 books the places are 0, -50,
  // -100 and -150.
  const double L = label->width() + index->x();
  label->set_x(-(L / books()) * i);
}

void book_chart_class::draw_graph_function(int i) {
  // A copy, because the list is moved into show_graph_function while the book's own must remain
  // for the next choice. An index outside the books draws an empty graph, as happens for book 0
  // when there are none.
  std::vector<platform::RecordRef> records;
  if (i >= 0 && i < books()) records = book_bag_array_var[static_cast<size_t>(i)];
  shown_ = i;
  show_graph_function(std::move(records), statics::SCORE_BOOK_STATIC);
}

}  // namespace lendora
