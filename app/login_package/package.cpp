/*
 * Builds the one row that describes this package to the application: the two asset libraries it
 * draws on, the links its screens attach, and the named children and frame labels belonging to
 * each. An entry whose second field is empty describes the linked asset itself; one with a name
 * there describes that nested clip, such as the error message with its frames.
 */
#include "app/packages.h"

namespace lendora {

Package login_package_row() {
  using K = Binding::Kind;
  // These names are the ones the screens look up at run time. On the switch-user board, for
  // example, show_error moves error_message_var to a frame label listed here and then seeks
  // error_id_var, which is listed under frame_notfound.
  return {
      .name = "login_package",
      .libraries = {"zov_ui", "common_ui"},
      .bindings =
          {
              {"zov_ui.login_bg_link", "", {}, "", {}},
              {"zov_ui.login_kid_left_link", "", {}, "", {}},
              {"zov_ui.login_kid_right_link", "", {}, "", {}},
              {"zov_ui.login_kindergarten_logo_link", "", {}, "", {}},
              {"zov_ui.login_panel_link",
               "",
               {},
               "",
               {{"username_field_var", K::input},
                {"password_field_var", K::input},
                {"btn_login_var"},
                {"loading_bar_var", K::clip},
                {"error_message_var", K::clip}}},
              {"zov_ui.login_panel_link",
               "error_message_var",
               {"frame_invalid", "frame_connection", "frame_notfound"},
               "frame_notfound",
               {{"error_id_var", K::text}}},
              // The switch-user board.
              {"zov_ui.black_screen_link", "", {}, "", {}},
              {"zov_ui.switch_user_board_link",
               "",
               {},
               "",
               {{"current_user_field", K::text},
                {"username_field", K::input},
                {"password_field", K::input},
                {"btn_comfirm"},
                {"btn_cross"},
                {"loading_ui_var", K::clip},
                {"error_message_var", K::clip}}},
              {"zov_ui.switch_user_board_link",
               "",
               {"form", "switched"},
               "switched",
               {{"user_field", K::text}}},
              {"zov_ui.switch_user_board_link",
               "error_message_var",
               {"frame_invalid", "frame_connection", "frame_notfound", "frame_already"},
               "frame_notfound",
               {{"error_id_var", K::text}}},
          },
  };
}

}  // namespace lendora
