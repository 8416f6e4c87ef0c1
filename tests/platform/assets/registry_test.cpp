/*
 * Writes small asset libraries to disk, each a folder with a library.json and its pictures and
 * sounds, loads them into a Registry and checks what can then be looked up or created. Media files
 * have to be in place before load_library, because a missing one makes the load fail. Classes
 * answer to a plain name and to one qualified by the library. The last test goes through broken
 * libraries and the error text each must give.
 */
#include "platform/assets/registry.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/runtime.h"
#include "platform/display/text_field.h"

using namespace platform;
using namespace platform::assets;
namespace fs = std::filesystem;

namespace {

// The folder carries the test's name, so tests running side by side do not share files. Reading
// that name in a member initialiser works because gtest constructs the fixture while its test is
// the current one.
struct RegistryTest : ::testing::Test {
  fs::path root = fs::path(::testing::TempDir()) /
                  ("assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  Registry registry;

  RegistryTest() {
    // Removes what an interrupted earlier run may have left, as the destructor would not have run
    // then.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~RegistryTest() override { fs::remove_all(root); }

  // Returns the folder, which is what load_library takes. The stream is a temporary, so the JSON
  // is flushed and closed before the function goes on.
  std::string library(const std::string& name, const std::string& json) {
    fs::path dir = root / name;
    fs::create_directories(dir);
    std::ofstream(dir / "library.json") << json;
    return dir.string();
  }
  // Call library() first, since cairo does not create the folder. Nothing is drawn; only the
  // picture's size matters to the tests.
  void png(const std::string& lib, const std::string& file, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_write_to_png(s, (root / lib / file).c_str());
    cairo_surface_destroy(s);
  }
};

// "title" lives on frames 1 to 5 and "logo" on 6 to 10, so moving the playhead swaps them. "star"
// names a class defined further down, so references must not depend on order. Colours appear both
// as "#RRGGBB" and as a plain number.
const char* kUi = R"({
  "name": "zov_ui",
  "classes": {
    "splash_logo_link": {
      "frames": 10, "loop": false, "width": 200, "height": 100,
      "labels": {"open": 1, "close": 6},
      "children": [
        {"name": "bg", "shape": [{"rect": [0, 0, 200, 100], "fill": "#CCFFFF"},
                                 {"circle": [100, 50, 20], "fill": "#FF0000", "fillAlpha": 0, "stroke": 2}]},
        {"name": "title", "frames": [1, 5], "x": 10, "y": 10,
         "text": {"text": "Hello", "size": 20, "color": "#336699", "width": 150, "height": 30}},
        {"name": "logo", "frames": [6, 10], "picture": "logo.png",
         "keys": [{"frame": 6, "x": 0}, {"frame": 10, "x": 40}]},
        {"name": "star", "class": "star_shape"}
      ]
    },
    "star_shape": {"children": [{"shape": [{"path": [[0,0],[10,0],[5,8]], "closed": true, "fill": 16776960}]}]},
    "bar_color_1": {"type": "bitmap", "width": 4, "height": 2, "color": "#00FF00"},
    "click_sound": {"type": "sound", "file": "click.mp3"}
  }
})";

}  // namespace

TEST_F(RegistryTest, LoadsClassesAndMakesThemByPlainAndQualifiedName) {
  std::string dir = library("ui", kUi);
  png("ui", "logo.png", 30, 20);
  std::ofstream(root / "ui" / "click.mp3") << "ID3";
  // Comparing the error text, rather than testing for success, makes a failed load print its
  // reason.
  ASSERT_EQ("", registry.load_library(dir).error_text());
  EXPECT_TRUE(registry.has_library("zov_ui"));
  EXPECT_TRUE(registry.has_class("splash_logo_link"));
  EXPECT_TRUE(registry.has_class("zov_ui.splash_logo_link"));
  // A qualified name must match its library; the known class name after the dot is not enough.
  EXPECT_FALSE(registry.has_class("other.splash_logo_link"));
  EXPECT_FALSE(registry.has_class("nothing"));
  EXPECT_EQ(ClassKind::sound, registry.kind_of("click_sound"));

  auto clip = registry.create_clip("zov_ui.splash_logo_link");
  ASSERT_TRUE(clip);
  EXPECT_EQ(10, clip->total_frames());
  EXPECT_FALSE(clip->loops());
  EXPECT_EQ(6, clip->frame_of("close"));
  auto title = clip->child_as<TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ("Hello", title->text());
  EXPECT_EQ(0x336699u, *title->text_format().color);
  EXPECT_TRUE(clip->child_by_name("star"));
  EXPECT_DOUBLE_EQ(200, clip->width());  // the stroked circle lies inside the rectangle
  // Frame 8 is past the title's last frame and halfway between the logo's keys at 6 and 10, so x
  // is 0 + 40 * 2 / 4 = 20.
  clip->goto_and_stop(8);
  EXPECT_FALSE(clip->child_by_name("title"));
  auto logo = clip->child_by_name("logo");
  ASSERT_TRUE(logo);
  EXPECT_DOUBLE_EQ(20, logo->x());
  EXPECT_DOUBLE_EQ(30, logo->width());

  auto bar = registry.bitmap_data("bar_color_1");
  ASSERT_TRUE(bar);
  // Bitmap pixels carry alpha in the top byte, so "#00FF00" reads as opaque 0xFF00FF00, while the
  // text colour above is RGB alone.
  EXPECT_EQ(0xFF00FF00u, bar->pixel(0, 0));
  EXPECT_TRUE(registry.create("bar_color_1"));
  EXPECT_EQ((root / "ui" / "click.mp3").string(), registry.sound_path("click_sound").value());
  EXPECT_EQ("ID3", registry.sound_bytes("click_sound").value());
  EXPECT_EQ(200, registry.nominal_size("splash_logo_link").first);
}

TEST_F(RegistryTest, LibrariesComeAndGoAtRunTime) {
  std::string dir = library("pack", R"({"classes": {"song_bg": {"frames": 2}}})");
  // The JSON has no name of its own, so the second argument supplies the one used to qualify its
  // classes.
  ASSERT_TRUE(registry.load_library(dir, "song_pack"));
  auto kept = registry.create_clip("song_pack.song_bg");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(registry.remove_library("song_pack"));
  EXPECT_FALSE(registry.has_class("song_bg"));
  EXPECT_EQ(2, kept->total_frames());       // instances keep their timeline
  ASSERT_TRUE(registry.load_library(dir));  // named by its folder
  EXPECT_TRUE(registry.has_class("pack.song_bg"));
}

TEST_F(RegistryTest, CodeClassesAndClassSetUp) {
  Runtime rt;
  // A class made by code follows the same naming: registered as "game.Card", it is also found as
  // "Card".
  registry.register_factory("game.Card", [] { return std::make_shared<Clip>(); });
  EXPECT_TRUE(registry.has_class("game.Card"));
  EXPECT_EQ(ClassKind::code, registry.kind_of("Card"));
  std::string dir = library("lib", R"({"name": "lib", "classes": {"box": {"frames": 5}}})");
  ASSERT_TRUE(registry.load_library(dir));
  // The set-up runs on each clip as it is created, so it must be registered before create_clip.
  // Given for the plain name, it also applies when the clip is asked for as "lib.box".
  registry.set_class_setup("box", [](Clip& c) { c.set_frame_script(1, [](Clip& self) { self.stop(); }); });
  auto box = registry.create_clip("lib.box");
  EXPECT_FALSE(box->playing());  // the frame-1 script ran when it was made
}

// Each fault must be found at load time, not when a clip is first created, and its text must name
// both the library.json and the problem. Ranges are checked against the class's own frames: with 3
// frames, a label on 4 or a child on 2..5 is refused. The cycle case goes from a to b and back to
// a.
TEST_F(RegistryTest, BadLibrariesFailWithTheFileAndTheProblem) {
  struct Case {
    const char* json;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"classes\": {", "bad JSON"},
      {R"({"classes": {"a": {"children": [{"name": "k", "class": "ghost"}]}}})", "unknown class \"ghost\""},
      {R"({"classes": {"a": {"children": [{"name": "p", "picture": "nope.png"}]}}})",
       "missing picture nope.png"},
      {R"({"classes": {"a": {"type": "bitmap", "file": "nope.png"}}})", "missing picture nope.png"},
      {R"({"classes": {"a": {"frames": 3, "labels": {"x": 4}}}})", "label \"x\" on frame 4"},
      {R"({"classes": {"a": {"frames": 3, "children": [{"name": "s", "frames": [2, 5], "shape": []}]}}})",
       "frames 2..5 outside 1..3"},
      {R"({"classes": {"a": {"children": [{"class": "b"}]}, "b": {"children": [{"class": "a"}]}}})",
       "contains itself"},
      {R"({"classes": {"a": {"type": "movie"}}})", "unknown type"},
      {R"({"classes": {"a": {"frames": "many"}}})", "bad value"},
      {R"({"classes": {"a": {"children": [{"shape": [{"rect": [1, 2]}]}]}}})", "wants 4 numbers"},
      {R"({"classes": {"a": {"children": [{"name": "odd"}]}}})", "wants one of"},
      {R"({"classes": {"a": {"type": "sound", "file": "gone.mp3"}}})", "missing sound gone.mp3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives every case its own folder, bad0, bad1 and so on, which also makes the path
    // expected in the message unique.
    std::string dir = library("bad" + std::to_string(n++), c.json);
    auto r = registry.load_library(dir);
    // Stops the test if a load succeeds, because the error read below exists only on failure.
    ASSERT_FALSE(r) << c.json;
    EXPECT_NE(std::string::npos, r.error().text.find(dir + "/library.json")) << r.error().text;
    EXPECT_NE(std::string::npos, r.error().text.find(c.problem)) << r.error().text;
  }
  // A failed load registers nothing, not even under the folder's name.
  EXPECT_TRUE(registry.libraries().empty());
  // This folder was never made, so the failure is about reading the file and not about its
  // contents.
  auto none = registry.load_library((root / "absent").string());
  ASSERT_FALSE(none);
  EXPECT_NE(std::string::npos, none.error().text.find("cannot be read"));
}
