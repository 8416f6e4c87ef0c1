/*
 * Shows, fills and hides a veil with a progress bar. build lays it out hidden and measures the
 * full fill, and later calls set the fill's width from that measure. stop_fill_function hides only
 * after HIDE_DELAY_S, and a show or progress call within that time cancels the hide through
 * pending_hides_.
 */
#include "app/misc_package/loading.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/ui_links.h"

namespace lendora {

void loading::build() {
  set_visible(false);
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  auto& g = graphics();
  g.clear();
  g.begin_fill(0xFFFFFF, 0.6);
  g.draw_rect(0, 0, w, h);
  g.end_fill();
  attach<platform::DisplayObject>(loading_bar_var, "zov_ui.bar_loading_link", "loading_bar_var",
                                  [&](platform::DisplayObject& bar) {
                                    // The scale returns to 1 so that width() gives the unscaled
                                    // width. On a screen 900 wide the bar then becomes 300 wide
                                    // and starts at x 300.
                                    bar.set_scale(1);
                                    bar.set_scale((w / 3) / bar.width());
                                    bar.set_position(w / 2 - bar.width() / 2, h / 2 - bar.height() / 2);
                                    if (auto f = fill()) full_length_var = f->width();
                                  });
}

std::shared_ptr<platform::DisplayObject> loading::fill() const {
  auto bar = std::dynamic_pointer_cast<platform::Container>(loading_bar_var);
  return bar ? bar->child_by_name("bar_fill_var") : nullptr;
}

// A hide still pending from an earlier stop would otherwise blank the
// overlay while the input lock of this show stays on: the child would face
// a screen that looks idle and takes no taps.
void loading::cancel_pending_hide() {
  for (auto& hide : pending_hides_) hide->stop();
  pending_hides_.clear();
}

void loading::show_fill_function() {
  cancel_pending_hide();
  if (auto f = fill()) f->set_width(full_length_var);
  set_visible(true);
}

void loading::animate_fill_function(double progress) {
  cancel_pending_hide();
  set_visible(true);
  // progress is a part of one: with a full length of 200, 0.25 gives a width of 50.
  if (auto f = fill()) f->set_width(full_length_var * progress);
}

void loading::stop_fill_function() {
  // The weak pointer lets a waiting hide outlive the overlay without touching it. shared_from_this
  // needs the overlay to be owned by a shared_ptr.
  std::weak_ptr<loading> self = std::static_pointer_cast<loading>(shared_from_this());
  auto hide = std::make_shared<std::shared_ptr<platform::Tween>>();
  *hide = platform::TweenEngine::light().delayed_call(HIDE_DELAY_S, [self, hide] {
    auto overlay = self.lock();
    if (!overlay) return;
    std::erase(overlay->pending_hides_, *hide);
    // The callback holds this pointer and the pointer holds the tween, so a hide that has run must
    // let go here to break the cycle.
    hide->reset();
    overlay->hide_fill_function();
  });
  pending_hides_.push_back(*hide);
}

void loading::hide_fill_function() {
  if (auto f = fill()) f->set_width(0);
  set_visible(false);
}

}  // namespace lendora
