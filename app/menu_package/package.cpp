// The bookshelf and its menus.
#include <memory>

#include "app/menu_package/menu_2_v2_class.h"
#include "app/packages.h"

namespace lendora {

// Lists the linked classes the shelf draws on, with the frames and named children expected in
// them. Children given without a kind, such as arrow_var, take the Binding default.
Package menu_package_row() {
  using K = Binding::Kind;
  // The bookmark's frame labels are the texts preview_box_v2_class::button_frame_of compares its
  // marker with, frame_unavaliable and frame_avaliable among them. Their spelling has to stay the
  // same in both places, or a marker matches no case and the box's button area keeps its frame.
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

namespace lendora {

// The preview box a cover tap opens, and the book-pack registry it fills.
Package preview_box_package_row() {
  using K = Binding::Kind;
  // p_box_k is the name panel_class_of builds for category "k". It has three entries: the first
  // names the panel's own children, the other two look inside button_container_var. The start
  // button is listed under frame_start and the add-title button under frame_lendora_addtitle, so
  // which button can be found depends on the frame shown. The child names are the ones
  // preview_box_v2_class looks up, so a rename must be made in both.
  return {
      .name = "preview_box_package",
      .libraries = {"downloaded_common_ui"},
      .bindings =
          {
              {"downloaded_common_ui.p_box_k",
               "",
               {},
               "",
               {{"icon_var", K::clip},
                {"p_text_var", K::clip},
                {"btn_close_var"},
                {"button_container_var", K::clip}}},
              {"downloaded_common_ui.p_box_k",
               "button_container_var",
               {"frame_start", "frame_lendora_start", "frame_lendora_addtitle", "frame_lendora_maxbooks",
                "frame_lendora_unavaliableforlevel", "frame_lendora_beforeinterval"},
               "frame_start",
               {{"btn_start_var"}}},
              {"downloaded_common_ui.p_box_k",
               "button_container_var",
               {},
               "frame_lendora_addtitle",
               {{"btn_add_title_var"}}},
          },
  };
}

// The book's activity menu. The activity screens it opens come with their
// own packages, each as a row's `activities`.
Package book_menu_package_row() {
  // These entries name links alone, with no frames or children. The icons here are k_menu_icons, a
  // different link from the btn_k_menu_icons of the shelf and launcher rows.
  return {
      .name = "book_menu_package",
      .libraries = {"zov_ui", "downloaded_common_ui"},
      .bindings =
          {
              {"zov_ui.menu_0_bg_link", "", {}, "", {}},
              {"zov_ui.btn_read_link", "", {}, "", {}},
              {"zov_ui.btn_sing_link", "", {}, "", {}},
              {"zov_ui.btn_say_link", "", {}, "", {}},
              {"zov_ui.btn_play_button_link", "", {}, "", {}},
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"downloaded_common_ui.k_menu_icons", "", {}, "", {}},
          },
  };
}

}  // namespace lendora

namespace lendora {

// The games launcher Play opens. The games it starts come with their own
// packages, each as a row's `games`.
Package games_launcher_package_row() {
  using K = Binding::Kind;
  // The list item has two entries because its score field sits inside bg_var and not on the item
  // itself. The activity at the end pairs the class name with a maker, which builds a new launcher
  // at each call, so no state carries over from one opening to the next.
  return {
      .name = "games_launcher_package",
      .libraries = {"zov_ui", "downloaded_common_ui"},
      .bindings =
          {
              {"zov_ui.menu_0_bg_link", "", {}, "", {}},
              {"zov_ui.side_panel_class",
               "",
               {},
               "",
               {{"btn_green_back_var"}, {"icon_position_marker"}, {"activity_tag_var", K::text}}},
              {"zov_ui.btn_play_list_item_with_internal_score",
               "",
               {},
               "",
               {{"item_name_field", K::text},
                {"item_category_field", K::text},
                {"bg_var", K::clip},
                {"score_bg_var", K::clip}}},
              {"zov_ui.btn_play_list_item_with_internal_score",
               "bg_var",
               {},
               "",
               {{"item_score_field_var", K::text}}},
              {"downloaded_common_ui.btn_k_menu_icons", "", {}, "", {}},
          },
      .activities = {{"menu_2_v2_class", [] { return std::make_shared<menu_2_v2_class>(); }}},
  };
}

}  // namespace lendora
