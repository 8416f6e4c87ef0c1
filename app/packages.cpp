#include "app/packages.h"

#include <algorithm>

namespace lendora {

// Each row is defined in its package's own folder (<package>/package.cpp).
Package misc_package_row();
Package splash_screen_package_row();
Package error_package_row();
Package login_package_row();
Package menu_package_row();
Package quiz_scoring_package_row();
Package quiz_scoring_without_internet_row();
Package quiz_scoring_with_internet_row();

const std::vector<Package>& packages() {
  static const std::vector<Package> table = {
      misc_package_row(),  splash_screen_package_row(), error_package_row(),
      login_package_row(), menu_package_row(),          quiz_scoring_package_row(),
      quiz_scoring_without_internet_row(),
      quiz_scoring_with_internet_row(),
  };
  return table;
}

const Package* find_package(std::string_view name) {
  for (const Package& row : packages())
    if (row.name == name) return &row;
  return nullptr;
}

std::vector<std::string_view> package_libraries() {
  std::vector<std::string_view> names;
  for (const Package& row : packages())
    for (std::string_view library : row.libraries)
      if (std::find(names.begin(), names.end(), library) == names.end()) names.push_back(library);
  return names;
}

const Game* find_game(std::string_view class_name) {
  for (const Package& row : packages())
    for (const Game& game : row.games)
      if (game.class_name == class_name) return &game;
  return nullptr;
}

}  // namespace lendora
