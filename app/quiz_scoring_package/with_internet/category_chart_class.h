// The category chart: a header with one tab per category of the score
// report document and, for the chosen category, a bar per book with the
// child's percentage in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/score_report.h"
#include "platform/display/clip.h"

namespace lendora {

class category_chart_class : public score_document_report {
 public:
  category_chart_class(std::string level, std::string unit);

  double top_part_var = 0;
  platform::xml::Document xml_var;
  std::vector<std::shared_ptr<platform::Clip>> category_buttons_array_var;
  std::vector<std::vector<platform::RecordRef>> category_bag_array_var;
  std::shared_ptr<platform::DisplayObject> divider_var;
  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<draw_bar_graph_class> graph_var;

  void click_category_function(const platform::Clip& tab);

 protected:
  void build() override;
  void on_document_function(const platform::xml::Document& document) override;

 private:
  void init_category_tabs_function();
  void arrange_xml_function();
  void draw_graph_function(size_t position);
};

}  // namespace lendora
