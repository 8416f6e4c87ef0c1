// Pixel pictures: BitmapData holds the pixels, Bitmap shows them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/display/display_object.h"

namespace platform {

// Pixels in cairo's ARGB32 layout: one native-endian uint32 per pixel,
// premultiplied alpha, rows of width() pixels (stride = 4 * width bytes).
class BitmapData {
 public:
  BitmapData(int width, int height, uint32_t argb = 0);

  // Fails with a message naming the file when the picture cannot be read.
  static Result<std::shared_ptr<BitmapData>> from_png_file(const std::string& path);
  static Result<std::shared_ptr<BitmapData>> from_png_bytes(std::string_view bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  // Unpremultiplied 0xAARRGGBB; 0 outside.
  uint32_t pixel(int x, int y) const;
  void set_pixel(int x, int y, uint32_t argb);
  void fill(uint32_t argb);
  const uint32_t* data() const { return pixels_.data(); }
  uint32_t* mutable_data() {
    display_changed();
    return pixels_.data();
  }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
      : data_(std::move(data)), smoothing_(smoothing) {}

  const std::shared_ptr<BitmapData>& bitmap_data() const { return data_; }
  void set_bitmap_data(std::shared_ptr<BitmapData> data);
  bool smoothing() const { return smoothing_; }
  void set_smoothing(bool v);

 protected:
  // Pictures hit by their rectangle.
  std::optional<Rect> content_bounds(bool strokes) const override;
  bool content_hit(Point local) const override;

 private:
  std::shared_ptr<BitmapData> data_;
  bool smoothing_;
};

}  // namespace platform
