// It Takes Two.
#include <memory>
#include <string_view>
#include <vector>

#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"

namespace lendora {

namespace {

// A board of n cards: "C0".. and their slots "pic_0_var"..
Binding board(std::string_view class_name, size_t n) {
  // n may be at most 8, the length of both tables; the boards below pass 4, 6 and 8. Entry i of
  // each table belongs to the same card.
  static constexpr std::string_view cards[] = {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7"};
  static constexpr std::string_view slots[] = {"pic_0_var", "pic_1_var", "pic_2_var", "pic_3_var",
                                               "pic_4_var", "pic_5_var", "pic_6_var", "pic_7_var"};
  std::vector<Binding::Child> children;
  // The cards must be clips, while a slot may be any kind of child. For n = 4 the list is C0 to
  // C3, then pic_0_var to pic_3_var: eight children.
  for (size_t i = 0; i < n; ++i) children.push_back({cards[i], Binding::Kind::clip});
  for (size_t i = 0; i < n; ++i) children.push_back({slots[i], Binding::Kind::any});
  return {class_name, "", {}, "", children};
}

// T needs a constructor taking the tries, the shuffle flag and the questions. No card count is
// passed, since each manager takes it from its row of ITTStatic.
template <class T>
Game itt_game(std::string_view class_name) {
  return {class_name, [](const GameArguments& a) {
            return std::make_shared<T>(a.numTries, a.randomize_question, a.loaded_array);
          }};
}

}  // namespace

// Three board clips serve the five types: ITT1 for 1, 2 and 7, ITT2 for 4, ITT3 for 6. The count
// given to board() has to agree with `cards` in those ITTStatic rows.
Package ittakestwo_package_row() {
  using K = Binding::Kind;
  return {
      .name = "ittakestwo_package",
      .libraries = {"zov_ui", "common_ui", "ITT"},
      .bindings =
          {
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_green_next_link", "", {}, "", {}},
              {"zov_ui.btn_replay_link", "", {}, "", {}},
              {"ITT.cloudbg", "", {}, "", {}},
              board("ITT.ITT1", 4),
              board("ITT.ITT2", 6),
              board("ITT.ITT3", 8),
              {"ITT.wordbox1", "", {}, "", {{"word_var", K::text}}},
              {"ITT.wordbox2", "", {}, "", {{"word_var", K::text}}},
          },
      .games = {itt_game<ITTManager1>("ITTManager1"), itt_game<ITTManager2>("ITTManager2"),
                itt_game<ITTManager4>("ITTManager4"), itt_game<ITTManager6>("ITTManager6"),
                itt_game<ITTManager7>("ITTManager7")},
  };
}

}  // namespace lendora
