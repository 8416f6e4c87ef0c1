// The games' contract compiles as the launcher and the games use it.
#include "app/play_package/game_contract.h"

#include <gtest/gtest.h>

#include "app/packages.h"

namespace {

// The smallest game the contract allows: it notes how many records it was handed and reports
// itself initialized.
class NoGame : public lendora::arcade_game_contract {
 public:
  void Init(int, int, platform::ArrayRef objArray) override {
    seen = objArray->size();
    Report(lendora::ManagerEvent::TYPE_INITIALIZED);
  }
  size_t seen = 0;
};

TEST(GameContract, AnArcadeGameReportsThroughItsStatusEvents) {
  NoGame game;
  std::vector<std::string> types;
  // The listener has to be in place before Init, which reports from inside the call.
  game.add_listener(lendora::ManagerEvent::STATUS,
                    [&](const lendora::ManagerEvent& e) { types.push_back(e.METype()); });
  lendora::GameArguments arguments;
  arguments.loaded_array->push_back(platform::make_record());
  game.Init(1024, 768, arguments.loaded_array);
  EXPECT_EQ(1u, game.seen);
  EXPECT_EQ(std::vector<std::string>{lendora::ManagerEvent::TYPE_INITIALIZED}, types);
  // The title hook is optional, and this game does not provide it.
  EXPECT_FALSE(game.has_UpdateTitle());
}

}  // namespace
