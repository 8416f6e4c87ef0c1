// What the two quiz-score lists share: rows grouped by level, then unit,
// one book container per unit group stacked in a masked content holder that
// drags up and down, the bars with their names, status frames and colour
// blocks, and the vertical slider through the books (a tap on its base
// jumps, its pointer slides). The lists differ in where their rows come
// from, how a container is laid out and titled, and how the slider maps to
// the content; those are theirs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/quiz_scoring_package/score_report.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/xml/xml.h"

namespace lendora {

class score_list_base : public score_report {
 public:
  using Rows = std::vector<platform::RecordRef>;

  platform::xml::Document xml_var;
  // Levels, each a list of unit groups (books), each a list of rows.
  std::vector<std::vector<Rows>> assessment_bag_var;
  std::vector<std::shared_ptr<platform::Container>> unit_container_array;
  std::shared_ptr<platform::Container> scroll_container_var;
  std::shared_ptr<platform::Shape> mask_container_var;
  std::shared_ptr<platform::DisplayObject> base_var;
  std::shared_ptr<platform::Clip> pointer_var;
  std::shared_ptr<platform::DisplayObject> divider_var;
  // How far the content drags up; unset while it fits the mask.
  std::optional<double> scroll_amount_var;
  double slide_amount_var = 0;
  double top_part_var = 0;
  bool allow_drag_var = false;

  // The number of books and the book chosen for a slider position (the
  // jump's and the slide's rules), exposed for their tables.
  int books() const { return static_cast<int>(unit_container_array.size()); }
  virtual int jump_index_function(double d) const = 0;
  virtual int slide_index_function(double d) const = 0;

  // Groups `assessment` elements by level, then unit, both in order of
  // first occurrence; `category` gives a row's category text.
  static std::vector<std::vector<Rows>> group_function(
      const std::vector<platform::xml::Node>& assessments,
      const std::function<std::string(const platform::xml::Node&)>& category);

  // A bar's name, status frame, percentage text and colour blocks: the
  // text shown for a number, and the percentage the blocks are drawn for.
  static void assign_bar_function(platform::Container& bar, const std::string& name, const std::string& score,
                                  const std::string& shown, std::optional<double> percent);

 protected:
  score_list_base(std::string level, std::string unit);

  static std::string text_of(const platform::RecordRef& row, const std::string& key);
  // The books, the view over them and the background, once the rows are
  // grouped; the host is asked to fit the list.
  void lay_out_function();
  virtual void init_books_container_function() = 0;
  // A book container with its menu icon at the left when the icon's class
  // is there (else the icon's place stays empty).
  struct Book {
    std::shared_ptr<platform::Container> box;
    std::shared_ptr<platform::Clip> icon;
    platform::Rect icon_place;
  };
  Book make_book_function(const std::string& icon_class, bool has_icon) const;
  // Bars of the class, one for each row (which keeps it), scaled to the
  // width and stacked from the top right of the icon's place; the last bar
  // made, if any.
  std::shared_ptr<platform::Container> add_bars_function(const Book& book, const Rows& rows,
                                                         const std::string& bar_class, double width);
  // A bar's height as the list's bars are made (they are all alike).
  double bar_height() const { return bar_size_ ? bar_size_->second : 0; }
  // The book's clear backing from its origin, as wide as its content and a
  // gap, as tall as its content and `bottom`, so all of it takes taps; then
  // the book is listed under its title.
  void close_book_function(const Book& book, const std::string& title, double bottom);
  // The holder, the mask, the stacking and the scroll range.
  void init_view_function();
  // Raises the scroll range to where the last book can reach the top.
  void compute_scroll_range_function();
  // The content's press, release and move, once it has a scroll range.
  void listen_content_function();
  void init_slider_function();
  void on_jump_function() override;
  void start_slide_function() override;
  void sliding_action_function() override;

  virtual double slide_travel_function(double base_height, double pointer_height) const = 0;
  virtual void jump_content_function(int i, double d) = 0;
  virtual void slide_content_function(int i, double d) = 0;
  virtual void content_moved_function() = 0;
  void tween_holder_function(double y, double seconds);
  void show_title_function(int i, int frame);
  double last_container_height() const;
  // The content's height as last laid out (the drags and slides ask it
  // every frame; measuring hundreds of bars each time is too slow).
  double content_height() const { return content_height_; }
  double base_top() const;

 private:
  // Shows only the books the mask lets be seen: a long list dragged or slid
  // then draws a few books a frame, not all of them.
  void show_books_in_view_function();
  bool content_listened_ = false;
  double shown_for_y_ = 0;
  double content_height_ = 0;
  // A fresh bar's own width and, once scaled, its height: measured on the
  // first bar, as every bar of the list is made alike.
  std::optional<std::pair<double, double>> bar_size_;
  // Each book's top and height in the content, as stacked.
  std::vector<std::pair<double, double>> book_extents_;
};

}  // namespace lendora
