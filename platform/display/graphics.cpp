/*
 * Records vector drawing as styled paths and answers bounds and hit questions about them, and also
 * does the colour transform arithmetic. Draw calls funnel through add(), which gets the path from
 * current(); style calls set fresh_, so the next draw opens a path with the new styles. Bounds and
 * hit tests work on polylines from flatten(), not on the curves themselves. Whatever changes
 * paths_ must also drop the cached bounds.
 */
#include "platform/display/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/display_object.h"

namespace platform {
namespace {

// Control-point distance of a quarter circle drawn as a cubic curve.
constexpr double kKappa = 0.5522847498307936;
constexpr int kCurveSteps = 16;

double distance_to_segment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies. A zero-length segment uses t = 0, which
  // measures the distance to a and avoids dividing by zero.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

// Even-odd rule over every sub-path (each closed for filling).
bool inside(const std::vector<std::vector<Point>>& polys, Point p) {
  bool in = false;
  for (const auto& poly : polys) {
    size_t n = poly.size();
    if (n < 3) continue;
    // j trails i and starts at the last point, so the edge from last to first is tested even when
    // the sub-path was left open.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point& a = poly[i];
      const Point& b = poly[j];
      // Counts edges crossed by a ray going right from p. The strict comparison on both ends
      // counts a vertex shared by two edges once when the outline passes through it, and it
      // rejects horizontal edges before the division by b.y - a.y.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
  }
  return in;
}

}  // namespace

std::vector<std::vector<Point>> flatten(const std::vector<PathSegment>& segments) {
  std::vector<std::vector<Point>> out;
  Point pen;
  for (const PathSegment& s : segments) {
    switch (s.kind) {
      case PathSegment::Kind::move:
        out.push_back({Point{s.x, s.y}});
        pen = {s.x, s.y};
        break;
      case PathSegment::Kind::line:
        // Segments that do not begin with a move start at the pen, which is the origin at first.
        if (out.empty()) out.push_back({pen});
        out.back().push_back({s.x, s.y});
        pen = {s.x, s.y};
        break;
      case PathSegment::Kind::cubic: {
        if (out.empty()) out.push_back({pen});
        // The loop starts at 1 because the curve's start is already the last point of the
        // polyline; step 16 has t = 1 and lands on the end point. pen must keep the start until
        // the loop is done.
        for (int i = 1; i <= kCurveSteps; ++i) {
          double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
          double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
          out.back().push_back(
              {w0 * pen.x + w1 * s.x1 + w2 * s.x2 + w3 * s.x, w0 * pen.y + w1 * s.y1 + w2 * s.y2 + w3 * s.y});
        }
        pen = {s.x, s.y};
        break;
      }
      case PathSegment::Kind::close:
        if (!out.empty() && !out.back().empty()) {
          // Repeating the first point gives strokes their closing edge, which hit() would
          // otherwise not test.
          out.back().push_back(out.back().front());
          pen = out.back().front();
        }
        break;
    }
  }
  return out;
}

// Styles go along with the paths, so drawing after a clear is unstyled until begin_fill or
// line_style is called again.
void Graphics::clear() {
  paths_.clear();
  bounds_cached_[0] = bounds_cached_[1] = false;
  fill_.reset();
  stroke_.reset();
  fresh_ = true;
  pen_ = {};
  display_changed();
}

void Graphics::begin_fill(uint32_t color, double alpha) {
  fill_ = FillStyle{color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
  // Opening the path is left to the next draw call, so begin_fill followed by line_style yields
  // one path with both styles and no empty path between them.
  fresh_ = true;
}

void Graphics::end_fill() {
  fill_.reset();
  fresh_ = true;
}

void Graphics::line_style(double thickness, uint32_t color, double alpha) {
  stroke_ = StrokeStyle{std::max(0.0, thickness), color & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
  fresh_ = true;
}

void Graphics::no_line() {
  stroke_.reset();
  fresh_ = true;
}

void Graphics::start_path() {
  GraphicsPath p;
  p.fill = fill_;
  p.stroke = stroke_;
  paths_.push_back(std::move(p));
  bounds_cached_[0] = bounds_cached_[1] = false;
  fresh_ = false;
}

GraphicsPath& Graphics::current() {
  // The returned reference points into paths_ and is good until another path is pushed.
  if (fresh_ || paths_.empty()) start_path();
  // The caller changes the path it gets.
  bounds_cached_[0] = bounds_cached_[1] = false;
  return paths_.back();
}

void Graphics::add(PathSegment s) {
  GraphicsPath& p = current();
  // A path that starts with a line starts at the pen.
  if (s.kind != PathSegment::Kind::move && p.segments.empty()) {
    PathSegment m;
    m.x = pen_.x;
    m.y = pen_.y;
    p.segments.push_back(m);
  }
  p.segments.push_back(s);
  // A close segment carries 0, 0 as its end point, so taking it would throw the pen back to the
  // origin.
  if (s.kind != PathSegment::Kind::close) pen_ = {s.x, s.y};
  display_changed();
}

void Graphics::move_to(double x, double y) {
  add({PathSegment::Kind::move, 0, 0, 0, 0, x, y});
}

void Graphics::line_to(double x, double y) {
  add({PathSegment::Kind::line, 0, 0, 0, 0, x, y});
}

void Graphics::curve_to(double cx, double cy, double x, double y) {
  // Each cubic control point lies two thirds of the way from an end point to the quadratic one.
  // From (0, 0) by (3, 3) to (6, 0) they are (2, 2) and (4, 2).
  Point p0 = pen_;
  cubic_to(p0.x + 2.0 / 3.0 * (cx - p0.x), p0.y + 2.0 / 3.0 * (cy - p0.y), x + 2.0 / 3.0 * (cx - x),
           y + 2.0 / 3.0 * (cy - y), x, y);
}

void Graphics::cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PathSegment s;
  s.kind = PathSegment::Kind::cubic;
  s.x1 = c1x;
  s.y1 = c1y;
  s.x2 = c2x;
  s.y2 = c2y;
  s.x = x;
  s.y = y;
  add(s);
}

void Graphics::draw_rect(double x, double y, double w, double h) {
  move_to(x, y);
  line_to(x + w, y);
  line_to(x + w, y + h);
  line_to(x, y + h);
  PathSegment c;
  c.kind = PathSegment::Kind::close;
  add(c);
}

void Graphics::draw_round_rect(double x, double y, double w, double h, double ellipse_w, double ellipse_h) {
  if (ellipse_h < 0) ellipse_h = ellipse_w;
  // ellipse_w and ellipse_h are full diameters, so they are halved, then capped at half the side
  // so that opposite corners cannot overlap: a width of 10 with ellipse_w 40 gives rx = 5.
  double rx = std::min(std::abs(ellipse_w) / 2, std::abs(w) / 2);
  double ry = std::min(std::abs(ellipse_h) / 2, std::abs(h) / 2);
  if (rx <= 0 || ry <= 0) {
    draw_rect(x, y, w, h);
    return;
  }
  double kx = rx * kKappa, ky = ry * kKappa;
  double r = x + w, b = y + h;
  // Goes from the end of the top-left corner along the top edge and round through right, bottom
  // and left; each corner's curve begins where the edge before it stopped.
  move_to(x + rx, y);
  line_to(r - rx, y);
  cubic_to(r - rx + kx, y, r, y + ry - ky, r, y + ry);
  line_to(r, b - ry);
  cubic_to(r, b - ry + ky, r - rx + kx, b, r - rx, b);
  line_to(x + rx, b);
  cubic_to(x + rx - kx, b, x, b - ry + ky, x, b - ry);
  line_to(x, y + ry);
  cubic_to(x, y + ry - ky, x + rx - kx, y, x + rx, y);
  PathSegment c;
  c.kind = PathSegment::Kind::close;
  add(c);
}

void Graphics::draw_circle(double cx, double cy, double radius) {
  draw_ellipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
}

void Graphics::draw_ellipse(double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  double kx = rx * kKappa, ky = ry * kKappa;
  // Starts at the rightmost point and passes the bottom, left and top in turn, one cubic for each
  // quarter.
  move_to(cx + rx, cy);
  cubic_to(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cubic_to(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cubic_to(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cubic_to(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  PathSegment c;
  c.kind = PathSegment::Kind::close;
  add(c);
}

std::optional<Rect> Graphics::bounds(bool strokes) const {
  if (bounds_cached_[strokes]) return bounds_cache_[strokes];
  std::optional<Rect> out;
  for (const GraphicsPath& p : paths_) {
    // A path with neither style draws nothing, so it must not enlarge the bounds.
    if (!p.fill && !p.stroke) continue;
    double pad = strokes && p.stroke ? p.stroke->thickness / 2 : 0;
    for (const auto& poly : flatten(p.segments)) {
      for (const Point& q : poly) {
        // Each point becomes a box padded by half the stroke: (10, 10) with thickness 4 gives 8,
        // 8, 4, 4. Without padding the box has zero size but still extends the union.
        Rect r{q.x - pad, q.y - pad, 2 * pad, 2 * pad};
        out = unite(out, r);
      }
    }
  }
  bounds_cache_[strokes] = out;
  bounds_cached_[strokes] = true;
  return out;
}

bool Graphics::hit(Point p) const {
  for (const GraphicsPath& path : paths_) {
    auto polys = flatten(path.segments);
    if (path.fill && inside(polys, p)) return true;
    if (path.stroke) {
      // Strokes thinner than 1 are tested as if 1 wide, so a hairline is hit within 0.5 of its
      // line.
      double half = std::max(path.stroke->thickness, 1.0) / 2;
      for (const auto& poly : polys)
        for (size_t i = 1; i < poly.size(); ++i)
          if (distance_to_segment(p, poly[i - 1], poly[i]) <= half) return true;
    }
  }
  return false;
}

ColorTransform ColorTransform::tint(uint32_t color, double amount) {
  ColorTransform ct;
  // Multiplier and offset balance, so a channel already at the tint's value stays there: for red
  // 255 and amount 0.25, 255 * 0.75 + 63.75 = 255.
  double keep = 1 - amount;
  ct.red_multiplier = ct.green_multiplier = ct.blue_multiplier = keep;
  ct.red_offset = ((color >> 16) & 0xFF) * amount;
  ct.green_offset = ((color >> 8) & 0xFF) * amount;
  ct.blue_offset = (color & 0xFF) * amount;
  return ct;
}

bool ColorTransform::is_identity() const {
  return *this == ColorTransform{};
}

ColorTransform ColorTransform::concat(const ColorTransform& inner) const {
  ColorTransform r;
  r.red_multiplier = red_multiplier * inner.red_multiplier;
  r.green_multiplier = green_multiplier * inner.green_multiplier;
  r.blue_multiplier = blue_multiplier * inner.blue_multiplier;
  r.alpha_multiplier = alpha_multiplier * inner.alpha_multiplier;
  // The inner offset passes through the outer multiplier. Outer 0.5 and +10 over inner 2 and +20
  // gives multiplier 1 and offset 10 + 0.5 * 20 = 20. No clamping happens between the two steps.
  r.red_offset = red_offset + red_multiplier * inner.red_offset;
  r.green_offset = green_offset + green_multiplier * inner.green_offset;
  r.blue_offset = blue_offset + blue_multiplier * inner.blue_offset;
  r.alpha_offset = alpha_offset + alpha_multiplier * inner.alpha_offset;
  return r;
}

uint32_t ColorTransform::apply(uint32_t argb) const {
  auto ch = [](uint32_t v, int shift, double mul, double off) {
    double c = ((v >> shift) & 0xFF) * mul + off;
    // Clamping before the shift keeps the value within 8 bits, so it cannot spill into the next
    // channel.
    return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
  };
  return ch(argb, 24, alpha_multiplier, alpha_offset) | ch(argb, 16, red_multiplier, red_offset) |
         ch(argb, 8, green_multiplier, green_offset) | ch(argb, 0, blue_multiplier, blue_offset);
}

}  // namespace platform
