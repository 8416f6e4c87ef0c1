// The frame the word and the sentence practice screens share: the screen
// starts its own speech manager on the held book's unit, loads every model
// voice and picture with the progress on the loading overlay, builds the
// say stage, and runs the record button's press, hold and release, the
// answer timer, the speaker, the compare button and Home.
//
// A practice screen derives from it and supplies its items (built from the
// manager's list), how an item is shown beyond the frame's part, how an
// answer is judged and what Next does; the points where the two screens
// differ inside the frame are the Variant.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/core/event_source.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"

namespace platform {
class Bitmap;
class Sound;
class Timer;
class Tween;
class TextField;
namespace media {
class LoadQueue;
}
}  // namespace platform

namespace lendora {

class ManagerEvent;
class SRManager;
class score_list_class;

class speech_practice_frame : public Screen {
 public:
  enum class Variant { words, sentences };

  static constexpr int MAX_NUM_OF_TRIES = 3;
  static constexpr double LISTEN_DELAY_S = 0.3;
  static constexpr double WORD_RECORD_ENABLE_DELAY_S = 0.5;
  static constexpr double DROP_S = 1.0;
  static constexpr double TIMER_TICK_MS = 1150;
  static constexpr int IOS_TICKS = 14;
  static constexpr int ANDROID_TICKS = 3;
  // The record button's frames that count as held.
  static constexpr int HELD_FIRST_FRAME = 2;
  static constexpr int HELD_LAST_FRAME = 41;
  static inline const std::string NO_ANSWER = "^";
  static inline const std::string EMPTY_ANSWER_SHOWN = "(empty)";
  static constexpr int REWARD_RIGHT = 1, REWARD_TRY_AGAIN = 2, REWARD_FAILED = 3;

  // How an answer timer runs on an operating system's text: its ticks, and
  // whether a tick before the last calls StopListen again.
  struct TimerPlan {
    int ticks = 1;
    int give_up_at = 1;
    bool stop_listen_each_tick = false;
  };
  static TimerPlan timer_plan_for(std::string_view os_text);
  // A stored number as a whole number (0 when it is none).
  static int whole(const platform::Value& v);

  ~speech_practice_frame() override;

  Variant variant() const { return variant_; }

  // The fields both screens share.
  std::string image_dir_var;
  std::shared_ptr<SRManager> sr_manager_var;
  int max_num_of_tries_var = MAX_NUM_OF_TRIES;
  int current_item_index_var = 0;
  int current_num_of_tries_var = 0;
  int current_score_var = 0;
  std::shared_ptr<platform::Clip> say_stage_var;
  std::shared_ptr<platform::Clip> bar_var;
  std::shared_ptr<platform::DisplayObject> blue_shade_var;
  std::shared_ptr<platform::Clip> reward_var;
  std::shared_ptr<score_list_class> score_list_var;  // the report card on the say stage
  double downloading_thrashold_var = 0.5;
  bool two_parts_download_var = false;
  std::shared_ptr<platform::Timer> timer_var;
  std::optional<std::string> current_answer_gotten_var;
  bool show_list_var = false;
  std::shared_ptr<platform::media::LoadQueue> loader_var;

  // The stage's and the bar's children (null when absent).
  std::shared_ptr<platform::Clip> btn_record_var() const;
  std::shared_ptr<platform::DisplayObject> stage_child(std::string_view name) const;
  std::shared_ptr<platform::TextField> result_var() const;
  std::shared_ptr<platform::DisplayObject> bar_child(std::string_view name) const;

  // Whether the answer timer is armed (released, waiting for the answer).
  bool timer_armed() const { return armed_; }
  // Whether the stage is built (the unit's voices and pictures loaded).
  bool loaded() const { return loaded_; }

  void load_sr_manager_function();
  void sr_manager_status_function(const ManagerEvent& e);
  void record_click_function();
  void start_timer_function();
  void set_stop_timer_function(int count);
  void manual_stop_timer_function();
  void enable_buttons_function(const std::shared_ptr<platform::DisplayObject>& button, bool on);
  void on_click_function(const std::string& button_name);

  // The report card's calls: its cross (with the mode of its face), one of
  // its rows, and 0.5 s after it closed.
  virtual void replay_from_children_function(const std::string& mode_var) = 0;
  virtual void external_question_control_function(int index_var) = 0;
  // Whether every item of the unit is tagged right.
  virtual bool all_items_right() const = 0;
  // The card's mode after a pass: "scoreReplay" when every item is right.
  std::string end_mode_function() const;
  // Makes the card on the say stage once; taps on the closed card open it.
  void init_score_list_function();
  // The open card drops in from above at the end of a pass.
  void drop_report_card_function(const std::string& mode);
  // The card open over the practice, its tap-to-open off until it closes.
  void open_card_function(const std::string& mode, bool from_button_or_load);

 protected:
  speech_practice_frame(std::string image_dir, Variant variant);

  // What the queue loads for one item: its model voice's path and its
  // picture's name in the pack's game_assets/pic/ (without ".png").
  struct ItemMedia {
    std::string voice_path;
    std::string picture_name;
  };
  // Builds the screen's items from the manager's list.
  virtual std::vector<ItemMedia> init_items_function() = 0;
  // Item i's voice and picture once loaded (null when it did not load).
  virtual void take_media_function(size_t i, std::shared_ptr<platform::Sound> voice,
                                   std::shared_ptr<platform::Bitmap> picture) = 0;
  // After the stage is built and the pictures placed: the first item.
  virtual void stage_built_function() = 0;
  // Opens the card: "scoreClose" from its button; the end mode after a
  // pass. `from_button_or_load`: the card was opened by a tap or at load.
  virtual void call_score_list_function(const std::string& mode, bool from_button_or_load) = 0;
  // An answer for the try just counted: the recognised text, "" or "^".
  virtual void judge_function(const std::string& answer) = 0;
  virtual std::shared_ptr<platform::Sound> current_voice() const = 0;
  virtual void next_function() = 0;

  // The frame's part of showing an item: tries back to 0, the result
  // emptied, the score, only this item's picture, the question text, the
  // reward hidden, the record button enabled, compare and Next hidden.
  void show_item_frame(const std::shared_ptr<platform::DisplayObject>& picture, std::string_view text,
                       int score);
  std::shared_ptr<platform::TextField> question_field_var() const;
  // The record button's two states, as each screen sets them.
  void set_record_enabled(bool on);
  // The frame's part of judging.
  void show_result_function(const std::string& answer);
  void set_reward_function(int frame);
  void set_glow(bool shown);
  // After a failed try: hidden below two tries, shown from the second on.
  void glow_after_failed_try();
  void stop_and_complete_all();

  void build() override;
  void teardown() override;

 private:
  void complete_function();
  void build_stage_function();
  void place_pictures_function(std::vector<std::shared_ptr<platform::Bitmap>>& pictures);
  void answer_function(const std::string& text);
  void give_up_function();
  void count_and_judge(const std::string& answer);
  void press_function();
  void release_function();
  void remove_release_handlers();
  void home_function();
  void leave_function();
  // Ends the manager: ShutDown, or while a listening still waits for its
  // answer, StopListen now and ShutDown at the answer.
  void release_manager();
  // ShutDown once; true when the manager is shut (or there is none).
  bool shut_down_manager();

  Variant variant_;
  bool built_ = false;
  bool loaded_ = false;
  bool armed_ = false;
  bool record_enabled_ = false;
  bool home_pending_ = false;
  bool leaving_ = false;
  bool manager_shut_ = false;
  // Which showing of an item a try belongs to (a sentence's late answer is
  // judged only while its item is still shown).
  size_t item_count_ = 0;
  int shown_serial_ = 0;
  int try_serial_ = -1;
  platform::SourceListenerId manager_listener_ = 0;
  platform::ListenerId press_listener_ = 0;
  platform::ListenerId release_over_ = 0;
  platform::ListenerId release_outside_ = 0;
  platform::ListenerId card_listener_ = 0;
  std::shared_ptr<platform::Tween> drop_tween_;
  std::shared_ptr<platform::Tween> listen_call_;
  std::shared_ptr<platform::Tween> enable_call_;
  std::map<const platform::DisplayObject*, platform::ListenerId> button_listeners_;
  std::vector<std::shared_ptr<platform::Bitmap>> pictures_;
};

}  // namespace lendora
