// What an activity screen asks of the screen that opened it: the book's
// activity menu for a reader or the songs holder, the songs holder for a
// song player. A child screen closes itself by calling its parent's
// clear_intereactivity_function at the end of its closing slide.
#pragma once

namespace platform {
class DisplayObject;
}

namespace lendora {

class activity_parent {
 public:
  virtual ~activity_parent() = default;
  // Removes the open activity screen and forgets it.
  virtual void clear_intereactivity_function() = 0;
  // The index of the held book's record in the container's book-pack
  // registry (the book menu sets it when it is made; 0 when none matches).
  int bag_index_var = 0;
};

// The screen's parent as an activity parent; nullptr when it is none.
activity_parent* activity_parent_of(const platform::DisplayObject& screen);

}  // namespace lendora
