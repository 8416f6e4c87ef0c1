#include "platform/render/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/render/paint.h"
#include "platform/render/text_draw.h"

namespace platform {
namespace {

void set_matrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

// A degenerate matrix (scale 0) draws nothing, and cairo would take it as
// an error that poisons the context for the rest of the frame.
bool invertible(const Matrix& m) {
  double det = m.a * m.d - m.b * m.c;
  return std::isfinite(det) && std::abs(det) > 1e-12;
}

void add_path(cairo_t* cr, const GraphicsPath& path) {
  for (const auto& s : path.segments) {
    switch (s.kind) {
      case PathSegment::Kind::move:
        cairo_move_to(cr, s.x, s.y);
        break;
      case PathSegment::Kind::line:
        cairo_line_to(cr, s.x, s.y);
        break;
      case PathSegment::Kind::cubic:
        cairo_curve_to(cr, s.x1, s.y1, s.x2, s.y2, s.x, s.y);
        break;
      case PathSegment::Kind::close:
        cairo_close_path(cr);
        break;
    }
  }
}

void draw_graphics(cairo_t* cr, const Graphics& g, double alpha, const ColorTransform& ct) {
  for (const auto& path : g.paths()) {
    if (path.segments.empty()) continue;
    bool fill = path.fill && path.fill->alpha > 0;
    bool stroke = path.stroke && path.stroke->alpha > 0;
    if (!fill && !stroke) continue;
    cairo_new_path(cr);
    add_path(cr, path);
    if (fill) {
      set_source_color(cr, path.fill->color, path.fill->alpha * alpha, ct);
      if (stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (stroke) {
      set_source_color(cr, path.stroke->color, path.stroke->alpha * alpha, ct);
      double w = path.stroke->thickness;
      if (w <= 0) {
        // A hairline is one device pixel whatever the scale.
        double dx = 1, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        w = std::hypot(dx, dy);
      }
      cairo_set_line_width(cr, w);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

// A surface over the bitmap's own pixels (no copy), or over a colour-
// transformed copy kept in `scratch`.
cairo_surface_t* bitmap_surface(const BitmapData& data, const ColorTransform& ct,
                                std::vector<uint32_t>& scratch) {
  const uint32_t* pixels = data.data();
  if (!ct.is_identity()) {
    size_t n = static_cast<size_t>(data.width()) * static_cast<size_t>(data.height());
    scratch.resize(n);
    for (size_t i = 0; i < n; ++i) {
      uint32_t p = pixels[i];
      uint32_t a = p >> 24;
      uint32_t argb = 0;
      if (a == 255) {
        argb = p;
      } else if (a > 0) {
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        argb = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      uint32_t t = ct.apply(argb);
      uint32_t ta = t >> 24;
      auto pre = [ta](uint32_t c) { return (c * ta + 127) / 255; };
      scratch[i] = (ta << 24) | (pre((t >> 16) & 255) << 16) | (pre((t >> 8) & 255) << 8) | pre(t & 255);
    }
    pixels = scratch.data();
  }
  // cairo only reads from a source surface; the cast does not let it write.
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)),
                                             CAIRO_FORMAT_ARGB32, data.width(), data.height(),
                                             data.width() * 4);
}

void draw_bitmap(cairo_t* cr, const Bitmap& bitmap, double alpha, const ColorTransform& ct) {
  const auto& data = bitmap.bitmap_data();
  if (!data || data->width() <= 0 || data->height() <= 0) return;
  std::vector<uint32_t> scratch;
  cairo_surface_t* surface = bitmap_surface(*data, ct, scratch);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern, bitmap.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  // Pad, so the picture's edge pixels are not blended with nothing when scaled.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, data->width(), data->height());
  cairo_save(cr);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

// Adds the area a mask covers to the current path, in device space. Shapes
// give their drawn paths; pictures and text their rectangles.
void add_mask_area(cairo_t* cr, const DisplayObject& object, const Matrix& base) {
  Matrix m = base * object.concatenated_matrix();
  if (!invertible(m)) return;
  auto add_graphics = [&](const Graphics& g) {
    set_matrix(cr, m);
    for (const auto& p : g.paths())
      if (p.fill) add_path(cr, p);
  };
  auto add_rect = [&](double w, double h) {
    set_matrix(cr, m);
    cairo_rectangle(cr, 0, 0, w, h);
  };
  if (auto* shape = dynamic_cast<const Shape*>(&object)) {
    add_graphics(shape->graphics());
  } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    if (bitmap->bitmap_data()) add_rect(bitmap->bitmap_data()->width(), bitmap->bitmap_data()->height());
  } else if (auto* text = dynamic_cast<const TextField*>(&object)) {
    add_rect(text->box_width(), text->box_height());
  } else if (auto* container = dynamic_cast<const Container*>(&object)) {
    add_graphics(container->graphics());
    for (const auto& child : container->children()) add_mask_area(cr, *child, base);
  }
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::invalidate() {
  last_canvas_ = 0;
}

bool Renderer::render(const Stage& stage, Canvas& canvas) {
  uint64_t rev = display_revision();
  if (last_canvas_ == canvas.serial() && last_revision_ == rev && last_stage_w_ == stage.stage_width() &&
      last_stage_h_ == stage.stage_height())
    return false;
  render_always(stage, canvas);
  return true;
}

void Renderer::render_always(const Stage& stage, Canvas& canvas) {
  drawn_ = 0;
  cairo_t* cr = cairo_create(canvas.surface());
  uint32_t bg = stage.background_color();
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((bg >> 16) & 255) / 255.0, ((bg >> 8) & 255) / 255.0, (bg & 255) / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  double sw = stage.stage_width() > 0 ? stage.stage_width() : canvas.width();
  double sh = stage.stage_height() > 0 ? stage.stage_height() : canvas.height();
  Matrix base;
  base.a = canvas.width() / sw;
  base.d = canvas.height() / sh;
  base_ = base;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // The stage is the root: its own transform is not applied to its children.
  set_matrix(cr, base);
  draw_graphics(cr, stage.graphics(), 1, ColorTransform{});
  for (const auto& child : stage.children()) draw(cr, *child, base, 1, ColorTransform{});
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());

  last_canvas_ = canvas.serial();
  last_revision_ = display_revision();
  last_stage_w_ = stage.stage_width();
  last_stage_h_ = stage.stage_height();
}

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& parent, double parent_alpha,
                    const ColorTransform& parent_color) {
  if (!object.visible() || object.is_mask()) return;
  double alpha = parent_alpha * object.alpha();
  if (alpha <= 0) return;
  Matrix m = parent * object.matrix();
  if (!invertible(m)) return;
  ColorTransform ct =
      object.color_transform().is_identity() ? parent_color : parent_color.concat(object.color_transform());
  // A transform that takes every pixel's alpha to 0 leaves nothing to see.
  if (ct.alpha_multiplier <= 0 && ct.alpha_offset <= 0) return;

  bool masked = false;
  if (const auto& mask = object.mask(); mask && mask.get() != &object) {
    cairo_save(cr);
    cairo_new_path(cr);
    add_mask_area(cr, *mask, base_);
    cairo_identity_matrix(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    masked = true;
  }

  ++drawn_;
  set_matrix(cr, m);
  if (auto* shape = dynamic_cast<const Shape*>(&object)) {
    draw_graphics(cr, shape->graphics(), alpha, ct);
  } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    draw_bitmap(cr, *bitmap, alpha, ct);
  } else if (auto* text = dynamic_cast<const TextField*>(&object)) {
    draw_text_field(cr, *text, alpha, ct);
  } else if (auto* container = dynamic_cast<const Container*>(&object)) {
    draw_graphics(cr, container->graphics(), alpha, ct);
    for (const auto& child : container->children()) draw(cr, *child, m, alpha, ct);
  }
  if (masked) cairo_restore(cr);
}

}  // namespace platform
