/*
 * Describes the sign-up screen's art in the zov_ui library: its link names, the frame labels of
 * its clips and the named children found on them.
 */
#include "app/packages.h"

namespace lendora {

// sign_up_main_class looks children up by these same strings and skips one it does not find. A
// name changed on one side only therefore leaves a button or field without effect and raises no
// error there.
Package sign_up_package_row() {
  using K = Binding::Kind;
  // The panel has an entry for each frame with named children, and the first also lists the
  // labels. Their order matches the numbers the screen jumps to: 1 school_code, 2 class, 3
  // details, 4 sent. The class box likewise has 1 refused, 2 no_class and 3 select. The drop-down
  // is reached by label instead: three classes give "3_frame".
  return {
      .name = "sign_up_package",
      .libraries = {"zov_ui"},
      .bindings =
          {
              {"zov_ui.login_bg_link", "", {}, "", {}},
              {"zov_ui.divider_horizonal_link", "", {}, "", {}},
              {"zov_ui.login_kid_left_link", "", {}, "", {}},
              {"zov_ui.login_kid_right_link", "", {}, "", {}},
              {"zov_ui.sign_up_button_link", "", {}, "", {}},
              {"zov_ui.btn_green_back_link", "", {}, "", {}},
              {"zov_ui.sign_up_panel_link",
               "",
               {"school_code", "class", "details", "sent"},
               "school_code",
               {{"schoolcode_bg_var", K::clip},
                {"schoolcode_field_var", K::input},
                {"btn_submit_school_code"},
                {"loading_school_code_var", K::clip}}},
              {"zov_ui.sign_up_panel_link",
               "",
               {},
               "class",
               {{"schoolcode_bg_var", K::clip},
                {"schoolcode_field_var", K::input},
                {"dropbox_var", K::clip},
                {"btn_drop_var"},
                {"drop_downs_var", K::clip}}},
              {"zov_ui.sign_up_panel_link",
               "",
               {},
               "details",
               {{"dropbox_var", K::clip},
                {"drop_downs_var", K::clip},
                {"name_field_var", K::input},
                {"email_field_var", K::input},
                {"btn_comfirm_details_var"},
                {"loading_details_var", K::clip},
                {"error_message_var", K::clip}}},
              // The panel's class box, drop-down and error message, by their classes (they
              // are on the panel's later frames only).
              {"zov_ui.signup_dropbox_frames",
               "",
               {"refused", "no_class", "select"},
               "select",
               {{"feedback_field_var", K::text}}},
              {"zov_ui.signup_drop_downs_frames",
               "",
               {"1_frame", "2_frame", "3_frame", "4_frame", "5_frame", "6_frame", "7_frame"},
               "7_frame",
               {{"cell_0_var", K::clip},
                {"cell_1_var", K::clip},
                {"cell_2_var", K::clip},
                {"cell_3_var", K::clip},
                {"cell_4_var", K::clip},
                {"cell_5_var", K::clip},
                {"cell_6_var", K::clip},
                {"school_var", K::text}}},
              {"zov_ui.signup_error_frames", "", {}, "", {}},
          },
  };
}

}  // namespace lendora
