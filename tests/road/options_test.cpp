/*
 * Checks how command-line arguments and environment variables become settings, and how those
 * settle between a window and a headless run. Each test hands parse_options a lookup built from a
 * map, and the result carries either settings or an error text. The mode test passes the settings
 * on to effective_mode with the same lookup, since the display variables count there too.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <map>

#include "app/misc_package/ui_links.h"
#include "build_paths.h"

using namespace cli;

namespace {

// The lambda keeps its own copy of the map, so the lookup stays valid after the argument is gone.
// An absent name gives nullopt but a variable set to nothing gives "", a difference the empty
// DISPLAY check needs.
EnvLookup fake_env(std::map<std::string, std::string> vars) {
  return [vars](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(Options, DefaultsFollowTheEnvironment) {
  auto env = fake_env({{"HOME", "/home/kid"}});
  auto p = parse_options({}, env);
  ASSERT_TRUE(p.settings) << p.error;
  EXPECT_EQ("/home/kid/.local/share/lendora", p.settings->storage_dir);
  EXPECT_EQ(build_paths::install, p.settings->install_dir);
  EXPECT_EQ(build_paths::assets, p.settings->assets_dir);
  EXPECT_EQ(1024, p.settings->screen_width);
  EXPECT_EQ(768, p.settings->screen_height);
  EXPECT_EQ(DeviceKind::android, p.settings->device);
  // With both set, XDG_DATA_HOME wins over HOME and takes no .local/share part: /x becomes
  // /x/lendora.
  EXPECT_EQ("/x/lendora", default_storage_dir(fake_env({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})));
}

TEST(Options, EveryOptionIsRead) {
  // --install=/i is joined to its value while the others take the next argument, so both spellings
  // are covered.
  auto p = parse_options({"--headless", "--storage", "/s",       "--install=/i",
                          "--assets",   "/a",        "--server", "http://127.0.0.1:9/a/",
                          "--device",   "ios",       "--screen", "2048x1536",
                          "--script",   "a.script",  "--shots",  "out",
                          "--seed",     "42",        "--trace",  "t.log"},
                         fake_env({}));
  ASSERT_TRUE(p.settings) << p.error;
  const Settings& s = *p.settings;
  EXPECT_EQ(RunMode::headless, s.mode);
  EXPECT_EQ("/s", s.storage_dir);
  EXPECT_EQ("/i", s.install_dir);
  EXPECT_EQ("/a", s.assets_dir);
  EXPECT_EQ("http://127.0.0.1:9/a/", s.server_url);
  EXPECT_EQ(DeviceKind::ios, s.device);
  EXPECT_EQ(2048, s.screen_width);
  EXPECT_EQ(1536, s.screen_height);
  EXPECT_EQ("a.script", s.script_file);
  EXPECT_EQ("out", s.shots_dir);
  EXPECT_EQ(42u, s.seed);
  EXPECT_EQ("t.log", s.trace_file);
}

TEST(Options, WrongCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // "12abc" starts with digits, so a parser that stops at the first bad character would fail here.
  // "--storage=" has a value, but an empty one, unlike "--screen" with none at all.
  std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"}, {{"--screen"}, "--screen needs a value"},
      {{"--screen", "1024"}, "WIDTHxHEIGHT"},    {{"--screen", "0x768"}, "WIDTHxHEIGHT"},
      {{"--screen", "10x-5"}, "WIDTHxHEIGHT"},   {{"--device", "phone"}, "android or ios"},
      {{"--seed", "12abc"}, "whole number"},     {{"--window", "--headless"}, "exclude each other"},
      {{"--help=yes"}, "takes no value"},        {{"--server", "nowhere"}, "address"},
      {{"--storage="}, "needs a folder"},
  };
  for (const auto& c : cases) {
    auto p = parse_options(c.args, fake_env({}));
    EXPECT_FALSE(p.settings) << c.args[0];
    EXPECT_NE(std::string::npos, p.error.find(c.fragment)) << p.error;
  }
}

TEST(Options, ModeDependsOnDisplayAndScript) {
  auto with_display = fake_env({{"DISPLAY", ":0"}});
  auto without = fake_env({});
  auto mode = [](std::vector<std::string> args, const EnvLookup& env) {
    // Dereferences the settings unchecked, so pass only arguments that parse.
    return effective_mode(*parse_options(args, env).settings, env);
  };
  EXPECT_EQ(RunMode::window, mode({}, with_display));
  EXPECT_EQ(RunMode::headless, mode({}, without));
  // A script alone means headless even with a display; an explicit --window overrides both the
  // script and a missing display.
  EXPECT_EQ(RunMode::headless, mode({"--script", "x"}, with_display));
  EXPECT_EQ(RunMode::window, mode({"--script", "x", "--window"}, with_display));
  EXPECT_EQ(RunMode::window, mode({"--window"}, without));
  EXPECT_TRUE(display_available(fake_env({{"WAYLAND_DISPLAY", "wayland-0"}})));
  EXPECT_FALSE(display_available(fake_env({{"DISPLAY", ""}})));
}
