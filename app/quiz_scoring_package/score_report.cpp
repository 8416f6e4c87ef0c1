/*
 * Carries a score report from its request to its one answer, and turns slider events into calls of
 * the hooks a subclass overrides. The request and the listeners hold the report weakly, so a call
 * that comes after it is gone does nothing. allow_slide_var and slide_frames_ carry a slide's
 * state from press to release.
 */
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
  // Set before the report is built, so an answer arriving during the build is turned away too.
  fed_ = true;
  if (const auto* document = std::get_if<platform::xml::Document>(&feed)) {
    on_document_function(*document);
    return;
  }
  // Reached only for the status text; after a document the overlay is left for the report's own
  // drawing to release.
  if (main::instance) main::instance->stop_loading_function();
}

void score_report::add_background_function(double width, double height) {
  // A class that is missing leaves bg_var empty, so a later call tries again.
  if (bg_var || !(bg_var = ui_links::create("zov_ui.bg_bottom_score_class"))) return;
  bg_var->set_name("bg_var");
  bg_var->set_width(width);
  bg_var->set_height(height);
  add_child_at(bg_var, 0);
}

void score_report::listen_slider_function(platform::DisplayObject& base, platform::Clip& pointer) {
  std::weak_ptr<platform::DisplayObject> self = weak_from_this();
  auto report = [self] { return std::static_pointer_cast<score_report>(self.lock()); };
  listen(base, platform::event::click, [report](platform::Event&) {
    if (auto r = report()) r->on_jump_function();
  });
  listen(pointer, platform::event::mouse_down, [report](platform::Event&) {
    if (auto r = report()) r->start_slide_function();
  });
  listen(pointer, platform::event::mouse_out, [report](platform::Event&) {
    auto r = report();
    // A nonzero id means the frame listener already runs, so leaving the pointer twice in one
    // slide does not add a second.
    if (!r || !r->allow_slide_var || r->slide_frames_) return;
    std::weak_ptr<score_report> weak = r;
    r->slide_frames_ = r->listen(*r, platform::event::enter_frame, [weak](platform::Event&) {
      if (auto s = weak.lock()) s->sliding_action_function();
    });
  });
  // The pointer's own listeners hold this handler, so a strong reference would keep the pointer
  // alive through itself.
  std::weak_ptr<platform::Clip> weak_pointer =
      std::static_pointer_cast<platform::Clip>(pointer.shared_from_this());
  auto end = [report, weak_pointer](platform::Event&) {
    if (auto r = report()) r->end_slide_function(weak_pointer.lock().get());
  };
  listen(pointer, platform::event::mouse_up, end);
  listen(pointer, platform::event::release_outside, end);
  listen(pointer, platform::event::mouse_move, [report](platform::Event&) {
    if (auto r = report()) r->sliding_action_function();
  });
}

void score_report::end_slide_function(platform::Clip* pointer) {
  // Cleared before the pointer is checked, so the slide ends even when the pointer is gone.
  allow_slide_var = false;
  if (!pointer) return;
  pointer->stop_drag();
  pointer->goto_and_stop(1);
  if (slide_frames_) unlisten(slide_frames_);
  // Back to zero, so the next slide can add its own frame listener.
  slide_frames_ = 0;
}

void score_report::set_text(const platform::DisplayObject& owner, std::string_view name,
                            const std::string& text) {
  if (auto field = ui_links::find_as<platform::TextField>(owner, name)) field->set_text(text);
}

}  // namespace lendora
