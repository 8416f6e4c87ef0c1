// Bubble Pop: the child spells the pictured word by popping the floating
// bubbles that carry its units (letters or groups of letters); each pop
// fills the next slot of the letter row. A full row is judged slot by slot:
// all right wins the question; otherwise the right slots stay and the
// bubbles are dealt again, or, with no try left, the game shows and says
// the answer. A row of marks records each question earned or missed.
//
// Types 1 to 3 differ only in the extra random letters dealt on the free
// bubbles (0, 10, 36). Type 4 (BPGManager4) keeps this flow with six
// bubbles in two heading groups and a voice for every pop.
//
// A question whose units the letter row cannot hold, or with an empty unit,
// is left out of the run (traced); a run left with no question shows Back
// alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_package/preschool/activity_bubblepop/BPGStatic.h"
#include "app/play_package/preschool/quiz_game_frame.h"

namespace platform {
class TextField;
}

namespace lendora {

class BPGManager : public quiz_game_frame {
 public:
  BPGManager(int num_extra, std::string_view activity, int numTries, bool randomize_question,
             const platform::ArrayRef& loaded_array);

  // The ask modes.
  static constexpr std::string_view Q_ASKING_FIRST = "firstQ";   // a run's first question, with the prompt
  static constexpr std::string_view Q_ASKING_SECOND = "second";  // after Next
  static constexpr std::string_view Q_ASKING_NO = "no";          // the same question again, silent

  const int num_cards_var = BPGStatic::NUM_CARDS;
  const int num_extra_var;
  std::vector<std::string> current_ans_bag_var;  // by slot: the text popped into it
  std::vector<int> mistake_index_bag_var;        // slots to fill, or after a check the wrong ones
  int current_letter_index_var = 0;
  std::shared_ptr<platform::DisplayObject> bar_var, btn_speaker_var;

  // A question's units: its "word_split" cut at the commas (none without one).
  static std::vector<std::string> units_of(const platform::RecordRef& question);
  std::vector<std::string> units() const { return units_of(current_question()); }
  // The bubbles by number, named as the activity clip names them.
  virtual std::vector<std::string> bubble_names() const;
  std::vector<std::shared_ptr<platform::Clip>> bubbles() const;
  std::shared_ptr<platform::Clip> bubble(int i) const;
  static std::string bubble_text(const platform::Clip& bubble);
  bool bubble_listened(const platform::Clip& bubble) const { return bubble_listeners_.count(&bubble) != 0; }
  std::shared_ptr<platform::Clip> letter_row() const;
  std::shared_ptr<platform::Clip> letter_slot(int i) const;
  std::shared_ptr<platform::Clip> reward_mark(int i) const;
  // The picture clip of a question ("movieclip").
  static std::shared_ptr<platform::Clip> picture_of(const platform::RecordRef& question);

 protected:
  void build_sequence() override;
  void init_this_function() override;
  void add_decor() override;
  void make_display_copies() override;
  void place_pictures() override { position_pictures_function(); }
  void questioning_function() override { questioning_function(Q_ASKING_FIRST); }
  void toggle_procedure_function() override;
  void on_next() override;
  void on_replay() override;
  void on_other_button(platform::DisplayObject& button) override;
  void remove_this_function() override;

  // Whether the game can ask this question (the letter row holds its units).
  virtual bool playable(const platform::RecordRef& question) const;
  // Leaves out of the run each question the game cannot ask (traced).
  void drop_unplayable_function();
  // Asks the current question in a mode.
  virtual void questioning_function(std::string_view mode);
  // The slots, the bubbles and the picture of the current question.
  void prepare_question();
  virtual void ask_voice(std::string_view mode);
  // Places the current word's units and the type's extra letters.
  virtual void deal_function();
  void on_answer_function(const std::shared_ptr<platform::Clip>& bubble);
  // What a lettered bubble says when popped (nothing here), and the step
  // after a pop: here at once.
  virtual std::shared_ptr<platform::Sound> pop_sound(const platform::Clip&) const { return nullptr; }
  virtual void after_pop(const std::shared_ptr<platform::Sound>&, std::function<void()> next) { next(); }
  int answer_checking_function(platform::Clip& bubble);
  void all_correct_function();
  void all_wrong_function() { questioning_function(Q_ASKING_NO); }
  void some_correct_function();
  void reveal_answer_function();
  // Seconds from a won word's reveal to its praise.
  virtual double praise_delay() const { return BPGStatic::PRAISE_DELAY; }
  // The closing voice of a question, its mark, then Next or Replay.
  virtual void voice_word_function(bool earned);
  void mark_reward(bool earned);
  void show_only_back();

  void empty_bubbles_and_float();
  void listen_bubbles();
  void unlisten_bubbles();
  void unlisten_bubble(const platform::Clip& bubble);
  static void set_text(platform::Clip& clip, const std::string& text);
  // Plays a sound on the shared channel, stopped first.
  static void play_voice(const std::shared_ptr<platform::Sound>& sound);
  std::shared_ptr<platform::Sound> word_voice(const platform::RecordRef& question) const;
  std::shared_ptr<platform::Sound> part_or_word_voice(const platform::RecordRef& question) const;

 private:
  void position_pictures_function();
  // Passes over gap slots from `from` on; returns the slot to fill next, -1 for none.
  int next_slot_from(int from);

  std::map<const platform::Clip*, platform::ListenerId> bubble_listeners_;
  std::vector<std::shared_ptr<platform::Clip>> pictures_;  // every picture clip made, for the clean-up
};

class BPGManager1 : public BPGManager {
 public:
  BPGManager1(int numTries, bool randomize_question, const platform::ArrayRef& loaded_array)
      : BPGManager(BPGStatic::EXTRA_TYPE_1, "BPG.BPG1", numTries, randomize_question, loaded_array) {}
};

class BPGManager2 : public BPGManager {
 public:
  BPGManager2(int numTries, bool randomize_question, const platform::ArrayRef& loaded_array)
      : BPGManager(BPGStatic::EXTRA_TYPE_2, "BPG.BPG1", numTries, randomize_question, loaded_array) {}
};

class BPGManager3 : public BPGManager {
 public:
  BPGManager3(int numTries, bool randomize_question, const platform::ArrayRef& loaded_array)
      : BPGManager(BPGStatic::EXTRA_TYPE_3, "BPG.BPG1", numTries, randomize_question, loaded_array) {}
};

}  // namespace lendora
