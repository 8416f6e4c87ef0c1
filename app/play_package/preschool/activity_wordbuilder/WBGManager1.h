// Word Builder with phoneme tiles: one tile per phoneme text, in the word's
// width class (letter tiles when every text has one character, wide tiles
// otherwise), the row starting at the left. A split digraph is one tile
// (named "1") that, placed in a slot, shows its first letter and puts a
// locked temporary tile with its second letter two slots on; the row has an
// extra slot at its end for that letter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"

namespace lendora {

class WBGManager1 : public WBGManager {
 public:
  WBGManager1() = default;

  // The phoneme texts of a question: a list, or one text as a list of one.
  static std::vector<std::string> phonemes(const platform::RecordRef& q);
  // The width class: 1 when every text has one character, else 2.
  static int width_class(const std::vector<std::string>& texts);
  // The split that counts: at least three characters and equal to a phoneme
  // text, else none.
  static std::string effective_split(const std::string& split, const std::vector<std::string>& texts);

  int max_length = 1;
  double BtmAlphaWidth = WBGGlobal::BTM_ALPHA_WIDTH;
  double start_posx = 0;
  const std::shared_ptr<Tile>& temporary_tile() const { return temp_ab; }
  const std::string& split() const { return split_; }

 protected:
  bool playable(const platform::RecordRef& q) const override;
  void lay_out_word(const platform::RecordRef& q) override;
  bool refuses(const Tile& tile, int slot) const override;
  double slot_x_for(const Tile& tile, int slot) const override;
  void on_placed(const std::shared_ptr<Tile>& tile, int slot) override;
  void on_swapped(const std::shared_ptr<Tile>& tile, int slot) override;
  void on_pushed_out(const std::shared_ptr<Tile>& tile) override;
  void on_released(const std::shared_ptr<Tile>& tile) override;
  void clear_word() override { temp_ab.reset(); }

  void AddTempAb(int index);
  void RemoveTempAb();

  bool is_split(const Tile& tile) const {
    return !split_.empty() && tile.clip->name() == WBGGlobal::SPLIT_TILE_NAME;
  }
  std::string split_char(size_t index) const;
  double step() const { return BtmAlphaWidth * max_length + WBGGlobal::BTM_ALPHA_GAP_WIDTH; }

  std::shared_ptr<Tile> temp_ab;
  std::string split_;
};

}  // namespace lendora
