// The games launcher of one opened book: a side panel with Back and the
// book's icon, and a list of the book's games, one row per game (the sets
// of a game share its row), each with the child's last percentage.
//
// A tap picks one activity of the game list: the next set in turn on a
// short list, a random set on a list that scrolls. The launcher then loads
// the pictures and sounds the activity names, builds at most six question
// objects (or mini packs for an arcade game with headings and an option
// count), makes the game by its family's table and starts it, and turns
// what the game hands back into a percentage that is sent, stored and
// shown. The game runs as the launcher's child; 1 s after its score is
// handled it is removed.
//
// Games are made by class name through the package table's makers; a class
// without a maker is handled as a title the table lacks: traced, the
// overlay stopped, nothing started.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/misc_package/screen.h"
#include "app/packages.h"
#include "app/play_package/game_contract.h"
#include "platform/core/value.h"
#include "platform/xml/xml.h"

namespace platform {
class Shape;
class Tween;
namespace media {
class LoadQueue;
}
}  // namespace platform

namespace lendora {

class menu_2_v2_class : public Screen, public quiz_game_parent, public music_game_parent {
 public:
  // The most records a game is handed.
  static constexpr int overwrite_max_num_q = 6;
  static constexpr int MAX_CONNECTIONS = 5;
  // After a tap: the registry record is read again, then loading starts.
  static constexpr double RECORD_READ_DELAY_S = 0.24;
  static constexpr double LOAD_DELAY_S = 0.25;
  // A game stays this long after its score was handled.
  static constexpr double CLOSE_DELAY_S = 1.0;

  static inline const std::string AUTHOR_QUIZ = "RN";
  static inline const std::string AUTHOR_ARCADE = "ZV";
  static inline const std::string MUSIC_GAME = "preschool_music_game";
  static inline const std::string GAMES_TAG = "Games";

  // Makers put here win over the package table's (stand-ins in tests).
  static inline std::map<std::string, GameMaker, std::less<>> extra_makers;
  static GameMaker maker_of(std::string_view class_name);

  // ---- Rules of the game list ----------------------------------------------------
  struct RowsAndSets {
    std::vector<platform::xml::Node> rows;
    std::vector<std::vector<platform::xml::Node>> sets;  // one list per row
  };
  // Rows and their sets from the activities in document order.
  static RowsAndSets rows_and_sets_function(const std::vector<platform::xml::Node>& activities, int gameset);
  // The name up to its first "(", less the character before the bracket.
  static std::string row_text_function(std::string_view name);
  // The quiz or arcade class for a name and type; empty when none.
  static std::string rn_class_of(std::string_view name, int type);
  static std::string zv_class_of(std::string_view name, int type);
  // The arcade title text; empty for games without one.
  static std::string zv_title_of(std::string_view name, std::string_view tag);
  // The leading whole number of a decimal text; 0 when it has none.
  static int leading_integer(std::string_view text);
  // A file base name from the game list that may name a pack file: not
  // empty, no separator, no "..", no control character.
  static bool is_plain_asset_name(std::string_view name);

  // ---- Rules of the question records ----------------------------------------------
  // A "phonics" value: a text, or a list of texts (a label with commas).
  // A list equals a text when its parts joined by "," give it; two lists
  // are equal only when they are the same list.
  static bool phonics_equals(const platform::Value& a, const platform::Value& b);
  // A label's word takes a phonics value when they agree but for one "-"
  // leading or trailing on either side.
  static bool phonics_matches_label(const platform::Value& phonics, std::string_view word);
  // The first question of each distinct phonics, up to the first without.
  static platform::Array reduce_to_distinct_phonics(const platform::Array& questions);
  // One mini pack per heading label, its word list the (shuffled) questions
  // of its phonics, at most `numOp`.
  static platform::Array mini_packs_function(const platform::Array& heading_groups,
                                             const platform::Array& questions, int numOp);

  menu_2_v2_class();

  // For the score return: the chosen activity's id and full name, and the
  // percentage last handed to the upload.
  std::string score_var, id_var, ming_var;
  // Kept empty.
  std::string level_var, unit_var;

  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::DisplayObject> side_panel_var;
  std::shared_ptr<platform::DisplayObject> icon_var;
  std::shared_ptr<platform::Container> list_var;
  std::shared_ptr<platform::Shape> mask_var;
  std::shared_ptr<platform::Shape> backdrop_var;
  std::vector<std::shared_ptr<platform::DisplayObject>> row_items_var;
  // The running game; empty while none runs.
  std::shared_ptr<platform::DisplayObject> game_var;

  const RowsAndSets& rows() const { return rows_; }
  int current_set() const { return current_set_; }
  bool scrolling() const { return scroll_ > 0; }
  // The activity the last tap picked.
  const platform::xml::Node& chosen_activity() const { return chosen_; }

  // The two tap rules: a release on a scrolling list, a row of a short list.
  void random_rule_function(double stage_x, double stage_y);
  void next_rule_function(size_t row);
  // Empties every row's percentage, then fills it again from the scores.
  void refresh_scores_function();

  void score_calculator_function(int currnt_q_id, int current_tries, double archieved, double max,
                                 std::function<void(const std::string&)> function_var) override;
  void process_score_function(const std::string& data) override;
  void get_score_from_KOBU_function(int scoring) override;
  void clear_intereactivity_function();

 protected:
  void build() override;

 private:
  // The container's held book; nullptr without one.
  static platform::RecordRef held_book();
  platform::RecordRef record() const;
  void read_record_function();
  int set_index_function(int index);
  void build_rows_function();
  void fill_scores_function(bool refresh);
  void on_list_pointer(platform::Event& e);
  void choose_function(size_t row, int index);
  void load_function(platform::xml::Node activity);
  void build_input_function(platform::xml::Node activity);
  void start_game_function(platform::xml::Node activity, platform::ArrayRef list,
                           platform::ArrayRef headings);
  void rn_game_function(const platform::xml::Node& activity, GameArguments arguments);
  void zv_game_function(const platform::xml::Node& activity, platform::ArrayRef list);
  void music_game_function();
  void on_game_status(const ManagerEvent& event);
  void send_function(const std::string& percentage, std::function<void(const std::string&)> callback);
  void final_step_function();
  void no_game(const std::string& why);
  std::weak_ptr<menu_2_v2_class> weak_self() {
    return std::static_pointer_cast<menu_2_v2_class>(shared_from_this());
  }

  int bag_index_ = 0;
  bool built_ = false;
  std::optional<platform::xml::Document> game_xml_;
  int gameset_ = 0;
  int current_set_ = 0;
  RowsAndSets rows_;
  double scroll_ = 0;
  double press_y_ = 0;
  bool dragging_ = false;
  platform::xml::Node chosen_;
  std::shared_ptr<platform::media::LoadQueue> queue_;
  // An arcade game from its making until it reports it is ready.
  std::shared_ptr<platform::DisplayObject> pending_game_;
  std::weak_ptr<arcade_game_contract> arcade_;
  platform::SourceListenerId arcade_listener_ = 0;
  std::shared_ptr<platform::Tween> record_call_, load_call_, close_call_;
};

}  // namespace lendora
