// Bubble Pop type 4: the word is built from sounds (a letter or a group of
// letters) of the game's heading groups. Six bubbles float, three for each
// of the first two groups; each group's free bubbles carry other labels of
// the group. Every pop says its unit, the input waits for the voices, and
// a question ends with the word sounded out unit by unit and then said. The
// keyword button shows or hides the written word.
//
// A question the headings cannot deal (a unit in neither group, more than
// three units in one, a gap) is left out of the run (traced); a group too
// short of other labels leaves a bubble empty; a missing sound plays
// nothing and its wait ends at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_bubblepop/BPGManager.h"

namespace lendora {

class BPGManager4 : public BPGManager {
 public:
  BPGManager4(int numTries, bool randomize_question, const platform::ArrayRef& loaded_array,
              const platform::ArrayRef& header_array);

  platform::Array header_array_var;  // the heading groups, copied; the labels are the launcher's
  std::vector<std::vector<platform::RecordRef>> labels_bag_var;  // per group: {"word", "l_vo"}
  std::vector<int> bubble_num_bag_var = {3, 3};
  const std::vector<std::string> group_prefix_bag_var = {"B", "b"};
  std::shared_ptr<platform::Clip> btn_keywords_var;
  std::shared_ptr<platform::TextField> answer_var;

  std::vector<std::string> bubble_names() const override;
  // The group (0 or 1) whose labels hold the unit in lower case; -1 for none.
  int sort_group_function(const std::string& unit) const;
  // The sound of the first heading label whose file is the text's.
  std::shared_ptr<platform::Sound> get_snd_function(const std::string& text) const;
  bool words_shown() const;

 protected:
  void build_sequence() override;
  bool playable(const platform::RecordRef& question) const override;
  using BPGManager::questioning_function;
  void questioning_function(std::string_view mode) override;
  void ask_voice(std::string_view mode) override;
  void deal_function() override;
  std::shared_ptr<platform::Sound> pop_sound(const platform::Clip& bubble) const override;
  void after_pop(const std::shared_ptr<platform::Sound>& sound, std::function<void()> next) override;
  double praise_delay() const override { return 0; }
  void voice_word_function(bool earned) override;
  void on_other_button(platform::DisplayObject& button) override;
  void remove_this_function() override;

 private:
  void toggle_show_words_function(bool on);
  void voice_word_end_function(size_t unit);
  // `then` runs once the sound is over (at once for none), while the game runs.
  void voice_then(const std::shared_ptr<platform::Sound>& sound, std::function<void()> then);
};

}  // namespace lendora
