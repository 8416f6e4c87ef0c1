// One percentage bar graph below a chart's header: a vertical axis from 0 to
// 100 with ticks, numbers and faint grid lines, a horizontal axis, and a bar
// per record. "scorecategory" draws a bar per book with its chart icon in a
// strip that drags sideways, eight bars in view; "scorebook" a bar per
// category with its name, spread over the axis. With no record it shows a
// one-line note. Drawn once when added; it releases the loading overlay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"

namespace lendora {

class draw_bar_graph_class : public Screen {
 public:
  // The number of units of a level: chart icons are numbered by it.
  static constexpr int NUM_OF_UNIT = 10;
  static inline const uint32_t axis_color_var = 0x000000;
  static constexpr double line_thickness_dividen_var = 400;
  static constexpr int max_bar_var = 8;
  // The chart typeface, shipped with the application.
  static inline const std::string font_1_var = "DejaVu Sans";
  static inline const std::string note_text = "No acitvity is done under this unit yet.";

  draw_bar_graph_class(double top_part, std::vector<platform::RecordRef> records, std::string graph_type);

  double top_part_var;
  std::vector<platform::RecordRef> data_var;
  std::string graph_type_var;
  double manual_y_var = 0;
  double y_length_var = 0;
  double scroll_amount_var = 0;
  std::shared_ptr<platform::Shape> y_axis_var;
  std::shared_ptr<platform::Shape> x_axis_var;
  std::shared_ptr<platform::Container> scroll_container_var;
  std::shared_ptr<platform::Shape> mask_var;
  std::shared_ptr<platform::TextField> note_var;
  platform::TextFormat textDesign3_var;
  platform::TextFormat textDesign9_var;

  // A text field of the format, sized by the label rule.
  static std::shared_ptr<platform::TextField> make_label(const std::string& text,
                                                         const platform::TextFormat& format);
  // The icon frame of a level and unit.
  static int chart_icon_frame(int level, int unit) { return (level - 1) * NUM_OF_UNIT + unit; }
  // The margin of the book kind for n bars, as a share of the axis.
  static double book_margin_share(size_t n);

 protected:
  void build() override;

 private:
  void write_note_function();
  void init_y_axis_function();
  void init_x_axis_function();
  void draw_catagory_bars_function();
  void draw_books_bars_function();
  // The bar of record i at its value point, hanging from its top centre.
  void add_bar(platform::Container& into, size_t i, double x, double percent, double width);

  bool drawn_ = false;
};

}  // namespace lendora
