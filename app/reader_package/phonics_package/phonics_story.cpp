/*
 * Turns the story's XML into page records and answers what the reader asks of them: the HTML of a
 * sentence, the word a link names, the characters to light. story_html writes the link text that
 * parse_link reads back, and its three numbers are places in the lists that parse built, which
 * word_at then walks. No state is kept between calls.
 */
#include "app/reader_package/phonics_package/phonics_story.h"

#include <cctype>

#include "app/misc_package/statics.h"
#include "platform/display/utf8.h"

namespace lendora::phonics_story {
namespace {

using platform::make_array;
using platform::make_record;
using platform::RecordRef;

// Changes ASCII letters and passes other characters through, so an accented letter keeps its case
// and matches only itself.
char32_t lower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}
char32_t upper(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The first place of `part` in `text` at or after `from`, case ignored; -1 when none.
int find_ci(const std::u32string& text, const std::u32string& part, int from) {
  // An empty part is found at `from` itself, as long as that lies within the text.
  if (part.empty()) return from <= static_cast<int>(text.size()) ? from : -1;
  // The bound is written as a sum: text.size() - part.size() would wrap round for a part longer
  // than the text.
  for (size_t i = static_cast<size_t>(std::max(from, 0)); i + part.size() <= text.size(); ++i) {
    size_t j = 0;
    while (j < part.size() && lower(text[i + j]) == lower(part[j])) ++j;
    if (j == part.size()) return static_cast<int>(i);
  }
  return -1;
}

bool begins_as_word(std::string_view text) {
  if (text.empty()) return false;
  // isalnum is defined for unsigned char values, and a byte of a multi-byte character may be
  // negative as plain char.
  unsigned char c = static_cast<unsigned char>(text[0]);
  return std::isalnum(c) || c == ' ';
}

std::string text_of(const platform::Value& record, const std::string& key) {
  auto r = record.record();
  return r ? r->get(key).text() : "";
}

// A record of every `child` element, each made by `fill`.
template <class Fill>
platform::ArrayRef list_of(const platform::xml::Node& parent, std::string_view child, Fill fill) {
  auto list = make_array();
  for (const auto& node : parent.elements(child)) {
    auto record = make_record();
    fill(*record, node);
    list->push_back(record);
  }
  return list;
}

}  // namespace

Story parse(const platform::xml::Document& doc) {
  Story story;
  // Counts each page element whatever its type, so first_story is a place in `pages`.
  int p = 0;
  for (const auto& page : doc.root().elements("page")) {
    auto record = make_record();
    std::string type = page.attr("type");
    record->set(statics::PAGE_TYPE, type);
    // The id is kept as text; lookups in this code go by place in the list, not by this value.
    record->set(statics::PAGE_INDEX, page.attr("id"));
    if (type == statics::PAGE_TYPE_TITLE) {
      record->set(statics::PAGE_VO, page.attr("vo"));
    } else if (type == statics::PAGE_TYPE_SUB_TITLE || type == statics::PAGE_TYPE_INTERACTIVE) {
      record->set(statics::PAGE_VO, page.attr("vo"));
      record->set(statics::PAGE_CLICKABLE, list_of(page, "clickable", [](platform::Record& c, const auto& n) {
                    c.set(statics::CLICKABLE_TYPE, n.attr("type"));
                    c.set(statics::CLICKABLE_VO, n.attr("vo"));
                    c.set(statics::CLICKABLE_INDEX, n.attr("id"));
                  }));
    } else if (type == statics::PAGE_TYPE_STORY) {
      if (story.first_story < 0) story.first_story = p;
      record->set(statics::PAGE_VO, page.attr("vo"));
      record->set(statics::PAGE_TEXTDECOS, page.attr("decos"));
      // A double holds 32 bits exactly, so the reader can cast the colour back without loss.
      record->set(statics::PAGE_DECOSCOLOR, static_cast<double>(colour_of(page.attr("color"))));
      record->set(statics::PAGE_SENTENCES, list_of(page, "sentence", [](platform::Record& s, const auto& n) {
                    s.set(statics::SENTENCE_INDEX, n.attr("id"));
                    s.set(statics::SENTENCE_VO, n.attr("vo"));
                    s.set(statics::SENTENCE_WORDS, list_of(n, "word", [](platform::Record& w, const auto& e) {
                            std::string word_type = e.attr("type");
                            w.set(statics::WORD_INDEX, e.attr("id"));
                            // Still text at this point: sound names joined by "-". The reader
                            // loads each name and puts an array of sounds under the same key.
                            w.set(statics::WORD_VO, e.attr("vo"));
                            w.set(statics::WORD_CAPS, e.attr("capLock"));
                            w.set(statics::WORD_TYPE, word_type);
                            w.set(statics::WORD_TEXT, e.text());
                            if (word_type == statics::WORD_TYPE_SPART)
                              w.set(statics::WORD_SPECIALPARTS, e.attr("glow"));
                          }));
                  }));
    }
    story.pages.push_back(record);
    ++p;
  }
  return story;
}

uint32_t colour_of(std::string_view text) {
  // "0xFF0000" gives 16711680. The cast below turns a negative whole number into its unsigned
  // 32-bit pattern.
  double n = platform::to_number(text);
  return static_cast<uint32_t>(platform::to_int(n));
}

std::string apply_case(std::string_view text, std::string_view caps) {
  // Empty caps give a number that equals neither constant, so they end in the capitals branch.
  double rule = platform::parse_int(caps);
  std::u32string chars = platform::utf8_to_u32(text);
  if (rule == statics::CAPS_TYPE_NONE) {
    for (auto& c : chars) c = lower(c);
  } else if (rule == statics::CAPS_TYPE_FIRST) {
    // The rest of the word stays as stored; it is not made small.
    if (!chars.empty()) chars[0] = upper(chars[0]);
  } else {
    for (auto& c : chars) c = upper(c);
  }
  return platform::u32_to_utf8(chars);
}

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    // "c-a-t" gives three parts, and a separator at the end gives an empty last one: "a-" is "a"
    // and "".
    size_t at = text.find(sep, start);
    parts.emplace_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string without_marks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '-') out += c;
  return out;
}

std::string story_html(const platform::Array& words, int page, int sentence, bool multiline) {
  std::string html;
  // Escaped as attribute text: safe in the link's address and in its text.
  auto escape = [](std::string_view text) { return platform::xml::escape(text, true); };
  // The event keeps the "-" marks, which the pop-up needs to find the parts, while the visible
  // text drops them. Word 3 of sentence 0 on page 2, stored as "c-at" with caps 1, shows "cat" and
  // carries c-at_1_2_0_3.
  auto link = [&](const std::string& stored, const std::string& caps, size_t w) {
    std::string event = stored + "_" + caps + "_" + std::to_string(page) + "_" + std::to_string(sentence) +
                        "_" + std::to_string(w);
    html += "<a href=\"event:" + escape(event) + "\">" + escape(without_marks(stored)) + "</a>";
  };
  for (size_t w = 0; w < words.size(); ++w) {
    std::string stored = text_of(words[w], statics::WORD_TEXT);
    std::string caps = text_of(words[w], statics::WORD_CAPS);
    std::string shown = without_marks(stored);
    if (w == 0) {
      if (shown == "@") {
        html += "-";
      } else if (shown == "\"" || shown == "'") {
        html += "&quot;";
      } else {
        if (!multiline) html += " ";
        link(stored, caps, w);
      }
    } else if (begins_as_word(stored)) {
      // The space belongs to the word after it. The token " brings its own space and takes none
      // behind it, while ' is the reverse, so the tokens He, said, ", Hi, ' read as: He said "Hi".
      std::string before = text_of(words[w - 1], statics::WORD_TEXT);
      if (before != "\"" && before != "@") html += " ";
      link(stored, caps, w);
    } else if (stored == "@") {
      html += "-";
    } else if (stored == "\"") {
      html += " &quot;";
    } else if (stored == "'") {
      html += "&quot;";
    } else {
      html += escape(stored);
    }
  }
  return html;
}

std::optional<int> sentence_of_field(std::string_view name) {
  std::string rest(name);
  // "text_3_var_mul" loses "text_" and then "_var"; from the "3_mul" that is left, 3 is read.
  if (auto at = rest.find("text_"); at != std::string::npos) rest.erase(at, 5);
  if (auto at = rest.find("_var"); at != std::string::npos) rest.erase(at, 4);
  double n = platform::parse_int(rest);
  if (platform::is_nan(n)) return std::nullopt;
  return static_cast<int>(n);
}

bool is_multiline_field(std::string_view name) {
  // "text_3_var_mul" splits into text, 3, var and mul, so the mark is the fourth part.
  auto parts = split(name, '_');
  return parts.size() > 3 && parts[3] == "mul";
}

std::optional<Link> parse_link(std::string_view link_text) {
  auto parts = split(link_text, '_');
  // Empty caps still count as a part, so a word without a case rule keeps its five.
  if (parts.size() != 5) return std::nullopt;
  Link link{parts[0], parts[1]};
  int* fields[] = {&link.page, &link.sentence, &link.word};
  for (int i = 0; i < 3; ++i) {
    double n = platform::parse_int(parts[i + 2]);
    // The upper limit keeps the number well within an int before the cast.
    if (platform::is_nan(n) || n < 0 || n > 1e6) return std::nullopt;
    *fields[i] = static_cast<int>(n);
  }
  return link;
}

RecordRef word_at(const std::vector<RecordRef>& pages, int p, int s, int w) {
  // Negative and too large places give nullptr, so the numbers of a link can be passed on without
  // a check beforehand.
  auto item = [](const platform::ArrayRef& list, int i) -> RecordRef {
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(i)].record();
  };
  if (p < 0 || static_cast<size_t>(p) >= pages.size() || !pages[static_cast<size_t>(p)]) return nullptr;
  auto sentence = item(pages[static_cast<size_t>(p)]->get(statics::PAGE_SENTENCES).array(), s);
  return sentence ? item(sentence->get(statics::SENTENCE_WORDS).array(), w) : nullptr;
}

std::vector<Range> glow_ranges(std::string_view type, std::string_view shown,
                               const std::vector<std::string>& parts, std::string_view special, int k) {
  std::vector<Range> lit;
  if (type == statics::WORD_TYPE_PUNCU || k < 0) return lit;
  // Ranges count characters, not UTF-8 bytes; with bytes, a letter outside ASCII would shift the
  // places after it.
  int length = static_cast<int>(platform::utf8_to_u32(shown).size());
  if (type == statics::WORD_TYPE_SPART) {
    // Groups are parted by "." and places by ",". For "cake" with "0.1,3.2", part 1 lights the a
    // and the e: [1, 2) and [3, 4).
    auto groups = split(special, '.');
    // A part without a glow group lights nothing.
    if (static_cast<size_t>(k) >= groups.size()) return lit;
    for (const auto& place : split(groups[static_cast<size_t>(k)], ',')) {
      double n = platform::parse_int(place);
      if (!platform::is_nan(n) && n >= 0 && n < length)
        lit.push_back({static_cast<int>(n), static_cast<int>(n) + 1});
    }
    return lit;
  }
  if (static_cast<size_t>(k) >= parts.size()) return lit;
  std::u32string text = platform::utf8_to_u32(shown);
  // The place of the part before keeps an earlier look-alike from being lit. In "t-e-n-t", part 3
  // starts its search at the n, place 2, and finds the t at 3, not the one at 0. Case is ignored
  // because `shown` may have been through apply_case while the parts are as stored.
  int from = k == 0 ? 0 : find_ci(text, platform::utf8_to_u32(parts[static_cast<size_t>(k) - 1]), 0);
  std::u32string part = platform::utf8_to_u32(parts[static_cast<size_t>(k)]);
  // A part before that is not found starts the search at the beginning.
  int begin = find_ci(text, part, std::max(from, 0));
  // An empty part, as in "a--b", is found by the search but has no characters to light.
  if (begin >= 0 && !part.empty()) lit.push_back({begin, begin + static_cast<int>(part.size())});
  return lit;
}

}  // namespace lendora::phonics_story
