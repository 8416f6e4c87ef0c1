// The score reports as a child or teacher meets them on the bookshelf,
// against the sample service on loopback: dora's many scores in the list,
// the category and book charts, the panel's buttons around a report, cleo
// with no score at all, a missing score file, and the online panel's probe;
// screenshots at both screen sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/draw_bar_graph_class.h"
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"
#include "app/quiz_scoring_package/with_internet/category_chart_class.h"
#include "app/quiz_scoring_package/with_internet/score_main_with_internet_class.h"
#include "app/quiz_scoring_package/without_internet/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "cli/session.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

using namespace cli;
namespace fs = std::filesystem;

namespace {

using lendora::main;
using DeviceList = lendora::without_internet::quiz_score_chart_class;

// Both paths end in a slash so that a child's name can be appended directly. The first
// side_menu_var in kMenu is the panel itself, the second the part of it that moves, which the
// tests read as panel()->side_menu_var.
const std::string kShelf = "main/container/menu_0_var/";
const std::string kMenu = kShelf + "side_menu_var/side_menu_var/";

// The parameter of the suite. Its suffix keeps the two sizes from writing their screenshots over
// each other.
struct Size {
  int width, height;
  std::string suffix;  // of the shot names
};

class ScoreReportsRoad : public road::RoadTest, public ::testing::WithParamInterface<Size> {
 protected:
  // The install directory is set after the base set-up, so this setting is the one in force when a
  // session opens.
  void SetUp() override {
    road::RoadTest::SetUp();
    platform::storage::set_install_dir(build_paths::install);
  }
  std::unique_ptr<Session> open_at_size() {
    return open(DeviceKind::android, GetParam().width, GetParam().height);
  }
  // A start at the test's size and a typed login, up to the shelf with its
  // top bar.
  std::unique_ptr<Session> logged_in(const std::string& login, const std::string& password) {
    // The checks in here are EXPECT, not ASSERT: a gtest ASSERT returns without a value and so
    // can't stand in a function that returns one. A failed login therefore shows up as a failure,
    // but the test goes on.
    auto session = open_at_size();
    log_in_as(*session, login, password);
    EXPECT_EQ("", run(*session, "wait 4100\n"));
    return session;
  }
  // A failed ASSERT in here leaves only this helper; the calling test continues with its next
  // step.
  void shot(Session& session, const std::string& name) {
    ASSERT_EQ("", run(session, "shot " + name + GetParam().suffix + "\n"));
    EXPECT_TRUE(fs::exists(fs::path(shots) / (name + GetParam().suffix + ".png"))) << name;
  }
  // Null until the app and its container exist, so a caller that dereferences the result relies on
  // a login having gone through.
  std::shared_ptr<lendora::menu_0_v2_class> shelf() const {
    auto* app = main::instance;
    return app && app->container_var ? app->container_var->menu_0_var : nullptr;
  }
  // The field is read anew on each call, because the online test puts another panel object into
  // it. The value is handled as the device's panel class in both cases.
  std::shared_ptr<lendora::score_main_without_internet_class> panel() const {
    auto s = shelf();
    return s ? s->side_menu_var : nullptr;
  }
  // Without an app instance this is false as well, the same answer as for locked input.
  bool input_free() const { return main::instance && main::instance->mouse_children(); }
  // Taps the score button, then a report button of the flown-in panel: the
  // input stays locked until the report is drawn, 0.4 s after the tap.
  template <class T>
  std::shared_ptr<T> open_report(Session& session, const std::string& button) {
    // The first wait lets the panel fly in before its button is tapped. The checks then straddle
    // the 0.4 s mark: at 390 ms nothing may be built, at 790 ms the report must stand and the
    // input be free.
    EXPECT_EQ("", run(session, "tap " + kShelf + "score_var\nwait 400\ntap " + kMenu + button + "\n"));
    EXPECT_FALSE(input_free()) << button << ": locked until drawn";
    EXPECT_EQ("", run(session, "wait 390\n"));
    // This holds with an earlier report open too, so a button's tap has to drop the old report at
    // once and not when the new one is ready.
    EXPECT_FALSE(panel()->score_info_var) << button << ": built 0.4 s after the tap";
    EXPECT_FALSE(input_free());
    EXPECT_EQ("", run(session, "wait 400\n"));
    EXPECT_TRUE(input_free()) << button << ": released once drawn";
    // The cast gives null for a report of another class as well as for none. The failure doesn't
    // stop the test here, so callers check the returned pointer before using it.
    auto report = std::dynamic_pointer_cast<T>(panel()->score_info_var);
    EXPECT_TRUE(report) << button;
    return report;
  }
  Outcome tap_at(Session& session, platform::Point p) {
    return run(session, "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
  }
  Outcome drag(Session& session, platform::Point from, platform::Point to) {
    return run(session, "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " to " +
                            std::to_string(to.x) + " " + std::to_string(to.y) + "\n");
  }
  static platform::Point centre(const platform::DisplayObject& o) {
    // The box is taken against no particular parent, which gives the coordinates that the tap and
    // drag commands use.
    auto box = o.bounds_in(nullptr);
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  static std::string text_in(const platform::DisplayObject& o, const std::string& name) {
    auto field = lendora::ui_links::find_as<platform::TextField>(o, name);
    // A missing field comes back as a readable text, so a comparison fails with the field's name
    // in its message and no null pointer is followed.
    return field ? field->text() : "(no " + name + ")";
  }
  void fault(const std::string& rule_text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(rule_text, &error);
    // A rule that doesn't parse ends the helper here with the parser's message, before the empty
    // result would be dereferenced.
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }
  // Read on each call and not kept, since the stage's size differs between the two runs of every
  // test.
  static double W() { return main::stage_fullScreenWidth; }
  static double H() { return main::stage_fullScreenHeight; }
};

INSTANTIATE_TEST_SUITE_P(Sizes, ScoreReportsRoad,
                         ::testing::Values(Size{1024, 768, ""}, Size{2048, 1536, "_2048x1536"}),
                         [](const auto& info) {
                           // The size becomes part of the test's name, for example 1024x768, which
                           // keeps to the letters and digits gtest accepts there.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The steps share one session, and each starts from where the last left the list: dragged to its
// end, pulled back a little, jumped by the base, then slid by the pointer.
TEST_P(ScoreReportsRoad, DorasListIsDraggedJumpedAndSlid) {
  auto session = logged_in("dora", "daisy50");
  auto list = open_report<DeviceList>(*session, "btn_quiz_score");
  ASSERT_TRUE(list);
  // An ASSERT, because the front and back of the array are used right after it and must exist.
  ASSERT_EQ(13, list->books()) << "every book she played";
  EXPECT_EQ("The Cat", list->unit_container_array.front()->name());
  EXPECT_EQ("The Duck", list->unit_container_array.back()->name());
  ASSERT_TRUE(list->pointer_var && list->base_var);
  ASSERT_TRUE(list->scroll_amount_var);
  auto first_bar = list->unit_container_array.front()->child_by_name("bar_0");
  ASSERT_TRUE(first_bar);
  // The store keeps a title without its set number.
  EXPECT_EQ("Bubble Pop ", text_in(*first_bar, "quiz_name_field_var"));
  EXPECT_EQ("100%", text_in(*first_bar, "percentage_field_var"));
  shot(*session, "score_list");
  // Only the books in view are drawn.
  EXPECT_TRUE(list->unit_container_array.front()->visible());
  EXPECT_FALSE(list->unit_container_array.back()->visible());

  // The content drags up, no further than its last book at the top.
  auto& content = *list->scroll_container_var;
  // The resting place before any drag, against which the first drag is measured.
  const double top = content.y();
  auto from = centre(*list->unit_container_array.front());
  ASSERT_EQ("", drag(*session, from, {from.x, from.y - H() / 3}));
  EXPECT_LT(content.y(), top);
  ASSERT_EQ("", run(*session, "wait 600\n"));
  EXPECT_GT(list->pointer_var->y(), list->base_var->y()) << "the pointer follows the content";
  // Twenty screen heights is meant to be far more than the list can move, so the place where it
  // stops is set by its limit and not by the finger.
  ASSERT_EQ("", drag(*session, {from.x, H() * 0.8}, {from.x, -20 * H()}));
  const double g = lendora::statics::app_gap;
  // The lowest position is the gap less the scroll amount: with a gap of 10 and a scroll amount of
  // 3000, the content would rest at -2990.
  EXPECT_NEAR(g - *list->scroll_amount_var, content.y(), 1e-6);
  auto last = list->unit_container_array.back()->bounds_in(nullptr);
  // The extra pixel allows for rounding in the scaled layout.
  EXPECT_LE(last.bottom(), H() + 1) << "its last bars come into view";
  EXPECT_TRUE(list->unit_container_array.back()->visible());
  EXPECT_FALSE(list->unit_container_array.front()->visible());
  shot(*session, "score_list_dragged");

  // A finger lifted outside the content ends the drag: moves after it leave
  // the content where it is.
  auto at = centre(*list->unit_container_array.back());
  // The content rests at its limit here, so the finger moves down, the one way that still has
  // room. If the drag outlived the release in the corner, the next move down would shift the
  // content again and be noticed.
  ASSERT_EQ(
      "", run(*session, "press " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nmove " +
                            std::to_string(at.x) + " " + std::to_string(at.y + H() / 4) + "\nrelease 2 2\n"));
  const double left_at = content.y();
  ASSERT_EQ("", run(*session, "move " + std::to_string(at.x) + " " + std::to_string(at.y + H() / 2) + "\n"));
  // Compared as equal, without a tolerance, because the content must not have been touched at all.
  EXPECT_DOUBLE_EQ(left_at, content.y());

  // A tap on the base jumps to the book there; its title shows on the
  // pointer, which fades to frame 4.
  auto base = list->base_var->bounds_in(nullptr);
  // (Away from the pointer, whose press would start a slide.)
  const double frac = centre(*list->pointer_var).y < base.y + base.height / 2 ? 0.85 : 0.15;
  const double y = base.y + base.height * frac;
  ASSERT_EQ("", tap_at(*session, {base.x + base.width / 2, y}));
  EXPECT_EQ(3, list->pointer_var->current_frame());
  // The function takes a distance from the top of the base in the list's own coordinates, so the
  // stage position is converted first: a local y of 300 with the base at 40 gives 260.
  const int shown = list->jump_index_function(list->global_to_local({0, y}).y - list->base_var->y());
  // With thirteen books the half is 6 in whole numbers: a tap low on the base must show book 7 or
  // later, a tap high on it book 6 or earlier.
  EXPECT_EQ(frac > 0.5, shown > list->books() / 2) << shown;
  EXPECT_EQ(list->unit_container_array[static_cast<size_t>(shown)]->name(),
            text_in(*list->pointer_var, "index_var"));
  ASSERT_EQ("", run(*session, "wait 1300\n"));
  shot(*session, "score_list_jumped");
  ASSERT_EQ("", run(*session, "wait 1200\n"));
  EXPECT_EQ(4, list->pointer_var->current_frame());

  // The pointer slid to the end of the base: the last book, then frame 1.
  auto pointer = centre(*list->pointer_var);
  // There is no release yet, so the title is read while the slide is still going on.
  ASSERT_EQ("",
            run(*session, "press " + std::to_string(pointer.x) + " " + std::to_string(pointer.y) + "\nmove " +
                              std::to_string(pointer.x) + " " + std::to_string(base.bottom()) + "\n"));
  EXPECT_EQ(list->unit_container_array.back()->name(), text_in(*list->pointer_var, "index_var"));
  ASSERT_EQ("", run(*session, "release\nwait 1400\n"));
  EXPECT_EQ(1, list->pointer_var->current_frame());
  // The earlier box was a copy of the bounds at that moment, so it has to be measured again after
  // the slide.
  last = list->unit_container_array.back()->bounds_in(nullptr);
  EXPECT_LT(last.y, H()) << "the content went to the last book";
  EXPECT_LE(last.bottom(), H() + 1);
  shot(*session, "score_list_slid");
}

TEST_P(ScoreReportsRoad, AListOfOneBookIsEnlarged) {
  auto session = logged_in("ben", "banana8");
  auto list = open_report<DeviceList>(*session, "btn_quiz_score");
  ASSERT_TRUE(list);
  ASSERT_EQ(1, list->books());
  EXPECT_FALSE(list->pointer_var) << "no slider for one book";
  EXPECT_NEAR(W(), list->scroll_container_var->width(), 1) << "enlarged to the screen's width";
  shot(*session, "score_list_one_book");
}

TEST_P(ScoreReportsRoad, TheCategoryChartTabByTabAndItsStripDragged) {
  auto session = logged_in("dora", "daisy50");
  auto chart = open_report<lendora::category_chart_class>(*session, "btn_category_chart");
  ASSERT_TRUE(chart);
  // Guards the indexes 0 to 2 used below.
  ASSERT_EQ(3u, chart->category_buttons_array_var.size());
  // A bar per book with a numeric score of that kind: every book has
  // quizzes, nine have action games, two the music game.
  const size_t bars[] = {13, 9, 2};
  const char* names[] = {"quizzes", "action", "music"};
  for (size_t t = 0; t < 3; ++t) {
    SCOPED_TRACE(names[t]);
    ASSERT_EQ("", tap_at(*session, centre(*chart->category_buttons_array_var[t])));
    ASSERT_EQ("", run(*session, "wait 100\n"));
    ASSERT_TRUE(chart->graph_var);
    EXPECT_EQ(bars[t], chart->graph_var->data_var.size());
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(k == t ? 1 : 2, chart->category_buttons_array_var[k]->current_frame()) << k;
    shot(*session, std::string("score_category_") + names[t]);
  }
  // Two bars fit: the music strip stays put when dragged.
  auto& graph = *chart->graph_var;
  ASSERT_TRUE(graph.scroll_container_var);
  double x = graph.scroll_container_var->x();
  auto strip = centre(*graph.mask_var);
  ASSERT_EQ("", drag(*session, strip, {strip.x - W() / 2, strip.y}));
  EXPECT_DOUBLE_EQ(x, graph.scroll_container_var->x());

  // Thirteen quiz bars, eight in view: the strip drags to its last bar.
  ASSERT_EQ("", tap_at(*session, centre(*chart->category_buttons_array_var[0])));
  auto quiz_graph = chart->graph_var;
  ASSERT_TRUE(quiz_graph && quiz_graph->scroll_container_var);
  x = quiz_graph->scroll_container_var->x();
  strip = centre(*quiz_graph->mask_var);
  ASSERT_EQ("", drag(*session, strip, {strip.x - 20 * W(), strip.y}));
  // The strip is pulled far beyond its end, so it must stop exactly one scroll amount left of its
  // start. The next check makes sure that amount isn't zero, which would let a strip that never
  // moved pass.
  EXPECT_NEAR(x - quiz_graph->scroll_amount_var, quiz_graph->scroll_container_var->x(), 1e-6);
  EXPECT_GT(quiz_graph->scroll_amount_var, 0);
  // Bars are numbered from 0, so the thirteenth is bar_12.
  auto last_bar = quiz_graph->scroll_container_var->child_by_name("bar_12");
  ASSERT_TRUE(last_bar);
  auto mask = quiz_graph->mask_var->bounds_in(nullptr);
  EXPECT_LE(last_bar->bounds_in(nullptr).right(), mask.right() + 1) << "the last bar in view";
  shot(*session, "score_category_dragged");
}

TEST_P(ScoreReportsRoad, TheBookChartTappedMidBaseAndDraggedToTheEnd) {
  auto session = logged_in("dora", "daisy50");
  auto chart = open_report<lendora::book_chart_class>(*session, "btn_book_chart");
  ASSERT_TRUE(chart);
  ASSERT_EQ(13, chart->books());
  EXPECT_EQ(0, chart->shown_book());
  ASSERT_TRUE(chart->graph_var);
  EXPECT_EQ(2u, chart->graph_var->data_var.size()) << "The Cat: quizzes and music";
  shot(*session, "score_book_first");

  auto base = chart->base_var->bounds_in(nullptr);
  ASSERT_EQ("", tap_at(*session, {base.x + base.width / 2, base.y + base.height / 2}));
  ASSERT_EQ("", run(*session, "wait 100\n"));
  // Thirteen books have the indexes 0 to 12, and the middle of the base falls on 6, with six books
  // on either side.
  EXPECT_EQ(6, chart->shown_book());
  shot(*session, "score_book_middle");

  auto pointer = centre(*chart->pointer_var);
  // The finger ends a whole screen width beyond the base, so the index has to be held at the last
  // book, 12.
  ASSERT_EQ("", drag(*session, pointer, {base.right() + W(), pointer.y}));
  ASSERT_EQ("", run(*session, "wait 100\n"));
  EXPECT_EQ(12, chart->shown_book());
  EXPECT_EQ(1, chart->pointer_var->current_frame()) << "released";
  ASSERT_TRUE(chart->graph_var);
  EXPECT_EQ(1u, chart->graph_var->data_var.size()) << "The Duck: quizzes only";
  shot(*session, "score_book_last");
}

TEST_P(ScoreReportsRoad, TheButtonsAroundAReport) {
  auto session = logged_in("dora", "daisy50");
  auto list = open_report<DeviceList>(*session, "btn_quiz_score");
  ASSERT_TRUE(list);
  // Another button: the list goes at once, the chart comes 0.4 s later.
  ASSERT_EQ("",
            run(*session, "tap " + kShelf + "score_var\nwait 400\ntap " + kMenu + "btn_category_chart\n"));
  // The test's own pointer keeps the list alive, so its parent can still be asked for after the
  // panel has dropped it.
  EXPECT_FALSE(list->parent_ptr());
  EXPECT_FALSE(panel()->score_info_var);
  ASSERT_EQ("", run(*session, "wait 410\n"));
  auto chart = std::dynamic_pointer_cast<lendora::category_chart_class>(panel()->score_info_var);
  ASSERT_TRUE(chart);
  ASSERT_EQ("", run(*session, "wait 400\n"));
  // The chart object and its graph come at different times: the object was there 410 ms after the
  // tap, the graph is checked only after a further 400 ms.
  EXPECT_TRUE(chart->graph_var);

  // A shelf tab's tap builds the report shown again, for the tab's level.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "tab_1\nwait 100\n"));
  auto rebuilt = std::dynamic_pointer_cast<lendora::category_chart_class>(panel()->score_info_var);
  ASSERT_TRUE(rebuilt);
  // The old chart is still held here, so its address can't have been reused and different pointers
  // do mean different objects.
  EXPECT_NE(chart, rebuilt);
  EXPECT_FALSE(chart->parent_ptr());
  ASSERT_EQ("", run(*session, "wait 400\n"));
  EXPECT_TRUE(rebuilt->graph_var);
  EXPECT_TRUE(input_free());

  // Switch user keeps the report; home closes report and panel.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "score_var\nwait 400\ntap " + kMenu +
                                  "btn_switchuser\nwait 400\n"
                                  "expect main/container/switch_user_hidden_class visible\n"));
  EXPECT_EQ(rebuilt, panel()->score_info_var);
  EXPECT_TRUE(rebuilt->parent_ptr());
}

TEST_P(ScoreReportsRoad, HomeClosesTheReportAndThePanel) {
  auto session = logged_in("dora", "daisy50");
  auto chart = open_report<lendora::book_chart_class>(*session, "btn_book_chart");
  ASSERT_TRUE(chart);
  ASSERT_EQ("",
            run(*session, "tap " + kShelf + "score_var\nwait 400\ntap " + kMenu + "btn_menu\nwait 400\n"));
  EXPECT_FALSE(panel()->score_info_var);
  EXPECT_FALSE(chart->parent_ptr());
  EXPECT_FALSE(shelf()->fly_toggle_var);
  // An x equal to the stage's width puts the panel just beyond the right edge, which is its closed
  // position.
  EXPECT_NEAR(W(), panel()->side_menu_var->x(), 1e-6);
  EXPECT_FALSE(panel()->bg_var->parent_ptr());
}

TEST_P(ScoreReportsRoad, CleoHasOneEmptyBookTheChartsNoteAndWithoutAScoreFileTheShield) {
  auto session = logged_in("cleo", "cherry9");
  auto list = open_report<DeviceList>(*session, "btn_quiz_score");
  ASSERT_TRUE(list);
  // The list counts one container even without a score, while the book chart below counts 0 books
  // for the same child.
  ASSERT_EQ(1, list->books()) << "one empty container";
  shot(*session, "score_list_empty");

  auto chart = open_report<lendora::category_chart_class>(*session, "btn_category_chart");
  ASSERT_TRUE(chart && chart->graph_var);
  EXPECT_TRUE(chart->graph_var->data_var.empty());
  ASSERT_TRUE(chart->graph_var->note_var);
  EXPECT_EQ("No acitvity is done under this unit yet.", chart->graph_var->note_var->text());
  EXPECT_TRUE(chart->graph_var->note_var->visible());
  shot(*session, "score_note");

  auto book = open_report<lendora::book_chart_class>(*session, "btn_book_chart");
  ASSERT_TRUE(book);
  EXPECT_EQ(0, book->books());

  // The score file gone: the shield covers the report buttons, and its tap
  // closes the panel.
  ASSERT_TRUE(fs::remove(storage / "xml" / "quiz_data.xml"));
  ASSERT_EQ("", run(*session,
                    "tap " + kShelf + "score_var\nwait 400\nexpect " + kMenu + "btn_shield_var visible\n"));
  shot(*session, "score_shield_no_scores");
  ASSERT_EQ("", run(*session, "tap " + kMenu + "btn_shield_var\nwait 400\n"));
  EXPECT_NEAR(W(), panel()->side_menu_var->x(), 1e-6);
  EXPECT_FALSE(panel()->score_info_var);
}

TEST_P(ScoreReportsRoad, TheOnlinePanelProbesTheService) {
  auto session = logged_in("dora", "daisy50");
  // The online panel in place of the device's.
  auto s = shelf();
  auto local = s->side_menu_var;
  // The new panel takes its start position and bar height from the old one, so that it flies in
  // and out over the same path.
  auto online = std::make_shared<lendora::score_main_with_internet_class>(local->start_x, local->bar_height);
  // The scripts find objects by name, so without this name the paths built on kMenu would lead
  // nowhere.
  online->set_name("side_menu_var");
  online->category_level_var = local->category_level_var;
  // Inserted before the old panel is removed, so that its index can still be asked for: at index 5
  // the new panel pushes the old one to 6, and the removal leaves the new one at 5, at the same
  // depth.
  s->add_child_at(online, s->child_index(local.get()));
  s->remove_child(local);
  s->side_menu_var = online;

  const std::string shield = kMenu + "btn_shield_var";
  // Frame 2 of the shield is seen right after the tap, while the probe is under way; an answer
  // from the service then hides the shield.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "score_var\nexpect " + shield + " frame 2\nwait 400\n"));
  ASSERT_EQ("", run(*session, "expect " + shield + " hidden\n")) << "online";
  shot(*session, "score_online_panel");

  fault("/:drop");
  // The panel is still open from the step before, so the first tap closes it and the second opens
  // it again, which starts a new probe. Frame 1 is the shield's state after a failed one.
  ASSERT_EQ("", run(*session, "tap " + kShelf + "score_var\nwait 400\ntap " + kShelf +
                                  "score_var\nwait 400\nexpect " + shield + " visible\nexpect " + shield +
                                  " frame 1\n"))
      << "offline";
  shot(*session, "score_online_shield");
  ASSERT_EQ("", run(*session, "tap " + shield + "\nexpect " + shield + " frame 2\nwait 400\nexpect " +
                                  shield + " frame 1\n"))
      << "a tap probes again";
  // The fault has to be cleared before the tap, since the tap is what sends the next probe.
  service->faults().clear();
  ASSERT_EQ("", run(*session, "tap " + shield + "\nwait 400\nexpect " + shield + " hidden\n"));

  // Asked for only as the general report type, so this checks that the online panel opens a
  // report, not which class it is.
  auto list = open_report<lendora::score_report>(*session, "btn_quiz_score");
  EXPECT_TRUE(list);
}

}  // namespace
