// What the games launcher and the games it starts rely on of each other.
//
// Every game is made by its package row's maker (app/packages.h) from the
// GameArguments below; a quiz game takes what its constructor names, an
// arcade game and the percussion host take nothing. The launcher adds a quiz
// game at once and it builds itself when added; an arcade game is driven
// through arcade_game_contract; the percussion host reports through its
// parent. Games reach the launcher only through the parent interfaces here.
#pragma once

#include <functional>
#include <string>

#include "app/ManagerEventDispatcher.h"
#include "platform/core/value.h"

namespace lendora {

// The activity's values as the launcher derives them, and the records it
// built: question objects (or mini packs) and the heading groups (a list of
// lists of heading labels). The records are shared: games copy the lists,
// never the records, and add their display keys to them.
struct GameArguments {
  int numTries = 0;
  bool randomize_question = false;
  int numOp = 0;
  platform::ArrayRef loaded_array = platform::make_array();
  platform::ArrayRef header_array = platform::make_array();
};

// An arcade game: made with no arguments; Init builds and fits its scene and
// reports "INITIALIZED" (ManagerEvent::STATUS) before it returns; its close
// control reports "ON_DESTROY" with its percentage text. It never removes
// itself.
class arcade_game_contract : public ManagerEventDispatcher {
 public:
  ~arcade_game_contract() override = default;
  virtual void Init(int stageWidth, int stageHeight, platform::ArrayRef objArray) = 0;
  // Only a game that shows a title of its own has UpdateTitle.
  virtual bool has_UpdateTitle() const { return false; }
  virtual void UpdateTitle(const std::string&) {}
};

// The launcher as a quiz game's Back button reaches it (its parent).
class quiz_game_parent {
 public:
  virtual ~quiz_game_parent() = default;
  virtual void score_calculator_function(int currnt_q_id, int current_tries, double archieved, double max,
                                         std::function<void(const std::string&)> function_var) = 0;
  virtual void process_score_function(const std::string& data) = 0;
};

// The launcher as the percussion host reaches it (its parent).
class music_game_parent {
 public:
  virtual ~music_game_parent() = default;
  virtual void get_score_from_KOBU_function(int scoring) = 0;
};

}  // namespace lendora
