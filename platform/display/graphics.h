// Vector drawing of shapes and containers, kept as paths a renderer replays.
//
// Every draw call adds to the current path; begin_fill, end_fill and
// line_style start a new one with the styles then in force. A renderer fills
// each path (even-odd rule) when it has a fill, then strokes it when it has a
// stroke. Colours are 0xRRGGBB; alpha is 0..1. A fill of alpha 0 draws nothing
// but still counts for bounds and hit tests (invisible hit areas).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

struct PathSegment {
  enum class Kind { move, line, cubic, close };
  Kind kind = Kind::move;
  // cubic: (x1, y1) and (x2, y2) are the control points; (x, y) the end point.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};

struct FillStyle {
  uint32_t color = 0;
  double alpha = 1;
};

struct StrokeStyle {
  double thickness = 1;  // 0: a hairline (one device pixel), counted as 0 for bounds
  uint32_t color = 0;
  double alpha = 1;
};

struct GraphicsPath {
  std::optional<FillStyle> fill;
  std::optional<StrokeStyle> stroke;
  std::vector<PathSegment> segments;
};

class Graphics {
 public:
  void clear();
  void begin_fill(uint32_t color, double alpha = 1);
  void end_fill();
  void line_style(double thickness, uint32_t color = 0, double alpha = 1);
  void no_line();

  void move_to(double x, double y);
  void line_to(double x, double y);
  // Quadratic curve (stored as its exact cubic).
  void curve_to(double cx, double cy, double x, double y);
  void cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void draw_rect(double x, double y, double w, double h);
  // Corner ellipse of ellipse_w by ellipse_h (ellipse_h < 0: same as width).
  void draw_round_rect(double x, double y, double w, double h, double ellipse_w, double ellipse_h = -1);
  void draw_circle(double cx, double cy, double radius);
  void draw_ellipse(double x, double y, double w, double h);

  const std::vector<GraphicsPath>& paths() const { return paths_; }
  bool empty() const { return paths_.empty(); }

  // Bounds in the owner's space, half the stroke width included when strokes.
  std::optional<Rect> bounds(bool strokes = true) const;
  // Whether the point lies inside a filled area or on a stroke.
  bool hit(Point p) const;

 private:
  GraphicsPath& current();
  void start_path();
  void add(PathSegment s);

  std::vector<GraphicsPath> paths_;
  // Bounds without and with strokes, kept until the paths change: layouts
  // ask for a drawing's size many times, and flattening its curves each
  // time dominated building screens of many drawn parts.
  mutable std::optional<Rect> bounds_cache_[2];
  mutable bool bounds_cached_[2] = {false, false};
  std::optional<FillStyle> fill_;
  std::optional<StrokeStyle> stroke_;
  bool fresh_ = true;  // the next draw call starts a new path
  Point pen_;
};

// Flattens a path's segments into polylines (one per sub-path), for bounds,
// hit tests and renderers that want straight lines.
std::vector<std::vector<Point>> flatten(const std::vector<PathSegment>& segments);

// Colour multipliers and offsets; a colour channel becomes c * mul + offset
// (offsets in 0..255), clamped.
struct ColorTransform {
  double red_multiplier = 1, green_multiplier = 1, blue_multiplier = 1, alpha_multiplier = 1;
  double red_offset = 0, green_offset = 0, blue_offset = 0, alpha_offset = 0;

  // Pulls the colours towards `color` by `amount` (0: none, 1: flat colour);
  // alpha is left alone.
  static ColorTransform tint(uint32_t color, double amount);
  bool is_identity() const;
  // This transform applied after `inner`.
  ColorTransform concat(const ColorTransform& inner) const;
  // Applies to an unpremultiplied 0xAARRGGBB colour.
  uint32_t apply(uint32_t argb) const;
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
