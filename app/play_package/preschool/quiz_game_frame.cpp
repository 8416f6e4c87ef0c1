/*
 * Runs a word quiz from the first question to the score hand-over. The current question is found
 * in two steps: current_id_var is a position in index_bag_var, and the entry there is the index
 * into loaded_array_var and tries_bag_var. An answer starts a voice, whose continuation leads to a
 * retry or to the Next or Replay button. Such continuations and delayed steps are wrapped by
 * guard, so they do nothing once the game has gone. Teardown silences the voice, settles the
 * tweens and only then drops listeners and clips.
 */
#include "app/play_package/preschool/quiz_game_frame.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

constexpr double kShakeStep = 0.1;
constexpr double kShakeThenDelay = 1.0;
constexpr int kOptionNormal = 1, kOptionRight = 2, kOptionWrong = 3;
constexpr int kShowAnswerShakes = 2;

double back_height() {
  return main::stage_fullScreenHeight / 10;
}

}  // namespace

quiz_game_frame::quiz_game_frame(Config config, int numTries, int numOp, bool randomize_question,
                                 const platform::ArrayRef& loaded_array)
    : numTries_var(numTries), numOp_var(numOp), randomize_question_var(randomize_question), config_(config) {
  if (loaded_array) loaded_array_var = *loaded_array;
}

quiz_game_frame::~quiz_game_frame() = default;

void quiz_game_frame::scale_to_height(platform::DisplayObject& o, double height) {
  // Back to scale 1 first, so that the height read next is the unscaled one and repeated calls do
  // not compound. A height of 200 fitted to 100 gives 0.5; an object with no height stays at 1.
  o.set_scale(1);
  if (o.height() > 0) o.set_scale(height / o.height());
}

void quiz_game_frame::scale_to_width(platform::DisplayObject& o, double width) {
  o.set_scale(1);
  if (o.width() > 0) o.set_scale(width / o.width());
}

void quiz_game_frame::centre_on(platform::DisplayObject& o, double x, double y) {
  // Works from the drawn bounds, because an object's origin need not be its middle. Bounds from 10
  // to 50 have their middle at 30, so centring on 100 moves the object by 70.
  auto r = o.bounds_in(o.parent_ptr());
  o.set_position(o.x() + x - (r.x + r.width / 2), o.y() + y - (r.y + r.height / 2));
}

// ---- State --------------------------------------------------------------------------------

int quiz_game_frame::current_index() const {
  // Gives -1 for a position outside the bag or an entry outside the data, which also covers the
  // bags emptied by teardown. With a bag of {2, 0, 1}, position 0 means question 2.
  if (current_id_var < 0 || current_id_var >= static_cast<int>(index_bag_var.size())) return -1;
  int index = index_bag_var[static_cast<size_t>(current_id_var)];
  return index >= 0 && index < static_cast<int>(loaded_array_var.size()) ? index : -1;
}

platform::RecordRef quiz_game_frame::current_question() const {
  int index = current_index();
  return index < 0 ? nullptr : loaded_array_var[static_cast<size_t>(index)].record();
}

int quiz_game_frame::current_tries() const {
  int index = current_index();
  return index < 0 || index >= static_cast<int>(tries_bag_var.size())
             ? 0
             : tries_bag_var[static_cast<size_t>(index)];
}

std::string quiz_game_frame::word_of(const platform::RecordRef& question) {
  return question ? question->get(statics::OBJ_PROP_WORD).text() : "";
}

// ---- Rules --------------------------------------------------------------------------------

int quiz_game_frame::option_count(int numOp) {
  if (numOp >= 1) return numOp;
  platform::trace("quiz game: option count " + std::to_string(numOp) + " counts as 1");
  return 1;
}

// Returns up to n entry indices in random order, the current one among them. For n = 4 and ten
// entries under a rule that excludes no further ones, nine are shuffled and cut to three before
// the current one joins. Too few entries give a shorter deal, and an invalid current gives an
// empty one.
std::vector<int> quiz_game_frame::deal_options(const platform::Array& entries, int current, int n,
                                               Exclusion rule) {
  if (current < 0 || current >= static_cast<int>(entries.size())) return {};
  n = std::max(n, 1);
  std::string word = word_of(entries[static_cast<size_t>(current)].record());
  std::vector<int> pool;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (i == current) continue;
    // Answers are judged by their word, so another entry with the same word would be a second
    // right option.
    if (rule == Exclusion::by_word && word_of(entries[static_cast<size_t>(i)].record()) == word) continue;
    pool.push_back(i);
  }
  // Shuffled before the cut; otherwise the wrong options would come from the first entries each
  // time.
  pool = main::randomize_array(pool);
  if (pool.size() > static_cast<size_t>(n - 1)) pool.resize(static_cast<size_t>(n - 1));
  pool.push_back(current);
  // Shuffled again because the right answer was just added at the end and would otherwise always
  // be the last option.
  return main::randomize_array(pool);
}

quiz_game_frame::Handover quiz_game_frame::back_handover() const {
  // The tries are those left for the question on screen, which on_answer sets to 0 after a right
  // answer; the maximum is the number of questions.
  return {current_id_var, current_tries(), static_cast<double>(score_var),
          static_cast<double>(loaded_array_var.size())};
}

// ---- Build --------------------------------------------------------------------------------

void quiz_game_frame::build() {
  // Built once: a game taken off the display is never shown again.
  if (built_) return;
  built_ = true;
  build_sequence();
}

// The order matters: the bags must be filled before ordering_function shuffles them, and shuffled
// before the first question is asked, since current_index reads the bag.
void quiz_game_frame::build_sequence() {
  init_this_function();
  process_data_function();
  ordering_function();
  place_pictures();
  questioning_function();
  if (main::instance) main::instance->stop_loading_function();
}

void quiz_game_frame::init_this_function() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<DisplayObject>(bg_var, config_.backdrop, "bg_var", [&](DisplayObject& bg) {
    scale_to_width(bg, w);
    // The backdrop is fitted to the width, so its height can differ from the screen's. At 1000
    // high on a 768 screen, bottom gives y = -232 and cuts only the top, while centring gives -116
    // and cuts both edges equally.
    double y = config_.backdrop_place == Backdrop::bottom ? h - bg.height() : h / 2 - bg.height() / 2;
    bg.set_position(w / 2 - bg.width() / 2, y);
  });
  add_decor();
  attach<platform::Clip>(activity_var, config_.activity, "activity_var",
                         [&](platform::Clip& clip) { place_activity(clip); });
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    scale_to_height(b, back_height());
    ui_links::place_drawn(b, 2 * g, 2 * g);
  });
  // Next and Replay share this spot when both are placed at the side. That works because
  // toggle_procedure_function shows one and hides the other.
  auto side = [&](DisplayObject& b) {
    scale_to_height(b, h / 4);
    centre_on(b, 6 * w / 7, h / 2.7);
  };
  if (config_.next != Placement::none)
    attach<DisplayObject>(btn_next_var, "zov_ui.btn_green_next_link", "btn_next_var", [&](DisplayObject& b) {
      if (config_.next == Placement::side) return side(b);
      scale_to_height(b, h / 9.5);
      auto r = b.bounds_in(this);
      ui_links::place_drawn(b, w - 2 * g - r.width, 2 * g);
    });
  if (config_.replay != Placement::none)
    attach<DisplayObject>(btn_replay_var, "zov_ui.btn_replay_link", "btn_replay_var", [&](DisplayObject& b) {
      if (config_.replay == Placement::side) return side(b);
      scale_to_height(b, h / 4);
      centre_on(b, w / 2, h / 2);
    });
  // Back works from the start; the other two wait, hidden and without listeners, until a question
  // has ended.
  enable_button_function(btn_back_var, true);
  enable_button_function(btn_next_var, false);
  enable_button_function(btn_replay_var, false);
}

void quiz_game_frame::place_activity(platform::Clip& clip) {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  scale_to_height(clip, h);
  centre_on(clip, w / 2, h / 2);
}

void quiz_game_frame::process_data_function() {
  size_t n = loaded_array_var.size();
  // Starts a round with the bag in data order and full tries for each question. Replay comes
  // through here too, so the display copies are made anew for each round.
  index_bag_var.assign(n, 0);
  tries_bag_var.assign(n, numTries_var);
  for (size_t i = 0; i < n; ++i) index_bag_var[i] = static_cast<int>(i);
  make_display_copies();
}

void quiz_game_frame::ordering_function() {
  // Only the bag is shuffled. The data keeps its order, so the tries, which are stored by question
  // index, still belong to the right question.
  if (randomize_question_var) index_bag_var = main::randomize_array(index_bag_var);
}

// Returns a clip even when there is no picture data, just an empty one. The name matters:
// remove_question_pictures finds the clips by comparing names with the question words.
std::shared_ptr<platform::Clip> quiz_game_frame::picture_copy(const platform::Value& pic,
                                                              const std::string& name) {
  auto clip = std::make_shared<platform::Clip>();
  clip->set_name(name);
  // "pic" holds the picture data the launcher loaded.
  if (auto source = pic.object<platform::BitmapData>()) {
    auto copy = std::make_shared<platform::Bitmap>(source, true);
    clip->add_child(copy);
  } else {
    platform::trace("quiz game: no picture for " + name);
  }
  return clip;
}

void quiz_game_frame::copy_pictures(std::initializer_list<std::string_view> keys, bool stand_ins) {
  for (const auto& entry : loaded_array_var) {
    auto question = entry.record();
    if (!question) continue;
    // A copy: setting the copies below may move the record's entries.
    auto pic = question->get(statics::OBJ_PROP_PIC);
    // Without stand_ins, an entry that has no picture is skipped and its keys keep what they held;
    // with it, the keys receive empty clips.
    if (!stand_ins && !pic.is_object()) {
      platform::trace("quiz game: no picture for " + word_of(question));
      continue;
    }
    // Each key gets a clip of its own, because a display object can have only one parent at a
    // time.
    for (auto key : keys) question->set(key, picture_copy(pic, word_of(question)));
  }
}

bool quiz_game_frame::is_question_word(const std::string& name) const {
  for (const auto& entry : loaded_array_var)
    if (word_of(entry.record()) == name) return true;
  return false;
}

void quiz_game_frame::remove_question_pictures(platform::Container& from) const {
  // Runs backwards, since removing a child moves the later ones down by one and a forward loop
  // would step over the next. The match is by name, so a clip from an earlier round is found as
  // well.
  for (int i = from.num_children() - 1; i >= 0; --i) {
    auto child = from.child_at(i);
    if (child && is_question_word(child->name())) from.remove_child(child);
  }
}

// ---- Options ------------------------------------------------------------------------------

std::shared_ptr<platform::Clip> quiz_game_frame::option_clip(int k) const {
  if (!activity_var) return nullptr;
  auto holder = activity_var->child_as<platform::Clip>("options_holder");
  return holder ? holder->child_as<platform::Clip>("C" + std::to_string(k)) : nullptr;
}

std::vector<std::shared_ptr<platform::Clip>> quiz_game_frame::option_clips() const {
  std::vector<std::shared_ptr<platform::Clip>> options;
  // Options are numbered C0, C1 and so on without gaps. The first missing number ends the list, so
  // a C3 behind a missing C2 is not found.
  for (int k = 0;; ++k) {
    auto option = option_clip(k);
    if (!option) break;
    options.push_back(option);
  }
  return options;
}

// Deals entries to the option clips in order and makes them clickable: a deal of {4, 0, 7} writes
// entry 4's word on C0. The whole deal is returned, even if there were fewer clips than entries.
std::vector<int> quiz_game_frame::show_options(int n, std::string_view label) {
  if (!running()) return {};
  auto dealt = deal_options(loaded_array_var, current_index(), n, config_.exclusion);
  for (size_t k = 0; k < dealt.size(); ++k) {
    auto option = option_clip(static_cast<int>(k));
    if (!option) break;
    option->goto_and_stop(1);
    if (auto field = option->child_as<platform::TextField>(label))
      field->set_text(word_of(loaded_array_var[static_cast<size_t>(dealt[k])].record()));
    listen_option(*option);
  }
  return dealt;
}

void quiz_game_frame::listen_option(platform::Clip& option) {
  // One listener per clip. The same clips can be dealt again for a later question, and a second
  // listener would count one click as two answers.
  if (option_listeners_.count(&option)) return;
  option_listeners_[&option] = listen(option, platform::event::click, [this](platform::Event& e) {
    // The current target is the option that was listened on, even if the click landed on a child
    // inside it.
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(e.current_target)) on_answer(*clip);
  });
}

void quiz_game_frame::unlisten_option(platform::Clip& option) {
  auto it = option_listeners_.find(&option);
  if (it == option_listeners_.end()) return;
  unlisten(it->second);
  option_listeners_.erase(it);
}

void quiz_game_frame::unlisten_options() {
  // Forgetting the ids as well lets listen_option register the same clips again for the next
  // question.
  for (auto& [option, id] : option_listeners_) unlisten(id);
  option_listeners_.clear();
}

// ---- Judging ------------------------------------------------------------------------------

std::string quiz_game_frame::option_word(platform::Clip& option) const {
  // The word is read back from the text on screen, not from the deal, so an option counts as right
  // only if its label_var field holds exactly the question's word.
  auto label = option.child_as<platform::TextField>("label_var");
  return label ? label->text() : "";
}

std::shared_ptr<platform::Sound> quiz_game_frame::answer_sound(const platform::RecordRef& question) const {
  return question ? question->get(statics::OBJ_PROP_WHOLEVO).object<platform::Sound>() : nullptr;
}

std::shared_ptr<platform::Clip> quiz_game_frame::answer_option() const {
  std::string word = word_of(current_question());
  for (const auto& option : option_clips())
    if (option_word(*option) == word) return option;
  return nullptr;
}

// Judges one click by comparing words, then leaves the next step to the end of a voice:
// after_right, retry_function or show_answer_function.
void quiz_game_frame::on_answer(platform::Clip& option) {
  auto question = current_question();
  if (!running() || !question) return;
  // After a wrong answer the input comes back through retry_function or toggle_procedure_function,
  // so a change to either path must still reach one of them.
  if (config_.lock_at_answer) main::allow_click_function(false, "on_answer_function");
  // A question that is not null proves the index valid. This is a reference, so the changes below
  // land in the bag.
  auto& tries = tries_bag_var[static_cast<size_t>(current_index())];
  if (option_word(option) == word_of(question)) {
    option.goto_and_stop(kOptionRight);
    ++score_var;
    tries = 0;
    // Listeners go before the voice starts, so further clicks while it plays cannot raise the
    // score again.
    unlisten_options();
    correct_voice([this] { after_right(); }, answer_sound(question));
    return;
  }
  option.goto_and_stop(kOptionWrong);
  --tries;
  // With two tries, the first wrong answer leaves 1 and allows a retry with the listeners still in
  // place; the second leaves 0, and the answer is shown.
  if (tries > 0) {
    try_again_voice([this] { retry_function(); });
  } else {
    unlisten_options();
    no_chance_voice([this] { show_answer_function(); }, true);
  }
}

void quiz_game_frame::retry_function() {
  // All options go back to the normal frame, so the wrong mark is gone before the child chooses
  // again.
  for (const auto& option : option_clips()) option->goto_and_stop(kOptionNormal);
  main::allow_click_function(true, "retry_function");
}

void quiz_game_frame::show_answer_function() {
  if (auto option = answer_option()) {
    option->goto_and_stop(kOptionRight);
    shakeTween(option, kShowAnswerShakes);
  }
  // Runs even when no option carries the right word, because this step brings the button and frees
  // the input.
  toggle_procedure_function();
}

// ---- Questions end and buttons ------------------------------------------------------------

void quiz_game_frame::toggle_procedure_function() {
  // Last means the last position in the bag, not the last entry of the data. With five questions,
  // positions 0 to 3 offer Next and position 4 offers Replay.
  bool last = current_id_var >= static_cast<int>(loaded_array_var.size()) - 1;
  enable_button_function(btn_next_var, !last);
  enable_button_function(btn_replay_var, last);
  main::allow_click_function(true, "toggle_procedure_function");
}

void quiz_game_frame::enable_button_function(const std::shared_ptr<platform::DisplayObject>& button,
                                             bool on) {
  // A button left out by Placement::none is null here, so callers need not check the
  // configuration.
  if (!button) return;
  button->set_visible(on);
  auto it = button_listeners_.find(button.get());
  // The map keeps one listener per button, so switching on a button that is already on does not
  // make a click count twice.
  if (on && it == button_listeners_.end()) {
    button_listeners_[button.get()] = listen(*button, platform::event::click, [this](platform::Event& e) {
      if (e.current_target) on_click_function(*e.current_target);
    });
  } else if (!on && it != button_listeners_.end()) {
    unlisten(it->second);
    button_listeners_.erase(it);
  }
}

void quiz_game_frame::before_button() {
  // Runs before each button's action, so the voice of the question being left does not talk over
  // what comes next.
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

void quiz_game_frame::on_click_function(platform::DisplayObject& button) {
  if (!running()) return;
  before_button();
  if (&button == btn_back_var.get()) {
    back_function();
  } else if (&button == btn_next_var.get()) {
    on_next();
  } else if (&button == btn_replay_var.get()) {
    on_replay();
  } else {
    // Reached by any further button that was switched on through enable_button_function.
    on_other_button(button);
  }
}

void quiz_game_frame::on_next() {
  // Next loses its listener before the position moves, so a second quick click cannot skip a
  // question.
  enable_button_function(btn_next_var, false);
  ++current_id_var;
  questioning_function();
}

void quiz_game_frame::on_replay() {
  enable_button_function(btn_replay_var, false);
  // Position and score go back to 0 before the bags are refilled. The remaining steps repeat
  // build_sequence without rebuilding the screen, and a randomized quiz is shuffled anew.
  current_id_var = 0;
  score_var = 0;
  process_data_function();
  ordering_function();
  place_pictures();
  questioning_function();
}

void quiz_game_frame::back_function() {
  // One hand-over per game: the launcher's overlay blocks input, but a
  // pending end-of-question step releases it again, and a second Back would
  // send the score twice.
  if (handed_over_) return;
  auto* parent = dynamic_cast<quiz_game_parent*>(parent_ptr());
  if (!parent) {
    platform::trace("quiz game: Back with no launcher to hand over to");
    return;
  }
  // Set before the call, so a Back that arrives while the score is being worked out is turned away
  // too.
  handed_over_ = true;
  auto h = back_handover();
  // Held weakly, because the score may be ready after the launcher has gone. The callback uses the
  // launcher alone, so it does not depend on this game still existing.
  std::weak_ptr<platform::Container> launcher = this->parent();
  parent->score_calculator_function(h.currnt_q_id, h.current_tries, h.archieved, h.max,
                                    [launcher](const std::string& data) {
                                      auto alive = launcher.lock();
                                      if (auto* p = dynamic_cast<quiz_game_parent*>(alive.get()))
                                        p->process_score_function(data);
                                    });
}

// ---- Shake, voices and delayed steps --------------------------------------------------------

void quiz_game_frame::shakeTween(const std::shared_ptr<platform::DisplayObject>& item, int n,
                                 std::function<void()> then) {
  // When nothing can be shaken, the continuation is dropped too: then is not called.
  if (!item || !running() || n < 1) return;
  auto& tw = platform::TweenEngine::main();
  double x = item->x(), y = item->y();
  auto& random = platform::Runtime::current().random();
  double r = random.next(), s = random.next();
  // Repeat counts the extra plays, so n = 2 plays the outward move twice, from 0.1 to 0.3 seconds.
  // The return tween waits (2 + 1) * 0.1 = 0.3 seconds and so starts as the last play ends.
  platform::TweenOptions out{.delay = kShakeStep, .ease = platform::ease::expo_in_out, .repeat = n - 1};
  tw.to(item, kShakeStep, {{"x", x + 1 + r * config_.shake_a}, {"y", y + 1 + s * config_.shake_b}}, out);
  tw.to(item, kShakeStep, {{"x", x}, {"y", y}},
        {.delay = (n + 1) * kShakeStep, .ease = platform::ease::expo_in_out});
  // For n = 2 this comes after 1.2 seconds, 0.8 seconds after the item is back in its place.
  if (then) after(n * kShakeStep + kShakeThenDelay, std::move(then));
}

std::function<void()> quiz_game_frame::guard(std::function<void()> fn) {
  // A weak pointer, so a waiting step does not keep the game alive. shared_from_this needs a
  // shared owner, so guard cannot be used from the constructor.
  std::weak_ptr<quiz_game_frame> weak = std::static_pointer_cast<quiz_game_frame>(shared_from_this());
  return [weak, fn = std::move(fn)] {
    auto self = weak.lock();
    // The completing_ flag lets through the steps that teardown brings forward with complete_all,
    // even when the game no longer counts as running.
    if (self && fn && (self->running() || self->completing_)) fn();
  };
}

void quiz_game_frame::after(double seconds, std::function<void()> fn) {
  // A game that has stopped running schedules nothing new, so a step completed during teardown
  // leaves no further delayed call behind.
  if (!running()) return;
  platform::TweenEngine::main().delayed_call(seconds, guard(std::move(fn)));
}

void quiz_game_frame::prompt(double delay, int index) {
  if (running() && main::instance) main::instance->question_vo_function(delay, index);
}

void quiz_game_frame::prompt(double delay, int index, std::function<void(bool cut_short)> ended) {
  if (!running() || !main::instance) return;
  std::weak_ptr<quiz_game_frame> weak = std::static_pointer_cast<quiz_game_frame>(shared_from_this());
  main::instance->question_vo_ended_function(delay, index, [weak, ended = std::move(ended)](bool cut_short) {
    auto self = weak.lock();
    // Unlike guard, this asks for running() alone and makes no exception for completing_.
    if (self && ended && self->running()) ended(cut_short);
  });
}

void quiz_game_frame::correct_voice(std::function<void()> continuation,
                                    std::shared_ptr<platform::Sound> word) {
  // With no main instance there is no voice to wait for, and the continuation is not called.
  if (!running() || !main::instance) return;
  auto step = guard(std::move(continuation));
  main::instance->correct_vo_preschool_function([step](const platform::Array&) { step(); }, {},
                                                std::move(word));
}

void quiz_game_frame::try_again_voice(std::function<void()> retry) {
  if (running() && main::instance) main::instance->wrong_try_again_vo_function(guard(std::move(retry)));
}

void quiz_game_frame::no_chance_voice(std::function<void()> show_answer, bool ping) {
  if (running() && main::instance)
    main::instance->wrong_no_chance_vo_function(guard(std::move(show_answer)), ping);
}

// ---- Teardown -----------------------------------------------------------------------------

void quiz_game_frame::teardown() {
  if (tearing_down_) return;
  // Set before the removal starts, so a second call returns at once, even one made while the first
  // is still at work.
  tearing_down_ = true;
  remove_this_function();
}

void quiz_game_frame::remove_this_function() {
  auto& tw = platform::TweenEngine::main();
  // The feedback voice stops first, so that a chain of voices waiting on its
  // end ends here instead of playing its next voice over whatever follows.
  auto stop_voice = [] {
    if (main::sound_channel_var) main::sound_channel_var->stop();
  };
  stop_voice();
  if (config_.teardown == Teardown::complete_all) {
    // The pending steps run now: an end-of-question step still shows its
    // button and frees the input, but nothing it would start is started,
    // and a word voice they bring is stopped again.
    completing_ = true;
    tw.complete_all();
    completing_ = false;
    stop_voice();
  } else {
    // Here the pending steps are discarded without running, so no button or voice comes out of
    // them.
    tw.stop_all();
  }
  // Comes after the tweens on purpose: a step completed above may have shown a button and
  // registered a new listener, which must be removed here as well.
  unlisten_options();
  for (auto& [button, id] : button_listeners_) unlisten(id);
  // Both listener maps use raw pointers as keys, so they are emptied before the clips they point
  // to are dropped.
  button_listeners_.clear();
  for (auto* b : {&btn_back_var, &btn_next_var, &btn_replay_var}) drop(*b);
  drop(bg_var);
  drop(activity_var);
  // With the bags empty, current_index gives -1 and current_question null, so a late call finds no
  // question to work on.
  index_bag_var.clear();
  tries_bag_var.clear();
}

// ---- Package rows -------------------------------------------------------------------------

void stop_on_frames(std::initializer_list<std::string_view> classes, std::vector<int> frames) {
  for (auto name : classes)
    ui_links::set_class_scripts(std::string(name), [frames](platform::Clip& clip) {
      for (int frame : frames) clip.set_frame_script(frame, [](platform::Clip& c) { c.stop(); });
    });
}

std::vector<Binding> quiz_bindings(std::vector<Binding> own) {
  // The three buttons that init_this_function can attach come first, so a game's package row needs
  // to list only its own symbols.
  std::vector<Binding> rows = {{"zov_ui.btn_green_back_link", "", {}, "", {}},
                               {"zov_ui.btn_green_next_link", "", {}, "", {}},
                               {"zov_ui.btn_replay_link", "", {}, "", {}}};
  rows.insert(rows.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
  return rows;
}

}  // namespace lendora
