/*
 * Paints one text field in its own coordinates, back to front: background, glyph runs, caret, then
 * the border on top. Glyph positions come from the field's finished layout, so nothing is measured
 * here. Each clip sits between its own save and restore, because the border must not inherit it.
 */
#include "platform/render/text_draw.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/font.h"
#include "platform/display/text_field.h"
#include "platform/render/paint.h"

namespace platform {
namespace {

// A steady line in the colour of the text it follows, so a child sees where
// the next letter goes.
void draw_caret(cairo_t* cr, const TextField& field, double alpha, const ColorTransform& ct) {
  Rect r = field.caret_rect();
  size_t at = field.caret_index();
  // The caret takes the colour of the character before it: at index 5 it asks for the range 4 to
  // 5. At index 0 nothing precedes it, so the range 0 to 1 is used. A format without a colour
  // falls back to black.
  TextFormat f = field.text_format(at > 0 ? static_cast<int>(at) - 1 : 0, at > 0 ? static_cast<int>(at) : 1);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, field.box_width(), field.box_height());
  cairo_clip(cr);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  set_source_color(cr, f.color.value_or(0x000000), alpha, ct);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void draw_text_field(cairo_t* cr, const TextField& field, double alpha, const ColorTransform& ct,
                     bool caret) {
  double w = field.box_width(), h = field.box_height();
  if (field.background()) {
    cairo_rectangle(cr, 0, 0, w, h);
    set_source_color(cr, field.background_color(), alpha, ct);
    cairo_fill(cr);
  }
  const TextLayout& layout = field.layout();
  if (!layout.runs.empty()) {
    cairo_save(cr);
    // Text beyond the box is cut off, as a field's box does.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_font_options(cr, font_options());
    std::vector<cairo_glyph_t> glyphs;
    for (const auto& run : layout.runs) {
      if (run.glyphs.empty()) continue;
      cairo_set_font_face(cr, font_face(run.format.font, run.format.bold));
      cairo_set_font_size(cr, run.format.size);
      set_source_color(cr, run.format.color, alpha, ct);
      // One buffer serves all runs; resizing it keeps a longer run's leftover glyphs out of the
      // count.
      glyphs.resize(run.glyphs.size());
      for (size_t i = 0; i < run.glyphs.size(); ++i)
        glyphs[i] = cairo_glyph_t{run.glyphs[i].index, run.glyphs[i].x, run.glyphs[i].y};
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    cairo_restore(cr);
  }
  if (caret) draw_caret(cr, field, alpha, ct);
  if (field.border()) {
    // The border's one-pixel line sits inside the box.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    set_source_color(cr, field.border_color(), alpha, ct);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Leaves cr without a path for whatever is drawn next.
  cairo_new_path(cr);
}

}  // namespace platform
