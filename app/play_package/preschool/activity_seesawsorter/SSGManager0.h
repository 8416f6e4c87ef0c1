// The seesaw game: a box showing a question drops from the chute onto a
// seesaw; tilting the device tips the beam, the box slides off one end and
// drops towards the bin below it. One bin shows an item of the box's
// question, the other one of another question; the box landing on the
// matching side scores.
//
// SSGManager0 (type 1) shows pictures on the box and the bins; type 2 a word
// on the box, type 3 words in the bins. SSGManager3 (type 4) sorts by sounds:
// the bins show phonics labels with mouth pictures, the word is spoken when
// the box lands and shown coloured after each answer.
#pragma once

#include <cmath>
#include <memory>

#include "app/play_package/preschool/activity_seesawsorter/SSGGlobal.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"
#include "platform/core/runtime.h"

namespace lendora {

class SSGManager0 : public arcade_game_frame {
 public:
  SSGManager0() : SSGManager0(1) {}

  // For tests and the road.
  const std::shared_ptr<platform::Clip>& main_clip() const { return mainMC; }
  const platform::ArrayRef& questions() const { return objList; }
  const std::shared_ptr<platform::Clip>& the_box() const { return box; }
  const std::shared_ptr<platform::DisplayObject>& reward_zone() const { return rewardZone; }
  int box_status() const { return status; }
  int right_bin() const { return correctBlueBoxIndex; }
  double tilt() const { return angle; }
  double box_velocity() const { return velocity; }
  int GetScore() const { return score; }

 protected:
  explicit SSGManager0(int type);

  void before_init() override;
  void take_questions(platform::ArrayRef objArray) override;
  void build_scene() override;
  void add_scene() override;
  void Start() override;
  void Update() override;
  double close_score() const override { return score; }
  void release() override;

  void StartNextRun();
  void UpdateAcceleration(const platform::device::Acceleration& a);
  void Judge(int side);
  void NextRunAfterPause();
  void OnPlayAgBtnClick();
  void OnPlayAgBtnAnimationComplete();
  void OnShowWordClick();
  void OnSpeakerBtnClick();

  bool phonics() const { return type_ == 4; }
  std::shared_ptr<platform::Clip> main_child(const std::string& name) const;
  std::shared_ptr<platform::Clip> bin(int index) const;
  std::shared_ptr<platform::TextField> answer_text() const;
  void show_answer_text(bool shown);
  // Fills a bin with the item of question `index`.
  void fill_bin(int index, int question_index);
  // The width and height of the box's own picture holder.
  platform::Rect box_picture_size() const;

  int type_;
  int received = 0;
  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::DisplayObject> BGI;
  std::shared_ptr<platform::Clip> box;
  std::shared_ptr<platform::DisplayObject> closeBtn;
  std::shared_ptr<platform::DisplayObject> rewardZone;
  std::shared_ptr<platform::Sound> wrongSound, correctSound, tiltSound, thudSound, dropSound;
  std::shared_ptr<platform::Timer> wordTimer;
  int status = SSGGlobal::STATUS_STATIC;
  int correctBlueBoxIndex = SSGGlobal::INDEX_BOX_LEFT;
  int lastFrameSoundPos = 0;
  double GRAVITY = 0;
  double distance = 0;
  double velocity = 0;
  double acceleration = 0;
  // The device's tilt in degrees (not a number while a reading lies beyond
  // 1 g) and the last defined one, which the seesaw and the box show.
  double angle = 0;
  double drawnAngle = 0;
  // Type 4.
  bool isStartSoundEnd = false;
  bool is_word_hiding = true;
  bool in_run = false;
};

class SSGManager1 : public SSGManager0 {
 public:
  SSGManager1() : SSGManager0(2) {}
};

class SSGManager2 : public SSGManager0 {
 public:
  SSGManager2() : SSGManager0(3) {}
};

class SSGManager3 : public SSGManager0 {
 public:
  SSGManager3() : SSGManager0(4) {}
  bool word_hiding() const { return is_word_hiding; }
  bool pausing() const { return wordTimer && wordTimer->running(); }
};

}  // namespace lendora
