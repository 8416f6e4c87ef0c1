/*
 * Plays one question after another as a small state machine that Update steps: the box falls from
 * the chute, slides along the beam with the device's tilt, falls off an end and is judged by its
 * side. StartNextRun sets up the question and both bins, and Judge chains sounds whose end
 * callbacks lead to the next run. The four types share this code and branch on type_ or phonics().
 * The box moves in mainMC's coordinates, and velocity is a distance per frame, not per second.
 */
#include "app/play_package/preschool/activity_seesawsorter/SSGManager0.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/trace.h"

namespace lendora {

namespace {
arcade_game_values ssg_values(int type) {
  arcade_game_values v;
  v.fewest = 2;
  if (type == 4) {
    v.word_limit_cap = SSGGlobal::MAX_WORD_IN_A_GAME;
    // Type 4 skips frames below 1 and counts below 10 as 10 (Update).
    v.fps_floor_below = 0;
    v.fps_floor_value = 0;
  } else {
    // Every question given is played.
    v.word_limit_cap = 1 << 20;
    v.fps_floor_below = 10;
    v.fps_floor_value = 24;
  }
  return v;
}
double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}
}  // namespace

// The box and the reward column fall back to empty objects when the library has no such piece, so
// later code can use box without a null check.
SSGManager0::SSGManager0(int type) : arcade_game_frame(ssg_values(type)), type_(type) {
  box = make_as<platform::Clip>(SSGGlobal::THE_BOX);
  if (!box) box = std::make_shared<platform::Clip>();
  rewardZone = make(SSGGlobal::REWARD_ZONE);
  if (!rewardZone) rewardZone = std::make_shared<platform::Container>();
  rewardZone->set_name(SSGGlobal::CLASS_NAME_REWARD_ZONE);
}

void SSGManager0::before_init() {
  lastFrameSoundPos = 0;
}

void SSGManager0::take_questions(platform::ArrayRef objArray) {
  // The full count, which may exceed the number of questions played; build_scene makes one reward
  // mark for each.
  received = static_cast<int>(objArray->size());
  objList = platform::make_array();
  if (phonics()) {
    SSGGlobal::shuffle_array(objArray);
    for (const platform::Value& q : *objArray) objList->push_back(q);
    return;
  }
  // Each in turn goes anywhere from the front to the back.
  for (const platform::Value& q : *objArray) {
    // An index equal to the size appends, so the first question, with the list still empty, goes
    // in at 0.
    auto at = static_cast<long>(Random(0, static_cast<double>(objList->size())));
    objList->insert(objList->begin() + at, q);
  }
}

std::shared_ptr<platform::Clip> SSGManager0::main_child(const std::string& name) const {
  return mainMC ? mainMC->child_as<platform::Clip>(name) : nullptr;
}

std::shared_ptr<platform::Clip> SSGManager0::bin(int index) const {
  return main_child(SSGGlobal::GetBoxName(index));
}

// The field sits inside the screen panel, so either may be missing; callers have to check for
// null.
std::shared_ptr<platform::TextField> SSGManager0::answer_text() const {
  auto panel = main_child(SSGGlobal::CLASS_NAME_SCREEN);
  return panel ? child<platform::TextField>(*panel, SSGGlobal::CLASS_NAME_ANSWER_TEXT) : nullptr;
}

void SSGManager0::show_answer_text(bool shown) {
  if (auto text = answer_text()) text->set_visible(shown);
}

void SSGManager0::build_scene() {
  GRAVITY = stageHeight / 2.0;
  BGI = make(SSGGlobal::BGI);
  if (!BGI) BGI = std::make_shared<platform::Container>();
  mainMC = make_as<platform::Clip>(SSGGlobal::MAIN_MC);
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  mainMC->goto_and_stop(1);
  double natural = mainMC->height() > 0 ? mainMC->height() : stageHeight;
  mainMC->set_scale(stageHeight / natural);
  // The width is read after scaling, so the centring uses the size actually shown.
  mainMC->set_position((stageWidth - mainMC->width()) / 2, 0);

  // What the type does not use is hidden.
  auto hide = [](const std::shared_ptr<platform::DisplayObject>& o) {
    if (o) o->set_visible(false);
  };
  auto word_of =
      [](const std::shared_ptr<platform::Clip>& piece) -> std::shared_ptr<platform::DisplayObject> {
    return piece ? piece->child_by_name(SSGGlobal::CLASS_NAME_WORD) : nullptr;
  };
  if (phonics()) {
    hide(word_of(box));
    show_answer_text(false);
  } else {
    hide(main_child(SSGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE));
    hide(main_child(SSGGlobal::CLASS_NAME_SCREEN));
    if (type_ != 2) hide(word_of(box));
    if (type_ != 3) {
      hide(word_of(bin(1)));
      hide(word_of(bin(2)));
    }
    if (auto speaker = box->child_by_name(SSGGlobal::CLASS_NAME_SPEAKER_BTN)) speaker->set_visible(false);
    for (int i : {1, 2})
      if (auto b = bin(i)) hide(b->child_by_name(SSGGlobal::CLASS_NAME_MOUTH_IMG));
  }
  hide(main_child(SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN));
  if (phonics()) {
    if (auto toggle = main_child(SSGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)) {
      on_press(*toggle, [this] { OnShowWordClick(); });
      toggle->goto_and_stop(2);
    }
    // Frame 2 of the toggle goes with hidden words and frame 1 with shown ones. Flag and frame
    // have to change together, as OnShowWordClick does.
    is_word_hiding = true;
    if (auto speaker = box->child_by_name(SSGGlobal::CLASS_NAME_SPEAKER_BTN))
      on_press(*speaker, [this] { OnSpeakerBtnClick(); });
    if (auto holder = box->child_by_name(SSGGlobal::CLASS_NAME_PICTURE))
      on_press(*holder, [this] { OnSpeakerBtnClick(); });
  }

  // A column laid out for 10 marks, filled from its top.
  auto zone = std::dynamic_pointer_cast<platform::Container>(rewardZone);
  // With a zone 500 high and marks 40 high, the first mark stands at (500 - 400) / 2 = 50 and the
  // next at 90. Judge and OnPlayAgBtnClick find the marks again by the names given here.
  for (int i = 0; i < received && zone; ++i) {
    auto mark = make_as<platform::Clip>(SSGGlobal::REWARD);
    if (!mark) break;
    mark->goto_and_stop(1);
    mark->set_position((zone->width() - mark->width()) * 0.5,
                       0.5 * (zone->height() - 10 * mark->height()) + i * mark->height());
    mark->set_name(SSGGlobal::GetRewardName(i));
    zone->add_child(mark);
  }

  // The box goes directly above the seesaw in drawing order, so pieces drawn over the seesaw also
  // cover the box.
  if (auto seesaw = main_child(SSGGlobal::CLASS_NAME_SEESAW))
    mainMC->add_child_at(box, mainMC->child_index(seesaw.get()) + 1);
  else
    mainMC->add_child(box);
  status = SSGGlobal::STATUS_STATIC;

  // The background's own height has to be read before it is stretched below, because the reward
  // column is scaled by the same ratio.
  double bg_natural = BGI->height() > 0 ? BGI->height() : stageHeight;
  rewardZone->set_scale(stageHeight / bg_natural);
  rewardZone->set_position(stageWidth - rewardZone->width() - 10, stageHeight * 0.1);
  BGI->set_width(stageWidth);
  BGI->set_height(stageHeight);

  wrongSound = library_sound(SSGGlobal::WRONG_SOUND);
  correctSound = library_sound(SSGGlobal::CORRECT_SOUND);
  tiltSound = library_sound(SSGGlobal::TILT_SOUND);
  thudSound = library_sound(SSGGlobal::THUD_SOUND);
  dropSound = library_sound(SSGGlobal::DROP_SOUND);
  closeBtn = make_close_control();
  if (phonics()) closeBtn->set_name("backBtn");
}

void SSGManager0::add_scene() {
  // Later children are drawn over earlier ones: the background has to come first, and the close
  // control stays on top.
  add_child(BGI);
  add_child(mainMC);
  add_child(rewardZone);
  add_child(closeBtn);
}

void SSGManager0::Start() {
  score = 0;
  // StartNextRun counts up before it reads a question, so -1 makes the first one 0.
  currentWordIndex = -1;
  StartNextRun();
}

platform::Rect SSGManager0::box_picture_size() const {
  // The holder's first child is its own art, which always stays.
  auto holder = box->child_as<platform::Container>(SSGGlobal::CLASS_NAME_PICTURE);
  // Child 0 is measured rather than the holder, whose own size would take in a picture already
  // shown. Without a holder the size is zero.
  if (!holder || holder->num_children() == 0) return {};
  auto art = holder->child_at(0);
  return {0, 0, art->width(), art->height()};
}

void SSGManager0::fill_bin(int index, int question_index) {
  auto b = bin(index);
  if (!b) return;
  auto q = question(question_index);
  if (type_ == 1 || type_ == 2) {
    if (auto holder = b->child_as<platform::Container>(SSGGlobal::CLASS_NAME_PICTURE)) {
      // The size comes from the box's holder, not from the bin's, so both bins get pictures of one
      // size.
      auto size = box_picture_size();
      show_picture(*holder, q ? q->get(SSGGlobal::OBJ_PROP_PIC) : platform::Value(), size.width, size.height,
                   1);
    }
    return;
  }
  std::string text = text_of(q, phonics() ? SSGGlobal::OBJ_PROP_PHONICS : SSGGlobal::OBJ_PROP_WORD);
  set_text(*b, SSGGlobal::CLASS_NAME_TEXT, text);
  if (!phonics()) return;
  auto mouth = b->child_as<platform::Clip>(SSGGlobal::CLASS_NAME_MOUTH_IMG);
  if (!mouth) return;
  // Frame 0 means that the label has no mouth picture; the clip is then hidden and keeps its
  // frame.
  int frame = mouth_frame(text);
  mouth->set_visible(frame != 0);
  if (frame != 0) mouth->goto_and_stop(frame);
}

// Entered from Start, from the end of a sound chain, from the pause timer and after play again.
// Each caller leaves currentWordIndex at the question just finished, or at -1 for a new game.
void SSGManager0::StartNextRun() {
  if (phonics() && is_word_hiding) show_answer_text(false);
  ++currentWordIndex;
  // With a limit of 8, indexes 0 to 7 are played; reaching 8 ends the game and brings up the play
  // again button.
  in_run = currentWordIndex < max_word_in_a_game;
  if (in_run) {
    auto q = question(currentWordIndex);
    if (phonics())
      trace_missing_keys(q, {SSGGlobal::OBJ_PROP_PIC, SSGGlobal::OBJ_PROP_WORD, SSGGlobal::OBJ_PROP_VO,
                             SSGGlobal::OBJ_PROP_PHONICS});
    else
      trace_missing_keys(
          q, {type_ == 2 ? SSGGlobal::OBJ_PROP_WORD : SSGGlobal::OBJ_PROP_PIC,
              type_ == 3 ? SSGGlobal::OBJ_PROP_WORD : SSGGlobal::OBJ_PROP_PIC, SSGGlobal::OBJ_PROP_VO});
    if (phonics()) {
      // Cleared for each run, or the box would slide before this question's word had been spoken.
      isStartSoundEnd = false;
      if (auto text = answer_text()) text->set_text(text_of(q, SSGGlobal::OBJ_PROP_WORD));
    }
    // Takes the chute's x and y as its top left corner and puts the box's origin in its middle.
    // Update later tells left from right by this same middle.
    if (auto chute = main_child(SSGGlobal::CLASS_NAME_PROD_EXP))
      box->set_position(chute->x() + chute->width() / 2, chute->y() + chute->height() / 2);
    status = SSGGlobal::STATUS_DROP_DOWN;
    stop_at(main_child(SSGGlobal::CLASS_NAME_INDICATOR), SSGGlobal::ANIMATION_KEY_NAME_STATIC);

    if (type_ == 2) {
      if (auto holder = box->child_as<platform::Container>(SSGGlobal::CLASS_NAME_PICTURE))
        while (holder->num_children() > 1) holder->remove_child_at(holder->num_children() - 1);
      set_text(*box, SSGGlobal::CLASS_NAME_TEXT, text_of(q, SSGGlobal::OBJ_PROP_WORD));
    } else if (auto holder = box->child_as<platform::Container>(SSGGlobal::CLASS_NAME_PICTURE)) {
      auto size = box_picture_size();
      show_picture(*holder, q ? q->get(SSGGlobal::OBJ_PROP_PIC) : platform::Value(), size.width, size.height,
                   1);
    }
    if (phonics())
      if (auto speaker = box->child_by_name(SSGGlobal::CLASS_NAME_SPEAKER_BTN)) speaker->set_visible(true);

    // The matching side is drawn anew for each run and kept for Judge; the other bin gets a
    // different question's item.
    correctBlueBoxIndex = static_cast<int>(Random(1, 2));
    int other_bin = correctBlueBoxIndex == 1 ? 2 : 1;
    int other = draw_other(currentWordIndex, max_word_in_a_game);
    fill_bin(correctBlueBoxIndex, currentWordIndex);
    fill_bin(other_bin, other);
  } else {
    if (auto again = main_child(SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) {
      arm(again, [this] { OnPlayAgBtnClick(); });
      again->goto_and_play(SSGGlobal::ANIMATION_KEY_NAME_STATIC);
      again->set_visible(true);
    }
    if (phonics()) {
      // A new game starts with the word hidden, whatever the player chose in the last one.
      is_word_hiding = true;
      stop_at(main_child(SSGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE), "2");
      show_answer_text(false);
    }
  }
  // Only type 4 levels the beam here; in the other types beam and box keep their last tilt until
  // the next slide.
  if (phonics()) {
    if (auto seesaw = main_child(SSGGlobal::CLASS_NAME_SEESAW)) seesaw->set_rotation(0);
    box->set_rotation(0);
  }
}

// An x of 0.5 gives -30 degrees. An x of -1 gives 90, which is cut to 45, so the beam never stands
// steeper than that.
void SSGManager0::UpdateAcceleration(const platform::device::Acceleration& a) {
  // Beyond 1 g the angle is no number: the push is 0 meanwhile and the
  // seesaw shows the last defined angle.
  angle = -std::asin(a.x) * 180 / std::numbers::pi;
  if (!std::isnan(angle)) {
    angle = std::clamp(angle, -45.0, 45.0);
    drawnAngle = angle;
  }
}

void SSGManager0::Update() {
  // Has to be asked before measure_frame_rate, which makes this frame a measured one.
  bool first_frame = !frame_measured();
  measure_frame_rate();
  if (phonics()) {
    // A frame more than a second after the last one moves nothing, nor does
    // the first, which has no frame before it.
    if (first_frame || fps < 1) return;
    // Limits the step of a slow frame: at 4 frames a second the box moves as it would at 10,
    // instead of jumping far in one go.
    if (fps < 10) fps = 10;
  }
  double F = fps;
  auto seesaw = main_child(SSGGlobal::CLASS_NAME_SEESAW);
  auto chute = main_child(SSGGlobal::CLASS_NAME_PROD_EXP);
  if (!seesaw || !chute) return;
  if (status == SSGGlobal::STATUS_DROP_DOWN) {
    // Dividing by F twice turns an acceleration per second into one per frame. With GRAVITY 300
    // and F 30, velocity grows by 300 / 30 / 30, about 0.33, each frame.
    acceleration = GRAVITY / F;
    velocity += acceleration / F;
    box->set_y(box->y() + velocity);
    if (box->hit_test_object(*seesaw)) {
      play_chained(thudSound);
      // The box snaps to the seesaw's origin, and distance is counted from there, so each slide
      // starts at rest in the middle.
      box->set_position(seesaw->x(), seesaw->y());
      status = SSGGlobal::STATUS_SLIDE;
      velocity = 0;
      distance = 0;
      listen_accelerometer([this](const platform::device::Acceleration& a) { UpdateAcceleration(a); });
      // In type 4 the box now rests on the beam: the slide branch is not entered until the word's
      // end callback sets isStartSoundEnd.
      if (phonics()) {
        // The thud plays on under the word.
        play_chained(sound_of(question(currentWordIndex), SSGGlobal::OBJ_PROP_VO),
                     [this] { isStartSoundEnd = true; });
      }
    }
  } else if (status == SSGGlobal::STATUS_SLIDE && (!phonics() || isStartSoundEnd)) {
    // A positive angle pushes right and a negative one left. At 30 degrees the sine is 0.5, so
    // half of GRAVITY acts along the beam.
    acceleration = GRAVITY * std::sin(radians(angle)) / F;
    if (std::isnan(acceleration)) acceleration = 0;
    velocity += acceleration / F;
    // Friction takes about a third of the velocity per second: at 30 frames a second, a velocity
    // of 9 loses 0.1 in a frame.
    velocity -= velocity / 3 / F;
    if (std::isnan(velocity)) velocity = 0;
    distance += velocity;
    int position = sc ? static_cast<int>(sc->position()) : 0;
    // A position unchanged since the last frame means that no sound is running. Without that test
    // the tilt sound would start afresh on every fast frame.
    if (std::fabs(velocity) > 0.002 * stageHeight && position == lastFrameSoundPos) play_chained(tiltSound);
    double beam = seesaw->width();
    // With a beam of 400 and a box 60 wide, the box falls once it is more than 200 from the
    // middle. Between 170 and 200 it still lies partly on the beam, and a pull back towards the
    // middle stops it.
    if (std::fabs(distance) > beam / 2) {
      velocity = 0;
      status = SSGGlobal::STATUS_INTO_BOX;
      if (sc) sc->stop();
      play_chained(dropSound);
    } else if (std::fabs(distance) > (beam - box->width()) / 2 && velocity * acceleration < 0) {
      velocity = 0;  // stops dead against the pull, then slides back
    }
    // drawnAngle is used because angle may be no number. A distance of 100 at 30 degrees puts the
    // box 86.6 across and 50 down. This also runs on the frame that ends the slide, so the fall
    // starts at the beam's end.
    box->set_position(distance * std::cos(radians(drawnAngle)) + seesaw->x(),
                      distance * std::sin(radians(drawnAngle)) + seesaw->y());
    seesaw->set_rotation(drawnAngle);
    box->set_rotation(drawnAngle);
  } else if (status == SSGGlobal::STATUS_INTO_BOX) {
    acceleration = GRAVITY / F;
    velocity += acceleration / F;
    box->set_y(box->y() + velocity);
    // Only y changes during the fall, so the side was settled when the box left the beam.
    int side =
        box->x() < chute->x() + chute->width() / 2 ? SSGGlobal::INDEX_BOX_LEFT : SSGGlobal::INDEX_BOX_RIGHT;
    // The left bin alone sets the landing line for both sides.
    auto left = bin(SSGGlobal::INDEX_BOX_LEFT);
    if (left) {
      double box_y = mainMC->local_to_global({box->x(), box->y()}).y;
      // The box has to pass the bin's bottom by its own height: at scale 1, a bin at 500 and 100
      // high with a box 50 high gives 650.
      double line = mainMC->local_to_global({0, left->y()}).y + left->height() + box->height();
      if (box_y > line) {
        // Set before Judge, so a landing is judged once and a run started from there keeps its own
        // status.
        status = SSGGlobal::STATUS_STATIC;
        Judge(side);
      }
    }
  }
  if (sc) lastFrameSoundPos = static_cast<int>(sc->position());
}

void SSGManager0::Judge(int side) {
  auto q = question(currentWordIndex);
  auto indicator = main_child(SSGGlobal::CLASS_NAME_INDICATOR);
  auto voice = sound_of(q, SSGGlobal::OBJ_PROP_VO);
  if (side == correctBlueBoxIndex) {
    // voice is captured by value, as the callbacks run on after Judge's locals are gone. A right
    // answer speaks the word in every type, a wrong one only in type 4.
    play_chained(correctSound, [this, voice] {
      play_chained(voice, [this] {
        if (phonics())
          NextRunAfterPause();
        else
          StartNextRun();
      });
    });
    stop_at(indicator, SSGGlobal::ANIMATION_KEY_NAME_CORRECT);
    auto zone = std::dynamic_pointer_cast<platform::Container>(rewardZone);
    // Type 4 marks the question's own place, the others fill the column without gaps. For right,
    // wrong, right, type 4 lights marks 0 and 2, the others 0 and 1. The score is therefore raised
    // only after the mark is chosen.
    int mark = phonics() ? currentWordIndex : score;
    if (zone) stop_at(zone->child_by_name(SSGGlobal::GetRewardName(mark)), "2");
    ++score;
  } else {
    play_chained(wrongSound, [this, voice] {
      if (phonics())
        play_chained(voice, [this] { NextRunAfterPause(); });
      else
        StartNextRun();
    });
    stop_at(indicator, SSGGlobal::ANIMATION_KEY_NAME_WRONG);
  }
  if (phonics()) {
    // The positions fit because StartNextRun put this same word into the field.
    if (auto text = answer_text()) {
      text->set_visible(true);
      SSGGlobal::HighlightPhonics(*text, text_of(q, SSGGlobal::OBJ_PROP_PHONICS),
                                  text_of(q, SSGGlobal::OBJ_PROP_WORD));
    }
  }
}

// Leaves the coloured word on show for one second before the next question.
void SSGManager0::NextRunAfterPause() {
  wordTimer = platform::Timer::create(1000, 1);
  auto tick = guarded([this] {
    wordTimer.reset();
    if (is_word_hiding) show_answer_text(false);
    StartNextRun();
  });
  wordTimer->on_tick = [tick](int) { tick(); };
  wordTimer->start();
}

void SSGManager0::OnPlayAgBtnClick() {
  auto again = main_child(SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN);
  score = 0;
  if (again) again->goto_and_play(SSGGlobal::ANIMATION_KEY_NAME_CLICK_ON);
  auto zone = std::dynamic_pointer_cast<platform::Container>(rewardZone);
  int marks = phonics() ? max_word_in_a_game : received;
  for (int i = 0; i < marks && zone; ++i) stop_at(zone->child_by_name(SSGGlobal::GetRewardName(i)), "1");
  // With a button, the new game waits for the end of its click animation; without one it starts at
  // once.
  if (!again) return OnPlayAgBtnAnimationComplete();
  poll_end(again, [this] { OnPlayAgBtnAnimationComplete(); });
}

void SSGManager0::OnPlayAgBtnAnimationComplete() {
  if (auto again = main_child(SSGGlobal::CLASS_NAME_PLAY_AGAIN_BTN)) again->set_visible(false);
  // The questions come again in the same order, as the list is not shuffled anew; only the bins
  // are drawn afresh.
  currentWordIndex = -1;
  StartNextRun();
}

void SSGManager0::OnShowWordClick() {
  is_word_hiding = !is_word_hiding;
  stop_at(main_child(SSGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE), is_word_hiding ? "2" : "1");
  // Shown exactly while words are shown, whatever the run's moment.
  show_answer_text(!is_word_hiding);
}

void SSGManager0::OnSpeakerBtnClick() {
  // After the last question currentWordIndex is past the end, so there is no word to speak.
  if (!in_run) return;
  play_free(sound_of(question(currentWordIndex), SSGGlobal::OBJ_PROP_VO));
}

void SSGManager0::release() {
  stop_accelerometer();
  // Stopped so that a pending pause cannot start another run after the release.
  if (wordTimer) wordTimer->stop();
  wordTimer.reset();
  if (auto zone = std::dynamic_pointer_cast<platform::Container>(rewardZone)) zone->remove_children();
  wrongSound.reset();
  correctSound.reset();
  tiltSound.reset();
  thudSound.reset();
  dropSound.reset();
  // The background and the close control stay until the launcher removes the game.
  if (mainMC) remove_child(mainMC.get());
  if (rewardZone) remove_child(rewardZone.get());
}

}  // namespace lendora
