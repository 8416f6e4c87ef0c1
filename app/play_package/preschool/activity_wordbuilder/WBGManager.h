// The word-building game: the word's picture opens and the word is spoken;
// its tiles keep falling behind a wall in random order, and the child drags
// each into a row of slots on the wall and presses OK. Three tries a word;
// every finished word adds a block to a tower, and a pass with a right word
// ends with a flag on top.
//
// WBGManager is type 1 (a tile per character, 75 or 50 square);
// WBGManager1 (type 2) builds the word from its phoneme texts, with a split
// digraph as one tile that fills two slots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_wordbuilder/WBGGlobal.h"
#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"

namespace lendora {

class WBGManager : public arcade_game_frame {
 public:
  struct Slot;
  // A tile: its clip, the text it was made for, the text it shows now, its
  // status ("falling", "drag", "static") and the slot it sits in (-1: none).
  struct Tile {
    std::shared_ptr<platform::Clip> clip;
    std::string text;
    std::string shown;
    std::string status;
    int bottomAlpha = -1;
    bool pickable = true;
    bool temporary = false;
  };
  // A slot: the text it expects and the tile it holds.
  struct Slot {
    std::shared_ptr<platform::Clip> clip;
    std::string text;
    std::shared_ptr<Tile> placedAlphabet;
  };

  WBGManager();

  // For tests and the road.
  const std::shared_ptr<platform::Clip>& main_clip() const { return mainMC; }
  const std::vector<std::shared_ptr<Tile>>& tiles() const { return tiles_; }
  const std::vector<Slot>& slots() const { return bottomAlphaList; }
  const std::shared_ptr<platform::Container>& falling_layer() const { return gameMC; }
  const std::shared_ptr<platform::Container>& front_layer() const { return frontMC; }
  int GetScore() const { return score; }
  int tries() const { return trieds_count; }
  double field_width() const { return origWidth; }
  double field_height() const { return origHeight; }

  // The tile size of a word of n characters (type 1).
  static double tile_size(int n, double speaker_width, double ok_width, double ratio_y, double stage_width);
  // A text's characters (UTF-8 code points).
  static std::vector<std::string> characters(const std::string& text);

 protected:
  void take_questions(platform::ArrayRef objArray) override;
  void build_scene() override;
  void add_scene() override;
  void Start() override { ShowNextWord(); }
  void Update() override;
  void release() override;

  // Whether a question can be played (it has something to build).
  virtual bool playable(const platform::RecordRef& q) const;
  // The word's row: tiles, slots and the buttons beside them.
  virtual void lay_out_word(const platform::RecordRef& q);
  // Landing rules of a type on top of the overlap test.
  virtual bool refuses(const Tile& /*tile*/, int /*slot*/) const { return false; }
  virtual double slot_x_for(const Tile& /*tile*/, int slot) const;
  // What a type adds to the landing outcomes.
  virtual void on_placed(const std::shared_ptr<Tile>& /*tile*/, int /*slot*/) {}
  virtual void on_swapped(const std::shared_ptr<Tile>& /*tile*/, int /*slot*/) {}
  virtual void on_pushed_out(const std::shared_ptr<Tile>& /*tile*/) {}
  virtual void on_released(const std::shared_ptr<Tile>& /*tile*/) {}
  virtual void clear_word() {}

  void ShowNextWord();
  void SelectAlpha(const std::shared_ptr<Tile>& tile);
  void AlphaLetGo();
  bool CheckLanding(const std::shared_ptr<Tile>& tile);
  bool CollisonCheck(const platform::DisplayObject& slot, const platform::DisplayObject& tile) const;
  void OnOKBtnClick();
  void OnCorrectSoundComplete();
  void OnWrongSoundComplete();
  void OnWordSoundComplete();
  void buildALevel(bool isCorrect);
  void OnNextBtnClick();
  // The picture holder closes; once it has stopped the next word starts.
  void close_picture();
  void PictureHolderClosed();
  void OnSpeakerBtnClick();
  void OnShowWordClick();
  void OnPlayBackBtnClick();
  void OnPlayBackBtnCompleteAnimation();
  void ResetGame();
  void EndGame();

  // Tiles and slots.
  std::shared_ptr<Tile> make_tile(const std::string& class_name, const std::string& text);
  void show_text(Tile& tile, const std::string& text);
  void show_frame(Tile& tile, const std::string& label);
  // The tile falls on from where it stands, out of any slot.
  void fall_from_here(const std::shared_ptr<Tile>& tile);
  Slot make_slot(double width, double height, double x, double y, const std::string& expected);
  void update_ok();
  std::shared_ptr<platform::DisplayObject> part(const std::string& name) const;
  std::shared_ptr<platform::Clip> clip_part(const std::string& name) const;
  platform::RecordRef current_word() const { return question(currentWordIndex); }

  std::vector<Slot> bottomAlphaList;
  std::vector<std::shared_ptr<Tile>> tiles_;
  std::shared_ptr<Tile> currentAlpha;
  platform::Point startPos;
  int trieds_count = 0;
  bool is_word_hiding = true;
  std::shared_ptr<platform::SoundChannel> effect_sc;
  std::shared_ptr<platform::Sound> dropSound, correctSound, wrongSound;
  std::shared_ptr<platform::DisplayObject> bg;
  std::shared_ptr<platform::Clip> mainMC;
  std::shared_ptr<platform::Container> gameMC, frontMC;
  std::shared_ptr<platform::DisplayObject> closeBtn;
  double origWidth = 1024, origHeight = 768;
  double ratioX = 1, ratioY = 1;
  double blockWidth = 100, blockHeight = 50;
  platform::ListenerId release_id = 0;
};

}  // namespace lendora
