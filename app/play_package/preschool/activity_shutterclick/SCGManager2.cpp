/*
 * Plays the quiz of SCGManager1 with a camera that glides to the tapped card and flashes before
 * the tap is judged. The judging is therefore a delayed step, which receives the card and the
 * picture fixed at the tap. Each recorded film then opens by itself, and a tap on the catcher may
 * also mean the Next or Replay button beneath it. The question is shown by its phonics, and the
 * words on the cards appear only while the keyword button is on.
 */
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

SCGManager2::SCGManager2(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array)
    : SCGManager1("SCG.SCG_2", numTries, numOp, randomize_question, std::move(loaded_array)) {
  // Set in the body, since the base constructor has already stored the first type's delay.
  show_photo_after_ = SCGStatic::SHOW_PHOTO_AFTER_2;
}

std::shared_ptr<platform::Clip> SCGManager2::camera() const {
  return activity_var ? activity_var->child_as<platform::Clip>("camera_var") : nullptr;
}

std::shared_ptr<platform::Clip> SCGManager2::keywords() const {
  return activity_var ? activity_var->child_as<platform::Clip>("btn_keywords_var") : nullptr;
}

// A list is joined with commas, so the parts c, a, t give "c,a,t"; any other value is taken as its
// own text. A null question or an empty list gives an empty string.
std::string SCGManager2::phonics_of(const platform::RecordRef& question) {
  if (!question) return "";
  const auto& phonics = question->get(statics::OBJ_PROP_PHONICS);
  auto list = phonics.array();
  if (!list) return phonics.text();
  std::string joined;
  for (const auto& part : *list) joined += (joined.empty() ? "" : ",") + part.text();
  return joined;
}

void SCGManager2::place_activity(platform::Clip& clip) {
  SCGManager1::place_activity(clip);
  // The base has just hidden this button, so it must be shown after that call.
  if (auto button = clip.child_by_name("btn_keywords_var")) button->set_visible(true);
}

void SCGManager2::build_sequence() {
  SCGManager1::build_sequence();
  if (!activity_var) return;
  if (auto cam = camera()) {
    // The camera's resting place, read before any tap can move it; each glide home ends here.
    camera_x_var = cam->x();
    camera_y_var = cam->y();
  }
  if (auto speaker = activity_var->child_by_name("btn_brown_speaker"))
    listen(*speaker, platform::event::click, [this](platform::Event&) {
      if (!running()) return;
      before_button();
      play_word(current_question());
    });
  if (auto button = keywords()) {
    // Starts with the words hidden and sets the button's frame to match.
    toggle_show_words_function("off");
    listen(*button, platform::event::click, [this](platform::Event&) {
      if (!running()) return;
      before_button();
      toggle_show_words_function(words_shown_ ? "off" : "on");
    });
  }
}

void SCGManager2::toggle_show_words_function(std::string_view state) {
  auto button = keywords();
  if (!button) return;
  // Any state other than "on" counts as off.
  words_shown_ = state == "on";
  button->goto_and_stop(std::string("frame_") + (words_shown_ ? "on" : "off"));
  show_labels();
}

void SCGManager2::show_labels() {
  // Without a keyword button the words stay as in the first type.
  if (!keywords()) return;
  for (const auto& card : option_clips())
    if (auto label = card->child_by_name("label_var")) label->set_visible(words_shown_);
}

void SCGManager2::questioning_function() {
  SCGManager1::questioning_function();
  if (!running() || !activity_var) return;
  // Written after the base's deal, which puts the plain word into the same field.
  if (auto q_text = activity_var->child_as<platform::TextField>("q_text_var"))
    q_text->set_text(phonics_of(current_question()));
  show_labels();
}

void SCGManager2::on_answer(platform::Clip& tapped) {
  if (!running() || !current_question()) return;
  auto card = std::static_pointer_cast<platform::Clip>(tapped.shared_from_this());
  begin_answer();
  // The picture is chosen now and kept with the card through the delay, so the judging rests on
  // what lay there at the tap.
  auto chosen = chosen_picture(*card);
  auto cam = camera();
  auto holder = options_holder();
  if (cam && holder) {
    int k = 0;
    // The slot number is the second character of the card's name: C2 gives 2. A shorter name keeps
    // 0.
    if (card->name().size() > 1) k = card->name()[1] - '0';
    // The k-th slot of the holder's width, two thirds across the card,
    // counted from the holder's own left edge wherever the holder stands.
    double left = holder->bounds_in(activity_var.get()).x;
    // With the left edge at 50, a holder 400 wide, 4 options, a card 90 wide and k 2 this is 50 +
    // 200 + 60 = 310.
    double x = left + holder->width() / option_count(numOp_var) * k + card->width() * 2 / 3;
    double y = holder->y() - cam->height() / 4;
    std::weak_ptr<platform::Clip> weak = cam;
    platform::TweenEngine::main().to(cam, SCGStatic::CAMERA_GLIDE_SECONDS, {{"x", x}, {"y", y}},
                                     {.ease = platform::ease::back_out, .on_complete = guard([weak] {
                                                                          if (auto c = weak.lock())
                                                                            c->goto_and_play("flash");
                                                                        })});
  }
  after(SCGStatic::JUDGE_AFTER, [this, card, chosen] { judge(card, chosen); });
  // A step of its own, so the camera goes home whatever the judging decides, and also when judge
  // returns early.
  after(SCGStatic::JUDGE_AFTER, [this] {
    if (auto c = camera())
      platform::TweenEngine::main().to(c, SCGStatic::CAMERA_GLIDE_SECONDS,
                                       {{"x", camera_x_var}, {"y", camera_y_var}});
  });
}

void SCGManager2::take_picture_function(int score) {
  if (!running()) return;
  // The camera flashed at the tap.
  int position = current_id_var;
  // The film must be recorded before it is enlarged: recording gives it the photo, the word and
  // the listener that the zoom takes off again.
  after(SCGStatic::RECORD_AFTER, [this, position, score] {
    record_film_function(position, score);
    if (auto f = film(position)) zoom_in_film_function(f);
  });
  // No word is played here, because the enlarged film voices it at the end of its growth.
  after(SCGStatic::WORD_AFTER, [this] { toggle_procedure_function(); });
}

void SCGManager2::on_catcher_tap(const platform::Event& e) {
  // The catcher takes the tap in place of the buttons, so the tap point is compared with their
  // bounds in stage coordinates. A hidden button never matches.
  auto over = [&](const std::shared_ptr<platform::DisplayObject>& button) {
    return button && button->visible() && button->bounds_in(nullptr).contains(e.stage_x, e.stage_y);
  };
  // The button is disabled at once, so that a second tap cannot move twice.
  if (over(btn_next_var)) {
    enable_button_function(btn_next_var, false);
    after(SCGStatic::CATCHER_MOVE_AFTER, [this] {
      before_button();
      on_next();
    });
  } else if (over(btn_replay_var)) {
    enable_button_function(btn_replay_var, false);
    after(SCGStatic::CATCHER_MOVE_AFTER, [this] {
      before_button();
      on_replay();
    });
  }
  // The film shrinks wherever the tap fell; a move to the next question or a replay follows after
  // its own delay.
  zoom_out_film_function();
}

}  // namespace lendora
