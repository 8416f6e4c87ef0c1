// The bar graph's geometry on a 1024×768 stage: the note, the value points
// of 0 % and 100 %, the icon frames, the strip that drags only when its bars
// do not fit, and the book kind's margin.
#include "app/quiz_scoring_package/draw_bar_graph_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "tests/app/app_fixture.h"

namespace {

using lendora::draw_bar_graph_class;
using lendora::statics;

class BarGraph : public lendora_test::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    lendora::main::stage_fullScreenWidth = 1024;
    lendora::main::stage_fullScreenHeight = 768;
    // The gap comes to 10. These globals have to agree with the 1024 by 768 stage below, and they
    // are set after the base SetUp so that it cannot overwrite them.
    statics::app_gap = 1024 / 102.4;
  }
  // Units count up from first_unit, one for each score: three scores with the defaults are units
  // 3, 4 and 5 of level 2. The graph goes on the stage before it is returned, so bounds and
  // pointer events work in stage coordinates.
  std::shared_ptr<draw_bar_graph_class> draw(std::vector<std::string> scores, const std::string& type,
                                             int level = 2, int first_unit = 3) {
    std::vector<platform::RecordRef> records;
    for (size_t i = 0; i < scores.size(); ++i)
      records.push_back(platform::make_record({{statics::QUIZ_SCORE_STATICS, scores[i]},
                                               {statics::QUIZ_LEVEL_STATICS, std::to_string(level)},
                                               {statics::QUIZ_UNIT_STATICS, std::to_string(first_unit + i)},
                                               {statics::QUIZ_CATEGORY_STATICS, "Quizzes"}}));
    auto graph = std::make_shared<draw_bar_graph_class>(768 * 0.125, std::move(records), type);
    stage->add_child(graph);
    return graph;
  }
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
};

TEST_F(BarGraph, NoRecordShowsOnlyTheNoteWithItsBottomAtMidScreen) {
  auto graph = draw({}, statics::SCORE_CATEGORY_STATIC);
  ASSERT_TRUE(graph->note_var);
  EXPECT_EQ("No acitvity is done under this unit yet.", graph->note_var->text());
  // The note's lower edge, not its middle, lies at 768 / 2 = 384.
  EXPECT_NEAR(384, graph->note_var->y() + graph->note_var->height(), 1e-6);
  EXPECT_FALSE(graph->y_axis_var);
  EXPECT_EQ(1, graph->num_children());
}

TEST_F(BarGraph, CategoryKindPointsIconsAndTheStrip) {
  // On this width t is 2.56. The 100 % point sits that far above the axis top, while the 100 % bar
  // is exactly as tall as the axis, so point and bar top differ there.
  const double t = 1024 / 400.0;
  auto graph = draw({"0", "100", "85.6"}, statics::SCORE_CATEGORY_STATIC);
  auto& strip = *graph->scroll_container_var;
  const double bottom = graph->y_axis_var->y() + graph->y_axis_var->height();
  EXPECT_NEAR(bottom, strip.child_by_name("point_0")->y(), 1e-9);
  EXPECT_NEAR(graph->y_axis_var->y() - t, strip.child_by_name("point_1")->y(), 1e-9)
      << "t above the axis top";
  EXPECT_NEAR(graph->y_axis_var->height(), strip.child_by_name("bar_1")->height(), 1e-9);
  EXPECT_NEAR(0, strip.child_by_name("bar_0")->height(), 1e-9);
  EXPECT_EQ("zov_uii.bar_green", strip.child_by_name("bar_1")->class_name());
  EXPECT_NEAR(bottom - graph->y_length_var * 0.85, strip.child_by_name("point_2")->y(), 1e-9)
      << "85.6 draws 85";
  auto icon = std::dynamic_pointer_cast<platform::Clip>(strip.child_by_name("icon_0"));
  ASSERT_TRUE(icon);
  EXPECT_EQ(13, icon->current_frame()) << "level 2, unit 3";
  EXPECT_EQ(0, graph->scroll_amount_var) << "three bars fit";
  // A press and a move leave a strip that fits in its place.
  auto p = strip.child_by_name("bar_1")->bounds_in(nullptr);
  // The press lands on a bar and moves 200 to the right; with a scroll amount of 0 the strip must
  // not follow.
  stage->pointer_down(p.x + 2, p.y + p.height / 2);
  stage->pointer_move(p.x + 200, p.y + p.height / 2);
  stage->pointer_up(p.x + 200, p.y + p.height / 2);
  EXPECT_EQ(0, strip.x());
}

TEST_F(BarGraph, NineBarsDragLeftAndBookBarsShareTheAxis) {
  auto graph =
      draw({"10", "20", "30", "40", "50", "60", "70", "80", "90"}, statics::SCORE_CATEGORY_STATIC, 1, 1);
  EXPECT_GT(graph->scroll_amount_var, 0);
  auto& strip = *graph->scroll_container_var;
  auto p = strip.child_by_name("bar_4")->bounds_in(nullptr);
  stage->pointer_down(p.x + 2, p.y + 2);
  // The pointer travels 602 to the left, further than the strip may go, so its place is the limit
  // itself: x ends at minus the scroll amount.
  stage->pointer_move(p.x - 600, p.y + 2);
  stage->pointer_up(p.x - 600, p.y + 2);
  EXPECT_NEAR(-graph->scroll_amount_var, strip.x(), 1e-9) << "dragged to its end, no further";

  // The first graph leaves the stage before the book graph is drawn, so the two never share it.
  stage->remove_child(graph);
  auto book = draw({"50"}, statics::SCORE_BOOK_STATIC);
  const double axis_w = book->x_axis_var->width();
  // One bar has a margin share of 2/3, which leaves a third of the axis for the bar. Book bars are
  // children of the graph itself, where the category kind keeps its bars in the scrolling strip.
  EXPECT_NEAR(axis_w / 3, book->child_by_name("bar_0")->width(), 1e-9);
  const double middle = book->x_axis_var->x() + axis_w / 2;
  // The point lies half the y axis's width right of the x axis's middle, so the bars are centred
  // on the part that the y axis leaves free.
  EXPECT_NEAR(middle + book->y_axis_var->width() / 2, book->child_by_name("point_0")->x(), 1e-9);
  // For 1, 3, 5 and 9 bars the share equals 2 / (n + 2), but 6 bars give 2/9 and not 2/8. A single
  // formula of that form would therefore break the row for six.
  for (auto [n, share] :
       {std::pair{1u, 2.0 / 3}, {3u, 2.0 / 5}, {5u, 2.0 / 7}, {6u, 2.0 / 9}, {9u, 2.0 / 11}})
    EXPECT_DOUBLE_EQ(share, draw_bar_graph_class::book_margin_share(n)) << n;
}

}  // namespace
