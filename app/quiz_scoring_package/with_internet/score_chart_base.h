// What the category and book charts share: a header of a share of the
// screen's height with a divider under it, the report background, and one
// bar graph below the header, drawn anew for the records chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/score_report.h"

namespace lendora {

class score_chart_base : public score_document_report {
 public:
  double top_part_var = 0;
  platform::xml::Document xml_var;
  std::shared_ptr<platform::DisplayObject> divider_var;
  std::shared_ptr<draw_bar_graph_class> graph_var;

 protected:
  score_chart_base(std::string level, std::string unit, double header_share);

  void build() override;
  void on_document_function(const platform::xml::Document& document) final;
  // The header's own parts, laid out before the background goes under them,
  // and what is shown first once the chart is fitted.
  virtual void init_header_function() = 0;
  virtual void show_first_function() = 0;
  // The divider across the screen, raised by `rise` of its heights above
  // the header's bottom.
  void add_divider_function(double rise);
  // A bar graph of these records in place of the one shown, beneath the
  // header so that its taps stay the header's.
  void show_graph_function(std::vector<platform::RecordRef> records, const std::string& graph_type);

 private:
  double header_share_;
};

}  // namespace lendora
