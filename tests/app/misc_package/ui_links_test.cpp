// The shared asset registry as the package table fills it: the libraries
// each package names, loaded once; the misc package's own bindings; errors
// of missing and bad libraries.
#include "app/misc_package/ui_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/packages.h"
#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "tests/support/binding_check.h"

namespace {

namespace fs = std::filesystem;
using namespace lendora;

// The check itself is shared between packages and picks the bindings by the package name.
TEST(UiLinks, MiscPackageBindsWhatTheLibrariesHold) {
  lendora_test::check_package_bindings("misc_package");
}

TEST(PackageTable, RowsAreNamedOnceAndTheirLibrariesLoadOnce) {
  std::set<std::string_view> names;
  for (const Package& row : packages()) {
    // The insert reports false for a name already in the set, so a repeated row fails here with
    // its name.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    // Compares addresses: the lookup must hand out the table's own row, not a copy.
    EXPECT_EQ(&row, find_package(row.name));
  }
  EXPECT_EQ(nullptr, find_package("no_such_package"));
  auto libraries = package_libraries();
  // A set drops repeats, so equal sizes mean that no library is listed twice, even if several
  // packages name it.
  EXPECT_EQ(std::set<std::string_view>(libraries.begin(), libraries.end()).size(), libraries.size());
  EXPECT_EQ((std::vector<std::string_view>{"zov_ui", "common_ui", "preschool_games", "phonics_assets",
                                           "downloaded_common_ui", "TMQ"}),
            libraries);
  EXPECT_EQ(nullptr, find_game("no_such_game"));
}

TEST(UiLinks, AClassNoLibraryHoldsIsTracedNotMade) {
  platform::TraceCapture trace;
  EXPECT_FALSE(ui_links::exists("zov_ui.no_such_link"));
  EXPECT_EQ(nullptr, ui_links::create("zov_ui.no_such_link"));
  EXPECT_TRUE(trace.contains("no asset class zov_ui.no_such_link"));
}

// Three kinds of failure in one folder: zov_ui has JSON that breaks off, common_ui has no file,
// and preschool_games has valid JSON whose class uses an unknown child. A trace for each of them
// shows that loading goes on after a failure.
TEST(UiLinks, MissingOrBadLibrariesAreTracedAndAddNothing) {
  fs::path dir = fs::path(testing::TempDir()) / "bad_assets";
  fs::remove_all(dir);
  fs::create_directories(dir / "zov_ui");
  fs::create_directories(dir / "preschool_games");
  std::ofstream(dir / "zov_ui" / "library.json") << "{\"classes\": {";
  std::ofstream(dir / "preschool_games" / "library.json")
      << R"({"classes": {"holder_164": {"children": [{"class": "nowhere"}]}}})";
  // The registry is shared by the process and may hold these libraries from an earlier test.
  // Without the removal, the later checks could find the old classes.
  for (auto name : package_libraries()) platform::assets::Registry::shared().remove_library(name);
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
