/*
 * Finds a screen's opener by a checked cast of its display parent, giving nullptr for a parent of
 * another kind.
 */
#include "app/misc_package/activity_parent.h"

#include "platform/display/container.h"

namespace lendora {

activity_parent* activity_parent_of(const platform::DisplayObject& screen) {
  return dynamic_cast<activity_parent*>(screen.parent_ptr());
}

}  // namespace lendora
