// A drawing without children that takes no pointer input of its own (a hit on
// it goes to its parent).
#pragma once

#include "platform/display/display_object.h"

namespace platform {

class Shape : public DisplayObject {
 public:
  Graphics& graphics() {
    display_changed();
    return graphics_;
  }
  const Graphics& graphics() const { return graphics_; }

 protected:
  std::optional<Rect> content_bounds(bool strokes) const override { return graphics_.bounds(strokes); }
  bool content_hit(Point local) const override { return graphics_.hit(local); }

 private:
  Graphics graphics_;
};

}  // namespace platform
