// A book's game list reached as ana reaches it: logged in, the book's cover
// tapped on the shelf, Start in its preview box, Play in the book menu; then
// a row tapped as a finger taps it (a long list dragged until the row is in
// view), and what became of the score: the requests the service got, the
// stored record and the row's percentage.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_2_v2_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/display/text_field.h"
#include "platform/storage/storage.h"
#include "tests/road/road_fixture.h"
#include "tools/sample_service/faults.h"

namespace road {

class GameListRoad : public RoadTest {
 protected:
  using Object = std::shared_ptr<platform::DisplayObject>;

  void SetUp() override {
    RoadTest::SetUp();
    platform::storage::set_install_dir(build_paths::install);
  }

  std::string tap_at(const Object& o) {
    if (!o) return "nothing to tap";
    auto box = o->bounds_in(nullptr);
    return run(*session, "tap " + std::to_string(box.x + box.width / 2) + " " +
                             std::to_string(box.y + box.height / 2) + "\n");
  }
  bool wait_for(const std::function<bool()>& done, int ms = 20000, int step = 50) {
    for (int t = 0; t < ms && !done(); t += step) session->wait(step);
    return done();
  }

  // As ana, the book `id` opened from the shelf's first tab, its game list shown.
  void open_launcher(const std::string& id, int width = 1024, int height = 768) {
    open_launcher_as("ana", "apple7", 0, id, width, height);
  }
  // The same as another pupil, the book on the shelf's tab `tab`.
  void open_launcher_as(const std::string& login, const std::string& password, int tab, const std::string& id,
                        int width = 1024, int height = 768) {
    session = open(cli::DeviceKind::android, width, height);
    log_in_as(*session, login, password);
    ASSERT_EQ("", run(*session, "wait 4100\n"));
    auto* app = lendora::main::instance;
    auto shelf = app->container_var->menu_0_var;
    ASSERT_TRUE(shelf);
    if (tab != 0) {
      ASSERT_EQ("", tap_at(lendora::ui_links::find_child(*shelf, "tab_" + std::to_string(tab))));
      ASSERT_EQ("", run(*session, "wait 600\n"));
    }
    std::string prefix = "cover_" + std::to_string(tab) + "_";
    for (int k = 0; k < 7 && !book_menu(); ++k) {
      auto cover = lendora::ui_links::find_child(*shelf->holder_of(tab), prefix + std::to_string(k));
      ASSERT_TRUE(cover);
      ASSERT_EQ("", tap_at(cover));
      if (app->container_var->held_bk_var &&
          app->container_var->held_bk_var->text(lendora::statics::BOOKS_ID_STATICS) == id) {
        ASSERT_TRUE(wait_for([&] { return app->container_var->p_box_var != nullptr; }));
        ASSERT_EQ("", run(*session, "wait 500\n"));
        auto start =
            lendora::ui_links::find_child(*app->container_var->p_box_var->p_box_var, "btn_start_var");
        if (start && !book_menu()) {
          ASSERT_EQ("", tap_at(start));
        }
        ASSERT_TRUE(wait_for([&] { return book_menu() != nullptr; }, 60000));
      } else if (app->container_var->p_box_var) {
        app->container_var->destroy_p_box_function();
        ASSERT_EQ("", run(*session, "wait 300\n"));
      }
    }
    ASSERT_TRUE(book_menu());
    ASSERT_EQ("", run(*session, "wait 1000\n"));
    ASSERT_EQ("", tap_at(book_menu()->btn_play_var));
    ASSERT_TRUE(wait_for([&] { return launcher() && !launcher()->row_items_var.empty(); }));
    ASSERT_EQ("", run(*session, "wait 1000\n"));
  }
  std::shared_ptr<lendora::menu_1_class> book_menu() const {
    auto* app = lendora::main::instance;
    return app && app->container_var ? app->container_var->menu_1_var : nullptr;
  }
  std::shared_ptr<lendora::menu_2_v2_class> launcher() const {
    auto menu = book_menu();
    return menu ? std::dynamic_pointer_cast<lendora::menu_2_v2_class>(menu->intereactivity_var) : nullptr;
  }
  // The row of the activity named `name`.
  int row_of(const std::string& name) {
    const auto& rows = launcher()->rows();
    for (size_t i = 0; i < rows.sets.size(); ++i)
      for (const auto& a : rows.sets[i])
        if (a.attr("name") == name) return static_cast<int>(i);
    return -1;
  }
  std::string row_score(int row) {
    auto item = launcher()->row_items_var[static_cast<size_t>(row)];
    auto field = lendora::ui_links::find_as<platform::TextField>(*item, "item_score_field_var");
    return field ? field->text() : "?";
  }
  // Taps the row of `name` and waits for the game it makes.
  template <class Game>
  std::shared_ptr<Game> start_game(const std::string& name, int ms = 20000) {
    int row = row_of(name);
    EXPECT_GE(row, 0) << name;
    if (row < 0) return nullptr;
    // A long list scrolls: the row is dragged into view first.
    auto item = launcher()->row_items_var[static_cast<size_t>(row)];
    double h = lendora::main::stage_fullScreenHeight;
    for (int k = 0; k < 30; ++k) {
      auto box = item->bounds_in(nullptr);
      double middle = box.y + box.height / 2;
      if (middle > 0.25 * h && middle < 0.75 * h) break;
      double by = std::clamp(0.5 * h - middle, -0.4 * h, 0.4 * h);
      std::string x = std::to_string(box.x + box.width / 2);
      EXPECT_EQ("", run(*session, "drag " + x + " " + std::to_string(0.5 * h) + " to " + x + " " +
                                      std::to_string(0.5 * h + by) + "\nwait 300\n"));
    }
    EXPECT_EQ("", tap_at(item));
    EXPECT_TRUE(
        wait_for([&] { return std::dynamic_pointer_cast<Game>(launcher()->game_var) != nullptr; }, ms));
    EXPECT_EQ(name, launcher()->chosen_activity().attr("name"));
    return std::dynamic_pointer_cast<Game>(launcher()->game_var);
  }
  int uploads_of(const std::string& percent) {
    int n = 0;
    for (auto& r : service->requests())
      if (r.path.ends_with("saveMobileGameScore.php")) {
        auto f = r.fields.find("percent");
        n += f != r.fields.end() && f->second == percent;
      }
    return n;
  }
  // The stored record of the game chosen last: its percentage and whether it reached the service.
  std::string stored() {
    auto* app = lendora::main::instance;
    if (!app->user_quiz_xml_var) return "none";
    std::string id = launcher()->id_var;
    for (const auto& record : app->user_quiz_xml_var->root().descendants("book"))
      if (record.attr("id") == id) return record.attr("percentage") + " " + record.attr("updated");
    return "none";
  }
  // Whether the loading sign is up: the screen takes no taps meanwhile.
  bool loading_shown() const {
    auto* app = lendora::main::instance;
    auto sign = app ? app->loading_overlay() : nullptr;
    return sign && sign->visible() && sign->parent();
  }
  // Taps a game's close control: the score `percent` is stored (and sent,
  // unless `uploaded` is false) and the game leaves the screen; the row of
  // `row_name`, when given, shows it.
  void close_game(const Object& control, const std::string& percent, bool uploaded = true,
                  const std::string& row_name = "") {
    int row = row_name.empty() ? -1 : row_of(row_name);
    int sent = uploads_of(percent);
    ASSERT_EQ("", tap_at(control));
    std::string state = percent + (uploaded ? " true" : " false");
    ASSERT_TRUE(wait_for([&] { return stored() == state && (!uploaded || uploads_of(percent) > sent); }));
    ASSERT_TRUE(wait_for([&] { return !launcher()->game_var && !loading_shown(); }));
    ASSERT_EQ("", run(*session, "wait 500\n"));
    if (row >= 0) {
      EXPECT_EQ(percent + "%", row_score(row));
    }
  }
  std::string quiz_data() {
    auto text = platform::storage::read_file(storage / "xml/quiz_data.xml");
    return text ? *text : "";
  }
  // Back's percentage sent once, stored as sent and shown on the row of
  // `row`; the game goes a second later.
  void expect_kept(const std::string& percent, int row) {
    ASSERT_TRUE(wait_for([&] { return stored() == percent + " true"; })) << stored() << " " << quiz_data();
    EXPECT_EQ(1, uploads_of(percent));
    EXPECT_NE(std::string::npos, quiz_data().find("percentage=\"" + percent + "\" updated=\"true\""));
    EXPECT_EQ(percent + "%", row_score(row));
    session->wait(1100);
    EXPECT_FALSE(launcher()->game_var);
  }
  void fault(const std::string& rule_text) {
    std::string error;
    auto rule = lendora::tools::parse_fault(rule_text, &error);
    ASSERT_TRUE(rule) << error;
    service->faults().add(*rule);
  }

  std::unique_ptr<cli::Session> session;
};

}  // namespace road
