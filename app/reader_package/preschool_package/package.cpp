// The picture-book reader and its word card.
#include "app/packages.h"
#include "app/reader_package/preschool_package/reader_preschool_class.h"

namespace lendora {

// The link names are plain strings that the reader repeats in its attach calls, so a rename has to
// be made in both places. The factory makes a new reader on each call, so no page number or word
// list carries over from an earlier one.
Package reader_preschool_package_row() {
  using K = Binding::Kind;
  // The two text fields are marked K::text; parts listed without a kind take Binding's default.
  return {
      .name = "reader_package/preschool_package",
      .libraries = {"zov_ui"},
      .bindings =
          {
              {"zov_ui.bg_grain_link", "", {}, "", {}},
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_blue_speaker_link", "", {}, "", {}},
              {"zov_ui.swipe_instruct_link", "", {}, "", {}},
              {"zov_ui.bg_dictionary_link",
               "",
               {},
               "",
               {{"word_textfield_var", K::text},
                {"tense_textfield_var", K::text},
                {"picture_placement_var"},
                {"btn_dictionary_speaker_var"},
                {"btn_red_cross_var"}}},
          },
      .activities = {{"reader_preschool_class", [] { return std::make_shared<reader_preschool_class>(); }}},
  };
}

}  // namespace lendora
