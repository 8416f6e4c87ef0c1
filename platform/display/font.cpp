/*
 * Measures text with scaled fonts kept in one process-wide cache. A family name becomes an index,
 * index and weight select a face loaded once from the font directory, and a size turns that face
 * into a scaled font that yields metrics and glyph advances. Hinting is off for both outlines and
 * metrics, so advances are not rounded to whole pixels.
 */
#include "platform/display/font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <tuple>

#include "build_paths.h"
#include "platform/core/trace.h"
#include "platform/display/utf8.h"

namespace platform {
namespace {

struct Face {
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
};

struct Cache {
  FT_Library library = nullptr;
  std::string dir;
  std::map<std::pair<int, bool>, Face> faces;
  std::map<std::tuple<int, bool, double>, cairo_scaled_font_t*> scaled;
  std::map<std::tuple<int, bool, double, char32_t>, GlyphInfo> glyphs;
  cairo_font_options_t* options = nullptr;

  Cache() {
    options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  }
};

// Never destroyed: cairo keeps its own references to faces and scaled fonts
// until the process ends, so tearing the FreeType side down at exit would
// pull faces from under it.
Cache& cache() {
  static Cache* c = new Cache;  // NOLINT(cppcoreguidelines-owning-memory)
  return *c;
}

// Unknown names fall to 0. The result picks a row of file_name's table, so the two must change
// together.
int family_index(std::string_view family) {
  if (family == "DejaVu Sans Mono" || family == "_typewriter") return 1;
  if (family == "DejaVu Serif" || family == "_serif") return 2;
  return 0;
}

const char* file_name(int family, bool bold) {
  static const char* names[3][2] = {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
                                    {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
                                    {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}};
  return names[family][bold ? 1 : 0];
}

Face& face(int family, bool bold) {
  Cache& c = cache();
  auto key = std::make_pair(family, bold);
  auto it = c.faces.find(key);
  if (it != c.faces.end()) return it->second;
  Face f;
  // FreeType starts with the first face asked for. After a failed start the pointer is null again,
  // so the next uncached face tries once more.
  if (!c.library && FT_Init_FreeType(&c.library) != 0) c.library = nullptr;
  std::string path = font_directory() + "/" + file_name(family, bold);
  if (c.library && FT_New_Face(c.library, path.c_str(), 0, &f.ft) == 0) {
    f.cairo = cairo_ft_font_face_create_for_ft_face(f.ft, 0);
  } else {
    // The fallback face is cached like a loaded one, so a missing file is traced once per family
    // and weight and not tried again.
    f.ft = nullptr;
    trace("fonts: cannot load " + path + "; text falls back to cairo's own face");
    f.cairo = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return c.faces.emplace(key, f).first->second;
}

cairo_scaled_font_t* scaled_font(int family, bool bold, double size) {
  Cache& c = cache();
  auto key = std::make_tuple(family, bold, size);
  auto it = c.scaled.find(key);
  if (it != c.scaled.end()) return it->second;
  cairo_matrix_t font_matrix, ctm;
  cairo_matrix_init_scale(&font_matrix, size, size);
  // With an identity device matrix the metrics come out in the same units as `size`.
  cairo_matrix_init_identity(&ctm);
  cairo_scaled_font_t* s = cairo_scaled_font_create(face(family, bold).cairo, &font_matrix, &ctm, c.options);
  return c.scaled.emplace(key, s).first->second;
}

}  // namespace

std::string font_directory() {
  Cache& c = cache();
  if (c.dir.empty()) c.dir = build_paths::fonts;
  return c.dir;
}

// Faces already cached stay as loaded, so this takes full effect only before the first text is
// measured.
void set_font_directory(std::string dir) {
  cache().dir = std::move(dir);
}

cairo_font_face_t* font_face(std::string_view family, bool bold) {
  return face(family_index(family), bold).cairo;
}

const cairo_font_options_t* font_options() {
  return cache().options;
}

FontMetrics font_metrics(std::string_view family, bool bold, double size) {
  cairo_font_extents_t e;
  cairo_scaled_font_extents(scaled_font(family_index(family), bold, size), &e);
  return {e.ascent, e.descent};
}

GlyphInfo glyph_info(std::string_view family, bool bold, double size, char32_t ch) {
  Cache& c = cache();
  int fam = family_index(family);
  // Keyed by family index, not by name, so unknown families share the entries of the default one.
  auto key = std::make_tuple(fam, bold, size, ch);
  auto it = c.glyphs.find(key);
  if (it != c.glyphs.end()) return it->second;
  cairo_scaled_font_t* s = scaled_font(fam, bold, size);
  std::string text = u32_to_utf8(std::u32string_view(&ch, 1));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  GlyphInfo info;
  // With `glyphs` null, cairo allocates the array itself, hence the free below. On failure index
  // and advance stay 0, and that result is cached as well.
  if (cairo_scaled_font_text_to_glyphs(s, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0) {
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(s, glyphs, 1, &ext);
    info = {glyphs[0].index, ext.x_advance};
  }
  cairo_glyph_free(glyphs);
  return c.glyphs.emplace(key, info).first->second;
}

}  // namespace platform
