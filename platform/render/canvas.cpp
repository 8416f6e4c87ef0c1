/*
 * Owns one cairo image surface for its whole life and reads it back as raw rows, single pixels or
 * a PNG. Each reader of pixels flushes first, so that pending drawing has reached the bytes. A
 * width or height below 1 becomes 1, which keeps the surface from being empty.
 */
#include "platform/render/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> g_next_serial{1};
}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  serial_ = g_next_serial++;
}

Canvas::~Canvas() {
  cairo_surface_destroy(surface_);
}

int Canvas::stride() const {
  return cairo_image_surface_get_stride(surface_);
}

const uint8_t* Canvas::data() const {
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* row = data() + static_cast<size_t>(y) * static_cast<size_t>(stride());
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  // Undoes the premultiplication, rounding to nearest: with a = 128, a stored 64 gives (64 * 255 +
  // 64) / 128 = 128.
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

Result<void> Canvas::write_png(const std::string& path) const {
  cairo_surface_flush(surface_);
  cairo_status_t st = cairo_surface_write_to_png(surface_, path.c_str());
  if (st == CAIRO_STATUS_SUCCESS) return {};
  return make_error("cannot write " + path + ": " + cairo_status_to_string(st));
}

}  // namespace platform
