// Colour sources shared by every kind of object the renderer draws.
#pragma once

#include <cstdint>

typedef struct _cairo cairo_t;

namespace platform {

struct ColorTransform;

// Sets a solid 0xRRGGBB source at alpha (0..1), through the colour transform.
void set_source_color(cairo_t* cr, uint32_t rgb, double alpha, const ColorTransform& ct);

}  // namespace platform
