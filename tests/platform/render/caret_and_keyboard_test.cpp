// What a child sees while typing: the caret of the focused field, and on the
// desktop the keyboard the window draws over the bottom of the stage, whose
// keys type.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/device/device.h"
#include "platform/device/soft_keyboard.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/render/canvas.h"
#include "platform/render/keyboard_band.h"
#include "platform/render/renderer.h"
#include "platform/render/window_host.h"

using namespace platform;

namespace {

// Colours are packed as 0xAARRGGBB, so 0xFFFF0000 gives 255 and 0xFF0000FF gives 0.
int red(uint32_t argb) {
  return static_cast<int>((argb >> 16) & 255);
}

// The white background reads as 255 in red(), which lets the caret test find a dark caret by its
// pixel. The field is 150 by 30 at (10, 10), and the tests rely on that offset.
std::shared_ptr<TextField> input_field(Stage& stage) {
  auto f = std::make_shared<TextField>();
  f->set_input(true);
  f->set_background(true, 0xFFFFFF);
  f->set_width(150);
  f->set_height(30);
  f->set_position(10, 10);
  stage.add_child(f);
  return f;
}

// Needs a band that has been laid out. An unknown name is recorded as a failure, and the first key
// is returned so that the caller still has a valid reference.
const KeyboardBand::Key& key(const KeyboardBand& band, std::string_view name) {
  for (const auto& k : band.keys())
    if (k.name == name) return k;
  ADD_FAILURE() << "no key " << name;
  return band.keys().front();
}

Point centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST(Caret, TheFocusedFieldShowsItWhereTheNextLetterGoes) {
  Runtime runtime;
  auto stage = std::make_shared<Stage>(200, 100);
  auto field = input_field(*stage);
  Renderer renderer;
  Canvas canvas(200, 100);
  // The darkness of the caret's column, halfway down its line.
  auto caret_red = [&] {
    renderer.render_always(*stage, canvas);
    // The rectangle is in the field's own coordinates, hence the 10 added on both axes for its
    // place on the stage. It is read anew each time because typing moves it.
    Rect r = field->caret_rect();
    return red(
        canvas.pixel(static_cast<int>(10 + r.x + r.width / 2), static_cast<int>(10 + r.y + r.height / 2)));
  };
  EXPECT_EQ(255, caret_red()) << "no focus, no caret";
  stage->set_focus(field);
  EXPECT_LT(caret_red(), 100);
  stage->type_text("ab");
  EXPECT_LT(caret_red(), 160) << "after the text";
  stage->set_focus(nullptr);
  EXPECT_TRUE(renderer.render(*stage, canvas)) << "losing the focus redraws";
  EXPECT_GT(caret_red(), 200);
}

TEST(KeyboardBandLayout, EveryKeyLiesInTheBandAndTypes) {
  Runtime runtime;
  auto stage = std::make_shared<Stage>(1000, 500);
  auto field = input_field(*stage);
  KeyboardBand band;
  band.lay_out(1000, 500, 200);
  // The band takes the lowest 200 of 500 units, so it starts at y = 300 and spans the full width.
  EXPECT_EQ((Rect{0, 300, 1000, 200}), band.area());
  std::set<std::string> names;
  for (const auto& k : band.keys()) {
    names.insert(k.name);
    EXPECT_TRUE(band.area().contains(k.area.x, k.area.y) &&
                band.area().contains(k.area.right(), k.area.bottom()))
        << k.name;
    // Comparing addresses shows that the centre of a key finds that very key and not an
    // overlapping one.
    EXPECT_EQ(&k, band.key_at(centre(k.area))) << k.name;
  }
  for (std::string_view wanted :
       {"a", "z", "0", "9", "@", ".", "-", "_", "Backspace", "Shift", "Space", "Done"})
    EXPECT_TRUE(names.count(std::string(wanted))) << wanted;
  EXPECT_EQ(nullptr, band.key_at({500, 100})) << "above the band";

  stage->set_focus(field);
  // The text grows to "a", "aB", "aBc" and "aBc@"; Backspace takes the @ away and Space leaves
  // "aBc ".
  for (auto name : {"a", "Shift", "b", "c", "@", "Backspace", "Space"}) band.press(*stage, key(band, name));
  EXPECT_EQ("aBc ", field->text()) << "Shift makes one capital";
  band.press(*stage, key(band, "Done"));
  EXPECT_EQ(nullptr, stage->focus());
}

TEST(KeyboardBandLayout, IsDrawnOverTheBottomOfTheStageAtTheCanvasScale) {
  KeyboardBand band;
  band.lay_out(1000, 500, 200);
  Canvas canvas(500, 250);  // the stage shown at half its size
  Rect first = band.keys().front().area;
  // Keys stay in stage units and draw() scales them to the canvas. The band's top at 300 lands on
  // row 150, so row 100 must stay untouched.
  band.draw(canvas, 1000, 500);
  EXPECT_EQ(0u, canvas.pixel(10, 100)) << "above the band nothing is drawn";
  EXPECT_EQ(0xFF000000 | KeyboardBand::kBandColor, canvas.pixel(1, 249));
  // Three stage units inside the key's corner, halved for the canvas.
  EXPECT_EQ(0xFF000000 | KeyboardBand::kKeyColor,
            canvas.pixel(static_cast<int>((first.x + 3) / 2), static_cast<int>((first.y + 3) / 2)));
  bool label = false;
  Rect a = key(band, "a").area;
  // Searches the key's whole area on the canvas; one pixel with red below 128 is taken as part of
  // the letter.
  for (int x = static_cast<int>(a.x / 2); x < a.right() / 2; ++x)
    for (int y = static_cast<int>(a.y / 2); y < a.bottom() / 2; ++y)
      label = label || red(canvas.pixel(x, y)) < 128;
  EXPECT_TRUE(label) << "the key shows its letter";
}

TEST(KeyboardBandWindow, ClicksOnTheDrawnKeysTypeAndNeverReachTheStageBelow) {
  // The last argument 0 keeps a driver that is already set. This has to come before the window
  // opens.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Keyboard state is reached through free functions rather than an object of this test, so it
  // starts from a reset.
  device::reset();
  Runtime runtime;
  auto stage = std::make_shared<Stage>(400, 300);
  auto field = input_field(*stage);
  auto below = std::make_shared<Container>();  // lies where the keyboard comes up
  below->graphics().begin_fill(0xFF0000);
  below->graphics().draw_rect(0, 0, 400, 100);
  below->graphics().end_fill();
  below->set_y(200);
  int clicks = 0;
  below->add_listener(event::click, [&](Event&) { ++clicks; });
  stage->add_child(below);
  device::SoftKeyboard keyboard(runtime, stage);
  WindowHost host(runtime, *stage, {});
  ASSERT_TRUE(host.open());
  // Turns a stage point into window pixels through the current letterbox and hands press and
  // release straight to the host. It needs a frame to have been shown, as the letterbox follows
  // from the window.
  auto click = [&](Point p) {
    const Letterbox& box = host.letterbox();
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(box.x + p.x * box.scale);
    e.button.y = static_cast<int>(box.y + p.y * box.scale);
    e.type = SDL_MOUSEBUTTONDOWN;
    host.handle(e);
    e.type = SDL_MOUSEBUTTONUP;
    host.handle(e);
  };
  stage->set_focus(field);
  runtime.advance(100);  // the keyboard comes up and the window draws it
  ASSERT_TRUE(device::keyboard().active);
  // Laid out with the same stage size and height as the keyboard on screen, so its keys tell where
  // to click.
  KeyboardBand band;
  band.lay_out(400, 300, device::keyboard().height);
  click(centre(key(band, "k").area));
  click(centre(key(band, "i").area));
  EXPECT_EQ("ki", field->text());
  click({2, 299});  // on the band between keys
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(field, stage->focus()) << "a click on the band is no tap on the stage";
  click(centre(key(band, "Done").area));
  runtime.advance(100);
  EXPECT_FALSE(device::keyboard().active);
  // The same strip that the keyboard covered; the click now lands on the red container, which
  // fills y = 200 to 300.
  click({200, 290});
  EXPECT_EQ(1, clicks) << "with the keyboard down the stage takes the click";
  host.close();
}
