// The image the renderer draws into: a cairo ARGB32 surface (premultiplied,
// native-endian 0xAARRGGBB words), which is also the byte layout of an SDL
// ARGB8888 texture on this machine, so a frame goes to the window unconverted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/result.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const;
  const uint8_t* data() const;
  cairo_surface_t* surface() const { return surface_; }
  // Unique to this canvas for the life of the process, so a renderer can tell
  // canvases apart even when one is freed and another takes its address.
  uint64_t serial() const { return serial_; }

  // Un-premultiplied 0xAARRGGBB at a pixel; 0 outside the image.
  uint32_t pixel(int x, int y) const;
  // Writes a PNG; fails with the reason when the file cannot be written.
  Result<void> write_png(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  uint64_t serial_;
};

}  // namespace platform
