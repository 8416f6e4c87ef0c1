/*
 * Turns plain text or a small HTML subset into code points with one resolved format per character,
 * and lays them out into lines and drawable runs. Each text edit builds new character and format
 * vectors and hands them to replace(), which stores both together, drops the remembered HTML and
 * ends in changed(). changed() marks the text cache and the layout stale, then lets an auto-sized
 * field refit its box. Measuring, hit testing and caret placement go through layout(), which
 * rebuilds only when stale and also fills advances_. The Stage methods at the end route typing,
 * deletion and clicks to the focused field.
 */
#include "platform/display/text_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/display/font.h"
#include "platform/display/stage.h"
#include "platform/display/utf8.h"

namespace platform {
namespace {

constexpr double kGutter = 2;

bool is_break(char32_t c) {
  return c == U'\n' || c == U'\r';
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters because std::tolower is undefined for negative values, which
  // UTF-8 bytes become where char is signed. In the default C locale only ASCII letters change.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Accepts "#RRGGBB", "0xRRGGBB" or bare hex digits, and returns nullopt for anything else so that
// the caller keeps its current colour. Short forms are plain numbers and are not expanded: "#F00"
// gives 0x000F00.
std::optional<uint32_t> parse_color(std::string_view v) {
  std::string s(v);
  if (!s.empty() && s[0] == '#')
    s = s.substr(1);
  else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s = s.substr(2);
  if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(c); }))
    return std::nullopt;
  // Cannot throw: the check above left one to six hex digits, which always fit.
  return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

std::string color_text(uint32_t c) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "#";
  // Starts at the top nibble of the 24-bit value, so leading zeros are kept: 0x00FF00 becomes
  // "#00FF00".
  for (int shift = 20; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
  return out;
}

// Makes text fit both between tags and inside a double-quoted attribute, which is why the quote is
// escaped too; html_text() uses it for both.
std::string escape(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c == U'&')
      out += "&amp;";
    else if (c == U'<')
      out += "&lt;";
    else if (c == U'>')
      out += "&gt;";
    else if (c == U'"')
      out += "&quot;";
    else
      out += u32_to_utf8(std::u32string_view(&c, 1));
  }
  return out;
}

// Result of parse_html: formats[i] belongs to chars[i], so both vectors have the same length.
struct HtmlText {
  std::u32string chars;
  std::vector<CharFormat> formats;
};

// Declared ahead because decoded() needs it before its definition.
std::optional<char32_t> entity(std::string_view name);

// An attribute value with its character references read, as text's are.
std::string decoded(std::string_view v) {
  if (v.find('&') == std::string_view::npos) return std::string(v);
  std::string out;
  for (size_t i = 0; i < v.size();) {
    size_t semi = v[i] == '&' ? v.find(';', i) : std::string_view::npos;
    // At most nine characters may stand between "&" and ";". That covers the longest accepted
    // forms, such as "#x10FFFF" with eight, and keeps a stray ampersand from pairing with a
    // distant semicolon.
    if (semi != std::string_view::npos && semi - i <= 10)
      if (auto e = entity(v.substr(i + 1, semi - i - 1))) {
        out += u32_to_utf8(std::u32string(1, *e));
        i = semi + 1;
        continue;
      }
    // Reached for ordinary bytes and for an ampersand that starts no known reference; both are
    // copied as they are, so "a&b" stays "a&b".
    out += v[i++];
  }
  return out;
}

// Splits the inside of a tag, after its name, into lower-cased names and decoded values in source
// order. Duplicates are kept, so the last one wins when parse_html applies them in turn. A name
// without "=" gets an empty value.
std::vector<std::pair<std::string, std::string>> attributes(std::string_view s) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '/')) ++i;
    size_t n0 = i;
    while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string name = lower(s.substr(n0, i - n0));
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::string value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        char q = s[i++];
        size_t v0 = i;
        while (i < s.size() && s[i] != q) ++i;
        value = std::string(s.substr(v0, i - v0));
        if (i < s.size()) ++i;
      } else {
        size_t v0 = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        value = std::string(s.substr(v0, i - v0));
      }
    }
    if (!name.empty()) out.emplace_back(name, decoded(value));
  }
  return out;
}

std::optional<char32_t> entity(std::string_view name) {
  if (name == "amp") return U'&';
  if (name == "lt") return U'<';
  if (name == "gt") return U'>';
  if (name == "quot") return U'"';
  if (name == "apos") return U'\'';
  if (name == "nbsp") return U'\u00A0';
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits(name.substr(hex ? 2 : 1));
    // Seven digits are enough for the largest code point in decimal, 1114111, and keep std::stoul
    // from overflowing.
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    for (char c : digits)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
        return std::nullopt;
    unsigned long v = std::stoul(digits, nullptr, hex ? 16 : 10);
    // Zero and values past the end of Unicode are refused, so the caller shows the reference as
    // literal text.
    if (v == 0 || v > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(v);
  }
  return std::nullopt;
}

// Walks the markup once, with cur as the format for the next character. Each opening tag pushes
// the format in force before it, so closing a tag means putting that saved format back.
HtmlText parse_html(std::string_view html, const CharFormat& base) {
  HtmlText out;
  std::vector<std::pair<std::string, CharFormat>> stack;
  CharFormat cur = base;
  // The one place that adds output, which keeps characters and formats in step.
  auto put = [&](char32_t c) {
    out.chars.push_back(c);
    out.formats.push_back(cur);
  };
  size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;  // an unfinished tag shows nothing
      std::string_view tag = html.substr(i + 1, close - i - 1);
      i = close + 1;
      bool closing = !tag.empty() && tag[0] == '/';
      if (closing) tag.remove_prefix(1);
      size_t name_end = 0;
      while (name_end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[name_end])) &&
             tag[name_end] != '/')
        ++name_end;
      std::string name = lower(tag.substr(0, name_end));
      // Handled before the stack is touched, since a break has no content and nothing to restore.
      // "</br>" gives a break as well.
      if (name == "br") {
        put(U'\n');
        continue;
      }
      if (closing) {
        // Searches from the innermost tag outwards and drops everything opened inside the match,
        // so in "<b><i>x</b>y" the "y" is neither bold nor italic. A closing tag that matches
        // nothing is ignored.
        for (size_t k = stack.size(); k-- > 0;)
          if (stack[k].first == name) {
            cur = stack[k].second;
            stack.resize(k);
            break;
          }
        continue;
      }
      // A paragraph breaks the line only where text precedes it and no break is there yet:
      // "<p>a</p><p>b</p>" gives "a", a break, "b", with no empty line at either end. The break is
      // added before this tag's attributes apply, so it carries the earlier format.
      if (name == "p" && !out.chars.empty() && !is_break(out.chars.back())) put(U'\n');
      // Unknown tags are pushed too, so that their closing tags find their own entry.
      stack.emplace_back(name, cur);
      bool self_closing = !tag.empty() && tag.back() == '/';
      for (auto& [k, v] : attributes(tag.substr(name_end))) {
        if (name == "font" && k == "color") {
          if (auto col = parse_color(v)) cur.color = *col;
        } else if (name == "font" && k == "size") {
          char* end = nullptr;
          double sz = std::strtod(v.c_str(), &end);
          if (end != v.c_str() && sz > 0) cur.size = (v[0] == '+' || v[0] == '-') ? cur.size + sz : sz;
        } else if (name == "font" && k == "face") {
          cur.font = v;
        } else if (name == "a" && k == "href") {
          cur.url = v;
        } else if ((name == "p" || name == "textformat") && k == "align") {
          std::string a = lower(v);
          cur.align = a == "center" ? TextAlign::center : a == "right" ? TextAlign::right : TextAlign::left;
        } else if (name == "textformat" && k == "leading") {
          cur.leading = std::strtod(v.c_str(), nullptr);
        }
      }
      if (name == "b") cur.bold = true;
      if (name == "i") cur.italic = true;
      if (self_closing) {
        // The entry pushed above is still on top, so this undoes just this tag's changes.
        cur = stack.back().second;
        stack.pop_back();
      }
    } else if (c == '&') {
      size_t semi = html.find(';', i);
      std::optional<char32_t> e;
      if (semi != std::string_view::npos && semi - i <= 10) e = entity(html.substr(i + 1, semi - i - 1));
      if (e) {
        put(*e);
        i = semi + 1;
      } else {
        put(U'&');
        ++i;
      }
    } else {
      // Plain text is decoded as a whole stretch because a character may span several bytes.
      // Stopping at "<" or "&" cannot split one, as ASCII bytes never occur inside a multi-byte
      // UTF-8 sequence.
      size_t j = i + 1;
      while (j < html.size() && html[j] != '<' && html[j] != '&') ++j;
      for (char32_t ch : utf8_to_u32(html.substr(i, j - i))) put(ch);
      i = j;
    }
  }
  return out;
}

}  // namespace

// Reads the rule from left to right and lets each matching part overwrite the verdict. With
// "a-z^q", "m" is allowed, while "q" is first allowed by the range and then excluded. An empty
// rule allows nothing.
bool restrict_allows(std::string_view rule, char32_t c) {
  std::u32string r = utf8_to_u32(rule);
  // A leading "^" only sets the starting verdict here; the loop meets the same character again and
  // switches to excluding.
  bool allowed = !r.empty() && r[0] == U'^';
  bool including = true;
  size_t i = 0;
  while (i < r.size()) {
    char32_t lo = r[i];
    if (lo == U'^') {
      including = !including;
      ++i;
      continue;
    }
    // Comes after the "^" test, so an escaped "^" is a literal. A backslash at the very end of the
    // rule stands for itself.
    if (lo == U'\\' && i + 1 < r.size()) lo = r[++i];
    ++i;
    char32_t hi = lo;
    // A "-" makes a range only when something follows it. In "a-" it is read on the next pass as a
    // literal hyphen.
    if (i + 1 < r.size() && r[i] == U'-') {
      hi = r[i + 1];
      i += 2;
      if (hi == U'\\' && i < r.size()) hi = r[i++];
    }
    if (c >= lo && c <= hi) allowed = including;
  }
  return allowed;
}

TextFormat TextFormat::merged(const TextFormat& o) const {
  TextFormat r = *this;
  if (o.font) r.font = o.font;
  if (o.size) r.size = o.size;
  if (o.color) r.color = o.color;
  if (o.bold) r.bold = o.bold;
  if (o.italic) r.italic = o.italic;
  if (o.align) r.align = o.align;
  if (o.url) r.url = o.url;
  if (o.leading) r.leading = o.leading;
  return r;
}

CharFormat CharFormat::with(const TextFormat& f) const {
  CharFormat r = *this;
  if (f.font) r.font = *f.font;
  // Sizes of zero or less are ignored, so they never reach a resolved format by this route.
  if (f.size && *f.size > 0) r.size = *f.size;
  if (f.color) r.color = *f.color & 0xFFFFFF;
  if (f.bold) r.bold = *f.bold;
  if (f.italic) r.italic = *f.italic;
  if (f.align) r.align = *f.align;
  if (f.url) r.url = *f.url;
  if (f.leading) r.leading = *f.leading;
  return r;
}

TextFormat CharFormat::as_format() const {
  // The order must match the declaration order of TextFormat's members, since this is positional
  // initialisation.
  return {font, size, color, bold, italic, align, url, leading};
}

TextField::TextField() = default;

// Worked out afresh on every call, so a changed default format counts from the next use on.
CharFormat TextField::base_format() const {
  return CharFormat{}.with(default_);
}

// Encodes to UTF-8 only after a change. The reference points at the cache, so its content is
// replaced by the first call after a later edit; copy it to keep the old text.
const std::string& TextField::text() const {
  if (text_dirty_) {
    text_cache_ = u32_to_utf8(chars_);
    text_dirty_ = false;
  }
  return text_cache_;
}

// Takes complete new vectors, which must be equally long, because layout and formatting index
// formats_ by character position. It moves the caret to the end and forgets the HTML source, so
// callers that want either otherwise set it afterwards.
void TextField::replace(std::u32string chars, std::vector<CharFormat> formats) {
  chars_ = std::move(chars);
  formats_ = std::move(formats);
  caret_ = chars_.size();
  html_source_.reset();
  changed();
}

// The flags must be set before fit(), which measures through layout() and would otherwise use the
// old one.
void TextField::changed() {
  text_dirty_ = true;
  layout_dirty_ = true;
  display_changed();
  fit();
}

void TextField::set_text(std::string_view utf8) {
  std::u32string chars = utf8_to_u32(utf8);
  std::vector<CharFormat> formats(chars.size(), base_format());
  replace(std::move(chars), std::move(formats));
}

void TextField::append_text(std::string_view utf8) {
  std::u32string add = utf8_to_u32(utf8);
  // Appended text continues the last character's format; only an empty field falls back to the
  // default.
  CharFormat f = formats_.empty() ? base_format() : formats_.back();
  std::u32string chars = chars_ + add;
  std::vector<CharFormat> formats = formats_;
  formats.insert(formats.end(), add.size(), f);
  replace(std::move(chars), std::move(formats));
}

void TextField::set_html_text(std::string_view html) {
  HtmlText t = parse_html(html, base_format());
  replace(std::move(t.chars), std::move(t.formats));
  // Must follow replace(), which clears the stored source.
  html_source_ = std::string(html);
}

// Returns the markup as it was set while it is still current. Otherwise it writes one font element
// per stretch of equal format, with each break as its own "<br>".
std::string TextField::html_text() const {
  if (html_source_) return *html_source_;
  std::string out;
  size_t i = 0;
  while (i < chars_.size()) {
    size_t j = i;
    while (j < chars_.size() && formats_[j] == formats_[i] && !is_break(chars_[j])) ++j;
    if (j == i) {
      out += "<br>";
      ++i;
      continue;
    }
    const CharFormat& f = formats_[i];
    std::string open = "<font face=\"" + f.font + "\" size=\"" + std::to_string(std::lround(f.size)) +
                       "\" color=\"" + color_text(f.color) + "\">";
    std::string close = "</font>";
    if (f.bold) {
      open += "<b>";
      // Closing tags are put in front of the earlier ones, so they nest in reverse order of
      // opening.
      close = "</b>" + close;
    }
    if (!f.url.empty()) {
      open += "<a href=\"" + escape(utf8_to_u32(f.url)) + "\">";
      close = "</a>" + close;
    }
    out += open + escape(std::u32string_view(chars_).substr(i, j - i)) + close;
    i = j;
  }
  return out;
}

// Characters already in the field keep their formats. The merged default applies to text set or
// typed later, and fields that f leaves unset keep their earlier defaults.
void TextField::set_default_text_format(const TextFormat& f) {
  default_ = default_.merged(f);
}

void TextField::set_text_format(const TextFormat& f, int begin, int end) {
  size_t n = chars_.size();
  size_t b = begin < 0 ? 0 : static_cast<size_t>(begin);
  // With ten characters, begin 3 alone covers just 3, begin 3 and end 5 cover 3 and 4, and an end
  // past ten is cut to ten.
  size_t e = begin < 0 ? n : end < 0 ? b + 1 : static_cast<size_t>(end);
  e = std::min(e, n);
  if (b >= e) return;
  for (size_t i = b; i < e; ++i) formats_[i] = formats_[i].with(f);
  html_source_.reset();
  changed();
}

TextFormat TextField::text_format(int begin, int end) const {
  size_t n = chars_.size();
  size_t b = begin < 0 ? 0 : static_cast<size_t>(begin);
  // Unlike in set_text_format, a negative end here means the end of the text, so begin 3 alone
  // covers everything from 3 on.
  size_t e = begin < 0 || end < 0 ? n : static_cast<size_t>(end);
  e = std::min(e, n);
  if (b >= e) return base_format().as_format();
  TextFormat r = formats_[b].as_format();
  for (size_t i = b + 1; i < e; ++i) {
    const CharFormat& f = formats_[i];
    // A field is dropped at the first character that differs and stays unset, since each test
    // needs a value still present. For sizes 12, 14, 12 the result has no size.
    if (r.font && *r.font != f.font) r.font.reset();
    if (r.size && *r.size != f.size) r.size.reset();
    if (r.color && *r.color != f.color) r.color.reset();
    if (r.bold && *r.bold != f.bold) r.bold.reset();
    if (r.italic && *r.italic != f.italic) r.italic.reset();
    if (r.align && *r.align != f.align) r.align.reset();
    if (r.url && *r.url != f.url) r.url.reset();
    if (r.leading && *r.leading != f.leading) r.leading.reset();
  }
  return r;
}

// Under auto-sizing without word wrap the given width does not last: changed() calls fit(), which
// sets it back to the text's width plus gutters.
void TextField::set_width(double w) {
  if (!std::isfinite(w)) return;
  box_w_ = std::max(0.0, w);
  changed();
}

void TextField::set_height(double h) {
  if (!std::isfinite(h)) return;
  box_h_ = std::max(0.0, h);
  changed();
}

void TextField::set_multiline(bool v) {
  multiline_ = v;
  changed();
}

void TextField::set_word_wrap(bool v) {
  word_wrap_ = v;
  changed();
}

void TextField::set_auto_size(AutoSize a) {
  auto_size_ = a;
  changed();
}

void TextField::set_border(bool v, uint32_t color) {
  border_ = v;
  border_color_ = color & 0xFFFFFF;
  // Borders and backgrounds do not affect text positions, so a redraw is enough and the layout
  // stays valid.
  display_changed();
}

void TextField::set_background(bool v, uint32_t color) {
  background_ = v;
  background_color_ = color & 0xFFFFFF;
  display_changed();
}

void TextField::set_display_as_password(bool v) {
  password_ = v;
  // Asterisks have other widths than the characters they cover, so lines must be measured again.
  changed();
}

void TextField::fit() {
  if (auto_size_ == AutoSize::none) return;
  const TextLayout& l = layout();
  // With word wrap the width is an input to the line breaking, so only the height follows the
  // text.
  double w = word_wrap_ ? box_w_ : l.text_width + 2 * kGutter;
  double h = l.text_height + 2 * kGutter;
  if (w != box_w_) {
    // Shifts x so that the chosen edge or the centre stays put in an unscaled field. Going from
    // 100 to 60 wide gives a grow of -40: a centred field moves right by 20, a right-anchored one
    // by 40.
    double grow = w - box_w_;
    if (auto_size_ == AutoSize::center) set_x(x() - grow / 2);
    if (auto_size_ == AutoSize::right) set_x(x() - grow);
  }
  if (w != box_w_ || h != box_h_) {
    box_w_ = w;
    box_h_ = h;
    // Line positions for centre and right alignment depend on the box width, so the layout just
    // measured is out of date.
    layout_dirty_ = true;
  }
}

void TextField::enter_text(std::string_view utf8) {
  std::u32string add;
  for (char32_t c : utf8_to_u32(utf8)) {
    if (is_break(c) && !multiline_) continue;
    if (restrict_ && !restrict_allows(*restrict_, c)) continue;
    // Counts code points, including those accepted so far: with a limit of 5 and 3 present, two
    // are taken and the rest is dropped. Rejected characters use up none of the limit.
    if (max_chars_ > 0 && chars_.size() + add.size() >= static_cast<size_t>(max_chars_)) break;
    add.push_back(c);
  }
  if (add.empty()) return;
  size_t at = std::min(caret_, chars_.size());
  std::u32string chars = chars_;
  chars.insert(at, add);
  std::vector<CharFormat> formats = formats_;
  formats.insert(formats.begin() + static_cast<std::ptrdiff_t>(at), add.size(), base_format());
  replace(std::move(chars), std::move(formats));
  // Set after replace(), which put the caret at the end. The event goes last, so that handlers see
  // the final text and caret.
  caret_ = at + add.size();
  dispatch(event::change, true);
}

void TextField::backspace() {
  size_t at = std::min(caret_, chars_.size());
  // Nothing to delete at the start of the text, so no event is sent either.
  if (at == 0) return;
  std::u32string chars = chars_;
  chars.erase(at - 1, 1);
  std::vector<CharFormat> formats = formats_;
  formats.erase(formats.begin() + static_cast<std::ptrdiff_t>(at - 1));
  replace(std::move(chars), std::move(formats));
  caret_ = at - 1;
  dispatch(event::change, true);
}

void TextField::set_caret_index(size_t index) {
  caret_ = std::min(index, chars_.size());
  display_changed();
}

Rect TextField::caret_rect() const {
  const TextLayout& l = layout();
  size_t at = std::min(caret_, chars_.size());
  // The last line that starts at or before the caret holds it; a caret
  // right after a break stands at the start of the next line.
  const TextLine* line = nullptr;
  for (const TextLine& candidate : l.lines)
    if (candidate.first <= at) line = &candidate;
  if (!line) {
    FontMetrics m = font_metrics(base_format().font, base_format().bold, base_format().size);
    return {kGutter, kGutter, 1, m.ascent + m.descent};
  }
  double x = line->x;
  // The bound at the line's end matters for a caret between "\r" and "\n". In "a\r\nb" index 2
  // belongs to the first line, whose range ends at 1, so the caret stands just after "a".
  for (size_t i = line->first; i < std::min(at, line->end); ++i) x += advances_[i];
  return {x, line->y, 1, line->height};
}

const TextLayout& TextField::layout() const {
  if (layout_dirty_) relayout();
  return layout_;
}

// Rebuilds everything in three passes: measure each character, cut the text into line ranges, then
// place lines and runs. It is const because it writes only the mutable caches.
void TextField::relayout() const {
  layout_dirty_ = false;
  layout_ = {};
  const size_t n = chars_.size();
  // One asterisk per code point keeps indices the same in shown, chars_, formats_ and advances_.
  // Breaks are put back below so that a multi-line password keeps its lines.
  std::u32string shown = password_ ? std::u32string(n, U'*') : chars_;
  for (size_t i = 0; i < n; ++i)
    if (password_ && is_break(chars_[i])) shown[i] = chars_[i];
  advances_.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (!is_break(shown[i]))
      advances_[i] = glyph_info(formats_[i].font, formats_[i].bold, formats_[i].size, shown[i]).advance;

  const double avail =
      word_wrap_ ? std::max(0.0, box_w_ - 2 * kGutter) : std::numeric_limits<double>::infinity();
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  while (true) {
    size_t i = start;
    double w = 0;
    size_t space = std::string::npos;
    bool wrapped = false;
    while (i < n && !is_break(shown[i])) {
      // A line takes at least one character however narrow the box, or the loop would never
      // advance. Spaces may hang over the edge rather than start the next line.
      if (w + advances_[i] > avail && i > start && shown[i] != U' ') {
        wrapped = true;
        break;
      }
      if (shown[i] == U' ') space = i;
      w += advances_[i];
      ++i;
    }
    if (wrapped) {
      // Breaks after the last space, or in mid-word if there is none. With 50 available and 10 per
      // character, "abc defgh" overflows at "e" and is cut into "abc " and "defgh".
      size_t end = space != std::string::npos ? space + 1 : i;
      ranges.emplace_back(start, end);
      start = end;
      continue;
    }
    // Also runs for empty text and after a final break, so there is always at least one line, and
    // "a\n" has two.
    ranges.emplace_back(start, i);
    if (i >= n) break;
    start = i + 1;
    // "\r\n" counts as a single break: "a\r\nb" gives the ranges 0 to 1 and 3 to 4.
    if (shown[i] == U'\r' && start < n && shown[start] == U'\n') ++start;
  }

  CharFormat base = base_format();
  double y = kGutter;
  for (auto [first, end] : ranges) {
    TextLine line;
    line.first = first;
    line.end = end;
    double ascent = 0, descent = 0, leading = 0, width = 0, trailing = 0;
    // An empty line takes the height of the break that makes it, or the default.
    size_t probe_end = std::max(end, std::min(first + 1, n));
    for (size_t i = first; i < probe_end; ++i) {
      const CharFormat& f = formats_[i];
      FontMetrics m = font_metrics(f.font, f.bold, f.size);
      ascent = std::max(ascent, m.ascent);
      descent = std::max(descent, m.descent);
      leading = std::max(leading, f.leading);
    }
    if (probe_end == first) {
      FontMetrics m = font_metrics(base.font, base.bold, base.size);
      ascent = m.ascent;
      descent = m.descent;
      leading = base.leading;
    }
    for (size_t i = first; i < end; ++i) {
      width += advances_[i];
      // Grows over a row of spaces and resets at any other character, so only spaces at the line's
      // end are left out of the width. They would otherwise push centred and right-aligned text to
      // the left.
      trailing = shown[i] == U' ' ? trailing + advances_[i] : 0;
    }
    line.width = width - trailing;
    line.ascent = ascent;
    line.height = ascent + descent + leading;
    line.y = y;
    TextAlign align = first < n ? formats_[first].align : base.align;
    // In a box 100 wide, a line of 36 leaves 60: x is 32 when centred and 62 when right-aligned. A
    // line wider than the box has no room left and starts at the gutter.
    double room = std::max(0.0, box_w_ - 2 * kGutter - line.width);
    line.x = kGutter + (align == TextAlign::center ? room / 2 : align == TextAlign::right ? room : 0);
    y += line.height;
    layout_.text_width = std::max(layout_.text_width, line.width);
    layout_.text_height += line.height;
    layout_.lines.push_back(line);

    double x = line.x;
    for (size_t i = first; i < end;) {
      size_t j = i;
      TextRun run;
      run.format = formats_[i];
      run.x = x;
      // Every run of a line shares this baseline, built from the tallest ascent, so mixed sizes
      // line up.
      run.baseline = line.y + ascent;
      while (j < end && formats_[j] == formats_[i]) {
        GlyphInfo g = glyph_info(formats_[j].font, formats_[j].bold, formats_[j].size, shown[j]);
        run.glyphs.push_back({g.index, x, run.baseline});
        x += advances_[j];
        ++j;
      }
      // Taken from shown, so a password field's runs carry asterisks and not the typed text.
      run.text = u32_to_utf8(std::u32string_view(shown).substr(i, j - i));
      run.width = x - run.x;
      layout_.runs.push_back(std::move(run));
      i = j;
    }
  }
}

int TextField::char_index_at(double px, double py) const {
  const TextLayout& l = layout();
  for (const TextLine& line : l.lines) {
    if (py < line.y || py >= line.y + line.height) continue;
    double x = line.x;
    // Covers spaces at the line's end, but not breaks, which lie outside every line's range and so
    // cannot be hit.
    for (size_t i = line.first; i < line.end; ++i) {
      if (px >= x && px < x + advances_[i]) return static_cast<int>(i);
      x += advances_[i];
    }
    return -1;
  }
  return -1;
}

std::string TextField::url_at(double x, double y) const {
  int i = char_index_at(x, y);
  // An empty string stands both for no character at the point and for a character without a link.
  return i < 0 ? std::string() : formats_[static_cast<size_t>(i)].url;
}

std::optional<Rect> TextField::content_bounds(bool) const {
  return Rect{0, 0, box_w_, box_h_};
}

bool TextField::content_hit(Point local) const {
  // The whole box takes hits, including the parts without text.
  return Rect{0, 0, box_w_, box_h_}.contains(local.x, local.y);
}

// Keyboard focus and link clicks live here, with the fields they serve.

std::shared_ptr<TextField> Stage::focus() const {
  return focus_.lock();
}

void Stage::set_focus(const std::shared_ptr<TextField>& field) {
  auto old = focus_.lock();
  // Focusing the same field again sends no events.
  if (old == field) return;
  // Stored before either event goes out, so that handlers asking for the focus get the new field.
  // The local old keeps the previous field alive through its own event.
  focus_ = field;
  display_changed();  // the caret moves with the focus
  if (old) old->dispatch(event::focus_out, true);
  if (field) field->dispatch(event::focus_in, true);
}

bool Stage::input_focused() const {
  auto f = focus();
  return f && f->is_input() && f->on_stage();
}

void Stage::type_text(std::string_view utf8) {
  // The local pointer keeps the field alive while its change handlers run.
  if (auto f = focus(); f && f->is_input()) f->enter_text(utf8);
}

void Stage::key_backspace() {
  if (auto f = focus(); f && f->is_input()) f->backspace();
}

void Stage::on_click(const std::shared_ptr<DisplayObject>& target,
                     const std::shared_ptr<TextField>& focus_before) {
  auto field = std::dynamic_pointer_cast<TextField>(target);
  // A tap on anything but an input field takes the focus away, as on a
  // tablet, unless the tap's own handlers moved it; a tap on the focused
  // field changes nothing.
  if (field && field->is_input())
    set_focus(field);
  else if (focus() == focus_before)
    set_focus(nullptr);
  if (!field) return;
  // The pointer is in stage coordinates, while url_at expects the field's own space.
  Point local = field->global_to_local(pointer_);
  std::string url = field->url_at(local.x, local.y);
  constexpr std::string_view prefix = "event:";
  // A link shorter than the prefix simply compares unequal. "event:open" sends the text "open";
  // links without the prefix send nothing here.
  if (url.compare(0, prefix.size(), prefix) == 0) {
    Event e(event::link, true);
    e.text = url.substr(prefix.size());
    e.stage_x = pointer_.x;
    e.stage_y = pointer_.y;
    field->dispatch(e);
  }
}

}  // namespace platform
