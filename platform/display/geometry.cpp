/*
 * Combines boxes and builds, applies, inverts and multiplies 2D affine matrices. Boxes hold an
 * origin and a size, so unions and transforms work on edges and turn back into sizes at the end.
 */
#include "platform/display/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Rect Rect::united(const Rect& o) const {
  double l = std::min(x, o.x), t = std::min(y, o.y);
  double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
  return {l, t, r - l, b - t};
}

std::optional<Rect> unite(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (!a) return b;
  if (!b) return a;
  return a->united(*b);
}

Matrix Matrix::compose(double x, double y, double scale_x, double scale_y, double rotation_deg) {
  Matrix m;
  // Without rotation the trigonometry is skipped, so b and c stay exactly 0.
  if (rotation_deg == 0) {
    m.a = scale_x;
    m.d = scale_y;
  } else {
    double r = rotation_deg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    m.a = cs * scale_x;
    m.b = sn * scale_x;
    m.c = -sn * scale_y;
    m.d = cs * scale_y;
  }
  m.tx = x;
  m.ty = y;
  return m;
}

Rect Matrix::apply(const Rect& r) const {
  // All four corners are needed, since a rotation can make a different one extreme on each side.
  Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                apply(Point{r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    b = std::max(b, q.y);
  }
  return {l, t, rr - l, b - t};
}

Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  // A scale of 0 leaves no inverse; points then map to (-tx, -ty) instead of dividing by zero.
  if (det == 0) return Matrix{0, 0, 0, 0, -tx, -ty};
  Matrix m;
  m.a = d / det;
  m.b = -b / det;
  m.c = -c / det;
  m.d = a / det;
  // Scale 2 with tx 10 gives a = 0.5 and tx = -5, so 10 maps back to 0.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

Matrix operator*(const Matrix& m, const Matrix& n) {
  Matrix r;
  r.a = m.a * n.a + m.c * n.b;
  r.b = m.b * n.a + m.d * n.b;
  r.c = m.a * n.c + m.c * n.d;
  r.d = m.b * n.c + m.d * n.d;
  r.tx = m.a * n.tx + m.c * n.ty + m.tx;
  r.ty = m.b * n.tx + m.d * n.ty + m.ty;
  return r;
}

}  // namespace platform
