// The classes, child names, frame labels and frames the shell screens and the
// games ask the asset libraries for, checked against the libraries the build
// copies (assets/ as loaded at start-up).
#include "app/misc_package/ui_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"

namespace {

namespace fs = std::filesystem;
using namespace lendora;

enum class Kind { any, clip, text, input };

struct Child {
  std::string_view name;
  Kind kind = Kind::any;
};

// `inner` names the child clip whose labels are checked and which is sent to
// `at` before its children are looked for; empty: the class itself.
struct Binding {
  std::string_view class_name;
  std::string_view inner;
  std::vector<std::string_view> labels;
  std::string_view at;
  std::vector<Child> children;
};

const std::vector<std::string_view> kErrorFrames = {
    "frame_error_0",  "frame_error_1",  "frame_error_3", "frame_error_4", "frame_error_5",
    "frame_error_6",  "frame_error_7",  "frame_error_8", "frame_error_9", "frame_error_10",
    "frame_error_11", "frame_error_12", "frame_error_13"};

const std::vector<Binding> kBindings = {
    {"zov_ui.splash_screen_link", "", {}, "", {}},
    {"zov_ui.splash_logo_link", "", {}, "", {}},
    {"zov_ui.splash_kindergarten_logo_link", "", {}, "", {}},
    {"zov_ui.bar_loading_link", "", {}, "", {{"bar_fill_var", Kind::clip}}},
    {"zov_ui.bar_home_only_link", "", {}, "", {}},
    {"zov_ui.error_messages_link",
     "",
     {},
     "",
     {{"black_screen_var"}, {"message_text_var", Kind::clip}, {"btn_ok"}}},
    {"zov_ui.error_messages_link",
     "message_text_var",
     kErrorFrames,
     "frame_error_0",
     {{"error_id_var", Kind::text}}},
    {"zov_ui.login_bg_link", "", {}, "", {}},
    {"zov_ui.login_kid_left_link", "", {}, "", {}},
    {"zov_ui.login_kid_right_link", "", {}, "", {}},
    {"zov_ui.login_kindergarten_logo_link", "", {}, "", {}},
    {"zov_ui.login_panel_link",
     "",
     {},
     "",
     {{"username_field_var", Kind::input},
      {"password_field_var", Kind::input},
      {"btn_login_var"},
      {"loading_bar_var", Kind::clip},
      {"error_message_var", Kind::clip}}},
    {"zov_ui.login_panel_link",
     "error_message_var",
     {"frame_invalid", "frame_connection", "frame_notfound"},
     "frame_notfound",
     {{"error_id_var", Kind::text}}},
    {"zov_ui.btn_record_172", "", {"green", "recognising"}, "", {}},
    {"common_ui.version_tag_long_linkage", "", {}, "", {{"version_var", Kind::text}}},
    {"common_ui.version_tag_short_linkage", "", {}, "", {{"version_var", Kind::text}}},
    {"preschool_games._card_117",
     "",
     {"open", "close"},
     "",
     {{"picMC", Kind::clip}, {"theWord", Kind::text}, {"theWordBig", Kind::text}}},
    {"preschool_games.boxTop_104",
     "",
     {"static", "moveUp", "correct", "moveDown"},
     "",
     {{"boxFront", Kind::clip}, {"mouth_img", Kind::clip}, {"theWord", Kind::text}}},
    {"preschool_games.btn_playAgain_168", "", {"static", "clickon"}, "", {}},
    {"preschool_games.holder_164", "", {"open", "close"}, "", {{"picture", Kind::clip}}},
};

bool has_kind(const std::shared_ptr<platform::DisplayObject>& o, Kind kind) {
  auto field = std::dynamic_pointer_cast<platform::TextField>(o);
  switch (kind) {
    case Kind::any:
      return true;
    case Kind::clip:
      return std::dynamic_pointer_cast<platform::Clip>(o) != nullptr;
    case Kind::text:
      return field != nullptr;
    case Kind::input:
      return field && field->is_input();
  }
  return false;
}

TEST(UiLinks, EveryBoundClassHasTheChildrenAndLabelsItsUsersAskFor) {
  for (const Binding& b : kBindings) {
    SCOPED_TRACE(std::string(b.class_name) + " " + std::string(b.inner));
    ASSERT_TRUE(ui_links::exists(b.class_name));
    auto object = ui_links::create(b.class_name);
    ASSERT_TRUE(object);
    EXPECT_EQ(b.class_name, object->class_name());
    EXPECT_GT(object->width(), 0);
    EXPECT_GT(object->height(), 0);
    std::shared_ptr<platform::DisplayObject> target = object;
    if (!b.inner.empty()) target = ui_links::find_child(*object, b.inner);
    ASSERT_TRUE(target);
    auto clip = std::dynamic_pointer_cast<platform::Clip>(target);
    if (!b.labels.empty() || !b.at.empty()) {
      ASSERT_TRUE(clip);
    }
    for (auto label : b.labels) {
      EXPECT_GT(clip->frame_of(std::string(label)), 0) << label;
    }
    if (!b.at.empty()) clip->goto_and_stop(std::string(b.at));
    for (const Child& c : b.children) {
      auto child = ui_links::find_child(*target, c.name);
      ASSERT_TRUE(child) << c.name;
      EXPECT_TRUE(has_kind(child, c.kind)) << c.name;
    }
  }
}

// Each error type and each login failure says what happened in words that
// fit their field, and no two say the same.
TEST(UiLinks, EveryMessageFrameHasItsOwnTextThatFits) {
  struct Case {
    std::string_view class_name, inner;
    std::vector<std::string_view> frames;
  };
  for (const Case& c : std::vector<Case>{{"zov_ui.error_messages_link", "message_text_var", kErrorFrames},
                                         {"zov_ui.login_panel_link",
                                          "error_message_var",
                                          {"frame_invalid", "frame_connection", "frame_notfound"}}}) {
    auto object = ui_links::create(c.class_name);
    ASSERT_TRUE(object);
    auto clip = ui_links::find_as<platform::Clip>(*object, c.inner);
    ASSERT_TRUE(clip);
    EXPECT_EQ(static_cast<int>(c.frames.size()), clip->total_frames());
    std::set<std::string> texts;
    for (auto frame : c.frames) {
      SCOPED_TRACE(std::string(frame));
      clip->goto_and_stop(std::string(frame));
      auto message = clip->child_as<platform::TextField>("message");
      ASSERT_TRUE(message);
      EXPECT_GE(message->text().size(), 20u);
      EXPECT_LE(message->text_height(), message->height());
      texts.insert(message->text());
    }
    EXPECT_EQ(c.frames.size(), texts.size());
  }
}

TEST(UiLinks, AClassNoLibraryHoldsIsTracedNotMade) {
  platform::TraceCapture trace;
  EXPECT_FALSE(ui_links::exists("zov_ui.no_such_link"));
  EXPECT_EQ(nullptr, ui_links::create("zov_ui.no_such_link"));
  EXPECT_TRUE(trace.contains("no asset class zov_ui.no_such_link"));
}

TEST(UiLinks, MissingOrBadLibrariesAreTracedAndAddNothing) {
  fs::path dir = fs::path(testing::TempDir()) / "bad_assets";
  fs::remove_all(dir);
  fs::create_directories(dir / "zov_ui");
  fs::create_directories(dir / "preschool_games");
  std::ofstream(dir / "zov_ui" / "library.json") << "{\"classes\": {";
  std::ofstream(dir / "preschool_games" / "library.json")
      << R"({"classes": {"holder_164": {"children": [{"class": "nowhere"}]}}})";
  for (auto name : ui_links::kLibraries) platform::assets::Registry::shared().remove_library(name);
  platform::TraceCapture trace;
  EXPECT_FALSE(ui_links::load_libraries(dir.string()));
  EXPECT_TRUE(trace.contains("zov_ui/library.json: bad JSON"));
  EXPECT_TRUE(trace.contains("common_ui/library.json: cannot be read"));
  EXPECT_TRUE(trace.contains("preschool_games/library.json: class \"holder_164\""));
  EXPECT_FALSE(ui_links::exists("zov_ui.login_panel_link"));
  EXPECT_EQ(nullptr, ui_links::create("preschool_games.holder_164"));
  // The good libraries load again over what failed.
  EXPECT_TRUE(ui_links::load_libraries(ui_links::default_assets_dir()));
  EXPECT_TRUE(ui_links::exists("zov_ui.login_panel_link"));
  fs::remove_all(dir);
}

}  // namespace
