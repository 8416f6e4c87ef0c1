// The skeleton every quiz game repeats, in one place: the launcher makes a
// game from its arguments and adds it as its one game child; the game builds
// itself when added, asks its questions one at a time, judges taps with the
// shared feedback voices, offers Next after a question and Replay after the
// last, and is left only by Back, which hands the position and the score to
// the launcher. Removing the game tears it down.
//
// A game derives from quiz_game_frame, gives its values in a Config (its
// backdrop, activity clip, button places, teardown rule, shake amplitudes,
// option rule) and overrides the steps it does its own way: build_sequence,
// make_display_copies, place_pictures, questioning_function, on_answer and
// toggle_procedure_function. What it shares it calls: deal_options and
// show_options, the feedback voices through the guarded helpers, shakeTween,
// enable_button_function, and the Back hand-over.
//
// Lifetime: from the first moment of the teardown a game starts nothing new
// (no deal, voice, tween or delayed call); every continuation it hands to a
// voice or a delayed call goes through guard(), so one still pending after
// the teardown does nothing. A teardown that completes the pending calls
// lets their end-of-question steps still show a button and release the
// input lock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"

namespace platform {
class Sound;
class BitmapData;
class Tween;
}  // namespace platform

namespace lendora {

class quiz_game_frame : public Screen {
 public:
  enum class Backdrop { centred, bottom };
  enum class Placement { none, top_right, side, centre };
  // How the teardown ends the game's pending tweens and delayed calls.
  enum class Teardown { stop_all, complete_all };
  // Which entries may stand beside the current question as other options.
  enum class Exclusion { by_word, by_index };

  struct Config {
    std::string_view backdrop;  // a bitmap class
    Backdrop backdrop_place = Backdrop::centred;
    std::string_view activity;  // the activity clip's class
    Placement next = Placement::none;
    Placement replay = Placement::centre;
    Teardown teardown = Teardown::stop_all;
    Exclusion exclusion = Exclusion::by_word;
    double shake_a = 5, shake_b = 5;
    // Whether an answer tap locks the whole application's input.
    bool lock_at_answer = true;
  };

  quiz_game_frame(Config config, int numTries, int numOp, bool randomize_question,
                  const platform::ArrayRef& loaded_array);
  ~quiz_game_frame() override;

  // ---- The game's state, as its steps read it --------------------------------------------
  platform::Array loaded_array_var;  // the game's own list; the records are the launcher's
  std::vector<int> index_bag_var;    // position -> index into loaded_array_var
  std::vector<int> tries_bag_var;    // index -> tries left
  int current_id_var = 0;
  int score_var = 0;
  int numTries_var = 0;
  int numOp_var = 0;
  bool randomize_question_var = false;

  std::shared_ptr<platform::Clip> activity_var;
  std::shared_ptr<platform::DisplayObject> bg_var, btn_back_var, btn_next_var, btn_replay_var;

  // The question at the current position (null when there is none).
  platform::RecordRef current_question() const;
  int current_index() const;
  // The tries left of the current question (0 when there is none).
  int current_tries() const;
  static std::string word_of(const platform::RecordRef& question);

  // ---- Shared rules -------------------------------------------------------------------------
  // The option count a game deals: below 1 counts as 1.
  static int option_count(int numOp);
  // The indexes of the entries to deal, the current one among them: the
  // pool (every other entry, by word or by index) shuffled, cut from its end
  // to n - 1, the current appended and the whole shuffled again.
  static std::vector<int> deal_options(const platform::Array& entries, int current, int n, Exclusion rule);
  // What Back hands over, in the launcher's argument order.
  struct Handover {
    int currnt_q_id, current_tries;
    double archieved, max;
  };
  Handover back_handover() const;

  // Whether the game may still start something (false from its teardown on).
  bool running() const { return !tearing_down_; }
  bool handed_over() const { return handed_over_; }

 protected:
  void build() override;
  void teardown() override;

  // ---- Steps a game gives its own way ---------------------------------------------------------
  // Layout, order and tries, pictures, position 0, overlay stopped.
  virtual void build_sequence();
  // Backdrop, decor (add_decor), activity clip, buttons.
  virtual void init_this_function();
  virtual void add_decor() {}
  virtual void place_activity(platform::Clip& clip);
  // Indexes, tries and the display copies, then the order.
  virtual void process_data_function();
  virtual void ordering_function();
  virtual void make_display_copies() {}
  virtual void place_pictures() {}
  virtual void questioning_function() {}
  // A tap on an option clip: judged against the current question's word.
  // Right: frame 2, score + 1, tries 0, options deaf, praise (with
  // answer_sound), then after_right. Wrong: frame 3, tries - 1; with tries
  // left the try-again voices and retry_function; with none, options deaf,
  // the no-chance voices (input locked, ping) and show_answer_function.
  virtual void on_answer(platform::Clip& option);
  // The word an option stands for (its label's text).
  virtual std::string option_word(platform::Clip& option) const;
  virtual std::shared_ptr<platform::Sound> answer_sound(const platform::RecordRef& question) const;
  virtual void after_right() { toggle_procedure_function(); }
  // Every option back to frame 1, input released.
  virtual void retry_function();
  // The option holding the current word marked and shaken twice, then the
  // end-of-question step.
  virtual void show_answer_function();
  // The first option whose word is the current question's.
  std::shared_ptr<platform::Clip> answer_option() const;
  // Next or Replay, then the lock released.
  virtual void toggle_procedure_function();
  virtual void on_next();
  virtual void on_replay();
  // Every tap first stops the shared voice channel.
  virtual void before_button();
  // A tap on a button of the game's own (shown with enable_button_function).
  virtual void on_other_button(platform::DisplayObject&) {}
  virtual void remove_this_function();

  // ---- Shared steps ---------------------------------------------------------------------------
  // The option clips of options_holder, "C0", "C1", ..., those that exist.
  std::vector<std::shared_ptr<platform::Clip>> option_clips() const;
  std::shared_ptr<platform::Clip> option_clip(int k) const;
  // Deals n options for the current question and shows entry k's word on
  // option k (frame 1, its label, the answer handler once); returns the
  // indexes dealt.
  std::vector<int> show_options(int n, std::string_view label = "label_var");
  void listen_option(platform::Clip& option);
  void unlisten_option(platform::Clip& option);
  void unlisten_options();
  void enable_button_function(const std::shared_ptr<platform::DisplayObject>& button, bool on);
  void on_click_function(platform::DisplayObject& button);
  void back_function();

  // Shakes the item n times around its place (amplitudes from the config);
  // `then` runs n * 0.1 + 1 s later.
  void shakeTween(const std::shared_ptr<platform::DisplayObject>& item, int n,
                  std::function<void()> then = {});

  // The feedback voices of main, their continuations guarded.
  void prompt(double delay, int index);
  // The same; `ended` runs when the prompt is over, told whether it was cut
  // short (stopped before its end), and only while the game is running.
  void prompt(double delay, int index, std::function<void(bool cut_short)> ended);
  void correct_voice(std::function<void()> continuation, std::shared_ptr<platform::Sound> word);
  void try_again_voice(std::function<void()> retry);
  void no_chance_voice(std::function<void()> show_answer, bool ping);
  // A delayed call of the main engine that does nothing once the game is torn down.
  void after(double seconds, std::function<void()> fn);
  // `fn` guarded: it runs only while the game is running, or while a
  // completing teardown runs it.
  std::function<void()> guard(std::function<void()> fn);

  // Scaling keeps the proportions; centring puts the middle of what the
  // object draws (in its parent) on the point.
  static void scale_to_height(platform::DisplayObject& o, double height);
  static void scale_to_width(platform::DisplayObject& o, double width);
  static void centre_on(platform::DisplayObject& o, double x, double y);

  // A new clip named `name` holding a new bitmap on the pixels of `pic`.
  static std::shared_ptr<platform::Clip> picture_copy(const platform::Value& pic, const std::string& name);
  // Each question's picture copied into the question under each of `keys`,
  // clips named by its word. A question without a picture is traced and
  // gets nothing, or with `stand_ins` empty clips under those keys.
  void copy_pictures(std::initializer_list<std::string_view> keys, bool stand_ins = false);
  // Whether `name` is the word of one of the game's questions (the name its
  // picture copies carry).
  bool is_question_word(const std::string& name) const;
  // The question pictures among the children of `from` taken out.
  void remove_question_pictures(platform::Container& from) const;

  const Config config_;

 private:
  bool built_ = false;
  bool tearing_down_ = false;
  bool completing_ = false;  // inside a completing teardown
  bool handed_over_ = false;
  std::map<const platform::Clip*, platform::ListenerId> option_listeners_;
  std::map<const platform::DisplayObject*, platform::ListenerId> button_listeners_;
};

// For a quiz game's package row: frame scripts stopping every clip of
// `classes` on each of `frames` (a clip resting on frame 1, a run ending).
void stop_on_frames(std::initializer_list<std::string_view> classes, std::vector<int> frames);
// The binding rows of the frame's buttons (Back, Next, Replay), then `own`.
std::vector<Binding> quiz_bindings(std::vector<Binding> own);

// A package row's maker for a quiz game made from (numTries, numOp,
// randomize_question, loaded_array).
template <class Game>
auto quiz_game_maker() {
  return [](const GameArguments& a) -> std::shared_ptr<platform::DisplayObject> {
    return std::make_shared<Game>(a.numTries, a.numOp, a.randomize_question, a.loaded_array);
  };
}

}  // namespace lendora
