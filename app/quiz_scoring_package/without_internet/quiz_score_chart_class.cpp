/*
 * Converts the stored scores into assessment elements, groups them into books and lays out a
 * container for each. After the layout it adds either a slider or an enlargement, and then writes
 * names and scores into the bars. The slider methods translate between three things: an offset
 * along the slider, a book index and the y of the scroll container. They share slide_amount_var
 * and the content span, so a change to one direction must be matched in the other.
 */
#include "app/quiz_scoring_package/without_internet/quiz_score_chart_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/score_rules.h"
#include "platform/display/clip.h"
#include "platform/tween/tween_engine.h"

namespace lendora::without_internet {
using platform::Container;
using platform::xml::Node;

quiz_score_chart_class::quiz_score_chart_class(std::string level, std::string unit, int tab_position)
    : score_list_base(std::move(level), std::move(unit)), tab_position_var(tab_position) {}

// The percentage attribute becomes score, and the name becomes the element's text. The template's
// element takes the first book and each later one is appended, so three books give three elements
// with no blank one left over.
platform::xml::Document quiz_score_chart_class::convert_function(const platform::xml::Document* stored) {
  auto parsed = platform::xml::Document::parse(reformat);
  platform::xml::Document doc = parsed ? *parsed : platform::xml::Document();
  Node assessments = doc.root().child("assessments");
  Node first = assessments.child("assessment");
  bool filled = false;
  if (stored && !stored->empty()) {
    for (const Node& book : stored->root().child("books").elements("book")) {
      Node a = filled ? assessments.append_element("assessment") : first;
      filled = true;
      a.set_attribute("level", book.attr("level"));
      a.set_attribute("unit", book.attr("unit"));
      a.set_attribute("score", book.attr("percentage"));
      a.set_attribute("menuFrame", book.attr("menuFrame"));
      a.set_text(book.attr("name"));
    }
  }
  return doc;
}

void quiz_score_chart_class::build() {
  // Being added to the display again must not lay the list out a second time.
  if (built_) return;
  built_ = true;
  top_part_var = 0;
  process_xml_function();
}

void quiz_score_chart_class::process_xml_function() {
  const platform::xml::Document* stored =
      main::instance && main::instance->user_quiz_xml_var ? &*main::instance->user_quiz_xml_var : nullptr;
  xml_var = convert_function(stored);
  // The empty string returned for each row puts the rows under one and the same category, as this
  // list shows none.
  assessment_bag_var = group_function(xml_var.root().child("assessments").elements("assessment"),
                                      [](const Node&) { return ""; });
  lay_out_function();
  // This choice needs the finished layout, because it counts the books and the enlargement
  // measures the container.
  if (books() >= slider_enable_thrashole)
    init_slider_function();
  else
    enlarge_function();
  for (const auto& level : assessment_bag_var)
    for (const auto& rows : level)
      for (const auto& row : rows) {
        // Rows get their bar object during the layout, so filling comes after it; a row without a
        // bar is passed over.
        auto bar = row->get(statics::QUIZ_BAR_STATICS).object<Container>();
        if (!bar) continue;
        const std::string score = text_of(row, statics::QUIZ_SCORE_STATICS);
        double p = platform::parse_float(score);
        // A score of "85" passes the text and the value 85; text that is no number is still
        // passed, but with no value.
        assign_bar_function(*bar, text_of(row, statics::QUIZ_NAME_STATICS), score, score,
                            platform::is_nan(p) ? std::nullopt : std::optional<double>(p));
      }
  // Ends the loading display that the panel started when the report was asked for.
  if (main::instance) main::instance->stop_loading_function();
}

void quiz_score_chart_class::init_books_container_function() {
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  const std::string icon_class =
      "downloaded_common_ui.btn_" + main::get_cat_syntax_function(statics::app_level) + "_menu_icons";
  const bool has_icon = ui_links::exists(icon_class);
  const platform::Array no_categories;
  const platform::Array& model = main::instance && main::instance->cat_data_array_var
                                     ? *main::instance->cat_data_array_var
                                     : no_categories;
  for (const auto& level : assessment_bag_var) {
    for (const auto& rows : level) {
      Book book = make_book_function(icon_class, has_icon);
      auto divider = ui_links::create("zov_ui.divider_horizonal_link");
      if (divider) {
        divider->set_name("divider_var");
        // Dividing by the divider's own width makes it W * 163 / 180 wide: 1630 for a W of 1800.
        divider->set_scale(W * 163 / 180 / divider->width());
        divider->set_alpha(0.8);
        divider->set_position(0, book.icon_place.bottom() + 2 * g);
        book.box->add_child(divider);
      }
      auto last = add_bars_function(book, rows, "zov_ui.score_without_cat_bar_class", W * 11.15 / 15);
      // The divider starts below the icon and moves down only if the bars reach further. With the
      // last bar at y 200, a bar height of 40 and a gap of 10, a divider at 150 moves to 260.
      if (divider && last && last->y() + bar_height() + 2 * g > divider->y())
        divider->set_y(last->y() + bar_height() + 2 * g);
      // The frame comes from the book's last row and is capped at the icon's frame count. Rows
      // must not be empty, as front and back are read unchecked.
      if (book.icon)
        book.icon->goto_and_stop(
            std::min(score_rules::menu_frame(text_of(rows.back(), "menuFrame")), book.icon->total_frames()));
      const std::string lvl = text_of(rows.front(), statics::QUIZ_LEVEL_STATICS);
      const std::string unit = text_of(rows.front(), statics::QUIZ_UNIT_STATICS);
      close_book_function(book, score_rules::book_title(model, lvl, unit).value_or(""), 2 * g);
      // Done last, so that the width read is that of the closed book.
      if (divider) divider->set_width(book.box->width());
    }
  }
}

void quiz_score_chart_class::enlarge_function() {
  const double W = main::stage_fullScreenWidth;
  const double w = scroll_container_var->width();
  // A zero width would be divided by below, and content already as wide as the screen needs no
  // enlarging.
  if (w <= 0 || w >= W) return;
  // Rounding up means the content never ends short of the edge: 950.5 in a screen of 1000 gives k
  // = 50 and a width of 1000.5.
  const double k = std::ceil(W - w);
  scroll_container_var->set_scale((w + k) / w);
  // The enlarged content reaches further down: its range follows, so its
  // last bars still come into view, also when only now it outgrows the mask.
  compute_scroll_range_function();
  if (scroll_amount_var) listen_content_function();
}

double quiz_score_chart_class::slide_travel_function(double base_height, double pointer_height) const {
  // A base 400 high with a pointer 40 high gives a travel of 380.
  return base_height - pointer_height / 2;
}

int quiz_score_chart_class::jump_index_function(double d) const {
  const int n = books();
  // Without this return the step would be divided by zero and the clamp would get an upper bound
  // of -1.
  if (n == 0) return 0;
  const double step = slide_amount_var / n;
  // With four books and a travel of 400 the step is 100, so d = 250 rounds up to index 3. If 250
  // is less than half that book's height, the next line goes back to 2. At d = 400 the result 4 is
  // clamped to 3.
  int i = std::clamp(static_cast<int>(std::ceil(d / step)), 0, n - 1);
  if (d < unit_container_array[static_cast<size_t>(i)]->height() / 2) i = std::max(0, i - 1);
  return i;
}

int quiz_score_chart_class::slide_index_function(double d) const {
  const int n = books();
  if (n == 0) return 0;
  const double step = slide_amount_var / n;
  // Picks the nearest step rather than the next one: with a step of 100, d = 149 gives 1 and d =
  // 150 gives 2.
  return std::clamp(static_cast<int>(std::floor(d / step + 0.5)), 0, n - 1);
}

void quiz_score_chart_class::jump_content_function(int, double d) {
  // Leaving out the last container's height makes the full travel end at the last book's top.
  // Content of 1000 with a last book of 200 has a span of 800; on a base 400 high, d = 100 then
  // moves the content to -200.
  const double span = content_height() - last_container_height();
  tween_holder_function(-span * d / base_var->height(), 1.3);
}

void quiz_score_chart_class::slide_content_function(int, double d) {
  const double span = content_height() - last_container_height();
  // Divides by the pointer's travel, not by the base height as the jump does: with a span of 800
  // and a travel of 380, d = 190 gives -400.
  tween_holder_function(-span * d / slide_amount_var, 1.3);
}

void quiz_score_chart_class::content_moved_function() {
  const double g = statics::app_gap;
  const double span = content_height() - last_container_height();
  // Content with nothing to scroll through would make the division below meaningless or turn its
  // sign.
  if (span <= 0) return;
  // The reverse mapping, from content to pointer: a container at y = 2 * g puts the pointer at the
  // base's top, and one moved up by the whole span puts it slide_amount_var lower.
  platform::TweenEngine::main().to(
      pointer_var, 0.5, {{"y", base_top() + slide_amount_var * (2 * g - scroll_container_var->y()) / span}});
}

}  // namespace lendora::without_internet
