// The card-slap game against a dealer: each run turns two cards face up;
// when they belong together the child slaps the screen with three fingers
// before the dealer does (3 s after the cards are up); a slap at cards that
// do not belong together gives the dealer the point. After every snap the
// word is spoken. A pass holds min(4, n) matching runs and ends with a win
// panel (a tie is the child's) and a play-again button.
//
// SNGManager0 is type 1 (picture against picture), SNGManager1 type 2 (word
// against picture), SNGManager2 type 3 (two words of a phonics mini pack,
// the cards up one after the other with their voices, a show-word toggle).
#pragma once

#include <memory>
#include <string>

#include "app/play_package/preschool/activity_snap/SNGGlobal.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"
#include "platform/core/runtime.h"

namespace lendora {

class SNGManager0 : public arcade_game_frame {
 public:
  SNGManager0();
  ~SNGManager0() override;

  // For tests and the road.
  const std::shared_ptr<platform::Clip>& main_clip() const { return mainMC; }
  int GetScore() const { return score; }
  int dealer_score() const { return dealerScore; }
  int max_snap_index() const { return max_snap; }
  double match_chance() const { return correct_match_chance; }
  bool matching_run() const { return isCorrectMatch; }
  int touch_count() const { return touchCount; }
  bool slap_window_open() const { return slap_id != 0; }
  // The objects on the first and the second card of this run, and which card is first.
  int first_object() const { return first_index; }
  int second_object() const { return second_index; }
  int first_card_index() const { return first_card; }
  // The objects dealt from (questions; type 3: mini packs).
  const platform::ArrayRef& objects() const { return objList; }

 protected:
  explicit SNGManager0(int version);

  void before_init() override;
  void build_scene() override;
  void add_scene() override;
  void Start() override;
  void release() override;

  void StartNextRun();
  // Traces what an object in use lacks.
  virtual void trace_missing(int index) const;
  // The faces of this run, prepared hidden.
  virtual void prepare_faces();
  virtual void show_faces();
  virtual void hide_faces();
  // The cards turn up; the slap window opens when they are.
  virtual void turn_up();
  // The voice spoken after a snap.
  virtual std::shared_ptr<platform::Sound> snap_voice() const;

  void OpenSlapWindow();
  void OnTouchBegin();
  void ChildSlap();
  void DealerSlap();
  void CloseCards();
  void EndGame();
  void OnPlayAgainClick();
  void ResetGame();

  std::shared_ptr<platform::Clip> card(int index) const;
  std::shared_ptr<platform::Clip> first_card_clip() const { return card(first_card); }
  std::shared_ptr<platform::Clip> second_card_clip() const { return card(1 - first_card); }
  std::shared_ptr<platform::Clip> main_part(const std::string& name) const;
  static std::shared_ptr<platform::DisplayObject> card_part(const std::shared_ptr<platform::Clip>& c,
                                                            const std::string& name);
  // The card's picture holder: emptied but for its art, then the picture,
  // sized to card 0's holder.
  void put_picture(const std::shared_ptr<platform::Clip>& c, const platform::Value& pixels);
  void set_shown(const std::shared_ptr<platform::Clip>& c, const std::string& name, bool shown);
  // Each score field keeps the art's own text until its score is first written.
  void write_scores();
  void write_player_score();
  void write_dealer_score();
  // The result clip shown at a still frame ("player" or "dealer").
  void show_result(const std::string& frame);
  void play(const std::shared_ptr<platform::Sound>& sound) { play_chained(sound); }

  int version = 0;
  int max_snap = -1;
  double correct_match_chance = 0.5;
  bool isCorrectMatch = false;
  int first_card = 0;
  int first_index = -1, second_index = -1;
  int dealerScore = 0;
  int touchCount = 0;
  std::shared_ptr<platform::Timer> timer;
  platform::ListenerId slap_id = 0;
  std::string class_word_name;
  std::shared_ptr<platform::DisplayObject> bg;
  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::DisplayObject> closeBtn;
  std::shared_ptr<platform::Sound> cardAppearSound, cardFlipSound, slapSound, correctSound, wrongSound;
};

class SNGManager1 : public SNGManager0 {
 public:
  SNGManager1() = default;

 protected:
  void prepare_faces() override;
  void show_faces() override;
  void hide_faces() override;
};

}  // namespace lendora
