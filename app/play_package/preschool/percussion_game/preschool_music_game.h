// The percussion game's host, which the games launcher makes and adds: on
// its first addition it starts the game for the held book's level and unit,
// shows it once it has loaded, and hands the launcher the rounded-up
// percentage when the child closes it. A unit whose files cannot be used
// shows the file-missing panel.
#pragma once

#include <memory>
#include <string_view>

#include "app/misc_package/screen.h"
#include "app/play_package/preschool/percussion_game/KOBUManager.h"

namespace lendora {

class preschool_music_game : public Screen {
 public:
  preschool_music_game();

  // The percentage handed over: the text's number rounded up (no number gives 0).
  static int HandoverPercent(std::string_view percentage_text);

  int level_var = 0;
  int unit_var = 0;
  const std::shared_ptr<KOBUManager>& game() const { return game_var; }

 protected:
  void build() override;
  void teardown() override;

 private:
  void on_status(const ManagerEvent& e);
  void drop_game();

  std::shared_ptr<KOBUManager> game_var;
  platform::SourceListenerId status_id_ = 0;
  bool added_once_ = false, removed_once_ = false;
};

}  // namespace lendora
