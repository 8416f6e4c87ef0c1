#include "app/quiz_scoring_package/score_report.h"

#include "app/main.h"
#include "app/quiz_scoring_package/score_report_source.h"

namespace lendora {

score_document_report::score_document_report(std::string level, std::string unit)
    : level_var(std::move(level)), unit_var(std::move(unit)) {
  if (main::instance) main::instance->show_loading_function();
}

void score_document_report::build() {
  if (requested_) return;
  requested_ = true;
  get_score_xml_function(level_var);
}

void score_document_report::get_score_xml_function(const std::string& level) {
  std::weak_ptr<platform::DisplayObject> self = weak_from_this();
  score_report_source::get_score_xml_function(self, level, [self](const ScoreFeed& feed) {
    if (auto view = std::static_pointer_cast<score_document_report>(self.lock()))
      view->process_recieved_data_function(feed);
  });
}

void score_document_report::process_recieved_data_function(const ScoreFeed& feed) {
  // Built once: a second answer would stack a second header.
  if (fed_) return;
  fed_ = true;
  if (const auto* document = std::get_if<platform::xml::Document>(&feed)) {
    on_document_function(*document);
    return;
  }
  if (main::instance) main::instance->stop_loading_function();
}

}  // namespace lendora
