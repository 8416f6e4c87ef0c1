// The frame scripts of the editor-made clips that carry code of their own.
// They end animation segments (a stop), jump, or announce a moment with an
// event sent from the clip itself; games may replace them on an instance.
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"

namespace lendora::ui_links {

void define_clip_scripts() {
  set_class_scripts("zov_ui.btn_record_172", [](platform::Clip& clip) {
    clip.set_frame_script(17, [](platform::Clip& c) {
      c.goto_and_stop("green");
      platform::trace("should jump to green!");
    });
    clip.set_frame_script(34, [](platform::Clip& c) { c.stop(); });
  });
  set_class_scripts("preschool_games._card_117", [](platform::Clip& clip) {
    clip.set_frame_script(43, [](platform::Clip& c) { c.stop(); });
    clip.set_frame_script(67, [](platform::Clip& c) {
      c.stop();
      platform::trace("do not disappear");
    });
  });
  set_class_scripts("preschool_games.boxTop_104", [](platform::Clip& clip) {
    for (int frame : {1, 50, 65}) clip.set_frame_script(frame, [](platform::Clip& c) { c.stop(); });
    clip.set_frame_script(85, [](platform::Clip& c) { c.dispatch("setWordVisible"); });
  });
  set_class_scripts("preschool_games.btn_playAgain_168", [](platform::Clip& clip) {
    clip.set_frame_script(40, [](platform::Clip& c) { c.goto_and_play(1); });
    clip.set_frame_script(54, [](platform::Clip& c) { c.dispatch("resetGame"); });
    clip.set_frame_script(55, [](platform::Clip& c) { c.stop(); });
  });
  set_class_scripts("preschool_games.holder_164", [](platform::Clip& clip) {
    clip.set_frame_script(11, [](platform::Clip& c) { c.dispatch("startNextQn"); });
    clip.set_frame_script(24, [](platform::Clip& c) { c.stop(); });
  });
}

}  // namespace lendora::ui_links
