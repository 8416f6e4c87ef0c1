// Sentence practice: one sentence of the held book's unit with its
// picture; the child reads it aloud and each word turns blue (said) or red
// (missed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/say_preschool_package/speech_practice_frame.h"
#include "platform/core/value.h"

namespace lendora {

class sente_speech_class : public speech_practice_frame {
 public:
  // The positions in a sentence item.
  enum Slot { TEXT = 0, ID = 1, SCORE = 2, TAG = 3, WORDS_SAID = 4, FRACTION = 5, VOICE = 6, PICTURE = 7 };
  // The words a stored score holds (a signed 32-bit number, a bit a word).
  static constexpr size_t MAX_SCORED_WORDS = 31;

  explicit sente_speech_class(std::string image_dir);

  // A sentence's picture name: spaces out, then everything but letters and digits.
  static std::string picture_name_of(std::string_view sentence);
  // The [begin, end) characters of each word between single spaces.
  static std::vector<std::pair<int, int>> word_spans(std::string_view sentence);
  // The places of the characters that are not a letter, a digit or a space.
  static std::vector<int> neutral_positions(std::string_view sentence);

  std::string marking_tag_update_function(int id, int score);
  void load_assets_function();
  void set_question_function();
  void process_input_function(const std::string& detected_answer);
  void check_answer_function(const std::vector<bool>& answer_array_var);

  void reset_question_function();
  void replay_from_children_function(const std::string& mode_var) override;
  void external_question_control_function(int index_var) override;
  bool all_items_right() const override;

  platform::ArrayRef item_bag_array_var;
  platform::ArrayRef item_reset_bag_array_var;
  int original_num_of_questions = 0;

 protected:
  std::vector<ItemMedia> init_items_function() override;
  void take_media_function(size_t i, std::shared_ptr<platform::Sound> voice,
                           std::shared_ptr<platform::Bitmap> picture) override;
  void stage_built_function() override;
  void judge_function(const std::string& answer) override;
  std::shared_ptr<platform::Sound> current_voice() const override;
  void next_function() override;
  void call_score_list_function(const std::string& mode, bool assign_reset) override;
  void teardown() override;

 private:
  platform::ArrayRef item(int index) const;
  std::vector<ItemMedia> media_;
};

}  // namespace lendora
