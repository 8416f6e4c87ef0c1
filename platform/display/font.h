// The fonts text is measured and drawn with: the DejaVu files shipped with
// the application, loaded by path through FreeType (never looked up through
// the system's font configuration), unhinted, so that a text's width is the
// same number on every machine and a renderer draws exactly what was measured.
//
// Families: "DejaVu Sans" (the default, also for any unknown family),
// "DejaVu Sans Mono", "DejaVu Serif"; regular and bold.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace platform {

// Where the font files are: the build's fonts folder unless set.
std::string font_directory();
void set_font_directory(std::string dir);

// The face for a family and weight (owned by the font cache; never null).
cairo_font_face_t* font_face(std::string_view family, bool bold);
// The options the metrics assume; a renderer sets the same ones.
const cairo_font_options_t* font_options();

struct FontMetrics {
  double ascent = 0;
  double descent = 0;
};
FontMetrics font_metrics(std::string_view family, bool bold, double size);

struct GlyphInfo {
  unsigned long index = 0;
  double advance = 0;
};
// One character's glyph and advance at a size (cached).
GlyphInfo glyph_info(std::string_view family, bool bold, double size, char32_t c);

}  // namespace platform
