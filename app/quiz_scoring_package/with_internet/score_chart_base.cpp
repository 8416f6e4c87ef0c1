/*
 * Sets up the frame a chart shares before leaving the content to its subclass. The header height
 * is computed first, and the base build follows. When the document arrives it is stored, then
 * header, background, fitting and first graph come in that order, the later steps relying on the
 * stored document and the header height.
 */
#include "app/quiz_scoring_package/with_internet/score_chart_base.h"

#include "app/main.h"
#include "app/misc_package/ui_links.h"

namespace lendora {

score_chart_base::score_chart_base(std::string level, std::string unit, double header_share)
    : score_document_report(std::move(level), std::move(unit)), header_share_(header_share) {}

void score_chart_base::build() {
  top_part_var = main::stage_fullScreenHeight * header_share_;
  score_document_report::build();
}

void score_chart_base::on_document_function(const platform::xml::Document& document) {
  xml_var = document;
  init_header_function();
  add_background_function(main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  resize_host_function();
  show_first_function();
}

void score_chart_base::add_divider_function(double rise) {
  // A symbol that cannot be created leaves divider_var null, so a later call tries again; once it
  // exists, further calls do nothing.
  if (divider_var || !(divider_var = ui_links::create("zov_ui.divider_horizonal_link"))) return;
  const double W = main::stage_fullScreenWidth;
  divider_var->set_name("divider_var");
  divider_var->set_scale(W / divider_var->width());
  // With the header's bottom at 100, a divider 10 high and a rise of 0.5, y becomes 95.
  divider_var->set_position(W / 2 - divider_var->width() / 2, top_part_var - rise * divider_var->height());
  add_child(divider_var);
}

void score_chart_base::show_graph_function(std::vector<platform::RecordRef> records,
                                           const std::string& graph_type) {
  drop(graph_var);
  graph_var = std::make_shared<draw_bar_graph_class>(top_part_var, std::move(records), graph_type);
  graph_var->set_name("graph_var");
  add_child_at(graph_var, bg_var && bg_var->parent_ptr() == this ? 1 : 0);
}

}  // namespace lendora
