/*
 * Paints the display tree onto a canvas, parents before children, handing matrix, alpha and colour
 * transform down the recursion. render() skips the work while canvas, revision and stage size
 * match the last frame; render_always() clears, walks the tree and records that state. Vector
 * drawings go through a cache of pictures, which draw_vector() fills and stamps and
 * render_always() prunes once the frame is drawn. The stage-to-canvas matrix stays in base_ for
 * masks, which are placed by their own full matrix and not by that of the object they clip.
 */
#include "platform/render/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Replaces the context's matrix instead of multiplying into it, so callers pass the full matrix
// from object to device.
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

// cairo places each point by the matrix in force when it is added, so the matrix must be set
// before this call; changing it later does not move the path.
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
      // The stroke below needs the same path, which a plain cairo_fill would drop.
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
        // Turns one device pixel into user units: at scale 2 the width becomes 0.5.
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
  // cairo keeps only the pointer to these pixels, so they must stay alive while the surface is
  // drawn from; that is why scratch belongs to the caller.
  const uint32_t* pixels = data.data();
  if (!ct.is_identity()) {
    size_t n = static_cast<size_t>(data.width()) * static_cast<size_t>(data.height());
    scratch.resize(n);
    for (size_t i = 0; i < n; ++i) {
      uint32_t p = pixels[i];
      uint32_t a = p >> 24;
      uint32_t argb = 0;
      // Opaque pixels are the same premultiplied or not, and pixels with alpha 0 stay 0, which
      // also avoids dividing by zero. The rest are un-premultiplied, because the transform works
      // on plain colour.
      if (a == 255) {
        argb = p;
      } else if (a > 0) {
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        argb = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      uint32_t t = ct.apply(argb);
      uint32_t ta = t >> 24;
      // Premultiplies again for cairo: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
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
  // A padded source has colour everywhere, so the paint is clipped to the picture's rectangle. A
  // clip can only shrink, hence the save and restore around it.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

// Adds the area a mask covers to the current path, in device space. Shapes
// give their drawn paths; pictures and text their rectangles.
void add_mask_area(cairo_t* cr, const DisplayObject& object, const Matrix& base) {
  // concatenated_matrix() gives the object's whole placement, so the recursion below hands on the
  // same base and not m.
  Matrix m = base * object.concatenated_matrix();
  if (!invertible(m)) return;
  auto add_graphics = [&](const Graphics& g) {
    set_matrix(cr, m);
    // Having a fill is what counts, not its alpha: a path filled at alpha 0 is not drawn but still
    // masks, while a path with only a stroke adds nothing.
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

// Everything that decides how a drawing looks on the canvas, but for its
// whole-pixel position.
uint64_t drawing_key(const Graphics& g, const Matrix& m, double frac_x, double frac_y, double alpha,
                     const ColorTransform& ct) {
  // Folds every number into one 64-bit hash, where xor followed by multiply makes the order
  // matter. A look that depends on a new property needs that property mixed in here, or the old
  // picture would be shown.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](double v) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (double v :
       {m.a, m.b, m.c, m.d, frac_x, frac_y, alpha, ct.red_multiplier, ct.green_multiplier, ct.blue_multiplier,
        ct.alpha_multiplier, ct.red_offset, ct.green_offset, ct.blue_offset, ct.alpha_offset})
    mix(v);
  for (const auto& p : g.paths()) {
    // -1 marks a missing fill or stroke; a colour and alpha of 0 or more cannot add up to it.
    mix(p.fill ? p.fill->color + p.fill->alpha * 7 : -1);
    mix(p.stroke ? p.stroke->color + p.stroke->alpha * 7 + p.stroke->thickness * 13 : -1);
    for (const auto& seg : p.segments) {
      mix(static_cast<double>(seg.kind));
      for (double v : {seg.x1, seg.y1, seg.x2, seg.y2, seg.x, seg.y}) mix(v);
    }
  }
  return h;
}

}  // namespace

// One owner's kept picture. It owns the surface, so it is held by unique_ptr and must not be
// copied; used is the frame it was last drawn in, by which render_always() prunes.
struct Renderer::CachedDrawing {
  cairo_surface_t* surface = nullptr;
  uint64_t key = 0;
  int x = 0, y = 0;  // offset from the whole-pixel origin
  uint64_t used = 0;
  ~CachedDrawing() {
    if (surface) cairo_surface_destroy(surface);
  }
};

Renderer::Renderer() = default;
// Defined here because destroying the cache's unique_ptr entries needs CachedDrawing as a complete
// type.
Renderer::~Renderer() = default;

// Copies the owner's kept picture, redrawing it first if its key changed, or draws straight to cr
// when the drawing is too large or has a hairline. It may leave cr with an identity matrix, so
// whatever is drawn next must set its own.
void Renderer::draw_vector(cairo_t* cr, const DisplayObject& owner, const Graphics& g, const Matrix& m,
                           double alpha, const ColorTransform& ct) {
  if (g.empty()) return;
  auto bounds = g.bounds(true);
  if (!bounds) return;
  // Stroked curves are the dearest thing cairo draws, and most drawings stay
  // the same from frame to frame: each is kept as a picture at its scale and
  // rotation and only copied while it does not change. Positions are kept to
  // a quarter pixel, which no eye tells from exact.
  double fx = std::floor(m.tx), fy = std::floor(m.ty);
  // With tx = 10.3, fx is 10 and frac_x is round(1.2) / 4 = 0.25. With 10.9 the fraction rounds up
  // to 1, which stays in the picture and is not carried into fx.
  double frac_x = std::round((m.tx - fx) * 4) / 4, frac_y = std::round((m.ty - fy) * 4) / 4;
  // Without the whole-pixel part, a move by whole pixels leaves the key, and so the picture,
  // unchanged.
  Matrix rel = m;
  rel.tx = frac_x;
  rel.ty = frac_y;
  Rect area = rel.apply(Rect{bounds->x - 1, bounds->y - 1, bounds->width + 2, bounds->height + 2});
  // Rounds outwards to whole pixels: an area from -1.25 to 9.5 gives x0 = -2 and w = 10 + 2 = 12.
  int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  int w = static_cast<int>(std::ceil(area.right())) - x0, h = static_cast<int>(std::ceil(area.bottom())) - y0;
  bool hairline = false;
  for (const auto& p : g.paths()) hairline = hairline || (p.stroke && p.stroke->thickness <= 0);
  // The cast keeps the product from overflowing an int, as 50000 * 50000 would.
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxCachedPixels || hairline) {
    set_matrix(cr, m);
    draw_graphics(cr, g, alpha, ct);
    return;
  }
  uint64_t key = drawing_key(g, rel, frac_x, frac_y, alpha, ct);
  // The address only picks the slot. The key decides whether the picture fits, so a new object at
  // an old address does not inherit a different look.
  auto& slot = cache_[&owner];
  if (!slot) slot = std::make_unique<CachedDrawing>();
  CachedDrawing& c = *slot;
  if (!c.surface || c.key != key) {
    if (c.surface) cairo_surface_destroy(c.surface);
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* pc = cairo_create(c.surface);
    // A new context starts with the winding rule; without this, holes would fill in once a drawing
    // is cached.
    cairo_set_fill_rule(pc, CAIRO_FILL_RULE_EVEN_ODD);
    Matrix local = rel;
    // Moves the area's corner to pixel (0, 0): with x0 = -2 and a fraction of 0.25, tx becomes
    // 2.25.
    local.tx -= x0;
    local.ty -= y0;
    set_matrix(pc, local);
    // Alpha and colour transform are baked into the picture, which is why both are in the key and
    // the copy below applies neither.
    draw_graphics(pc, g, alpha, ct);
    cairo_destroy(pc);
    c.key = key;
    c.x = x0;
    c.y = y0;
  }
  // Stamped on reuse as well, or the entry would be pruned at the end of this frame.
  c.used = frame_serial_;
  // With no scale and a whole-pixel offset, the picture's pixels land exactly on device pixels and
  // are not resampled.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, c.surface, fx + c.x, fy + c.y);
  cairo_paint(cr);
}

void Renderer::invalidate() {
  // Canvas serials start at 1, so 0 matches no canvas and the next render() draws.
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
  // SOURCE replaces the old frame's pixels, alpha included; OVER is put back for the objects.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((bg >> 16) & 255) / 255.0, ((bg >> 8) & 255) / 255.0, (bg & 255) / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  // Falling back to the canvas size gives scale 1 and keeps the divisions below off zero.
  double sw = stage.stage_width() > 0 ? stage.stage_width() : canvas.width();
  double sh = stage.stage_height() > 0 ? stage.stage_height() : canvas.height();
  Matrix base;
  base.a = canvas.width() / sw;
  base.d = canvas.height() / sh;
  base_ = base;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // The stage is the root: its own transform is not applied to its children.
  set_matrix(cr, base);
  // Raised before anything is drawn, so that this frame's stamps differ from those of earlier
  // frames.
  ++frame_serial_;
  auto focus = stage.focus();
  // A bare pointer that draw() only compares; focus keeps the field alive meanwhile, and it is
  // cleared after the walk so that it cannot dangle.
  caret_field_ = focus && focus->is_input() ? focus.get() : nullptr;
  draw_vector(cr, stage, stage.graphics(), base, 1, ColorTransform{});
  for (const auto& child : stage.children()) draw(cr, *child, base, 1, ColorTransform{});
  caret_field_ = nullptr;
  cairo_destroy(cr);
  // Drawings not shown this frame are let go; their objects may be gone.
  std::erase_if(cache_, [this](const auto& entry) { return entry.second->used != frame_serial_; });
  cairo_surface_mark_dirty(canvas.surface());

  last_canvas_ = canvas.serial();
  // Read again after drawing, so a revision that moved during the frame counts as shown.
  last_revision_ = display_revision();
  last_stage_w_ = stage.stage_width();
  last_stage_h_ = stage.stage_height();
}

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const Matrix& parent, double parent_alpha,
                    const ColorTransform& parent_color) {
  // Returning here, or at the checks below, skips the children too. A mask is not drawn itself; it
  // acts only through add_mask_area().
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
    // Winding joins overlapping mask parts that run the same way round; even-odd would cut a hole
    // where two of them overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    // The object itself is drawn inside this save, so even-odd has to be back before then.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    masked = true;
  }

  ++drawn_;
  // Bitmaps are drawn in the object's own space and rely on this matrix; draw_vector() sets its
  // own.
  set_matrix(cr, m);
  if (auto* shape = dynamic_cast<const Shape*>(&object)) {
    draw_vector(cr, *shape, shape->graphics(), m, alpha, ct);
  } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    draw_bitmap(cr, *bitmap, alpha, ct);
  } else if (auto* text = dynamic_cast<const TextField*>(&object)) {
    draw_text_field(cr, *text, alpha, ct, text == caret_field_);
  } else if (auto* container = dynamic_cast<const Container*>(&object)) {
    draw_vector(cr, *container, container->graphics(), m, alpha, ct);
    // Children are drawn before the restore below, so this object's mask clips them as well, and
    // nested masks narrow the clip further.
    for (const auto& child : container->children()) draw(cr, *child, m, alpha, ct);
  }
  if (masked) cairo_restore(cr);
}

}  // namespace platform
