/*
 * Deals word cards for a spoken word and carries each question from one animation to the next. A
 * deal sets everything closed, fills the cards and opens them with the speaker panel; the end of
 * the panel's opening plays the word and turns the speaker button on. Next and Replay close the
 * board first and deal again only once the closing time is over. Set-up must come before the first
 * deal, because it stores the open scales that opening and closing use and sets which text fields
 * are visible, which in turn decides where words are written and read.
 */
#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSStatic.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

constexpr std::string_view kMovieclip = "movieclip";

}  // namespace

quiz_game_frame::Config MTSManager1::layout(std::string_view backdrop, std::string_view activity) {
  return {.backdrop = backdrop,
          .backdrop_place = quiz_game_frame::Backdrop::centred,
          .activity = activity,
          .next = quiz_game_frame::Placement::side,
          .replay = quiz_game_frame::Placement::side,
          .teardown = quiz_game_frame::Teardown::complete_all,
          .exclusion = quiz_game_frame::Exclusion::by_index,
          .shake_a = MTSStatic::SHAKE_A,
          .shake_b = MTSStatic::SHAKE_B,
          .lock_at_answer = true};
}

namespace {

quiz_game_frame::Config mts_config() {
  return MTSManager1::layout("MTS.greenbg", "MTS.MTS");
}

// Gives null for a null question, so callers test the result before playing it.
std::shared_ptr<platform::Sound> sound_of(const platform::RecordRef& question, const std::string& key) {
  return question ? question->get(key).object<platform::Sound>() : nullptr;
}

}  // namespace

MTSManager1::MTSManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array)
    : MTSManager1(mts_config(),
                  {.pictures = false, .word_key = statics::OBJ_PROP_WHOLEVO, .all_fields = false}, numTries,
                  numOp, randomize_question, std::move(loaded_array)) {}

MTSManager1::MTSManager1(Config config, Kind kind, int numTries, int numOp, bool randomize_question,
                         platform::ArrayRef loaded_array)
    : quiz_game_frame(config, numTries, numOp, randomize_question, loaded_array), kind_(std::move(kind)) {}

// Only the voice at the answer changes to VO_2. The word spoken at the deal and by the speaker
// button is still WHOLEVO, which is read directly and not through word_key.
MTSManager2::MTSManager2(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array)
    : MTSManager1(mts_config(), {.pictures = true, .word_key = statics::OBJ_PROP_VO_2, .all_fields = false},
                  numTries, numOp, randomize_question, std::move(loaded_array)) {}

std::shared_ptr<platform::Clip> MTSManager1::panel() const {
  return activity_var ? activity_var->child_as<platform::Clip>("picture_container_var") : nullptr;
}

// A missing clip is skipped, so a position in this list need not be the option's index. Code that
// needs the index calls option_clip() itself, as the deal does.
std::vector<std::shared_ptr<platform::Clip>> MTSManager1::cards() const {
  std::vector<std::shared_ptr<platform::Clip>> first;
  for (int k = 0; k < option_count(numOp_var); ++k)
    if (auto card = option_clip(k)) first.push_back(card);
  return first;
}

// Looks at the card's direct children only. Unless all_fields is set, a hidden field is neither
// written nor read, so the visibility set in init_this_function picks the field that carries the
// word.
std::vector<std::shared_ptr<platform::TextField>> MTSManager1::fields(const platform::Clip& card) const {
  std::vector<std::shared_ptr<platform::TextField>> out;
  for (const auto& child : card.children())
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(child))
      if (kind_.all_fields || field->visible()) out.push_back(field);
  return out;
}

// ---- Build --------------------------------------------------------------------------------

void MTSManager1::init_this_function() {
  quiz_game_frame::init_this_function();
  if (!activity_var) return;
  // The holder's frame number is the number of cards: three options stand on frame 3.
  if (auto holder = activity_var->child_as<platform::Clip>("options_holder"))
    holder->goto_and_stop(option_count(numOp_var));
  // The scales have to be read before anything is closed. Closing sets scale_x to the negative of
  // the open scale, so a later reading would store -0.8 for a card whose open scale is 0.8.
  if (auto p = panel()) speaker_scale_var = p->scale_x();
  if (auto c0 = option_clip(0)) option_scale_var = c0->scale_x();
  // The mode of the first question received, for the whole game.
  auto first = loaded_array_var.empty() ? nullptr : loaded_array_var[0].record();
  bool picture = first && first->get(statics::OBJ_PROP_PIC).object<platform::DisplayObject>();
  std::string word = word_of(first);
  // A picture wins whatever the word is. Without one, "a" gives big_letter, while "cat" or an
  // empty word gives word. size() counts bytes, not letters.
  mode_var = picture ? Mode::picture : word.size() == 1 ? Mode::big_letter : Mode::word;
  for (const auto& card : cards()) {
    auto show = [&](std::string_view name, bool on) {
      if (auto child = card->child_by_name(name)) child->set_visible(on);
    };
    bool pic = mode_var == Mode::picture;
    show("label_var", mode_var == Mode::word);
    show("big_label_var", mode_var == Mode::big_letter);
    // In picture mode the three picture children keep the visibility they have on the clip; only
    // the two plain labels are hidden.
    if (!pic)
      for (auto name : {"pic_placemat", "pic_label_var", "pic_label_placemat"}) show(name, false);
  }
}

void MTSManager1::make_display_copies() {
  if (kind_.pictures) copy_pictures({kMovieclip});
}

// ---- Open and close -----------------------------------------------------------------------

void MTSManager1::open(const std::shared_ptr<platform::DisplayObject>& item, double scale,
                       std::function<void()> then) {
  // With no item or a game no longer running, `then` is dropped along with the tween. The step
  // after a deal hangs on the panel's opening, so it needs the panel to exist.
  if (!item || !running()) return;
  platform::TweenOptions options;
  if (then) options.on_complete = guard(std::move(then));
  platform::TweenEngine::main().to(item, MTSStatic::OPEN_SECONDS, {{"scaleX", scale}, {"alpha", 1}}, options);
}

// Closed means mirrored and transparent: a card with open scale 0.8 rests at -0.8 with alpha 0.
// Opening it to 0.8 takes the width through zero, which makes it seem to turn over.
void MTSManager1::close_circles_function(double seconds, std::function<void()> then) {
  auto& tw = platform::TweenEngine::main();
  auto close = [&](const std::shared_ptr<platform::DisplayObject>& item, double scale) {
    if (!item) return;
    if (seconds <= 0) {
      // A tween still running would go on writing scale and alpha over the values set here.
      tw.stop_tweens_of(*item);
      item->set_scale_x(-scale);
      item->set_alpha(0);
    } else {
      tw.to(item, seconds, {{"scaleX", -scale}, {"alpha", 0}});
    }
  };
  close(panel(), speaker_scale_var);
  for (const auto& card : cards()) close(card, option_scale_var);
  // Timed by the clock and not by a tween's end, so `then` is scheduled even if there is no panel
  // or card to close.
  if (then) after(seconds, std::move(then));
}

// ---- The deal -----------------------------------------------------------------------------

void MTSManager1::questioning_function() {
  if (!running() || !activity_var) return;
  close_circles_function(0);
  // Pictures from the last deal come off every card before new ones go on, since a question's copy
  // may now belong on a different card.
  if (kind_.pictures)
    for (const auto& card : cards()) remove_question_pictures(*card);
  // The result holds indexes into loaded_array_var, one per card in card order.
  auto dealt = deal_options(loaded_array_var, current_index(), option_count(numOp_var), config_.exclusion);
  for (size_t k = 0; k < dealt.size(); ++k) {
    auto card = option_clip(static_cast<int>(k));
    if (!card || static_cast<int>(k) >= option_count(numOp_var)) break;
    auto option = loaded_array_var[static_cast<size_t>(dealt[k])].record();
    button_feedback_function(*card, MTSStatic::CARD_PLAIN);
    listen_option(*card);
    for (const auto& field : fields(*card)) field->set_text(word_of(option));
    auto placemat = card->child_by_name("pic_placemat");
    auto pic = option ? option->get(kMovieclip).object<platform::Clip>() : nullptr;
    if (kind_.pictures && placemat && placemat->visible() && pic) {
      // The same copy is used whenever its question is dealt, so the scale left by the last
      // fitting is cleared before the new size is set.
      pic->set_scale(1);
      pic->set_width(placemat->width());
      pic->set_height(placemat->height());
      pic->set_position(placemat->x(), placemat->y());
      // Keeps the picture from becoming the target of a tap meant for the card beneath it.
      pic->set_mouse_enabled(false);
      pic->set_mouse_children(false);
      // Directly above the placemat, so whatever the card draws higher up stays in front of the
      // picture.
      card->add_child_at(pic, card->child_index(placemat.get()) + 1);
      // Lines up the visible edges, since a picture's origin need not be its top left corner. With
      // the placemat's edge at 10 and a picture at x 10 whose bounds start at -40, x becomes 10 +
      // 10 + 40 = 60 and the picture's edge lands on 10. The bounds are taken in the card's space,
      // so the picture must already be its child.
      auto r = pic->bounds_in(card.get());
      auto m = placemat->bounds_in(card.get());
      pic->set_position(pic->x() + m.x - r.x, pic->y() + m.y - r.y);
    }
    open(card, option_scale_var);
  }
  // Only the panel carries a callback, so the word is started once per deal, however many cards
  // open.
  open(panel(), speaker_scale_var, [this] { on_panel_open(); });
}

void MTSManager1::on_panel_open() {
  auto vo = sound_of(current_question(), statics::OBJ_PROP_WHOLEVO);
  if (vo) main::sound_channel_var = vo->play();
  allow_speaker_function(true);
}

// Can be called with the same value twice: the stored listener id stops a second click listener
// from being added, which would play the word twice per click. The flag is set even when the
// button is not found.
void MTSManager1::allow_speaker_function(bool on) {
  speaker_live_ = on;
  auto p = panel();
  auto speaker = p ? p->child_by_name("btn_speaker_var") : nullptr;
  if (!speaker) return;
  if (on && !speaker_listener_) {
    speaker_listener_ = listen(*speaker, platform::event::click, [this](platform::Event&) {
      if (!running() || !speaker_live_) return;
      before_button();
      if (auto vo = sound_of(current_question(), statics::OBJ_PROP_WHOLEVO))
        main::sound_channel_var = vo->play();
    });
  } else if (!on && speaker_listener_) {
    unlisten(*speaker_listener_);
    speaker_listener_.reset();
  }
}

// ---- Answers ------------------------------------------------------------------------------

std::string MTSManager1::option_word(platform::Clip& option) const {
  auto f = fields(option);
  return f.empty() ? "" : f.front()->text();
}

std::shared_ptr<platform::Sound> MTSManager1::answer_sound(const platform::RecordRef& question) const {
  return sound_of(question, kind_.word_key);
}

// In the picture game the caption plate goes to the same frame number as its card, so the plate's
// frames must follow the CARD_ numbers.
void MTSManager1::button_feedback_function(platform::Clip& card, int frame) {
  card.goto_and_stop(frame);
  if (!kind_.pictures) return;
  if (auto plate = card.child_as<platform::Clip>("pic_label_placemat")) plate->goto_and_stop(frame);
}

void MTSManager1::on_answer(platform::Clip& option) {
  // The base step comes first because the frame read below is the one it leaves the card on.
  quiz_game_frame::on_answer(option);
  // The caption plate stands on its card's frame.
  button_feedback_function(option, option.current_frame());
}

void MTSManager1::retry_function() {
  for (const auto& card : cards()) button_feedback_function(*card, MTSStatic::CARD_PLAIN);
  main::allow_click_function(true, "more_chance_function");
}

// Finds the right card by its text, not by its index, so two cards with the same word are both
// marked and shaken. With cat, dog, cat, cards 0 and 2 shake, but only card 0 carries the
// callback, so the word is voiced and the question ended once.
void MTSManager1::show_answer_function() {
  std::string word = word_of(current_question());
  for (const auto& card : cards()) button_feedback_function(*card, MTSStatic::CARD_PLAIN);
  bool voiced = false;
  for (const auto& card : cards()) {
    bool holds = false;
    for (const auto& field : fields(*card)) holds = holds || field->text() == word;
    if (!holds) continue;
    button_feedback_function(*card, MTSStatic::CARD_RIGHT);
    if (voiced) {
      shakeTween(card, MTSStatic::SHAKE_TIMES);
    } else {
      shakeTween(card, MTSStatic::SHAKE_TIMES, [this] { voice_words_function(); });
      voiced = true;
    }
  }
  // With no matching card there is no shake to wait for, and the question must still reach its end
  // step.
  if (!voiced) voice_words_function();
}

// The end step follows at once, without waiting for the voice to finish, and runs even if the
// question has no such sound.
void MTSManager1::voice_words_function() {
  if (auto vo = answer_sound(current_question())) main::sound_channel_var = vo->play();
  toggle_procedure_function();
}

// ---- Buttons ------------------------------------------------------------------------------

void MTSManager1::on_next() {
  // Next and the speaker go off before the closing starts; another press during that second would
  // otherwise advance the question twice.
  enable_button_function(btn_next_var, false);
  allow_speaker_function(false);
  close_circles_function(MTSStatic::CLOSE_SECONDS, [this] {
    // The index moves only after the cards have closed, so current_question() stays the old
    // question while they are still in view.
    ++current_id_var;
    questioning_function();
  });
}

void MTSManager1::on_replay() {
  enable_button_function(btn_replay_var, false);
  allow_speaker_function(false);
  // Index and score return to zero before the questions are prepared again, and the deal comes
  // last because it reads the list and the index those steps leave behind.
  close_circles_function(MTSStatic::CLOSE_SECONDS, [this] {
    current_id_var = 0;
    score_var = 0;
    process_data_function();
    place_pictures();
    ordering_function();
    questioning_function();
  });
}

}  // namespace lendora
