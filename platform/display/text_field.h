// Text fields: plain or HTML text, formats on character ranges, layout with
// fixed metrics (font.h), input fields with allowed-character rules.
//
// Measures follow the usual text-field box: a 2-pixel gutter on every side,
// text_width()/text_height() the laid-out text without the gutter, and an
// auto-sized field text_width() + 4 wide and text_height() + 4 tall. Character
// indices count Unicode code points. "\n" and "\r" both end a line.
//
// HTML subset: <b>, <i> (kept as text style only), <u> (ignored), <font
// color="#RRGGBB" size="N" face="...">, <a href="...">, <br>, <p align="...">,
// <span>, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xN;.
// Unknown tags are dropped, their text kept. A click on text linked to
// "event:WORD" sends the bubbling event "link" with text "WORD".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/utf8.h"

namespace platform {

enum class TextAlign { left, center, right };
enum class AutoSize { none, left, center, right };

// A format where every field is optional: applying it changes only the set ones.
struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<TextAlign> align;
  std::optional<std::string> url;
  std::optional<double> leading;

  // This format with the fields that `over` sets replaced.
  TextFormat merged(const TextFormat& over) const;
  bool operator==(const TextFormat&) const = default;
};

// A fully resolved format of one character.
struct CharFormat {
  std::string font = "DejaVu Sans";
  double size = 12;
  uint32_t color = 0x000000;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::left;
  std::string url;
  double leading = 0;

  CharFormat with(const TextFormat& f) const;
  TextFormat as_format() const;
  bool operator==(const CharFormat&) const = default;
};

// What a renderer draws: glyphs in the field's own space, grouped by format.
struct TextGlyph {
  unsigned long index = 0;
  double x = 0;
  double y = 0;  // baseline
};

struct TextRun {
  CharFormat format;
  std::string text;  // UTF-8 of the characters shown (asterisks for passwords)
  std::vector<TextGlyph> glyphs;
  double x = 0;
  double width = 0;
  double baseline = 0;
};

struct TextLine {
  size_t first = 0;  // character range [first, end)
  size_t end = 0;
  double x = 0;  // left of the first glyph, field space
  double y = 0;  // top of the line
  double width = 0;
  double height = 0;
  double ascent = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  std::vector<TextRun> runs;
  double text_width = 0;
  double text_height = 0;
};

// The allowed-character rule of input fields: characters and ranges
// ("a-zA-Z0-9"), "^" switching between allowing and excluding what follows
// (a leading "^" allows everything not excluded), "\" taking the next
// character literally ("\-", "\^", "\\"). Later parts override earlier ones.
bool restrict_allows(std::string_view rule, char32_t c);

class TextField : public DisplayObject {
 public:
  TextField();

  // Plain text; replaces every format with the default format.
  const std::string& text() const;
  void set_text(std::string_view utf8);
  void append_text(std::string_view utf8);
  std::string html_text() const;
  void set_html_text(std::string_view html);
  // Characters (code points).
  size_t length() const { return chars_.size(); }

  const TextFormat& default_text_format() const { return default_; }
  void set_default_text_format(const TextFormat& f);
  // Applies to characters [begin, end); begin < 0: all; end < 0: the one
  // character at begin.
  void set_text_format(const TextFormat& f, int begin = -1, int end = -1);
  // The fields shared by every character of [begin, end) (others unset).
  TextFormat text_format(int begin = -1, int end = -1) const;

  // The field's box; setting width or height resizes the box, not the text.
  double box_width() const { return box_w_; }
  double box_height() const { return box_h_; }
  void set_width(double w) override;
  void set_height(double h) override;

  bool multiline() const { return multiline_; }
  void set_multiline(bool v);
  bool word_wrap() const { return word_wrap_; }
  void set_word_wrap(bool v);
  AutoSize auto_size() const { return auto_size_; }
  void set_auto_size(AutoSize a);
  bool selectable() const { return selectable_; }
  void set_selectable(bool v) { selectable_ = v; }
  bool border() const { return border_; }
  void set_border(bool v, uint32_t color = 0x000000);
  uint32_t border_color() const { return border_color_; }
  bool background() const { return background_; }
  void set_background(bool v, uint32_t color = 0xFFFFFF);
  uint32_t background_color() const { return background_color_; }
  // Fonts are always the bundled ones; kept for the editor's flag.
  bool embed_fonts() const { return embed_fonts_; }
  void set_embed_fonts(bool v) { embed_fonts_ = v; }

  // Input fields take typed text.
  bool is_input() const { return input_; }
  void set_input(bool v) { input_ = v; }
  // nullopt: any character; "": none.
  const std::optional<std::string>& restrict_rule() const { return restrict_; }
  void set_restrict(std::optional<std::string> rule) { restrict_ = std::move(rule); }
  // 0: no limit.
  int max_chars() const { return max_chars_; }
  void set_max_chars(int n) { max_chars_ = n < 0 ? 0 : n; }
  bool display_as_password() const { return password_; }
  void set_display_as_password(bool v);

  // Typed text (a program's, a test's, or the window's keys): only what the
  // rule allows, up to max_chars, newlines only when multiline, inserted at
  // the caret; sends "change" when anything was added. Works on any field;
  // the stage sends typing only to a focused input field.
  void enter_text(std::string_view utf8);
  // Deletes the character before the caret.
  void backspace();
  // Where typing goes, as a character index (0 to length()); a new text puts
  // it at the end. A renderer shows it while the field has the focus.
  size_t caret_index() const { return caret_; }
  void set_caret_index(size_t index);
  // The caret's line in the field's own space: one pixel wide, as tall as
  // the line it stands on.
  Rect caret_rect() const;

  double text_width() const { return layout().text_width; }
  double text_height() const { return layout().text_height; }
  int num_lines() const { return static_cast<int>(layout().lines.size()); }
  const TextLayout& layout() const;
  // -1 when the point (field space) is on no character.
  int char_index_at(double x, double y) const;
  // The link under a point (field space), if any.
  std::string url_at(double x, double y) const;

  bool interactive() const override { return true; }

 protected:
  std::optional<Rect> content_bounds(bool strokes) const override;
  bool content_hit(Point local) const override;

 private:
  void replace(std::u32string chars, std::vector<CharFormat> formats);
  void changed();
  void relayout() const;
  void fit();
  CharFormat base_format() const;

  std::u32string chars_;
  std::vector<CharFormat> formats_;
  TextFormat default_;
  mutable std::string text_cache_;
  mutable bool text_dirty_ = true;
  mutable TextLayout layout_;
  mutable bool layout_dirty_ = true;
  mutable std::vector<double> advances_;
  std::optional<std::string> html_source_;  // as set, until the text changes
  double box_w_ = 100, box_h_ = 100;
  bool multiline_ = false, word_wrap_ = false, selectable_ = true, border_ = false, background_ = false;
  bool embed_fonts_ = false, input_ = false, password_ = false;
  uint32_t border_color_ = 0, background_color_ = 0xFFFFFF;
  AutoSize auto_size_ = AutoSize::none;
  std::optional<std::string> restrict_;
  int max_chars_ = 0;
  size_t caret_ = 0;
};

}  // namespace platform
