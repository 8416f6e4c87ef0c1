/*
 * Deals each question as a shuffled board of word pairs and judges the cards the player turns up.
 * questioning_function fills display_bag_var, whose index ties a copy to its card and slot;
 * position_pictures_function then lays the copies out and may start a peek, so the two must run in
 * that order. A tap goes through on_answer_function into pair_bag_var, and
 * compare_options_function makes it a match, a miss or a reveal. All three come back to
 * clear_array_function, which offers Next or Replay once no card is still listening.
 */
#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "platform/assets/registry.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/display/utf8.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {

namespace {

const std::string kMovieclip = "movieclip", kText = "text";
using Copy = ITTStatic::Copy;

quiz_game_frame::Config itt_config(const ITTStatic::Type& type) {
  return {.backdrop = "ITT.cloudbg",
          .backdrop_place = quiz_game_frame::Backdrop::bottom,
          .activity = type.activity,
          .next = quiz_game_frame::Placement::top_right,
          .replay = quiz_game_frame::Placement::centre,
          .teardown = quiz_game_frame::Teardown::stop_all,
          .exclusion = quiz_game_frame::Exclusion::by_word,
          .shake_a = 5,
          .shake_b = 5};
}

// Changes letters for box_upper and box_lower only, so "Ox" shows as "OX" or "ox" and other kinds
// keep their spelling. The casts matter because toupper and tolower are undefined for negative
// char values.
std::string cased(std::string word, Copy kind) {
  if (kind == Copy::box_upper || kind == Copy::box_lower)
    for (auto& ch : word)
      ch = static_cast<char>(kind == Copy::box_upper ? std::toupper(static_cast<unsigned char>(ch))
                                                     : std::tolower(static_cast<unsigned char>(ch)));
  return word;
}

const platform::ColorTransform& tint_color() {
  static const platform::ColorTransform tint =
      platform::ColorTransform::tint(ITTStatic::TINT_COLOR, ITTStatic::TINT_AMOUNT);
  return tint;
}

// Copies and slots take no taps: a tap always lands on the card beneath.
void refuse_taps(platform::DisplayObject& o) {
  o.set_mouse_enabled(false);
  if (auto* box = dynamic_cast<platform::Container*>(&o)) box->set_mouse_children(false);
}

// Told by the word_var field and not by type, because the empty face made for a lacking picture is
// a Clip too.
bool is_word_box(const platform::DisplayObject& o) {
  auto* clip = dynamic_cast<const platform::Clip*>(&o);
  return clip && clip->child_by_name("word_var");
}

}  // namespace

ITTManager::ITTManager(const ITTStatic::Type& type, int numTries, bool randomize_question,
                       platform::ArrayRef loaded_array)
    : quiz_game_frame(itt_config(type), numTries, type.cards, randomize_question, loaded_array),
      type_var(type),
      num_cards_var(type.cards),
      peek_time_var(type.peek) {}

std::shared_ptr<platform::Clip> ITTManager::card(int i) const {
  return activity_var ? activity_var->child_as<platform::Clip>("C" + std::to_string(i)) : nullptr;
}

std::shared_ptr<platform::DisplayObject> ITTManager::slot(int i) const {
  return activity_var ? activity_var->child_by_name("pic_" + std::to_string(i) + "_var") : nullptr;
}

std::shared_ptr<platform::DisplayObject> ITTManager::copy_at(int i) const {
  return i >= 0 && i < static_cast<int>(display_bag_var.size()) ? display_bag_var[static_cast<size_t>(i)]
                                                                : nullptr;
}

// Compares pointers because the two copies of a pair carry the same name. Gives -1 for a copy that
// is not on the board.
int ITTManager::card_of(const platform::DisplayObject* copy) const {
  for (size_t i = 0; i < display_bag_var.size(); ++i)
    if (display_bag_var[i].get() == copy) return static_cast<int>(i);
  return -1;
}

// Goes by the word, since a copy carries only its name. The first record with that word decides;
// null when there is none.
std::shared_ptr<platform::Sound> ITTManager::get_snd_function(const std::string& word) const {
  for (const auto& entry : loaded_array_var)
    if (auto q = entry.record(); q && word_of(q) == word) return answer_sound(q);
  return nullptr;
}

// ---- Build --------------------------------------------------------------------------------

void ITTManager::build_sequence() {
  init_this_function();
  if (auto path = platform::assets::Registry::shared().sound_path("common_ui.sound_flip")) {
    auto loaded = platform::Sound::load_file(*path);
    if (loaded)
      flip_var = loaded.value();
    else
      platform::trace("It Takes Two: no flip sound (" + loaded.error().text + ")");
  }
  process_data_function();
  ordering_function();
  questioning_function();
  // The first peek runs with the input free: the clip keeps the cards out of
  // reach while Back stays usable.
  if (peek_time_var > 0 && activity_var) activity_var->set_mouse_children(false);
  position_pictures_function();
  if (main::instance) main::instance->stop_loading_function();
}

// Makes two copies per record, which the questions then reuse by hiding and showing them. Old
// copies leave the activity clip first, since nothing could hide them once copies_ is cleared.
void ITTManager::make_display_copies() {
  for (const auto& copy : copies_)
    if (activity_var && copy->parent_ptr() == activity_var.get()) activity_var->remove_child(copy);
  copies_.clear();
  for (const auto& entry : loaded_array_var) {
    auto q = entry.record();
    if (!q) continue;
    auto movieclip = make_copy(q, type_var.movieclip);
    auto text = make_copy(q, type_var.text);
    q->set(kMovieclip, movieclip);
    q->set(kText, text);
    copies_.push_back(movieclip);
    copies_.push_back(text);
  }
}

// The copy is named with the raw word whatever it shows, and compare_options_function tells a pair
// by that name. Casing the name along with the text would stop a picture from matching its word
// box.
std::shared_ptr<platform::DisplayObject> ITTManager::make_copy(const platform::RecordRef& q, Copy kind) {
  std::string word = word_of(q);
  std::shared_ptr<platform::DisplayObject> copy;
  if (kind == Copy::picture) {
    auto pic = q->get(statics::OBJ_PROP_PIC);
    if (pic.object<platform::Bitmap>()) {
      copy = picture_copy(pic, word);
    } else {
      // Placed at its slot's size like any picture, so the pair still plays.
      platform::trace("It Takes Two: no picture for " + word + ", an empty card face in its place");
      auto clip = std::make_shared<platform::Clip>();
      clip->set_name(word);
      clip->add_child(
          std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, 1, 0u), true));
      copy = clip;
    }
  } else {
    // Length is counted in characters, so an accented letter of two UTF-8 bytes counts once. The
    // ox rule applies whatever the limit is.
    bool big = platform::utf8_to_u32(word).size() >= static_cast<size_t>(ITTStatic::BIG_BOX_CHARS) ||
               (type_var.ox_in_big_box && word == "ox");
    auto box = ui_links::create_as<platform::Clip>(big ? "ITT.wordbox1" : "ITT.wordbox2");
    if (!box) box = std::make_shared<platform::Clip>();
    box->goto_and_stop(1);
    if (auto field = box->child_as<platform::TextField>("word_var")) field->set_text(cased(word, kind));
    box->set_name(word);
    copy = box;
  }
  refuse_taps(*copy);
  return copy;
}

// ---- Deal ---------------------------------------------------------------------------------

std::vector<platform::RecordRef> ITTManager::draw_others(const platform::RecordRef& q) const {
  // Starts with the question's own word and grows with each pick, so no word is dealt twice. The
  // search for a partner in compare_options_function depends on a name standing for one pair only.
  std::set<std::string> words = {word_of(q)};
  std::vector<int> all(loaded_array_var.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  std::vector<platform::RecordRef> drawn;
  // The question itself is pair one, so three pairs need two picks. If the second pick finds no
  // new word, the loop stops at k = 2 and two pairs are dealt.
  for (int k = 1; k < pairs_per_question(); ++k) {
    // The first qualifying entry of a shuffle: uniform among those that
    // qualify, and the draw ends when none does.
    platform::RecordRef pick;
    for (int i : main::randomize_array(all)) {
      auto other = loaded_array_var[static_cast<size_t>(i)].record();
      if (other && !words.count(word_of(other))) {
        pick = other;
        break;
      }
    }
    if (!pick) {
      platform::trace("It Takes Two: too few different words for " + std::to_string(pairs_per_question()) +
                      " pairs; dealing " + std::to_string(k));
      break;
    }
    words.insert(word_of(pick));
    drawn.push_back(pick);
  }
  return drawn;
}

void ITTManager::questioning_function() {
  auto q = current_question();
  if (!running() || !activity_var) return;
  if (!q) {
    // No question to deal: an empty board, Back alone.
    for (int i = 0; i < num_cards_var; ++i)
      if (auto c = card(i)) {
        c->goto_and_stop(ITTStatic::CARD_BACK);
        c->set_visible(false);
      }
    return;
  }
  // Every copy hidden, a grey from an earlier reveal cleared.
  for (const auto& copy : copies_) {
    // Copies dealt earlier remain children of activity_var, so alpha 0 is what takes them off the
    // new board.
    copy->set_alpha(0);
    copy->set_color_transform({});
  }
  auto others = draw_others(q);
  // Read once, before any turn has changed the scale; 0 means not read yet. The scale found counts
  // as the face-up one, so a card at -1 gives 1 for its back, and turn_up then runs from 1 to -1.
  if (card_scale_var == 0)
    if (auto first = card(0)) card_scale_var = -first->scale_x();
  display_bag_var.clear();
  pair_bag_var.clear();
  // Adds both copies of a record, so three records give six entries. After the shuffle, entry i
  // belongs to card Ci and slot pic_i_var.
  auto add = [&](const platform::RecordRef& r) {
    for (const auto& key : {kMovieclip, kText})
      if (auto copy = r->get(key).object<platform::DisplayObject>()) display_bag_var.push_back(copy);
  };
  add(q);
  for (const auto& other : others) add(other);
  display_bag_var = main::randomize_array(display_bag_var);
  for (int i = 0; i < num_cards_var; ++i) {
    auto c = card(i);
    if (!c) continue;
    c->goto_and_stop(ITTStatic::CARD_BACK);
    c->set_color_transform({});
    c->set_scale_x(card_scale_var);
    // A card with no copy to hide is out of play for this question.
    bool in_play = i < static_cast<int>(display_bag_var.size());
    c->set_visible(in_play);
    // A listener marks a card as still to be solved. One left on an unused card would make
    // clear_array_function find the question open.
    if (in_play)
      listen_card(c);
    else
      unlisten_card(*c);
  }
  if (current_id_var == 0) prompt(ITTStatic::PROMPT_DELAY, type_var.prompt);
}

void ITTManager::position_pictures_function() {
  if (!running() || !activity_var) return;
  for (size_t i = 0; i < display_bag_var.size(); ++i) {
    auto s = slot(static_cast<int>(i));
    if (!s) continue;
    auto& copy = display_bag_var[i];
    if (is_word_box(*copy)) {
      scale_to_width(*copy, s->width());
    } else {
      copy->set_width(s->width());
      copy->set_height(s->height());
    }
    // Centres the copy on the slot's position, which needs the size set above: a copy 80 wide on a
    // slot at x 200 starts at 160.
    copy->set_position(s->x() - copy->width() / 2, s->y() - copy->height() / 2);
    refuse_taps(*copy);
    if (copy->parent_ptr() != activity_var.get()) activity_var->add_child(copy);
    refuse_taps(*s);
  }
  if (peek_time_var > 0) show_hands_function();
}

// ---- Peek ---------------------------------------------------------------------------------

void ITTManager::show_hands_function() {
  main::allow_click_function(false, "show_hands_function");
  for (size_t i = 0; i < display_bag_var.size(); ++i)
    if (auto c = card(static_cast<int>(i))) turn_up(c, static_cast<int>(i));
  flip_sound_function();
  after(peek_time_var, [this] { close_cards_with_click_function(); });
}

void ITTManager::close_cards_with_click_function() {
  auto& tw = platform::TweenEngine::main();
  for (size_t i = 0; i < display_bag_var.size(); ++i) {
    auto c = card(static_cast<int>(i));
    if (!c) continue;
    c->set_color_transform({});
    tw.to(c, ITTStatic::TURN_SECONDS, {{"scaleX", card_scale_var}, {"frame", ITTStatic::CARD_BACK}});
  }
  // Hidden at once and not after the turn, so no copy stays in view over a card turning its back.
  for (const auto& copy : display_bag_var) copy->set_alpha(0);
  flip_sound_function();
  after(ITTStatic::TURN_SECONDS, [this] {
    main::allow_click_function(true, "close_cards_with_click_function");
    if (activity_var) activity_var->set_mouse_children(true);
  });
}

// ---- Turns --------------------------------------------------------------------------------

void ITTManager::turn_up(const std::shared_ptr<platform::Clip>& c, int i) {
  auto copy = copy_at(i);
  platform::TweenOptions options;
  if (copy) options.on_complete = guard([copy] { copy->set_alpha(1); });
  // Going from card_scale_var to its negative passes through zero width, which looks like a flip.
  // The copy is a separate object above the card, so it appears only when the turn is complete.
  platform::TweenEngine::main().from_to(
      c, ITTStatic::TURN_SECONDS,
      {{"scaleX", card_scale_var}, {"frame", static_cast<double>(c->current_frame())}},
      {{"scaleX", -card_scale_var}, {"frame", ITTStatic::CARD_FACE}}, std::move(options));
}

// Turns the card alone; callers hide its copy themselves. frame_one_after is how long the turning
// frames may run before the card jumps to its back.
void ITTManager::turn_down(const std::shared_ptr<platform::Clip>& c, double frame_one_after) {
  auto& tw = platform::TweenEngine::main();
  tw.to(c, ITTStatic::TURN_SECONDS, {{"scaleX", card_scale_var}, {"frame", ITTStatic::CARD_TURN_DOWN}});
  // Takes the frame over from the turn while the scale turns on.
  tw.to(c, 0, {{"frame", ITTStatic::CARD_BACK}}, {.delay = frame_one_after});
}

// Does nothing for a card that already listens, so one tap is not handled twice. The handler holds
// the clip weakly and so does not keep its own target alive.
void ITTManager::listen_card(const std::shared_ptr<platform::Clip>& c) {
  if (card_listeners_.count(c.get())) return;
  std::weak_ptr<platform::Clip> weak = c;
  card_listeners_[c.get()] = listen(*c, platform::event::click, [this, weak](platform::Event&) {
    if (auto tapped = weak.lock()) on_answer_function(tapped);
  });
}

void ITTManager::unlisten_card(const platform::Clip& c) {
  auto it = card_listeners_.find(&c);
  if (it == card_listeners_.end()) return;
  unlisten(it->second);
  card_listeners_.erase(it);
}

void ITTManager::flip_sound_function() {
  // Its own channel: the feedback voices go on under it.
  if (flip_var && running()) flip_channel_ = flip_var->play();
}

// Takes a tap only on a listening card with a copy, while the pair is not full. Input is locked at
// once; it is freed shortly after a first card but stays locked into the judgement when the pair
// is complete.
void ITTManager::on_answer_function(const std::shared_ptr<platform::Clip>& c) {
  if (!running() || !card_listened(*c)) return;
  int i = -1;
  for (int k = 0; k < num_cards_var; ++k)
    if (card(k) == c) i = k;
  auto copy = copy_at(i);
  if (!copy || pair_bag_var.size() >= static_cast<size_t>(match_num_var)) return;
  main::allow_click_function(false, "on_answer_function");
  pair_bag_var.push_back(copy);
  flip_sound_function();
  turn_up(c, i);
  unlisten_card(*c);
  if (pair_bag_var.size() == static_cast<size_t>(match_num_var))
    after(ITTStatic::JUDGE_AFTER, [this] { compare_options_function(); });
  else
    after(ITTStatic::FIRST_PICK_FREE, [] { main::allow_click_function(true, "on_answer_function"); });
}

// Judges the first two picks by name. A match keeps its cards up, a miss with tries left turns
// them down again, and a miss on the last try turns down the second card and reveals the first
// one's partner.
void ITTManager::compare_options_function() {
  int index = current_index();
  if (pair_bag_var.size() < 2 || index < 0) return;
  auto first = pair_bag_var[0], second = pair_bag_var[1];
  auto vo = get_snd_function(first->name());
  // The cards turned this turn: face up and not greyed by a reveal.
  std::vector<std::shared_ptr<platform::Clip>> turned;
  // Matched cards sit on CARD_MATCHED and revealed ones are grey, so neither kind is marked again
  // here.
  for (size_t i = 0; i < display_bag_var.size(); ++i)
    if (auto c = card(static_cast<int>(i));
        c && c->current_frame() == ITTStatic::CARD_FACE && c->color_transform().is_identity())
      turned.push_back(c);
  auto& tries = tries_bag_var[static_cast<size_t>(index)];
  if (first->name() == second->name()) {
    for (const auto& c : turned) {
      c->goto_and_stop(ITTStatic::CARD_MATCHED);
      unlisten_card(*c);
    }
    ++matched_pairs_var;
    // matched_pairs_var runs on across questions: with three pairs in each, six matches make a
    // score of 2.
    score_var = matched_pairs_var / pairs_per_question();
    // Spends the tries on a match: a later miss in the same question takes 0 to -1 and goes
    // straight to the reveal.
    if (type_var.match_ends_tries) tries = 0;
    clear_array_function();
    correct_voice({}, vo);
    return;
  }
  --tries;
  for (const auto& c : turned) c->goto_and_stop(ITTStatic::CARD_MISSED);
  if (tries > 0) {
    // Listening again marks the cards as open, but on_answer_function refuses taps while the pair
    // is full, until the voice's callback empties pair_bag_var.
    for (const auto& c : turned) listen_card(c);
    std::vector<std::shared_ptr<platform::DisplayObject>> picked = {first, second};
    after(ITTStatic::MISS_TURN_DOWN, [this, turned, picked] {
      for (const auto& copy : picked) copy->set_alpha(0);
      for (const auto& c : turned) {
        turn_down(c, ITTStatic::MISS_BACK_FRAME);
        flip_sound_function();
      }
    });
    try_again_voice([this] { clear_array_function(); });
    return;
  }
  // The first card stays up as half of the answer. The second belongs to another word, so it
  // listens again and remains in play.
  int a = card_of(first.get()), b = card_of(second.get());
  second->set_color_transform({});
  auto second_card = card(b);
  if (second_card) listen_card(second_card);
  after(ITTStatic::LAST_MISS_TURN_DOWN, [this, second, second_card] {
    second->set_alpha(0);
    if (second_card) turn_down(second_card, ITTStatic::TURN_SECONDS);
    flip_sound_function();
  });
  // Looks for the other copy with the first one's name; a is left out because it would match
  // itself.
  int partner = -1;
  for (size_t j = 0; j < display_bag_var.size(); ++j)
    if (static_cast<int>(j) != a && display_bag_var[j]->name() == first->name())
      partner = static_cast<int>(j);
  no_chance_voice([this, a, partner] { reval_answer_function(a, partner); }, true);
}

// After the partner turns up, the shake, the word and the end of the turn run on separate timers
// started together, so only their delays set the order.
void ITTManager::reval_answer_function(int first, int partner) {
  auto first_card = card(first), partner_card = card(partner);
  auto first_copy = copy_at(first), partner_copy = copy_at(partner);
  auto vo = first_copy ? get_snd_function(first_copy->name()) : nullptr;
  if (partner_card) {
    unlisten_card(*partner_card);
    turn_up(partner_card, partner);
  }
  flip_sound_function();
  after(ITTStatic::REVEAL_SHAKE, [this, first_card, partner_card, first_copy, partner_copy] {
    if (partner_copy) partner_copy->set_alpha(1);
    shake_answer_function({first_card, partner_card, first_copy, partner_copy});
  });
  after(ITTStatic::REVEAL_WORD, [vo] {
    // Over the ping, not instead of it.
    if (vo) main::sound_channel_var = vo->play();
  });
  after(ITTStatic::REVEAL_END, [this] { clear_array_function(); });
}

void ITTManager::shake_answer_function(const std::vector<std::shared_ptr<platform::DisplayObject>>& items) {
  for (const auto& item : items) {
    if (!item) continue;
    if (auto* c = dynamic_cast<platform::Clip*>(item.get())) unlisten_card(*c);
    shakeTween(item, ITTStatic::SHAKE_TIMES);
    // Back in place: greyed, a clip with frames on its face.
    after((ITTStatic::SHAKE_TIMES + 2) * ITTStatic::SHAKE_STEP, [item] {
      // The grey also marks the card as revealed: compare_options_function passes over tinted
      // cards even though they sit on CARD_FACE.
      item->set_color_transform(tint_color());
      if (auto* c = dynamic_cast<platform::Clip*>(item.get()); c && c->total_frames() > 1)
        c->goto_and_stop(ITTStatic::CARD_FACE);
    });
  }
}

// Empties the pair so new picks are accepted, then checks later whether a card still listens. If
// none does, the question is over and Next or Replay comes on; input is freed END_FREE after the
// check in either case.
void ITTManager::clear_array_function() {
  pair_bag_var.clear();
  after(ITTStatic::END_CHECK, [this] {
    bool open = false;
    for (int i = 0; i < num_cards_var; ++i)
      if (auto c = card(i); c && card_listened(*c)) open = true;
    if (!open) toggle_procedure_function();
    after(ITTStatic::END_FREE, [] { main::allow_click_function(true, "clear_array_function"); });
  });
}

// ---- Buttons ------------------------------------------------------------------------------

void ITTManager::toggle_procedure_function() {
  // With five records, id 4 is the last and brings Replay, while ids 0 to 3 bring Next.
  bool last = current_id_var >= static_cast<int>(loaded_array_var.size()) - 1;
  enable_button_function(btn_next_var, !last);
  enable_button_function(btn_replay_var, last);
}

void ITTManager::on_next() {
  enable_button_function(btn_next_var, false);
  ++current_id_var;
  questioning_function();
  position_pictures_function();
}

void ITTManager::on_replay() {
  enable_button_function(btn_replay_var, false);
  current_id_var = 0;
  // The score is worked out from matched_pairs_var, so both must go back to zero together.
  score_var = 0;
  matched_pairs_var = 0;
  process_data_function();
  ordering_function();
  questioning_function();
  position_pictures_function();
}

// ---- Teardown -----------------------------------------------------------------------------

void ITTManager::remove_this_function() {
  // Copies and listeners are let go before the base teardown runs, and the lists are emptied after
  // it. Flips play on a channel of their own, which is why it is stopped here.
  for (const auto& copy : display_bag_var)
    if (activity_var && copy->parent_ptr() == activity_var.get()) activity_var->remove_child(copy);
  for (auto& [c, id] : card_listeners_) unlisten(id);
  card_listeners_.clear();
  if (flip_channel_) flip_channel_->stop();
  quiz_game_frame::remove_this_function();
  display_bag_var.clear();
  pair_bag_var.clear();
  copies_.clear();
}

}  // namespace lendora
