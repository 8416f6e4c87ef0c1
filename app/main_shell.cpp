// The screen side of the application object: display set-up, the start-up
// road, the screens that sit on main and their control verbs, the loading
// overlay and error operations, the input lock, and the random helpers.
#include <algorithm>
#include <cmath>

#include "app/error_package/error_container_class.h"
#include "app/login_package/login_main_class.h"
#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/debug_text_class.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/network_package/network_main_class.h"
#include "app/permission_check_function.h"
#include "app/sign_up_package/sign_up_main_class.h"
#include "app/splash_screen_package/splash_screen_main_class.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/events.h"
#include "platform/display/stage.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

// ---- Display set-up -------------------------------------------------------------------

void main::display_setup() {
  // The name is set even when no stage exists. The early return below then leaves on_display_
  // false, so build() never starts the start-up road for such a main.
  set_name("main");
  auto stage = platform::Stage::current();
  if (!stage) return;  // a main made without a display (data-side tests)
  // On a display the device's own text decides, whatever an earlier run set.
  statics::CURRENT_OS_STATIC = platform::device::os_text();
  double full_w = stage->full_screen_width(), full_h = stage->full_screen_height();
  // A square screen counts as landscape, since equal sides pass the >= test.
  stage->set_orientation(full_w >= full_h ? platform::Orientation::landscape
                                          : platform::Orientation::portrait);
  // The gap scales with the screen width: a width of 1024 gives 10, a width of 2048 gives 20.
  statics::app_gap = full_w / 102.4;
  platform::Rect visible = stage->visible_bounds();
  // The larger of the visible bounds and the full-screen size is kept for each side, so the
  // background drawn below covers both. Other screens take their sizes from these two fields, so
  // they must be set before any screen is made.
  stage_fullScreenHeight = std::max(visible.height, full_h);
  stage_fullScreenWidth = std::max(visible.width, full_w);
  stage->set_background_color(0xCCFFFF);
  auto& g = graphics();
  g.begin_fill(0xCCFFFF);
  g.draw_rect(0, 0, stage_fullScreenWidth, stage_fullScreenHeight);
  g.end_fill();
  on_display_ = true;
}

// Runs the road only after display_setup() found a stage, and only once. started_ is set before
// the road begins, so a further build() call returns at once, even one made while the road is
// still being set up.
void main::build() {
  if (!on_display_ || started_) return;
  started_ = true;
  stage_status_function();
}

// ---- Start-up road ---------------------------------------------------------------------

void main::stage_status_function() {
  // The error panel is made first because update_error_function only traces while there is none;
  // from here on a failing start-up step has a panel to show.
  init_error_note_function();
  control_splash_screen_function(statics::CREATE_STATIC);
  auto requester = std::make_shared<permission_check_function>();
  // The member keeps the requester alive after this function returns, when the local pointer is
  // gone. The road goes on in permissions_granted_function.
  permission_var_ = requester;
  requester->requesting_function();
}

void main::init_error_note_function() {
  attach<error_container_class>(error_var_, "error_container_class",
                                [] { return std::make_shared<error_container_class>(); });
}

namespace {
void remove_leftover_temporary_files();
}

// The order matters. The network object must exist before the stored-data check, which skips the
// automatic login without one, and the sweep of temporary files comes before that login, whose
// reply may lead to new writes of user files.
void main::permissions_granted_function() {
  if (!network_var) network_var = network_main_class::init_instance();
  if (auto bar = ui_links::create("zov_ui.bar_home_only_link")) {
    // The bar is stretched to the full width first and its height is read afterwards. A bar 512
    // wide on a screen 1024 wide gets scale 2. If the link cannot be created, bar_height keeps its
    // earlier value.
    bar->set_scale(stage_fullScreenWidth / bar->width());
    statics::bar_height = bar->height();
  }
  if (!sound_banks_ready) init_sound_banks_function();
  remove_leftover_temporary_files();
  check_device_data_existance_function();
  init_loading_function();
}

namespace {

// Whether a stored user file can be read back as a document.
bool user_file_readable(const std::string& base) {
  // Three things must hold: the file exists, it parses, and it has a root element. Only a parse
  // failure is traced.
  if (!main::check_xml_avaliability_function(base)) return false;
  auto doc = xml_processing_class::load_into_project_function(statics::USER_XML_FOLDER + "/" + base + ".xml");
  if (!doc) {
    platform::trace("stored " + base + ".xml unreadable: " + doc.error_text());
    return false;
  }
  return static_cast<bool>(doc->root());
}

// The user ID of the stored user file; empty when it has none.
std::string stored_user_id() {
  // An unreadable file, a missing root and a missing userData element all give the same empty
  // text, which the start-up check treats as nobody stored.
  auto doc = xml_processing_class::load_into_project_function(statics::USER_XML_FOLDER + "/" +
                                                              statics::USER_DATA_XML_PREFIX_STATIC + ".xml");
  if (!doc || !doc->root()) return "";
  auto user = doc->root().child("userData");
  return user ? user.attr("userid") : "";
}

// Writes cut short by a kill leave their temporary files beside the files
// they were to replace; nothing reads them, so they go.
void remove_leftover_temporary_files() {
  for (const std::string& folder :
       {statics::get_root_funtion(), statics::get_root_funtion() + statics::USER_XML_FOLDER}) {
    // A failure in one folder is only traced; the loop still goes on to the next folder and
    // start-up continues.
    auto removed = platform::storage::remove_leftover_temporaries(folder);
    if (!removed)
      platform::trace("leftover temporary files: " + removed.error_text());
    else if (*removed > 0)
      platform::trace("removed " + std::to_string(*removed) + " leftover temporary files in " + folder);
  }
}

}  // namespace

// Decides between the login screen and the automatic login from what is on disk. It serves both
// start-up and logout_user_function.
void main::check_device_data_existance_function() {
  if (!check_xml_avaliability_function(statics::USER_DATA_XML_PREFIX_STATIC)) {
    control_login_function(statics::CREATE_STATIC);
    // The splash is raised above the new login screen before it fades, so the fade is what
    // uncovers that screen.
    control_splash_screen_function(statics::LAYER_STATIC);
    control_splash_screen_function(statics::FADE_STATIC);
    return;
  }
  // A user file without a readable loan list beside it (a start cut short
  // while the files were written, a damaged file) cannot log anyone in:
  // the files go and the child starts again from the login screen.
  // A first login killed between its two writes of the user file leaves
  // one with an empty user ID: nobody is stored, so the same holds.
  if (!user_file_readable(statics::USER_DATA_XML_PREFIX_STATIC) ||
      !user_file_readable(statics::USER_BORROWED_XML_PREFIX_STATIC) || stored_user_id().empty()) {
    platform::trace("stored user files incomplete; dropped");
    if (auto removed = xml_processing_class::delete_xml_function(); !removed)
      platform::trace("cannot delete the user files: " + removed.error_text());
    // The documents in memory go together with the files. pack_data_function uses documents
    // already in memory as they are, so old ones left here would feed the next user's model.
    user_data_xml_var.reset();
    user_borrowed_xml_var.reset();
    user_quiz_xml_var.reset();
    return check_device_data_existance_function();
  }
  // Turns a failed load into an empty optional, so a damaged file leaves no document instead of
  // stopping the start.
  auto load = [](const std::string& base) -> std::optional<platform::xml::Document> {
    auto doc =
        xml_processing_class::load_into_project_function(statics::USER_XML_FOLDER + "/" + base + ".xml");
    if (!doc) return std::nullopt;
    return std::move(doc).value();
  };
  user_data_xml_var = load(statics::USER_DATA_XML_PREFIX_STATIC);
  user_borrowed_xml_var = load(statics::USER_BORROWED_XML_PREFIX_STATIC);
  // The quiz file is optional: without it the user still logs in, and the user files are not
  // dropped for its sake.
  if (check_xml_avaliability_function(statics::QUIZ_DATA_XML_PREFIX_STATIC))
    user_quiz_xml_var = load(statics::QUIZ_DATA_XML_PREFIX_STATIC);
  std::string user_id;
  // The dereference rests on the checks above, which have just read this same file with a root and
  // a user ID that is not empty.
  if (auto user = user_data_xml_var->root().child("userData")) user_id = user.attr("userid");
  if (network_var) network_var->login_function(user_id, "", statics::AUTO_LOGIN);
}

void main::init_loading_function() {
  attach<loading>(loading_var_, "loading", [] { return std::make_shared<loading>(); });
}

// ---- Screen control verbs --------------------------------------------------------------

void main::control_login_function(const std::string& verb) {
  if (verb == statics::CREATE_STATIC) {
    // An existing login screen is kept, so repeated create calls do no harm. A verb that is
    // neither create nor remove is ignored.
    if (login_var) return;
    attach<login_main_class>(login_var, "login_main_class",
                             [] { return std::make_shared<login_main_class>(); });
  } else if (verb == statics::REMOVE_STATIC) {
    drop(login_var);
  }
}

void main::control_sign_up_function(const std::string& verb) {
  if (verb == statics::CREATE_STATIC) {
    if (sign_up_var) return;
    double w = stage_fullScreenWidth;
    // The width is captured by value, so the factory does not depend on this function's locals. On
    // a screen 1200 wide the third argument is 200.
    attach<sign_up_main_class>(sign_up_var, "sign_up_main_class", [w] {
      auto screen = std::make_shared<sign_up_main_class>(w, 0, w / 6, nullptr);
      screen->set_visible(false);
      return screen;
    });
  } else if (verb == statics::LAYER_STATIC) {
    // The pointer alone does not prove that the screen sits on main, so the parent is checked
    // before the order of main's children is changed.
    if (sign_up_var && sign_up_var->parent_ptr() == this) bring_to_top(sign_up_var.get());
  } else if (verb == statics::REMOVE_STATIC) {
    drop(sign_up_var);
  }
}

void main::control_splash_screen_function(const std::string& verb) {
  if (verb == statics::CREATE_STATIC) {
    if (splash_screen_var_) return;
    attach<splash_screen_main_class>(splash_screen_var_, "splash_screen_main_class",
                                     [] { return std::make_shared<splash_screen_main_class>(); });
    return;
  }
  // Every verb but create needs an existing splash. Layer and fade also need it to be on main,
  // while remove drops it wherever it is.
  if (!splash_screen_var_) return;
  bool shown = splash_screen_var_->parent_ptr() == this;
  if (verb == statics::LAYER_STATIC) {
    if (shown) bring_to_top(splash_screen_var_.get());
  } else if (verb == statics::FADE_STATIC) {
    if (shown) splash_screen_var_->fade_this_function();
  } else if (verb == statics::REMOVE_STATIC) {
    drop(splash_screen_var_);
  }
}

bool main::login_screen_exists() const {
  return login_var != nullptr;
}

void main::get_login_status(const std::string& status) {
  // A status that arrives after the login screen was removed is dropped without a trace.
  if (login_var) login_var->get_login_status(status);
}

// ---- Container and logout --------------------------------------------------------------

void main::remove_container_function() {
  drop(container_var);
}

void main::init_container_function() {
  // The old container is dropped first, so every call gives a fresh one, unlike the create verbs,
  // which keep a screen that exists.
  remove_container_function();
  attach<container>(container_var, "container", [] { return std::make_shared<container>(); });
}

void main::update_switch_user_function(const std::string& reply) {
  if (container_var) container_var->update_switch_user_function(reply);
}

void main::container_process_book_function(const std::string& transaction) {
  if (container_var) container_var->container_process_book_function(transaction);
}

void main::set_setting_read_all_var(bool value) {
  // The value goes straight into the present container and is not stored in main, so a container
  // made later does not receive it.
  if (container_var) container_var->setting_read_all_var = value;
}

void main::logout_user_function() {
  // Logout works by deleting the stored files and running the start-up check again, which shows
  // the login screen once no user file is found. A failed delete is traced only.
  if (auto removed = xml_processing_class::delete_xml_function(); !removed)
    platform::trace("cannot delete the user files: " + removed.error_text());
  check_device_data_existance_function();
}

// ---- Loading overlay, errors, input ----------------------------------------------------

void main::show_loading_function() {
  // The input is locked before the overlay is looked for, so the lock holds even while no overlay
  // exists. Locks are not counted: one stop_loading_function call releases any number of them.
  allow_click_function(false, "show_loading_function");
  if (!loading_var_) return;
  loading_var_->show_fill_function();
  bring_to_top(loading_var_.get());
}

void main::animate_loading_function(double progress) {
  // Each progress step locks the input again, so the last step must be followed by a stop.
  allow_click_function(false, "animate_loading_function");
  if (!loading_var_) return;
  loading_var_->animate_fill_function(progress);
  bring_to_top(loading_var_.get());
}

void main::stop_loading_function() {
  allow_click_function(true, "stop_loading_function");
  if (loading_var_) loading_var_->stop_fill_function();
}

void main::update_error_function(int error_type, const std::string& error_id) {
  // Type 3 with ID "12" traces "error panel 3 #12"; with an empty ID it traces "error panel 3".
  // The trace comes first, so an error is on record even without a panel.
  platform::trace("error panel " + std::to_string(error_type) + (error_id.empty() ? "" : " #" + error_id));
  if (!error_var_) return;
  error_var_->update_error_message_function(error_type, error_id);
  if (error_var_->parent_ptr() == this) bring_to_top(error_var_.get());
}

void main::allow_click_function(bool allow, std::string_view) {
  if (!instance) return;
  // The two flags are set together, for main itself and for the screens on it. clicks_allowed()
  // reads only the second and relies on this.
  instance->set_mouse_enabled(allow);
  instance->set_mouse_children(allow);
}

bool main::clicks_allowed() const {
  return mouse_children();
}

void main::debug_text_function(const std::string& text) {
  if (debug_var) debug_var->debug_function(text);
}

// ---- Random helpers and shake ----------------------------------------------------------

int main::randomize(int a, int b) {
  // Both ends are included: randomize(0, 5) with u = 0.5 gives floor(0.5 * 6) + 0 = 3. Without a
  // current runtime u is 0 and the result is a.
  double u = platform::Runtime::has_current() ? platform::Runtime::current().random().next() : 0.0;
  return static_cast<int>(std::floor(u * (b - a + 1))) + a;
}

void main::shake_function(const std::shared_ptr<platform::DisplayObject>& item, int repeat_count,
                          double strength) {
  if (!item) return;
  // Unlike randomize, this asks for the current runtime without checking for one, so a shake needs
  // a running runtime.
  auto& random = platform::Runtime::current().random();
  int k = randomize(0, 5);
  // Each offset is at least 1, so the item moves even at strength 0. Strength 4 with a draw of 0.5
  // gives 1 + 2 = 3.
  double dx = 1 + random.next() * strength;
  double dy = 1 + random.next() * strength;
  // The position at the time of the call is taken as the rest position and restored at the end, so
  // the item should be at rest when the shake is asked for.
  double x = item->x(), y = item->y();
  platform::TweenValues to;
  // Values 0 to 3 are the four diagonals, 4 moves along y only, and 5, the default case, along x
  // only.
  switch (k) {
    case 0:
      to = {{"x", x + dx}, {"y", y + dy}};
      break;
    case 1:
      to = {{"x", x + dx}, {"y", y - dy}};
      break;
    case 2:
      to = {{"x", x - dx}, {"y", y + dy}};
      break;
    case 3:
      to = {{"x", x - dx}, {"y", y - dy}};
      break;
    case 4:
      to = {{"y", y - dy}};
      break;
    default:
      to = {{"x", x - dx}};
      break;
  }
  auto& engine = platform::TweenEngine::main();
  platform::TweenOptions jitter;
  jitter.delay = 0.1;
  jitter.ease = platform::ease::expo_in_out;
  // The first run is not counted as a repeat, so a repeat_count of 5 gives 4 repeats and five runs
  // in all.
  jitter.repeat = repeat_count - 1;
  engine.from_to(item, 0.1, {{"x", x}, {"y", y}}, to, jitter);
  platform::TweenOptions back;
  // The way back starts when the last run ends: for a repeat_count of 5 that is the 0.1 s delay
  // plus five runs of 0.1 s, or 0.6 s. If the jitter's delay or duration changes, this must change
  // with it.
  back.delay = (repeat_count + 1) * 0.1;
  back.ease = platform::ease::expo_in_out;
  engine.to(item, 0.1, {{"x", x}, {"y", y}}, back);
}

}  // namespace lendora
