// The book chart: a header with a horizontal slider through the child's
// books (the chosen book's title on the pointer, its icon at the right) and,
// below it, a bar per category with the child's percentage in that book.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/with_internet/score_chart_base.h"
#include "platform/display/clip.h"

namespace lendora {

class book_chart_class : public score_chart_base {
 public:
  book_chart_class(std::string level, std::string unit);

  std::vector<std::vector<platform::RecordRef>> book_bag_array_var;
  std::shared_ptr<platform::Clip> base_var;
  std::shared_ptr<platform::Clip> pointer_var;
  std::shared_ptr<platform::Clip> icon_var;
  double slide_amount_var = 0;

  int books() const { return static_cast<int>(book_bag_array_var.size()); }
  // The book of a slider position: (x − base x) / step, rounded down, kept in range.
  int index_function(double x) const;
  int shown_book() const { return shown_; }

 protected:
  void init_header_function() override;
  void show_first_function() override;
  void on_jump_function() override;
  void start_slide_function() override;
  void sliding_action_function() override;

 private:
  void arrange_xml_function();
  void init_slider_function();
  void choose_function(int i);
  void label_shifting_function(int i);
  void draw_graph_function(int i);

  int shown_ = -1;
};

}  // namespace lendora
