// The application's packages, one row each: the asset libraries a package's
// screens make their classes from, the frame scripts it gives library clips,
// the classes, children and frame labels it binds (its tests check each
// against the libraries), and for a game package the makers the games
// launcher starts its games with.
//
// The table is explicit (packages.cpp) rather than filled by static
// registration: the application is a static library, and the linker drops
// any object file nothing refers to. Adding a package is its folder, whose
// package.cpp defines its row, plus one line in the table.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
}

namespace lendora {

// A class the package asks a library for. `inner` names the child clip
// whose labels are checked and which is sent to frame `at` before the
// children are looked for; empty: the class itself.
struct Binding {
  enum class Kind { any, clip, text, input };
  struct Child {
    std::string_view name;
    Kind kind = Kind::any;
  };
  std::string_view class_name;
  std::string_view inner;
  std::vector<std::string_view> labels;
  std::string_view at;
  std::vector<Child> children;
};

// What the games launcher hands a game it makes (app/play_package/game_contract.h).
struct GameArguments;
using GameMaker = std::function<std::shared_ptr<platform::DisplayObject>(const GameArguments&)>;

struct Game {
  std::string_view class_name;
  GameMaker make;
};

struct Package {
  std::string_view name;
  std::vector<std::string_view> libraries = {};
  // Attaches the package's frame scripts to library classes (through
  // ui_links::set_class_scripts); run once, before the first instance.
  std::function<void()> class_scripts = {};
  std::vector<Binding> bindings = {};
  std::vector<Game> games = {};
};

const std::vector<Package>& packages();
// The row of that name; nullptr when there is none.
const Package* find_package(std::string_view name);
// Every library some package asks for, each once, in table order.
std::vector<std::string_view> package_libraries();
// The maker of a game class; nullptr when no package makes it.
const Game* find_game(std::string_view class_name);

}  // namespace lendora
