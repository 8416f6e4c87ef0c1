/*
 * Checks the script language in two layers: object paths on their own, then whole scripts whose
 * commands carry those paths, points and texts. Accepted input is compared field by field with the
 * parsed result, while refused input must give no result and an error text. Nothing is run here,
 * so no session or screen is needed.
 */
#include "cli/script.h"

#include <gtest/gtest.h>

using namespace cli;

namespace {

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. On
// failure it hands back an empty Script, so the caller fails on its own size check instead of
// dereferencing a missing one.
Script parse_ok(std::string_view text) {
  auto p = parse_script(text, "t.script");
  EXPECT_TRUE(p.script) << p.error;
  return p.script ? *p.script : Script{};
}

}  // namespace

TEST(ObjectPath, StepsOfEveryKind) {
  auto p = parse_object_path("/menu/card[2]/@zov_ui.book_icon/@icon[1]/#3");
  ASSERT_TRUE(p);
  // The leading slash adds no step. A name without brackets has 0 as its last field; for "#3" that
  // field holds the index and the name stays empty.
  std::vector<PathStep> expected = {{PathStep::Kind::name, "menu", 0},
                                    {PathStep::Kind::name, "card", 2},
                                    {PathStep::Kind::class_name, "zov_ui.book_icon", 0},
                                    {PathStep::Kind::class_name, "icon", 1},
                                    {PathStep::Kind::index, "", 3}};
  EXPECT_EQ(expected, p->steps);
  // An empty path is valid and has no steps, unlike the empty step inside "a//b".
  EXPECT_TRUE(parse_object_path("")->steps.empty());
  for (auto bad : {"a//b", "a/", "#x", "card[", "card[-1]", "@", "[2]"}) {
    auto parsed = parse_object_path(bad);
    ASSERT_FALSE(parsed) << bad;
    EXPECT_FALSE(parsed.error().text.empty()) << bad;
  }
}

TEST(Script, ParsesEveryCommand) {
  // The checks below pick commands by position, so a line inserted here shifts every later index.
  Script s = parse_ok(
      "# a comment\n"
      "wait 1500\n"
      "tap menu/play\n"
      "tap 10 20.5\n"
      "press 1 2\n"
      "move card\n"
      "release\n"
      "drag card[1] to 300 400\n"
      "swipe up\n"
      "type  hello world \n"
      "type \"  two  spaces\"\n"
      "key Enter\n"
      "tilt 0.5 -0.25\n"
      "touches 2 at 10 10 50 50\n"
      "touches 3 at 100 100\n"
      "shot after_login\n"
      "expect menu frame open visible text \"Hi \\\"you\\\"\"\n"
      "expect popup absent\n"
      "trace \"step two\"\n"
      "say words/cat.wav\n");
  // Twenty lines give 19 commands, as the comment yields none. ASSERT stops the test before a
  // short list is indexed out of range.
  ASSERT_EQ(19u, s.commands.size());
  const auto& c = s.commands;
  EXPECT_EQ(Op::wait, c[0].op);
  EXPECT_EQ(1500, c[0].ms);
  // Lines count from 1 and include the comment.
  EXPECT_EQ(2, c[0].line);
  EXPECT_EQ("menu/play", c[1].target->path->text);
  EXPECT_FALSE(c[2].target->path);
  EXPECT_EQ((Point{10, 20.5}), c[2].target->point);
  EXPECT_EQ(Op::move, c[4].op);
  EXPECT_FALSE(c[5].target);
  EXPECT_EQ(1, c[6].target->path->steps[0].nth);
  EXPECT_EQ((Point{300, 400}), c[6].to);
  EXPECT_EQ(SwipeDirection::up, c[7].direction);
  // Unquoted text loses its outer spaces; quotes keep them.
  EXPECT_EQ("hello world", c[8].text);
  EXPECT_EQ("  two  spaces", c[9].text);
  EXPECT_EQ("Enter", c[10].text);
  EXPECT_EQ((Point{0.5, -0.25}), c[11].tilt);
  EXPECT_EQ((std::vector<Point>{{10, 10}, {50, 50}}), c[12].touches);
  // A single point is spread into a row centred on it, 60 apart: 100 - 60, 100, 100 + 60, with y
  // unchanged.
  EXPECT_EQ((std::vector<Point>{{40, 100}, {100, 100}, {160, 100}}), c[13].touches);
  EXPECT_EQ("after_login", c[14].text);
  EXPECT_EQ("open", *c[15].frame);
  EXPECT_EQ(true, *c[15].visible);
  EXPECT_EQ("Hi \"you\"", *c[15].expected_text);
  EXPECT_TRUE(c[16].absent);
  EXPECT_EQ("step two", c[17].text);
  EXPECT_EQ(Op::say, c[18].op);
  EXPECT_EQ("words/cat.wav", c[18].text);
}

TEST(Script, RefusedLinesNameTheirLine) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  // The first case shows that blank lines count and that one bad line refuses the whole script,
  // even after a valid "wait 10".
  std::vector<Case> cases = {
      {"wait 10\n\nfly away\n", "t.script:3: unknown command 'fly'"},
      {"wait soon", "t.script:1: wait takes milliseconds"},
      {"wait -5", "wait takes milliseconds"},
      {"tap", "expected an object path or X Y"},
      {"tap 10", "expected two numbers"},
      {"tap a b", "tap takes one object path or X Y"},
      {"drag card 1 2", "drag takes PATH (or X Y) to X Y"},
      {"swipe sideways", "not 'sideways'"},
      {"type", "type needs text"},
      {"trace \"open", "a quote is not closed"},
      {"tilt 1", "tilt takes X Y"},
      {"touches 3 at 1 1 2 2", "one point or N points"},
      {"touches 0 at 1 1", "touches takes N at"},
      {"expect", "expect takes an object path"},
      {"expect a//b", "bad object path 'a//b'"},
      {"expect a colour red", "'colour' is not one of them"},
      {"expect a absent visible", "nothing else to check"},
      {"shot ../x", "without folders"},
  };
  for (const auto& c : cases) {
    auto p = parse_script(c.text, "t.script");
    EXPECT_FALSE(p.script) << c.text;
    EXPECT_NE(std::string::npos, p.error.find(c.fragment)) << c.text << " -> " << p.error;
  }
}
