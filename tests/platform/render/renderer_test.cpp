/*
 * Draws small scenes into a canvas in memory and checks single pixels, so no window is needed.
 * Most scenes are rectangles on a 200 by 100 stage, with probes placed just inside and just
 * outside the expected edges. The fixture's at() renders unconditionally before it reads, whereas
 * the redraw test calls render() itself to see whether a change was noticed.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

using namespace platform;

namespace {

// The stage colour set by the fixture, with full alpha added, as pixel() returns it.
constexpr uint32_t kBackground = 0xFF112233;

// The rectangle is drawn from the shape's own origin and then moved, so set_x() and set_rotation()
// act on its top left corner.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().begin_fill(rgb, alpha);
  s->graphics().draw_rect(0, 0, w, h);
  s->graphics().end_fill();
  s->set_position(x, y);
  return s;
}

class RendererTest : public testing::Test {
 protected:
  RendererTest() : stage(std::make_shared<Stage>(200, 100)) { stage->set_background_color(0x112233); }

  // Redraws the whole stage on each call, so a probe shows the present state of the scene. The
  // canvas is made on first use.
  uint32_t at(int x, int y) {
    if (!canvas || canvas->width() != 200) canvas = std::make_unique<Canvas>(200, 100);
    renderer.render_always(*stage, *canvas);
    return canvas->pixel(x, y);
  }

  Runtime runtime;
  std::shared_ptr<Stage> stage;
  Renderer renderer;
  std::unique_ptr<Canvas> canvas;
};

}  // namespace

TEST_F(RendererTest, ShapesAndBitmapsLandWhereTheyStandOverTheBackground) {
  stage->add_child(rect(10, 10, 30, 30, 0xFF0000));
  auto data = std::make_shared<BitmapData>(10, 10, 0xFF00FF00);
  // At scale 3 and position (100, 20) this pixel covers x 127 to 129 and y 47 to 49. So (126, 46)
  // is still green, (128, 48) is blue, and (131, 51) lies past the bitmap's end at 130.
  data->set_pixel(9, 9, 0xFF0000FF);
  auto bitmap = std::make_shared<Bitmap>(data);
  bitmap->set_position(100, 20);
  bitmap->set_scale(3);
  stage->add_child(bitmap);

  EXPECT_EQ(kBackground, at(5, 5));
  EXPECT_EQ(0xFFFF0000, at(25, 25));
  EXPECT_EQ(kBackground, at(45, 25));
  // Scaled three times, without smoothing: crisp blocks.
  EXPECT_EQ(0xFF00FF00, at(101, 21));
  EXPECT_EQ(0xFF00FF00, at(126, 46));
  EXPECT_EQ(0xFF0000FF, at(128, 48));
  EXPECT_EQ(kBackground, at(131, 51));
}

TEST_F(RendererTest, SnapshotScalesTheStageToTheCanvas) {
  stage->add_child(rect(100, 50, 100, 50, 0x00FF00));
  // Twice the stage in both directions: the rectangle's corner at (100, 50) moves to (200, 100),
  // between the first two probes.
  Canvas big(400, 200);
  renderer.render_always(*stage, big);
  EXPECT_EQ(kBackground, big.pixel(190, 90));
  EXPECT_EQ(0xFF00FF00, big.pixel(210, 110));
  EXPECT_EQ(0xFF00FF00, big.pixel(399, 199));
}

TEST_F(RendererTest, InvisibleTransparentAndMaskObjectsDrawNothing) {
  auto hidden = rect(0, 0, 50, 50, 0xFF0000);
  hidden->set_visible(false);
  stage->add_child(hidden);
  auto group = std::make_shared<Container>();
  // Set on the parent, as is the zero multiplier further down, so both must reach the child that
  // has the colour.
  group->set_alpha(0);
  group->add_child(rect(60, 0, 50, 50, 0xFF0000));
  stage->add_child(group);
  auto faded = std::make_shared<Container>();
  ColorTransform ct;
  ct.alpha_multiplier = 0;
  faded->set_color_transform(ct);
  faded->add_child(rect(120, 0, 50, 50, 0xFF0000));
  stage->add_child(faded);
  EXPECT_EQ(kBackground, at(25, 25));
  EXPECT_EQ(kBackground, at(85, 25));
  EXPECT_EQ(kBackground, at(145, 25));
  EXPECT_EQ(0, renderer.objects_drawn() - 0) << "nothing drawn but the stage";
}

TEST_F(RendererTest, AlphaAndColourTransformsBlend) {
  auto half = std::make_shared<Container>();
  half->set_alpha(0.5);
  half->add_child(rect(0, 0, 50, 50, 0xFFFFFF));
  stage->add_child(half);
  auto tinted = rect(60, 0, 50, 50, 0xFFFFFF);
  ColorTransform ct;
  // Applied to white this gives red 255 * 0 = 0, green 255 unchanged and blue 255 - 255 = 0, which
  // is pure green. Shape and bitmap must agree on it.
  ct.red_multiplier = 0;
  ct.blue_offset = -255;
  tinted->set_color_transform(ct);
  stage->add_child(tinted);
  auto data = std::make_shared<BitmapData>(4, 4, 0xFFFFFFFF);
  auto bitmap = std::make_shared<Bitmap>(data);
  bitmap->set_position(120, 0);
  bitmap->set_color_transform(ct);
  stage->add_child(bitmap);

  uint32_t p = at(25, 25);
  // White at half over 0x112233.
  EXPECT_NEAR(0x88, (p >> 16) & 255, 1);
  // Green is (255 + 34) / 2 = 144.5 and blue (255 + 51) / 2 = 153; the tolerance of 1 leaves room
  // for rounding.
  EXPECT_NEAR(0x91, (p >> 8) & 255, 1);
  EXPECT_NEAR(0x99, p & 255, 1);
  EXPECT_EQ(0xFF00FF00, at(85, 25));
  EXPECT_EQ(0xFF00FF00, at(121, 1));
}

TEST_F(RendererTest, MaskClipsToItsDrawnArea) {
  auto group = std::make_shared<Container>();
  group->add_child(rect(0, 0, 100, 100, 0xFF0000));
  auto mask = std::make_shared<Shape>();
  // The mask's own colour must not show: its centre is checked to be the red of the rectangle
  // behind it, not black.
  mask->graphics().begin_fill(0);
  mask->graphics().draw_circle(50, 50, 20);
  mask->graphics().end_fill();
  group->add_child(mask);
  group->set_mask(mask);
  stage->add_child(group);
  EXPECT_EQ(0xFFFF0000, at(50, 50));
  EXPECT_EQ(kBackground, at(10, 10));
  // 30 units below the centre and so outside the radius of 20, though still inside the masked
  // rectangle.
  EXPECT_EQ(kBackground, at(50, 80));
}

TEST_F(RendererTest, NothingIsDrawnAgainUntilSomethingChanges) {
  auto box = rect(0, 0, 10, 10, 0xFF0000);
  stage->add_child(box);
  Canvas c(200, 100);
  EXPECT_TRUE(renderer.render(*stage, c));
  // render() returns whether it painted. Nothing has changed since the call before, so it must
  // leave the canvas alone.
  EXPECT_FALSE(renderer.render(*stage, c));
  box->set_x(50);
  EXPECT_TRUE(renderer.render(*stage, c));
  EXPECT_EQ(0xFFFF0000, c.pixel(55, 5));
  // The stage is unchanged, but this canvas has never been painted, so skipping the work would
  // leave it empty.
  Canvas other(200, 100);
  EXPECT_TRUE(renderer.render(*stage, other));
  // A drawing that changes in place is drawn anew, not from an old picture.
  box->graphics().clear();
  box->graphics().begin_fill(0x0000FF);
  box->graphics().draw_rect(0, 0, 10, 10);
  EXPECT_TRUE(renderer.render(*stage, c));
  EXPECT_EQ(0xFF0000FF, c.pixel(55, 5));
  // The turn is about the box's origin at (50, 0), which swings it from x 50 to 60 over to x 40 to
  // 50.
  box->set_rotation(90);
  EXPECT_TRUE(renderer.render(*stage, c));
  EXPECT_EQ(0xFF0000FF, c.pixel(45, 5));
  EXPECT_EQ(kBackground, c.pixel(55, 5));
}

TEST_F(RendererTest, TextFieldsDrawTheirGlyphsInTheirRangeColours) {
  auto field = std::make_shared<TextField>();
  TextFormat f;
  f.size = 40;
  f.color = 0x0000FF;
  f.bold = true;
  field->set_default_text_format(f);
  field->set_auto_size(AutoSize::left);
  field->set_text("IIII");
  TextFormat red;
  red.color = 0xFF0000;
  // The end index is exclusive: letters 0 and 1 stay blue, 2 and 3 turn red, which makes the two
  // runs asserted below.
  field->set_text_format(red, 2, 4);
  field->set_position(10, 10);
  stage->add_child(field);
  // Count the pixels of each colour in each half of the laid-out text.
  canvas = std::make_unique<Canvas>(200, 100);
  renderer.render_always(*stage, *canvas);
  const TextLayout& layout = field->layout();
  ASSERT_EQ(2u, layout.runs.size());
  // Takes bounds relative to the field and adds its position of 10. Only exact colours count;
  // smoothed edge pixels are blends and match neither, so the tests ask for more than 50 and not
  // for a fixed number.
  auto count = [&](double from, double to, uint32_t want) {
    int n = 0;
    for (int y = 10; y < 10 + static_cast<int>(field->height()); ++y)
      for (int x = static_cast<int>(10 + from); x < static_cast<int>(10 + to); ++x)
        if (canvas->pixel(x, y) == want) ++n;
    return n;
  };
  // Where the first red letter starts, used as the border between the two halves.
  double split = layout.runs[1].glyphs.front().x;
  double end = 2 + field->text_width();
  EXPECT_GT(count(0, split, 0xFF0000FF), 50);
  EXPECT_EQ(0, count(0, split, 0xFFFF0000));
  EXPECT_GT(count(split, end, 0xFFFF0000), 50);
  EXPECT_EQ(0, count(split, end, 0xFF0000FF));
  EXPECT_EQ(kBackground, canvas->pixel(static_cast<int>(10 + end + 5), 30));
}

TEST_F(RendererTest, TextFieldBoxesClipAndFill) {
  auto field = std::make_shared<TextField>();
  field->set_background(true, 0x00FF00);
  field->set_border(true, 0x000000);
  field->set_width(50);
  field->set_height(30);
  field->set_position(100, 50);
  TextFormat f;
  f.size = 60;
  field->set_default_text_format(f);
  field->set_text("WWWWWW");
  stage->add_child(field);
  // The box spans x 100 to 150 and y 50 to 80. Column 100 carries the border, and the other three
  // probes lie outside, where neither the fill nor the oversized letters may reach.
  EXPECT_EQ(0xFF000000, at(100, 60));
  EXPECT_EQ(kBackground, at(99, 60));
  EXPECT_EQ(kBackground, at(160, 60)) << "text beyond the box is cut off";
  EXPECT_EQ(kBackground, at(120, 85));
}
