/*
 * Builds the phoneme row of the word game and keeps a split tile and its temporary partner in
 * step. lay_out_word draws the texts in random order as falling tiles but makes the slots in
 * reading order; the landing hooks then add, move or remove the partner. split_, max_length and
 * start_posx are set during the layout and read by the later hooks, so the layout must run first.
 * While it stands, the partner is held by temp_ab, by one slot and by frontMC, and AddTempAb and
 * RemoveTempAb change the three together.
 */
#include "app/play_package/preschool/activity_wordbuilder/WBGManager1.h"

#include "platform/core/runtime.h"
#include "platform/core/trace.h"

namespace lendora {

namespace {
double uniform() {
  return platform::Runtime::current().random().next();
}
}  // namespace

std::vector<std::string> WBGManager1::phonemes(const platform::RecordRef& q) {
  std::vector<std::string> texts;
  if (!q) return texts;
  const platform::Value& v = q->get(WBGGlobal::OBJ_PROP_PHONICS);
  if (v.is_array()) {
    // Nullish and empty parts are dropped, so {"sh", "", "o"} gives two tiles. A null question
    // gives an empty list.
    for (const platform::Value& part : *v.array())
      if (!part.is_nullish() && !part.text().empty()) texts.push_back(part.text());
  } else if (!v.is_nullish() && !v.text().empty()) {
    texts.push_back(v.text());
  }
  return texts;
}

// One longer text widens the whole word: {"c", "a", "tch"} gives 2, and step() then counts
// BtmAlphaWidth twice for each slot. An empty list gives 1.
int WBGManager1::width_class(const std::vector<std::string>& texts) {
  for (const std::string& t : texts)
    if (characters(t).size() >= 2) return 2;
  return 1;
}

std::string WBGManager1::effective_split(const std::string& split, const std::vector<std::string>& texts) {
  // The third character is needed because split_char(2) supplies the partner's letter. With "a_e"
  // among the texts the row uses "a" and "e" and passes over the middle character; "ae" is too
  // short and gives no split.
  if (characters(split).size() < 3) return "";
  for (const std::string& t : texts)
    if (t == split) return split;
  return "";
}

bool WBGManager1::playable(const platform::RecordRef& q) const {
  return WBGManager::playable(q) && !phonemes(q).empty();
}

std::string WBGManager1::split_char(size_t index) const {
  auto chars = characters(split_);
  return index < chars.size() ? chars[index] : "";
}

// Sets the state the landing hooks read, then makes one tile and one slot per text, and places the
// buttons around the row.
void WBGManager1::lay_out_word(const platform::RecordRef& q) {
  auto texts = phonemes(q);
  int n = static_cast<int>(texts.size());
  std::string given = text_of(q, WBGGlobal::OBJ_PROP_SPLIT);
  split_ = effective_split(given, texts);
  if (!given.empty() && split_.empty())
    platform::trace("word builder: the split \"" + given + "\" of \"" + text_of(q, WBGGlobal::OBJ_PROP_WORD) +
                    "\" is no phoneme of three characters; the word has none");
  max_length = width_class(texts);
  const std::string& tile_class = max_length == 1 ? WBGGlobal::ALPHABET : WBGGlobal::ALPHABET_WIDE;

  auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN);
  auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN);
  auto next = part(WBGGlobal::CLASS_NAME_NEXT_BTN);
  auto wall = part(WBGGlobal::CLASS_NAME_WALL);
  double sw = speaker ? speaker->width() : 0;
  double wy = wall ? wall->y() : origHeight * 0.75, wh = wall ? wall->height() : 0;
  auto sample = make(WBGGlobal::BOTTOM_ALPHA);
  double b = sample ? sample->width() : WBGGlobal::BTM_ALPHA_WIDTH;

  start_posx = 0.02 * origWidth + sw + WBGGlobal::BTM_ALPHA_GAP_WIDTH;
  if (speaker) speaker->set_position(start_posx - sw - 20, wy + (wh - b) / 2);
  std::vector<std::string> left = texts;
  double y = 0, last_w = BtmAlphaWidth, last_h = BtmAlphaWidth;
  for (int k = 0; k < n; ++k) {
    // Random includes both ends, so size - 1 is the last index. Erasing the drawn text makes each
    // one fall exactly once, even when two texts are equal.
    auto drawn = static_cast<size_t>(Random(0, static_cast<double>(left.size()) - 1));
    std::string text = left[drawn];
    left.erase(left.begin() + static_cast<long>(drawn));
    auto tile = make_tile(tile_class, text);
    double w = tile->clip->width(), h = tile->clip->height();
    // y only gets smaller, so each tile starts 1 to 1.5 of its widths above the one before it, the
    // first above the top edge. Tiles 75 wide are 75 to 112.5 apart and never start on top of each
    // other.
    y = y - w * (1 + 0.5 * uniform());
    tile->clip->set_position((0.3 + 0.4 * uniform()) * origWidth, y);
    if (!split_.empty() && text == split_) tile->clip->set_name(WBGGlobal::SPLIT_TILE_NAME);
    gameMC->add_child(tile->clip);
    tiles_.push_back(tile);
    const std::string& expected = texts[static_cast<size_t>(k)];
    // The slot takes its text from position k of the word, not from the tile just drawn. The
    // split's slot expects the first letter alone, since that is what on_placed makes the tile
    // show.
    bottomAlphaList.push_back(make_slot(w, h, start_posx + k * step(), wy + (wh - h) / 2,
                                        !split_.empty() && expected == split_ ? split_char(0) : expected));
    last_w = w;
    last_h = h;
  }
  // The extra slot has no tile of its own and borrows the last tile's size. For {"c", "a_e", "k"}
  // the slots expect c, a, k, e: the split sits in slot 1 and its partner in slot 3.
  if (!split_.empty())
    bottomAlphaList.push_back(
        make_slot(last_w, last_h, start_posx + n * step(), wy + (wh - last_h) / 2, split_char(2)));
  if (!bottomAlphaList.empty() && ok) {
    const auto& last = *bottomAlphaList.back().clip;
    ok->set_position(last.x() + last.width() + 20, wy + (wh - b) / 2);
  }
  if (ok && next) next->set_position(ok->x(), ok->y());
}

// The partner needs the slot two further on, so the split tile may not land in the last two: with
// four slots it fits in 0 and 1. A slot held by the partner takes no tile at all. The slot must be
// a valid index.
bool WBGManager1::refuses(const Tile& tile, int slot) const {
  int count = static_cast<int>(bottomAlphaList.size());
  if (is_split(tile) && slot >= count - 2) return true;
  const auto& held = bottomAlphaList[static_cast<size_t>(slot)].placedAlphabet;
  return held && held->temporary;
}

double WBGManager1::slot_x_for(const Tile& tile, int slot) const {
  const auto& c = *bottomAlphaList[static_cast<size_t>(slot)].clip;
  return is_split(tile) ? c.x() + (c.width() - tile.clip->width()) / 2 : c.x();
}

void WBGManager1::on_placed(const std::shared_ptr<Tile>& tile, int slot) {
  // Nothing happens unless the tile is recorded as sitting in this slot, so no partner appears for
  // a tile that did not stay.
  if (!is_split(*tile) || tile->bottomAlpha != slot) return;
  show_text(*tile, split_char(0));
  AddTempAb(slot);
}

void WBGManager1::on_swapped(const std::shared_ptr<Tile>& tile, int slot) {
  if (!is_split(*tile)) return;
  // The old partner belongs to the place the tile has left, so it goes first. In one of the last
  // two slots there is no room for a new one, and the tile gets its whole text back and falls.
  RemoveTempAb();
  if (slot >= static_cast<int>(bottomAlphaList.size()) - 2) {
    show_text(*tile, split_);
    fall_from_here(tile);
    return;
  }
  tile->clip->set_x(slot_x_for(*tile, slot));
  show_text(*tile, split_char(0));
  AddTempAb(slot);
}

void WBGManager1::on_pushed_out(const std::shared_ptr<Tile>& tile) {
  if (!is_split(*tile)) return;
  show_text(*tile, split_);
  RemoveTempAb();
}

void WBGManager1::on_released(const std::shared_ptr<Tile>& tile) {
  if (!is_split(*tile)) return;
  show_text(*tile, split_);
  RemoveTempAb();
}

void WBGManager1::AddTempAb(int index) {
  // Clearing first keeps at most one partner in the row, whatever slot the last one stood in.
  RemoveTempAb();
  auto target = static_cast<size_t>(index + 2);
  if (target >= bottomAlphaList.size()) return;
  const std::string& tile_class = max_length == 1 ? WBGGlobal::ALPHABET : WBGGlobal::ALPHABET_WIDE;
  temp_ab = make_tile(tile_class, split_char(2));
  // refuses() reads this flag to lock the slot; pickable and the mouse setting keep the child from
  // dragging the partner away.
  temp_ab->temporary = true;
  temp_ab->pickable = false;
  temp_ab->status = WBGGlobal::ALPHA_STATUS_STATIC;
  temp_ab->clip->set_mouse_enabled(false);
  auto wall = part(WBGGlobal::CLASS_NAME_WALL);
  double wy = wall ? wall->y() : 0, wh = wall ? wall->height() : 0;
  temp_ab->clip->set_position(start_posx + (index + 2) * step(), wy + (wh - WBGGlobal::BTM_ALPHA_WIDTH) / 2);
  Slot& slot = bottomAlphaList[target];
  // The tile already there is let go before the partner takes the slot. standing is a copy of the
  // pointer, so resetting the slot does not lose the tile.
  if (auto standing = slot.placedAlphabet) {
    slot.placedAlphabet.reset();
    fall_from_here(standing);  // falls on from where it stood
  }
  temp_ab->bottomAlpha = static_cast<int>(target);
  slot.placedAlphabet = temp_ab;
  frontMC->add_child(temp_ab->clip);
}

void WBGManager1::RemoveTempAb() {
  if (!temp_ab) return;
  if (temp_ab->clip->parent().get() == frontMC.get()) {
    auto at = static_cast<size_t>(temp_ab->bottomAlpha);
    // The slot is emptied only if it still holds this partner, so a tile that has since taken the
    // place is left alone.
    if (at < bottomAlphaList.size() && bottomAlphaList[at].placedAlphabet == temp_ab)
      bottomAlphaList[at].placedAlphabet.reset();
    frontMC->remove_child(temp_ab->clip);
  }
  temp_ab.reset();
}

}  // namespace lendora
