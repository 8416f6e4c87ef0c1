/*
 * Runs a game in which a man falls towards two labelled clouds and is steered by tilting the
 * device onto the one that matches the picture and the spoken word. ShowNextWord() lays out a
 * round, OnWordSoundComplete() drops the man in when the voice ends, and Update() then moves
 * everything by status: falling, correct or wrong, then ending. CheckResult() sets the outcome and
 * starts a chain of sounds whose end sets isSoundEnd, which Update() waits for before the next
 * round. Update() finds the clouds and the man by child index in gameMC, so the order in which
 * they are added matters.
 */
#include "app/play_package/preschool/activity_vevirevuvadu/BCGManager.h"

#include <cmath>

#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGGlobal.h"

namespace lendora {

namespace {
// A round pairs the right word with a different one, hence the fewest of 2. Update() divides by
// fps, which is why a floor matters for it.
arcade_game_values bcg_values() {
  arcade_game_values v;
  v.word_limit_cap = BCGGlobal::MAX_WORD_IN_A_GAME;
  v.fewest = 2;
  v.fps_floor_below = 1;
  v.fps_floor_value = 1;
  return v;
}

std::shared_ptr<platform::Clip> as_clip(const std::shared_ptr<platform::DisplayObject>& o) {
  return std::dynamic_pointer_cast<platform::Clip>(o);
}
}  // namespace

BCGManager::BCGManager() : arcade_game_frame(bcg_values()) {}

void BCGManager::take_questions(platform::ArrayRef objArray) {
  // The very array the launcher handed, shuffled once more in place.
  objList = BCGGlobal::shuffle_array(std::move(objArray));
}

// Supplies both the label on a cloud and the text CheckResult() compares with, so an override
// changes the two together.
std::string BCGManager::cloud_text(int index) const {
  return text_of(question(index), statics::OBJ_PROP_WORD);
}

// This game labels its clouds with the phonics text in place of the word; the side panel still
// shows the word.
std::string BCGManager1::cloud_text(int index) const {
  return text_of(question(index), statics::OBJ_PROP_PHONICS);
}

void BCGManager1::UpdateTitle(const std::string& title) {
  // An empty title leaves the one already shown.
  if (title.empty() || !mainMC || closed()) return;
  set_text(*mainMC, BCGGlobal::TITLE, title);
}

void BCGManager::build_scene() {
  wrongSound = library_sound(BCGGlobal::WRONG_SOUND);
  bounceSound = library_sound(BCGGlobal::BOUNCE_SOUND);
  rewardSound = library_sound(BCGGlobal::REWARD_SOUND);
  fallThroughSound = library_sound(BCGGlobal::FALL_THROUGH_SOUND);

  // The side panel at the right edge, scaled by the screen height.
  mainMC = make_as<platform::Clip>(BCGGlobal::MAIN_MC);
  // Art that cannot be made is replaced by an empty object, here and below, so later code can use
  // the pointer without a check.
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  mainMC->goto_and_stop(1);
  // The panel is scaled to the screen height before its width is used. A panel 768 high on a stage
  // 1536 high is scaled by 2, and its doubled width then sets both its x and the width left for
  // the field.
  if (mainMC->height() > 0) mainMC->set_scale(stageHeight / mainMC->height());
  mainMC->set_position(stageWidth - mainMC->width(), 0);

  // The play field fills the rest; all motion is in its units.
  fieldW = stageWidth - mainMC->width();
  fieldH = stageHeight;
  BGI = make(BCGGlobal::BGI);
  if (!BGI) BGI = std::make_shared<platform::Container>();
  BGI->set_width(fieldW);
  BGI->set_height(fieldH);
  BGI->set_position(0, 0);

  gameMC = make_as<platform::Clip>(BCGGlobal::GAME_MC);
  if (!gameMC) gameMC = std::make_shared<platform::Clip>();

  RZM.Init(max_word_in_a_game, child<platform::Clip>(*mainMC, BCGGlobal::REWARD_ZONE));

  if (auto back = child<platform::DisplayObject>(*mainMC, BCGGlobal::BACK_BTN))
    on_press(*back, [this] { close_game(); });
  auto toggle = child<platform::Clip>(*mainMC, BCGGlobal::SHOW_WORD_TOGGLE);
  if (toggle) {
    // Frame 2 is the one ToggleWord() shows for a hidden word, in step with the text box hidden
    // just below.
    toggle->goto_and_stop(2);
    on_press(*toggle, [this] { ToggleWord(); });
  }
  if (auto box = child<platform::DisplayObject>(*mainMC, BCGGlobal::SHOW_WORD_TEXT_BOX))
    box->set_visible(false);
  auto speaker = child<platform::DisplayObject>(*mainMC, BCGGlobal::SPEAKER_BTN);
  auto holder = child<platform::DisplayObject>(*mainMC, BCGGlobal::PIC_HOLDER);
  if (replays()) {
    if (speaker) on_press(*speaker, [this] { ReplayWord(); });
    if (holder) on_press(*holder, [this] { ReplayWord(); });
  } else if (speaker) {
    speaker->set_visible(false);
  }

  playAgainBtn = make_as<platform::Clip>(PLAY_AGAIN_BTN);
  if (!playAgainBtn) playAgainBtn = std::make_shared<platform::Clip>();
  // A square half the stage height, centred: on a 1024 by 768 stage it is 384 a side and sits at
  // (320, 192).
  double side = stageHeight / 2.0;
  playAgainBtn->set_width(side);
  playAgainBtn->set_height(side);
  playAgainBtn->set_position((stageWidth - side) / 2, (stageHeight - side) / 2);
  arm(playAgainBtn, [this] { OnPlayAgainClick(); });
  playAgainBtn->set_visible(false);

  // One picture per run, hidden, centred in the picture area.
  pictures_.clear();
  auto area = child<platform::Container>(*mainMC, BCGGlobal::PICTURE);
  for (int i = 0; i < max_word_in_a_game; ++i) {
    std::shared_ptr<platform::Bitmap> picture;
    auto q = question(i);
    if (area && q) {
      auto data = q->get(statics::OBJ_PROP_PIC).object<platform::BitmapData>();
      if (q->get(statics::OBJ_PROP_PIC).is_object() && data) {
        picture = std::make_shared<platform::Bitmap>(data, true);
        picture->set_name(text_of(q, statics::OBJ_PROP_WORD));
        picture->set_width(area->width());
        picture->set_height(area->height());
        picture->set_position(-picture->width() / 2, -picture->height() / 2);
        picture->set_visible(false);
        area->add_child(picture);
      }
    }
    // A null is stored when a question has no picture, so that pictures_ keeps one slot per
    // question and currentWordIndex can index it directly.
    pictures_.push_back(picture);
  }
}

void BCGManager::add_scene() {
  add_child(BGI);
  add_child(mainMC);
  add_child(gameMC);
  add_child(playAgainBtn);
}

void BCGManager::ShowNextWord() {
  // The index moves first, so a run starts from -1 and its first round is 0. After the last round
  // it equals max_word_in_a_game, which ReplayWord() treats as no current word.
  ++currentWordIndex;
  if (currentWordIndex >= max_word_in_a_game) {
    ShowEnd();
    return;
  }
  // Holds Update() back until the man has been added. Child 0 of gameMC survives the clearing
  // below, which leaves indices 1 and 2 for the clouds and 3 for the man.
  isStartSoundEnd = false;
  while (gameMC->num_children() > 1) gameMC->remove_child_at(gameMC->num_children() - 1);

  auto q = question(currentWordIndex);
  if (auto& picture = pictures_[static_cast<size_t>(currentWordIndex)]) picture->set_visible(true);
  if (auto box = child<platform::DisplayObject>(*mainMC, BCGGlobal::SHOW_WORD_TEXT_BOX))
    set_text(*box, BCGGlobal::WORD, text_of(q, statics::OBJ_PROP_WORD));

  int right = static_cast<int>(Random(0, 1));
  int other = draw_other(currentWordIndex, max_word_in_a_game);
  for (int i = 0; i < 2; ++i) {
    auto cloud = make_as<platform::Clip>(BCGGlobal::CLOUD);
    if (!cloud) cloud = std::make_shared<platform::Clip>();
    // The current width already includes the current scale, so the ratio is multiplied by it. In a
    // field 864 wide a cloud becomes 864 / 2 / 1.08 = 400 wide; the first then sits at x 12 and
    // the second at 432.8, ending at 832.8.
    if (cloud->width() > 0) cloud->set_scale(fieldW / 2 / 1.08 / cloud->width() * cloud->scale_x());
    double cw = cloud->width();
    // Both clouds start below the field. The first is at fieldH + 20, while the second varies from
    // fieldH to fieldH + 40, so they need not be level.
    cloud->set_position(0.03 * cw + 1.052 * cw * i, fieldH + 20 + (Random(0, 2) - i) * 20 * i);
    std::string text = cloud_text(i == right ? currentWordIndex : other);
    set_text(*cloud, BCGGlobal::WORD, text);
    if (auto mouth = child<platform::Clip>(*cloud, BCGGlobal::MOUTH)) {
      // Frame 0 stands for no mouth picture, so the mouth is hidden instead.
      int frame = mouth_frame(text);
      mouth->set_visible(frame != 0);
      if (frame != 0) mouth->goto_and_stop(frame);
    }
    gameMC->add_child(cloud);
  }
  // The word is heard as its cloud is labelled (a missing voice ends at once,
  // so the clouds must be in place first).
  play_chained(sound_of(q, statics::OBJ_PROP_WHOLEVO), [this] { OnWordSoundComplete(); });
}

void BCGManager::OnWordSoundComplete() {
  // With fewer than three children the clouds are not in place, for example after release(), so a
  // voice that ends late adds no man.
  if (gameMC->num_children() < 3) return;
  auto man = make(BCGGlobal::MAN);
  if (!man) man = std::make_shared<platform::Clip>();
  man->set_scale(stageWidth / 1024.0);
  man->set_position(fieldW / 2 - man->width() / 2, -man->height());
  gameMC->add_child(man);
  // Tilt from the previous round must not carry over. The reading is negated and scaled to the
  // field: 0.5 in a field 800 wide gives -400 units a second, a move to the left.
  accelX = 0;
  listen_accelerometer([this](const platform::device::Acceleration& a) { accelX = -(a.x * fieldW); });
  status = BCGGlobal::STATUS_FALLING;
  isSoundEnd = false;
  isStartSoundEnd = true;
}

// Moves one frame on. Speeds are fractions of the field height per second multiplied by step, so
// the pace does not depend on the frame rate: in a field 768 high a cloud rises 96 units a second,
// or 1.6 a frame at 60 frames a second.
void BCGManager::Update() {
  measure_frame_rate();
  if (!gameMC || gameMC->num_children() <= 1 || !isStartSoundEnd) return;
  if (gameMC->num_children() <= BCGGlobal::MAN_INDEX) return;
  auto left = as_clip(gameMC->child_at(BCGGlobal::CLOUD_ONE_INDEX));
  auto right = as_clip(gameMC->child_at(BCGGlobal::CLOUD_TWO_INDEX));
  auto man = gameMC->child_at(BCGGlobal::MAN_INDEX);
  if (!left || !right || !man) return;
  double step = 1 / fps;
  switch (status) {
    case BCGGlobal::STATUS_FALLING: {
      left->set_y(left->y() - fieldH / 8 * step);
      right->set_y(right->y() - fieldH / 8 * step);
      man->set_y(man->y() + fieldH / 8 * step);
      man->set_x(man->x() + accelX * step);
      double half = man->width() / 2;
      if (man->x() < half) man->set_x(half);
      if (man->x() + half > fieldW) man->set_x(fieldW - half);
      // The landing line is a third of the cloud's width below its top.
      if (man->y() > left->y() + left->width() / 3 && man->y() > right->y() + right->width() / 3) {
        // Compares the distance to the outer edge of each cloud, which splits the field midway
        // between them. With edges at 12 and 832.8, a man at 400 is 388 from the left and 432.8
        // from the right, so he lands on the left cloud; a tie goes to the right.
        bool on_left = std::abs(man->x() - left->x()) < std::abs(man->x() - right->x() - right->width());
        if (on_left)
          CheckResult(left, right, man);
        else
          CheckResult(right, left, man);
      }
      break;
    }
    case BCGGlobal::STATUS_CORRECT:
      // The man bounces up at a quarter of the field height per second, and the clouds wait until
      // he has left the top.
      man->set_y(man->y() - fieldH / 4 * step);
      if (man->y() < -man->height()) {
        status = BCGGlobal::STATUS_ENDING;
        left->goto_and_play(BCGGlobal::LABEL_STATIC);
        right->goto_and_play(BCGGlobal::LABEL_STATIC);
      }
      break;
    case BCGGlobal::STATUS_WRONG:
      // He drops through at half the field height per second until he is below the field.
      man->set_y(man->y() + fieldH / 2 * step);
      if (man->y() > fieldH) {
        status = BCGGlobal::STATUS_ENDING;
        left->goto_and_play(BCGGlobal::LABEL_STATIC);
        right->goto_and_play(BCGGlobal::LABEL_STATIC);
      }
      break;
    case BCGGlobal::STATUS_ENDING:
      left->set_y(left->y() - fieldH / 2 * step);
      right->set_y(right->y() - fieldH / 2 * step);
      // The round ends when the left cloud has gone off the top and the sound chain has finished,
      // whichever comes last.
      if (left->y() < -left->height() && isSoundEnd) {
        // The picture must be hidden before ShowNextWord(), which advances currentWordIndex.
        if (auto& picture = pictures_[static_cast<size_t>(currentWordIndex)]) picture->set_visible(false);
        ShowNextWord();
      }
      break;
    default:
      break;
  }
}

// Runs once per round, because both branches move status away from falling and Update() calls it
// in that state alone.
void BCGManager::CheckResult(const std::shared_ptr<platform::Clip>& chosen,
                             const std::shared_ptr<platform::Clip>& other,
                             const std::shared_ptr<platform::DisplayObject>& man) {
  // The man moves sideways only while falling.
  stop_accelerometer();
  auto field = child<platform::TextField>(*chosen, BCGGlobal::WORD);
  std::string landed = field ? field->text() : "";
  auto q = question(currentWordIndex);
  // The verdict goes by the text on the cloud, not by its side, so whichever cloud carries the
  // right text counts as correct.
  if (landed == cloud_text(currentWordIndex)) {
    play_from(man, BCGGlobal::LABEL_CORRECT);
    chosen->goto_and_play(BCGGlobal::LABEL_CORRECT);
    status = BCGGlobal::STATUS_CORRECT;
    // The sounds follow one another: the bounce, the word again, then the reward. isSoundEnd is
    // set after the last, so the next round cannot start over them.
    play_chained(bounceSound, [this, q] {
      play_chained(sound_of(q, statics::OBJ_PROP_WHOLEVO),
                   [this] { play_chained(rewardSound, [this] { isSoundEnd = true; }); });
    });
  } else {
    chosen->goto_and_play(BCGGlobal::LABEL_WRONG);
    status = BCGGlobal::STATUS_WRONG;
    play_chained(fallThroughSound, [this] { play_chained(wrongSound, [this] { isSoundEnd = true; }); });
  }
  other->goto_and_stop(BCGGlobal::LABEL_STATIC);
  // Must come after the branches above, since it passes on the status they set.
  RZM.Update(currentWordIndex, status);
}

// Ends the run: the clouds and the man are removed, which makes Update() return early, and the
// play-again button appears over a dimmed picture holder.
void BCGManager::ShowEnd() {
  while (gameMC->num_children() > 1) gameMC->remove_child_at(gameMC->num_children() - 1);
  playAgainBtn->set_visible(true);
  playAgainBtn->goto_and_play(1);
  if (auto holder = child<platform::DisplayObject>(*mainMC, BCGGlobal::PIC_HOLDER)) holder->set_alpha(0.33);
}

void BCGManager::OnPlayAgainClick() {
  playAgainBtn->goto_and_play(BCGGlobal::LABEL_CLICKON);
  // The restart waits for the button's click animation to end. Setting the index to -1 lets
  // ShowNextWord() begin at 0; the questions are not shuffled again here, and the button is armed
  // for the next ending.
  poll_end(playAgainBtn, [this] {
    currentWordIndex = -1;
    playAgainBtn->set_visible(false);
    playAgainBtn->goto_and_play(BCGGlobal::LABEL_STATIC);
    arm(playAgainBtn, [this] { OnPlayAgainClick(); });
    RZM.Reset();
    if (auto holder = child<platform::DisplayObject>(*mainMC, BCGGlobal::PIC_HOLDER)) holder->set_alpha(1);
    ShowNextWord();
  });
}

void BCGManager::ToggleWord() {
  is_word_hiding = !is_word_hiding;
  if (auto toggle = child<platform::Clip>(*mainMC, BCGGlobal::SHOW_WORD_TOGGLE))
    toggle->goto_and_stop(is_word_hiding ? 2 : 1);
  if (auto box = child<platform::DisplayObject>(*mainMC, BCGGlobal::SHOW_WORD_TEXT_BOX))
    box->set_visible(!is_word_hiding);
}

void BCGManager::ReplayWord() {
  // There is no word to repeat before the first round or after the last.
  if (currentWordIndex < 0 || currentWordIndex >= max_word_in_a_game) return;
  // On a channel of its own: taps may overlap, and the close lets it play on.
  play_free(sound_of(question(currentWordIndex), statics::OBJ_PROP_WHOLEVO));
}

void BCGManager::release() {
  objList = platform::make_array();
  wrongSound.reset();
  bounceSound.reset();
  rewardSound.reset();
  fallThroughSound.reset();
  stop_accelerometer();
  RZM.Clear();
  // Emptying gameMC also makes a later Update() return before it touches a cloud or the man.
  if (gameMC) gameMC->remove_children();
  if (mainMC) mainMC->remove_children();
  pictures_.clear();
  remove_children();
}

}  // namespace lendora
