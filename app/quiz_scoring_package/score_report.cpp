#include "app/quiz_scoring_package/score_report.h"

#include "app/main.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/score_report_source.h"
#include "platform/display/text_field.h"

namespace lendora {

score_report::score_report(std::string level, std::string unit)
    : level_var(std::move(level)), unit_var(std::move(unit)) {
  if (main::instance) main::instance->show_loading_function();
}

void score_report::get_score_xml_function(const std::string& level) {
  if (requested_) return;
  requested_ = true;
  std::weak_ptr<platform::DisplayObject> self = weak_from_this();
  score_report_source::get_score_xml_function(self, level, [self](const ScoreFeed& feed) {
    if (auto view = std::static_pointer_cast<score_report>(self.lock()))
      view->process_recieved_data_function(feed);
  });
}

void score_report::process_recieved_data_function(const ScoreFeed& feed) {
  // Built once: a second answer would stack a second header.
  if (fed_) return;
  fed_ = true;
  if (const auto* document = std::get_if<platform::xml::Document>(&feed)) {
    on_document_function(*document);
    return;
  }
  if (main::instance) main::instance->stop_loading_function();
}

void score_report::add_background_function(double width, double height) {
  if (bg_var || !(bg_var = ui_links::create("zov_ui.bg_bottom_score_class"))) return;
  bg_var->set_name("bg_var");
  bg_var->set_width(width);
  bg_var->set_height(height);
  add_child_at(bg_var, 0);
}

void score_report::set_text(const platform::DisplayObject& owner, std::string_view name,
                            const std::string& text) {
  if (auto field = ui_links::find_as<platform::TextField>(owner, name)) field->set_text(text);
}

}  // namespace lendora
