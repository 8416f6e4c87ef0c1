// The one application object. main.cpp holds its data side: the shared
// fields, the user model, the quiz-score store and its sync, and the small
// class-wide rules. main_shell.cpp holds its screens: the start-up road, the
// screens that sit on main and the operations that reach them (loading
// overlay, error panel, login screen, container); main_voices.cpp holds the
// feedback voices. No screen operation is virtual: each does its whole work, and
// tests drive this object and its real screens and check what they show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace platform {
class Sound;
class SoundChannel;
namespace assets {
class Registry;
}
}  // namespace platform

namespace lendora {

class network_main_class;

class container;
class login_main_class;
class sign_up_main_class;
class debug_text_class;
class error_container_class;
class splash_screen_main_class;
class loading;

// The root of the application's display: every screen sits on it.
class main : public Screen {
 public:
  main();
  ~main() override;
  main(const main&) = delete;
  main& operator=(const main&) = delete;

  // The one application object, set first thing by the constructor.
  static inline main* instance = nullptr;

  // ---- Shared fields -----------------------------------------------------------
  std::shared_ptr<network_main_class> network_var;

  // xml/user_data.xml, xml/user_borrowed.xml and xml/quiz_data.xml in memory.
  std::optional<platform::xml::Document> user_data_xml_var;
  std::optional<platform::xml::Document> user_borrowed_xml_var;
  std::optional<platform::xml::Document> user_quiz_xml_var;

  platform::RecordRef user_data_obj_var;
  platform::ArrayRef cat_data_array_var;
  platform::RecordRef menu_data_obj_var;
  int current_num_of_books_var = 0;
  bool cannot_borrow_because_of_interval = false;

  // ---- User model ---------------------------------------------------------------
  // Builds the model from the stored user files (documents already in memory
  // are used as they are).
  void pack_data_function();
  // A typed login's or a switch of user's account reply: writes the user
  // files, checks the book versions, builds the model, syncs the quiz scores
  // and, when asked, opens the container. A reply that is no well-formed
  // XML document writes nothing and returns false.
  bool post_process_device_data_function(const std::string& reply, const std::optional<std::string>& user_id,
                                         bool auto_proceed);
  // The automatic login's reply: an unknown user shows the error panel;
  // anything else opens the container on the stored files.
  void pre_process_device_data_function(const std::string& reply);
  // The category code of a user type and level; none for other user types.
  static std::optional<std::string> user_level_code(std::string_view user_type, std::string_view level);
  // The history update changed the loan list in memory in place: book
  // records built from it follow the new values.
  void loan_list_changed_in_place();

  // ---- Quiz-score store and sync -----------------------------------------------
  static std::string send_score_function(const std::string& game_id, const std::string& score,
                                         const std::string& name,
                                         std::function<void(const std::string&)> callback,
                                         const std::string& date_time);
  platform::Result<void> save_score_locally_function(int game_id, const std::string& score, bool uploaded,
                                                     const std::string& name, const std::string& level,
                                                     const std::string& unit, const std::string& date_time);
  void sync_game_score_function(const platform::xml::Document& reply);
  static platform::Result<void> update_quiz_xml_function();

  // ---- Files and folders ---------------------------------------------------------
  static bool check_xml_avaliability_function(std::string_view name);
  // Traces every entry below a folder, a sub-folder's entries before its own line.
  static void GetChildren(const std::string& native_path);
  void update_book_number_function(int change);
  // The book-pack front end: removes the folder of a pack file name.
  void delete_book_folder_function(const std::string& file_name);

  // ---- Internet check ---------------------------------------------------------------
  // Probes the service; stops the loading overlay and answers true (online)
  // or false (offline).
  // With `still_wanted`, an answer that comes when it says false is dropped
  // whole: the overlay is left as later work set it.
  void check_for_internet_function(std::function<void(bool)> callback, bool show_loading,
                                   std::function<bool()> still_wanted = {});

  // ---- Sign-up replies ------------------------------------------------------------------
  // The school-code reply (a status word, or the class list parsed) and the
  // application reply. Until the sign-up screen exists they are traced only.
  void process_class_list_function(const std::string& status,
                                   const std::optional<platform::xml::Document>& class_list);
  void process_application_function(const std::string& reply);

  // ---- Class-wide rules ----------------------------------------------------------
  // The current local date-time: "YYYY-MM-DD hh:mm:ss".
  static std::string date_calculator_function();
  // "achieved/maximum" as a whole percentage, rounded up; 0 when either part
  // is no number or the maximum is 0.
  static int score_string_to_percent_function(std::string_view score);
  // 0 when both instants are equal, 1 when the first is later, -1 otherwise
  // (an invalid instant is never equal or later).
  static int date_compare_function(double first_ms, double second_ms);
  // A date-time text read back into local milliseconds since the epoch; NaN
  // when its parts are not numbers.
  static double date_time_to_ms(std::string_view date_time);
  static std::string get_cat_syntax_function(std::string_view app_level);
  static std::string url_converting_function(std::string_view native_path);
  static void remove_duplicate_function(platform::Array& array);

  // The wall clock behind date_calculator_function and the request time
  // stamps (milliseconds since the epoch); tests pin it.
  static inline std::function<int64_t()> wall_clock_ms;
  static int64_t epoch_ms();

 private:
  void build_model(const std::optional<std::string>& user_id);
  void check_book_versions(const platform::xml::Document& reply,
                           const std::optional<platform::xml::Document>& stored_loan_list);

  // Book records whose loan-state values follow the loan list in memory.
  struct LoanAlias {
    std::weak_ptr<platform::Record> record;
    platform::xml::Node element;
    std::vector<std::pair<std::string, std::string>> values;  // key, value as last seen
  };
  std::vector<LoanAlias> loan_aliases_;

 public:
  // ---- Screens and start-up (main_shell.cpp) ----------------------------------------
  static inline double stage_fullScreenWidth = 0;
  static inline double stage_fullScreenHeight = 0;

  std::shared_ptr<container> container_var;
  std::shared_ptr<login_main_class> login_var;
  std::shared_ptr<sign_up_main_class> sign_up_var;
  std::shared_ptr<debug_text_class> debug_var;

  // The start-up road once every permission was granted.
  void permissions_granted_function();
  // The screens' control verbs (statics::CREATE_STATIC, REMOVE_STATIC, and
  // for the splash LAYER_STATIC and FADE_STATIC).
  void control_login_function(const std::string& verb);
  void control_splash_screen_function(const std::string& verb);
  // The login screen: whether it exists, and its handler of a typed login's reply.
  bool login_screen_exists() const;
  void get_login_status(const std::string& status);
  // Replaces the container by a new one; once shown it removes the login screen.
  void init_container_function();
  // What the container's screens are told; nothing without a container.
  void update_switch_user_function(const std::string& reply);
  void container_process_book_function(const std::string& transaction);
  void set_setting_read_all_var(bool value);
  // "itemcreate" makes the sign-up screen hidden; nothing in the application shows it.
  void control_sign_up_function(const std::string& verb);
  void init_loading_function();
  void logout_user_function();
  // The loading overlay: up on top and the input locked; stop frees the
  // input at once and hides the overlay a moment later.
  void show_loading_function();
  void animate_loading_function(double progress);
  void stop_loading_function();
  // Shows the error panel with its message for the type, on top.
  void update_error_function(int error_type, const std::string& error_id);
  void debug_text_function(const std::string& text);
  // Whether the whole application takes pointer input; the last call wins.
  static void allow_click_function(bool allow, std::string_view caller = "");
  bool clicks_allowed() const;

  static int randomize(int a, int b);
  template <class T>
  static std::vector<T> randomize_array(const std::vector<T>& array);
  void shake_function(const std::shared_ptr<platform::DisplayObject>& item, int repeat_count,
                      double strength);

  // ---- Feedback voices (main_voices.cpp) -----------------------------------------------
  // The playback of the voice that played last. Every voice stops it before
  // it plays (the ping excepted) and puts its own playback here.
  static inline std::shared_ptr<platform::SoundChannel> sound_channel_var;
  // Whether the sound banks hold the common library's sounds; the voices
  // fill them on first use while it is false (tests fill them by hand).
  static inline bool sound_banks_ready = false;
  // Fills the sound banks from the common library's sound classes. Without
  // that library loaded nothing is filled (and the voices stay silent); a
  // class missing from it leaves a null in its bank. Traced either way.
  static void init_sound_banks_function(const platform::assets::Registry& registry);
  static void init_sound_banks_function();

  using VoiceContinuation = std::function<void(const platform::Array& arguments)>;
  // Prompt `index` after `delay` seconds; the callback when it ends.
  void question_vo_function(double delay, int index, std::function<void()> callback = {});
  // The same; the callback learns whether the prompt was cut short (stopped
  // before its end) or ended by itself.
  void question_vo_ended_function(double delay, int index, std::function<void(bool cut_short)> callback);
  // A praise voice, the word 1.5 s later, the continuation (given the
  // elements of `arguments`) 3 s later.
  void correct_vo_preschool_function(VoiceContinuation continuation = {}, platform::Array arguments = {},
                                     std::shared_ptr<platform::Sound> word_sound = {});
  // The same; the two flags change nothing.
  void correct_vo_primary_function(VoiceContinuation continuation = {}, platform::Array arguments = {},
                                   bool with_bar = false, bool allow_pop = false,
                                   std::shared_ptr<platform::Sound> word_sound = {});
  // Plays `sound` on the shared channel (stopped first) and runs `ended` once
  // it is over: at its end, or, stopped before, when it would have ended. A
  // missing sound is over at once.
  static void play_voice_function(std::shared_ptr<platform::Sound> sound, std::function<void()> ended);
  void wrong_play_general_vo_function();
  void try_again_function();
  void answer_is_function();
  void pling_answer_function();
  // A wrong-answer voice, a try-again voice, then the continuation.
  void wrong_try_again_vo_function(std::function<void()> continuation);
  // Blocks all pointer input, then a wrong-answer voice, an answer voice,
  // the ping when asked, and the continuation, which must release the input.
  void wrong_no_chance_vo_function(std::function<void()> continuation, bool ping);

  // The screens main holds for itself (read by tests and scripts).
  const std::shared_ptr<error_container_class>& error_panel() const { return error_var_; }
  const std::shared_ptr<splash_screen_main_class>& splash_screen() const { return splash_screen_var_; }
  const std::shared_ptr<loading>& loading_overlay() const { return loading_var_; }

 protected:
  // The start-up road, once, when main first goes on a display.
  void build() override;

 private:
  bool on_display_ = false, started_ = false;
  void display_setup();
  void stage_status_function();
  void check_device_data_existance_function();
  void init_error_note_function();
  void remove_container_function();

  std::shared_ptr<error_container_class> error_var_;
  std::shared_ptr<splash_screen_main_class> splash_screen_var_;
  std::shared_ptr<loading> loading_var_;
  std::shared_ptr<platform::DisplayObject> permission_var_;
};

// Each element in turn goes into a random empty slot, so every order is as
// likely as any other; the given array is left as it is.
template <class T>
std::vector<T> main::randomize_array(const std::vector<T>& array) {
  std::vector<std::optional<T>> slots(array.size());
  for (const T& item : array) {
    size_t at;
    do {
      at = static_cast<size_t>(randomize(0, static_cast<int>(array.size()) - 1));
    } while (slots[at]);
    slots[at] = item;
  }
  std::vector<T> shuffled;
  shuffled.reserve(array.size());
  for (auto& s : slots) shuffled.push_back(std::move(*s));
  return shuffled;
}

}  // namespace lendora
