// The quiz-score list of the device: every game score stored on the device,
// grouped by book (level and unit), one book container each with the book's
// menu icon and one bar per game; from two books a slider at the right edge
// jumps and slides through them. Its scores are the stored quiz scores,
// first turned into the `assessments` shape of the score report document.
#pragma once

#include <string>

#include "app/quiz_scoring_package/score_list_base.h"
#include "platform/xml/xml.h"

namespace lendora::without_internet {

class quiz_score_chart_class : public score_list_base {
 public:
  static constexpr int slider_enable_thrashole = 2;
  // The template of the converted document.
  static inline const std::string reformat =
      "<wendlefox><assessments><assessment level=\"\" unit=\"\" score=\"\"/></assessments></wendlefox>";

  quiz_score_chart_class(std::string level, std::string unit, int tab_position);

  int tab_position_var;

  // The stored scores as `assessment` elements (a store without a `book`,
  // or no store at all, leaves the template's one empty element).
  static platform::xml::Document convert_function(const platform::xml::Document* stored);

  void process_xml_function();

  int jump_index_function(double d) const override;
  int slide_index_function(double d) const override;

 protected:
  void build() override;
  double slide_travel_function(double base_height, double pointer_height) const override;
  void jump_content_function(int i, double d) override;
  void slide_content_function(int i, double d) override;
  void content_moved_function() override;

  void init_books_container_function() override;

 private:
  void enlarge_function();
  bool built_ = false;
};

}  // namespace lendora::without_internet
