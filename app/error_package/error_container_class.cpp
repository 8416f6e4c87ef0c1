#include "app/error_package/error_container_class.h"

#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/text_field.h"

namespace lendora {

std::shared_ptr<platform::DisplayObject> error_container_class::child(const std::string& name) const {
  return error_messages_var ? error_messages_var->child_by_name(name) : nullptr;
}

void error_container_class::init_this_function() {
  if (built_) return;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  built_ = attach<platform::Clip>(
      error_messages_var, "zov_ui.error_messages_link", "error_messages_var", [&](platform::Clip& panel) {
        panel.set_scale((w / 1.5) / panel.width());
        panel.set_position(w / 2 - panel.width() / 2, h / 2 - panel.height() / 2);
        if (auto cover = child("black_screen_var")) {
          cover->set_width(1.5 * w);
          cover->set_height(1.5 * h);
        }
        if (auto message = std::dynamic_pointer_cast<platform::Clip>(child("message_text_var")))
          message->goto_and_stop(FRAME_PREFIX + std::to_string(error_type_var_));
        listen_ok(true);
        panel.set_visible(false);
      });
}

bool error_container_class::ok_shown() const {
  auto ok = child("btn_ok");
  return ok && ok->visible() && ok_listener_ != 0;
}

void error_container_class::listen_ok(bool listen) {
  auto ok = child("btn_ok");
  if (!ok) return;
  if (!listen) {
    if (ok_listener_) unlisten(ok_listener_);
    ok_listener_ = 0;
    return;
  }
  if (ok_listener_) return;
  ok_listener_ = Screen::listen(*ok, platform::event::click, [this](platform::Event&) { ok_tapped(); });
}

void error_container_class::update_error_message_function(int type, const std::string& id) {
  if (!error_messages_var) return;
  error_type_var_ = type;
  unsigned shown = ++shown_count_;
  error_messages_var->set_visible(true);
  if (type == statics::ERROR_TYPE_CONNECTION && main::instance) {
    std::weak_ptr<error_container_class> self =
        std::static_pointer_cast<error_container_class>(shared_from_this());
    main::instance->check_for_internet_function(
        [self, shown](bool online) {
          auto panel = self.lock();
          // The answer belongs to the connection error it was asked for; a
          // later error on the panel keeps its own type and OK action.
          if (!panel || panel->shown_count_ != shown) return;
          if (online) {
            panel->error_type_var_ = statics::ERROR_TYPE_STREAM;
          } else {
            if (main::instance) main::instance->stop_loading_function();
          }
        },
        false,
        // Nor does it touch the overlay that later work may have shown.
        [self, shown] {
          auto panel = self.lock();
          return panel && panel->shown_count_ == shown;
        });
  }
  auto message = std::dynamic_pointer_cast<platform::Clip>(child("message_text_var"));
  if (message) {
    message->goto_and_stop(FRAME_PREFIX + std::to_string(error_type_var_));
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(message->child_by_name("error_id_var")))
      field->set_text(id);
  }
  bool no_way_out =
      error_type_var_ == statics::ERROR_TYPE_FULL || error_type_var_ == statics::ERROR_TYPE_UPDATE;
  if (auto ok = child("btn_ok")) ok->set_visible(!no_way_out);
  listen_ok(!no_way_out);
  if (main::instance) main::instance->stop_loading_function();
}

void error_container_class::ok_tapped() {
  platform::trace("error_type_var----->" + std::to_string(error_type_var_));
  error_messages_var->set_visible(false);
  main* app = main::instance;
  if (!app) return;
  switch (error_type_var_) {
    case statics::ERROR_TYPE_CONNECTION:
    case statics::ERROR_TYPE_MISSING:
    case statics::ERROR_TYPE_MICROPHONE:
    case statics::ERROR_TYPE_INVALID_ITEM:
    case statics::ERROR_TYPE_STREAM:
      app->init_container_function();
      break;
    case statics::ERROR_TYPE_QUIZ_DOWNLOAD:
    case statics::ERROR_TYPE_QUIZ_UPLOAD:
      if (app->container_var) {
        auto holder = app->container_var;
        holder->remove_menu_1_function();
        holder->init_menu_1_function();
      }
      break;
    case statics::ERROR_TYPE_INVALID_USER:
      app->logout_user_function();
      break;
    case statics::ERROR_TYPE_PERMISSIONS:
      if (statics::CURRENT_OS_STATIC.find(statics::OS_ANDROID_STATIC) != std::string::npos) {
        platform::device::open_settings();
        platform::device::exit_application();
      }
      break;
    case statics::ERROR_TYPE_BORROW_INTERVAL:
      app->stop_loading_function();
      break;
    default:
      break;
  }
}

void error_container_class::teardown() {
  listen_ok(false);
  drop(error_messages_var);
  built_ = false;
}

}  // namespace lendora
