/*
 * Deals picture cards, judges a tap by the picture lying over the tapped card, and records each
 * finished question on a strip of films. A question's position in the play order is also the
 * number of its film, while index_bag_var turns that position into an index of loaded_array_var. A
 * finished answer runs through the photo, the film and the word to toggle_procedure_function, each
 * as a delayed step. An answer tap first completes whatever is pending, so those steps must cope
 * with being run early. The text in a film's ans_var doubles as its state: BLANK_ITEM means that
 * no photo has been taken.
 */
#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/activity_shutterclick/SCGStatic.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

constexpr std::string_view kMovieclip = "movieclip";
constexpr std::string_view kPhoto = "text";

// Replay centred, pending steps stopped at the teardown, options by word
// and input locked at an answer: the frame's defaults.
quiz_game_frame::Config scg_config(std::string_view activity) {
  return {.backdrop = "SCG.redbg",
          .backdrop_place = quiz_game_frame::Backdrop::bottom,
          .activity = activity,
          .next = quiz_game_frame::Placement::top_right,
          .shake_a = SCGStatic::SHAKE_A,
          .shake_b = SCGStatic::SHAKE_B};
}

// Fetches the clip that the record holds under the key and makes no new one; a null question gives
// null.
std::shared_ptr<platform::Clip> copy_of(const platform::RecordRef& question, std::string_view key) {
  return question ? question->get(key).object<platform::Clip>() : nullptr;
}

void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

}  // namespace

SCGManager1::SCGManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array)
    : SCGManager1("SCG.SCG_1", numTries, numOp, randomize_question, std::move(loaded_array)) {}

// The delay before the photo starts at the first type's value; a derived constructor may overwrite
// it, since it is read only when an answer is shown.
SCGManager1::SCGManager1(std::string_view activity, int numTries, int numOp, bool randomize_question,
                         platform::ArrayRef loaded_array)
    : quiz_game_frame(scg_config(activity), numTries, numOp, randomize_question, loaded_array),
      show_photo_after_(SCGStatic::SHOW_PHOTO_AFTER) {}

std::shared_ptr<platform::Clip> SCGManager1::options_holder() const {
  return activity_var ? activity_var->child_as<platform::Clip>("options_holder") : nullptr;
}

// Films are found by name, so position 3 is the child F3; null without the activity clip or such a
// child.
std::shared_ptr<platform::Clip> SCGManager1::film(int p) const {
  return activity_var ? activity_var->child_as<platform::Clip>("F" + std::to_string(p)) : nullptr;
}

// Goes through the play order: with index_bag_var {2, 0, 1}, position 0 gives loaded_array_var[2].
// A negative entry in the bag turns into a huge size_t and fails the range test, so it gives null
// as well.
platform::RecordRef SCGManager1::question_at(int position) const {
  if (position < 0 || position >= static_cast<int>(index_bag_var.size())) return nullptr;
  auto index = static_cast<size_t>(index_bag_var[static_cast<size_t>(position)]);
  return index < loaded_array_var.size() ? loaded_array_var[index].record() : nullptr;
}

// Without a question or a recording the shared channel is left as it was. A voice already playing
// is not stopped here; callers that need silence call stop_voice first.
void SCGManager1::play_word(const platform::RecordRef& question) {
  if (auto vo = question ? question->get(statics::OBJ_PROP_WHOLEVO).object<platform::Sound>() : nullptr)
    main::sound_channel_var = vo->play();
}

// ---- Build --------------------------------------------------------------------------------

void SCGManager1::build_sequence() {
  quiz_game_frame::build_sequence();
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<platform::Container>(
      click_screen_var, "click_screen_var", [] { return std::make_shared<platform::Container>(); },
      [&](platform::Container& catcher) {
        // Invisible, yet it takes every tap while shown.
        catcher.graphics().begin_fill(0x000000, 0);
        catcher.graphics().draw_rect(0, 0, w, h);
        catcher.graphics().end_fill();
        // Hidden until a film is enlarged; zoom_in_film_function shows it and
        // zoom_out_film_function hides it again.
        catcher.set_visible(false);
      });
  build_curtain();
}

void SCGManager1::init_this_function() {
  quiz_game_frame::init_this_function();
  // Needs the activity clip in place, because its width and its depth decide the curtains' size
  // and layer.
  place_side_curtains();
  if (btn_replay_var) {
    double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
    // In the top board, centred on its middle line and raised a little.
    scale_to_height(*btn_replay_var, h / 6 - 4 * g);
    // Measured after the scaling, since the position depends on the new size. With h 600 and a gap
    // of 6 the button is 100 - 24 = 76 high and its top lies at 50 - 38 - 2 = 10.
    auto r = btn_replay_var->bounds_in(this);
    ui_links::place_drawn(*btn_replay_var, w - 2 * g - r.width, h / 12 - r.height / 2 - g / 3);
  }
}

void SCGManager1::add_decor() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  attach<platform::DisplayObject>(top_board_var, "SCG.brownlevel", "top_board_var",
                                  [&](platform::DisplayObject& b) {
                                    b.set_width(w);
                                    b.set_height(h / 6);
                                    b.set_position(w / 2, h / 12);
                                  });
  attach<platform::DisplayObject>(bottom_board_var, "SCG.brownlevel", "bottom_board_var",
                                  [&](platform::DisplayObject& b) {
                                    b.set_width(w);
                                    b.set_height(h / 4);
                                    // Turned upside down only after the height is set, because
                                    // this negates the scale which that height produced.
                                    b.set_scale_y(-b.scale_y());
                                    b.set_position(w / 2, h - h / 8);
                                  });
}

// Fills the band between the two boards, which is h - h/6 - h/4 high: for h 600 that is 350, from
// 100 down to 450. Where the activity clip leaves room at the sides the curtains are stretched to
// cover it; otherwise they are only scaled to the band's height.
void SCGManager1::place_side_curtains() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  double stage_height = h - h / 6 - h / 4;
  // Without an activity clip the full stage width stands in, which selects the plain scaling
  // below.
  double clip_width = activity_var ? activity_var->width() : w;
  auto shape = [&](platform::DisplayObject& c) {
    if (w <= clip_width) {
      scale_to_height(c, stage_height);
    } else {
      c.set_scale(1);
      c.set_height(stage_height);
      // Half of the free width and a tenth more, so that no gap shows beside the clip: a stage of
      // 1000 and a clip of 800 give 110 for a gap of 100.
      c.set_width(1.1 * (w - clip_width) / 2);
    }
  };
  // The middle of the band: for h 600 it is 100 + 175 = 275.
  double y = h / 6 + 7 * h / 24;
  attach<platform::DisplayObject>(left_curtain_var, "SCG.redsidecurtain", "left_curtain_var",
                                  [&](platform::DisplayObject& c) {
                                    shape(c);
                                    c.set_position(c.width() / 2, y);
                                  });
  attach<platform::DisplayObject>(right_curtain_var, "SCG.redsidecurtain", "right_curtain_var",
                                  [&](platform::DisplayObject& c) {
                                    shape(c);
                                    // The left one turned half a turn.
                                    c.set_scale_x(-c.scale_x());
                                    c.set_scale_y(-c.scale_y());
                                    c.set_position(w - c.width() / 2, y);
                                  });
  // Above the activity clip, under the buttons.
  if (activity_var && activity_var->parent_ptr() == this) {
    // The index moves up after each curtain placed, so the left one comes directly above the clip
    // and the right one above that.
    int at = child_index(activity_var.get()) + 1;
    for (auto* c : {&left_curtain_var, &right_curtain_var})
      if (*c && (*c)->parent_ptr() == this) set_child_index(c->get(), at++);
  }
}

void SCGManager1::place_activity(platform::Clip& clip) {
  // The holder shows the frame numbered by the option count before the base places the clip, so
  // the placing works on the layout that will be played.
  if (auto holder = clip.child_as<platform::Clip>("options_holder"))
    holder->goto_and_stop(option_count(numOp_var));
  quiz_game_frame::place_activity(clip);
  // Hidden but still in use: its position and height tell zoom_in_film_function where and how
  // large a film is shown.
  if (auto place = clip.child_by_name("place_holder")) place->set_visible(false);
  if (auto keywords = clip.child_by_name("btn_keywords_var")) keywords->set_visible(false);
}

void SCGManager1::build_curtain() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  // The curtain lets every tap through to what lies under it.
  bool made = attach<platform::Container>(
      curtain_var, "curtain_var", [] { return std::make_shared<platform::Container>(); },
      [&](platform::Container& holder) {
        holder.set_mouse_enabled(false);
        holder.set_mouse_children(false);
        if (auto picture = ui_links::create_as<platform::DisplayObject>("SCG.redloweredcurtain")) {
          picture->set_width(w);
          picture->set_height(h);
          holder.add_child(picture);
        }
        holder.set_position(0, 0);
      });
  // Nothing newly made means no second rise, and so no second prompt from its end.
  if (!made || !curtain_var) return;
  // Rising by the full stage height takes the bottom edge from h to 0. The end of the rise also
  // voices the first question; later ones are voiced by on_next and on_replay.
  platform::TweenEngine::main().to(
      curtain_var, SCGStatic::CURTAIN_SECONDS, {{"y", -h}},
      {.delay = SCGStatic::CURTAIN_DELAY, .on_complete = guard([this] { destroy_curtains_function(); })});
}

// The curtain can finish in two ways: by its own tween, or inside begin_answer when a tap
// completes everything early. In the second case a prompt started now would run into the feedback,
// so it is only noted and retry_function voices it.
void SCGManager1::destroy_curtains_function() {
  drop(curtain_var);
  // Risen by an answer tap: the prompt waits for the try-again voices.
  if (answering_)
    prompt_after_retry_ = true;
  else
    voice_question();
}

void SCGManager1::voice_question() {
  // The question is looked up when the prompt ends, not when it is asked for, so the word belongs
  // to the question then current.
  prompt(SCGStatic::PROMPT_DELAY, SCGStatic::PROMPT_INDEX, [this](bool cut_short) {
    // A prompt stopped by a tap leaves the word unsaid.
    if (!cut_short) play_word(current_question());
  });
}

void SCGManager1::make_display_copies() {
  // Two separate clips for each question, because a display object has one parent at a time: one
  // lies on a card, the other stays on a film as its photo.
  copy_pictures({kMovieclip, kPhoto}, true);
}

// ---- The deal -----------------------------------------------------------------------------

void SCGManager1::questioning_function() {
  auto holder = options_holder();
  if (!running() || !holder) return;
  // The last question's pictures must go first; chosen_picture searches the holder and would
  // otherwise find them over the new cards.
  remove_question_pictures(*holder);
  auto dealt = deal_options(loaded_array_var, current_index(), option_count(numOp_var), config_.exclusion);
  auto cards = option_clips();
  for (size_t k = 0; k < cards.size(); ++k) {
    auto& card = cards[k];
    if (k >= dealt.size()) {
      // No picture to judge: the card takes no taps.
      unlisten_option(*card);
      continue;
    }
    auto option = loaded_array_var[static_cast<size_t>(dealt[k])].record();
    // Undoes the right or wrong frame left by the previous question.
    card->goto_and_stop(SCGStatic::CARD_IDLE);
    if (auto label = card->child_as<platform::TextField>("label_var")) label->set_text(word_of(option));
    auto pic = copy_of(option, kMovieclip);
    auto place = holder->child_by_name("pic_" + std::to_string(k) + "_var");
    // The picture becomes a child of the holder, beside the card and not inside it, which is why a
    // tap is later matched by overlap. It takes the placeholder's width and height separately, so
    // its proportions follow the placeholder.
    if (pic && place) {
      pic->set_scale(1);
      pic->set_width(place->width());
      pic->set_height(place->height());
      // Lets a tap on the picture reach the card underneath, which carries the listener.
      pic->set_mouse_enabled(false);
      pic->set_mouse_children(false);
      holder->add_child(pic);
      centre_on(*pic, place->x(), place->y());
    }
    listen_option(*card);
  }
  int questions = static_cast<int>(loaded_array_var.size());
  // The resting places are taken at the first deal only, before any film can have been enlarged; a
  // later reading could catch a film in the middle of a tween.
  bool first = film_rest_var.empty();
  for (int p = 0; p < max_question; ++p) {
    auto f = film(p);
    if (!f) continue;
    if (first) film_rest_var.push_back({f->x(), f->y(), f->scale_x(), f->rotation()});
    auto ans = f->child_as<platform::TextField>("ans_var");
    // Films beyond the number of questions are never filled: with 7 questions F7, F8 and F9 are
    // hidden.
    if (p >= questions) {
      f->goto_and_stop(SCGStatic::FILM_BLANK);
      f->set_visible(false);
    } else if (ans && ans->text() == SCGStatic::BLANK_ITEM) {
      // Only films still marked blank are reset, so the photos already taken survive the deal of
      // the next question.
      f->goto_and_stop(SCGStatic::FILM_BLANK);
      ans->set_visible(false);
    }
  }
  if (activity_var)
    if (auto q_text = activity_var->child_as<platform::TextField>("q_text_var"))
      q_text->set_text(word_of(current_question()));
}

// ---- Answers ------------------------------------------------------------------------------

std::shared_ptr<platform::DisplayObject> SCGManager1::chosen_picture(const platform::Clip& card) const {
  auto holder = options_holder();
  if (!holder) return nullptr;
  // Both boxes are measured in the holder's coordinates, otherwise the overlap test would compare
  // different spaces. The loop goes on after a hit, so with two overlapping pictures the one later
  // in the child list wins.
  auto box = card.bounds_in(holder.get());
  std::shared_ptr<platform::DisplayObject> chosen;
  for (const auto& child : holder->children())
    if (is_question_word(child->name()) && child->bounds_in(holder.get()).intersects(box)) chosen = child;
  return chosen;
}

void SCGManager1::begin_answer() {
  // The rise, a film's shrink and a pending prompt end now, before judging.
  answering_ = true;
  // Runs the callbacks of pending steps right here, so answering_ has to be set around this call
  // and nowhere else: destroy_curtains_function reads it to tell an early end from a normal one.
  platform::TweenEngine::main().complete_all();
  answering_ = false;
  // Comes after the completion, since a completed step may itself have started a word.
  stop_voice();
  main::allow_click_function(false, "on_answer_function");
}

void SCGManager1::on_answer(platform::Clip& card) {
  if (!running() || !current_question()) return;
  // Keeps the card alive while begin_answer runs other steps' callbacks.
  auto self = std::static_pointer_cast<platform::Clip>(card.shared_from_this());
  begin_answer();
  judge(self, chosen_picture(*self));
}

// Settles one try: a right picture gives a point and the photo, a miss either another try or the
// answer shown. A tap that chose no picture counts as a miss.
void SCGManager1::judge(const std::shared_ptr<platform::Clip>& card,
                        const std::shared_ptr<platform::DisplayObject>& chosen) {
  auto question = current_question();
  // Tested again although on_answer did so, because begin_answer has run pending steps since then
  // and a derived class may call this after a delay.
  if (!running() || !question || !card) return;
  tapped_card_ = card;
  // A reference, so the changes below stay in the bag. It is indexed by the question's place in
  // the loaded array, not by its place in the play order. With 2 tries the first miss leaves 1 and
  // allows a retry, the second leaves 0 and shows the answer.
  auto& tries = tries_bag_var[static_cast<size_t>(current_index())];
  if (chosen && chosen->name() == word_of(question)) {
    // The question is settled, so a prompt held back by the tap must not be voiced any more.
    prompt_after_retry_ = false;
    ++score_var;
    tries = 0;
    card->goto_and_play(SCGStatic::CARD_RIGHT);
    // The cards stay deaf until the next deal listens to them again. After a miss with tries left
    // they keep their listeners and only the input lock holds taps off.
    unlisten_options();
    correct_voice([this] { take_picture_function(1); }, nullptr);
    return;
  }
  --tries;
  card->goto_and_play(SCGStatic::CARD_WRONG);
  if (tries > 0) {
    try_again_voice([this] { retry_function(); });
  } else {
    prompt_after_retry_ = false;
    unlisten_options();
    no_chance_voice([this] { show_answer_function(); }, true);
  }
}

void SCGManager1::retry_function() {
  // The card is held weakly, so one removed during the voice is simply skipped.
  if (auto card = tapped_card_.lock()) card->goto_and_stop(SCGStatic::CARD_IDLE);
  main::allow_click_function(true, "retry_function");
  if (prompt_after_retry_) {
    prompt_after_retry_ = false;
    voice_question();
  }
}

void SCGManager1::show_answer_function() {
  auto holder = options_holder();
  if (!holder) return;
  // Clears the wrong frame of the last tap before the right card is marked.
  for (const auto& card : option_clips()) card->goto_and_stop(SCGStatic::CARD_IDLE);
  auto pic = holder->child_by_name(word_of(current_question()));
  if (pic) {
    auto box = pic->bounds_in(holder.get());
    for (const auto& card : option_clips())
      if (card->bounds_in(holder.get()).intersects(box)) {
        card->goto_and_play(SCGStatic::CARD_RIGHT);
        break;
      }
    after(SCGStatic::SHOW_SHAKE_AFTER, [this, pic] { shakeTween(pic, SCGStatic::SHAKE_TIMES); });
  }
  // Scheduled even when the picture was not found, so that the game still moves on. The 0 marks
  // the film as missed.
  after(show_photo_after_, [this] { take_picture_function(0); });
}

// ---- Photos and films ---------------------------------------------------------------------

void SCGManager1::take_picture_function(int score) {
  if (!running()) return;
  if (auto camera = activity_var ? activity_var->child_as<platform::Clip>("camera_var") : nullptr)
    camera->goto_and_play("flash");
  // Kept by value for the delayed steps: current_id_var may have moved on when they run, and the
  // photo must land on the film of the question just answered.
  int position = current_id_var;
  after(SCGStatic::RECORD_AFTER, [this, position, score] { record_film_function(position, score); });
  after(SCGStatic::WORD_AFTER, [this, position] {
    play_word(question_at(position));
    toggle_procedure_function();
  });
}

void SCGManager1::record_film_function(int position, int score) {
  auto f = film(position);
  auto question = question_at(position);
  if (!f || !question) return;
  f->goto_and_stop(score > 0 ? SCGStatic::FILM_RIGHT : SCGStatic::FILM_MISSED);
  if (auto ans = f->child_as<platform::TextField>("ans_var")) {
    // Besides being the word shown in the enlarged film, this text replaces BLANK_ITEM and so
    // marks the film as taken.
    ans->set_text(word_of(question));
    ans->set_visible(false);
  }
  auto photo = copy_of(question, kPhoto);
  auto place = f->child_by_name("pic_holder");
  if (photo && place) {
    // A photo already on this film is not added again, only sized and centred anew.
    if (photo->parent_ptr() != f.get()) f->add_child(photo);
    photo->set_scale(1);
    photo->set_width(place->width());
    photo->set_height(place->height());
    photo->set_mouse_enabled(false);
    centre_on(*photo, place->x(), place->y());
  }
  listen_film(f);
}

void SCGManager1::listen_film(const std::shared_ptr<platform::Clip>& f) {
  // One click listener per film at most; a second one would start the zoom twice for a single tap.
  if (film_listeners_.count(f.get())) return;
  // The listener holds the film weakly, so that a handler stored with the film does not keep it
  // alive.
  std::weak_ptr<platform::Clip> weak = f;
  film_listeners_[f.get()] = listen(*f, platform::event::click, [this, weak](platform::Event&) {
    if (auto target = weak.lock()) zoom_in_film_function(target);
  });
}

// Does nothing for a film without a listener. The entry is erased too, because listen_film takes a
// present entry as a sign that the film already listens.
void SCGManager1::unlisten_film(const platform::Clip& f) {
  auto it = film_listeners_.find(&f);
  if (it == film_listeners_.end()) return;
  unlisten(it->second);
  film_listeners_.erase(it);
}

void SCGManager1::reset_film_function() {
  for (int p = 0; p < static_cast<int>(loaded_array_var.size()) && p < max_question; ++p) {
    auto f = film(p);
    if (!f) continue;
    f->goto_and_stop(SCGStatic::FILM_BLANK);
    if (auto ans = f->child_as<platform::TextField>("ans_var")) {
      // The mark that makes the next deal treat the film as empty and keeps a shrink still running
      // from making it tappable again.
      ans->set_text(std::string(SCGStatic::BLANK_ITEM));
      ans->set_visible(false);
    }
    remove_question_pictures(*f);
    unlisten_film(*f);
  }
}

// Replaces the colour transform of the activity's children except the given one; a null exception
// reaches them all, which is how the stage is lit again.
void SCGManager1::tint_others(const platform::DisplayObject* except, bool dark) {
  if (!activity_var) return;
  auto ct = dark ? platform::ColorTransform::tint(0x000000, SCGStatic::DARKEN) : platform::ColorTransform{};
  for (const auto& child : activity_var->children())
    if (child.get() != except) child->set_color_transform(ct);
}

void SCGManager1::zoom_in_film_function(const std::shared_ptr<platform::Clip>& f) {
  auto place = activity_var ? activity_var->child_by_name("place_holder") : nullptr;
  // The height is tested because it divides below.
  if (!running() || !place || !click_screen_var || f->height() <= 0) return;
  stop_voice();
  // Shown at once so that it takes the taps while the film grows. Its listener is added only at
  // the end of the growth, so a tap before that does nothing.
  click_screen_var->set_visible(true);
  auto& tw = platform::TweenEngine::main();
  if (auto holder = options_holder()) tw.to(holder, SCGStatic::ZOOM_SECONDS, {{"alpha", 0}});
  // An enlarged film must not answer taps; the end of the shrink makes it listen again.
  unlisten_film(*f);
  double scale = SCGStatic::ZOOM_SCALE * place->height() / f->height();
  // The number is read from the name: F3 gives 3. A film that is not a child of the activity clip
  // gives 0 without its name being read.
  int position = activity_var->child_index(f.get()) >= 0 ? std::stoi(f->name().substr(1)) : 0;
  tint_others(f.get(), true);
  std::weak_ptr<platform::Clip> weak = f;
  // The rotation of 0 is also the mark by which zoom_out_film_function recognises the enlarged
  // film, so a film at rest has to be tilted.
  tw.to(f, SCGStatic::ZOOM_SECONDS,
        {{"x", place->x()}, {"y", place->y()}, {"rotation", 0}, {"scaleX", scale}, {"scaleY", scale}},
        {.on_complete = guard([this, weak, position] {
           // The film or the catcher may be gone by the end of the tween.
           auto target = weak.lock();
           if (!target || !click_screen_var) return;
           if (auto ans = target->child_as<platform::TextField>("ans_var")) ans->set_visible(true);
           play_word(question_at(position));
           if (!catcher_listener_)
             catcher_listener_ = listen(*click_screen_var, platform::event::click,
                                        [this](platform::Event& e) { on_catcher_tap(e); });
         })});
}

void SCGManager1::on_catcher_tap(const platform::Event&) {
  zoom_out_film_function();
}

void SCGManager1::zoom_out_film_function() {
  if (!click_screen_var) return;
  // Taken off first, so that a second tap cannot start another shrink.
  if (catcher_listener_) unlisten(*catcher_listener_);
  catcher_listener_.reset();
  click_screen_var->set_visible(false);
  stop_voice();
  std::shared_ptr<platform::Clip> enlarged;
  int position = 0;
  int questions = std::min(static_cast<int>(loaded_array_var.size()), max_question);
  // Finds the enlarged film by its rotation of 0; no pointer to it is kept. The first match ends
  // the search.
  for (int p = 0; p < questions && !enlarged; ++p)
    if (auto f = film(p); f && f->rotation() == 0) {
      enlarged = f;
      position = p;
    }
  auto& tw = platform::TweenEngine::main();
  if (auto holder = options_holder()) tw.to(holder, SCGStatic::ZOOM_SECONDS, {{"alpha", 1}});
  // With no film to shrink, the tween that would light the stage at its end never starts, so it is
  // lit here.
  if (!enlarged || position >= static_cast<int>(film_rest_var.size())) {
    tint_others(nullptr, false);
    return;
  }
  const auto& rest = film_rest_var[static_cast<size_t>(position)];
  std::weak_ptr<platform::Clip> weak = enlarged;
  // Rest keeps a single scale, which serves both axes.
  tw.to(enlarged, SCGStatic::ZOOM_SECONDS,
        {{"x", rest.x},
         {"y", rest.y},
         {"rotation", rest.rotation},
         {"scaleX", rest.scale_x},
         {"scaleY", rest.scale_x}},
        {.on_complete = guard([this, weak] {
           auto target = weak.lock();
           if (!target) return;
           auto ans = target->child_as<platform::TextField>("ans_var");
           if (ans) ans->set_visible(false);
           // A film blanked by Replay during the shrink waits for its next photo.
           if (!ans || ans->text() != SCGStatic::BLANK_ITEM) listen_film(target);
           // Another film opened meanwhile keeps the stage dark.
           if (!click_screen_var || !click_screen_var->visible()) tint_others(nullptr, false);
         })});
}

// ---- Buttons ------------------------------------------------------------------------------

void SCGManager1::on_next() {
  // The base goes first, so that the prompt is asked for after the move.
  quiz_game_frame::on_next();
  voice_question();
}

void SCGManager1::on_replay() {
  // The films are blanked before the base restarts the quiz, so that a deal made there finds them
  // marked empty.
  reset_film_function();
  quiz_game_frame::on_replay();
  voice_question();
}

// ---- Removal ------------------------------------------------------------------------------

void SCGManager1::remove_this_function() {
  // Nothing of other screens is stopped: only this game's own tweens end,
  // and its guarded steps do nothing from here on.
  auto& tw = platform::TweenEngine::main();
  if (curtain_var) tw.stop_tweens_of(*curtain_var);
  if (activity_var) {
    // Covers the films, the camera and the options holder, which are children of the activity
    // clip; the holder's pictures lie one level deeper and need the loop below.
    for (const auto& child : activity_var->children()) tw.stop_tweens_of(*child);
    if (auto holder = options_holder())
      for (const auto& child : holder->children()) tw.stop_tweens_of(*child);
  }
  unlisten_options();
  film_listeners_.clear();
  catcher_listener_.reset();
}

}  // namespace lendora
