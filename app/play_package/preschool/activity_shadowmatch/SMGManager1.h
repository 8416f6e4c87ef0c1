// Shadow Match: the question's picture stands in a box as a dark
// silhouette, and the child taps the card with the matching picture.
// Nothing is voiced when a question starts; the word comes with the
// feedback, and only after the last try is the silhouette shown in its
// colours with the word written under it. Built as the picture game of
// Match The Sounds with a silhouette box in place of the speaker panel.
#pragma once

#include <memory>

#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"
#include "platform/display/graphics.h"

namespace lendora {

class SMGManager1 : public MTSManager1 {
 public:
  SMGManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array);

  const platform::ColorTransform tint_color, default_color;
  // The silhouette of a question (null without a picture).
  static std::shared_ptr<platform::Clip> shadow_of(const platform::RecordRef& question);
  std::shared_ptr<platform::TextField> word_field() const;

 protected:
  void make_display_copies() override;
  void place_pictures() override { place_shadows_function(); }
  void questioning_function() override;
  void close_circles_function(double seconds, std::function<void()> then = {}) override;
  void on_panel_open() override {}
  void voice_words_function() override;

 private:
  void place_shadows_function();
  // The silhouettes of the previous pass, taken out of the box at Replay.
  std::vector<std::shared_ptr<platform::Clip>> placed_;
};

}  // namespace lendora
