/*
 * Stores pictures as premultiplied pixels and converts at the edges: pixel, set_pixel and fill
 * speak straight ARGB, while data and mutable_data expose the stored form. Both PNG loaders end in
 * from_surface, which turns a cairo surface into a BitmapData. Changes to pixels or to a Bitmap's
 * settings report display_changed.
 */
#include "platform/display/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Adding 127 rounds to nearest: 0x80FF0000 has red (255 * 128 + 127) / 255 = 128 and becomes
// 0x80800000.
uint32_t premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  if (a == 255) return argb;
  auto ch = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

// Not an exact inverse at low alpha: channel 100 at alpha 1 is stored as 0 and reads back as 0.
// The early return for alpha 0 avoids a division by zero, and the cap at 255 covers channels
// larger than their alpha.
uint32_t unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// Takes ownership of s and destroys it on failure as well, since cairo reports errors through a
// surface object.
Result<std::shared_ptr<BitmapData>> from_surface(cairo_surface_t* s, const std::string& what) {
  cairo_status_t st = cairo_surface_status(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return make_error(what + ": " + cairo_status_to_string(st));
  }
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  auto out = std::make_shared<BitmapData>(w, h);
  // PNGs without alpha come back as RGB24, whose unused byte is undefined.
  cairo_surface_t* argb = s;
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // Pending drawing must reach memory before the bytes are read directly.
  cairo_surface_flush(argb);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  int stride = cairo_image_surface_get_stride(argb);
  uint32_t* dst = out->mutable_data();
  // Cairo's stride may be wider than 4 * w, so rows are copied one at a time into the tightly
  // packed buffer.
  for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * w, data + y * stride, w * 4u);
  if (argb != s) cairo_surface_destroy(argb);
  cairo_surface_destroy(s);
  return out;
}

struct ByteReader {
  std::string_view bytes;
  size_t at = 0;
};

// Delivers the full length or fails; at never passes the end, so the subtraction cannot wrap.
cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

BitmapData::BitmapData(int width, int height, uint32_t argb)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, premultiply(argb)) {}

Result<std::shared_ptr<BitmapData>> BitmapData::from_png_file(const std::string& path) {
  return from_surface(cairo_image_surface_create_from_png(path.c_str()), path);
}

Result<std::shared_ptr<BitmapData>> BitmapData::from_png_bytes(std::string_view bytes) {
  ByteReader r{bytes};
  return from_surface(cairo_image_surface_create_from_png_stream(read_bytes, &r), "PNG data");
}

uint32_t BitmapData::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void BitmapData::set_pixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = premultiply(argb);
  display_changed();
}

void BitmapData::fill(uint32_t argb) {
  std::fill(pixels_.begin(), pixels_.end(), premultiply(argb));
  display_changed();
}

void Bitmap::set_bitmap_data(std::shared_ptr<BitmapData> data) {
  data_ = std::move(data);
  display_changed();
}

void Bitmap::set_smoothing(bool v) {
  smoothing_ = v;
  display_changed();
}

std::optional<Rect> Bitmap::content_bounds(bool) const {
  if (!data_) return std::nullopt;
  return Rect{0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

bool Bitmap::content_hit(Point local) const {
  auto b = content_bounds(false);
  return b && b->contains(local.x, local.y);
}

}  // namespace platform
