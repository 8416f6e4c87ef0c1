// The phonics type of the cheese-ball game: the ball carries the label;
// after each drop the child hears the word's first letter twice and then
// the word; the result page shows the word with its first letter red; a
// speaker button replays the part voice.
#pragma once

#include <map>
#include <string>

#include "app/play_package/preschool/activity_duridedirirazivod/GCGManager0.h"

namespace lendora {

class GCGManager3 : public GCGManager0 {
 public:
  // Installed with the application, one per letter: <code>.mp3, 97 to 122.
  static inline const std::string LETTER_SOUND_DIR =
      "play_package/preschool/activity_getthecheeseballs/GCGResources/bs/";

  GCGManager3() : GCGManager0(Kind::phonics, Kind::picture, 1) {}

  size_t letter_sounds() const { return bsObj.size(); }
  const std::shared_ptr<platform::DisplayObject>& speaker_button() const { return speakerBtn; }

 protected:
  void before_init() override;
  void add_scene() override;
  bool distractor_allowed(int index) const override;
  void ShowResult() override;
  void release() override;

  void OnBeginningSoundLoaded(const std::string& code, const std::string& bytes);
  void OnMouseSoundComplete();
  void PlayWordSound();
  void OnSpeakerBtnClick();

  std::map<std::string, std::shared_ptr<platform::Sound>> bsObj;
  std::shared_ptr<platform::DisplayObject> speakerBtn;
};

}  // namespace lendora
