// What a tween drives: named numeric properties of an object.
// Display objects implement it (x, y, scaleX, scaleY, rotation, alpha,
// width, height, and a clip's frame); anything else a tween must move can too.
#pragma once

#include <string_view>

namespace platform {

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  // The property's current value; NaN when the object has no such property.
  virtual double tween_get(std::string_view property) const = 0;
  // Sets the property; false when the object has no such property.
  virtual bool tween_set(std::string_view property, double value) = 0;
};

}  // namespace platform
