/*
 * Joins a pack's page library to the shared class registry and places the page clip and swipe hint
 * on the screen. clip_class remembers the joined name so that leave(), which the destructor also
 * calls, takes out that same library. The clip has to be fitted before the hint is placed, because
 * the hint is measured from it.
 */
#include "app/reader_package/reader_pages.h"

#include "app/main.h"
#include "app/misc_package/book_pack.h"
#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "platform/display/clip.h"

namespace lendora::reader_pages {

PackLibrary::~PackLibrary() {
  leave();
}

// With joined_ cleared, a second call does nothing, so the destructor may follow an explicit
// leave().
void PackLibrary::leave() {
  if (!joined_.empty()) platform::assets::Registry::shared().remove_library(joined_);
  joined_.clear();
}

std::string PackLibrary::clip_class(std::string_view pack_folder, const std::string& class_name) {
  auto& registry = platform::assets::Registry::shared();
  if (joined_.empty()) {
    auto folder = book_pack::file_in(std::string(pack_folder) + "/reader_clip", class_name);
    if (!folder) return "";
    auto joined = registry.load_library(*folder, class_name);
    if (!joined) {
      platform::trace(trace_prefix_ + joined.error_text());
      return "";
    }
    // Set only after a successful join, so a failed one is tried again on the next call.
    joined_ = class_name;
  }
  std::string qualified = class_name + "." + class_name;
  return registry.has_class(qualified) ? qualified : "";
}

void fit_page_clip(platform::Clip& clip) {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  // The frame is chosen before measuring, as the height may differ between frames.
  clip.goto_and_stop(1);
  clip.set_scale(h / clip.height());
  clip.set_position(w / 2 - clip.width() / 2, h / 2 - clip.height() / 2);
}

void place_swipe_hint(platform::DisplayObject& hint, const platform::Clip& clip, double parts, bool visible) {
  // For a clip 800 high and parts = 8 the hint is 100 high, with an inset of 20.
  hint.set_scale(clip.height() / parts / hint.height());
  double inset = hint.height() / 5;
  hint.set_position(clip.x() + clip.width() - hint.width() - inset,
                    clip.y() + clip.height() - hint.height() - inset);
  hint.set_alpha(0.7);
  hint.set_mouse_enabled(false);
  if (auto* c = dynamic_cast<platform::Container*>(&hint)) c->set_mouse_children(false);
  hint.set_visible(visible);
}

}  // namespace lendora::reader_pages
