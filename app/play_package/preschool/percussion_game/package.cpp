// The percussion game: the host the games launcher makes, its game, lanes and notes.
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/percussion_game/preschool_music_game.h"

namespace lendora {

// Needs no level or unit: the factory ignores its arguments, because the host's constructor reads
// both from the held book. It makes a new host on each call, which matters because a host starts
// its game only on its first build and does not start another after dropping it.
Package percussion_game_row() {
  using K = Binding::Kind;
  // Designated initializers must stay in the order in which Package declares its fields. The last
  // list of a binding names child clips, which only KOBUBackGround and KOBUTop have here.
  return {
      .name = "percussion_game",
      .libraries = {"KOBU"},
      .bindings =
          {
              {"KOBU.KOBUBackGround",
               "",
               {},
               "",
               {{"KOBUHit1", K::clip},
                {"KOBUHit2", K::clip},
                {"KOBUYellowChangeInsBtn", K::clip},
                {"KOBUGreenChangeInsBtn", K::clip},
                {"KOBUYellowEndPoint", K::clip},
                {"KOBUGreenEndPoint", K::clip},
                {"KOBULeftEndZone", K::clip},
                {"KOBURightEndZone", K::clip}}},
              {"KOBU.KOBUHit1", "", {}, "", {}},
              {"KOBU.KOBUHit2", "", {}, "", {}},
              {"KOBU.KOBULeftEndZone", "", {}, "", {}},
              {"KOBU.KOBURightEndZone", "", {}, "", {}},
              {"KOBU.KOBUTop", "", {}, "", {{"KOBUProgressBar", K::clip}}},
              {"KOBU.KOBUStartBtn", "", {}, "", {}},
              {"KOBU.KOBUAgainBtn", "", {}, "", {}},
              {"KOBU.KOBUCloseBtn", "", {}, "", {}},
              {"KOBU.KOBUBeat", "", {}, "", {}},
          },
      .games = {{"preschool_music_game",
                 [](const GameArguments&) { return std::make_shared<preschool_music_game>(); }}},
  };
}

}  // namespace lendora
