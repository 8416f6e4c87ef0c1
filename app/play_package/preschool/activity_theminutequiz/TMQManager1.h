// The Minute Quiz: a picture and three words under a clock whose hand turns
// once in 60 seconds; the child taps the word that names the picture. One
// try per question; a missed question goes back to the end of the queue, and
// a miss on the question at the end of the queue uses one of three last
// tries. The game moves on by itself; when the queue is done or the time is
// up the picture area dims and Replay shows. Back hands over the position,
// the tries left, the right answers and the queue's length (re-queued
// entries counted).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_package/preschool/quiz_game_frame.h"

namespace platform {
class TextField;
}

namespace lendora {

class TMQManager1 : public quiz_game_frame {
 public:
  // numOp is not used: the game always deals three options.
  TMQManager1(int numOp, bool randomize_question, platform::ArrayRef loaded_array);

  int num_cards_var;
  const int num_questions_var;  // N, the questions the game was made with
  int last_try_var;
  std::shared_ptr<platform::DisplayObject> bar_var;

  // statics::clock_start, clock_stop, clock_pause, clock_resume.
  void toggle_clock_function(std::string_view action);
  // "0" before a single digit.
  static std::string two_digits(int n);

  std::shared_ptr<platform::Clip> clock() const;
  std::shared_ptr<platform::DisplayObject> hand() const;
  std::shared_ptr<platform::TextField> field(std::string_view name) const;

 protected:
  void build_sequence() override;
  void add_decor() override;
  void place_activity(platform::Clip& clip) override;
  void process_data_function() override;
  void make_display_copies() override;
  void place_pictures() override { position_pictures_function(); }
  void questioning_function() override;
  void on_answer(platform::Clip& option) override;
  void toggle_procedure_function() override;
  void on_replay() override;
  void before_button() override;
  void remove_this_function() override;

 private:
  void position_pictures_function();
  void display_answer_function();
  void time_up_function();
  void requeue();
  void show_score();

  std::vector<std::shared_ptr<platform::Clip>> picture_clips_;
};

}  // namespace lendora
