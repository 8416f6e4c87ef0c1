// Bubble Pop, types 1 to 4.
#include <memory>
#include <string_view>
#include <vector>

#include "app/misc_package/ui_links.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"
#include "app/play_package/preschool/activity_bubblepop/BPGManager4.h"
#include "platform/display/clip.h"

namespace lendora {

namespace {

// The bubble's float runs round from its last frame to its first.
constexpr int kFloatEnd = 24;

// Builds the row for a manager whose constructor takes tries, random order and the question list.
// The factory captures nothing and creates a new manager on each call.
template <class T>
Game bpg_game(std::string_view class_name) {
  return {class_name, [](const GameArguments& a) {
            return std::make_shared<T>(a.numTries, a.randomize_question, a.loaded_array);
          }};
}

// Makes children numbered from 0, so a prefix "L" with 12 gives L0 to L11.
std::vector<Binding::Child> named(std::string_view prefix, int n, Binding::Kind kind) {
  // The names live as long as the program: the binding rows keep views of them.
  static std::vector<std::unique_ptr<std::string>> names;
  std::vector<Binding::Child> out;
  for (int i = 0; i < n; ++i) {
    // Each string has its own allocation because growing the vector moves its elements. A short
    // string stored directly in it could keep its characters inside the object, and views of them
    // would then dangle.
    names.push_back(std::make_unique<std::string>(std::string(prefix) + std::to_string(i)));
    out.push_back({*names.back(), kind});
  }
  return out;
}

// Takes the first list by value and appends to that copy, so a shared list such as parts can be
// passed repeatedly without growing.
std::vector<Binding::Child> joined(std::vector<Binding::Child> a, const std::vector<Binding::Child>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Describes the package in one value: its libraries, the script for bubbles, the children expected
// in each clip, and a factory per game type. Child names here must agree with those the managers
// look up, such as B0 to B2 and b0 to b2 for type 4.
Package bubblepop_package_row() {
  using K = Binding::Kind;
  // Both activity clips, BPG1 and BPG2, need these three children, so the list is written once and
  // joined to each.
  const std::vector<Binding::Child> parts = {
      {"letter_container_var", K::clip}, {"pic_var", K::any}, {"reward_var", K::clip}};
  return {
      .name = "bubblepop_package",
      .libraries = {"zov_ui", "common_ui", "BPG"},
      .class_scripts =
          [] {
            ui_links::set_class_scripts("BPG.bpg_bubble", [](platform::Clip& clip) {
              // Sending the last float frame back to 1 keeps an untouched bubble moving without
              // any timer in the managers.
              clip.set_frame_script(kFloatEnd, [](platform::Clip& c) { c.goto_and_play(1); });
            });
          },
      .bindings =
          {
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_green_next_link", "", {}, "", {}},
              {"zov_ui.btn_replay_link", "", {}, "", {}},
              {"zov_ui.btn_purple_speaker_link", "", {}, "", {}},
              {"BPG.bluebg", "", {}, "", {}},
              {"BPG.dottedline", "", {}, "", {}},
              {"BPG.BPG1", "", {}, "", joined(named("B", 36, K::clip), parts)},
              {"BPG.BPG1", "B0", {"correct"}, "", {{"letter_var", K::text}}},
              {"BPG.BPG1", "letter_container_var", {}, "slots_12", named("L", 12, K::clip)},
              {"BPG.BPG1", "L0", {}, "", {{"letter_var", K::text}}},
              {"BPG.BPG1", "reward_var", {}, "marks_6", named("R", 6, K::clip)},
              {"BPG.BPG2",
               "",
               {},
               "",
               joined(joined(named("B", 3, K::clip), named("b", 3, K::clip)),
                      joined(parts, {{"answer_var", K::text}, {"btn_keywords_var", K::clip}}))},
              {"BPG.BPG2", "b2", {"correct"}, "", {{"letter_var", K::text}}},
              {"BPG.BPG2", "btn_keywords_var", {"frame_off", "frame_on"}, "", {}},
              {"BPG.BPG2", "letter_container_var", {}, "slots_12", named("L", 12, K::clip)},
          },
      .games = {bpg_game<BPGManager1>("BPGManager1"),
                bpg_game<BPGManager2>("BPGManager2"),
                bpg_game<BPGManager3>("BPGManager3"),
                {"BPGManager4",
                 [](const GameArguments& a) {
                   // Type 4 has its own factory because its constructor also takes the heading
                   // groups, which bpg_game does not pass.
                   return std::make_shared<BPGManager4>(a.numTries, a.randomize_question, a.loaded_array,
                                                        a.header_array);
                 }}},
  };
}

}  // namespace lendora
