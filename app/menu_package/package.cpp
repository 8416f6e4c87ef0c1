// The bookshelf and its menus.
#include "app/packages.h"

namespace lendora {

Package menu_package_row() {
  using K = Binding::Kind;
  return {
      .name = "menu_package",
      .libraries = {"zov_ui", "common_ui", "downloaded_common_ui"},
      .bindings =
          {
              {"zov_ui.menu_0_bg_link", "", {}, "", {}},
              {"downloaded_common_ui.menu_0_tabs_class",
               "",
               {},
               "",
               {{"grey_patch_var"}, {"arrow_var"}, {"num_books_var", K::text}, {"label_var", K::text}}},
              {"downloaded_common_ui.btn_k_menu_icons", "", {}, "", {}},
              {"zov_ui.menu_0_bookmark_link",
               "",
               {"frame_avaliable", "frame_borrowed", "frame_undownloaded", "frame_unavaliable", "frame_read",
                "frame_undownloaded_read"},
               "",
               {}},
              {"common_ui.menu_0_levels_linkage", "", {}, "", {{"label_var", K::text}}},
              {"zov_ui.menu_0_dynamic_btn_text_link", "", {}, "", {}},
              {"zov_ui.menu_label_linkage", "", {}, "", {}},
              {"common_ui.update_reminder_linkage", "", {}, "", {{"update_text_var", K::text}}},
          },
  };
}

}  // namespace lendora
