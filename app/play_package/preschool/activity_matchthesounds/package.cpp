// Match The Sounds, types 2 and 3.
#include <memory>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"

namespace lendora {

// Both games run on the one MTS.MTS clip, so a single set of bindings serves them. The child names
// have to match the strings MTSManager1 looks up, such as btn_speaker_var inside
// picture_container_var.
Package matchthesounds_package_row() {
  using K = Binding::Kind;
  return {
      .name = "matchthesounds_package",
      .libraries = {"zov_ui", "common_ui", "MTS"},
      .class_scripts =
          [] {
            // A card's frames are its plain, right and wrong looks, and the plate's follow them,
            // so both are held on frame 1 until the game picks another.
            stop_on_frames({"MTS.mts_card", "MTS.mts_plate"}, {1});
          },
      .bindings = quiz_bindings({
          {"MTS.greenbg", "", {}, "", {}},
          {"MTS.MTS", "", {}, "", {{"picture_container_var", K::clip}, {"options_holder", K::clip}}},
          {"MTS.MTS", "picture_container_var", {}, "", {{"btn_speaker_var", K::any}}},
          {"MTS.MTS", "options_holder", {}, "", {{"C0", K::clip}}},
          {"MTS.MTS",
           "C0",
           {},
           "",
           {{"label_var", K::text},
            {"big_label_var", K::text},
            {"pic_placemat", K::any},
            {"pic_label_var", K::text},
            {"pic_label_placemat", K::clip}}},
      }),
      .games = {{"MTSManager1", quiz_game_maker<MTSManager1>()},
                {"MTSManager2", quiz_game_maker<MTSManager2>()}},
  };
}

}  // namespace lendora
