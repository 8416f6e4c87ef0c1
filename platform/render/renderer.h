// Draws the display tree with cairo into a Canvas.
//
// What is drawn follows what a child would see: invisible objects, fully
// transparent ones and masks are skipped with their subtrees; alpha and
// colour transforms are applied at the leaves (a container's alpha fades
// each of its children, as the clips' runtime does, not a flattened layer);
// a mask clips by its drawn area in its own place on the display.
//
// The focused input field shows its caret.
//
// Redrawing is skipped when nothing visible changed since the last frame
// drawn into the same canvas (display_revision() tells, at no cost).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/display/geometry.h"
#include "platform/render/canvas.h"

typedef struct _cairo cairo_t;

namespace platform {

class Stage;
class DisplayObject;
struct ColorTransform;
class Graphics;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the stage scaled to fill the canvas. Returns false when the last
  // frame drawn into this canvas is still right, so nothing was drawn.
  bool render(const Stage& stage, Canvas& canvas);
  // Draws whatever changed or not.
  void render_always(const Stage& stage, Canvas& canvas);
  // Forgets the last frame, so the next render() draws.
  void invalidate();

  // Objects drawn by the last frame that drew (leaves and containers).
  int objects_drawn() const { return drawn_; }

 private:
  struct CachedDrawing;
  // Larger drawings are drawn straight each frame.
  static constexpr int64_t kMaxCachedPixels = 1024 * 1024;

  void draw_vector(cairo_t* cr, const DisplayObject& owner, const Graphics& g, const Matrix& m, double alpha,
                   const ColorTransform& ct);
  void draw(cairo_t* cr, const DisplayObject& object, const Matrix& parent, double parent_alpha,
            const ColorTransform& parent_color);

  // Stage to canvas pixels, for masks, which are placed by their own matrix.
  Matrix base_;
  uint64_t last_canvas_ = 0;
  uint64_t last_revision_ = 0;
  double last_stage_w_ = 0, last_stage_h_ = 0;
  int drawn_ = 0;
  uint64_t frame_serial_ = 0;
  const DisplayObject* caret_field_ = nullptr;  // the focused input field, while a frame is drawn
  std::unordered_map<const DisplayObject*, std::unique_ptr<CachedDrawing>> cache_;
};

}  // namespace platform
