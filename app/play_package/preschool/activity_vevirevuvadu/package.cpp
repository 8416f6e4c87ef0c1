/*
 * Describes the tilt game to the rest of the program in one table row: the library it uses, the
 * scripts its clips need, the child names and kinds expected in each library class, and a factory
 * for either game manager.
 */
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGGlobal.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGManager.h"

namespace lendora {

Package activity_vevirevuvadu_row() {
  using K = Binding::Kind;
  // Designated initialisers must follow the order in which Package declares its fields, so a new
  // entry goes in at its declared place.
  return {
      .name = "activity_vevirevuvadu",
      .libraries = {"BCG"},
      .class_scripts =
          [] {
            // The list holds addresses, so the names are not copied.
            for (const std::string* name : {&BCGGlobal::CLOUD, &BCGGlobal::MAN, &BCGGlobal::REWARD})
              arcade_game_frame::stop_at_label_ends(*name);
          },
      .bindings =
          {
              {"BCG.BCG",
               "",
               {},
               "",
               {{"picHolder", K::clip},
                {"picture", K::clip},
                {"ShowWordTextBox", K::clip},
                {"word", K::text},
                {"show_word_toggle", K::clip},
                {"speaker_btn"},
                {"backBtn"},
                {"RewardZone", K::clip},
                {"title", K::text}}},
              {"BCG.GameMC", "", {}, "", {}},
              {"BCG.BCGBGI", "", {}, "", {}},
              {"BCG.Cloud", "", {"correct", "wrong", "static"}, "", {{"word", K::text}, {"mouth", K::clip}}},
              {"BCG.Man", "", {"correct"}, "", {}},
              {"BCG.Reward", "", {"correct", "wrong", "static"}, "", {}},
          },
      .games =
          {
              {"BCGManager", [](const GameArguments&) { return std::make_shared<BCGManager>(); }},
              {"BCGManager1", [](const GameArguments&) { return std::make_shared<BCGManager1>(); }},
          },
  };
}

}  // namespace lendora
