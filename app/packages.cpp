/*
 * Gathers the rows that the package folders define into one table, built on the first call of
 * packages() and kept until the program ends. The lookups below scan that table from the top, so
 * its order decides which entry wins when two carry the same name. They hand out pointers into the
 * table, which stay valid because it is const and is not rebuilt.
 */
#include "app/packages.h"

#include <algorithm>

namespace lendora {

// Each row is defined in its package's own folder (<package>/package.cpp).
Package misc_package_row();
Package splash_screen_package_row();
Package error_package_row();
Package login_package_row();
Package sign_up_package_row();
Package reader_preschool_package_row();
Package reader_phonics_package_row();
Package sing_package_row();
Package menu_package_row();
Package preview_box_package_row();
Package book_menu_package_row();
Package quiz_scoring_package_row();
Package quiz_scoring_without_internet_row();
Package quiz_scoring_with_internet_row();
Package games_launcher_package_row();
Package arcade_game_frame_row();
Package activity_vevirevuvadu_row();
Package activity_duridedirirazivod_row();
Package activity_seesawsorter_row();
Package activity_radovudizidiv_row();
Package percussion_game_row();
Package theminutequiz_package_row();
Package shutterclick_package_row();
Package matchthesounds_package_row();
Package shadowmatch_package_row();
Package ittakestwo_package_row();
Package say_preschool_package_row();
Package activity_wordbuilder_row();
Package activity_snap_row();
Package bubblepop_package_row();

const std::vector<Package>& packages() {
  // A function-local static is filled on first use, not at start-up, so the row functions run once
  // and only when a caller needs the table.
  static const std::vector<Package> table = {
      misc_package_row(),
      splash_screen_package_row(),
      error_package_row(),
      login_package_row(),
      sign_up_package_row(),
      reader_preschool_package_row(),
      reader_phonics_package_row(),
      sing_package_row(),
      menu_package_row(),
      preview_box_package_row(),
      book_menu_package_row(),
      quiz_scoring_package_row(),
      quiz_scoring_without_internet_row(),
      quiz_scoring_with_internet_row(),
      games_launcher_package_row(),
      arcade_game_frame_row(),
      activity_vevirevuvadu_row(),
      activity_duridedirirazivod_row(),
      activity_seesawsorter_row(),
      activity_radovudizidiv_row(),
      percussion_game_row(),
      theminutequiz_package_row(),
      shutterclick_package_row(),
      matchthesounds_package_row(),
      shadowmatch_package_row(),
      ittakestwo_package_row(),
      say_preschool_package_row(),
      activity_wordbuilder_row(),
      activity_snap_row(),
      bubblepop_package_row(),
  };
  return table;
}

// The match is exact, upper and lower case included.
const Package* find_package(std::string_view name) {
  for (const Package& row : packages())
    if (row.name == name) return &row;
  return nullptr;
}

// Rows asking for {A, B} and {B, C} give A, B, C: a library keeps the place of its first mention.
// The views point at the rows' own characters; no text is copied.
std::vector<std::string_view> package_libraries() {
  std::vector<std::string_view> names;
  for (const Package& row : packages())
    for (std::string_view library : row.libraries)
      if (std::find(names.begin(), names.end(), library) == names.end()) names.push_back(library);
  return names;
}

// Game classes are searched across the packages, so a class name listed by two rows finds the
// earlier row's maker.
const Game* find_game(std::string_view class_name) {
  for (const Package& row : packages())
    for (const Game& game : row.games)
      if (game.class_name == class_name) return &game;
  return nullptr;
}

const Activity* find_activity(std::string_view class_name) {
  for (const Package& row : packages())
    for (const Activity& activity : row.activities)
      if (activity.class_name == class_name) return &activity;
  return nullptr;
}

}  // namespace lendora
