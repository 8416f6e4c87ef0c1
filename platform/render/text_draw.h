// Text fields drawn from their own layout, glyph by glyph, with the font
// faces and options they were measured with, so what is drawn is exactly
// what was measured.
#pragma once

typedef struct _cairo cairo_t;

namespace platform {

class TextField;
struct ColorTransform;

// Draws the field (background, border, text clipped to its box, and with
// `caret` the caret) in the field's own space, which cr's matrix must
// already be set to.
void draw_text_field(cairo_t* cr, const TextField& field, double alpha, const ColorTransform& ct,
                     bool caret = false);

}  // namespace platform
