/*
 * Makes display objects from asset classes and finds named parts inside them. Lookups and creation
 * go through registry(), which on first use lets the packages register their frame scripts and
 * loads the default folder if none was loaded before. The loaded folder and the script flag live
 * in one State for the whole process, with no lock. Scripts must be registered before an object is
 * created, since its first frame runs during creation.
 */
#include "app/misc_package/ui_links.h"

#include "app/packages.h"

#include <filesystem>
#include <optional>

#include "build_paths.h"
#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "platform/display/container.h"

namespace lendora::ui_links {

namespace {

struct State {
  std::optional<std::string> loaded_from;
  bool scripts = false;
};

State& state() {
  static State s;
  return s;
}

platform::assets::Registry& registry() {
  auto& s = state();
  if (!s.scripts) {
    // Set before the loop, so a package script that asks for a class comes back here without
    // starting the registration again.
    s.scripts = true;
    for (const Package& row : packages())
      if (row.class_scripts) row.class_scripts();
  }
  if (!s.loaded_from) load_libraries(default_assets_dir());
  return platform::assets::Registry::shared();
}

}  // namespace

std::string default_assets_dir() {
  return build_paths::assets;
}

bool load_libraries(const std::string& folder) {
  auto& s = state();
  if (s.loaded_from == folder) return true;
  // Recorded before loading, so a library that fails is not tried again on each later lookup.
  s.loaded_from = folder;
  bool ok = true;
  for (std::string_view name : package_libraries()) {
    // Named by its folder, so that a qualified name always finds it.
    std::string dir = (std::filesystem::path(folder) / name).string();
    auto result = platform::assets::Registry::shared().load_library(dir, name);
    if (!result) {
      platform::trace("assets: " + result.error().text);
      ok = false;
    }
  }
  return ok;
}

void set_class_scripts(std::string qualified_name, ScriptSetup setup) {
  platform::assets::Registry::shared().set_class_setup(std::move(qualified_name), std::move(setup));
}

bool exists(std::string_view qualified_name) {
  return registry().has_class(qualified_name);
}

std::shared_ptr<platform::DisplayObject> create(std::string_view qualified_name) {
  // The registry attaches the class's scripts and runs the first frame's.
  auto object = registry().create(qualified_name);
  if (!object) {
    platform::trace("no asset class " + std::string(qualified_name));
    return nullptr;
  }
  object->set_class_name(std::string(qualified_name));
  return object;
}

std::shared_ptr<platform::DisplayObject> find_child(const platform::DisplayObject& root,
                                                    std::string_view name) {
  auto container = dynamic_cast<const platform::Container*>(&root);
  if (!container) return nullptr;
  for (auto& child : container->children())
    if (child->name() == name) return child;
  // Runs only after all direct children failed to match, so a child named "ok" wins over an "ok"
  // nested in an earlier sibling. The root itself is not compared.
  for (auto& child : container->children())
    if (auto found = find_child(*child, name)) return found;
  return nullptr;
}

}  // namespace lendora::ui_links
