// Snap with phonics mini packs: a matching run shows two words of one pack
// (the same sound), a non-matching run words of two packs. The cards turn up
// one after the other, each speaking its word; after a snap the pack's own
// sound is spoken. The show-word toggle shows the words of face-up cards.
#pragma once

#include "app/play_package/preschool/activity_snap/SNGManager0.h"

namespace lendora {

class SNGManager2 : public SNGManager0 {
 public:
  SNGManager2() : SNGManager0(1) {}

  bool words_hidden() const { return is_word_hiding; }
  bool left_card_up() const { return is_left_card_show; }
  bool right_card_up() const { return is_right_card_show; }

 protected:
  void take_questions(platform::ArrayRef objArray) override;
  void trace_missing(int index) const override;
  void build_scene() override;
  void prepare_faces() override;
  void show_faces() override {}
  void hide_faces() override;
  void turn_up() override;
  std::shared_ptr<platform::Sound> snap_voice() const override;

  void OnShowWordClick();
  void show_words();
  // Entry `entry` of the word list of pack `pack`.
  platform::RecordRef entry_of(int pack, int entry) const;

  int leftIndexThisRun = -1, rightIndexThisRun = -1;
  bool is_word_hiding = true;
  bool is_left_card_show = false, is_right_card_show = false;
};

}  // namespace lendora
