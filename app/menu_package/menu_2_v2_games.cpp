// The games launcher's start of a game by its family and the return of its
// score: the percentage sent, stored by the server's reply and shown, and
// the game removed a moment later.
#include "app/main.h"
#include "app/menu_package/menu_2_v2_class.h"
#include "app/misc_package/reply_rules.h"
#include "app/misc_package/statics.h"
#include "platform/core/trace.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

using platform::xml::Node;

// ---- Start -----------------------------------------------------------------------------

void menu_2_v2_class::start_game_function(Node activity, platform::ArrayRef list,
                                          platform::ArrayRef headings) {
  // The id and name are kept here because the score comes back long after this call: send_function
  // and process_score_function read both, and an empty id_var changes how the game closes.
  id_var = activity.attr("id");
  ming_var = activity.attr("name");
  std::string author = activity.attr("author");
  // The author attribute picks the family. Whatever matches neither constant, an empty author
  // included, starts the music game, which gets neither the list nor the headings.
  if (author == AUTHOR_QUIZ) {
    GameArguments arguments;
    arguments.numTries = leading_integer(activity.attr("tries"));
    arguments.randomize_question = leading_integer(activity.attr("randomQ")) != 0;
    Node numOp = activity.child("numOp");
    arguments.numOp = numOp ? leading_integer(numOp.text()) : 0;
    arguments.loaded_array = std::move(list);
    arguments.header_array = std::move(headings);
    rn_game_function(activity, std::move(arguments));
  } else if (author == AUTHOR_ARCADE) {
    zv_game_function(activity, std::move(list));
  } else {
    music_game_function();
  }
}

void menu_2_v2_class::rn_game_function(const Node& activity, GameArguments arguments) {
  std::string name = activity.attr("name");
  std::string class_name = rn_class_of(name, leading_integer(activity.attr("type")));
  if (class_name.empty()) return no_game("no quiz game for \"" + name + "\" type " + activity.attr("type"));
  GameMaker make = maker_of(class_name);
  // A missing maker and a maker that returns null both leave game empty, so the single test below
  // covers the two failures.
  auto game = make ? make(arguments) : nullptr;
  if (!game) return no_game("no maker for " + class_name);
  attach<platform::DisplayObject>(game_var, "game_var", [&] { return game; });
  // The Bubble Pop games take the overlay down themselves once their first question is up.
  if (name.find("Bubble Pop") == std::string::npos && main::instance) main::instance->stop_loading_function();
}

void menu_2_v2_class::zv_game_function(const Node& activity, platform::ArrayRef list) {
  std::string name = activity.attr("name");
  std::string class_name = zv_class_of(name, leading_integer(activity.attr("type")));
  if (class_name.empty()) return no_game("no arcade game for \"" + name + "\" type " + activity.attr("type"));
  GameMaker make = maker_of(class_name);
  // Arcade games are made with default arguments because their list goes in through Init. The cast
  // of a null pointer is null, so the one test below catches a missing maker, a failed make and a
  // game without the arcade contract.
  auto made = make ? make(GameArguments{}) : nullptr;
  auto game = std::dynamic_pointer_cast<arcade_game_contract>(made);
  if (!game) return no_game("no maker for " + class_name);
  // The game reports "INITIALIZED" from inside Init: the listener goes first.
  pending_game_ = made;
  // arcade_ is a weak reference. Until on_game_status attaches the game, pending_game_ is the
  // launcher's owning one, and without it the game would be gone once this function returned.
  arcade_ = game;
  arcade_listener_ =
      game->add_listener(ManagerEvent::STATUS, [self = weak_self()](const ManagerEvent& event) {
        if (auto launcher = self.lock()) launcher->on_game_status(event);
      });
  game->Init(platform::to_int(main::stage_fullScreenWidth), platform::to_int(main::stage_fullScreenHeight),
             list);
  if (game->has_UpdateTitle()) game->UpdateTitle(zv_title_of(name, activity.attr("tag")));
}

void menu_2_v2_class::music_game_function() {
  if (main::instance) main::instance->show_loading_function();
  GameMaker make = maker_of(MUSIC_GAME);
  auto game = make ? make(GameArguments{}) : nullptr;
  if (!game) return no_game("no maker for " + MUSIC_GAME);
  // The host takes the overlay down once its game has loaded.
  attach<platform::DisplayObject>(game_var, "game_var", [&] { return game; });
}

void menu_2_v2_class::on_game_status(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_INITIALIZED) {
    // Moving out of pending_game_ leaves it null, so a repeated TYPE_INITIALIZED attaches nothing
    // a second time but still takes the overlay down.
    if (auto game = std::move(pending_game_))
      attach<platform::DisplayObject>(game_var, "game_var", [&] { return game; });
    if (main::instance) main::instance->stop_loading_function();
  } else if (event.METype() == ManagerEvent::TYPE_ON_DESTROY) {
    if (main::instance) main::instance->show_loading_function();
    send_function(std::to_string(leading_integer(event.MEMessage())),
                  [self = weak_self()](const std::string& data) {
                    if (auto launcher = self.lock()) launcher->process_score_function(data);
                  });
  }
}

// ---- The three score rules ----------------------------------------------------------------

void menu_2_v2_class::score_calculator_function(int currnt_q_id, int current_tries, double archieved,
                                                double max,
                                                std::function<void(const std::string&)> function_var) {
  // The overlay goes up before the early return below as well; that path ends in
  // clear_intereactivity_function, which takes it down again.
  if (main::instance) main::instance->show_loading_function();
  // Left at the first question before trying it: nothing to keep.
  if (currnt_q_id == 0 && current_tries > 0 && archieved == 0) return clear_intereactivity_function();
  int percentage = main::score_string_to_percent_function(platform::number_text(archieved) + "/" +
                                                          platform::number_text(max));
  send_function(std::to_string(percentage), std::move(function_var));
}

void menu_2_v2_class::get_score_from_KOBU_function(int scoring) {
  // A score of zero is neither sent nor stored. The scores are still refreshed and the game still
  // closes after the usual delay.
  if (scoring == 0) return final_step_function();
  send_function(std::to_string(scoring), [self = weak_self()](const std::string& data) {
    if (auto launcher = self.lock()) launcher->process_score_function(data);
  });
}

// With an id, closing the game is left to the callback; without one the callback is dropped and
// final_step_function is called directly. Either way score_var is set.
void menu_2_v2_class::send_function(const std::string& percentage,
                                    std::function<void(const std::string&)> callback) {
  if (id_var.empty()) {
    // Without an id no reply would ever come to close the game.
    platform::trace("games launcher: \"" + ming_var + "\" has no id; its score is not kept");
    score_var = percentage;
    return final_step_function();
  }
  // The score kept is the text this call returns, not the percentage passed in;
  // process_score_function stores it once the reply is there. The empty last argument is the date,
  // which only resent scores fill.
  score_var = main::send_score_function(id_var, percentage, ming_var, std::move(callback), "");
}

void menu_2_v2_class::process_score_function(const std::string& data) {
  platform::RecordRef book = held_book();
  std::string level =
      std::to_string(leading_integer(book ? book->text(statics::BOOKS_LEVEL_STATICS).value_or("") : ""));
  std::string unit = book ? book->text(statics::BOOKS_UNIT_STATICS).value_or("") : "";
  // The reply decides two things: whether older scores are sent again, and the uploaded mark
  // stored with the new one. A failed upload is therefore still saved locally, marked as not
  // uploaded.
  bool uploaded = is_status(data, "OK");
  if (uploaded && main::instance && main::instance->user_quiz_xml_var) {
    struct Unsent {
      std::string id, percentage, name, date;
    };
    // The attributes are copied out first, so the walk over the document is finished before the
    // first resend and no send can disturb it.
    std::vector<Unsent> unsent;
    for (const Node& record : main::instance->user_quiz_xml_var->root().descendants("book"))
      if (record.attr("updated") == "false")
        unsent.push_back(
            {record.attr("id"), record.attr("percentage"), record.attr("name"), record.attr("date")});
    // A resend carries the record's own date and no callback, and its return value is ignored, so
    // score_var still belongs to the game just played.
    for (const auto& u : unsent) main::send_score_function(u.id, u.percentage, u.name, nullptr, u.date);
  }
  if (main::instance) {
    auto stored =
        main::instance->save_score_locally_function(leading_integer(id_var), score_var, uploaded, ming_var,
                                                    level, unit, main::date_calculator_function());
    // A failed local save is only traced. Closing must go on regardless, or the finished game
    // would stay on screen.
    if (!stored) platform::trace("games launcher: score not stored: " + stored.error_text());
  }
  final_step_function();
}

void menu_2_v2_class::final_step_function() {
  refresh_scores_function();
  if (main::sound_channel_var) main::sound_channel_var->stop();
  // A closing call still waiting is stopped before a new one is made, so two scores in quick
  // succession lead to one closing, counted from the later.
  if (close_call_) close_call_->stop();
  close_call_ = platform::TweenEngine::main().delayed_call(CLOSE_DELAY_S, [self = weak_self()] {
    if (auto launcher = self.lock()) {
      // The handle is released first, since its call has already fired and must not be stopped
      // later as if it were still waiting.
      launcher->close_call_.reset();
      launcher->clear_intereactivity_function();
    }
  });
}

void menu_2_v2_class::clear_intereactivity_function() {
  // The listener is removed while the game can still be reached, before drop releases it. For quiz
  // and music games arcade_ is empty, so this step does nothing and the function serves all
  // families.
  if (auto game = arcade_.lock(); game && arcade_listener_) game->remove_listener(arcade_listener_);
  arcade_listener_ = 0;
  arcade_.reset();
  pending_game_.reset();
  drop(game_var);
  if (main::instance) main::instance->stop_loading_function();
}

}  // namespace lendora
