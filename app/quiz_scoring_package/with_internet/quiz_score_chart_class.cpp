/*
 * Shows the document's assessments as a scrolling list, grouped by level and unit, with a slider
 * to move through the books. build only asks for the document; the work starts when it arrives and
 * runs in a fixed order of grouping, laying out, filling the bars and making the slider, each step
 * using what the earlier ones left. Slider positions are turned into a book and then into a scroll
 * position, while content_moved_function goes the other way and moves the pointer after the
 * content.
 */
#include "app/quiz_scoring_package/with_internet/quiz_score_chart_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/score_rules.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora::with_internet {
using platform::Clip;
using platform::Container;
using platform::xml::Node;

quiz_score_chart_class::quiz_score_chart_class(std::string level, std::string unit)
    : score_list_base(std::move(level), std::move(unit)) {}

void quiz_score_chart_class::build() {
  top_part_var = 0;
  get_score_xml_function(level_var);
}

void quiz_score_chart_class::on_document_function(const platform::xml::Document& document) {
  // An empty document builds nothing, but the loading display must still be ended here.
  if (document.empty()) {
    if (main::instance) main::instance->stop_loading_function();
    return;
  }
  xml_var = document;
  Node categories = xml_var.root().child("categories");
  // The lambda names the category of each assessment. It holds categories by reference, so it must
  // not be kept beyond this function.
  assessment_bag_var = group_function(xml_var.root().child("assessments").elements("assessment"),
                                      [&categories](const Node& a) -> std::string {
                                        for (const Node& c : categories.elements("category"))
                                          if (c.attr("category_id") == a.attr("category_id")) return c.text();
                                        // Used for an id that none of the document's categories
                                        // has.
                                        return "UNKNOWN";
                                      });
  lay_out_function();
  assign_book_function();
  init_slider_function();
  if (main::instance) main::instance->stop_loading_function();
}

void quiz_score_chart_class::init_books_container_function() {
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  const std::string icon_class = "downloaded_common_ui.btn_" + level_var + "P_menu_icons";
  const bool has_icon = ui_links::exists(icon_class);
  Node titles = xml_var.root().child("bookTitles");
  for (const auto& level : assessment_bag_var) {
    // Each group needs at least one row, since its first row is read below for the book's key.
    for (const auto& rows : level) {
      Book book = make_book_function(icon_class, has_icon);
      auto last_bar = add_bars_function(book, rows, "zov_ui.score_bar_class", W * 11 / 15);
      const platform::Rect& icon_place = book.icon_place;
      if (auto divider = ui_links::create("zov_ui.divider_horizonal_link")) {
        divider->set_name("divider_var");
        divider->set_scale(W * 160 / 180 / divider->width());
        divider->set_alpha(0.8);
        // Without a bar the divider takes its place from the right side of the icon instead.
        double bar_x = last_bar ? last_bar->x() : icon_place.right() + g;
        double bar_w = last_bar ? last_bar->width() : 0;
        double bar_bottom = last_bar ? last_bar->y() + bar_height() : 2 * g;
        // Centres the divider on the bar's middle less the icon's middle. With a bar at 200 and
        // 660 wide, an icon at 10 and 160 wide and a divider of 800, x is 530 - 90 - 400 = 40.
        divider->set_position(bar_x + bar_w / 2 - icon_place.x - icon_place.width / 2 - divider->width() / 2,
                              bar_bottom + 2 * g);
        book.box->add_child(divider);
      }
      // The first row is enough, as the rows of a group share level and unit.
      const std::string key = text_of(rows.front(), statics::QUIZ_LEVEL_STATICS) + "-" +
                              text_of(rows.front(), statics::QUIZ_UNIT_STATICS);
      std::string title;
      for (const Node& t : titles.elements("bookTitle"))
        if (t.attr("levelUnit") == key) {
          title = t.text();
          break;
        }
      close_book_function(book, title, 0);
    }
  }
}

void quiz_score_chart_class::assign_book_function() {
  for (size_t a = 0; a < assessment_bag_var.size(); ++a) {
    const auto& level = assessment_bag_var[a];
    for (size_t b = 0; b < level.size(); ++b) {
      // The icon frame by the level's position and its own unit count, as
      // the document's books are numbered.
      size_t p = a * level.size() + b + 1;
      if (p - 1 < unit_container_array.size())
        if (auto icon = unit_container_array[p - 1]->child_as<Clip>("icon_var"))
          icon->goto_and_stop(std::min(static_cast<int>(p), icon->total_frames()));
      for (const auto& row : level[b]) {
        // The bar is read from the row's own record, so the layout must have run before; a row
        // without a bar is passed over.
        auto bar = row->get(statics::QUIZ_BAR_STATICS).object<Container>();
        if (!bar) continue;
        if (auto field = ui_links::find_as<platform::TextField>(*bar, "quiz_type_field_var"))
          field->set_text(text_of(row, statics::QUIZ_CATEGORY_STATICS));
        const std::string score = text_of(row, statics::QUIZ_SCORE_STATICS);
        // "85/100" gives 85; a status text has no slash and gives 0, while its own wording is
        // still passed on as the score.
        int percent = score_rules::achieved_percent(score);
        assign_bar_function(*bar, text_of(row, statics::QUIZ_NAME_STATICS), score, std::to_string(percent),
                            percent);
      }
    }
  }
}

// The pointer may travel the whole height of the base; the second argument plays no part.
double quiz_score_chart_class::slide_travel_function(double base_height, double) const {
  return base_height;
}

int quiz_score_chart_class::jump_index_function(double d) const {
  const int n = books();
  if (n == 0) return 0;
  // With a travel of 600 and 6 books the step is 100, so d = 250 gives book 2. The far end, d =
  // 600, gives 6 and is clamped to 5.
  return std::clamp(static_cast<int>(std::floor(d / (slide_amount_var / n))), 0, n - 1);
}

int quiz_score_chart_class::slide_index_function(double d) const {
  // Dragging and tapping choose a book by the same rule.
  return jump_index_function(d);
}

void quiz_score_chart_class::jump_content_function(int i, double) {
  // The book's y is measured inside the container, so it is scaled before use: at y = 400 and a
  // scale of 0.5 the container goes to -200. The index must be that of an existing book.
  tween_holder_function(-unit_container_array[static_cast<size_t>(i)]->y() * scroll_container_var->scale_y(),
                        1.3);
}

void quiz_score_chart_class::slide_content_function(int i, double) {
  // The same target as a jump; only the second number differs.
  tween_holder_function(-unit_container_array[static_cast<size_t>(i)]->y() * scroll_container_var->scale_y(),
                        1.5);
}

void quiz_score_chart_class::content_moved_function() {
  const double g = statics::app_gap;
  const int n = books();
  // Without books there is no step to compute, and the division by n below would fail.
  if (n == 0) return;
  int i = 0;
  for (int k = 0; k < n; ++k)
    if (scroll_container_var->y() + unit_container_array[static_cast<size_t>(k)]->y() + g >= 0) {
      i = k;
      break;
    }
  // The pointer goes to the start of the book's step: on a base 600 high with 6 books, book 2 lies
  // 200 below base_top().
  platform::TweenEngine::main().to(pointer_var, 0.5, {{"y", base_top() + base_var->height() / n * i}});
}

}  // namespace lendora::with_internet
