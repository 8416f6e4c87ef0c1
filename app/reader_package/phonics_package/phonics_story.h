// The rules of a phonics story: its page list read from the pack's
// reader_data.xml, the linked story text of a sentence, the pop-up's case
// rule, and which characters of a word light up for each of its parts.
// Pure functions over the page records, so that each rule is tested alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace lendora::phonics_story {

struct Story {
  // One record per page, in page order (page 0 is the cover).
  std::vector<platform::RecordRef> pages;
  // The first STORY page, -1 when the story has none.
  int first_story = -1;
};

// Reads every page element of the root, keyed by the statics record keys;
// values stay text except the page colour.
Story parse(const platform::xml::Document& doc);

// A page colour as a numeric literal (decimal, or "0x" and hex digits) to
// unsigned 32 bits; empty or unreadable: 0.
uint32_t colour_of(std::string_view text);

// The pop-up's case rule by the stored capLock text: 0 small letters, 1 the
// first character in capitals, anything else (empty included) all capitals.
std::string apply_case(std::string_view text, std::string_view caps);

// Splits at every `sep` (an empty text gives one empty part).
std::vector<std::string> split(std::string_view text, char sep);
// The text without its "-" part marks.
std::string without_marks(std::string_view text);

// The sentence's words as the field's HTML text: words that begin with a
// letter, digit or space (and any first word but the three tokens "@", a
// double quote, "'") are "event:" links whose event text is
// text_caps_page_sentence_word; punctuation is plain text attached to the
// word before it.
std::string story_html(const platform::Array& words, int page, int sentence, bool multiline);

// A field of the story clip that shows sentence s: the sentence number of
// its name ("text_" + s + "_var", "_mul" after it for a multi-line field);
// nullopt when the name holds none.
std::optional<int> sentence_of_field(std::string_view name);
bool is_multiline_field(std::string_view name);

// The word a link names: page, sentence and word from its five parts.
struct Link {
  std::string text;  // the stored word text, with its "-" marks
  std::string caps;
  int page = 0, sentence = 0, word = 0;
};
// nullopt when the link text does not have five parts with whole numbers.
std::optional<Link> parse_link(std::string_view link_text);

// The record of word w of sentence s of page p; nullptr when there is none.
platform::RecordRef word_at(const std::vector<platform::RecordRef>& pages, int p, int s, int w);

// The character ranges [begin, end) of `shown` lit for part k of a word.
// "spart" words light the positions of their k-th glow group; other words
// the first place of part k found at or after the first place of part k - 1
// (case ignored), so repeated letters light as the search finds them.
using Range = std::pair<int, int>;
std::vector<Range> glow_ranges(std::string_view type, std::string_view shown,
                               const std::vector<std::string>& parts, std::string_view special, int k);

}  // namespace lendora::phonics_story
