/*
 * Runs a timed quiz in which a picture is shown and one of three words is tapped while a clock
 * hand turns. build_sequence() prepares the questions and asks the first; a tap goes to
 * on_answer(), which pauses the clock, scores or re-queues, and leaves a delayed or voice-driven
 * call to toggle_procedure_function(). That method either asks the next entry and resumes the
 * clock, or ends the run and offers Replay. The queue lives in index_bag_var, whose entries index
 * loaded_array_var and tries_bag_var alike, so a re-queue must extend the three together. When the
 * hand completes its turn, time_up_function() jumps to the end of the queue.
 */
#include "app/play_package/preschool/activity_theminutequiz/TMQManager1.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_theminutequiz/TMQStatic.h"
#include "platform/display/text_field.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

constexpr std::string_view kMovieclip = "movieclip";

quiz_game_frame::Config tmq_config() {
  return {.backdrop = "TMQ.orangebg",
          .backdrop_place = quiz_game_frame::Backdrop::centred,
          .activity = "TMQ.TMQ",
          .next = quiz_game_frame::Placement::none,
          .replay = quiz_game_frame::Placement::centre,
          .teardown = quiz_game_frame::Teardown::stop_all,
          .exclusion = quiz_game_frame::Exclusion::by_word,
          .shake_a = TMQStatic::SHAKE_A,
          .shake_b = TMQStatic::SHAKE_B,
          .lock_at_answer = false};
}

void stop_every_sound() {
  platform::Mixer::current().stop_all();
}

// Reads back the display copy that make_display_copies() stored in the question's record; a null
// question gives nullptr.
std::shared_ptr<platform::Clip> movieclip_of(const platform::RecordRef& question) {
  return question ? question->get(kMovieclip).object<platform::Clip>() : nullptr;
}

}  // namespace

// The base is constructed first, so loaded_array_var is ready when its size is taken.
// num_questions_var therefore holds the count before any re-queue, which the total on screen and
// on_replay() both rely on.
TMQManager1::TMQManager1(int, bool randomize_question, platform::ArrayRef loaded_array)
    : quiz_game_frame(tmq_config(), TMQStatic::NUM_TRIES, TMQStatic::NUM_CARDS, randomize_question,
                      loaded_array),
      num_cards_var(TMQStatic::NUM_CARDS),
      num_questions_var(static_cast<int>(loaded_array_var.size())),
      last_try_var(TMQStatic::LAST_TRIES) {}

// 7 gives "07" and 12 gives "12"; a negative number gets no zero, so -3 stays "-3".
std::string TMQManager1::two_digits(int n) {
  return (n >= 0 && n <= 9 ? "0" : "") + std::to_string(n);
}

std::shared_ptr<platform::Clip> TMQManager1::clock() const {
  return activity_var ? activity_var->child_as<platform::Clip>("clock_var") : nullptr;
}

std::shared_ptr<platform::DisplayObject> TMQManager1::hand() const {
  auto c = clock();
  return c ? c->child_by_name("hand_var") : nullptr;
}

std::shared_ptr<platform::TextField> TMQManager1::field(std::string_view name) const {
  return activity_var ? activity_var->child_as<platform::TextField>(name) : nullptr;
}

// ---- Build --------------------------------------------------------------------------------

void TMQManager1::build_sequence() {
  init_this_function();
  // Puts the clock on its stopped frame while the questions are prepared; the turn itself starts
  // 0.3 seconds after the build, once the first question is up.
  toggle_clock_function(statics::clock_stop);
  process_data_function();
  ordering_function();
  position_pictures_function();
  questioning_function();
  after(TMQStatic::CLOCK_START_AFTER_BUILD, [this] { toggle_clock_function(statics::clock_start); });
  if (main::instance) main::instance->stop_loading_function();
}

void TMQManager1::add_decor() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  // The bar is stretched, not scaled in proportion.
  attach<platform::DisplayObject>(bar_var, "TMQ.brownbar", "bar_var", [&](platform::DisplayObject& bar) {
    bar.set_width(w);
    bar.set_height(h * TMQStatic::BAR_HEIGHT_SHARE);
    // The y position uses the height just set, so the height must come first. On a screen 1000
    // high the bar is 123 high and sits at y 877, its lower edge on the bottom.
    bar.set_position(0, h - bar.height());
  });
}

void TMQManager1::place_activity(platform::Clip& clip) {
  quiz_game_frame::place_activity(clip);
  if (auto holder = clip.child_as<platform::Clip>("options_holder")) holder->goto_and_stop(1);
}

void TMQManager1::process_data_function() {
  quiz_game_frame::process_data_function();
  // Shows the original number of questions, so the total stays the same when missed questions
  // lengthen the queue.
  if (auto total = field("total_score_var")) total->set_text(two_digits(num_questions_var));
}

void TMQManager1::make_display_copies() {
  picture_clips_.clear();
  for (const auto& entry : loaded_array_var) {
    auto question = entry.record();
    if (!question) continue;
    auto copy = picture_copy(question->get(statics::OBJ_PROP_PIC), word_of(question));
    // The copy is kept in the record itself, so a re-queued entry, which is the same record, finds
    // the same picture without a second copy.
    question->set(kMovieclip, copy);
    picture_clips_.push_back(copy);
  }
}

void TMQManager1::position_pictures_function() {
  if (!activity_var) return;
  auto place = activity_var->child_by_name("pic_var");
  if (!place) return;
  for (const auto& clip : picture_clips_) {
    // Scaling comes before centring because the centre depends on the final size. The position of
    // pic_var is used as the centre point, and new clips go in just above it in the child order.
    scale_to_width(*clip, place->width());
    if (clip->parent_ptr() != activity_var.get())
      activity_var->add_child_at(clip, activity_var->child_index(place.get()) + 1);
    centre_on(*clip, place->x(), place->y());
  }
}

// ---- Clock --------------------------------------------------------------------------------

void TMQManager1::toggle_clock_function(std::string_view action) {
  auto face = clock();
  auto pointer = hand();
  if (!face || !pointer) return;
  auto& tw = platform::TweenEngine::main();
  if (action == statics::clock_start) {
    if (!running()) return;
    // Passing through the stopped frame first makes the running frame be entered afresh, even if
    // the face already shows it.
    face->goto_and_stop(TMQStatic::CLOCK_STOPPED);
    face->goto_and_stop(TMQStatic::CLOCK_RUNNING);
    platform::TweenOptions turn{.ease = platform::ease::linear,
                                .on_complete = guard([this] { time_up_function(); })};
    // A hand left part-way round first swings back to 0 in 0.4 seconds. The new turn waits 0.5
    // seconds, so the two tweens do not drive the rotation at the same time.
    if (pointer->rotation() != 0) {
      tw.to(pointer, TMQStatic::CLOCK_RETURN_SECONDS, {{"rotation", 0}},
            {.ease = platform::ease::elastic_out});
      turn.delay = TMQStatic::CLOCK_TURN_DELAY;
    }
    tw.from_to(pointer, TMQStatic::CLOCK_TURN_SECONDS, {{"rotation", 0}}, {{"rotation", 360}}, turn);
  } else if (action == statics::clock_stop) {
    tw.stop_tweens_of(*pointer);
    // After time_up_function() the face keeps its time-up frame, and sounds still playing are not
    // cut.
    if (face->current_frame() != TMQStatic::CLOCK_TIME_UP) {
      face->goto_and_stop(TMQStatic::CLOCK_STOPPED);
      stop_every_sound();
    }
  } else if (action == statics::clock_pause) {
    face->goto_and_stop(TMQStatic::CLOCK_PAUSED);
    stop_every_sound();
    // Tweens only: the feedback voices' follow-ups are delayed calls and come on time.
    tw.pause_tweens();
  } else if (action == statics::clock_resume) {
    face->goto_and_stop(TMQStatic::CLOCK_RUNNING);
    tw.resume_all();
  }
}

// ---- Questions ----------------------------------------------------------------------------

void TMQManager1::questioning_function() {
  if (!running() || !activity_var) return;
  for (const auto& clip : picture_clips_) clip->set_visible(false);
  // Old labels are blanked before show_options() deals the new ones, so no word from the previous
  // question lingers.
  for (int k = 0; k < num_cards_var; ++k)
    if (auto option = option_clip(k))
      if (auto label = option->child_as<platform::TextField>("label_var")) label->set_text("");
  show_options(num_cards_var);
  if (auto clip = movieclip_of(current_question())) clip->set_visible(true);
  activity_var->set_alpha(1);
  // The spoken prompt belongs to the first position of a run, and is heard again after Replay
  // because on_replay() sets the position back to 0.
  if (current_id_var == 0) prompt(TMQStatic::PROMPT_DELAY, TMQStatic::PROMPT_INDEX);
}

void TMQManager1::show_score() {
  if (auto f = field("score_var")) f->set_text(two_digits(score_var));
}

// Appends the current question as a new entry with a fresh try. With 10 questions loaded, the
// first miss adds index 10 to the bag and grows the other two lists to 11, so that index is valid
// in both.
void TMQManager1::requeue() {
  auto question = current_question();
  if (!question) return;
  index_bag_var.push_back(static_cast<int>(loaded_array_var.size()));
  loaded_array_var.push_back(question);
  tries_bag_var.push_back(TMQStatic::NUM_TRIES);
}

// Handles one tap: taps are switched off until the next question, and the outcome decides which
// voice or timer calls toggle_procedure_function(). A wrong tap normally puts the question back at
// the end of the queue, so the run cannot finish while an earlier miss is still waiting, unless
// time runs out.
void TMQManager1::on_answer(platform::Clip& option) {
  auto question = current_question();
  if (!running() || !question || index_bag_var.empty()) return;
  int index = current_index();
  toggle_clock_function(statics::clock_pause);
  // The last entry is noted before a re-queue can change it.
  std::string last_word = word_of(loaded_array_var[static_cast<size_t>(index_bag_var.back())].record());
  std::string tapped = option_word(option);
  unlisten_options();
  std::string word = word_of(question);
  auto& tries = tries_bag_var[static_cast<size_t>(index)];
  if (tapped == word) {
    ++score_var;
    tries = 0;
    option.goto_and_stop(TMQStatic::OPTION_RIGHT);
    show_score();
    correct_voice([this] { toggle_procedure_function(); },
                  question->get(statics::OBJ_PROP_WHOLEVO).object<platform::Sound>());
    return;
  }
  option.goto_and_stop(TMQStatic::OPTION_WRONG);
  --tries;
  // The comparison is by word, not by position. At the end of the queue the first miss takes
  // last_try_var from 3 to 2 and re-queues, the second takes it to 1 and re-queues, and the third
  // takes it to 0, so the answer is shown instead.
  if (word == last_word) {
    --last_try_var;
    if (last_try_var > 0)
      requeue();
    else
      no_chance_voice([this] { display_answer_function(); }, true);
  } else {
    requeue();
  }
  // The count is read again by index because requeue() has appended to tries_bag_var, and the
  // reference taken earlier may no longer hold.
  if (tries_bag_var[static_cast<size_t>(index)] > 0) return;
  if (last_try_var <= 0) {
    // The word and the run's end are timed from the tap, beside the voices above.
    after(TMQStatic::LAST_TRY_WORD_DELAY, [this] {
      auto q = current_question();
      if (main::sound_channel_var) main::sound_channel_var->stop();
      if (auto vo = q ? q->get(statics::OBJ_PROP_WHOLEVO).object<platform::Sound>() : nullptr)
        main::sound_channel_var = vo->play();
      after(TMQStatic::LAST_TRY_END_DELAY, [this] { toggle_procedure_function(); });
    });
  } else {
    no_chance_voice([this] { toggle_procedure_function(); }, false);
  }
}

void TMQManager1::display_answer_function() {
  auto option = answer_option();
  if (!option) return;
  option->goto_and_stop(TMQStatic::OPTION_RIGHT);
  shakeTween(option, TMQStatic::SHAKE_TIMES);
  shakeTween(option->child_by_name("label_var"), TMQStatic::SHAKE_TIMES);
}

// Taps go off first so that a late answer cannot score. The time-up frame must be set before the
// delayed toggle_procedure_function() runs, since its clock_stop checks that frame.
void TMQManager1::time_up_function() {
  unlisten_options();
  if (auto face = clock()) face->goto_and_stop(TMQStatic::CLOCK_TIME_UP);
  display_answer_function();
  // Moving to the last position makes toggle_procedure_function() take its ending branch: with 5
  // entries this is 4, and 4 < 4 is false.
  current_id_var = static_cast<int>(index_bag_var.size()) - 1;
  after(TMQStatic::TIME_UP_END_DELAY, [this] { toggle_procedure_function(); });
}

void TMQManager1::toggle_procedure_function() {
  // With 5 entries, position 3 moves on to 4 and asks again; position 4 ends the run, dims the
  // activity and enables Replay.
  if (current_id_var < static_cast<int>(index_bag_var.size()) - 1) {
    ++current_id_var;
    questioning_function();
    if (activity_var) activity_var->set_alpha(1);
    toggle_clock_function(statics::clock_resume);
    enable_button_function(btn_replay_var, false);
  } else {
    if (activity_var) activity_var->set_alpha(TMQStatic::DIMMED_ALPHA);
    toggle_clock_function(statics::clock_stop);
    enable_button_function(btn_replay_var, true);
  }
  main::allow_click_function(true, "toggle_procedure_function");
}

// ---- Buttons ------------------------------------------------------------------------------

void TMQManager1::before_button() {
  quiz_game_frame::before_button();
  stop_every_sound();
}

void TMQManager1::on_replay() {
  enable_button_function(btn_replay_var, false);
  current_id_var = 0;
  score_var = 0;
  show_score();
  last_try_var = TMQStatic::LAST_TRIES;
  auto n = static_cast<size_t>(num_questions_var);
  // Cuts off the re-queued entries, so 10 questions that grew to 13 are 10 again before the bags
  // are rebuilt.
  if (loaded_array_var.size() > n) loaded_array_var.resize(n);
  // The clips must leave the activity while picture_clips_ still lists them, because
  // make_display_copies() empties that list.
  for (const auto& clip : picture_clips_)
    if (activity_var && clip->parent_ptr() == activity_var.get()) activity_var->remove_child(clip);
  process_data_function();
  ordering_function();
  position_pictures_function();
  questioning_function();
  after(TMQStatic::CLOCK_START_AFTER_REPLAY, [this] { toggle_clock_function(statics::clock_start); });
}

// ---- Teardown -----------------------------------------------------------------------------

void TMQManager1::remove_this_function() {
  quiz_game_frame::remove_this_function();
  drop(bar_var);
  picture_clips_.clear();
}

}  // namespace lendora
