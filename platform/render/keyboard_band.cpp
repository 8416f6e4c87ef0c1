/*
 * Turns a fixed table of key rows into rectangles in stage space, finds the key under a point,
 * applies a tap and paints the band. lay_out() has to run first, since key_at() and draw() work
 * from the rectangles it stores. The shift state is shared: press() changes it, and draw() reads
 * it for capital labels and the lit Shift key.
 */
#include "platform/render/keyboard_band.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>

#include "platform/display/font.h"
#include "platform/display/graphics.h"
#include "platform/display/stage.h"
#include "platform/render/canvas.h"
#include "platform/render/keys.h"
#include "platform/render/paint.h"

namespace platform {
namespace {

struct Spec {
  std::string name, label;
  double units = 1;  // width in key widths
};

// What a user ID or a password needs, laid out as a tablet lays it out.
std::vector<std::vector<Spec>> rows() {
  auto chars = [](std::string_view keys) {
    std::vector<Spec> row;
    for (char c : keys) row.push_back({std::string(1, c), std::string(1, c)});
    return row;
  };
  std::vector<std::vector<Spec>> r = {chars("1234567890"), chars("qwertyuiop"), chars("asdfghjkl@"),
                                      chars("zxcvbnm-_.")};
  r[0].push_back({"Backspace", "\u2190", 1.5});
  r[3].insert(r[3].begin(), Spec{"Shift", "\u2191", 1.5});
  r.push_back({{"Space", "", 6}, {"Done", "Done", 2}});
  return r;
}

// The widest rows take 10 + 1.5 = 11.5 units, which leaves a quarter of a key at either side; a
// row of more than 12 units would run off the stage.
constexpr double kColumns = 12;  // key widths across the band, margins included
constexpr double kGap = 0.12;    // between keys, as a share of a key

}  // namespace

void KeyboardBand::lay_out(double stage_width, double stage_height, double height) {
  height = std::clamp(height, 0.0, stage_height);
  area_ = {0, stage_height - height, stage_width, height};
  keys_.clear();
  auto specs = rows();
  double unit = stage_width / kColumns;
  double row_h = height / static_cast<double>(specs.size());
  // Taken from the shorter side of a key, so the gap is equal both ways: a stage 1200 wide with a
  // band 300 high has unit 100, row_h 60 and gap 7.2.
  double gap = std::min(unit, row_h) * kGap;
  for (size_t i = 0; i < specs.size(); ++i) {
    double width = 0;
    for (const auto& s : specs[i]) width += s.units * unit;
    double x = (stage_width - width) / 2;
    double y = area_.y + static_cast<double>(i) * row_h;
    for (const auto& s : specs[i]) {
      double w = s.units * unit;
      // Half a gap comes off every side, so neighbours stand a whole gap apart and a tap between
      // them hits no key.
      keys_.push_back({s.name, s.label, {x + gap / 2, y + gap / 2, w - gap, row_h - gap}});
      x += w;
    }
  }
}

const KeyboardBand::Key* KeyboardBand::key_at(Point p) const {
  for (const auto& k : keys_)
    if (k.area.contains(p.x, p.y)) return &k;
  return nullptr;
}

void KeyboardBand::press(Stage& stage, const Key& key) {
  if (key.name == "Shift") {
    shifted_ = !shifted_;
    return;
  }
  if (key.name == "Done") {
    stage.set_focus(nullptr);
    return;
  }
  std::string name = key.name;
  // Only a letter uses up Shift; a digit, a sign or "Space" leaves it on for the next letter.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    if (shifted_) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    shifted_ = false;
  }
  press_key(stage, name);
}

void KeyboardBand::draw(Canvas& canvas, double stage_width, double stage_height) const {
  // Also keeps the divisions below from dividing by zero.
  if (area_.height <= 0 || stage_width <= 0 || stage_height <= 0) return;
  cairo_t* cr = cairo_create(canvas.surface());
  cairo_scale(cr, canvas.width() / stage_width, canvas.height() / stage_height);
  const ColorTransform plain{};
  cairo_rectangle(cr, area_.x, area_.y, area_.width, area_.height);
  set_source_color(cr, kBandColor, 1, plain);
  cairo_fill(cr);
  cairo_set_font_face(cr, font_face("DejaVu Sans", false));
  cairo_set_font_options(cr, font_options());
  for (const auto& k : keys_) {
    const Rect& r = k.area;
    bool lit = k.name == "Shift" && shifted_;
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    set_source_color(cr, lit ? kLabelColor : kKeyColor, 1, plain);
    cairo_fill(cr);
    std::string label = k.label;
    // The size test leaves "Done" as it is, and the arrows too, which are several bytes in UTF-8.
    if (shifted_ && label.size() == 1 && std::isalpha(static_cast<unsigned char>(label[0])))
      label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    if (label.empty()) continue;
    cairo_set_font_size(cr, std::min(r.height * 0.5, r.width * 0.6));
    // Every label on one baseline, so "_" sits low and "-" in the middle.
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Subtracting x_bearing centres the ink itself, not the point where the text starts.
    cairo_move_to(cr, r.x + (r.width - ext.width) / 2 - ext.x_bearing,
                  r.y + (r.height + font.ascent - font.descent) / 2);
    set_source_color(cr, lit ? kKeyColor : kLabelColor, 1, plain);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());
}

}  // namespace platform
