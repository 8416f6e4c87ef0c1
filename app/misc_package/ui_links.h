// Instances of the editor-made asset classes by qualified name
// ("zov_ui.splash_screen_link"), made by the shared asset registry from the
// libraries the package table names, with the frame scripts the packages
// give some clip classes attached before their first frame runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"

namespace lendora::ui_links {

// The folder the build copies assets/ to.
std::string default_assets_dir();

// Loads each library of the package table from <folder>/<name>/ into the shared
// registry. A missing or bad library is traced and adds nothing; false when
// any failed. Asking again for the folder last loaded does nothing. Without a
// call, the first class asked for loads default_assets_dir().
bool load_libraries(const std::string& folder);

// nullptr (and a trace line) when no library holds the class.
std::shared_ptr<platform::DisplayObject> create(std::string_view qualified_name);
bool exists(std::string_view qualified_name);

template <class T>
std::shared_ptr<T> create_as(std::string_view qualified_name) {
  return std::dynamic_pointer_cast<T>(create(qualified_name));
}

// The frame scripts of a clip class, attached to every new instance.
using ScriptSetup = std::function<void(platform::Clip&)>;
void set_class_scripts(std::string qualified_name, ScriptSetup setup);

// The first descendant of that name, looking through every level.
std::shared_ptr<platform::DisplayObject> find_child(const platform::DisplayObject& root,
                                                    std::string_view name);
template <class T>
std::shared_ptr<T> find_as(const platform::DisplayObject& root, std::string_view name) {
  return std::dynamic_pointer_cast<T>(find_child(root, name));
}

// Moves `object` so that what it draws (strokes that reach past its origin
// included) starts at (left, top) in its parent.
void place_drawn(platform::DisplayObject& object, double left, double top);

}  // namespace lendora::ui_links
