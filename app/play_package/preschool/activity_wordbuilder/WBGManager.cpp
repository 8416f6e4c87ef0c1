/*
 * Runs a spelling game: for each word, one tile per letter falls in shuffled order and the player
 * drags the tiles into a row of slots. ShowNextWord clears the last word and lays out the next;
 * SelectAlpha, AlphaLetGo and CheckLanding carry a tile from press to slot; OnOKBtnClick judges
 * the row. From there control passes along sound and animation callbacks back to ShowNextWord,
 * until EndGame offers another pass. A tile's bottomAlpha and its slot's placedAlphabet refer to
 * each other and must be changed together.
 */
#include "app/play_package/preschool/activity_wordbuilder/WBGManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"

namespace lendora {

namespace {
double uniform() {
  return platform::Runtime::current().random().next();
}
}  // namespace

// One question is enough to play; no frame-rate floor.
WBGManager::WBGManager()
    : arcade_game_frame({.word_limit_cap = WBGGlobal::MAX_WORD_IN_A_GAME,
                         .fewest = 1,
                         .fps_floor_below = 0,
                         .fps_floor_value = 0}) {
  // The first frame is measured from the game's construction.
  measure_first_frame_from(static_cast<double>(platform::Runtime::current().now_ms()));
}

// Splits UTF-8 text by the lead byte of each character, so that an accented letter gets one tile:
// bytes 6E C3 A9 give two entries, of one and two bytes. A stray continuation byte counts as a
// character by itself, which keeps the loop moving.
std::vector<std::string> WBGManager::characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 1;
    len = std::min(len, text.size() - i);
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

// Eight letters with a speaker and OK of 60 each at ratio 1 need 8 * 85 + 180 = 860, so a stage
// 800 wide gets the small tiles; seven need 775 and keep the large ones.
double WBGManager::tile_size(int n, double speaker_width, double ok_width, double ratio_y,
                             double stage_width) {
  double row =
      (n * (WBGGlobal::BTM_ALPHA_WIDTH + WBGGlobal::BTM_ALPHA_GAP_WIDTH) + speaker_width + ok_width + 60) *
      ratio_y;
  return row > stage_width ? WBGGlobal::BTM_ALPHA_WIDTH_SMALL : WBGGlobal::BTM_ALPHA_WIDTH;
}

bool WBGManager::playable(const platform::RecordRef& q) const {
  return q && !text_of(q, WBGGlobal::OBJ_PROP_WORD).empty();
}

// The array must not be null. If every question is playable the given array is kept as it is;
// otherwise a new one is filled, so the given one is not altered.
void WBGManager::take_questions(platform::ArrayRef objArray) {
  // A question with nothing to build is left out; the others keep their order.
  bool all = true;
  for (const platform::Value& v : *objArray)
    if (!playable(v.record())) all = false;
  if (all) {
    objList = std::move(objArray);
  } else {
    objList = platform::make_array();
    for (const platform::Value& v : *objArray) {
      if (playable(v.record()))
        objList->push_back(v);
      else
        platform::trace("word builder: a question with nothing to build is left out");
    }
  }
  // The records can be used without a null test because the filter above has dropped the null
  // ones. A missing voice or picture is just traced, and the word stays in the list.
  for (const platform::Value& v : *objList) {
    auto q = v.record();
    if (!sound_of(q, WBGGlobal::OBJ_PROP_VO))
      platform::trace("word builder: no voice for \"" + text_of(q, WBGGlobal::OBJ_PROP_WORD) + "\"");
    if (!q->get(WBGGlobal::OBJ_PROP_PIC).is_object())
      platform::trace("word builder: no picture for \"" + text_of(q, WBGGlobal::OBJ_PROP_WORD) + "\"");
  }
}

std::shared_ptr<platform::DisplayObject> WBGManager::part(const std::string& name) const {
  return mainMC ? mainMC->child_by_name(name) : nullptr;
}
std::shared_ptr<platform::Clip> WBGManager::clip_part(const std::string& name) const {
  return std::dynamic_pointer_cast<platform::Clip>(part(name));
}

void WBGManager::build_scene() {
  dropSound = library_sound(WBGGlobal::DROP_SOUND);
  correctSound = library_sound(WBGGlobal::CORRECT_SOUND);
  wrongSound = library_sound(WBGGlobal::WRONG_SOUND);

  bg = make(WBGGlobal::BGI);
  if (!bg) bg = std::make_shared<platform::Container>();
  stop_at(bg, "1");
  if (bg->width() > 0 && bg->height() > 0) {
    origWidth = bg->width();
    origHeight = bg->height();
  }
  ratioX = stageWidth / origWidth;
  ratioY = stageHeight / origHeight;
  bg->set_scale_x(ratioX);
  bg->set_scale_y(ratioY);

  mainMC = make_as<platform::Clip>(WBGGlobal::MAIN_MC);
  if (!mainMC) mainMC = std::make_shared<platform::Clip>();
  mainMC->goto_and_stop(1);
  mainMC->set_scale(ratioY);
  // Measured after scaling, for centring, and before the wall is widened below, which could change
  // the clip's width.
  double scaled_width = mainMC->width();
  mainMC->set_position((stageWidth - scaled_width) / 2, 0);

  // The falling layer behind the wall and the child beneath it; the front
  // layer under the top-most child.
  gameMC = std::make_shared<platform::Container>();
  gameMC->set_name("gameMC");
  frontMC = std::make_shared<platform::Container>();
  frontMC->set_name("frontMC");
  auto wall = part(WBGGlobal::CLASS_NAME_WALL);
  int wall_index = wall ? mainMC->child_index(wall.get()) : mainMC->num_children();
  // With five children and the wall at 3, the falling layer goes in at 2; there are then six, and
  // the front layer goes in at 5, pushing the top child to 6. The clamps cover an empty main clip.
  mainMC->add_child_at(gameMC, std::max(0, wall_index - 1));
  mainMC->add_child_at(frontMC, std::max(0, mainMC->num_children() - 1));
  // The wall reaches from the left screen edge across the screen.
  if (wall) {
    // Undoes the main clip's offset and scale: at x 100 and ratio 0.8 the wall starts at -125,
    // which lands on 100 - 100 = 0 on the stage.
    wall->set_x(-mainMC->x() / ratioY);
    wall->set_width(2 * scaled_width);
  }

  for (const std::string* name : {&WBGGlobal::CLASS_NAME_PLAY_AG_BTN, &WBGGlobal::CLASS_NAME_OK_BTN,
                                  &WBGGlobal::CLASS_NAME_NEXT_BTN, &WBGGlobal::CLASS_NAME_SHOW_WORD_TEXT_BOX})
    if (auto p = part(*name)) p->set_visible(false);
  if (auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN)) on_press(*ok, [this] { OnOKBtnClick(); });
  if (auto next = part(WBGGlobal::CLASS_NAME_NEXT_BTN)) on_press(*next, [this] { OnNextBtnClick(); });
  if (auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN))
    on_press(*speaker, [this] { OnSpeakerBtnClick(); });
  if (auto toggle = part(WBGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE)) {
    on_press(*toggle, [this] { OnShowWordClick(); });
    stop_at(toggle, is_word_hiding ? "2" : "1");
  }

  closeBtn = make_close_control();

  // The picture holder stops by itself when it has opened and when it has closed.
  if (auto holder = clip_part(WBGGlobal::CLASS_NAME_PIC_HOLDER)) {
    auto stop = guarded_with([](platform::Clip& c) { c.stop(); });
    holder->set_frame_script(WBGGlobal::PIC_HOLDER_CLOSE_END_FRAME + 1, stop);
    holder->set_frame_script(holder->total_frames(), stop);
    holder->goto_and_stop(1);
    // One picture per word played, found by the word.
    if (auto picture = child<platform::Container>(*holder, WBGGlobal::CLASS_NAME_PICTURE)) {
      // Read before the first bitmap goes in, since added children would change the container's
      // size.
      double w = picture->width(), h = picture->height();
      for (int i = 0; i < max_word_in_a_game; ++i) {
        auto q = question(i);
        auto data = q->get(WBGGlobal::OBJ_PROP_PIC).object<platform::BitmapData>();
        if (!data) continue;  // an empty holder
        auto bitmap = std::make_shared<platform::Bitmap>(data, true);
        bitmap->set_name(text_of(q, WBGGlobal::OBJ_PROP_WORD));
        bitmap->set_visible(false);
        bitmap->set_width(w);
        bitmap->set_height(h);
        bitmap->set_position(-bitmap->width() / 2, -bitmap->height() / 2);
        picture->add_child(bitmap);
      }
    }
  }
  if (auto block = make(WBGGlobal::BLOCK)) {
    blockWidth = block->width();
    blockHeight = block->height();
  }
}

void WBGManager::add_scene() {
  add_child(bg);
  add_child(mainMC);
  add_child(closeBtn);
}

// ---- a word ------------------------------------------------------------------------------

void WBGManager::ShowNextWord() {
  trieds_count = 0;
  // The index is raised before use; past the last word it is held at the count and the pass ends.
  ++currentWordIndex;
  if (currentWordIndex >= max_word_in_a_game) {
    currentWordIndex = max_word_in_a_game;
    EndGame();
    return;
  }
  auto q = current_word();
  std::string word = text_of(q, WBGGlobal::OBJ_PROP_WORD);
  if (auto box = part(WBGGlobal::CLASS_NAME_SHOW_WORD_TEXT_BOX))
    set_text(*box, WBGGlobal::CLASS_NAME_WORD, word);

  // A tile still held must be let go before its layer is emptied, and the release listener goes
  // with it, so that the old release cannot act on the new word.
  if (currentAlpha) {
    currentAlpha->clip->stop_drag();
    currentAlpha.reset();
  }
  if (release_id) unlisten(release_id);
  release_id = 0;
  bottomAlphaList.clear();
  tiles_.clear();
  gameMC->remove_children();
  frontMC->remove_children();
  clear_word();
  lay_out_word(q);
  update_ok();

  auto holder = clip_part(WBGGlobal::CLASS_NAME_PIC_HOLDER);
  if (holder) {
    if (auto picture = child<platform::Container>(*holder, WBGGlobal::CLASS_NAME_PICTURE))
      if (auto bitmap = picture->child_by_name(word)) bitmap->set_visible(true);
    holder->goto_and_play(WBGGlobal::PIC_HOLDER_STATUS_OPEN);
  }
  play_chained(sound_of(q, WBGGlobal::OBJ_PROP_VO));
}

void WBGManager::lay_out_word(const platform::RecordRef& q) {
  auto letters = characters(text_of(q, WBGGlobal::OBJ_PROP_WORD));
  int n = static_cast<int>(letters.size());
  auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN);
  auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN);
  auto next = part(WBGGlobal::CLASS_NAME_NEXT_BTN);
  auto wall = part(WBGGlobal::CLASS_NAME_WALL);
  double sw = speaker ? speaker->width() : 0, ow = ok ? ok->width() : 0;
  double wy = wall ? wall->y() : origHeight * 0.75, wh = wall ? wall->height() : 0;
  auto sample = make(WBGGlobal::BOTTOM_ALPHA);
  double b = sample ? sample->width() : WBGGlobal::BTM_ALPHA_WIDTH;
  double s = tile_size(n, sw, ow, ratioY, stageWidth);
  double gap = WBGGlobal::BTM_ALPHA_GAP_WIDTH;

  // For 3 letters of 75 on a width of 1000 with a speaker of 60, the row takes 245, so x0 is 377.5
  // + 60 + 10 = 447.5 and the slots follow every 85.
  double x0 = (origWidth - n * s - (n - 1) * gap) / 2 + sw + gap;
  if (speaker) speaker->set_position(x0 - sw - 20, wy + (wh - b) / 2);
  std::vector<std::string> left = letters;
  double y = 0;
  for (int k = 0; k < n; ++k) {
    // Drawing without putting back gives each letter one tile, so a word with two equal letters
    // gets two equal tiles.
    auto drawn = static_cast<size_t>(Random(0, static_cast<double>(left.size()) - 1));
    std::string letter = left[drawn];
    left.erase(left.begin() + static_cast<long>(drawn));
    auto tile = make_tile(WBGGlobal::ALPHABET, letter);
    tile->clip->set_width(s);
    tile->clip->set_height(s);
    double x = (0.3 + 0.4 * uniform()) * origWidth;
    // Each tile starts 1 to 1.5 tile sizes above the one before, so they enter one after another:
    // with s at 75 the first starts between -75 and -112.5.
    y = y - s * (1 + 0.5 * uniform());
    tile->clip->set_position(x, y);
    gameMC->add_child(tile->clip);
    tiles_.push_back(tile);
    bottomAlphaList.push_back(
        make_slot(s, s, x0 + k * (s + gap), wy + (wh - s) / 2, letters[static_cast<size_t>(k)]));
  }
  if (!bottomAlphaList.empty() && ok)
    ok->set_position(bottomAlphaList.back().clip->x() + s + 20, wy + (wh - b) / 2);
  // Next can share the place of OK, because the press that leads to Next has hidden OK.
  if (ok && next) next->set_position(ok->x(), ok->y());
}

std::shared_ptr<WBGManager::Tile> WBGManager::make_tile(const std::string& class_name,
                                                        const std::string& text) {
  auto tile = std::make_shared<Tile>();
  tile->clip = make_as<platform::Clip>(class_name);
  if (!tile->clip) tile->clip = std::make_shared<platform::Clip>();
  tile->clip->goto_and_stop(1);
  tile->text = text;
  tile->status = WBGGlobal::ALPHA_STATUS_FALLING;
  show_text(*tile, text);
  // The listener holds the tile weakly; a strong pointer would let the clip's listener keep alive
  // the tile that owns the clip.
  std::weak_ptr<Tile> weak = tile;
  listen(*tile->clip, platform::event::mouse_down, [this, weak](platform::Event&) {
    if (auto t = weak.lock()) SelectAlpha(t);
  });
  return tile;
}

WBGManager::Slot WBGManager::make_slot(double width, double height, double x, double y,
                                       const std::string& expected) {
  Slot slot;
  slot.clip = make_as<platform::Clip>(WBGGlobal::BOTTOM_ALPHA);
  if (!slot.clip) slot.clip = std::make_shared<platform::Clip>();
  slot.clip->set_width(width);
  slot.clip->set_height(height);
  slot.clip->set_position(x, y);
  slot.clip->set_mouse_enabled(false);
  slot.text = expected;
  frontMC->add_child(slot.clip);
  return slot;
}

void WBGManager::show_text(Tile& tile, const std::string& text) {
  tile.shown = text;
  set_text(*tile.clip, WBGGlobal::CLASS_NAME_ALPHABET, text);
}

void WBGManager::show_frame(Tile& tile, const std::string& label) {
  tile.clip->goto_and_stop(label);
}

// Frees the slot only if it still points back at this tile, because CheckLanding may already have
// emptied it. The clip's position is left alone, so the tile goes on falling from where it stands.
void WBGManager::fall_from_here(const std::shared_ptr<Tile>& tile) {
  if (tile->bottomAlpha >= 0 && tile->bottomAlpha < static_cast<int>(bottomAlphaList.size()) &&
      bottomAlphaList[static_cast<size_t>(tile->bottomAlpha)].placedAlphabet == tile)
    bottomAlphaList[static_cast<size_t>(tile->bottomAlpha)].placedAlphabet.reset();
  tile->bottomAlpha = -1;
  tile->status = WBGGlobal::ALPHA_STATUS_FALLING;
  gameMC->add_child(tile->clip);
}

void WBGManager::update_ok() {
  bool full = !bottomAlphaList.empty();
  for (const Slot& slot : bottomAlphaList)
    if (!slot.placedAlphabet) full = false;
  if (auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN)) ok->set_visible(full);
}

// ---- falling and dragging ----------------------------------------------------------------

void WBGManager::Update() {
  // Compared before the measurement is taken: a frame in the same millisecond as startTime has no
  // elapsed time to move the tiles by.
  bool same_ms = static_cast<double>(platform::Runtime::current().now_ms()) == startTime;
  measure_frame_rate();
  if (same_ms || fps <= 0) return;
  // A tenth of the height per second: at 600 high and 30 frames a second, a step is 2 units and a
  // full fall takes ten seconds.
  double step = origHeight * 0.1 / fps;
  for (const auto& tile : tiles_) {
    if (tile->status != WBGGlobal::ALPHA_STATUS_FALLING) continue;
    auto& clip = *tile->clip;
    clip.set_y(clip.y() + step);
    // A tile that drops out at the bottom comes back at the top at a new x, so no letter is lost.
    if (clip.y() > origHeight) clip.set_position((0.3 + 0.4 * uniform()) * origWidth, 0);
  }
}

// Refuses a second tile while one is held, and a tile locked by the check in OnOKBtnClick. The
// tile's slot is not freed here: bottomAlpha keeps pointing at it until CheckLanding knows where
// the tile ends up.
void WBGManager::SelectAlpha(const std::shared_ptr<Tile>& tile) {
  if (closed() || currentAlpha || !tile->pickable || tile->temporary) return;
  currentAlpha = tile;
  startPos = {tile->clip->x(), tile->clip->y()};
  // From the falling layer to the front layer at the same place (neither
  // layer has a transform of its own), on top.
  frontMC->add_child(tile->clip);
  show_frame(*tile, WBGGlobal::ALPHA_STATUS_DRAG);
  tile->status = WBGGlobal::ALPHA_STATUS_DRAG;
  tile->clip->start_drag();
  // The drag ends at the pointer's release, wherever it happens.
  auto st = stage();
  if (!st) st = platform::Stage::current();
  platform::DisplayObject& source = st ? static_cast<platform::DisplayObject&>(*st) : *this;
  release_id = listen(source, platform::event::mouse_up, [this](platform::Event&) { AlphaLetGo(); });
}

void WBGManager::AlphaLetGo() {
  if (release_id) unlisten(release_id);
  release_id = 0;
  // Cleared before the landing is judged, so the functions called from CheckLanding find no tile
  // held and the next press can pick one up.
  auto tile = currentAlpha;
  currentAlpha.reset();
  if (!tile) return;
  tile->clip->stop_drag();
  bool accepted = CheckLanding(tile);
  if (accepted && dropSound) effect_sc = dropSound->play();
  update_ok();
  show_frame(*tile, WBGGlobal::ALPHA_STATUS_STATIC);
}

// Compares the distance with half the summed sizes: two tiles of 75 overlap at 60 apart, as 120 <
// 150, but not at 75, so merely touching does not count.
bool WBGManager::CollisonCheck(const platform::DisplayObject& slot,
                               const platform::DisplayObject& tile) const {
  return std::abs(slot.x() - tile.x()) * 2 < slot.width() + tile.width() &&
         std::abs(slot.y() - tile.y()) * 2 < slot.height() + tile.height();
}

double WBGManager::slot_x_for(const Tile& /*tile*/, int slot) const {
  return bottomAlphaList[static_cast<size_t>(slot)].clip->x();
}

// Considers only the nearest slot; if that one does not overlap the tile or refuses it, the tile
// falls even when another slot overlaps too.
bool WBGManager::CheckLanding(const std::shared_ptr<Tile>& tile) {
  int best = -1;
  double best_d = 0;
  platform::Point at{tile->clip->x(), tile->clip->y()};
  for (size_t k = 0; k < bottomAlphaList.size(); ++k) {
    const auto& c = *bottomAlphaList[k].clip;
    double d = GetDistanceSq({c.x(), c.y()}, at);
    if (best < 0 || d < best_d) {  // a tie keeps the earlier slot
      best = static_cast<int>(k);
      best_d = d;
    }
  }
  int from = tile->bottomAlpha;
  if (best < 0 || !CollisonCheck(*bottomAlphaList[static_cast<size_t>(best)].clip, *tile->clip) ||
      refuses(*tile, best)) {
    fall_from_here(tile);
    on_released(tile);
    return false;
  }
  Slot& slot = bottomAlphaList[static_cast<size_t>(best)];
  tile->status = WBGGlobal::ALPHA_STATUS_STATIC;
  auto other = slot.placedAlphabet;
  bool swapped = false, pushed = false;
  if (other && other != tile) {
    // Example: a tile from slot 0 lands on slot 2, which holds B. B moves to startPos, the place
    // of slot 0, and the two slots trade tiles. Had the tile come from the falling layer, B would
    // drop from the point where that tile was picked up.
    other->clip->set_position(startPos.x, startPos.y);
    if (from >= 0) {
      other->bottomAlpha = from;
      bottomAlphaList[static_cast<size_t>(from)].placedAlphabet = other;
      swapped = true;
    } else {
      slot.placedAlphabet.reset();
      fall_from_here(other);
      pushed = true;
    }
  } else if (!other && from >= 0) {
    // The tile moved to an empty slot, so its old one is freed. Dropped back on its own slot, it
    // takes neither branch and just snaps into place.
    bottomAlphaList[static_cast<size_t>(from)].placedAlphabet.reset();
  }
  tile->bottomAlpha = best;
  slot.placedAlphabet = tile;
  tile->clip->set_position(slot_x_for(*tile, best), slot.clip->y());
  if (swapped) on_swapped(other, from);
  if (pushed) on_pushed_out(other);
  on_placed(tile, best);
  return true;
}

// ---- OK and the feedback chain -----------------------------------------------------------

void WBGManager::OnOKBtnClick() {
  auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN);
  // A hidden OK counts as disabled, and a held tile blocks the check, because OK stays visible
  // while a tile is lifted from a full row.
  if (!ok || !ok->visible() || currentAlpha) return;
  ++trieds_count;
  ok->set_visible(false);
  if (auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN)) speaker->set_visible(false);
  // Judges by what the tiles show, so equal letters are interchangeable: either O fits either
  // place in BOOK.
  bool right = !bottomAlphaList.empty();
  for (const Slot& slot : bottomAlphaList)
    if (!slot.placedAlphabet || slot.placedAlphabet->shown != slot.text) right = false;
  for (const Slot& slot : bottomAlphaList) {
    if (!slot.placedAlphabet) continue;
    show_frame(*slot.placedAlphabet, right ? WBGGlobal::ALPHA_STATUS_CORRECT : WBGGlobal::ALPHA_STATUS_WRONG);
    // Locks the row while the feedback plays; OnWrongSoundComplete unlocks it if tries remain.
    slot.placedAlphabet->pickable = false;
  }
  if (right) {
    ++score;
    buildALevel(true);
    play_chained(correctSound, [this] { OnCorrectSoundComplete(); });
  } else {
    play_chained(wrongSound, [this] { OnWrongSoundComplete(); });
  }
}

void WBGManager::OnCorrectSoundComplete() {
  play_chained(sound_of(current_word(), WBGGlobal::OBJ_PROP_VO), [this] { OnWordSoundComplete(); });
}

void WBGManager::OnWrongSoundComplete() {
  // The press has already raised trieds_count, so the third wrong answer is the last.
  bool last = trieds_count >= WBGGlobal::NUM_OF_TRIEDS;
  for (const Slot& slot : bottomAlphaList) {
    if (!slot.placedAlphabet) continue;
    Tile& tile = *slot.placedAlphabet;
    show_frame(tile, WBGGlobal::ALPHA_STATUS_STATIC);
    if (last)
      show_text(tile, slot.text);  // the answer fills in where the tiles stand
    else if (!tile.temporary)
      tile.pickable = true;
  }
  if (!last) {
    if (auto ok = part(WBGGlobal::CLASS_NAME_OK_BTN)) ok->set_visible(true);
    if (auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN)) speaker->set_visible(true);
    return;
  }
  play_chained(sound_of(current_word(), WBGGlobal::OBJ_PROP_VO), [this] { OnWordSoundComplete(); });
  // A failed word gets its block too, which keeps the tower's height in step with the words
  // played.
  buildALevel(false);
}

void WBGManager::OnWordSoundComplete() {
  if (auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN)) speaker->set_visible(true);
  // Fewer than three presses means the word was solved early, and the picture closes by itself; at
  // the third the player goes on with Next.
  if (trieds_count < WBGGlobal::NUM_OF_TRIEDS) {
    close_picture();
  } else if (auto next = part(WBGGlobal::CLASS_NAME_NEXT_BTN)) {
    next->set_visible(true);
  }
}

void WBGManager::buildALevel(bool isCorrect) {
  auto base = child<platform::Container>(*mainMC, WBGGlobal::CLASS_NAME_BUILDING_BASE);
  auto block = make_as<platform::Clip>(WBGGlobal::BLOCK);
  if (!base || !block) return;
  block->goto_and_stop(isCorrect ? WBGGlobal::KEY_FRAME_BLOCK_RIGHT : WBGGlobal::KEY_FRAME_BLOCK_WRONG);
  // Upwards is negative: the third word, index 2, with blocks 40 high goes to -120. The index must
  // still be the current word's, so this runs before ShowNextWord.
  block->set_position(0, -(currentWordIndex + 1) * block->height());
  base->add_child(block);
}

void WBGManager::OnNextBtnClick() {
  auto next = part(WBGGlobal::CLASS_NAME_NEXT_BTN);
  if (!next || !next->visible()) return;
  next->set_visible(false);
  close_picture();
}

void WBGManager::close_picture() {
  auto holder = clip_part(WBGGlobal::CLASS_NAME_PIC_HOLDER);
  play_from(holder, WBGGlobal::PIC_HOLDER_STATUS_CLOSE);
  if (holder)
    poll_end(holder, [this] { PictureHolderClosed(); });
  else
    PictureHolderClosed();
}

// The bitmap is hidden before ShowNextWord is called, because that moves current_word on to
// another picture.
void WBGManager::PictureHolderClosed() {
  if (auto holder = clip_part(WBGGlobal::CLASS_NAME_PIC_HOLDER))
    if (auto picture = child<platform::Container>(*holder, WBGGlobal::CLASS_NAME_PICTURE))
      if (auto bitmap = picture->child_by_name(text_of(current_word(), WBGGlobal::OBJ_PROP_WORD)))
        bitmap->set_visible(false);
  ShowNextWord();
}

void WBGManager::OnSpeakerBtnClick() {
  auto speaker = part(WBGGlobal::CLASS_NAME_SPEAKER_BTN);
  // The speaker is hidden while feedback plays, and this test keeps a press from starting the
  // voice over it.
  if (!speaker || !speaker->visible()) return;
  if (sc) sc->stop();
  play_chained(sound_of(current_word(), WBGGlobal::OBJ_PROP_VO));
}

void WBGManager::OnShowWordClick() {
  is_word_hiding = !is_word_hiding;
  stop_at(part(WBGGlobal::CLASS_NAME_SHOW_WORD_TOGGLE), is_word_hiding ? "2" : "1");
  // ShowNextWord sets the text even while the box is hidden, so showing it needs no more than
  // visibility.
  if (auto box = part(WBGGlobal::CLASS_NAME_SHOW_WORD_TEXT_BOX)) box->set_visible(!is_word_hiding);
}

// ---- the end of a pass and play again ----------------------------------------------------

void WBGManager::EndGame() {
  if (score > 0) {
    if (auto base = child<platform::Container>(*mainMC, WBGGlobal::CLASS_NAME_BUILDING_BASE)) {
      auto flag = make_as<platform::Clip>(WBGGlobal::FLAG);
      if (flag) {
        // With one block per word, six blocks of 40 put the flag at -240, the top of the tower.
        flag->set_position(0.2 * blockWidth, -max_word_in_a_game * blockHeight);
        base->add_child(flag);
        flag->goto_and_play(1);
      }
    }
  }
  auto again = clip_part(WBGGlobal::CLASS_NAME_PLAY_AG_BTN);
  if (!again) return;
  again->set_visible(true);
  again->goto_and_play(WBGGlobal::PLAY_AG_BTN_STATUS_STATIC);
  arm(again, [this] { OnPlayBackBtnClick(); });
}

void WBGManager::OnPlayBackBtnClick() {
  auto again = clip_part(WBGGlobal::CLASS_NAME_PLAY_AG_BTN);
  if (!again) return;
  again->goto_and_play(WBGGlobal::PLAY_AG_BTN_STATUS_CLICK);
  poll_end(again, [this] { OnPlayBackBtnCompleteAnimation(); });
}

void WBGManager::OnPlayBackBtnCompleteAnimation() {
  ResetGame();
}

void WBGManager::ResetGame() {
  // ShowNextWord adds one first, so -1 leads to word 0.
  currentWordIndex = -1;
  score = 0;
  if (auto again = part(WBGGlobal::CLASS_NAME_PLAY_AG_BTN)) again->set_visible(false);
  // Takes away the flag and blocks from the back; child 0 is the base's own and stays.
  if (auto base = child<platform::Container>(*mainMC, WBGGlobal::CLASS_NAME_BUILDING_BASE))
    while (base->num_children() > 1) base->remove_child_at(base->num_children() - 1);
  ShowNextWord();
}

void WBGManager::release() {
  if (effect_sc) effect_sc->stop();
  effect_sc.reset();
  if (currentAlpha) currentAlpha->clip->stop_drag();
  currentAlpha.reset();
  release_id = 0;
  bottomAlphaList.clear();
  tiles_.clear();
  clear_word();
  if (gameMC) gameMC->remove_children();
  if (frontMC) frontMC->remove_children();
  dropSound.reset();
  correctSound.reset();
  wrongSound.reset();
  // The background and the close control stay until the launcher removes the game.
  if (mainMC) mainMC->remove_children();
}

}  // namespace lendora
