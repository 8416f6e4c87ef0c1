/*
 * Runs a tilt game in which a ball is rolled into one of two holes, hole 0 matching the ball's
 * question and hole 1 showing another. StartNextRun lays out a round, accelerometer readings set
 * the acceleration, and Update moves the ball until Capture takes it. The result then follows
 * through a chain of animation and sound callbacks, ending in SecondTry, StartNextRun or EndGame.
 * currentWordIndex, holeIndex and numOfTrieds carry the state between those callbacks, so each
 * must be set before the step that reads it.
 */
#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager0.h"

#include "app/misc_package/statics.h"

namespace lendora {

namespace {
// Two questions are the least a round can use, one for the right hole and one for the wrong.
// Update divides by the frame rate, so fps must not reach zero.
arcade_game_values gcg_values() {
  arcade_game_values v;
  v.word_limit_cap = GCGGlobal::MAX_WORD_IN_A_GAME;
  v.fewest = 2;
  v.fps_floor_below = 1;
  v.fps_floor_value = 1;
  return v;
}
}  // namespace

// The plain game shows pictures on both ball and holes and allows two tries per question.
GCGManager0::GCGManager0() : GCGManager0(Kind::picture, Kind::picture, 2) {}

GCGManager0::GCGManager0(Kind ball, Kind holes, int tries)
    : arcade_game_frame(gcg_values()), MAX_NUM_OF_TRIEDS(tries), ballKind(ball), holeKind(holes) {}

// The list must not be null, as it is read without a check.
void GCGManager0::take_questions(platform::ArrayRef objArray) {
  // A list of the game's own, in random order.
  objList = platform::make_array();
  for (const platform::Value& q : *objArray) objList->push_back(q);
  received = static_cast<int>(objList->size());
  // Rounds walk the indices upwards from 0, so this shuffle decides the order of the questions;
  // the caller's list keeps its own.
  GCGGlobal::shuffle_array(objList);
}

void GCGManager0::build_scene() {
  bg = make(GCGGlobal::BGI);
  // An empty container or clip takes the place of missing art, so later code can use bg and mainMC
  // without null checks.
  if (!bg) bg = std::make_shared<platform::Container>();
  mainMC = make_as<platform::Clip>(GCGGlobal::MAIN_MC);
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  // Must be read before bg is stretched below, or it would give the stage height and the scale
  // would come out as 1.
  if (bg->height() > 0) originHeight = static_cast<int>(bg->height());
  mainMC->goto_and_stop(1);
  mainMC->set_scale(static_cast<double>(stageHeight) / originHeight);
  // Uses the width after scaling. A clip 1200 wide on a 1024 stage lands at -88, losing the same
  // amount on both sides.
  mainMC->set_position((stageWidth - mainMC->width()) / 2, 0);
  bg->set_width(stageWidth);
  bg->set_height(stageHeight);

  // The limits are in the main clip's own coordinates, like the ball and holes, so its scale needs
  // no correction here.
  if (auto zone = main_child(GCGGlobal::GAME_ZONE)) {
    min_x = zone->x();
    min_y = zone->y();
    max_x = zone->x() + zone->width();
    max_y = zone->y() + zone->height();
  }

  dropSound = library_sound(GCGGlobal::DROP_SOUND);
  jumpSound = library_sound(GCGGlobal::JUMP_SOUND);
  squeakSound = library_sound(GCGGlobal::SQUEAK_SOUND);
  rewardSound = library_sound(GCGGlobal::REWARD_SOUND);
  allDoneSound = library_sound(GCGGlobal::ALL_DONE_SOUND);

  // A row of marks running leftwards from the mouse, one per question received.
  auto mouse = main_child(GCGGlobal::MOUSE);
  for (int i = 0; i < received && mouse; ++i) {
    auto mark = make_as<platform::Clip>(GCGGlobal::REWARD);
    if (!mark) break;
    // The name is how OnWordSoundComplete and the restart find the mark again.
    mark->set_name(GCGGlobal::GetRewardName(i));
    mark->goto_and_stop(1);
    mark->set_position(mouse->x() - mouse->width() - i * (mark->width() * 1.1),
                       mouse->y() - 0.25 * mouse->height());
    mainMC->add_child(mark);
  }

  closeBtn = make_close_control();
}

void GCGManager0::add_scene() {
  // Child order is drawing order: the background goes lowest and the close control stays on top.
  add_child(bg);
  add_child(mainMC);
  add_child(closeBtn);
}

std::shared_ptr<platform::Clip> GCGManager0::main_child(const std::string& name) const {
  return mainMC ? mainMC->child_as<platform::Clip>(name) : nullptr;
}
std::shared_ptr<platform::Clip> GCGManager0::ball() const {
  return main_child(GCGGlobal::CHEESE_BALL);
}
std::shared_ptr<platform::Clip> GCGManager0::hole(int index) const {
  return main_child(GCGGlobal::GetHoleClassName(index));
}

// Puts a question's picture, word or phonics text on a ball or hole. A missing question gives an
// empty value rather than stopping the round.
void GCGManager0::show_on(const std::shared_ptr<platform::Clip>& piece, Kind kind, int question_index) {
  if (!piece) return;
  auto q = question(question_index);
  if (kind == Kind::picture) {
    if (auto holder = child<platform::Container>(*piece, GCGGlobal::PIC_MC)) {
      double w = holder->width(), h = holder->height();
      show_picture(*holder, q ? q->get(statics::OBJ_PROP_PIC) : platform::Value(), w, h, 1);
    }
  } else if (kind == Kind::word) {
    set_text(*piece, GCGGlobal::THE_WORD, text_of(q, statics::OBJ_PROP_WORD));
  } else {
    set_text(*piece, GCGGlobal::THE_WORD_2, text_of(q, statics::OBJ_PROP_PHONICS));
  }
  // Capture hides this part at the end of a round, so it has to be made visible again.
  set_shown(piece, kind, true);
}

// Hides the content alone, not the piece, so the ball's rolling animation can still be seen.
void GCGManager0::set_shown(const std::shared_ptr<platform::Clip>& piece, Kind kind, bool shown) {
  if (!piece) return;
  const std::string& name = kind == Kind::picture ? GCGGlobal::PIC_MC
                            : kind == Kind::word  ? GCGGlobal::THE_WORD
                                                  : GCGGlobal::THE_WORD_2;
  if (auto part = child<platform::DisplayObject>(*piece, name)) part->set_visible(shown);
}

// Steps to the next question before anything else, so a fresh game starts from index -1. With 8
// questions, index 8 ends the game.
void GCGManager0::StartNextRun() {
  ++currentWordIndex;
  if (currentWordIndex >= max_word_in_a_game) {
    EndGame();
    return;
  }
  gameOver = false;
  mainMC->goto_and_stop(1);
  auto b = ball();
  auto o0 = hole(0), o1 = hole(1);
  if (!b || !o0 || !o1) return;
  b->goto_and_stop(GCGGlobal::LABEL_STATIC);
  numOfTrieds = 0;
  v_x = v_y = 0;
  double bw = b->width(), bh = b->height();
  double w0 = o0->width(), h0 = o0->height(), w1 = o1->width(), h1 = o1->height();
  // Positions are centres, so half the ball's size puts it exactly in the lower left corner of the
  // zone.
  b->set_position(min_x + bw / 2, max_y - bh / 2);
  platform::Point ball_at{b->x(), b->y()};
  // The hole's centre is kept half its width inside the limits. With a ball 40 wide and a hole 100
  // wide, the distance asked for from the ball is 20 + 50 = 70.
  auto p0 = draw_point(min_x + w0 / 2, max_x - w0 / 2, min_y + h0 / 2, max_y - h0 / 2,
                       {{ball_at, bw / 2 + w0 / 2}});
  o0->set_position(p0.x, p0.y);
  // opt1 keeps clear of the ball by opt0's size, as the art was made for.
  auto p1 = draw_point(min_x + w1 / 2, max_x - w1 / 2, min_y + h1 / 2, max_y - h1 / 2,
                       {{ball_at, bw / 2 + w0 / 2}, {p0, w1 / 2 + w0 / 2}});
  o1->set_position(p1.x, p1.y);

  distractorIndex =
      draw_other(currentWordIndex, max_word_in_a_game, [this](int i) { return distractor_allowed(i); });
  show_on(b, ballKind, currentWordIndex);
  show_on(o0, holeKind, currentWordIndex);
  show_on(o1, holeKind, distractorIndex);

  play_from(main_child(GCGGlobal::MOUSE), GCGGlobal::LABEL_STATIC);
  // Clears the last round's tilt so it does not push the ball before a new reading arrives.
  accelX = accelY = 0;
  listen_accelerometer([this](const platform::device::Acceleration& a) { UpdateAcceleration(a); });
}

// Scales a reading by the zone's height, so the ball crosses a large or small zone in similar
// time. With stage and art both 600 high and a zone of 400, a.x of 0.5 gives -200. Without a zone
// the acceleration is 0.
void GCGManager0::UpdateAcceleration(const platform::device::Acceleration& a) {
  auto zone = main_child(GCGGlobal::GAME_ZONE);
  double zh = zone ? zone->height() : 0;
  accelX = -a.x * stageHeight / originHeight * zh;
  accelY = a.y * stageHeight / originHeight * zh;
}

void GCGManager0::Update() {
  // Measured before the early return, so the rate is kept up to date while the ball is not free.
  measure_frame_rate();
  if (!ball_free()) return;
  auto b = ball();
  auto o0 = hole(0), o1 = hole(1);
  if (!b || !o0 || !o1) return;
  // Speeds are per second, hence both divisions by fps. At 50 frames a second an acceleration of
  // 200 adds 4 to the speed, and from rest the ball moves 0.08 in that frame.
  v_x += accelX / fps;
  v_y += accelY / fps;
  b->set_x(b->x() + v_x / fps);
  b->set_y(b->y() + v_y / fps);
  double bw = b->width(), bh = b->height();
  // A wall turns the speed round and halves it, so -60 becomes 30. Putting the ball back on the
  // limit keeps the next frame from counting the same hit again.
  if (b->x() < min_x + bw / 2) {
    v_x = -v_x / 2;
    b->set_x(min_x + bw / 2);
  } else if (b->x() > max_x - bw / 2) {
    v_x = -v_x / 2;
    b->set_x(max_x - bw / 2);
  }
  if (b->y() < min_y + bh / 2) {
    v_y = -v_y / 2;
    b->set_y(min_y + bh / 2);
  } else if (b->y() > max_y - bh / 2) {
    v_y = -v_y / 2;
    b->set_y(max_y - bh / 2);
  }
  // opt0's size sets the capture radius of both holes.
  double r = o0->width() - 2 * bw;
  platform::Point at{b->x(), b->y()};
  for (int i = 0; i < 2; ++i) {
    auto h = i == 0 ? o0 : o1;
    // Compares squared distances, which avoids a square root. Hole 0 is tested first, and the
    // return allows one capture per frame.
    if (GetDistanceSq(at, {h->x(), h->y()}) < r * r) {
      Capture(i);
      return;
    }
  }
}

// Stores which hole took the ball, since the result, the Next button and the second try all read
// holeIndex later. The tilt is cut off before the rolling animation starts, and the result waits
// for that animation to end.
void GCGManager0::Capture(int index) {
  holeIndex = index;
  set_shown(hole(index), holeKind, false);
  stop_accelerometer();
  auto b = ball();
  set_shown(b, ballKind, false);
  b->goto_and_play(GCGGlobal::LABEL_ROLL_INTO_HOLE);
  play_chained(dropSound);
  poll_end(b, [this] { OnRollAnimationComplete(); });
}

void GCGManager0::OnRollAnimationComplete() {
  // Frame 2 is the result view. It is selected before the picture, word and buttons are filled in
  // on the main clip.
  mainMC->goto_and_stop(2);
  // The answer text comes back after a wrong hole, and the play again button when the game ends.
  if (auto a = child<platform::DisplayObject>(*mainMC, GCGGlobal::ANSWER_TEXT)) a->set_visible(false);
  if (auto p = main_child(GCGGlobal::BTN_PLAY_AGAIN)) p->set_visible(false);
  auto q = question(currentWordIndex);
  if (auto big = main_child(GCGGlobal::BIG_PIC_MC))
    show_picture(*big, q ? q->get(statics::OBJ_PROP_PIC) : platform::Value(), big->width(), big->height(), 1);
  set_text(*mainMC, GCGGlobal::THE_VOCAB, text_of(q, statics::OBJ_PROP_WORD));
  ShowResult();
}

void GCGManager0::ShowResult() {
  auto next = main_child(GCGGlobal::BTN_NEXT);
  auto mouse = main_child(GCGGlobal::MOUSE);
  if (next) next->goto_and_stop(GCGGlobal::LABEL_STATIC);
  // After the right hole Next stays hidden until the jump sound and the word are over. After the
  // wrong one it appears at once and the miss is counted.
  if (holeIndex == 0) {
    if (next) next->set_visible(false);
    play_from(mouse, GCGGlobal::LABEL_CORRECT);
    auto q = question(currentWordIndex);
    play_chained(jumpSound, [this, q] {
      play_chained(sound_of(q, statics::OBJ_PROP_WHOLEVO), [this] { OnWordSoundComplete(); });
    });
  } else {
    ShowNext(false);
    if (auto a = child<platform::DisplayObject>(*mainMC, GCGGlobal::ANSWER_TEXT)) a->set_visible(true);
    play_from(mouse, GCGGlobal::LABEL_WRONG);
    play_chained(squeakSound);
    ++numOfTrieds;
  }
}

void GCGManager0::OnWordSoundComplete() {
  stop_at(mainMC->child_by_name(GCGGlobal::GetRewardName(currentWordIndex)), GCGGlobal::LABEL_VISIBLE);
  // A word won on the second try scores the same as one won on the first.
  ++score;
  // With 8 questions, index 7 gives 8 < 8, so the last word goes straight to the end without a
  // Next button.
  if (currentWordIndex + 1 < max_word_in_a_game)
    ShowNext(true);
  else
    EndGame();
}

void GCGManager0::ShowNext(bool with_reward_sound) {
  auto next = main_child(GCGGlobal::BTN_NEXT);
  if (next) {
    next->set_visible(true);
    arm(next, [this] { OnNextBtnClick(); });
  }
  if (with_reward_sound) play_chained(rewardSound);
}

void GCGManager0::OnNextBtnClick() {
  auto next = main_child(GCGGlobal::BTN_NEXT);
  if (!next) return;
  next->goto_and_play(GCGGlobal::LABEL_TOUCHED);
  poll_end(next, [this] { OnNextBtnAnimationComplete(); });
}

void GCGManager0::OnNextBtnAnimationComplete() {
  // With two tries, the first miss makes numOfTrieds 1 and the question is played again; the
  // second makes it 2 and the game moves on.
  if (holeIndex == 1 && numOfTrieds < MAX_NUM_OF_TRIEDS)
    SecondTry();
  else
    StartNextRun();
}

// Leaves the holes and their contents where they were and draws a new place for the ball, asking
// for clearance from both holes so it is not captured immediately.
void GCGManager0::SecondTry() {
  play_from(main_child(GCGGlobal::MOUSE), GCGGlobal::LABEL_STATIC);
  listen_accelerometer([this](const platform::device::Acceleration& a) { UpdateAcceleration(a); });
  auto b = ball();
  auto o0 = hole(0), o1 = hole(1);
  if (!b || !o0 || !o1) return;
  double bw = b->width(), w0 = o0->width(), w1 = o1->width(), h1 = o1->height();
  auto p = draw_point(min_x + w1 / 2, max_x - w1 / 2, min_y + h1 / 2, max_y - h1 / 2,
                      {{{o0->x(), o0->y()}, bw / 2 + w0 / 2}, {{o1->x(), o1->y()}, bw / 2 + w0 / 2}});
  b->set_position(p.x, p.y);
  b->goto_and_stop(GCGGlobal::LABEL_STATIC);
  // Brings back the content Capture hid on the hole that took the ball.
  set_shown(hole(holeIndex), holeKind, true);
  set_shown(b, ballKind, true);
  mainMC->goto_and_stop(1);
}

void GCGManager0::EndGame() {
  gameOver = true;
  if (auto again = main_child(GCGGlobal::BTN_PLAY_AGAIN)) {
    again->set_visible(true);
    again->goto_and_play(GCGGlobal::LABEL_STATIC);
    arm(again, [this] { OnPlayCloseBtnClick(); });
  }
  // Half the words are enough for the celebration: 4 of 8 passes and 3 does not. Doubling the
  // score avoids rounding on odd counts, so 5 words need 3.
  if (score * 2 >= max_word_in_a_game) {
    play_from(main_child(GCGGlobal::MOUSE), GCGGlobal::LABEL_ALL_CORRECT);
    play_chained(allDoneSound);
  }
}

void GCGManager0::OnPlayCloseBtnClick() {
  auto again = main_child(GCGGlobal::BTN_PLAY_AGAIN);
  if (!again) return;
  again->goto_and_play(GCGGlobal::LABEL_CLICKON);
  poll_end(again, [this] { OnPlayCloseBtnAnimationComplete(); });
}

void GCGManager0::OnPlayCloseBtnAnimationComplete() {
  // StartNextRun adds one first, so -1 makes the new game begin with question 0. The questions are
  // not shuffled again.
  currentWordIndex = -1;
  score = 0;
  for (int i = 0; i < max_word_in_a_game; ++i)
    stop_at(mainMC->child_by_name(GCGGlobal::GetRewardName(i)), GCGGlobal::LABEL_INVISIBLE);
  StartNextRun();
}

void GCGManager0::release() {
  stop_accelerometer();
  dropSound.reset();
  jumpSound.reset();
  squeakSound.reset();
  rewardSound.reset();
  allDoneSound.reset();
  // An empty list replaces the old one instead of null, so objList can still be read after the
  // clean-up.
  objList = platform::make_array();
  // The background and the close control stay until the launcher removes the game.
  if (mainMC) mainMC->remove_children();
}

}  // namespace lendora
