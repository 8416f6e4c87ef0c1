// Word practice: one word of the held book's unit with its picture; the
// child hears the model voice, holds the record button and says the word.
#pragma once

#include <string>

#include "app/say_preschool_package/speech_practice_frame.h"
#include "platform/core/value.h"

namespace lendora {

class words_speech_class : public speech_practice_frame {
 public:
  explicit words_speech_class(std::string image_dir);

  // "empty" for 0, "correct" for 1 to the tries (which also sets
  // show_list_var), "wrong" for any other score.
  std::string marking_tag_update_function(int score);
  // The question field's text for a word.
  static std::string shown_word(const std::string& word);

  // Where Next goes in a list whose first n items are not yet right, and
  // whether a new pass begins there.
  struct NextChoice {
    int position = 0;
    bool renew = false;
  };
  static NextChoice next_choice(const platform::Array& list, int n);

  void init_listing_function();
  // The list again in the manager's order, each word keeping its loaded
  // media and its state in this pass.
  void update_listing_function();
  void rebuild_listing_function(const platform::ArrayRef& words);
  void init_questioning_function(int index);
  void check_answer_function(const std::string& answer_string_var);
  void process_score_function(int score);
  // True when no word is left to ask in this pass.
  bool left_one_wrong_function() const;

  void replay_from_children_function(const std::string& mode_var) override;
  void external_question_control_function(int index_var) override;
  bool all_items_right() const override;

  platform::ArrayRef list_var;
  int num_not_complete = 0;

 protected:
  // The unit's words with their stored scores, in the manager's order.
  virtual platform::ArrayRef sorted_word_list();

  std::vector<ItemMedia> init_items_function() override;
  void take_media_function(size_t i, std::shared_ptr<platform::Sound> voice,
                           std::shared_ptr<platform::Bitmap> picture) override;
  void stage_built_function() override;
  void judge_function(const std::string& answer) override;
  std::shared_ptr<platform::Sound> current_voice() const override;
  void next_function() override;
  void call_score_list_function(const std::string& mode, bool from_button_or_load) override;
  void teardown() override;

 private:
  platform::RecordRef item(int index) const;
};

}  // namespace lendora
