/*
 * Checks the path of a phonics story from its XML to what the reader shows and lights. Parsing
 * gives page records in document order, and word_at finds a word in them by page, sentence and
 * word index. story_html writes those same three numbers into each word's link, and parse_link
 * reads them back from a tapped one. The hyphens in a stored word mark its parts: they are dropped
 * for display and used by glow_ranges to choose the letters to light.
 */
#include "app/reader_package/phonics_package/phonics_story.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace {

using lendora::statics;
namespace story = lendora::phonics_story;

// Text that does not parse fails the test and yields an empty document, so the caller never
// dereferences an empty optional.
platform::xml::Document doc_of(const std::string& text) {
  auto doc = platform::xml::Document::parse(text);
  EXPECT_TRUE(doc) << text;
  return doc ? *doc : platform::xml::Document();
}

TEST(PhonicsStory, ParseKeepsEveryPageTypeItsKeysAndTheFirstStoryPage) {
  auto parsed = story::parse(doc_of(R"(<story>
    <page type="EMPTY" id="0" vo="x"/>
    <page type="TITLE" id="1" vo="title"/>
    <page type="SUB_TITLE" id="2" vo="sub"><clickable type="clickableVoice" vo="a" id="7"/><clickable type="clickableDumb" vo="b" id="7"/></page>
    <page type="STORY" id="3" vo="s1" decos="d" color="0xFF8800">
      <sentence id="0" vo="sv"><word id="0" vo="p_c-p_a-p_t-cat" capLock="0" type="whole">c-a-t</word>
      <word id="1" type="spart" glow="0,1.2" vo="x-y-z">sh-e</word><word type="whole" glow="9">it</word></sentence>
    </page>
    <page type="STORY" id="4"/>
    <page type="INTERACTIVE" id="5" vo="i"/>
    <page type="ODD" id="6" vo="odd"/>
  </story>)"));
  ASSERT_EQ(7u, parsed.pages.size());
  // Pages 3 and 4 are both STORY; the index of the earlier one is kept.
  EXPECT_EQ(3, parsed.first_story);
  const auto& pages = parsed.pages;
  EXPECT_EQ("EMPTY", pages[0]->get(statics::PAGE_TYPE).text());
  // The EMPTY page has a vo in the XML, but it is not carried over.
  EXPECT_FALSE(pages[0]->has(statics::PAGE_VO));
  EXPECT_EQ("title", pages[1]->get(statics::PAGE_VO).text());
  auto hotspots = pages[2]->get(statics::PAGE_CLICKABLE).array();
  ASSERT_EQ(2u, hotspots->size());  // the same id twice: still two hotspots
  EXPECT_EQ("clickableDumb", (*hotspots)[1].record()->get(statics::CLICKABLE_TYPE).text());
  EXPECT_EQ("b", (*hotspots)[1].record()->get(statics::CLICKABLE_VO).text());
  // Colours are stored as numbers: 0xFF8800 is 255 * 65536 + 136 * 256 = 16746496.
  EXPECT_EQ(16746496.0, pages[3]->get(statics::PAGE_DECOSCOLOR).number());
  EXPECT_EQ("d", pages[3]->get(statics::PAGE_TEXTDECOS).text());
  auto cat = story::word_at(pages, 3, 0, 0);
  ASSERT_TRUE(cat);
  EXPECT_EQ("c-a-t", cat->get(statics::WORD_TEXT).text());
  EXPECT_EQ("p_c-p_a-p_t-cat", cat->get(statics::WORD_VO).text());
  EXPECT_EQ("0", cat->get(statics::WORD_CAPS).text());
  EXPECT_FALSE(cat->has(statics::WORD_SPECIALPARTS));
  EXPECT_EQ("0,1.2", story::word_at(pages, 3, 0, 1)->get(statics::WORD_SPECIALPARTS).text());
  EXPECT_FALSE(story::word_at(pages, 3, 0, 2)->has(statics::WORD_SPECIALPARTS));  // glow only for "spart"
  EXPECT_EQ("", story::word_at(pages, 3, 0, 2)->get(statics::WORD_CAPS).text());  // missing reads as empty
  // A STORY page without content still gets an empty sentence array and colour 0, so both keys can
  // be read without a check.
  EXPECT_TRUE(pages[4]->get(statics::PAGE_SENTENCES).array()->empty());
  EXPECT_EQ(0.0, pages[4]->get(statics::PAGE_DECOSCOLOR).number());
  EXPECT_TRUE(pages[5]->get(statics::PAGE_CLICKABLE).array()->empty());
  EXPECT_EQ(2u, pages[6]->size());  // another type: its type and index only
  // A sentence or page index past the end gives no word instead of failing.
  EXPECT_FALSE(story::word_at(pages, 3, 1, 0));
  EXPECT_FALSE(story::word_at(pages, 9, 0, 0));
  // -1 stands for a story with no STORY page, so it must be tested before it is used as an index.
  EXPECT_EQ(-1, story::parse(doc_of("<s><page type=\"TITLE\"/></s>")).first_story);
}

TEST(PhonicsStory, CaseRulesAndColours) {
  struct Caps {
    const char* rule;
    const char* shown;
  };
  // Rule "0" lowers every letter, "1" raises the first and leaves the others as they are, hence
  // CAt, and anything else, even an empty rule, raises them all.
  for (const Caps& c : {Caps{"0", "cat"}, {"1", "CAt"}, {"2", "CAT"}, {"", "CAT"}, {"x", "CAT"}})
    EXPECT_EQ(c.shown, story::apply_case("cAt", c.rule)) << c.rule;
  EXPECT_EQ("Mat", story::apply_case("mat", "1"));
  struct Colour {
    const char* text;
    uint32_t value;
  };
  // Text with 0x is read as hexadecimal and other digits as decimal: 16711680 is 255 * 65536, pure
  // red. Unreadable text, a leading # included, gives 0.
  for (const Colour& c :
       {Colour{"0xFF8800", 0xFF8800}, {"16711680", 0xFF0000}, {"", 0}, {"zz", 0}, {"#FF8800", 0}})
    EXPECT_EQ(c.value, story::colour_of(c.text)) << c.text;
}

platform::Array words(std::initializer_list<std::pair<const char*, const char*>> list) {
  platform::Array out;
  for (auto [text, caps] : list)
    out.push_back(platform::make_record({{statics::WORD_TEXT, text}, {statics::WORD_CAPS, caps}}));
  return out;
}

// Builds the expected anchor. The fixed 2 and 1 are the page and sentence that the tests here pass
// to story_html. The text is not escaped, so this suits plain words only.
std::string link(const std::string& text, const std::string& caps, int w, const std::string& shown) {
  return "<a href=\"event:" + text + "_" + caps + "_2_1_" + std::to_string(w) + "\">" + shown + "</a>";
}

// What a tap on a word's link hands back names the word as it is stored,
// whatever characters it holds, and the field shows it without its marks.
TEST(PhonicsStory, ALinkTappedInTheFieldNamesItsWordAsStored) {
  // These hold characters with a meaning in HTML or in attribute values, and whitespace that a
  // parser might fold. Each must survive the way into the href and back.
  for (std::string stored : {"Tom&J-o", "<a>", "say\"hi\"", "tab\tand\nline"}) {
    SCOPED_TRACE(stored);
    auto stage = std::make_shared<platform::Stage>();
    auto field = std::make_shared<platform::TextField>();
    field->set_width(600);
    field->set_multiline(true);
    field->set_html_text(story::story_html(words({{stored.c_str(), "0"}}), 2, 1, true));
    stage->add_child(field);
    EXPECT_EQ(story::without_marks(stored), field->text());
    std::vector<std::string> links;
    // The listener sits on the stage, so the link event has to bubble up from the field.
    stage->add_listener(platform::event::link, [&](platform::Event& e) { links.push_back(e.text); });
    const platform::TextRun& run = field->layout().runs.at(0);
    // A little right of the run's start and above its baseline, which lands inside the first
    // letter.
    stage->tap(run.x + 2, run.baseline - 3);
    ASSERT_EQ(1u, links.size());
    auto link = story::parse_link(links[0]);
    ASSERT_TRUE(link);
    EXPECT_EQ(stored, link->text);
  }
}

TEST(PhonicsStory, TheStoryTextRule) {
  // A single-line field begins with a space; punctuation sticks to the word before.
  EXPECT_EQ(" " + link("The", "1", 0, "The") + " " + link("c-a-t", "0", 1, "cat") + ".",
            story::story_html(words({{"The", "1"}, {"c-a-t", "0"}, {".", ""}}), 2, 1, false));
  // A multi-line field does not.
  EXPECT_EQ(link("The", "1", 0, "The") + " " + link("cat", "", 1, "cat"),
            story::story_html(words({{"The", "1"}, {"cat", ""}}), 2, 1, true));
  // "@" is a dash without spaces; a double quote opens, "'" closes.
  EXPECT_EQ("-" + link("up", "0", 1, "up") + "-" + link("go", "0", 3, "go"),
            story::story_html(words({{"@", "0"}, {"up", "0"}, {"@", "0"}, {"go", "0"}}), 2, 1, false));
  // Marks get no link but keep their place in the count, so Sam is word 3 after the quote, hi and
  // the closing mark. Both quote marks come out as a double quote, with the spaces outside the
  // quoted words.
  EXPECT_EQ("&quot;" + link("hi", "0", 1, "hi") + "&quot; " + link("Sam", "1", 3, "Sam") + " &quot;" +
                link("yes", "0", 5, "yes"),
            story::story_html(
                words({{"\"", "0"}, {"hi", "0"}, {"'", "0"}, {"Sam", "1"}, {"\"", "0"}, {"yes", "0"}}), 2, 1,
                false));
  EXPECT_EQ("&quot;", story::story_html(words({{"'", ""}}), 2, 1, false));
  // The number in the field's name is its sentence index, and the _mul ending makes it multi-line;
  // a name without a number has no sentence.
  EXPECT_EQ(std::optional<int>(1), story::sentence_of_field("text_1_var_mul"));
  EXPECT_TRUE(story::is_multiline_field("text_1_var_mul"));
  EXPECT_FALSE(story::is_multiline_field("text_1_var"));
  EXPECT_EQ(std::optional<int>(0), story::sentence_of_field("text_0_var"));
  EXPECT_FALSE(story::sentence_of_field("text_x_var"));
}

TEST(PhonicsStory, LinksWithFiveParts) {
  auto l = story::parse_link("c-a-t_0_2_1_3");
  ASSERT_TRUE(l);
  EXPECT_EQ("c-a-t", l->text);
  EXPECT_EQ("0", l->caps);
  EXPECT_EQ(2, l->page);
  EXPECT_EQ(1, l->sentence);
  EXPECT_EQ(3, l->word);
  EXPECT_TRUE(story::parse_link("cat__2_1_3"));  // an empty case rule
  // Refused in turn: an underscore in the word, which makes six parts, a missing part, a page that
  // is no number, and a negative page.
  for (const char* bad : {"my_cat_0_2_1_3", "cat_0_2_1", "cat_0_x_1_3", "cat_0_-1_1_3"})
    EXPECT_FALSE(story::parse_link(bad)) << bad;
}

// Ranges are a first letter and the one after the last. In banana the fifth part, n, is searched
// from the first a at 1, so it lights 2 to 3 again.
TEST(PhonicsStory, WhatEachPartLights) {
  using R = std::vector<story::Range>;
  // Collects the ranges for every part of the marked word in turn, one entry per part, so an empty
  // entry means that nothing lights.
  auto each = [](std::string_view type, std::string_view shown, const std::string& marked,
                 std::string_view special) {
    std::vector<R> out;
    auto parts = story::split(marked, '-');
    for (int k = 0; k < static_cast<int>(parts.size()); ++k)
      out.push_back(story::glow_ranges(type, shown, parts, special, k));
    return out;
  };
  EXPECT_EQ((std::vector<R>{{{0, 1}}, {{1, 2}}, {{2, 3}}}), each("whole", "cat", "c-a-t", ""));
  // The search for each part starts at the first place of the part before it.
  EXPECT_EQ((std::vector<R>{{{0, 1}}, {{1, 2}}, {{2, 3}}, {{3, 4}}, {{2, 3}}, {{3, 4}}}),
            each("whole", "banana", "b-a-n-a-n-a", ""));
  EXPECT_EQ((std::vector<R>{{{0, 2}}, {{2, 3}}, {{3, 4}}}), each("", "SHIP", "sh-i-p", ""));  // case ignored
  // For "spart" the special text lists letter places, with a dot between parts: part 0 lights
  // letters 0 and 1, part 1 lights letter 2, and part 2 has no entry and lights nothing.
  EXPECT_EQ((std::vector<R>{{{0, 1}, {1, 2}}, {{2, 3}}, {}}), each("spart", "SHIP", "sh-i-p", "0,1.2"));
  EXPECT_EQ((std::vector<R>{{{0, 3}}}), each("whole", "Cat", "cat", ""));
  EXPECT_EQ((std::vector<R>{{}}), each("puncu", "!", "!", ""));
}

}  // namespace
