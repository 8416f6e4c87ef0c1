// Shutter Click: a theatre stage whose curtain rises on a row of picture
// cards; a prompt and a word are voiced and the child taps the matching
// picture. A camera then puts each answered question's photo on the next
// film of a strip (frame 2 answered right, frame 3 missed); a film with a
// photo can be tapped to see it enlarged with its word, and a tap anywhere
// shrinks it back. Every answer tap completes every pending tween and
// delayed call of the application, stops the shared voice and locks input.
//
// Removing the game stops nothing of other screens; its own tweens stop,
// its pending steps do nothing and its handlers come off.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/quiz_game_frame.h"

namespace lendora {

class SCGManager1 : public quiz_game_frame {
 public:
  SCGManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array);

  const int max_question = 10;
  struct Rest {
    double x, y, scale_x, rotation;
  };
  std::vector<Rest> film_rest_var;  // recorded at the first deal
  std::shared_ptr<platform::DisplayObject> top_board_var, bottom_board_var, left_curtain_var,
      right_curtain_var;
  std::shared_ptr<platform::Container> curtain_var;  // the lowered curtain, until it has risen
  std::shared_ptr<platform::Container> click_screen_var;

  std::shared_ptr<platform::Clip> options_holder() const;
  std::shared_ptr<platform::Clip> film(int p) const;
  // The option picture a tap on `card` chooses (the last one overlapping it).
  std::shared_ptr<platform::DisplayObject> chosen_picture(const platform::Clip& card) const;

 protected:
  SCGManager1(std::string_view activity, int numTries, int numOp, bool randomize_question,
              platform::ArrayRef loaded_array);

  void build_sequence() override;
  void init_this_function() override;
  void add_decor() override;
  void place_activity(platform::Clip& clip) override;
  void make_display_copies() override;
  void questioning_function() override;
  void on_answer(platform::Clip& card) override;
  void retry_function() override;
  void show_answer_function() override;
  void on_next() override;
  void on_replay() override;
  void remove_this_function() override;

  // Everything pending completed, the voice stopped, input locked.
  void begin_answer();
  // The tapped card judged by the picture chosen at the tap.
  void judge(const std::shared_ptr<platform::Clip>& card,
             const std::shared_ptr<platform::DisplayObject>& chosen);
  virtual void take_picture_function(int score);
  virtual void record_film_function(int position, int score);
  void reset_film_function();
  void voice_question();
  // A question's word on the shared voice channel.
  static void play_word(const platform::RecordRef& question);
  platform::RecordRef question_at(int position) const;

  void zoom_in_film_function(const std::shared_ptr<platform::Clip>& f);
  void zoom_out_film_function();
  // A tap on the catcher while a film is enlarged.
  virtual void on_catcher_tap(const platform::Event& e);
  void listen_film(const std::shared_ptr<platform::Clip>& f);
  void unlisten_film(const platform::Clip& f);
  void tint_others(const platform::DisplayObject* except, bool dark);

  double show_photo_after_;          // from the start of the answer shown
  bool answering_ = false;           // inside an answer tap's completion of pending steps
  bool prompt_after_retry_ = false;  // a prompt the answer tap held back
  std::weak_ptr<platform::Clip> tapped_card_;
  std::map<const platform::Clip*, platform::ListenerId> film_listeners_;
  std::optional<platform::ListenerId> catcher_listener_;

 private:
  void build_curtain();
  void destroy_curtains_function();
  void place_side_curtains();
};

}  // namespace lendora
