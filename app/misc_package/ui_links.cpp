#include "app/misc_package/ui_links.h"

#include <map>

#include "platform/core/trace.h"
#include "platform/display/container.h"

namespace lendora::ui_links {

void define_stand_in_libraries();  // stand_in_libraries.cpp

namespace {

struct Table {
  std::map<std::string, Maker, std::less<>> makers;
  std::map<std::string, ScriptSetup, std::less<>> scripts;
  bool stand_ins = false;
};

Table& table() {
  static Table t;
  if (!t.stand_ins) {
    t.stand_ins = true;
    define_stand_in_libraries();
  }
  return t;
}

}  // namespace

void define(std::string qualified_name, Maker maker) {
  table().makers[std::move(qualified_name)] = std::move(maker);
}

void set_class_scripts(std::string qualified_name, ScriptSetup setup) {
  table().scripts[std::move(qualified_name)] = std::move(setup);
}

bool exists(std::string_view qualified_name) {
  auto& t = table();
  return t.makers.find(qualified_name) != t.makers.end();
}

std::shared_ptr<platform::DisplayObject> create(std::string_view qualified_name) {
  auto& t = table();
  auto it = t.makers.find(qualified_name);
  if (it == t.makers.end()) {
    platform::trace("no asset class " + std::string(qualified_name));
    return nullptr;
  }
  auto object = it->second();
  object->set_class_name(std::string(qualified_name));
  if (auto clip = std::dynamic_pointer_cast<platform::Clip>(object)) {
    // The scripts go on before the first frame's own script runs, as a clip
    // made in the editor would have them from its first frame on.
    if (auto s = t.scripts.find(qualified_name); s != t.scripts.end()) s->second(*clip);
    clip->run_current_script();
  }
  return object;
}

std::shared_ptr<platform::DisplayObject> find_child(const platform::DisplayObject& root,
                                                    std::string_view name) {
  auto container = dynamic_cast<const platform::Container*>(&root);
  if (!container) return nullptr;
  for (auto& child : container->children())
    if (child->name() == name) return child;
  for (auto& child : container->children())
    if (auto found = find_child(*child, name)) return found;
  return nullptr;
}

}  // namespace lendora::ui_links
