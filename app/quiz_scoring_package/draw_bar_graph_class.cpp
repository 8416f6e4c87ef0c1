/*
 * Draws a list of score records as a percentage bar chart, or a note in its place when the list is
 * empty. The first build picks the height of the vertical axis, draws that axis, then the
 * horizontal one, then the bars; each step places itself by reading the shapes before it, so the
 * order is fixed. Category records get slots of a fixed width on a strip that can be dragged
 * sideways under a mask. Any other graph type shares the axis out among its records, which stay
 * put with their names underneath. Both kinds turn a score into a height in the same helper.
 */
#include "app/quiz_scoring_package/draw_bar_graph_class.h"

#include <algorithm>
#include <cmath>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/score_rules.h"
#include "platform/display/clip.h"

namespace lendora {
namespace {

using platform::Shape;

std::shared_ptr<Shape> rect_shape(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
  auto shape = std::make_shared<Shape>();
  auto& gr = shape->graphics();
  gr.begin_fill(color, alpha);
  gr.draw_rect(x, y, w, h);
  gr.end_fill();
  return shape;
}

// A null record and a record without the key both read as empty text, so callers need no check of
// their own.
std::string text_of(const platform::RecordRef& r, const std::string& key) {
  return r ? r->text(key).value_or("") : "";
}

}  // namespace

draw_bar_graph_class::draw_bar_graph_class(double top_part, std::vector<platform::RecordRef> records,
                                           std::string graph_type)
    : top_part_var(top_part), data_var(std::move(records)), graph_type_var(std::move(graph_type)) {}

// The field is sized from its own measured text, so the format and text must be set first. The
// padding is a third of the whole-number font size: at size 24.8, s is 24 and 8 is added to the
// width and to the height.
std::shared_ptr<platform::TextField> draw_bar_graph_class::make_label(const std::string& text,
                                                                      const platform::TextFormat& format) {
  auto field = std::make_shared<platform::TextField>();
  field->set_embed_fonts(true);
  field->set_selectable(false);
  field->set_mouse_enabled(false);
  field->set_default_text_format(format);
  field->set_text(text);
  double s = std::floor(format.size.value_or(12));
  field->set_width(field->text_width() + s / 3);
  field->set_height(field->text_height() + s / 3);
  return field;
}

// The share of the horizontal axis left empty, half on each side. At 1, 3, 5, 7 and 9 records each
// side margin equals one bar slot: with 3, 2/5 is margin and each slot gets 1/5. Beyond 9 the
// share stays at 2/11 and the slots just get narrower.
double draw_bar_graph_class::book_margin_share(size_t n) {
  if (n <= 1) return 2.0 / 3;
  if (n <= 3) return 2.0 / 5;
  if (n <= 5) return 2.0 / 7;
  if (n <= 7) return 2.0 / 9;
  return 2.0 / 11;
}

void draw_bar_graph_class::build() {
  // A second build must not add the axes, labels and bars again.
  if (drawn_) return;
  drawn_ = true;
  const double H = main::stage_fullScreenHeight;
  auto format = [](double size) {
    platform::TextFormat f;
    f.font = font_1_var;
    f.size = size;
    f.color = 0x000000;
    f.align = platform::TextAlign::center;
    return f;
  };
  textDesign3_var = format(H / 30);
  textDesign9_var = format(H / 40);
  if (data_var.empty()) {
    write_note_function();
  } else if (graph_type_var == statics::SCORE_CATEGORY_STATIC) {
    // The axis starts 1.4 * top_part_var down, so this height leaves 1.2 * top_part_var below it
    // for the icons. With H 1000 and top_part_var 100 it runs from 140 to 880.
    manual_y_var = H - 2.6 * top_part_var;
    init_y_axis_function();
    init_x_axis_function();
    draw_catagory_bars_function();
  } else {
    // Only names go below the bars here, so the axis is longer: with H 1000 and top_part_var 100
    // it ends at 975, leaving 25.
    manual_y_var = H - 1.65 * top_part_var;
    init_y_axis_function();
    init_x_axis_function();
    draw_books_bars_function();
  }
  if (main::instance) main::instance->stop_loading_function();
}

void draw_bar_graph_class::write_note_function() {
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight;
  note_var = make_label(note_text, textDesign3_var);
  note_var->set_name("note_var");
  note_var->set_width(W);
  // The field spans the whole width and its centred format places the text; its bottom edge sits
  // at mid-height.
  note_var->set_position(W / 2 - note_var->width() / 2, H / 2 - note_var->height());
  add_child(note_var);
}

void draw_bar_graph_class::init_y_axis_function() {
  if (y_axis_var) return;
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  const double t = W / line_thickness_dividen_var;
  y_axis_var = rect_shape(0, 0, t, manual_y_var, axis_color_var);
  y_axis_var->set_name("y_axis_var");
  y_axis_var->set_position(7 * g, 1.4 * top_part_var);
  add_child(y_axis_var);
  const double ax = y_axis_var->x(), aw = y_axis_var->width(), ah = y_axis_var->height();
  const double top = y_axis_var->y(), bottom = top + ah;
  // One line thickness more than the axis, so that bar tops match the ticks: 100 percent reaches
  // the upper edge of the top tick, 50 percent the middle of its tick.
  y_length_var = ah + t;

  auto caption = make_label("percentage(%)", textDesign9_var);
  caption->set_name("caption_var");
  caption->set_position(ax + aw / 2 - caption->width() / 2, top - 1.6 * caption->height());
  add_child(caption);

  for (int k = 0; k <= 10; ++k) {
    const double px = ax + aw / 2, py = bottom - k * ah / 10 - t / 2;
    // Ticks and grid lines are drawn about their position.
    auto tick = rect_shape(-2.5 * aw, -t / 2, 5 * aw, t, axis_color_var);
    tick->set_name("tick_" + std::to_string(k));
    tick->set_position(px, py);
    auto grid = rect_shape(-2.5 * aw, -t / 2, W - 10 * g, t, axis_color_var, 0.1);
    grid->set_name("grid_" + std::to_string(k));
    grid->set_position(px, py);
    auto number = make_label(std::to_string(k * 10), textDesign9_var);
    number->set_name("number_" + std::to_string(k));
    // Subtracting the number's own width lines up the right edges of 0, 10 and 100.
    number->set_position(px - tick->width() - number->width(), py + t / 2 - number->height() / 2);
    add_child(grid);
    add_child(tick);
    add_child(number);
  }
}

void draw_bar_graph_class::init_x_axis_function() {
  if (x_axis_var) return;
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  const double t = W / line_thickness_dividen_var;
  x_axis_var = rect_shape(0, 0, W - 10 * g, t, axis_color_var);
  x_axis_var->set_name("x_axis_var");
  // Covers the last t of the vertical axis, exactly where the 0 tick lies. The vertical axis must
  // exist by now.
  x_axis_var->set_position(y_axis_var->x(), y_axis_var->y() + y_axis_var->height() - t);
  add_child(x_axis_var);
}

// Adds one bar at x to the given container: the sliding strip for categories, the graph itself
// otherwise. Both axes' measures must be set. An invisible point marks the bar's top and is added
// even when no bar clip can be made.
void draw_bar_graph_class::add_bar(platform::Container& into, size_t i, double x, double percent,
                                   double width) {
  const double W = main::stage_fullScreenWidth;
  const double t = W / line_thickness_dividen_var;
  const double bottom = y_axis_var->y() + y_axis_var->height();
  const double y = bottom - y_length_var * percent / 100;
  auto point = std::make_shared<Shape>();
  point->set_name("point_" + std::to_string(i));
  point->graphics().begin_fill(0xFFFFFF, 0);
  point->graphics().draw_circle(-3, -3, 6);
  point->graphics().end_fill();
  point->set_position(x, y);
  into.add_child(point);
  auto bar = ui_links::create(i % 2 == 0 ? "zov_ui.bar_blue" : "zov_uii.bar_green");
  if (!bar) return;
  bar->set_name("bar_" + std::to_string(i));
  bar->set_mouse_enabled(false);
  if (auto c = std::dynamic_pointer_cast<platform::Container>(bar)) c->set_mouse_children(false);
  bar->set_width(width);
  // Stops t short of the baseline, so a bar drawn down from y ends on the horizontal axis. With a
  // length of 745 and t 5, 60 percent rises 447 and the bar is 442 high; a score of 0 would give
  // -5 and is held at 0.
  bar->set_height(std::max(0.0, y_length_var * percent / 100 - t));
  bar->set_position(x, y);
  into.add_child(bar);
}

void draw_bar_graph_class::draw_catagory_bars_function() {
  const double H = main::stage_fullScreenHeight;
  const double t = main::stage_fullScreenWidth / line_thickness_dividen_var;
  const double hx = x_axis_var->x(), hw = x_axis_var->width();
  const double bottom = y_axis_var->y() + y_axis_var->height();
  // Two slots are kept free, so about max_bar_var bars fit before dragging starts. Were that 10 on
  // an axis of 1200, a slot would be 100 and the first bar would stand 150 from the axis start.
  const double slot = hw / (max_bar_var + 2);
  scroll_container_var = std::make_shared<platform::Container>();
  scroll_container_var->set_name("scroll_container_var");
  double icon_height = 0, tick_height = 0;
  for (size_t i = 0; i < data_var.size(); ++i) {
    const auto& r = data_var[i];
    int p = score_rules::leading_whole_number(text_of(r, statics::QUIZ_SCORE_STATICS));
    int L = score_rules::leading_whole_number(text_of(r, statics::QUIZ_LEVEL_STATICS));
    int U = score_rules::leading_whole_number(text_of(r, statics::QUIZ_UNIT_STATICS));
    const double x = hx + 1.5 * slot + static_cast<double>(i) * slot;
    add_bar(*scroll_container_var, i, x, p, slot);
    auto tick = rect_shape(-1, -5, 2, 10, axis_color_var);
    tick->set_name("mark_" + std::to_string(i));
    tick->set_position(x, bottom);
    scroll_container_var->add_child(tick);
    tick_height = tick->height();
    if (auto icon = ui_links::create_as<platform::Clip>("zov_ui.chart_icons")) {
      icon->set_name("icon_" + std::to_string(i));
      icon->set_mouse_enabled(false);
      // The clamp keeps the frame within the clip whatever the level and unit give. The frame is
      // chosen before scaling, because the scale is worked out from the height of what the clip
      // then shows.
      icon->goto_and_stop(std::clamp(chart_icon_frame(L, U), 1, icon->total_frames()));
      icon->set_scale((H - tick->y() - tick->height() / 2) / icon->height());
      icon->set_position(tick->x() - tick->width() / 2 - icon->width() / 2, x_axis_var->y() + 2 * t);
      scroll_container_var->add_child(icon);
      icon_height = icon->height();
    }
  }
  // Measured before the transparent fill is drawn, so the fill does not count towards the drag
  // range.
  const double strip_width = scroll_container_var->width();
  // Bars that fit the axis stay put: no range to drag through.
  scroll_amount_var = std::max(0.0, strip_width + 2 * slot - hw);
  scroll_container_var->graphics().begin_fill(0xFFFFFF, 0);
  scroll_container_var->graphics().draw_rect(0, 0, strip_width, H);
  scroll_container_var->graphics().end_fill();
  scroll_container_var->set_mouse_children(false);
  add_child(scroll_container_var);

  // The listeners hold the strip weakly, so they do not themselves keep it alive.
  std::weak_ptr<platform::Container> strip = scroll_container_var;
  const double range = scroll_amount_var;
  listen(*scroll_container_var, platform::event::mouse_down, [strip, range](platform::Event&) {
    auto s = strip.lock();
    if (!s || range <= 0) return;
    // The strip starts at x 0 and may move left by at most the range; the zero height of the
    // rectangle locks it vertically.
    s->start_drag(false, platform::Rect{-range, s->y(), range, 0});
  });
  auto end = [strip](platform::Event&) {
    if (auto s = strip.lock()) s->stop_drag();
  };
  listen(*scroll_container_var, platform::event::mouse_up, end);
  listen(*scroll_container_var, platform::event::release_outside, end);
  // Leaving the strip also ends the drag, so it does not go on following the pointer.
  listen(*scroll_container_var, platform::event::mouse_out, end);

  if (!mask_var) {
    const double vtop = y_axis_var->y();
    // The window begins one slot in from the axis, so bars dragged left vanish before reaching the
    // scale. Its height takes in the icons, which is why it is made after the loop has measured
    // them.
    mask_var =
        rect_shape(0, 0, hw - 1.5 * slot, y_axis_var->height() + 2 * t + icon_height + tick_height, 0xFFFFFF);
    mask_var->set_name("mask_var");
    mask_var->set_mouse_enabled(false);
    mask_var->set_position(hx + slot, vtop - t);
    add_child(mask_var);
    scroll_container_var->set_mask(mask_var);
  }
}

void draw_bar_graph_class::draw_books_bars_function() {
  const double t = main::stage_fullScreenWidth / line_thickness_dividen_var;
  const double hx = x_axis_var->x(), hw = x_axis_var->width();
  const double vw = y_axis_var->width();
  const double bottom = y_axis_var->y() + y_axis_var->height();
  const size_t n = data_var.size();
  const double m = hw * book_margin_share(n);
  // Needs at least one record; build sends an empty list to the note instead. With an axis of 900
  // and 3 records, m is 360 and each slot 180, so the centres lie 270, 450 and 630 along, plus
  // half the vertical axis's width.
  const double slot = (hw - m) / static_cast<double>(n);
  for (size_t i = 0; i < n; ++i) {
    const auto& r = data_var[i];
    int p = score_rules::leading_whole_number(text_of(r, statics::QUIZ_SCORE_STATICS));
    const double x = hx + vw / 2 + m / 2 + slot / 2 + static_cast<double>(i) * slot;
    auto tick = rect_shape(-vw / 2, -2.5 * t, vw, 5 * t, axis_color_var);
    tick->set_name("mark_" + std::to_string(i));
    tick->set_position(x, bottom);
    add_child(tick);
    auto label = make_label(text_of(r, statics::QUIZ_CATEGORY_STATICS), textDesign9_var);
    label->set_name("label_" + std::to_string(i));
    label->set_position(tick->x() + tick->width() / 2 - label->width() / 2, tick->y() + tick->height() / 2);
    add_child(label);
    add_bar(*this, i, x, p, slot);
  }
}

}  // namespace lendora
