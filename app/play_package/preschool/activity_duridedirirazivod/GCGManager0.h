// The cheese-ball game: a ball in a walled field with two holes; tilting
// rolls the ball, and the hole it drops into answers the question (opt0
// holds the right answer, opt1 another question's). A result page shows the
// picture and the word while the mouse reacts; a right answer lights a mark.
//
// GCGManager0 is type 1 (pictures on the ball and the holes, two tries);
// the other types differ in what the ball and the holes show (Kind) and in
// the tries, and GCGManager3 adds the letter sounds.
#pragma once

#include <memory>

#include "app/play_package/preschool/activity_duridedirirazivod/GCGGlobal.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

namespace lendora {

class GCGManager0 : public arcade_game_frame {
 public:
  // What the ball or a hole shows: the picture in its picMC, the word in its
  // theWord, or the phonics label in the ball's theWord2.
  enum class Kind { picture, word, phonics };

  GCGManager0();

  int MAX_NUM_OF_TRIEDS = 2;

  // For tests and the road.
  const std::shared_ptr<platform::Clip>& main_clip() const { return mainMC; }
  bool ball_free() const { return listening_accelerometer(); }
  int GetScore() const { return score; }
  const platform::ArrayRef& questions() const { return objList; }

 protected:
  GCGManager0(Kind ball, Kind holes, int tries);

  void take_questions(platform::ArrayRef objArray) override;
  void build_scene() override;
  void add_scene() override;
  void Start() override { StartNextRun(); }
  void Update() override;
  void release() override;

  // The distractor's rule on top of "another question".
  virtual bool distractor_allowed(int /*index*/) const { return true; }
  // Steps 2 and 3 of the result page (after the page, picture and word).
  virtual void ShowResult();

  void StartNextRun();
  void UpdateAcceleration(const platform::device::Acceleration& a);
  void Capture(int index);
  void OnRollAnimationComplete();
  void OnWordSoundComplete();
  void OnNextBtnClick();
  void OnNextBtnAnimationComplete();
  void SecondTry();
  void EndGame();
  void OnPlayCloseBtnClick();
  void OnPlayCloseBtnAnimationComplete();
  void ShowNext(bool with_reward_sound);

  std::shared_ptr<platform::Clip> ball() const;
  std::shared_ptr<platform::Clip> hole(int index) const;
  std::shared_ptr<platform::Clip> main_child(const std::string& name) const;
  // What a piece shows, shown or hidden.
  void show_on(const std::shared_ptr<platform::Clip>& piece, Kind kind, int question_index);
  void set_shown(const std::shared_ptr<platform::Clip>& piece, Kind kind, bool shown);

  Kind ballKind, holeKind;
  std::shared_ptr<platform::DisplayObject> bg;
  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::DisplayObject> closeBtn;
  std::shared_ptr<platform::Sound> dropSound, jumpSound, squeakSound, rewardSound, allDoneSound;
  int received = 0;
  int holeIndex = 0;
  int numOfTrieds = 0;
  int distractorIndex = -1;
  bool gameOver = false;  // from the end of a pass until the next run is set up
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  double v_x = 0, v_y = 0;
  double accelX = 0, accelY = 0;
  int originHeight = 768;
};

class GCGManager1 : public GCGManager0 {
 public:
  GCGManager1() : GCGManager0(Kind::word, Kind::picture, 1) {}
};

class GCGManager2 : public GCGManager0 {
 public:
  GCGManager2() : GCGManager0(Kind::picture, Kind::word, 1) {}
};

}  // namespace lendora
