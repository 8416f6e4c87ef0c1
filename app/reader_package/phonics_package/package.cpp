// The phonics story reader and its word pop-up.
#include "app/packages.h"
#include "app/reader_package/phonics_package/reader_phonics_class.h"

namespace lendora {

// The row that registers this reader: the libraries it names, the links its code later asks
// ui_links for, and a factory keyed "reader_phonics_class". The box_class row also lists three
// children with their kinds; the reader finds them by those same names, so a rename has to be made
// in both places.
Package reader_phonics_package_row() {
  using K = Binding::Kind;
  return {
      .name = "reader_package/phonics_package",
      .libraries = {"zov_ui", "phonics_assets"},
      .bindings =
          {
              {"zov_ui.bg_grain_link", "", {}, "", {}},
              {"zov_ui.swipe_instruct_link", "", {}, "", {}},
              {"zov_ui.btn_blue_speaker_link", "", {}, "", {}},
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.btn_read_to_me_link", "", {}, "", {}},
              {"zov_ui.btn_read_to_myself_link", "", {}, "", {}},
              {"phonics_assets.box_class",
               "",
               {},
               "",
               {{"pop_text_var", K::text}, {"btn_close_var", K::clip}, {"btn_repeat_var", K::clip}}},
          },
      .activities = {{"reader_phonics_class", [] { return std::make_shared<reader_phonics_class>(); }}},
  };
}

}  // namespace lendora
