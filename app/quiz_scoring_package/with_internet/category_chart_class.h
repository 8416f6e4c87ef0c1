// The category chart: a header with one tab per category of the score
// report document and, for the chosen category, a bar per book with the
// child's percentage in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/with_internet/score_chart_base.h"
#include "platform/display/clip.h"

namespace lendora {

class category_chart_class : public score_chart_base {
 public:
  category_chart_class(std::string level, std::string unit);

  std::vector<std::shared_ptr<platform::Clip>> category_buttons_array_var;
  std::vector<std::vector<platform::RecordRef>> category_bag_array_var;

  void click_category_function(const platform::Clip& tab);

 protected:
  void init_header_function() override;
  void show_first_function() override { draw_graph_function(0); }

 private:
  void init_category_tabs_function();
  void arrange_xml_function();
  void draw_graph_function(size_t position);
};

}  // namespace lendora
