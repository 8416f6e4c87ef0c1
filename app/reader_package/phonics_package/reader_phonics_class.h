// The phonics story reader of a "tphonics" book: the story is a clip of the
// pack (reader_clip/swf_<level>_<unit>/) whose frames are the pages, the
// cover first, and reader_data.xml gives each page its type, voice,
// hotspots and story words. On the cover the child chooses read-to-me
// (every page voiced, turning 2 s after its voice) or read-by-myself
// (story and interactive pages wait for the speaker). Words of the story
// text open a pop-up that lights and voices them part by part; hotspots on
// sub-title and interactive pages play their sounds.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/screen.h"
#include "app/reader_package/reader_pages.h"
#include "platform/core/runtime.h"
#include "platform/core/value.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/xml/xml.h"

namespace platform {
class Sound;
class Tween;
namespace media {
class LoadQueue;
}
}  // namespace platform

namespace lendora {

class reader_phonics_class : public Screen {
 public:
  // The page timer: two ticks of this length.
  static constexpr double PAGE_TICK_MS = 1000;
  static constexpr int PAGE_TICKS = 2;
  static constexpr double SLIDE_S = 1.2;
  // The pop-up: the glow starts this long after the word shows, and the
  // whole word follows its last part after this unlit pause.
  static constexpr double GLOW_DELAY_S = 0.2;
  static constexpr double WHOLE_WORD_DELAY_S = 0.4;
  static inline const std::string CREATE = "CREATE";
  static inline const std::string DESTORY = "DESTORY";

  // The story clip's class: "swf_" + the level as a whole number + "_" + the unit.
  static std::string story_class_name(std::string_view level, std::string_view unit);

  reader_phonics_class();
  ~reader_phonics_class() override;

  int book_pack_index_var = 0;
  std::optional<platform::xml::Document> book_xml_var;
  std::vector<platform::RecordRef> book_var;
  int current_page_var = 0;
  std::string mode_var;
  int trigger_stop_point_var = -1;
  std::shared_ptr<platform::Timer> next_page_timer_var;
  std::vector<int> hotspots_array_var;
  std::vector<std::string> w_mp3loaders_var, c_mp3loaders_var;
  // Word parts, page voices, hotspots: started, finished.
  std::array<bool, 3> loading_register_var{}, loaded_registery_var{};

  std::shared_ptr<platform::Clip> book_swf_var;
  std::shared_ptr<platform::Container> bg_var;
  std::shared_ptr<platform::DisplayObject> sw_var;
  std::shared_ptr<platform::DisplayObject> btn_blue_speaker_var, btn_back_var, btn_read_to_me_var,
      btn_read_by_myself_var;

  // The word pop-up.
  std::shared_ptr<platform::Clip> box_var;
  int current_part_var = 0;
  std::vector<std::string> partz;
  platform::RecordRef word_data;
  platform::TextFormat default_text_format;
  platform::TextFormat glowz;

  // The word links of the story text and the pop-up's two states.
  void link_click_function(const std::string& link_text);
  void control_box_function(const std::string& action);

  bool swipes_on() const { return swipes_on_; }
  int pages() const { return static_cast<int>(book_var.size()); }
  // The type of page p; a page without a record counts as EMPTY.
  std::string page_type(int p) const;

 protected:
  void build() override;
  void teardown() override;

 private:
  enum Set { words_set = 0, voices_set = 1, hotspots_set = 2 };

  void init_bg_function();
  void init_book_function();
  void load_book_function();
  void load_phonics_sounds_function();
  void load_p_sounds_function();
  void load_clickable_sounds_function();
  void words_max_status_function();
  void p_max_status_function();
  void clicks_max_status_function();
  void lift_loading_function(Set set);
  void init_selection_mode_function();
  void init_blue_speaker_function();
  void set_book_function();
  void set_subtitle_page_function();
  void set_story_page_function();
  void clickanize_buttons_function();
  void read_function();
  void auto_play_hotspots_function();
  void play_hotspot_function();
  void page_transition_function();
  void start_countdown_function();
  void start_timer_function();
  void stop_timer_function();
  void next_page_function();
  void speaker_linking_function();
  void swiptish_book_function(int direction);
  void book_status_function();
  void reset_frame_function();
  void on_click_function(const platform::DisplayObject& target);
  void on_hotspot_click(const std::shared_ptr<platform::DisplayObject>& hotspot);
  void remove_this_function();

  // The pop-up's steps.
  void show_box_function(const std::string& link_text);
  void internal_on_click_function(const platform::DisplayObject& button);
  void glow_and_vo(const std::string& link_text, const std::shared_ptr<platform::Clip>& box);
  void glow_and_voice_function(int k);
  void run_part_step(int k);
  void more_parts_function();
  void last_part_function();
  void lag_call_function();
  void end_parts_function();
  void cancel_box_steps();
  void plain_text();
  std::shared_ptr<platform::TextField> pop_text() const;

  std::shared_ptr<platform::media::LoadQueue> make_queue(
      const std::vector<std::pair<std::string, std::string>>& items, void (reader_phonics_class::*done)());
  std::shared_ptr<platform::Sound> sound_of(const platform::media::LoadQueue& queue,
                                            const std::string& item) const;
  std::shared_ptr<platform::Sound> page_voice() const;
  // Plays on the shared voice channel (stopped first); false when there is no sound.
  bool play_voice(const std::shared_ptr<platform::Sound>& sound);
  std::shared_ptr<platform::Clip> clip_speaker() const;
  std::vector<std::shared_ptr<platform::Clip>> hotspot_clips() const;
  void speaker_shows(std::string_view label);
  void after_tap_function();
  bool is_reading() const;
  void set_swipes(bool on);
  std::weak_ptr<reader_phonics_class> weak_self();

  std::string url_;
  std::shared_ptr<platform::media::LoadQueue> w_queue_, p_queue_, c_queue_;
  bool swipes_on_ = false;
  bool timer_firing_ = false;
  // The pop-up's own pending steps (the glow setup, the whole-word step).
  std::shared_ptr<platform::Tween> glow_call_, lag_call_;
  reader_pages::PackLibrary story_library_{"phonics reader: "};  // joined while the reader lives
};

}  // namespace lendora
