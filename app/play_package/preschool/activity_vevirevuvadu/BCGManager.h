// The tilt-and-land game, words on the clouds: a man falls from the top of
// the play field while two clouds rise; tilting steers him onto the cloud
// with the pictured word. The side panel at the right edge shows the
// picture, the word (hidden until toggled) and one reward mark per run.
// BCGManager1 puts the phonics labels on the clouds instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_vevirevuvadu/RewardZoneManager.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

namespace lendora {

class BCGManager : public arcade_game_frame {
 public:
  BCGManager();

  // For tests and the road: the state of the run and the pieces in play.
  int run_status() const { return status; }
  const std::shared_ptr<platform::Clip>& side_panel() const { return mainMC; }
  const std::shared_ptr<platform::Clip>& game_layer() const { return gameMC; }
  const std::shared_ptr<platform::Clip>& play_again_button() const { return playAgainBtn; }
  int GetScore() const { return RZM.GetScore(); }

 protected:
  void take_questions(platform::ArrayRef objArray) override;
  void build_scene() override;
  void add_scene() override;
  void Start() override { ShowNextWord(); }
  void Update() override;
  double close_score() const override { return RZM.GetScore(); }
  void release() override;

  // What a cloud carries: the word, or (type 2) the phonics label.
  virtual std::string cloud_text(int index) const;
  // Type 2: taps on the picture and the speaker replay the word.
  virtual bool replays() const { return false; }

  void ShowNextWord();
  void OnWordSoundComplete();
  void CheckResult(const std::shared_ptr<platform::Clip>& chosen,
                   const std::shared_ptr<platform::Clip>& other,
                   const std::shared_ptr<platform::DisplayObject>& man);
  void ShowEnd();
  void OnPlayAgainClick();
  void ToggleWord();
  void ReplayWord();

  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::Clip> gameMC;
  std::shared_ptr<platform::DisplayObject> BGI;
  RewardZoneManager RZM;
  std::shared_ptr<platform::Clip> playAgainBtn;
  std::shared_ptr<platform::Sound> wrongSound, bounceSound, rewardSound, fallThroughSound;
  bool isSoundEnd = false;
  bool isStartSoundEnd = false;
  int status = 0;
  double accelX = 0;
  bool is_word_hiding = true;
  // Play field size (screen minus the side panel).
  double fieldW = 0, fieldH = 0;
  // The pictures of the runs, by run index.
  std::vector<std::shared_ptr<platform::Bitmap>> pictures_;
};

// Phonics labels on the clouds; shows the launcher's title and replays the
// word on a tap of the picture or the speaker.
class BCGManager1 : public BCGManager {
 public:
  bool has_UpdateTitle() const override { return true; }
  void UpdateTitle(const std::string& title) override;

 protected:
  std::string cloud_text(int index) const override;
  bool replays() const override { return true; }
};

}  // namespace lendora
