// The say menu of a book reached as a child reaches it, on a session already
// logged in on the bookshelf: the book's cover tapped on its tab,
// Start in its preview box, Say in the book menu. Free of any test
// framework, so the practice screens' benchmark walks the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/say_preschool_package/say_class.h"
#include "cli/session.h"
#include "platform/display/stage.h"

namespace say_road {

inline lendora::container* holder() {
  auto* app = lendora::main::instance;
  return app ? app->container_var.get() : nullptr;
}

inline platform::Point middle(const platform::DisplayObject& o) {
  auto r = o.bounds_in(nullptr);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void tap(cli::Session& s, const platform::DisplayObject& o) {
  auto p = middle(o);
  s.stage().tap(p.x, p.y);
}

// Real I/O and virtual time in turns until `done` holds.
inline bool until(cli::Session& s, const std::function<bool()>& done, int steps = 400) {
  for (int i = 0; i < steps && !done(); ++i) {
    s.runtime().run_until(done, 20);
    if (!done()) s.wait(50);
  }
  return done();
}

// Opens `book` from the shelf and taps Say: the say menu, built; null and
// the reason in *why when the way broke off.
inline std::shared_ptr<lendora::say_class> open_say(cli::Session& s, const std::string& book,
                                                    std::string* why) {
  auto* h = holder();
  if (!h || !h->menu_0_var) {
    *why = "no bookshelf";
    return nullptr;
  }
  auto held = [&] {
    return h->held_bk_var && h->held_bk_var->get(lendora::statics::BOOKS_ID_STATICS).text() == book;
  };
  for (int t = 0; !held(); ++t) {
    auto tab = h->menu_0_var->tab_record(t);
    if (!tab) break;
    if (t > 0) {
      tap(s, *tab->get(lendora::menu_0_v2_class::BTN).object<platform::DisplayObject>());
      s.wait(600);
    }
    for (auto& item : *tab->get(lendora::menu_0_v2_class::LIST).array()) {
      auto cover = item.record()->get(lendora::menu_0_v2_class::BTN).object<platform::DisplayObject>();
      s.wait(300);
      tap(s, *cover);
      if (held()) break;
      // Another book: its box closes again.
      if (auto close = h->p_box_var ? lendora::ui_links::find_child(*h->p_box_var, "btn_close_var") : nullptr)
        tap(s, *close);
    }
  }
  s.wait(500);
  if (!h->menu_1_var) {
    auto start = h->p_box_var ? lendora::ui_links::find_child(*h->p_box_var, "btn_start_var") : nullptr;
    if (!start) {
      *why = "book " + book + " has no Start";
      return nullptr;
    }
    tap(s, *start);
  }
  if (!until(s, [&] { return h->menu_1_var && h->menu_1_var->btn_say_var; })) {
    *why = "no book menu";
    return nullptr;
  }
  s.wait(1500);
  tap(s, *h->menu_1_var->btn_say_var);
  s.wait(200);
  auto say = std::dynamic_pointer_cast<lendora::say_class>(h->menu_1_var->intereactivity_var);
  if (!say) *why = "no say menu";
  return say;
}

}  // namespace say_road
