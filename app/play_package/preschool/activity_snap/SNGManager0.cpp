/*
 * Runs the snap game as a loop of callbacks. StartNextRun picks a matching or non-matching pair,
 * prepare_faces fills the hidden cards, turn_up opens them and OpenSlapWindow starts both the
 * touch listener and the dealer's timer. Whichever finishes first leads to ChildSlap or
 * DealerSlap, and both end in CloseCards, which starts the next run until enough matching runs
 * have been dealt and EndGame takes over. The other types replace only the virtual steps for
 * faces, turning and voice, so scoring and run order stay shared here. Those steps all rely on
 * first_index, second_index and first_card being set before prepare_faces.
 */
#include "app/play_package/preschool/activity_snap/SNGManager0.h"

#include "platform/core/trace.h"
#include "platform/display/stage.h"

namespace lendora {

namespace {
arcade_game_values sng_values() {
  arcade_game_values v;
  // The word limit is the number of matching runs, min(3, n - 1) + 1; with
  // fewer than three objects no non-matching run can be drawn, so none is dealt.
  v.word_limit_cap = SNGGlobal::MAX_SNAP_PER_GAME + 1;
  v.fewest = 3;
  v.motion = false;
  return v;
}
// Characters (UTF-8 code points) of a text.
size_t characters(const std::string& text) {
  // Continuation bytes have 10 as their top bits and are skipped, so each code point counts once.
  // For example, "é" is stored as C3 A9: C3 is counted, A9 is not, and the result is 1.
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
void set_touch_mode(platform::TouchMode mode) {
  if (auto stage = platform::Stage::current()) stage->set_touch_mode(mode);
}
}  // namespace

SNGManager0::SNGManager0() : SNGManager0(0) {}
// The version chooses which set of card clips card() looks up, so it must be fixed before
// build_scene runs.
SNGManager0::SNGManager0(int card_version) : arcade_game_frame(sng_values()), version(card_version) {}
SNGManager0::~SNGManager0() {
  if (timer) timer->stop();
}

void SNGManager0::before_init() {
  set_touch_mode(platform::TouchMode::touch_point);
}

// Returns null when the artwork has no such child; callers test for that and carry on without the
// part.
std::shared_ptr<platform::Clip> SNGManager0::main_part(const std::string& name) const {
  return mainMC ? mainMC->child_as<platform::Clip>(name) : nullptr;
}
std::shared_ptr<platform::Clip> SNGManager0::card(int index) const {
  return main_part(SNGGlobal::GetCardClassName(index, version));
}
std::shared_ptr<platform::DisplayObject> SNGManager0::card_part(const std::shared_ptr<platform::Clip>& c,
                                                                const std::string& name) {
  return c ? c->child_by_name(name) : nullptr;
}

void SNGManager0::build_scene() {
  bg = make(SNGGlobal::BGI);
  if (!bg) bg = std::make_shared<platform::Container>();
  mainMC = make_as<platform::Clip>(SNGGlobal::MAIN_MC);
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  mainMC->goto_and_stop(1);
  // Fitted by the background's own height.
  double design_height = bg->height() > 0 ? bg->height() : 768;
  // The height was read before the background is stretched below; read afterwards, it would always
  // equal the stage height and the scale would be 1. With a 768-high background on a 1536-high
  // stage the scale is 2.
  mainMC->set_scale(stageHeight / design_height);
  mainMC->set_position((stageWidth - mainMC->width()) / 2, 0);
  bg->set_width(stageWidth);
  bg->set_height(stageHeight);

  for (const std::string* name :
       {&SNGGlobal::CLASS_NAME_RESULT_MC, &SNGGlobal::CLASS_NAME_DEALER, &SNGGlobal::CLASS_NAME_PLAYER}) {
    if (auto p = main_part(*name)) {
      p->set_visible(false);
      p->stop();
    }
  }
  for (int v : {0, 1})
    for (int i : {0, 1})
      if (auto c = main_part(SNGGlobal::GetCardClassName(i, v))) {
        // Both card sets are in the artwork, so the unused one has to be hidden or it would show
        // beside the cards in play.
        c->set_visible(v == version);
        if (v == version) c->stop();
      }
  if (auto again = main_part(SNGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) again->set_visible(false);
  if (version == 0)
    if (auto toggle = main_part(SNGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)) toggle->set_visible(false);

  cardAppearSound = library_sound(SNGGlobal::CARD_APPEAR_SOUND);
  cardFlipSound = library_sound(SNGGlobal::CARD_FLIP_SOUND);
  slapSound = library_sound(SNGGlobal::SLAP_SOUND);
  correctSound = library_sound(SNGGlobal::CORRECT_SOUND);
  wrongSound = library_sound(SNGGlobal::WRONG_SOUND);
  closeBtn = make_close_control();
  // Created once with a count of 1 and reused for every run; OpenSlapWindow resets it before each
  // start.
  timer = platform::Timer::create(SNGGlobal::DEALER_WIN_TIME, 1);
  timer->on_complete = guarded([this] { DealerSlap(); });
}

void SNGManager0::add_scene() {
  add_child(bg);
  add_child(mainMC);
  add_child(closeBtn);
  // Any finger lifted anywhere on the game, at any time, clears the count.
  listen(*this, platform::event::touch_end, [this](platform::Event&) { touchCount = 0; });
}

void SNGManager0::Start() {
  currentWordIndex = -1;
  // The last usable index, not a count: with four words in the game it is 3, and the pass ends
  // once matching runs 0 to 3 have been dealt.
  max_snap = max_word_in_a_game - 1;
  for (int i = 0; i <= max_snap; ++i) trace_missing(i);
  StartNextRun();
}

void SNGManager0::trace_missing(int index) const {
  auto q = question(index);
  std::string word = text_of(q, SNGGlobal::OBJ_PROP_WORD);
  // A missing voice ends its wait at once, a missing picture leaves the holder empty.
  if (!sound_of(q, SNGGlobal::OBJ_PROP_VO)) platform::trace("snap: no voice for \"" + word + "\"");
  if (!q || !q->get(SNGGlobal::OBJ_PROP_PIC).is_object())
    platform::trace("snap: no picture for \"" + word + "\"");
}

// ---- dealing -----------------------------------------------------------------------------

void SNGManager0::StartNextRun() {
  if (currentWordIndex >= max_snap) {
    EndGame();
    return;
  }
  double r = platform::Runtime::current().random().next();
  // The chance steers itself. From 0.5, a match lowers it to about 0.29 and a non-match raises it
  // to 0.875; a second non-match in a row gives about 1.53, so any draw below 1 must then match.
  // It is deliberately left unclamped by this code, and a match followed by a non-match returns it
  // to its earlier value.
  if (r < correct_match_chance) {
    isCorrectMatch = true;
    correct_match_chance /= 1.75;
    ++currentWordIndex;
    first_index = second_index = currentWordIndex;
  } else {
    // currentWordIndex does not move here, so non-matching runs never bring the end of the pass
    // closer.
    isCorrectMatch = false;
    correct_match_chance *= 1.75;
    first_index = static_cast<int>(Random(0, max_snap - 1));
    second_index = draw_other(first_index, max_snap);
  }
  // Decides which of the two card clips plays the "first" role in this run. Type 2 puts the word
  // on that card, and type 3 turns it up first.
  first_card = static_cast<int>(Random(0, 1));
  prepare_faces();
  turn_up();
}

// Leaves the holder hidden, so that the picture cannot be seen before show_faces. Old pictures are
// taken off from the end and child 0, the holder's own art, stays.
void SNGManager0::put_picture(const std::shared_ptr<platform::Clip>& c, const platform::Value& pixels) {
  auto holder = std::dynamic_pointer_cast<platform::Container>(card_part(c, SNGGlobal::CLASS_NAME_PICTURE));
  if (!holder) return;
  holder->set_visible(false);
  while (holder->num_children() > 1) holder->remove_child_at(holder->num_children() - 1);
  auto sizer = card_part(card(0), SNGGlobal::CLASS_NAME_PICTURE);
  double w = sizer ? sizer->width() : holder->width(), h = sizer ? sizer->height() : holder->height();
  show_picture(*holder, pixels, w, h, 1);
}

void SNGManager0::set_shown(const std::shared_ptr<platform::Clip>& c, const std::string& name, bool shown) {
  if (auto p = card_part(c, name)) p->set_visible(shown);
}

void SNGManager0::prepare_faces() {
  put_picture(first_card_clip(), question(first_index) ? question(first_index)->get(SNGGlobal::OBJ_PROP_PIC)
                                                       : platform::Value());
  put_picture(second_card_clip(), question(second_index)
                                      ? question(second_index)->get(SNGGlobal::OBJ_PROP_PIC)
                                      : platform::Value());
}

void SNGManager0::show_faces() {
  for (int i : {0, 1}) set_shown(card(i), SNGGlobal::CLASS_NAME_PICTURE, true);
}

void SNGManager0::hide_faces() {
  for (int i : {0, 1}) set_shown(card(i), SNGGlobal::CLASS_NAME_PICTURE, false);
}

// Both cards open together, but only the first one's animation is waited for. Without that clip
// the window opens at once, so the run still goes on.
void SNGManager0::turn_up() {
  for (int i : {0, 1}) play_from(card(i), SNGGlobal::ANIMATION_KEY_NAME_OPEN);
  play(cardAppearSound);
  auto first = first_card_clip();
  if (first)
    poll_end(first, [this] { OpenSlapWindow(); });
  else
    OpenSlapWindow();
}

// Called only after matching runs, where currentWordIndex equals both card indices.
std::shared_ptr<platform::Sound> SNGManager0::snap_voice() const {
  return sound_of(question(currentWordIndex), SNGGlobal::OBJ_PROP_VO);
}

// ---- the slap window ---------------------------------------------------------------------

void SNGManager0::OpenSlapWindow() {
  // Faces are revealed before the listener and timer start, so neither side can act on cards that
  // are still blank.
  show_faces();
  if (!slap_id)
    slap_id = listen(*this, platform::event::touch_begin, [this](platform::Event&) { OnTouchBegin(); });
  timer->reset();
  timer->start();
  play(cardFlipSound);
}

// Counts touches that begin within the window with no finger lifted in between. Two touches, a
// lift and one more touch leave the count at 1, not 3.
void SNGManager0::OnTouchBegin() {
  if (!slap_id) return;
  ++touchCount;
  if (touchCount < 3) return;
  // Removed before the slap is handled, so a fourth finger cannot score the same run again.
  unlisten(slap_id);
  slap_id = 0;
  ChildSlap();
}

void SNGManager0::ChildSlap() {
  // Stops the dealer's wait first; otherwise DealerSlap could still fire during the sounds below
  // and close the run a second time.
  timer->stop();
  auto player = main_part(SNGGlobal::CLASS_NAME_PLAYER);
  if (isCorrectMatch) {
    if (player) {
      player->goto_and_stop(SNGGlobal::ANIMATION_KEY_NAME_RIGHT);
      player->set_visible(true);
    }
    ++score;
    write_player_score();
    // Each step waits for the previous sound: the slap, then the word, and only then the result
    // and the closing cards.
    play_chained(slapSound, [this] {
      if (auto p = main_part(SNGGlobal::CLASS_NAME_PLAYER)) p->set_visible(false);
      play_chained(snap_voice(), [this] {
        show_result(SNGGlobal::ANIMATION_KEY_NAME_PLAYER);
        play(correctSound);
        CloseCards();
      });
    });
  } else {
    if (player) {
      player->goto_and_stop(SNGGlobal::ANIMATION_KEY_NAME_WRONG);
      player->set_visible(true);
    }
    // A wrong slap costs the child nothing but hands the dealer a point, and no word is spoken
    // because the two cards share none.
    ++dealerScore;
    write_dealer_score();
    play_chained(wrongSound, [this] {
      if (auto p = main_part(SNGGlobal::CLASS_NAME_PLAYER)) p->set_visible(false);
      show_result(SNGGlobal::ANIMATION_KEY_NAME_DEALER);
      CloseCards();
    });
  }
}

// Reached when the timer runs out. On a non-matching run that was the right outcome for the child,
// so nobody scores and the cards simply close.
void SNGManager0::DealerSlap() {
  if (slap_id) unlisten(slap_id);
  slap_id = 0;
  if (!isCorrectMatch) {
    CloseCards();
    return;
  }
  auto dealer = main_part(SNGGlobal::CLASS_NAME_DEALER);
  ++dealerScore;
  write_dealer_score();
  play(slapSound);
  auto then = [this] {
    if (auto d = main_part(SNGGlobal::CLASS_NAME_DEALER)) d->set_visible(false);
    play_chained(snap_voice(), [this] {
      show_result(SNGGlobal::ANIMATION_KEY_NAME_DEALER);
      play(wrongSound);
      CloseCards();
    });
  };
  if (!dealer) {
    then();
    return;
  }
  dealer->goto_and_play(1);
  dealer->set_visible(true);
  // The dealer's animation sets the pace here, not the slap sound, which plays alongside it.
  poll_end(dealer, then);
}

void SNGManager0::show_result(const std::string& frame) {
  if (auto result = main_part(SNGGlobal::CLASS_NAME_RESULT_MC)) {
    result->goto_and_stop(frame);
    result->set_visible(true);
  }
}

void SNGManager0::write_scores() {
  write_player_score();
  write_dealer_score();
}

void SNGManager0::write_player_score() {
  set_text(*mainMC, SNGGlobal::CLASS_NAME_PLAYER_TEXT, std::to_string(score));
}

void SNGManager0::write_dealer_score() {
  set_text(*mainMC, SNGGlobal::CLASS_NAME_DEALER_TEXT, std::to_string(dealerScore));
}

// Waits for the first card's closing animation before hiding the result and dealing again, so new
// faces are not loaded into cards that are still closing.
void SNGManager0::CloseCards() {
  hide_faces();
  for (int i : {0, 1}) play_from(card(i), SNGGlobal::ANIMATION_KEY_NAME_CLOSE);
  auto then = [this] {
    if (auto result = main_part(SNGGlobal::CLASS_NAME_RESULT_MC)) result->set_visible(false);
    StartNextRun();
  };
  if (auto first = first_card_clip())
    poll_end(first, then);
  else
    then();
}

// ---- the end of a pass -------------------------------------------------------------------

void SNGManager0::EndGame() {
  if (auto result = main_part(SNGGlobal::CLASS_NAME_RESULT_MC)) {
    result->goto_and_play(dealerScore > score ? SNGGlobal::ANIMATION_KEY_NAME_DEALER_WIN
                                              : SNGGlobal::ANIMATION_KEY_NAME_PLAYER_WIN);
    result->set_visible(true);
  }
  auto again = main_part(SNGGlobal::CLASS_NAME_PLAY_AGAIN_BTN);
  // Without the button there is no way to replay, and the win panel simply stays up.
  if (!again) return;
  again->set_visible(true);
  again->goto_and_play(1);
  arm(again, [this] { OnPlayAgainClick(); });
}

void SNGManager0::OnPlayAgainClick() {
  auto again = main_part(SNGGlobal::CLASS_NAME_PLAY_AGAIN_BTN);
  if (!again) return;
  again->goto_and_play(SNGGlobal::ANIMATION_KEY_NAME_CLICK_ON);
  poll_end(again, [this] { ResetGame(); });
}

// max_snap and the object list are left alone, so a replay deals from the same objects.
void SNGManager0::ResetGame() {
  currentWordIndex = -1;
  correct_match_chance = 0.5;
  score = 0;
  dealerScore = 0;
  write_scores();
  for (const std::string* name : {&SNGGlobal::CLASS_NAME_RESULT_MC, &SNGGlobal::CLASS_NAME_PLAY_AGAIN_BTN})
    if (auto p = main_part(*name)) p->set_visible(false);
  StartNextRun();
}

void SNGManager0::release() {
  set_touch_mode(platform::TouchMode::none);
  // The callback holds a bare this, so it is dropped as well as the timer stopped.
  if (timer) {
    timer->stop();
    timer->on_complete = nullptr;
  }
  slap_id = 0;
  cardAppearSound.reset();
  cardFlipSound.reset();
  slapSound.reset();
  correctSound.reset();
  wrongSound.reset();
  // The background and the close control stay until the launcher removes the game.
  if (mainMC) mainMC->remove_children();
}

// ---- type 2: word against picture --------------------------------------------------------

void SNGManager1::prepare_faces() {
  // The first card carries the word of one object and the second the picture of another; on a
  // matching run both indices are equal.
  auto first_q = question(first_index), second_q = question(second_index);
  std::string word = text_of(first_q, SNGGlobal::OBJ_PROP_WORD);
  // Words of one or two characters use the big field: "at" does, "cat" does not. hide_faces relies
  // on this choice, so it must run before the next run picks a field again.
  class_word_name = characters(word) <= 2 ? SNGGlobal::CLASS_NAME_WORD_BIG : SNGGlobal::CLASS_NAME_WORD;
  for (int i : {0, 1}) set_shown(card(i), class_word_name, false);
  // The first role can move to the other card between runs, so a picture left there from an
  // earlier run must not show behind the word.
  set_shown(first_card_clip(), SNGGlobal::CLASS_NAME_PICTURE, false);
  if (auto first = first_card_clip()) set_text(*first, class_word_name, word);
  put_picture(second_card_clip(), second_q ? second_q->get(SNGGlobal::OBJ_PROP_PIC) : platform::Value());
}

void SNGManager1::show_faces() {
  set_shown(first_card_clip(), class_word_name, true);
  set_shown(second_card_clip(), SNGGlobal::CLASS_NAME_PICTURE, true);
}

void SNGManager1::hide_faces() {
  set_shown(first_card_clip(), class_word_name, false);
  set_shown(second_card_clip(), SNGGlobal::CLASS_NAME_PICTURE, false);
}

}  // namespace lendora
