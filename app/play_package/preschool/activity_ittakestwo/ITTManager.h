// It Takes Two: the memory-pairs game. Each question deals face-down cards
// hiding the two halves of its own pair and of one to three pairs of other
// questions; the child turns two cards per turn. A pair found stays face
// up, a miss turns back, and on a question's last try the first card's
// partner is turned up, shaken and greyed while its word is said. When no
// card can be turned any more, Next shows (Replay after the last question).
// The five types differ only in their row of ITTStatic; the types with a
// peek show every card for a few seconds after each deal.
//
// Back hands over the matched pairs divided by the pairs per question
// (whole part), and the current question's tries.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/play_package/preschool/activity_ittakestwo/ITTStatic.h"
#include "app/play_package/preschool/quiz_game_frame.h"

namespace platform {
class SoundChannel;
}

namespace lendora {

class ITTManager : public quiz_game_frame {
 public:
  ITTManager(const ITTStatic::Type& type, int numTries, bool randomize_question,
             platform::ArrayRef loaded_array);

  const ITTStatic::Type type_var;
  const int num_cards_var;
  const int match_num_var = ITTStatic::MATCH_NUM;
  const double peek_time_var;
  double card_scale_var = 0;  // a face-down card's horizontal scale
  int matched_pairs_var = 0;  // over the run; score_var holds its whole part per question
  // The current deal's copies, entry i on card i; the copies turned in this turn.
  std::vector<std::shared_ptr<platform::DisplayObject>> display_bag_var, pair_bag_var;

  int pairs_per_question() const { return num_cards_var / match_num_var; }
  std::shared_ptr<platform::Clip> card(int i) const;
  std::shared_ptr<platform::DisplayObject> slot(int i) const;
  bool card_listened(const platform::Clip& c) const { return card_listeners_.count(&c) != 0; }
  // The voice of the first question in the list with this word.
  std::shared_ptr<platform::Sound> get_snd_function(const std::string& word) const;

 protected:
  void build_sequence() override;
  void make_display_copies() override;
  void place_pictures() override { position_pictures_function(); }
  void questioning_function() override;
  void toggle_procedure_function() override;
  void on_next() override;
  void on_replay() override;
  void remove_this_function() override;

 private:
  std::shared_ptr<platform::DisplayObject> make_copy(const platform::RecordRef& q, ITTStatic::Copy kind);
  std::vector<platform::RecordRef> draw_others(const platform::RecordRef& q) const;
  void position_pictures_function();
  void show_hands_function();
  void close_cards_with_click_function();
  void on_answer_function(const std::shared_ptr<platform::Clip>& c);
  void compare_options_function();
  void reval_answer_function(int first, int partner);
  void shake_answer_function(const std::vector<std::shared_ptr<platform::DisplayObject>>& items);
  void clear_array_function();
  void flip_sound_function();
  void turn_up(const std::shared_ptr<platform::Clip>& c, int i);
  void turn_down(const std::shared_ptr<platform::Clip>& c, double frame_one_after);
  void listen_card(const std::shared_ptr<platform::Clip>& c);
  void unlisten_card(const platform::Clip& c);
  int card_of(const platform::DisplayObject* copy) const;  // -1 when not dealt
  std::shared_ptr<platform::DisplayObject> copy_at(int i) const;

  std::vector<std::shared_ptr<platform::DisplayObject>> copies_;  // every copy built, for the clean-up
  std::map<const platform::Clip*, platform::ListenerId> card_listeners_;
  std::shared_ptr<platform::Sound> flip_var;
  std::shared_ptr<platform::SoundChannel> flip_channel_;
};

class ITTManager1 : public ITTManager {
 public:
  ITTManager1(int numTries, bool randomize_question, platform::ArrayRef loaded_array)
      : ITTManager(ITTStatic::TYPE_1, numTries, randomize_question, std::move(loaded_array)) {}
};

class ITTManager2 : public ITTManager {
 public:
  ITTManager2(int numTries, bool randomize_question, platform::ArrayRef loaded_array)
      : ITTManager(ITTStatic::TYPE_2, numTries, randomize_question, std::move(loaded_array)) {}
};

class ITTManager4 : public ITTManager {
 public:
  ITTManager4(int numTries, bool randomize_question, platform::ArrayRef loaded_array)
      : ITTManager(ITTStatic::TYPE_4, numTries, randomize_question, std::move(loaded_array)) {}
};

class ITTManager6 : public ITTManager {
 public:
  ITTManager6(int numTries, bool randomize_question, platform::ArrayRef loaded_array)
      : ITTManager(ITTStatic::TYPE_6, numTries, randomize_question, std::move(loaded_array)) {}
};

class ITTManager7 : public ITTManager {
 public:
  ITTManager7(int numTries, bool randomize_question, platform::ArrayRef loaded_array)
      : ITTManager(ITTStatic::TYPE_7, numTries, randomize_question, std::move(loaded_array)) {}
};

}  // namespace lendora
