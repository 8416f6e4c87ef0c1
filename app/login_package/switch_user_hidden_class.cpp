/*
 * Runs one user switch from typed form to rebuilt container. build attaches a veil and the board
 * and wires its buttons and fields; confirm_tapped turns away a user who is already in or a form
 * still showing its hints, then posts the request through main's network client. The answer comes
 * back to update_shared_data_function, which either shows an error frame or lets accept_account
 * replace the stored files before switch_user_ok_function plays the closing fade. Children of the
 * board are looked up by name at each use and may be absent, so each step tests for null.
 */
#include "app/login_package/switch_user_hidden_class.h"

#include "app/login_package/hint_field.h"
#include "app/login_package/login_main_class.h"
#include "app/main.h"
#include "app/misc_package/container.h"
#include "app/misc_package/reply_rules.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/network_package/network_main_class.h"
#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/events.h"
#include "platform/display/text_field.h"
#include "platform/json/json.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

// The levels whose speech scores travel with a switch, and the application
// type they are read for.
constexpr int FIRST_SPEECH_LEVEL = 0, LAST_SPEECH_LEVEL = 6, SPEECH_APP_TYPE = 1;

// A text read as a whole number; 0 when it is none.
int whole(std::string_view text) {
  return platform::to_int(platform::parse_int(text));
}

std::string user_text(const platform::Record& user, const std::string& key) {
  const auto& v = user.get(key);
  return v.is_nullish() ? std::string() : v.text();
}

}  // namespace

switch_user_hidden_class::switch_user_hidden_class() = default;
switch_user_hidden_class::~switch_user_hidden_class() = default;

// The lookup is repeated on each call and nothing is cached, which matters because the board's two
// frames carry different children: the form's fields on frame 1, user_field on the switched frame.
std::shared_ptr<platform::DisplayObject> switch_user_hidden_class::board_child(std::string_view name) const {
  return board_switch_panel_var ? board_switch_panel_var->child_by_name(name) : nullptr;
}

std::shared_ptr<platform::TextField> switch_user_hidden_class::username_field() const {
  return std::dynamic_pointer_cast<platform::TextField>(board_child("username_field"));
}

std::shared_ptr<platform::TextField> switch_user_hidden_class::password_field() const {
  return std::dynamic_pointer_cast<platform::TextField>(board_child("password_field"));
}

// ---- Build ----------------------------------------------------------------------------

void switch_user_hidden_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<DisplayObject>(black_screen_var, "zov_ui.black_screen_link", "black_screen_var",
                        [&](DisplayObject& veil) {
                          veil.set_visible(false);
                          veil.set_width(w);
                          veil.set_height(h);
                          // The box is measured after the resize and may not start at the veil's
                          // own origin, so the veil moves by the distance between the two centres.
                          // On a stage 1000 wide, a box from -100 to 900 has its centre at 400;
                          // the veil shifts by 500 - 400 = 100 and covers 0 to 1000.
                          platform::Rect box = veil.bounds();
                          veil.set_position(veil.x() + w / 2 - (box.x + box.width / 2),
                                            veil.y() + h / 2 - (box.y + box.height / 2));
                        });
  attach<platform::Clip>(board_switch_panel_var, "zov_ui.switch_user_board_link", "board_switch_panel_var",
                         [&](platform::Clip& board) {
                           board.set_visible(false);
                           board.goto_and_stop(1);
                           // Frame 1 is set first so that the width measured is the form's. A form
                           // 500 wide on a stage 1000 wide is scaled by 0.8 * 1000 / 500 = 1.6 to
                           // 800, four fifths of the stage. Dividing the height by 1.64 instead of
                           // 2 then puts the board above the exact middle.
                           board.set_scale(0.8 * w / board.width());
                           board.set_position(w / 2 - board.width() / 2, h / 2 - board.height() / 1.64);
                         });
  if (!board_switch_panel_var) return;
  set_busy(false);
  // Above the bookshelf and any screen open in the container.
  if (auto* holder = parent_ptr()) holder->bring_to_top(this);
  if (black_screen_var) black_screen_var->set_visible(true);
  board_switch_panel_var->goto_and_stop(1);
  board_switch_panel_var->set_visible(true);
  hide_error();
  if (auto button = board_child("btn_comfirm"))
    listen(*button, platform::event::click, [this](platform::Event&) { confirm_tapped(); });
  if (auto button = board_child("btn_cross"))
    listen(*button, platform::event::click, [](platform::Event&) {
      if (main::instance && main::instance->container_var)
        main::instance->container_var->remove_switch_user_function();
    });
  if (auto current = std::dynamic_pointer_cast<platform::TextField>(board_child("current_user_field"))) {
    auto* app = main::instance;
    current->set_text(app && app->user_data_obj_var
                          ? user_text(*app->user_data_obj_var, statics::LOCAL_USERID_STATIC)
                          : std::string());
  }
  // The flag is captured by value: the loop variable is gone when a focus event arrives, and each
  // handler needs its own answer to which field it serves.
  for (bool password : {false, true}) {
    auto field = password ? password_field() : username_field();
    if (!field) continue;
    field->set_restrict(statics::app_input_restriction);
    listen(*field, platform::event::focus_in, [this, password](platform::Event&) { focus_in(password); });
    listen(*field, platform::event::focus_out, [this, password](platform::Event&) { focus_out(password); });
  }
}

// ---- Field rules ----------------------------------------------------------------------

void switch_user_hidden_class::focus_in(bool password) {
  if (auto field = password ? password_field() : username_field())
    hint_field::focus_in(*field, password ? DEFAULT_PASSWORD : DEFAULT_USERNAME, password);
}

void switch_user_hidden_class::focus_out(bool password) {
  if (auto field = password ? password_field() : username_field())
    hint_field::focus_out(*field, password ? DEFAULT_PASSWORD : DEFAULT_USERNAME, password);
}

// ---- Confirm --------------------------------------------------------------------------

void switch_user_hidden_class::confirm_tapped() {
  auto user = username_field(), pass = password_field();
  if (!user || !pass) return;
  main* app = main::instance;
  std::string current = app && app->user_data_obj_var
                            ? user_text(*app->user_data_obj_var, statics::LOCAL_USERID_STATIC)
                            : std::string();
  // The typed id is compared as it stands, so case and spaces count. A match sends nothing: the
  // board feeds ALREADY_IN to its own reply handler, and the one place that maps replies to frames
  // shows this refusal too.
  if (current == user->text()) {
    update_shared_data_function(ALREADY_IN);
    auto field = board_child("current_user_field");
    // A shake still running is not started again.
    if (app && field && !platform::TweenEngine::main().is_tweening(*field)) app->shake_function(field, 3, 10);
    return;
  }
  if (user->text() == DEFAULT_USERNAME || hint_field::shows_hint(*pass, DEFAULT_PASSWORD, true)) return;
  // From here until update_shared_data_function clears the busy state the board takes no input, so
  // a second tap cannot post a second request.
  set_busy(true);
  hide_error();
  platform::Record none;
  const platform::Record& record = app && app->user_data_obj_var ? *app->user_data_obj_var : none;
  platform::Array speech;
  int student = whole(user_text(record, statics::LOCAL_STUDID_STATIC));
  std::string type = user_text(record, statics::LOCAL_USERTYPE_STATIC);
  std::string teacher_or_student = user_text(record, statics::LOCAL_STUDTEACH_STATIC);
  for (int level = FIRST_SPEECH_LEVEL; level <= LAST_SPEECH_LEVEL; ++level)
    for (auto& score :
         SRFilesManager::GetAllScoresInALevel(level, student, type, SPEECH_APP_TYPE, teacher_or_student))
      speech.push_back(std::move(score));
  std::optional<platform::xml::Document> none_loaded;
  auto data = switch_user_data(user->text(), pass->text(), record, speech,
                               app ? app->user_quiz_xml_var : none_loaded, main::date_calculator_function());
  // The text holds the password: it goes into the request and nowhere else.
  if (app && app->network_var)
    app->network_var->switch_user_function(platform::to_json(platform::Value(data)));
}

platform::RecordRef switch_user_hidden_class::defineNewUser(const std::string& new_user_id,
                                                            const std::string& new_password,
                                                            const std::string& tovi_or_indv,
                                                            const std::string& app_level) {
  return platform::make_record({{"newUserID", new_user_id},
                                {"newUserPassword", new_password},
                                {"toviOrIndv", tovi_or_indv},
                                {"appLevel", app_level},
                                {"prefix", statics::app_bundle_prefix},
                                {"versionnumber", statics::app_internal_version}});
}

// The array's first two places are fixed: the new account, then the current user. Score lists
// follow when they have entries, and since either may be left out, each carries its kind in about.
// With no speech scores and one quiz book of id 12 and percentage 80 the array has three elements,
// the third holding id 12, score 80 and the label gameScores.
platform::ArrayRef switch_user_hidden_class::switch_user_data(
    const std::string& new_user_id, const std::string& new_password, const platform::Record& user,
    const platform::Array& speech, const std::optional<platform::xml::Document>& quiz,
    const std::string& now) {
  auto data = platform::make_array();
  data->push_back(defineNewUser(new_user_id, new_password, "tovieng", statics::app_level));
  data->push_back(platform::make_record({{"userIdx", whole(user_text(user, statics::LOCAL_STUDID_STATIC))},
                                         {"userType", user_text(user, statics::LOCAL_USERTYPE_STATIC)}}));
  auto list_of = [](platform::ArrayRef scores, const char* about) {
    return platform::make_record({{"scores", std::move(scores)}, {"about", about}});
  };
  if (!speech.empty()) {
    auto scores = platform::make_array();
    // The score file keeps no dates: each score goes with the time of this request.
    for (const auto& entry : speech) {
      auto s = entry.record();
      if (!s) continue;
      scores->push_back(
          platform::make_record({{"id", whole(s->get(SRGlobal::OBJ_ID_PROPERTY_NAME).text())},
                                 {"score", whole(s->get(SRGlobal::OBJ_SCORE_PROPERTY_NAME).text())},
                                 {"datetime", now}}));
    }
    data->push_back(list_of(scores, "speechScores"));
  }
  platform::xml::Node books = quiz && quiz->root() ? quiz->root().child("books") : platform::xml::Node();
  auto records = books ? books.elements("book") : std::vector<platform::xml::Node>{};
  if (!records.empty()) {
    auto scores = platform::make_array();
    for (const auto& book : records) {
      auto score =
          platform::make_record({{"id", whole(book.attr("id"))}, {"score", whole(book.attr("percentage"))}});
      // Speech entries are stamped with now, but a quiz score carries the date of its own record,
      // and the key is left out when the record has none.
      if (auto date = book.attribute("date")) score->set("datetime", *date);
      scores->push_back(score);
    }
    data->push_back(list_of(scores, "gameScores"));
  }
  return data;
}

// ---- Replies --------------------------------------------------------------------------

void switch_user_hidden_class::update_shared_data_function(const std::string& reply) {
  // Cleared before the reply is sorted, so that whichever way this ends the board accepts input
  // again.
  set_busy(false);
  switch (login_main_class::classify_reply(reply)) {
    case login_main_class::Reply::invalid:
      return show_error("frame_invalid");
    case login_main_class::Reply::connection:
      return show_error("frame_connection");
    case login_main_class::Reply::not_found:
      return show_error("frame_notfound", login_main_class::error_id_of(reply));
    case login_main_class::Reply::account:
      break;
  }
  // The word may stand anywhere in the reply, which covers both the board's bare ALREADY_IN and a
  // longer reply from the service. The test comes before accept_account, where the stored files
  // are deleted.
  if (reply.find(ALREADY_IN) != std::string::npos) return show_error("frame_already");
  if (!accept_account(reply)) {
    // No account document (an error page, a reply cut short): the device
    // keeps the previous user's files and model, and the child may try again.
    return show_error("frame_notfound", "");
  }
  switch_user_ok_function();
}

bool switch_user_hidden_class::accept_account(const std::string& reply) {
  main* app = main::instance;
  if (!app || !is_account_reply(std::string_view(reply))) {
    platform::trace("switch user: the reply is no account document");
    return false;
  }
  // Deletion has to come before post_process_device_data_function: that method builds new
  // documents when it finds no user data file, but merges the reply into the stored document when
  // it finds one, which would mix two users. A failed deletion therefore stops the switch.
  if (auto removed = xml_processing_class::delete_xml_function(); !removed) {
    platform::trace("switch user: cannot delete the user files: " + removed.error_text());
    return false;
  }
  hide_error();
  auto user = username_field();
  // The last argument holds back the container, which would otherwise be rebuilt at once and cut
  // off the switched display.
  return app->post_process_device_data_function(reply, user ? user->text() : std::string(), false);
}

void switch_user_hidden_class::switch_user_ok_function() {
  hide_error();
  // The id is saved before the fields go back to their hints, since the switched frame shows it
  // below. Password display is turned off so that the hint is readable.
  if (auto user = username_field()) typed_user_ = user->text();
  if (auto pass = password_field()) {
    pass->set_text(DEFAULT_PASSWORD);
    pass->set_display_as_password(false);
  }
  if (auto user = username_field()) user->set_text(DEFAULT_USERNAME);
  if (!board_switch_panel_var) return;
  board_switch_panel_var->goto_and_stop(2);
  if (auto shown = std::dynamic_pointer_cast<platform::TextField>(board_child("user_field")))
    shown->set_text(typed_user_);
  // The fade waits 2 seconds and runs 1, so the rebuild comes about 3 seconds after success. The
  // completion handler captures nothing and goes through main::instance, so it does not depend on
  // this screen still existing.
  platform::TweenOptions fade;
  fade.delay = SWITCHED_HOLD_S;
  // The new user's shelf: the board and its veil go with the old container.
  fade.on_complete = [] {
    if (main::instance) main::instance->init_container_function();
  };
  platform::TweenEngine::main().to(board_switch_panel_var, SWITCHED_FADE_S, {{"alpha", 0}}, std::move(fade));
}

void switch_user_hidden_class::show_error(const std::string& frame_label,
                                          const std::optional<std::string>& error_id) {
  // The frame is chosen before error_id_var is looked up, because that text is listed for
  // frame_notfound and not for the other frames.
  auto error = std::dynamic_pointer_cast<platform::Clip>(board_child("error_message_var"));
  if (!error) return;
  error->set_visible(true);
  error->goto_and_stop(frame_label);
  if (!error_id) return;
  if (auto id = error->child_as<platform::TextField>("error_id_var")) id->set_text(*error_id);
}

void switch_user_hidden_class::hide_error() {
  if (auto error = board_child("error_message_var")) error->set_visible(false);
}

// Button and spinner take turns in view. Turning off mouse children also disables the fields and
// the cross, so the board cannot be closed by a tap while a request is on its way.
void switch_user_hidden_class::set_busy(bool busy) {
  if (auto button = board_child("btn_comfirm")) button->set_visible(!busy);
  if (auto spinner = board_child("loading_ui_var")) spinner->set_visible(busy);
  if (board_switch_panel_var) {
    board_switch_panel_var->set_mouse_enabled(!busy);
    board_switch_panel_var->set_mouse_children(!busy);
  }
}

// ---- Teardown -------------------------------------------------------------------------

void switch_user_hidden_class::teardown() {
  // Listeners go first, while the objects they are attached to are still held.
  clear_listeners();
  drop(black_screen_var);
  drop(board_switch_panel_var);
  platform::device::memory_hint(0.75);
}

}  // namespace lendora
