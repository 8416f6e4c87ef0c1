// The report card on a practice screen's say stage: closed, a small list
// button; open, every word or sentence of the unit with its marker, a list
// that scrolls when long, rows that jump to their item, and a cross whose
// face says what closing does (just close, start the unit over, go on).
//
// The card keeps no practice state: the screen hands it the items and
// decides what each mode means; the card shows them and reports the taps
// back to the screen that holds its stage.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/misc_package/screen.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"

namespace platform {
class TextField;
class Tween;
}  // namespace platform

namespace lendora {

class speech_practice_frame;

class score_list_class : public Screen {
 public:
  static constexpr int FRAME_CLOSED = 1, FRAME_WORDS = 2, FRAME_SENTENCES = 3;
  static constexpr int MAX_WORDS_UNSCROLLED = 20;
  static constexpr int MAX_SENTENCES_UNSCROLLED = 10;
  static constexpr double REARM_DELAY_S = 0.5;
  static constexpr uint32_t SCROLL_BACKGROUND = 0xFFFFFF;
  static inline const std::string ROW_PREFIX = "list_object_";

  score_list_class() = default;

  void init_basic_function();
  // Opens the word list; a new array of the same items.
  platform::ArrayRef new_init_words_listing_function(const platform::ArrayRef& list, const std::string& mode);
  // Opens the sentence list for the first `original_length` items; those items.
  platform::ArrayRef init_sentences_listing_function(const platform::ArrayRef& items, int original_length,
                                                     const std::string& mode);
  void show_loading_circle_function(bool show);

  // Colours a sentence row's text by its words said; the row's tag (the one
  // given, or "empty" when the words do not match the text).
  static std::string colour_sentence_function(platform::TextField& field, const platform::Value& said,
                                              const std::string& tag);
  static int marker_frame_of(const std::string& tag);
  static int cross_face_of(const std::string& mode);
  static std::string mode_of_cross_face(int frame);
  // How far a list of this height scrolls behind a window of this height.
  static int scroll_range_of(double list_height, double mask_height);

  bool is_open() const;
  std::shared_ptr<platform::Container> say_list_var() const;
  std::shared_ptr<platform::Clip> btn_cross_var() const;

  std::shared_ptr<platform::Clip> btn_list_var;
  int scroll_amount_var = 0;
  bool allow_drag_var = false;

 protected:
  void build() override;
  void teardown() override;

 private:
  // The list frame, fresh: rows of an earlier opening go with the old one.
  std::shared_ptr<platform::Container> open_frame(int frame);
  void finish_opening(const std::shared_ptr<platform::Container>& list, bool scrolls,
                      const std::string& mode);
  void set_up_cross(const std::string& mode);
  void press_function(platform::Event& e);
  void move_function();
  void release_function(platform::Event& e, bool over);
  void tap_function(double stage_x, double stage_y);
  void cross_function();
  void close_function();
  void remove_list_handlers();
  speech_practice_frame* screen() const;

  platform::ListenerId press_id_ = 0, move_id_ = 0, release_id_ = 0, outside_id_ = 0, cross_id_ = 0;
  std::weak_ptr<platform::Container> armed_list_;
  bool pressed_ = false;
  bool moved_ = false;
  // The list's place in the card; a drag moves it up to the scroll range above.
  double home_y_ = 0;
  double press_x_ = 0, press_y_ = 0, press_list_y_ = 0;
  std::shared_ptr<platform::Tween> rearm_call_;
};

}  // namespace lendora
