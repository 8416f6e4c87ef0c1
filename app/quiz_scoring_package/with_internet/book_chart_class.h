// The book chart: a header with a horizontal slider through the child's
// books (the chosen book's title on the pointer, its icon at the right) and,
// below it, a bar per category with the child's percentage in that book.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/score_report.h"
#include "platform/display/clip.h"

namespace lendora {

class book_chart_class : public score_document_report {
 public:
  book_chart_class(std::string level, std::string unit);

  double top_part_var = 0;
  platform::xml::Document xml_var;
  std::vector<std::vector<platform::RecordRef>> book_bag_array_var;
  std::shared_ptr<platform::Clip> base_var;
  std::shared_ptr<platform::Clip> pointer_var;
  std::shared_ptr<platform::Clip> icon_var;
  std::shared_ptr<platform::DisplayObject> divider_var;
  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<draw_bar_graph_class> graph_var;
  double slide_amount_var = 0;
  bool allow_slide_var = false;

  int books() const { return static_cast<int>(book_bag_array_var.size()); }
  // The book of a slider position: (x − base x) / step, rounded down, kept in range.
  int index_function(double x) const;
  int shown_book() const { return shown_; }

 protected:
  void build() override;
  void on_document_function(const platform::xml::Document& document) override;

 private:
  void arrange_xml_function();
  void init_slider_function();
  void on_jump_function();
  void sliding_action_function();
  void choose_function(int i);
  void label_shifting_function(int i);
  void draw_graph_function(int i);
  void end_slide_function();

  int shown_ = -1;
  platform::ListenerId frame_listener_ = 0;
};

}  // namespace lendora
