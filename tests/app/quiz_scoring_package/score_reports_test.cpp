// The score side panel's reports on the bookshelf of a pupil with stored
// scores: each report built 0.4 s after its tap with the input locked till
// it is drawn, fitted into the report area, fed from the device's scores.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/quiz_scoring_package/score_report_source.h"
#include "app/quiz_scoring_package/with_internet/book_chart_class.h"
#include "app/quiz_scoring_package/with_internet/category_chart_class.h"
#include "app/quiz_scoring_package/with_internet/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/with_internet/score_main_with_internet_class.h"
#include "app/quiz_scoring_package/without_internet/quiz_score_chart_class.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "platform/assets/registry.h"
#include "platform/display/text_field.h"
#include "tests/app/menu_package/shelf_fixture.h"

namespace {

using lendora::main;
using lendora_test::Tab;

std::string store(const std::string& books) {
  return "<lendora>\n  <books>\n" + books + "  </books>\n</lendora>\n";
}
std::string score(int id, const char* level, const char* unit, const char* name, const char* percentage,
                  const char* frame = "") {
  return "    <book id=\"" + std::to_string(id) + "\" percentage=\"" + percentage +
         "\" updated=\"1\" date=\"2026-01-01 10:00:00\" level=\"" + level + "\" unit=\"" + unit +
         "\" name=\"" + name + "\" menuFrame=\"" + frame + "\"/>\n";
}

const std::string kScores =
    score(1, "1", "1", "Bubble Pop", "95", "1") + score(2, "1", "2", "Snap", "40", "2") +
    score(3, "1", "1", "Percussion", "Attempted", "1") + score(4, "1", "1", "Snap", "61", "1") +
    score(5, "1", "2", "Shadow Match", "NOT DONE", "2");

class ScoreReports : public lendora_test::ShelfFixture {
 protected:
  void open(const std::string& quiz = kScores) {
    if (!quiz.empty()) write("xml/quiz_data.xml", store(quiz));
    open_shelf({Tab{.id = "1", .books = lendora_test::marker_cases()}});
    panel = shelf->side_menu_var;
    ASSERT_TRUE(panel && panel->side_menu_var);
  }
  void tap_object(const platform::DisplayObject& o) {
    auto c = middle_of(o);
    stage->tap(c.x, c.y);
  }
  void fly_in() {
    tap_object(*shelf->score_var);
    runtime.advance(400);
  }
  void tap_button(const char* name) {
    auto button = panel->side_menu_var->child_by_name(name);
    ASSERT_TRUE(button) << name;
    tap_object(*button);
  }
  // The report of a button, once built and fed.
  template <class T>
  std::shared_ptr<T> open_report(const char* button) {
    fly_in();
    tap_button(button);
    EXPECT_FALSE(app->mouse_children()) << "input locked until the report is drawn";
    runtime.advance(390);
    EXPECT_FALSE(panel->score_info_var) << "built 0.4 s after the tap";
    runtime.advance(20);
    runtime.drain();
    runtime.advance(200);  // the overlay's delayed hide
    return std::dynamic_pointer_cast<T>(panel->score_info_var);
  }
  std::string text(const platform::DisplayObject& o, std::string_view name) const { return text_of(o, name); }
  // The online panel's list, built 0.4 s after it is asked for and fed.
  std::shared_ptr<lendora::with_internet::quiz_score_chart_class> open_online_list(
      lendora::score_main_with_internet_class& online) {
    online.open_report_function(lendora::statics::SCORE_LIST_STATIC);
    runtime.advance(410);
    runtime.drain();
    runtime.advance(10);
    return std::dynamic_pointer_cast<lendora::with_internet::quiz_score_chart_class>(online.score_info_var);
  }

  std::shared_ptr<lendora::score_main_without_internet_class> panel;
};

TEST_F(ScoreReports, TheDevicesListGroupsByBookWithBlocksAndTheSlider) {
  open();
  auto list = open_report<lendora::without_internet::quiz_score_chart_class>("btn_quiz_score");
  ASSERT_TRUE(list);
  EXPECT_TRUE(app->mouse_children());
  const double W = main::stage_fullScreenWidth;
  EXPECT_NEAR(W - panel->start_x, list->width(), 1e-6) << "fitted to the report area";
  ASSERT_EQ(2, list->books());
  EXPECT_TRUE(list->pointer_var) << "the slider from two books";
  auto& book = *list->unit_container_array[0];
  ASSERT_EQ(3u, list->assessment_bag_var[0][0].size()) << "scores of one book far apart in the file";
  auto bar = [&](const platform::Container& box, int k) {
    return std::dynamic_pointer_cast<platform::Container>(box.child_by_name("bar_" + std::to_string(k)));
  };
  EXPECT_EQ("Bubble Pop", text(*bar(book, 0), "quiz_name_field_var"));
  EXPECT_EQ("95%", text(*bar(book, 0), "percentage_field_var"));
  EXPECT_TRUE(bar(book, 0)->child_by_name("block_10"));
  EXPECT_FALSE(bar(book, 0)->child_by_name("block_11"));
  auto status = bar(book, 1)->child_as<platform::Clip>("percentage_var");
  EXPECT_EQ(3, status->current_frame()) << "attempted";
  EXPECT_TRUE(bar(book, 1)->child_by_name("attempt_var")->visible());
  auto not_done = bar(*list->unit_container_array[1], 1)->child_as<platform::Clip>("percentage_var");
  EXPECT_EQ(2, not_done->current_frame());
  auto icon = list->unit_container_array[1]->child_as<platform::Clip>("icon_var");
  ASSERT_TRUE(icon);
  EXPECT_EQ(2, icon->current_frame()) << "the book's menu frame";
  // A book's clear backing is its content's height and 2g tall from its
  // origin: the content starts 2g down, so the book ends where its divider
  // does, and the next book stands 2g below it.
  const double g = lendora::statics::app_gap;
  auto divider = book.child_by_name("divider_var");
  ASSERT_TRUE(divider);
  EXPECT_NEAR(divider->y() + divider->height(), book.height(), 1e-6);
  EXPECT_NEAR(book.height() + 2 * g, list->unit_container_array[1]->y(), 1e-6);

  // A tap on the base below the pointer jumps to the book there.
  auto base = list->base_var->bounds_in(nullptr);
  const double y = base.y + base.height * 0.9;
  stage->tap(base.x + base.width / 2, y);
  EXPECT_EQ(3, list->pointer_var->current_frame());
  const int i = list->jump_index_function(list->global_to_local({0, y}).y - list->base_var->y());
  EXPECT_EQ(1, i);
  EXPECT_EQ(list->unit_container_array[static_cast<size_t>(i)]->name(),
            text(*list->pointer_var, "index_var"));
  runtime.advance(2400);
  EXPECT_EQ(4, list->pointer_var->current_frame());

  // btn_menu closes the report and the panel.
  fly_in();
  tap_button("btn_menu");
  EXPECT_FALSE(panel->score_info_var);
  EXPECT_FALSE(list->parent_ptr());
}

TEST_F(ScoreReports, ChartsAreFedFromTheStoredScoresAndAnotherButtonReplacesTheReport) {
  open();
  auto chart = open_report<lendora::category_chart_class>("btn_category_chart");
  ASSERT_TRUE(chart) << "the source answered";
  EXPECT_TRUE(app->mouse_children()) << "the graph released the input";
  ASSERT_EQ(3u, chart->category_buttons_array_var.size());
  EXPECT_EQ("1_Quizzes", chart->category_buttons_array_var[0]->name());
  EXPECT_EQ(1, chart->category_buttons_array_var[0]->current_frame());
  ASSERT_TRUE(chart->graph_var);
  ASSERT_EQ(1u, chart->graph_var->data_var.size()) << "one bar per book with a numeric quiz score";
  EXPECT_EQ("95", chart->graph_var->data_var[0]->text(lendora::statics::QUIZ_SCORE_STATICS).value_or(""));
  // The action tab: the mean of book 1's action scores is 61, of book 2's 40.
  tap_object(*chart->category_buttons_array_var[1]);
  ASSERT_EQ(2u, chart->graph_var->data_var.size());
  EXPECT_EQ("61", chart->graph_var->data_var[0]->text(lendora::statics::QUIZ_SCORE_STATICS).value_or(""));
  EXPECT_EQ(2, chart->category_buttons_array_var[0]->current_frame());
  EXPECT_EQ(1, chart->category_buttons_array_var[1]->current_frame());

  auto book = open_report<lendora::book_chart_class>("btn_book_chart");
  ASSERT_TRUE(book);
  EXPECT_FALSE(chart->parent_ptr()) << "the old report went";
  ASSERT_EQ(2, book->books());
  EXPECT_EQ(0, book->shown_book());
  EXPECT_EQ(2u, book->graph_var->data_var.size()) << "one bar per kind of game with a numeric score";
  // The end of the base chooses the last book.
  auto end = book->base_var->local_to_global({590, 20});
  stage->tap(end.x, end.y);
  EXPECT_EQ(1, book->shown_book());
  EXPECT_EQ(2, book->pointer_var->current_frame());
}

TEST_F(ScoreReports, WithoutAScoreFileTheShieldShowsAndTheChartsGetIoerror) {
  open("");
  fly_in();
  auto shield = panel->side_menu_var->child_by_name("btn_shield_var");
  ASSERT_TRUE(shield);
  EXPECT_TRUE(shield->visible());
  // The chart asks and gets "IOERROR": nothing drawn, the input free again.
  panel->open_report_function(lendora::statics::SCORE_CATEGORY_STATIC);
  runtime.advance(410);
  runtime.drain();
  runtime.advance(10);
  auto chart = std::dynamic_pointer_cast<lendora::category_chart_class>(panel->score_info_var);
  ASSERT_TRUE(chart);
  EXPECT_FALSE(chart->graph_var);
  EXPECT_TRUE(app->mouse_children());
  EXPECT_TRUE(std::holds_alternative<std::string>(lendora::score_report_source::document_function()));
}

TEST_F(ScoreReports, AOneBookListThatOutgrowsTheScreenWhenEnlargedStillDrags) {
  open();
  const double H = main::stage_fullScreenHeight;
  // One book of n scores, n such that the book fits under the mask before
  // its enlargement and no longer after it.
  std::shared_ptr<lendora::without_internet::quiz_score_chart_class> list;
  for (int n = 1; n <= 80 && !list; ++n) {
    std::string scores;
    for (int k = 1; k <= n; ++k) scores += score(k, "1", "1", "Snap", "50", "1");
    app->user_quiz_xml_var = *platform::xml::Document::parse(store(scores));
    auto made = std::make_shared<lendora::without_internet::quiz_score_chart_class>(
        lendora::statics::app_level, "0", 0);
    app->add_child(made);
    const auto& content = *made->scroll_container_var;
    if (content.height() / content.scale_y() <= H && content.height() > H)
      list = made;
    else
      app->remove_child(made);
  }
  ASSERT_TRUE(list);
  runtime.advance(200);
  ASSERT_TRUE(list->scroll_amount_var);
  auto& content = *list->scroll_container_var;
  const double top = content.y();
  auto at = list->local_to_global({main::stage_fullScreenWidth / 3, H / 2});
  stage->pointer_down(at.x, at.y);
  stage->pointer_move(at.x, at.y - H / 4);
  stage->pointer_up(at.x, at.y - H / 4);
  EXPECT_LT(content.y(), top) << "its last bars drag into view";
}

TEST_F(ScoreReports, TheSourcesDocument) {
  open(kScores + score(6, "2", "1", "Snap", "50") + score(7, "01", "3", "Snap", "51"));
  auto feed = lendora::score_report_source::document_function();
  auto* doc = std::get_if<platform::xml::Document>(&feed);
  ASSERT_TRUE(doc);
  auto root = doc->root();
  EXPECT_EQ("wendlefox", root.name());
  auto assessments = root.child("assessments").elements("assessment");
  ASSERT_EQ(7u, assessments.size());
  EXPECT_EQ("95/100", assessments[0].attr("score"));
  EXPECT_EQ("1", assessments[0].attr("category_id"));
  EXPECT_EQ("Attempted", assessments[2].attr("score"));
  EXPECT_EQ("3", assessments[2].attr("category_id"));
  std::string items;
  for (auto& i : root.child("studentpercentage").elements("itemdata"))
    items += i.attr("level") + "-" + i.attr("unit") + ":" + i.attr("category_id") + "=" + i.text() + " ";
  // Book 1-1: quiz 95, action 61; 1-2: action 40; 01-3 after 1-2 (levels as numbers); 2-1 last.
  EXPECT_EQ("1-1:1=95 1-1:2=61 1-2:2=40 01-3:2=51 2-1:2=50 ", items);
  auto titles = root.child("bookTitles").elements("bookTitle");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ("1-1", titles[0].attr("levelUnit"));
  EXPECT_EQ("Book 1", titles[0].text());
}

TEST_F(ScoreReports, TheOnlineListAndAProbeThatFindsNoService) {
  open();
  auto online = std::make_shared<lendora::score_main_with_internet_class>(panel->start_x, panel->bar_height);
  shelf->add_child(online);
  ASSERT_TRUE(online->side_menu_var);
  online->fly_function(lendora::statics::ANIMATE_FLY_IN);
  auto shield = online->side_menu_var->child_as<platform::Clip>("btn_shield_var");
  ASSERT_TRUE(shield);
  EXPECT_EQ(2, shield->current_frame()) << "checking";
  wait_real([&] { return shield->current_frame() == 1; });
  EXPECT_TRUE(shield->visible()) << "offline";
  auto list = open_online_list(*online);
  ASSERT_TRUE(list);
  ASSERT_EQ(2, list->books());
  EXPECT_TRUE(list->pointer_var);
  auto bar =
      std::dynamic_pointer_cast<platform::Container>(list->unit_container_array[0]->child_by_name("bar_0"));
  ASSERT_TRUE(bar);
  EXPECT_EQ("95%", text(*bar, "percentage_field_var"));
  EXPECT_EQ("Quizzes", text(*bar, "quiz_type_field_var"));
  EXPECT_EQ("Book 1", list->unit_container_array[0]->name());
}

// The header icons of a level have no art of their own yet: a fixture class
// (the level's menu icons under that name) stands in for them.
TEST_F(ScoreReports, HeaderIconsFollowTheBookChosenAndTheOnlineListsBooks) {
  auto& registry = platform::assets::Registry::shared();
  registry.register_factory("downloaded_common_ui.btn_kP_menu_icons", [] {
    return lendora::ui_links::create("downloaded_common_ui.btn_k_menu_icons");
  });
  open(kScores + score(6, "2", "1", "Snap", "50"));
  auto book = open_report<lendora::book_chart_class>("btn_book_chart");
  ASSERT_TRUE(book);
  ASSERT_EQ(3, book->books());
  ASSERT_TRUE(book->icon_var) << "the header icon";
  EXPECT_EQ(1, book->icon_var->current_frame());
  auto end = book->base_var->local_to_global({590, 20});
  stage->tap(end.x, end.y);
  EXPECT_EQ(2, book->shown_book());
  EXPECT_EQ(3, book->icon_var->current_frame()) << "the chosen book's frame";

  // The online list numbers icons by a level's place times that level's own
  // number of books, plus the book's place in it, and sets the icon of that
  // number: level 2's one book sets the second icon again, the third keeps 1.
  auto online = std::make_shared<lendora::score_main_with_internet_class>(panel->start_x, panel->bar_height);
  online->category_level_var = "k";
  shelf->add_child(online);
  auto list = open_online_list(*online);
  ASSERT_TRUE(list);
  ASSERT_EQ(3, list->books());
  const int frames[] = {1, 2, 1};
  for (size_t k = 0; k < 3; ++k) {
    auto icon = list->unit_container_array[k]->child_as<platform::Clip>("icon_var");
    ASSERT_TRUE(icon) << k;
    EXPECT_EQ(frames[k], icon->current_frame()) << k;
  }
}

// A bar's colour blocks when the art lacks one of their classes: the blocks
// made stand side by side, every one but the last a tenth of the marker, and
// the last makes the whole the percentage of it.
TEST(ScoreBlocks, AMissingBlockClassIsSkipped) {
  namespace fs = std::filesystem;
  auto& registry = platform::assets::Registry::shared();
  ASSERT_TRUE(lendora::ui_links::exists("zov_ui.bar_color_3"));
  const fs::path art = fs::path(lendora::ui_links::default_assets_dir()) / "zov_ui";
  const fs::path dir = fs::path(testing::TempDir()) / "zov_ui_without_bar_color_3";
  fs::remove_all(dir);
  fs::copy(art, dir, fs::copy_options::recursive);
  auto library = nlohmann::json::parse(std::ifstream(art / "library.json"));
  library["classes"].erase("bar_color_3");
  std::ofstream(dir / "library.json") << library.dump();
  registry.remove_library("zov_ui");
  ASSERT_TRUE(registry.load_library(dir.string(), "zov_ui"));
  ASSERT_FALSE(lendora::ui_links::exists("zov_ui.bar_color_3"));

  auto bar = lendora::ui_links::create_as<platform::Container>("zov_ui.score_without_cat_bar_class");
  ASSERT_TRUE(bar);
  auto marker = bar->child_by_name("attempt_var");
  lendora::score_list_base::assign_bar_function(*bar, "Snap", "45", "45", 45.0);
  const double w = marker->width();
  const double widths[] = {0.1 * w, 0.1 * w, 0.1 * w, 0.15 * w};
  double x = marker->x();
  for (int k = 1; k <= 4; ++k) {
    auto block = bar->child_by_name("block_" + std::to_string(k));
    ASSERT_TRUE(block) << k;
    EXPECT_NEAR(x, block->x(), 1e-9) << k;
    EXPECT_NEAR(widths[k - 1], block->width(), 1e-9) << k;
    EXPECT_NEAR(marker->height(), block->height(), 1e-9) << k;
    x += block->width();
  }
  EXPECT_FALSE(bar->child_by_name("block_5")) << "five blocks, one of them missing";
  EXPECT_NEAR(marker->x() + 0.45 * w, x, 1e-9);

  registry.remove_library("zov_ui");
  EXPECT_TRUE(registry.load_library(art.string(), "zov_ui"));
}

}  // namespace
