/*
 * Requests to the service's PHP endpoints are built here as form fields and sent through post,
 * which turns success and failure alike into one Reply for the handler. Handlers look up main
 * again when the reply arrives and do nothing to the screens if it is gone. Login and user
 * switching pass a failed request through transport_status, which asks main whether the device is
 * online before choosing a status word. Scores are also tracked locally: a record stays marked as
 * not uploaded until the server accepts it.
 */
#include "app/network_package/network_main_class.h"

#include <cmath>

#include "app/main.h"
#include "app/misc_package/reply_rules.h"
#include "app/misc_package/statics.h"
#include "app/network_package/internet_connection_check_function.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/net/http.h"
#include "platform/xml/xml.h"

namespace lendora {
namespace {

std::string now_text() {
  return std::to_string(main::epoch_ms());
}

// Transport failures name only the endpoint and the failure, never a field:
// a login's fields hold the password.
void trace_failure(const std::string& endpoint, const std::string& description) {
  platform::trace(endpoint + " failed: " + description);
}

}  // namespace

// A second call replaces the shared instance. Requests under way that captured the earlier object
// keep it alive until their handlers are done.
std::shared_ptr<network_main_class> network_main_class::init_instance() {
  instance = std::make_shared<network_main_class>();
  return instance;
}

// Takes the text between the first '#' and the next ':'. In "x #12: y" the '#' is at 2 and the ':'
// at 5, so two characters from 3 give "12". Without a ':' the rest of the text is taken, and
// without a '#' the result is empty.
std::string network_main_class::error_number_of(const std::string& description) {
  size_t hash = description.find('#');
  if (hash == std::string::npos) return "";
  size_t colon = description.find(':', hash + 1);
  return description.substr(hash + 1, colon == std::string::npos ? std::string::npos : colon - hash - 1);
}

// Sends the fields to the endpoint under app_php. A request refused before it starts is answered
// through the runtime's queue, so the handler does not run inside the caller's own call; without a
// runtime it runs at once. Handlers tell the cases apart by completed: text is set only on
// success, error only on failure.
void network_main_class::post(const std::string& endpoint, Fields fields, Handler handler, bool secret) {
  std::string url = statics::app_php + endpoint;
  auto fail_later = [handler, endpoint](std::string description) {
    trace_failure(endpoint, description);
    auto answer = [handler, description] { handler(Reply{false, "", description}); };
    if (platform::Runtime::has_current())
      platform::Runtime::current().post(answer);
    else
      answer();
  };
  if (secret) {
    // The password travels over https only (plain http to loopback alone).
    if (auto allowed = platform::net::check_address(url); !allowed) return fail_later(allowed.error().text);
  }
  if (!platform::net::Http::has_current())
    return fail_later(platform::net::describe(platform::net::failure::cannot_start, "no HTTP client"));
  platform::net::Http::current().post_form(url, fields,
                                           [handler, endpoint](platform::Result<std::string> reply) {
                                             // Completed means only that a reply came back. Its
                                             // text may still be a refusal such as "INVALIDDATA",
                                             // which each handler has to check for itself.
                                             if (reply) return handler(Reply{true, *reply, ""});
                                             trace_failure(endpoint, reply.error().text);
                                             handler(Reply{false, "", reply.error().text});
                                           });
}

// Values are read from main's user record at the time of the call. With no main, no record or a
// nullish value the field is still sent, with empty text.
network_main_class::Fields network_main_class::user_fields() const {
  auto value = [](const std::string& key) {
    auto* app = main::instance;
    if (!app || !app->user_data_obj_var) return std::string();
    const auto& v = app->user_data_obj_var->get(key);
    return v.is_nullish() ? std::string() : v.text();
  };
  return {{"userID", value(statics::LOCAL_USERID_STATIC)},
          {"uid", value(statics::LOCAL_STUDID_STATIC)},
          {"userType", value(statics::LOCAL_USERTYPE_STATIC)},
          {"teacherOrStudent", value(statics::LOCAL_STUDTEACH_STATIC)}};
}

// Turns a transport failure into a status word: online gives STREAMERROR followed by the error
// number, offline gives IOERROR. With no main to ask, the answer is IOERROR straight away. The
// answer may come later, after the connection check.
void network_main_class::transport_status(const std::string& description,
                                          std::function<void(const std::string&)> answer) {
  std::string number = error_number_of(description);
  if (!main::instance) return answer(IOERROR);
  main::instance->check_for_internet_function(
      [answer = std::move(answer), number](bool online) { answer(online ? STREAMERROR + number : IOERROR); },
      false);
}

void network_main_class::login_function(const std::string& user_name, const std::string& password,
                                        const std::string& mode) {
  // Only a typed login carries the password and goes through the address check; any other mode
  // goes to the play-again endpoint with the user name alone.
  bool typed = mode == statics::PROMPT_LOGIN;
  Fields fields{{"login", user_name},
                {"toviOrIndv", "tovieng"},
                {"appLevel", statics::app_level},
                {"tt", now_text()},
                {"prefix", statics::app_bundle_prefix},
                {"versionnumber", statics::app_internal_version}};
  if (typed) fields.emplace_back("password", password);
  auto self = shared_from_this();
  post(
      typed ? LOGIN_PHP : PLAY_AGAIN_PHP, std::move(fields),
      [self](const Reply& reply) {
        auto deliver = [](const std::string& status, bool any_failure) {
          main* app = main::instance;
          if (!app) return;
          // The screen is looked up on delivery, since it may have closed while the request ran.
          // The login screen gets the exact status; without it, any transport failure is reduced
          // to IOERROR, whether the device was online or not.
          if (app->login_screen_exists())
            app->get_login_status(status);
          else
            app->pre_process_device_data_function(any_failure ? IOERROR : status);
        };
        if (reply.completed) return deliver(reply.text, false);
        self->transport_status(reply.error, [deliver](const std::string& status) { deliver(status, true); });
      },
      typed);
}

void network_main_class::switch_user_function(const std::string& data) {
  Fields fields{{"data", data},
                {"appLevel", statics::app_level},
                {"versionnumber", statics::app_internal_version},
                {"tt", now_text()}};
  auto self = shared_from_this();
  // The data holds the new user's password.
  post(
      SWITCH_USER_PHP, std::move(fields),
      [self](const Reply& reply) {
        auto deliver = [](const std::string& status) {
          if (main::instance) main::instance->update_switch_user_function(status);
        };
        if (reply.completed) return deliver(reply.text);
        self->transport_status(reply.error, deliver);
      },
      true);
}

// Reports a book as read. The two refusals about the book or its data open the error panel, and
// the loan state changes only after a completed reply. A transport failure leaves the loan state
// alone but still clears the setting and ends the loading display.
void network_main_class::set_read_all_function(int book_id) {
  Fields fields = user_fields();
  fields.emplace_back("bookID", std::to_string(book_id));
  fields.emplace_back("versionnumber", statics::app_internal_version);
  fields.emplace_back("tt", now_text());
  post(READ_ALL_PHP, std::move(fields), [](const Reply& reply) {
    main* app = main::instance;
    if (!app) return;
    if (reply.completed && (is_status(reply.text, "INVALIDDATA") || is_status(reply.text, "INVALIDBOOK"))) {
      app->update_error_function(statics::ERROR_TYPE_INVALID_ITEM, "");
      return;
    }
    if (reply.completed && is_status(reply.text, "INVALIDUSER")) return;
    if (reply.completed) app->container_process_book_function(statics::TRANSACTION_TYPE_READED);
    app->set_setting_read_all_var(false);
    app->stop_loading_function();
  });
}

void network_main_class::submit_school_code_function(const std::string& school_code) {
  Fields fields{{"schoolcode", school_code},
                {"appLevel", statics::app_level},
                {"versionnumber", statics::app_internal_version},
                {"tt", now_text()}};
  post(SCHOOL_CODE_PHP, std::move(fields), [](const Reply& reply) {
    main* app = main::instance;
    if (!app) return;
    if (!reply.completed)
      return app->update_error_function(statics::ERROR_TYPE_CONNECTION, error_number_of(reply.error));
    // A known status word is passed on as status_text gives it, with no class list. These words
    // have to be tested before parsing, as they are not XML.
    if (is_status(reply.text, "INVALIDDATA") || is_status(reply.text, "SCHOOL_HAS_NO_CLASS"))
      return app->process_class_list_function(std::string(status_text(reply.text)), std::nullopt);
    auto list = platform::xml::Document::parse(reply.text);
    if (!list) {
      // A reply that is neither word nor document reaches the screen as text.
      platform::trace("school code reply is no XML document: " + list.error_text());
      return app->process_class_list_function(reply.text, std::nullopt);
    }
    // The parsed document moves into the call, and the raw text goes along with it.
    app->process_class_list_function(reply.text, std::move(list).value());
  });
}

void network_main_class::sign_up_lendoraer_function(const std::string& school_code,
                                                    const std::string& school_id, const std::string& class_id,
                                                    const std::string& name, const std::string& email) {
  Fields fields{{"schoolcode", school_code},
                {"schoolID", school_id},
                {"classID", class_id},
                {"name", name},
                {"email", email},
                {"appLevel", statics::app_level},
                {"versionnumber", statics::app_internal_version},
                {"tt", now_text()}};
  post(SIGN_UP_PHP, std::move(fields), [](const Reply& reply) {
    main* app = main::instance;
    if (!app) return;
    // A transport failure shows the connection panel with the number from the error text, which is
    // empty if there is none. Any completed reply, refusals included, goes to main unchanged.
    if (!reply.completed)
      return app->update_error_function(statics::ERROR_TYPE_CONNECTION, error_number_of(reply.error));
    app->process_application_function(reply.text);
  });
}

void network_main_class::save_score_function(int game_id, const std::string& score,
                                             const std::string& date_time, ScoreCallback callback) {
  // The percentage is rounded up, so "82.1" is sent as 83. Text that yields no finite number is
  // sent as 0.
  double percent = std::ceil(platform::to_number(score));
  if (!std::isfinite(percent)) percent = 0;
  Fields fields = user_fields();
  fields.emplace_back("appLevel", statics::app_level);
  fields.emplace_back("gameID", std::to_string(game_id));
  fields.emplace_back("versionnumber", statics::app_internal_version);
  fields.emplace_back("percent", platform::number_text(percent));
  fields.emplace_back("datetime", date_time);
  fields.emplace_back("tt", now_text());
  auto self = shared_from_this();
  post(SAVE_SCORE_PHP, std::move(fields), [self, game_id, callback](const Reply& reply) {
    // A caller with a callback takes over the outcome: it gets the reply text, or "ERROR" on a
    // transport failure, and the local record is not marked here.
    if (callback) return callback(reply.completed ? reply.text : "ERROR");
    // Only the server's "OK" means it has the score; anything else leaves
    // the record waiting for the next upload.
    if (reply.completed && is_status(reply.text, "OK")) self->mark_score_uploaded(game_id);
  });
}

// Marks one stored score as uploaded, in memory first and then on disk. Without a loaded store or
// its "books" element nothing is written.
void network_main_class::mark_score_uploaded(int game_id) {
  main* app = main::instance;
  if (!app || !app->user_quiz_xml_var || !app->user_quiz_xml_var->root()) return;
  auto books = app->user_quiz_xml_var->root().child("books");
  if (!books) return;
  std::string id = std::to_string(game_id);
  for (auto& record : books.elements("book")) {
    // Records already marked are passed over, so if an id occurs twice, each accepted upload marks
    // the next waiting one.
    if (record.attr("id") != id || record.attr("updated") != "false") continue;
    record.set_attribute("updated", "true");
    break;
  }
  // The store is written even when no record matched. A failed write is only traced, and the mark
  // stays in memory.
  auto written = main::update_quiz_xml_function();
  if (!written) platform::trace("quiz score store: " + written.error_text());
}

}  // namespace lendora
