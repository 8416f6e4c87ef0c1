// Points, rectangles and affine matrices of the display tree.
#pragma once

#include <optional>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // Edges count as inside, so a zero-size rectangle still contains its point.
  bool contains(double px, double py) const { return px >= x && px <= right() && py >= y && py <= bottom(); }
  bool intersects(const Rect& o) const {
    return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  Rect united(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Unites optional rectangles: an absent one adds nothing.
std::optional<Rect> unite(const std::optional<Rect>& a, const std::optional<Rect>& b);

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale, then rotate (degrees, clockwise on screen), then translate.
  static Matrix compose(double x, double y, double scale_x, double scale_y, double rotation_deg);
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The axis-aligned box around the transformed corners.
  Rect apply(const Rect& r) const;
  Matrix inverted() const;
  // (m * n).apply(p) == m.apply(n.apply(p))
  friend Matrix operator*(const Matrix& m, const Matrix& n);
  bool operator==(const Matrix&) const = default;
};

}  // namespace platform
