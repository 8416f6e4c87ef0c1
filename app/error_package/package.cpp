#include "app/packages.h"

namespace lendora {

namespace {

// Every error type has its own labelled frame of the message clip.
const std::vector<std::string_view>& error_frames() {
  static const std::vector<std::string_view> frames = {
      "frame_error_0",  "frame_error_1",  "frame_error_3", "frame_error_4", "frame_error_5",
      "frame_error_6",  "frame_error_7",  "frame_error_8", "frame_error_9", "frame_error_10",
      "frame_error_11", "frame_error_12", "frame_error_13"};
  return frames;
}

}  // namespace

Package error_package_row() {
  using K = Binding::Kind;
  return {
      .name = "error_package",
      .libraries = {"zov_ui"},
      .bindings =
          {
              {"zov_ui.error_messages_link",
               "",
               {},
               "",
               {{"black_screen_var"}, {"message_text_var", K::clip}, {"btn_ok"}}},
              {"zov_ui.error_messages_link",
               "message_text_var",
               error_frames(),
               "frame_error_0",
               {{"error_id_var", K::text}}},
          },
  };
}

}  // namespace lendora
