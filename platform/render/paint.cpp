/*
 * Packs the colour and the clamped alpha into one 0xAARRGGBB word for the transform, then gives
 * cairo each channel as a fraction; alpha 0.5 is rounded to 128 on the way.
 */
#include "platform/render/paint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/display/graphics.h"

namespace platform {

void set_source_color(cairo_t* cr, uint32_t rgb, double alpha, const ColorTransform& ct) {
  uint32_t argb =
      (static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) | (rgb & 0xFFFFFF);
  if (!ct.is_identity()) argb = ct.apply(argb);
  cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                        (argb >> 24) / 255.0);
}

}  // namespace platform
