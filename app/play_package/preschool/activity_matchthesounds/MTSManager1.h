// Match The Sounds: the child hears a word and taps, among a row of cards
// that turn over as they open, the card that shows it: as a word, as one
// large letter, or as a picture with its caption (the first question of the
// activity decides which, for the whole game). A speaker panel opens with
// the cards and says the word; its button says it again. MTSManager1 is the
// word game (type 2: no pictures on the cards), MTSManager2 the picture game
// (type 3: the options' pictures on the cards, the part voice as the word).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/quiz_game_frame.h"

namespace platform {
class TextField;
}

namespace lendora {

class MTSManager1 : public quiz_game_frame {
 public:
  MTSManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array);

  enum class Mode { big_letter, word, picture };
  Mode mode_var = Mode::word;
  double speaker_scale_var = 1;  // the panel's open scale
  double option_scale_var = 1;   // every card's open scale

  std::shared_ptr<platform::Clip> panel() const;
  // The first numOp cards.
  std::vector<std::shared_ptr<platform::Clip>> cards() const;
  bool speaker_live() const { return speaker_live_; }
  // The layout every game of this design shares, on its own backdrop and clip.
  static Config layout(std::string_view backdrop, std::string_view activity);

 protected:
  struct Kind {
    bool pictures;         // the options' pictures on the cards, captions follow the card
    std::string word_key;  // the word voice of a right answer and of the answer shown
    bool all_fields;       // every text field written and read, visible or not
  };
  MTSManager1(Config config, Kind kind, int numTries, int numOp, bool randomize_question,
              platform::ArrayRef loaded_array);

  void init_this_function() override;
  void make_display_copies() override;
  void questioning_function() override;
  std::string option_word(platform::Clip& option) const override;
  std::shared_ptr<platform::Sound> answer_sound(const platform::RecordRef& question) const override;
  void on_answer(platform::Clip& option) override;
  void retry_function() override;
  void show_answer_function() override;
  void on_next() override;
  void on_replay() override;

  // The panel and the first numOp cards closed in `seconds` (0: at once),
  // then `then`.
  virtual void close_circles_function(double seconds, std::function<void()> then = {});
  // The panel has opened: the word and the speaker.
  virtual void on_panel_open();
  // After the answer shown: the word voice, then the end-of-question step.
  virtual void voice_words_function();
  void open(const std::shared_ptr<platform::DisplayObject>& item, double scale,
            std::function<void()> then = {});
  void allow_speaker_function(bool on);
  void button_feedback_function(platform::Clip& card, int frame);
  std::vector<std::shared_ptr<platform::TextField>> fields(const platform::Clip& card) const;

  const Kind kind_;

 private:
  bool speaker_live_ = false;
  std::optional<platform::ListenerId> speaker_listener_;
};

class MTSManager2 : public MTSManager1 {
 public:
  MTSManager2(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array);
};

}  // namespace lendora
