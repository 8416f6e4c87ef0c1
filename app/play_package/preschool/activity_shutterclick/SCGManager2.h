// Shutter Click's phonics type: the question shows its phonics label, the
// words under the pictures wait for the keyword button, a speaker replays
// the word, the camera glides to every tapped card and flashes there (the
// answer is judged 1.5 s after the tap), and each new photo opens by itself
// with its word. A tap on the open photo over Next or Replay moves on 0.7 s
// later, once.
#pragma once

#include <memory>
#include <string>

#include "app/play_package/preschool/activity_shutterclick/SCGManager1.h"

namespace lendora {

class SCGManager2 : public SCGManager1 {
 public:
  SCGManager2(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array);

  double camera_x_var = 0, camera_y_var = 0;  // the camera's resting place
  std::shared_ptr<platform::Clip> camera() const;
  std::shared_ptr<platform::Clip> keywords() const;
  // "off" or "on".
  void toggle_show_words_function(std::string_view state);
  bool words_shown() const { return words_shown_; }
  // A question's phonics as written: a list joined by commas.
  static std::string phonics_of(const platform::RecordRef& question);

 protected:
  void build_sequence() override;
  void place_activity(platform::Clip& clip) override;
  void questioning_function() override;
  void on_answer(platform::Clip& card) override;
  void take_picture_function(int score) override;
  void on_catcher_tap(const platform::Event& e) override;

 private:
  void show_labels();
  bool words_shown_ = false;
};

}  // namespace lendora
