#include "app/login_package/login_main_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/network_package/network_main_class.h"
#include "platform/device/device.h"
#include "platform/display/events.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

bool has_word(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool on_android() {
  return has_word(statics::CURRENT_OS_STATIC, statics::OS_ANDROID_STATIC);
}

bool blank(const std::string& text) {
  return text.empty() || text == " ";
}

}  // namespace

login_main_class::login_main_class() = default;

login_main_class::~login_main_class() {
  if (keyboard_listener_) platform::device::remove_keyboard_listener(keyboard_listener_);
}

std::shared_ptr<platform::DisplayObject> login_main_class::panel_child(std::string_view name) const {
  return panel_var ? panel_var->child_by_name(name) : nullptr;
}

std::shared_ptr<platform::TextField> login_main_class::username_field() const {
  return std::dynamic_pointer_cast<platform::TextField>(panel_child("username_field_var"));
}

std::shared_ptr<platform::TextField> login_main_class::password_field() const {
  return std::dynamic_pointer_cast<platform::TextField>(panel_child("password_field_var"));
}

// ---- Build ----------------------------------------------------------------------------

void login_main_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<DisplayObject>(bg_var, "zov_ui.login_bg_link", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(w);
    bg.set_height(h);
    bg.set_position(0, 0);
  });
  attach<DisplayObject>(left_kid_var, "zov_ui.login_kid_left_link", "left_kid_var", [&](DisplayObject& kid) {
    kid.set_scale(h / kid.height());
    kid.set_position(0, 0);
  });
  attach<DisplayObject>(right_kid_var, "zov_ui.login_kid_right_link", "right_kid_var",
                        [&](DisplayObject& kid) {
                          kid.set_scale(h / kid.height());
                          kid.set_position(w - kid.width(), 0);
                        });
  double logo_bottom = g;
  double logo_height = 0;
  attach<DisplayObject>(logo_var, "zov_ui.login_kindergarten_logo_link", "logo_var",
                        [&](DisplayObject& logo) {
                          logo.set_scale((h / 2 - 6 * g) / logo.height());
                          logo.set_position(w / 2 - logo.width() / 2, g);
                        });
  if (logo_var) {
    logo_height = logo_var->height();
    logo_bottom = logo_var->y() + logo_height;
  }
  bool made =
      attach<platform::Clip>(panel_var, "zov_ui.login_panel_link", "panel_var", [&](platform::Clip& panel) {
        panel.set_scale(((h - 2 * g - logo_height) - 3 * g) / panel.height());
        panel.set_position(w / 2 - panel.width() / 2, logo_bottom + 2.8 * g);
      });
  if (made) {
    if (auto error = panel_child("error_message_var")) error->set_visible(false);
    if (auto busy = panel_child("loading_bar_var")) busy->set_visible(false);
    if (auto button = panel_child("btn_login_var"))
      listen(*button, platform::event::click, [this](platform::Event&) { login_tapped(); });
    for (auto field : {username_field(), password_field()}) {
      if (!field) continue;
      field->set_input(true);
      field->set_background(true, 0xFFFFFF);
      field->set_restrict(statics::app_input_restriction);
    }
    if (auto f = username_field()) f->set_text(default_username_var);
    if (auto f = password_field()) {
      f->set_display_as_password(false);
      f->set_text(default_password_var);
    }
    add_field_handlers();
    if (on_android()) add_keyboard_handler();
  }
  attach<DisplayObject>(version_tag_var, "common_ui.version_tag_short_linkage", "version_tag_var",
                        [&](DisplayObject& tag) {
                          tag.set_scale((w / 10 - 4 * g) / tag.width());
                          tag.set_position(g / 2, g / 3);
                          if (auto field = ui_links::find_as<platform::TextField>(tag, "version_var"))
                            field->set_text("v " + statics::get_version_function());
                        });
}

// ---- Field rules ----------------------------------------------------------------------

void login_main_class::add_field_handlers() {
  auto hook = [this](const std::shared_ptr<platform::TextField>& field, FieldHandlers& handlers,
                     bool password) {
    if (!field) return;
    if (!handlers.focus_in)
      handlers.focus_in = listen(*field, platform::event::focus_in,
                                 [this, password](platform::Event&) { focus_in(password); });
    if (!handlers.focus_out)
      handlers.focus_out = listen(*field, platform::event::focus_out,
                                  [this, password](platform::Event&) { focus_out(password); });
  };
  hook(username_field(), user_handlers_, false);
  hook(password_field(), password_handlers_, true);
}

void login_main_class::remove_field_handlers() {
  for (FieldHandlers* handlers : {&user_handlers_, &password_handlers_}) {
    if (handlers->focus_in) unlisten(handlers->focus_in);
    if (handlers->focus_out) unlisten(handlers->focus_out);
    *handlers = {};
  }
  if (keyboard_listener_) platform::device::remove_keyboard_listener(keyboard_listener_);
  keyboard_listener_ = 0;
}

void login_main_class::add_keyboard_handler() {
  if (keyboard_listener_) return;
  std::weak_ptr<login_main_class> self = std::static_pointer_cast<login_main_class>(shared_from_this());
  keyboard_listener_ = platform::device::on_keyboard([self](const platform::device::KeyboardEvent& e) {
    if (auto screen = self.lock()) screen->keyboard_changed(e.active, e.height);
  });
}

void login_main_class::focus_in(bool password) {
  auto field = password ? password_field() : username_field();
  if (!field) return;
  const std::string& hint = password ? default_password_var : default_username_var;
  if (field->text() == hint) field->set_text("");
  if (password) field->set_display_as_password(true);
  hide_error_function();
  field->set_caret_index(field->length());
}

void login_main_class::focus_out(bool password) {
  auto field = password ? password_field() : username_field();
  if (!field) return;
  if (blank(field->text())) {
    if (password) field->set_display_as_password(false);
    field->set_text(password ? default_password_var : default_username_var);
  }
  // Focus passing to the other field keeps the keyboard up, so the screen
  // stays where the keyboard put it: only a focus that leaves the typing
  // brings it back.
  auto stage = field->stage();
  bool still_typing = stage && stage->input_focused();
  if (main::instance && main::instance->y() != 0 && !still_typing) slide_to(0, SLIDE_S);
}

// ---- Soft keyboard --------------------------------------------------------------------

void login_main_class::slide_to(double y, double delay) {
  main* app = main::instance;
  if (!app) return;
  main::allow_click_function(false, "login_main_class");
  platform::TweenOptions options;
  options.delay = delay;
  options.on_complete = [] { main::allow_click_function(true, "login_main_class"); };
  std::shared_ptr<platform::DisplayObject> root(app->shared_from_this());
  std::erase_if(slides_, [](const std::weak_ptr<platform::Tween>& t) {
    auto tween = t.lock();
    return !tween || !tween->active();
  });
  slides_.push_back(platform::TweenEngine::main().to(root, SLIDE_S, {{"y", y}}, std::move(options)));
}

void login_main_class::stop_slides() {
  bool stopped = false;
  for (auto& t : slides_)
    if (auto tween = t.lock(); tween && tween->active()) {
      tween->stop();
      stopped = true;
    }
  slides_.clear();
  // A stopped slide never reaches the end that gives the input back.
  if (stopped) main::allow_click_function(true, "login_main_class");
}

void login_main_class::keyboard_changed(bool active, double height) {
  if (!active) return slide_to(0, 0);
  if (keyboard_height == 0) keyboard_height = static_cast<int>(height);
  main::allow_click_function(false, "login_main_class");
  // Whatever is on its way finishes now, so nothing lands under the
  // keyboard after the screen has moved.
  platform::TweenEngine::main().complete_all();
  slide_to(-keyboard_height, 0);
}

// ---- Login ----------------------------------------------------------------------------

void login_main_class::login_tapped() {
  // A slide still on its way would carry the screen off 0 again.
  stop_slides();
  if (main::instance) main::instance->set_y(0);
  auto user = username_field(), pass = password_field();
  if (!user || !pass) return;
  username_var = user->text();
  std::string password = pass->text();
  bool pass_shows_hint = password == default_password_var && !pass->display_as_password();
  if (username_var == default_username_var || pass_shows_hint) return;
  hide_error_function();
  toggle_edit_function(false);
  // The password goes with the request and is kept nowhere else.
  if (main::instance && main::instance->network_var)
    main::instance->network_var->login_function(username_var, password, statics::PROMPT_LOGIN);
}

login_main_class::Reply login_main_class::classify_reply(std::string_view reply) {
  if (has_word(reply, "INVALIDUSER") || has_word(reply, "INVALIDDATA")) return Reply::invalid;
  if (has_word(reply, "IOERROR") || reply == REFUSED_TEXT) return Reply::connection;
  if (has_word(reply, "STREAMERROR")) return Reply::not_found;
  return Reply::account;
}

std::string login_main_class::error_id_of(std::string_view reply) {
  size_t first = reply.find('_');
  if (first == std::string_view::npos) return "";
  size_t second = reply.find('_', first + 1);
  return std::string(reply.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
}

void login_main_class::get_login_status(const std::string& reply) {
  switch (classify_reply(reply)) {
    case Reply::invalid:
      edit_error_message_var("frame_invalid", "");
      return toggle_edit_function(true);
    case Reply::connection:
      edit_error_message_var("frame_connection", "");
      return toggle_edit_function(true);
    case Reply::not_found:
      edit_error_message_var("frame_notfound", error_id_of(reply));
      return toggle_edit_function(true);
    case Reply::account:
      break;
  }
  std::string user = username_var;
  // An answer that is no account document (an error page, a cut-off reply)
  // writes nothing; it shows as a failure of the server, and the child can
  // try again.
  bool accepted = main::instance && main::instance->post_process_device_data_function(reply, user, true);
  if (!accepted) {
    edit_error_message_var("frame_notfound", "");
    if (auto error = std::dynamic_pointer_cast<platform::Container>(panel_child("error_message_var")))
      if (auto id = error->child_as<platform::TextField>("error_id_var")) id->set_text("");
    toggle_edit_function(true);
  }
}

void login_main_class::edit_error_message_var(const std::string& frame_label, const std::string& error_id) {
  auto error = std::dynamic_pointer_cast<platform::Clip>(panel_child("error_message_var"));
  if (!error) return;
  error->goto_and_stop(frame_label);
  error->set_visible(true);
  if (error_id.empty()) return;
  if (auto id = error->child_as<platform::TextField>("error_id_var")) id->set_text(error_id);
}

void login_main_class::hide_error_function() {
  if (auto error = panel_child("error_message_var")) error->set_visible(false);
}

void login_main_class::toggle_edit_function(bool enable) {
  enabled_ = enable;
  if (auto button = panel_child("btn_login_var")) button->set_visible(enable);
  if (auto busy = panel_child("loading_bar_var")) busy->set_visible(!enable);
  if (panel_var) {
    panel_var->set_mouse_enabled(enable);
    panel_var->set_mouse_children(enable);
  }
  if (enable) {
    add_field_handlers();
    add_keyboard_handler();
  } else {
    remove_field_handlers();
  }
}

// ---- Teardown -------------------------------------------------------------------------

void login_main_class::teardown() {
  remove_field_handlers();
  drop(bg_var);
  drop(left_kid_var);
  drop(right_kid_var);
  drop(logo_var);
  drop(panel_var);
}

}  // namespace lendora
