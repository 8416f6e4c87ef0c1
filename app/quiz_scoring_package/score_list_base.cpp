/*
 * Lays quiz rows out as a vertical stack of books that can be dragged and, through a slider,
 * jumped or slid. Rows are first grouped by level and unit; lay_out_function then has the subclass
 * build one box per group, and init_view_function stacks, masks and measures them. The stacked
 * extents, the scroll range and the holder's y are the shared state: drags, jumps and slides move
 * the holder, and a frame listener shows or hides books to match. Slider events arrive through the
 * hooks of score_report, and the subclass's index and content methods decide which book and
 * position they mean.
 */
#include "app/quiz_scoring_package/score_list_base.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/quiz_scoring_package/score_rules.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::Container;
using platform::DisplayObject;
using platform::xml::Node;

}  // namespace

score_list_base::score_list_base(std::string level, std::string unit)
    : score_report(std::move(level), std::move(unit)) {}

// A row that lacks the key reads as empty text, the same as a row whose value is empty.
std::string score_list_base::text_of(const platform::RecordRef& row, const std::string& key) {
  return row->text(key).value_or("");
}

std::vector<std::vector<score_list_base::Rows>> score_list_base::group_function(
    const std::vector<Node>& assessments, const std::function<std::string(const Node&)>& category) {
  // Levels, then units within a level, in order of first occurrence; one
  // pass over the rows.
  std::vector<std::vector<Rows>> bag;
  // The maps hold positions in the bag, not pointers, so they stay right when its vectors grow.
  // Rows with level/unit 1/2, 1/3, 2/2, 1/2 give bag[0] with groups {first, fourth} and {second},
  // and bag[1] with group {third}.
  std::unordered_map<std::string, size_t> level_at;
  std::vector<std::unordered_map<std::string, size_t>> unit_at;
  for (const Node& a : assessments) {
    const std::string level = a.attr("level"), unit = a.attr("unit");
    // try_emplace offers the next free index and keeps the old one when the level is known, so a
    // single lookup both finds and registers it.
    auto [l, new_level] = level_at.try_emplace(level, bag.size());
    if (new_level) {
      // Both vectors must grow together, because one level index is used for both bag and unit_at.
      bag.emplace_back();
      unit_at.emplace_back();
    }
    auto& groups = bag[l->second];
    auto [u, new_unit] = unit_at[l->second].try_emplace(unit, groups.size());
    if (new_unit) groups.emplace_back();
    groups[u->second].push_back(platform::make_record({{statics::QUIZ_LEVEL_STATICS, level},
                                                       {statics::QUIZ_UNIT_STATICS, unit},
                                                       {statics::QUIZ_SCORE_STATICS, a.attr("score")},
                                                       {statics::QUIZ_NAME_STATICS, a.text()},
                                                       {statics::QUIZ_CATEGORY_STATICS, category(a)},
                                                       {"menuFrame", a.attr("menuFrame")}}));
  }
  return bag;
}

// Sets the bar to one of three states by its frame: 3 for attempted, 2 for not done, 1 for a
// number with its text. Only the number state goes on to draw blocks, and each such call adds new
// ones, so a bar should be assigned once.
void score_list_base::assign_bar_function(Container& bar, const std::string& name, const std::string& score,
                                          const std::string& shown, std::optional<double> percent) {
  set_text(bar, "quiz_name_field_var", name);
  auto frame = bar.child_as<Clip>("percentage_var");
  auto attempt = bar.child_by_name("attempt_var");
  if (score_rules::is_attempted(score)) {
    if (frame) frame->goto_and_stop(3);
    if (attempt) attempt->set_visible(true);
    return;
  }
  if (attempt) attempt->set_visible(false);
  if (score_rules::is_not_done(score)) {
    if (frame) frame->goto_and_stop(2);
    return;
  }
  if (frame) {
    frame->goto_and_stop(1);
    set_text(*frame, "percentage_field_var", shown + "%");
  }
  // With no percentage the text still stands but no blocks are drawn; without attempt_var there is
  // no strip to measure them against.
  if (!percent || !attempt) return;
  // Colour blocks: a class that is missing is skipped.
  std::vector<std::shared_ptr<DisplayObject>> blocks;
  for (int k = 1; k <= score_rules::block_count(*percent); ++k) {
    std::string cls = "zov_ui.bar_color_" + std::to_string(k);
    if (!ui_links::exists(cls)) continue;
    if (auto block = ui_links::create(cls)) blocks.push_back(block);
  }
  // Widths are worked out for the blocks really made, not for block_count, so a skipped class
  // leaves no hole in the strip. The hidden attempt_var still supplies the strip's place and size.
  auto widths = score_rules::block_widths(*percent, attempt->width(), static_cast<int>(blocks.size()));
  double x = attempt->x();
  for (size_t k = 0; k < blocks.size(); ++k) {
    auto& block = blocks[k];
    block->set_name("block_" + std::to_string(k + 1));
    block->set_mouse_enabled(false);
    block->set_width(std::max(0.0, widths[k]));
    block->set_height(attempt->height());
    block->set_position(x, attempt->y());
    // Advances by the width the block reports after sizing, so the next block starts exactly where
    // this one ends.
    x += block->width();
    bar.add_child(block);
  }
}

// ---- The books ------------------------------------------------------------------------

void score_list_base::lay_out_function() {
  // The order matters: the view stacks the boxes the subclass has just listed, and the background
  // takes its height from the holder that the view creates. Although made last, the background
  // goes in at the bottom.
  init_books_container_function();
  init_view_function();
  resize_host_function();
  add_background_function(main::stage_fullScreenWidth, scroll_container_var->height());
}

// The icon column is a fifth of the stage less four gaps. With W = 1000 and g = 10 it is 160 wide
// and starts at x 12, so without an icon its right edge is 172 and bars begin at 182.
score_list_base::Book score_list_base::make_book_function(const std::string& icon_class,
                                                          bool has_icon) const {
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  Book book{std::make_shared<Container>(), nullptr, platform::Rect{1.2 * g, 2 * g, W / 5 - 4 * g, 0}};
  book.box->set_mouse_children(false);
  if (has_icon && (book.icon = ui_links::create_as<Clip>(icon_class))) {
    book.icon->set_name("icon_var");
    book.icon->goto_and_stop(1);
    book.icon->set_scale((W / 5 - 4 * g) / book.icon->width());
    book.icon->set_position(1.2 * g, 2 * g);
    book.box->add_child(book.icon);
    // The real bounds replace the planned place, whose height was 0, so bars line up with the icon
    // as drawn.
    book.icon_place = book.icon->bounds();
  }
  return book;
}

std::shared_ptr<Container> score_list_base::add_bars_function(const Book& book, const Rows& rows,
                                                              const std::string& bar_class, double width) {
  const double g = statics::app_gap;
  std::shared_ptr<Container> last;
  // The row index k sets both name and position, so a bar that could not be made leaves its slot
  // empty. With a bar height of 40 and g = 10 the bars stand at y 20, 80 and 140.
  for (size_t k = 0; k < rows.size(); ++k) {
    auto bar = ui_links::create_as<Container>(bar_class);
    if (!bar) continue;
    bar->set_name("bar_" + std::to_string(k));
    // Bars are all made alike: the first one made is measured for all (a
    // bar's bounds walk all of its art).
    if (!bar_size_) bar_size_.emplace(bar->width(), 0);
    bar->set_scale(width / bar_size_->first);
    // Zero means not measured yet. The height is read after scaling and then reused, so it belongs
    // to the first width passed in; later calls should use that same width.
    if (bar_size_->second == 0) bar_size_->second = bar->height();
    bar->set_position(book.icon_place.right() + g,
                      2 * g + static_cast<double>(k) * (bar_size_->second + 2 * g));
    book.box->add_child(bar);
    // The row keeps its bar so that code holding only the row can reach it later.
    rows[k]->set(statics::QUIZ_BAR_STATICS, platform::Value(bar));
    last = bar;
  }
  return last;
}

void score_list_base::close_book_function(const Book& book, const std::string& title, double bottom) {
  const double g = statics::app_gap;
  // The title is stored as the box's name, which show_title_function later reads back for the
  // pointer's label.
  book.box->set_name(title);
  unit_container_array.push_back(book.box);
  // Measured before the backing is drawn, so the fill does not count itself. The extra `bottom`
  // becomes part of the box's height and so of the stacking.
  auto content = book.box->local_bounds(false).value_or(platform::Rect{});
  book.box->graphics().begin_fill(0xFFFFFF, 0);
  book.box->graphics().draw_rect(0, 0, content.width + g, content.height + bottom);
  book.box->graphics().end_fill();
}

// ---- The view -------------------------------------------------------------------------

void score_list_base::init_view_function() {
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight, g = statics::app_gap;
  // The mask and the holder are made only when absent, and the mask comes first because the holder
  // is given it at once.
  if (!mask_container_var) {
    mask_container_var = std::make_shared<platform::Shape>();
    mask_container_var->graphics().begin_fill(0xFFFFFF, 0);
    mask_container_var->graphics().draw_rect(0, 0, W, H);
    mask_container_var->graphics().end_fill();
    mask_container_var->set_name("mask_container_var");
    mask_container_var->set_mouse_enabled(false);
    add_child(mask_container_var);
  }
  if (!scroll_container_var) {
    scroll_container_var = std::make_shared<Container>();
    scroll_container_var->set_name("scroll_container_var");
    scroll_container_var->set_mouse_children(false);
    scroll_container_var->set_mask(mask_container_var);
    add_child(scroll_container_var);
  }
  // Boxes of height 100 and 150 with g = 10 land at y 0 and 120, giving extents (0, 100) and (120,
  // 150). The extents must be rebuilt in step with unit_container_array, since they are paired by
  // index.
  double y = 0;
  book_extents_.clear();
  for (auto& box : unit_container_array) {
    box->set_position(0, y);
    scroll_container_var->add_child(box);
    const double h = box->height();
    book_extents_.emplace_back(y, h);
    y += h + 2 * g;
  }
  // Needs the boxes already in the holder, and must come before the test below, which depends on
  // whether a range was set.
  compute_scroll_range_function();
  if (scroll_amount_var) listen_content_function();
  scroll_container_var->set_y(2 * g);
  mask_container_var->set_y(g);
  auto extent = scroll_container_var->local_bounds(false).value_or(platform::Rect{});
  // A clear fill over the whole content lets presses in the gaps between books start a drag too.
  scroll_container_var->graphics().begin_fill(0xFFFFFF, 0);
  scroll_container_var->graphics().draw_rect(0, 0, extent.right(), extent.bottom());
  scroll_container_var->graphics().end_fill();
  if (scroll_amount_var) {
    show_books_in_view_function();
    // The content moves by drags, jumps and slides, each frame of a tween:
    // the books in view follow it.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    listen(*this, platform::event::enter_frame, [self](platform::Event&) {
      auto l = std::static_pointer_cast<score_list_base>(self.lock());
      if (l && l->scroll_container_var->y() != l->shown_for_y_) l->show_books_in_view_function();
    });
  }
}

void score_list_base::listen_content_function() {
  if (content_listened_) return;
  content_listened_ = true;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto list = [self] { return std::static_pointer_cast<score_list_base>(self.lock()); };
  listen(*scroll_container_var, platform::event::mouse_down, [list](platform::Event&) {
    auto l = list();
    // The range is read at each press, so a recomputed or cleared range applies to the next drag.
    if (!l || !l->scroll_amount_var) return;
    const double gap = statics::app_gap;
    // The drag rectangle has no width, so the holder moves only vertically, its y kept between g
    // minus the range and g.
    l->allow_drag_var = true;
    l->scroll_container_var->start_drag(
        false, platform::Rect{0, gap - *l->scroll_amount_var, 0, *l->scroll_amount_var});
  });
  // A finger lifted outside the content ends the drag as well.
  auto end = [list](platform::Event&) {
    auto l = list();
    if (!l) return;
    l->allow_drag_var = false;
    l->scroll_container_var->stop_drag();
  };
  listen(*scroll_container_var, platform::event::mouse_up, end);
  listen(*scroll_container_var, platform::event::release_outside, end);
  listen(*scroll_container_var, platform::event::mouse_move, [list](platform::Event&) {
    auto l = list();
    // Called on every move over the content, dragging or not, so an override must check
    // allow_drag_var itself if it cares. Without a slider pointer there is nothing to keep in
    // step.
    if (l && l->pointer_var) l->content_moved_function();
  });
}

void score_list_base::show_books_in_view_function() {
  const auto& content = *scroll_container_var;
  const double top = mask_container_var->y(), bottom = top + mask_container_var->height();
  for (size_t i = 0; i < unit_container_array.size() && i < book_extents_.size(); ++i) {
    const auto [at, height] = book_extents_[i];
    const double y = content.y() + at * content.scale_y();
    // A book that just touches the mask's edge stays visible. With the mask from 10 to 810 and the
    // holder at -300, a book at 120 of height 150 ends at -30 and is hidden, while one at 290 ends
    // at 140 and is shown.
    unit_container_array[i]->set_visible(y + height * content.scale_y() >= top && y <= bottom);
  }
  shown_for_y_ = content.y();
}

void score_list_base::compute_scroll_range_function() {
  const double H = main::stage_fullScreenHeight, g = statics::app_gap;
  const double h = scroll_container_var->height();
  content_height_ = h;
  // Content that fits has no range at all, which is what switches dragging off.
  if (h <= mask_container_var->height()) {
    scroll_amount_var.reset();
    return;
  }
  // With H = 800, g = 10 and h = 1500 the range is 730, which brings the content's end to 780. A
  // last book 200 tall needs 1310 to bring its top to 0, so the range is raised to that.
  double range = h - H + 3 * g;
  const double reach = h - last_container_height() + g;
  // Raised in steps of 0.1 px, as many as it takes.
  if (range < reach) range += std::ceil((reach - range) / 0.1 - 1e-9) * 0.1;
  scroll_amount_var = range;
}

double score_list_base::last_container_height() const {
  if (unit_container_array.empty()) return 0;
  // The stacked extent spares measuring the box again, and is trusted only while there is one
  // extent per book. Extents are in the holder's own units, hence the scale.
  const double h = book_extents_.size() == unit_container_array.size()
                       ? book_extents_.back().second
                       : unit_container_array.back()->height();
  return h * scroll_container_var->scale_y();
}

double score_list_base::base_top() const {
  return base_var ? base_var->y() : 0;
}

// ---- The slider -----------------------------------------------------------------------

void score_list_base::init_slider_function() {
  if (base_var) return;
  const double W = main::stage_fullScreenWidth, H = main::stage_fullScreenHeight, g = statics::app_gap;
  base_var = ui_links::create("zov_ui.slider_vertical_bg_class");
  pointer_var = ui_links::create_as<Clip>("zov_ui.pointer_link");
  // Base and pointer are kept both or neither: other methods test only pointer_var, and an empty
  // base_var lets a later call try again.
  if (!base_var || !pointer_var) {
    base_var.reset();
    pointer_var.reset();
    return;
  }
  base_var->set_name("base_var");
  // Leaves three gaps above and below: with H = 800 and g = 10 the base runs from 30 to 770.
  base_var->set_scale((H - 6 * g) / base_var->height());
  base_var->set_position(W - 2 * g - base_var->width(), 3 * g);
  if (auto c = std::dynamic_pointer_cast<Container>(base_var)) c->set_mouse_children(false);
  add_child(base_var);
  pointer_var->set_name("pointer_var");
  pointer_var->goto_and_stop(1);
  pointer_var->set_mouse_children(false);
  pointer_var->set_scale((base_var->width() + 2 * g) / pointer_var->width());
  pointer_var->set_position(base_var->x() + base_var->width() / 2, base_var->y());
  add_child(pointer_var);
  // The travel is asked for only after both parts are scaled, as it depends on their final
  // heights.
  slide_amount_var = slide_travel_function(base_var->height(), pointer_var->height());
  if (!divider_var) {
    divider_var = ui_links::create("zov_ui.divider_vertical_link");
    if (divider_var) {
      divider_var->set_name("divider_var");
      divider_var->set_scale(H / divider_var->height());
      // Stretches the height alone after scaling, so the line keeps its scaled width.
      divider_var->set_height(2 * H);
      divider_var->set_position(pointer_var->x() - pointer_var->width() / 2 - 2 * g, 0);
      divider_var->set_mouse_enabled(false);
      add_child(divider_var);
    }
  }
  listen_slider_function(*base_var, *pointer_var);
}

void score_list_base::start_slide_function() {
  // The flag has to be set before sliding_action_function, which returns at once without it.
  // Calling that here updates title and content on the press, before any move.
  allow_slide_var = true;
  pointer_var->start_drag(false, platform::Rect{pointer_var->x(), base_top(), 0, slide_amount_var});
  sliding_action_function();
}

void score_list_base::show_title_function(int i, int frame) {
  pointer_var->goto_and_stop(frame);
  // The index must be a valid book; the callers return early when there are no books, and the
  // subclass's index rules must stay in range.
  const auto& box = unit_container_array[static_cast<size_t>(i)];
  set_text(*pointer_var, "index_var", box->name());
}

void score_list_base::on_jump_function() {
  // With no book a tap changes nothing.
  if (!pointer_var || unit_container_array.empty()) return;
  const double y = mouse_y(), d = y - base_top();
  int i = jump_index_function(d);
  auto& engine = platform::TweenEngine::main();
  // Ends the delayed frame tween of an earlier jump, which would otherwise change the pointer's
  // frame during this one.
  engine.stop_tweens_of(*pointer_var);
  pointer_var->set_y(y);
  show_title_function(i, 3);
  jump_content_function(i, d);
  engine.from_to(pointer_var, 1, {{"frame", 3}}, {{"frame", 4}}, {.delay = 1.3});
}

void score_list_base::sliding_action_function() {
  // Pointer moves arrive here even when no slide is on, so the flag is checked on each call.
  if (!allow_slide_var || !pointer_var || unit_container_array.empty()) return;
  const double d = pointer_var->y() - base_top();
  int i = slide_index_function(d);
  show_title_function(i, 3);
  slide_content_function(i, d);
}

void score_list_base::tween_holder_function(double y, double seconds) {
  // Only the y is animated; the frame listener set in init_view_function notices each change and
  // updates the visible books.
  platform::TweenEngine::main().to(scroll_container_var, seconds, {{"y", y}});
}

}  // namespace lendora
