// The on-screen keyboard the desktop window draws over the bottom of the
// stage while the device's soft keyboard is up, so that a desktop user sees
// what a tablet user sees (the keys, not an empty band under the lifted
// screen) and types with the mouse as a child types with a finger.
#pragma once

#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

class Canvas;
class Stage;

class KeyboardBand {
 public:
  struct Key {
    std::string name;  // a key name of keys.h, or "Shift" / "Done"
    std::string label;
    Rect area;  // stage space
  };

  // Lays the keys out over the bottom `height` of a stage of this size.
  void lay_out(double stage_width, double stage_height, double height);
  const Rect& area() const { return area_; }
  const std::vector<Key>& keys() const { return keys_; }
  // The key under a stage point, or null (between keys, outside the band).
  const Key* key_at(Point stage_point) const;

  // A tap on a key: letters, digits and signs type into the focused field
  // (a letter after "Shift" as a capital), "Backspace" deletes, "Space"
  // types a blank, "Shift" turns capitals on or off for the next letter,
  // "Done" takes the focus away, so the keyboard goes down.
  void press(Stage& stage, const Key& key);
  bool shifted() const { return shifted_; }

  // Draws over what the canvas holds, the canvas showing a stage of this size.
  void draw(Canvas& canvas, double stage_width, double stage_height) const;

  static constexpr uint32_t kBandColor = 0xD3D6DB;
  static constexpr uint32_t kKeyColor = 0xFFFFFF;
  static constexpr uint32_t kLabelColor = 0x30343A;

 private:
  Rect area_;
  std::vector<Key> keys_;
  bool shifted_ = false;
};

}  // namespace platform
