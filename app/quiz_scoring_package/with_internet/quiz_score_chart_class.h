// The quiz-score list fed by the score report document: the same book
// containers, bars, colour blocks, drag and slider as the device's list,
// with a category on every bar, titles from the document, achieved over
// maximum shown as a whole percentage, and a slider that brings the chosen
// book's top to the top of the list.
#pragma once

#include <string>

#include "app/quiz_scoring_package/score_list_base.h"

namespace lendora::with_internet {

class quiz_score_chart_class : public score_list_base {
 public:
  quiz_score_chart_class(std::string level, std::string unit);

  int jump_index_function(double d) const override;
  int slide_index_function(double d) const override;

 protected:
  void build() override;
  void on_document_function(const platform::xml::Document& document) override;
  double slide_travel_function(double base_height, double pointer_height) const override;
  void jump_content_function(int i, double d) override;
  void slide_content_function(int i, double d) override;
  void content_moved_function() override;

  void init_books_container_function() override;

 private:
  void assign_book_function();
};

}  // namespace lendora::with_internet
