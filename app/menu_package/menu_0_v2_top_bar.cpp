// The bookshelf's top bar: the score button and the score panel it slides,
// the update reminder (or the update-required panel), and the logo, whose
// placing lets the splash fade.
#include <cmath>

#include "app/main.h"
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/quiz_scoring_package/without_internet/score_main_without_internet_class.h"
#include "app/sr_manager_package/DownloadManager.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"
#include "platform/media/load_queue.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

using platform::Container;
using platform::DisplayObject;
namespace storage = platform::storage;

double W() {
  return main::stage_fullScreenWidth;
}
double g() {
  return statics::app_gap;
}

// A stored logo larger than this is not decoded.
constexpr uint64_t kMaxLogoBytes = 8u << 20;

std::string logo_path() {
  return statics::get_root_funtion() + statics::app_custom_logo;
}
std::string logo_address_path() {
  return statics::get_root_funtion() + menu_0_v2_class::LOGO_ADDRESS_FILE;
}
// A missing or unreadable address file reads as an empty string. The logo path goes on only with a
// non-empty address, so the two then differ and the stored picture is not used.
std::string stored_logo_address() {
  auto text = storage::read_file(logo_address_path());
  return text ? *text : std::string();
}

// Gives an empty string both when there is no user data and when the key is missing, so callers
// can compare without a null check.
std::string user_text(const std::string& key) {
  auto user = main::instance ? main::instance->user_data_obj_var : nullptr;
  return user ? user->text(key).value_or("") : std::string();
}

// Both the flag and a non-empty address are needed; with only one of them the user gets the
// application's logo.
bool user_has_logo() {
  auto user = main::instance ? main::instance->user_data_obj_var : nullptr;
  return user && user->get(statics::LOCAL_CUSTOMLABEL_STATIC).truthy() &&
         !user_text(statics::LOCAL_CUSTOMLABELURL_STATIC).empty();
}

}  // namespace

// A new downloader per logo: the file under the storage root, written whole
// once the transfer ended whole, so a failed one leaves the stored file as
// it was. Complete and error end the fetch alike; progress is not shown.
menu_0_v2_class::LogoFetch& menu_0_v2_class::logo_fetch() {
  // One function object serves the whole program, and it is returned by reference so that
  // assigning to it replaces the fetch for later calls.
  static LogoFetch fetch = [](const std::string& address, std::function<void(bool)> ended) {
    auto downloader = std::make_shared<DownloadManager>();
    // The listener and the cancel function share this one cell. It keeps the downloader alive
    // while it runs, and an empty cell means the fetch has ended or was cancelled.
    auto held = std::make_shared<std::shared_ptr<DownloadManager>>(downloader);
    downloader->add_listener(ManagerEvent::STATUS, [held, ended](const ManagerEvent& e) {
      if (e.METype() != ManagerEvent::TYPE_COMPLETE && e.METype() != ManagerEvent::TYPE_ERROR) return;
      if (!*held) return;
      // Let go of the downloader after its own report has run.
      platform::Runtime::current().defer_release(std::move(*held));
      *held = nullptr;
      // The cell is already empty here, so a cancel called from inside `ended` finds nothing to
      // stop, and a second report returns early.
      ended(e.METype() == ManagerEvent::TYPE_COMPLETE);
    });
    downloader->Download(address, statics::get_root_funtion(), "", statics::app_custom_logo);
    return std::function<void()>([held] {
      if (!*held) return;
      (*held)->Cancel();
      platform::Runtime::current().defer_release(std::move(*held));
      *held = nullptr;
    });
  };
  return fetch;
}

// ---- Bar, score button, panel ----------------------------------------------------------

void menu_0_v2_class::init_top_part_function() {
  // The strip's width and the bar height must be set before this runs, since the bar starts at S
  // and is b high.
  const double S = strip_width_, b = bar_height_var;
  attach<Container>(
      top_var, "top_var", [] { return std::make_shared<Container>(); },
      [&](Container& bar) {
        auto& draw = bar.graphics();
        draw.begin_fill(0xFFFFFF);
        draw.draw_rect(0, 0, W() - S, b);
        draw.end_fill();
        draw.line_style(2 * g() / 3, 0xFFFFFF);
        draw.move_to(0, b);
        draw.line_to(W() - S, b);
        bar.set_position(S, 0);
      });
  // Measured from the drawn bar and kept, because the reminder and the logo take their size and
  // vertical centre from these values later.
  top_height_ = top_var->height();
  top_width_ = top_var->width();
  const double T = top_height_;
  bool made = attach<DisplayObject>(
      score_var, "zov_ui.menu_0_dynamic_btn_text_link", "score_var", [&](DisplayObject& button) {
        // Leaves 2g free above and below: with T = 100 and g = 5 the button is 80 high at y = 10.
        // The scale comes first because the next line reads the scaled width and height.
        button.set_scale((T - 4 * g()) / button.height());
        button.set_position(W() - button.width() - g(), T / 2 - button.height() / 2);
      });
  if (made) {
    if (auto clip = std::dynamic_pointer_cast<Container>(score_var)) clip->set_mouse_children(false);
    on(*score_var, platform::event::click, [this](platform::Event&) { on_click_function(false); });
  }
  if (!side_menu_var) {
    side_menu_var = std::make_shared<score_main_without_internet_class>(S, b);
    side_menu_var->set_name("side_menu_var");
    // Taking the strip's own index pushes the strip one up, so the panel is drawn beneath it.
    // Without a strip the panel goes on top of what is there.
    add_child_at(side_menu_var, side_var ? child_index(side_var.get()) : num_children());
  }
}

// Either button first brings the panel to the place directly under the top bar. The reminder then
// opens the download link and leaves the panel's state alone; the score button flips the state and
// slides the panel.
void menu_0_v2_class::on_click_function(bool reminder) {
  if (side_menu_var && top_var && side_menu_var->parent_ptr() == this) {
    int below_bar = child_index(top_var.get());
    // Moving the panel up from below the bar shifts the bar down by one. With the panel at 1 and
    // the bar at 3 the target is 2, and the bar ends at 3 again; with the panel above the bar no
    // correction is needed.
    if (child_index(side_menu_var.get()) < below_bar) --below_bar;
    set_child_index(side_menu_var.get(), below_bar);
  }
  if (reminder) return statics::link_download_function();
  fly_toggle_var = !fly_toggle_var;
  if (side_menu_var)
    side_menu_var->fly_function(fly_toggle_var ? statics::ANIMATE_FLY_IN : statics::ANIMATE_FLY_OUT);
}

bool menu_0_v2_class::score_enabling_function() const {
  // The button shows on every tab: the per-level rule it once had compared
  // the user's level with level words no tab carries.
  return score_var && score_var->visible();
}

// A true `surface_` hides the reminder only. False shows the reminder and the logo again; the logo
// is not hidden here.
void menu_0_v2_class::top_part_ui_function(bool surface_) {
  if (reminder_var) reminder_var->set_visible(!surface_);
  if (!surface_ && logo_var) logo_var->set_visible(true);
}

// ---- Update reminder -------------------------------------------------------------------

void menu_0_v2_class::init_update_reminder_function() {
  // The value "1" brings up the update panel in place of the reminder. reminder_var then stays
  // empty, and the logo's layout reserves no room for it.
  if (user_text(statics::LOCAL_FUPDATE_STATIC) == "1") {
    if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_UPDATE, "");
    return;
  }
  // The bar height and score_var come from init_top_part_function, which has to run before this.
  const double T = top_height_;
  bool made = attach<DisplayObject>(
      reminder_var, "common_ui.update_reminder_linkage", "reminder_var", [&](DisplayObject& reminder) {
        reminder.set_scale((T - 3 * g()) / reminder.height());
        auto field = ui_links::find_as<platform::TextField>(reminder, "update_text_var");
        if (field) {
          std::string text = statics::UPDATE_REMIND;
          if (statics::UPDATE_LINKING)
            text += " " + statics::UPDATE_LINK;
          else
            field->set_height(field->text_height());
          field->set_text(text);
        }
        double x = score_var ? score_var->x() - g() : W() - g();
        reminder.set_position(x, T / 2 - reminder.height() / 2);
      });
  if (made && statics::UPDATE_LINKING) {
    if (auto clip = std::dynamic_pointer_cast<Container>(reminder_var)) clip->set_mouse_children(false);
    on(*reminder_var, platform::event::click, [this](platform::Event&) { on_click_function(true); });
  }
}

// ---- Logo ------------------------------------------------------------------------------

void menu_0_v2_class::init_logo_function() {
  // During a fetch logo_var is still empty, so logo_asked_ is what keeps a second call from
  // starting another download.
  if (logo_var || logo_asked_) return;
  if (!user_has_logo()) return display_logo_function(true);
  logo_asked_ = true;
  std::string address = user_text(statics::LOCAL_CUSTOMLABELURL_STATIC);
  // The stored picture stands in for a failed download only for the school
  // it came from: another school's address forgets it first.
  if (stored_logo_address() != address && storage::exists(logo_address_path())) {
    // Removed before the fetch: if the program stopped between writing the new picture and its
    // address, the old address would otherwise stand beside another school's picture.
    if (auto removed = storage::remove_file(logo_address_path()); !removed)
      platform::trace("school logo address not removed: " + removed.error_text());
  }
  if (!logo_fetch()) return load_stored_logo();
  // The callbacks below can outlive the shelf, so they hold it weakly and do nothing once it is
  // gone.
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto ended = [self, address](bool complete) {
    auto shelf = std::static_pointer_cast<menu_0_v2_class>(self.lock());
    // A non-empty cancel_logo_fetch_ marks the fetch as running. After a timeout has cleared it, a
    // late report is ignored.
    if (!shelf || !shelf->cancel_logo_fetch_) return;
    // The address is written only after a complete download. After a failed one the earlier
    // picture and address stay, so the same school's older logo can still be shown.
    if (complete) {
      if (auto written = storage::write_file(logo_address_path(), address); !written)
        platform::trace("school logo address not stored: " + written.error_text());
    }
    shelf->logo_fetch_ended();
  };
  // Set before the fetch starts: a fetch may end at once.
  cancel_logo_fetch_ = [] {};
  auto cancel = logo_fetch()(address, ended);
  if (!cancel_logo_fetch_) return;  // ended already
  // If the fetch returns no cancel function, the empty placeholder stays, so the shelf still
  // counts as waiting and the timeout can end it.
  if (cancel) cancel_logo_fetch_ = std::move(cancel);
  // The application's clock bounds the wait: a download still running then
  // counts as failed.
  logo_timeout_ = platform::TweenEngine::light().delayed_call(logo_wait_seconds, [self] {
    auto shelf = std::static_pointer_cast<menu_0_v2_class>(self.lock());
    if (!shelf || !shelf->cancel_logo_fetch_) return;
    platform::trace("school logo: no answer in time");
    // The member is cleared before the cancel runs, so a report that the cancel might cause finds
    // no running fetch. The local copy keeps the function alive during its own call.
    auto stop = std::move(shelf->cancel_logo_fetch_);
    shelf->cancel_logo_fetch_ = nullptr;
    stop();
    shelf->logo_fetch_ended();
  });
}

// Completion, failure and timeout all end here. The outcome is not passed on, because
// load_stored_logo decides from the files alone.
void menu_0_v2_class::logo_fetch_ended() {
  cancel_logo_fetch_ = nullptr;
  if (logo_timeout_) logo_timeout_->stop();
  logo_timeout_.reset();
  load_stored_logo();
}

void menu_0_v2_class::load_stored_logo() {
  std::string address = user_text(statics::LOCAL_CUSTOMLABELURL_STATIC);
  auto size = storage::file_size(logo_path());
  // The picture is used only if its address matches the user's and its size is from 1 byte to 8
  // MiB inclusive. The size is checked before anything is decoded.
  if (stored_logo_address() != address || !size || *size == 0 || *size > kMaxLogoBytes)
    return display_logo_function(true);
  logo_loader_ = platform::media::LoadQueue::create(1);
  logo_loader_->add("logo", platform::media::file_url(logo_path()), platform::media::Kind::picture);
  std::weak_ptr<DisplayObject> self = weak_from_this();
  auto done = [self](bool loaded) {
    auto shelf = std::static_pointer_cast<menu_0_v2_class>(self.lock());
    // logo_loader_ is emptied by the first report, so a second one stops here.
    if (!shelf || !shelf->logo_loader_) return;
    // The picture is fetched before the queue is moved out of the member and later disposed of.
    auto content = loaded ? shelf->logo_loader_->content("logo") : nullptr;
    auto picture = content ? content->picture : nullptr;
    // Released on the loop: this runs inside the queue's own report.
    platform::TweenEngine::light().delayed_call(
        0, [queue = std::move(shelf->logo_loader_)] { queue->dispose(); });
    shelf->display_logo_function(!picture, picture);
  };
  logo_loader_->on_item_loaded = [done](const std::string&) { done(true); };
  logo_loader_->on_item_error = [done](const std::string&, const platform::Error& error) {
    platform::trace("stored school logo not loaded: " + error.text);
    done(false);
  };
  logo_loader_->start();
}

// The first logo placed stays; later calls return at once. The reminder and score button must
// exist by now if they are to have room kept for them.
void menu_0_v2_class::display_logo_function(bool use_default, std::shared_ptr<platform::BitmapData> picture) {
  if (logo_var) return;
  const double S = strip_width_, T = top_height_, Wt = top_width_;
  const double R = reminder_var ? reminder_var->width() + 3 * g() : 0;
  const double Ws = score_var ? score_var->width() : 0;
  auto logo = std::make_shared<Container>();
  logo->set_name("logo_var");
  logo->set_mouse_children(false);
  logo->set_mouse_enabled(false);
  auto app_logo = ui_links::create("zov_ui.menu_label_linkage");
  if (use_default || !picture) {
    if (app_logo) {
      app_logo->set_name("app_logo_var");
      app_logo->set_scale((T - g() / 3) / app_logo->height());
      // Centres the logo in the bar's free part. With S = 100, Wt = 900, R = 200, Ws = 100 and a
      // logo 200 wide, x is 100 + 300 - 100 = 300, so its middle is at 400, halfway between 100
      // and 700.
      app_logo->set_position(S + (Wt - R - Ws) / 2 - app_logo->width() / 2, T / 2 - app_logo->height() / 2);
      logo->add_child(app_logo);
    }
    return place_logo(logo);
  }
  auto school = std::make_shared<platform::Bitmap>(picture, true);
  school->set_name("school_logo_var");
  const double natural_w = school->width(), natural_h = school->height();
  // Fits the width first, then the height if the result is too tall. With 600 free and g = 10 the
  // width is 275; a 550 by 400 picture would be 200 high, so with T = 100 it is scaled to 90 high
  // instead. Both scales use the natural size.
  school->set_scale((Wt - Ws - R - 5 * g()) / 2 / natural_w);
  if (school->height() > T - g()) school->set_scale((T - g()) / natural_h);
  // The picture's right edge lies g left of the free part's middle, and the application's logo
  // below starts at that middle.
  school->set_position(S + (Wt - R - Ws - 2 * g()) / 2 - school->width(), T / 2 - school->height() / 2);
  auto mask = std::make_shared<platform::Shape>();
  mask->set_name("school_logo_mask");
  mask->graphics().begin_fill(0x000000);
  // The mask copies the picture's final place and size, so it has to be drawn after scaling and
  // positioning.
  mask->graphics().draw_round_rect(school->x(), school->y(), school->width(), school->height(), 30, 30);
  mask->graphics().end_fill();
  logo->add_child(school);
  logo->add_child(mask);
  school->set_mask(mask);
  if (app_logo) {
    app_logo->set_name("app_logo_var");
    app_logo->set_scale(school->height() / app_logo->height());
    app_logo->set_position(school->x() + school->width() + g(), T / 2 - app_logo->height() / 2);
    logo->add_child(app_logo);
  }
  place_logo(logo);
}

// Each way of choosing a logo ends here. Even an empty container is placed, so a missing logo
// class does not keep the splash on the screen.
void menu_0_v2_class::place_logo(std::shared_ptr<Container> logo) {
  logo_var = std::move(logo);
  add_child(logo_var);
  if (main::instance) main::instance->control_splash_screen_function(statics::FADE_STATIC);
}

}  // namespace lendora
