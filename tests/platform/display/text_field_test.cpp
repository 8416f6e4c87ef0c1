/*
 * Checks how a text field measures, wraps, formats, parses and accepts text. Most tests set
 * properties and a text, then read the result back through the text, the formats of character
 * ranges, or the layout with its lines and runs. The link and typing tests put the field on a
 * stage, since taps, focus and keys reach it from there. Widths are compared to within a
 * thousandth, so they hold only for the fonts found in the font directory.
 */
#include "platform/display/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/font.h"
#include "platform/display/stage.h"

using namespace platform;

TEST(TextMetrics, FixedNumbersFromTheBundledFonts) {
  EXPECT_NE(std::string::npos, font_directory().find("fonts")) << font_directory();
  TextField t;
  t.set_text("Hello world");
  EXPECT_NEAR(67.2715, t.text_width(), 1e-3);
  EXPECT_NEAR(13.9688, t.text_height(), 1e-3);
  TextFormat big;
  big.size = 20;
  big.bold = true;
  t.set_default_text_format(big);
  t.set_text("Hello world");
  EXPECT_NEAR(127.9688, t.text_width(), 1e-3);
  EXPECT_NEAR(23.2812, t.text_height(), 1e-3);
}

TEST(TextMetrics, WordWrapBreaksAtSpacesAndLinesStack) {
  TextField t;
  t.set_word_wrap(true);
  t.set_multiline(true);
  t.set_width(60);
  t.set_text("the cat sat on the mat");
  ASSERT_EQ(3, t.num_lines());
  // Character 8 is the "s" of "sat": the space at the break counts as part of the line before it.
  EXPECT_EQ(8u, t.layout().lines[1].first);
  // The text width is that of the widest line, not the sum, while the height is three line
  // heights.
  EXPECT_NEAR(47.2559, t.text_width(), 1e-3);
  EXPECT_NEAR(3 * 13.9688, t.text_height(), 1e-3);
  t.set_word_wrap(false);
  // A carriage return with its line feed is one break, so this makes three lines and not four.
  t.set_text("one\ntwo\r\nthree");
  EXPECT_EQ(3, t.num_lines());
}

TEST(TextMetrics, AutoSizeAndAlignment) {
  TextField t;
  t.set_x(100);
  t.set_auto_size(AutoSize::center);
  t.set_text("Hello world");
  EXPECT_NEAR(67.2715 + 4, t.width(), 1e-3);
  EXPECT_NEAR(13.9688 + 4, t.height(), 1e-3);
  // The width goes from 100 to 71.2715, and half of the 28.7285 lost is added on the left, so x
  // becomes about 114.364.
  EXPECT_NEAR(100 - (71.2715 - 100) / 2, t.x(), 1e-3);  // grew about its centre

  TextField c;
  c.set_width(200);
  TextFormat centred;
  centred.align = TextAlign::center;
  c.set_default_text_format(centred);
  c.set_text("Hello world");
  // The 2 pixel gutter on each side leaves 196 of the 200, and half of what the text does not fill
  // goes before it: 2 + 64.364 = 66.364.
  EXPECT_NEAR(2 + (196 - 67.2715) / 2, c.layout().lines[0].x, 1e-3);
  EXPECT_DOUBLE_EQ(200, c.width());
}

TEST(TextFormats, RangesAndCommonFormat) {
  TextField t;
  t.set_text("red green");
  TextFormat red;
  red.color = 0xFF0000;
  t.set_text_format(red, 0, 3);
  EXPECT_EQ(0xFF0000u, t.text_format(0, 3).color.value());
  // Ranges exclude their end. A property that differs within the range comes back empty, here red
  // for three characters and the default for the rest.
  EXPECT_FALSE(t.text_format(0, 9).color.has_value());
  TextFormat bold;
  bold.bold = true;
  t.set_text_format(bold, 4);  // only the character at 4
  EXPECT_TRUE(*t.text_format(4, 5).bold);
  EXPECT_FALSE(*t.text_format(5, 6).bold);
  ASSERT_EQ(4u, t.layout().runs.size());  // "red", " ", "g", "reen"
  EXPECT_EQ("g", t.layout().runs[2].text);
  t.set_text("plain");  // new text takes the default format again
  EXPECT_EQ(0u, t.text_format().color.value());
}

TEST(TextHtml, TagsEntitiesAndLinks) {
  TextField t;
  t.set_html_text(
      "<p align=\"center\"><b>Big</b> &amp; <font color=\"#00FF00\" size=\"20\">green</font></p>"
      "<p><a href=\"event:cat\">cat</a><br>x &lt;y&gt;</p>");
  // Offsets below count characters of this plain text: an entity is one character, and the end of
  // a paragraph and a br are one newline each. So "green" is 6 to 11 and "cat" is 12 to 15.
  EXPECT_EQ("Big & green\ncat\nx <y>", t.text());
  EXPECT_TRUE(*t.text_format(0, 3).bold);
  EXPECT_EQ(0x00FF00u, *t.text_format(6, 11).color);
  EXPECT_EQ(20.0, *t.text_format(6, 11).size);
  EXPECT_EQ(TextAlign::center, *t.text_format(0, 1).align);
  EXPECT_EQ("event:cat", *t.text_format(12, 15).url);
  EXPECT_EQ(3, t.num_lines());
  TextField broken;
  // Bad markup is not an error: an unknown entity stays as written, and a tag cut off at the end
  // is dropped.
  broken.set_html_text("<b>unclosed <font size=\"x\">text &bogus; <i");
  EXPECT_EQ("unclosed text &bogus; ", broken.text());
}

TEST(TextHtml, ClickOnEventLinkSendsLinkEvent) {
  auto stage = std::make_shared<Stage>();
  auto t = std::make_shared<TextField>();
  t->set_width(300);
  t->set_html_text("go <a href=\"event:dog\">dog</a> <a href=\"http://x\">web</a>");
  stage->add_child(t);
  std::vector<std::string> links;
  stage->add_listener(event::link, [&](Event& e) { links.push_back(e.text); });
  // The runs are "go ", "dog", " " and "web". The field stands at the stage's origin, so layout
  // coordinates serve as tap positions.
  const TextRun& dog = t->layout().runs[1];
  ASSERT_EQ("dog", dog.text);
  stage->tap(dog.x + dog.width / 2, dog.baseline - 3);
  stage->tap(2 + 1, dog.baseline - 3);  // on "go"
  const TextRun& web = t->layout().runs[3];
  stage->tap(web.x + 2, web.baseline - 3);
  // Only an href that starts with "event:" sends a link event, and its text is what follows that
  // prefix.
  EXPECT_EQ(std::vector<std::string>{"dog"}, links);
}

TEST(TextInput, RestrictRules) {
  struct Case {
    const char* rule;
    const char* allowed;
    const char* refused;
  };
  // A hyphen makes a range, a caret switches to refusing what follows, and a backslash takes the
  // next character literally. A rule that opens with a caret starts from everything allowed; an
  // empty rule allows nothing.
  const Case cases[] = {
      {"a-zA-Z0-9", "aZ09", " -_!"},
      {"0-9", "0123456789", "a."},
      {"^0-9", "a .", "05"},
      {"a-z^q", "apz", "qA"},
      {"\\-\\^", "-^", "a"},
      {"A-Z a-z", "Q q", "1"},
      {"^\\^", "a", "^"},
      {"", "", "a"},
  };
  for (const Case& c : cases) {
    for (char32_t ch : utf8_to_u32(c.allowed))
      EXPECT_TRUE(restrict_allows(c.rule, ch)) << c.rule << " " << char(ch);
    for (char32_t ch : utf8_to_u32(c.refused))
      EXPECT_FALSE(restrict_allows(c.rule, ch)) << c.rule << " " << char(ch);
  }
}

TEST(TextInput, TypedTextFollowsRulesLimitsAndFocus) {
  auto stage = std::make_shared<Stage>();
  auto field = std::make_shared<TextField>();
  field->set_input(true);
  field->set_restrict("a-z");
  field->set_max_chars(5);
  stage->add_child(field);
  std::vector<std::string> log;
  field->add_listener(event::change, [&](Event&) { log.push_back("change:" + field->text()); });
  field->add_listener(event::focus_in, [&](Event&) { log.push_back("in"); });
  field->add_listener(event::focus_out, [&](Event&) { log.push_back("out"); });
  stage->type_text("ignored");  // nothing focused
  stage->tap(10, 10);           // focuses the field
  // The restriction drops "A", "1" and the newline, leaving "bcdefgh", and the limit of 5 cuts
  // that to "bcdef". The whole string gives one change event, not one for each character.
  stage->type_text("Ab1cdefgh\n");
  stage->key_backspace();
  stage->set_focus(nullptr);
  std::vector<std::string> expected{"in", "change:bcdef", "change:bcde", "out"};
  EXPECT_EQ(expected, log);

  field->set_display_as_password(true);
  // The mask is in the layout only; the text itself is unchanged.
  EXPECT_EQ("****", field->layout().runs[0].text);
  EXPECT_EQ("bcde", field->text());
}
