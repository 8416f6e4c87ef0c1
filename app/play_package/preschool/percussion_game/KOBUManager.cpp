/*
 * Runs the percussion game from loading to close. Init reads the beat file, queues the lyrics and
 * song, builds the screen and fills the lanes; loading_step counts these parts and reports
 * completion when the last is done. During a run the song channel's position is the only clock:
 * on_frame hands it to the lyrics and to both lanes. Taps go from a pad to its lane, whose verdict
 * comes back through on_result to the score and progress bar. The closed_ and failed_ flags make
 * late callbacks harmless, and Dispose ends all of it.
 */
#include "app/play_package/preschool/percussion_game/KOBUManager.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/ui_links.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/events.h"
#include "platform/display/stage.h"
#include "platform/storage/storage.h"

namespace lendora {

namespace {

constexpr const char* kLyricsItem = "KOBU_lyrics";
constexpr const char* kSongItem = "KOBU_song";

struct Resolution {
  double w, h, m;
};
// Also gives the shorter side, from which square buttons and text are sized so that they keep
// their shape on any screen: on 1024 x 768 it is 768, and a side of 0.3 is 230.4.
Resolution resolution() {
  const auto& s = platform::device::screen();
  double w = s.resolution_x, h = s.resolution_y;
  return {w, h, std::min(w, h)};
}

// A clip of the game's library; an empty clip (traced) when the library
// lacks it, so that a damaged install shows less rather than failing.
std::shared_ptr<platform::Clip> make_clip(const std::string& class_name) {
  if (auto clip = ui_links::create_as<platform::Clip>(KOBUGlobal::Qualified(class_name))) return clip;
  return std::make_shared<platform::Clip>();
}

std::shared_ptr<platform::Clip> part_of(platform::Clip& clip, const std::string& name) {
  if (auto part = clip.child_as<platform::Clip>(name)) return part;
  platform::trace("percussion: no " + name + " in its clip");
  auto stand_in = std::make_shared<platform::Clip>();
  stand_in->set_name(name);
  return stand_in;
}

// Takes the mouse away along with the picture, from the children too, so that a hidden button
// cannot catch a tap meant for what lies below.
void show(platform::DisplayObject& o, bool on) {
  o.set_visible(on);
  o.set_mouse_enabled(on);
  if (auto* c = dynamic_cast<platform::Container*>(&o)) c->set_mouse_children(on);
}

}  // namespace

KOBUManager::~KOBUManager() {
  Dispose();
}

// ---- Loading --------------------------------------------------------------------------------

void KOBUManager::Init(int level, int unit, bool isVocal) {
  level_ = level;
  unit_ = unit;
  vocal_ = isVocal;
  if (auto stage = platform::Stage::current()) stage->set_touch_mode(platform::TouchMode::touch_point);

  // 1. The installed pad sounds, at every start, so that a changed one is restored.
  if (auto copied = platform::storage::copy_folder_files(KOBUGlobal::GetInstallGlobalFolderDir(),
                                                         KOBUGlobal::GetGlobalFolderDir());
      !copied)
    platform::trace("percussion: pad sounds not copied: " + copied.error().text);

  // 2. A beat file that cannot be used stops the game before anything loads.
  std::string beat_path = KOBUGlobal::GetXMLFileDir(level, unit);
  auto beat = KOBUGlobal::ReadBeatFile(beat_path);
  if (!beat) {
    platform::trace("percussion: " + beat.error().text);
    failed_ = true;
    // Reported after Init has returned, as every outcome of the loading is.
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    platform::Runtime::current().post([weak, beat_path] {
      if (auto game = std::static_pointer_cast<KOBUManager>(weak.lock()))
        game->ReportError(ManagerEvent::CODE_FILE_MISSING, beat_path);
    });
    return;
  }
  // Kept as a member because song_loaded needs it after the beat file's data has gone.
  interval_ = beat->interval;

  // 3, 4. The lyrics clip and the song.
  lyrics_path_ = KOBUGlobal::GetLyricsFileDir(level, unit);
  song_path_ = KOBUGlobal::GetMP3FileDir(level, unit, isVocal);
  loader_ = platform::media::LoadQueue::create();
  loader_->add(kLyricsItem, KOBUGlobal::PathToURL(lyrics_path_), platform::media::Kind::clips);
  loader_->add(kSongItem, KOBUGlobal::PathToURL(song_path_), platform::media::Kind::sound);
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  // The callbacks hold the game weakly. The game owns the queue and the queue owns the callbacks,
  // so a strong pointer would keep all of them alive for good.
  auto self = [weak] { return std::static_pointer_cast<KOBUManager>(weak.lock()); };
  loader_->on_item_loaded = [self](const std::string& name) {
    auto game = self();
    // The other load may have failed, or the player may have closed the game, before this result
    // arrives.
    if (!game || game->failed_ || game->closed_) return;
    auto content = game->loader_->content(name);
    if (name == kSongItem) {
      // A load that succeeds without giving a sound counts as a missing file, since the game
      // cannot run without its song.
      if (!content || !content->sound) return game->fail(game->song_path_);
      return game->song_loaded(content->sound);
    }
    auto clip = content ? std::static_pointer_cast<platform::Clip>(content->clips.object) : nullptr;
    if (!clip) return game->fail(game->lyrics_path_);
    // Held still, because on_frame picks the lyrics frame from the song position.
    clip->goto_and_stop(1);
    game->lyrics = clip;
    game->loading_step();
  };
  loader_->on_item_error = [self](const std::string& name, const platform::Error& error) {
    auto game = self();
    if (!game) return;
    platform::trace("percussion: " + name + " did not load: " + error.text);
    game->fail(name == kSongItem ? game->song_path_ : game->lyrics_path_);
  };
  loader_->start();

  // 6. The screen.
  build_screen();

  // 7. The pad sounds, not awaited: a pad whose sound is missing stays silent.
  padLoader_ = platform::media::LoadQueue::create();
  for (int k = 0; k < KOBUGlobal::NUM_OF_SOUND; ++k)
    padLoader_->add("s" + std::to_string(k), KOBUGlobal::PathToURL(KOBUGlobal::GetGlobalSoundFileDir(k)),
                    platform::media::Kind::sound);
  padLoader_->on_item_loaded = [self](const std::string& name) {
    auto game = self();
    if (!game || game->closed_) return;
    auto content = game->padLoader_->content(name);
    // The item names are "s0" to "s4", so the second character is the index: "s3" fills slot 3.
    // This reads a single digit only, so more than ten sounds would need another way.
    int k = name[1] - '0';
    if (content && k >= 0 && k < KOBUGlobal::NUM_OF_SOUND) game->soundList[k] = content->sound;
  };
  padLoader_->on_item_error = [](const std::string& name, const platform::Error& error) {
    platform::trace("percussion: pad sound " + name + " did not load: " + error.text);
  };
  padLoader_->start();
  // Counts the building of the screen as a step of its own, beside the lyrics and the song. It
  // must follow build_screen, because the last step places the layers made there.
  loading_step();

  // 8. The lanes and the pads' instruments.
  init_lanes(*beat);
  choose_instruments();
}

// If both loads fail, only the first is reported. The flag is set before Dispose and the report
// goes out last, when sounds, timers and listeners have already been stopped.
void KOBUManager::fail(const std::string& path) {
  if (failed_ || closed_) return;
  failed_ = true;
  Dispose();
  ReportError(ManagerEvent::CODE_FILE_MISSING, path);
}

// Needs the lanes filled by init_lanes, which would otherwise put the dropped notes back and
// overwrite the count.
void KOBUManager::song_loaded(std::shared_ptr<platform::Sound> sound) {
  bgm = std::move(sound);
  // The position never passes the song's end, so a note due half an
  // interval after it or later can never be hit: it does not count.
  double limit = bgm->length_ms() + interval_ / 2;
  // With a song of 60000 ms and an interval of 500 the limit is 60250. A note due at 60249 can
  // still be graded 0 at the very end; one due at 60250 gets at best 1 and is dropped.
  leftBoard->DropNotesFrom(limit);
  rightBoard->DropNotesFrom(limit);
  // Counted again after the drop, so that hitting all the notes that remain gives 100 percent.
  numOfNotes = static_cast<int>(leftBoard->timings().size() + rightBoard->timings().size());
  loading_step();
}

void KOBUManager::loading_step() {
  // The lyrics, the song and the building may finish in any order. The test for equality lets just
  // one call go on, so the layers are placed and the completion reported once.
  if (failed_ || ++loadingProgress != MAX_LOADING_PROGRESS) return;
  place_layers();
  Report(ManagerEvent::TYPE_COMPLETE, ManagerEvent::CODE_NONE);
}

// ---- Building -------------------------------------------------------------------------------

void KOBUManager::build_screen() {
  auto [w, h, m] = resolution();
  using platform::event::touch_tap;

  background = make_clip(KOBUGlobal::CLASS_NAME_BACKGROUND);
  background->stop();
  // The art is drawn for 1024 x 768 and stretched on each axis by itself: a screen 2048 wide gives
  // a horizontal scale of 2.
  background->set_scale_x(w / 1024);
  background->set_scale_y(h / 768);
  background->set_position(0, 0);
  leftPad = part_of(*background, KOBUGlobal::CLASS_NAME_HIT1);
  rightPad = part_of(*background, KOBUGlobal::CLASS_NAME_HIT2);
  leftPad->stop();
  rightPad->stop();
  leftInsBtn = part_of(*background, KOBUGlobal::CLASS_NAME_YELLOW_CHANGE_INS_BTN);
  rightInsBtn = part_of(*background, KOBUGlobal::CLASS_NAME_GREEN_CHANGE_INS_BTN);

  leftBoard = std::make_shared<KOBUBoard>();
  leftBoard->set_name("leftBoard");
  rightBoard = std::make_shared<KOBUBoard>();
  rightBoard->set_name("rightBoard");

  whiteStrip = std::make_shared<platform::Shape>();
  whiteStrip->set_name("whiteStrip");
  whiteStrip->graphics().begin_fill(0xFFFFFF);
  whiteStrip->graphics().draw_rect(0, 0, w, 0.3 * h);
  whiteStrip->graphics().end_fill();

  top = make_clip(KOBUGlobal::CLASS_NAME_TOP);
  top->set_name(KOBUGlobal::CLASS_NAME_TOP);
  top->set_scale_x(w / 1024);
  top->set_scale_y(h / 768);
  progressBar = part_of(*top, KOBUGlobal::CLASS_NAME_PROGRESS_BAR);
  // The bar's resting place, taken before anything moves it. Later positions are worked out from
  // this value and not from the current one, so rounding does not build up.
  progressBarOriginPosX = progressBar->x();

  progressText = std::make_shared<platform::TextField>();
  progressText->set_name("progressText");
  progressText->set_mouse_enabled(false);
  progressText->set_auto_size(platform::AutoSize::center);
  show_progress(0);

  // The size is set before the place, because the corner is found by taking half the finished
  // width and height from the centre.
  auto button = [&](const std::string& class_name, double side, double cx, double cy) {
    auto b = make_clip(class_name);
    b->set_name(class_name);
    b->stop();
    b->set_width(side);
    b->set_height(side);
    ui_links::place_drawn(*b, cx - b->width() / 2, cy - b->height() / 2);
    return b;
  };
  againBtn = button(KOBUGlobal::CLASS_NAME_AGAIN_BTN, 0.3 * m, 0.5 * w, 0.5 * h);
  // Shares its centre with the start button, so the two must never show together. It stays hidden
  // until the song has ended.
  show(*againBtn, false);
  startBtn = button(KOBUGlobal::CLASS_NAME_START_BTN, 0.3 * m, 0.5 * w, 0.5 * h);
  closeBtn = button(KOBUGlobal::CLASS_NAME_CLOSE_BTN, 0.1 * m, 0.95 * w, 0.08 * h);
  start_enabled_ = true;
  ins_enabled_ = true;

  // The handlers take the side by value, since the loop variable is gone by the time they run.
  for (bool left : {true, false}) {
    auto& pad = left ? *leftPad : *rightPad;
    // The pad clip has a resting frame for each of the five instruments and then a pressed one.
    // Instrument 2 rests on frame 3 (index + 1) and shows frame 8 (index + 6) while touched.
    listen(pad, platform::event::touch_begin, [this, left](platform::Event&) {
      (left ? leftPad : rightPad)->goto_and_stop((left ? leftInsIndex : rightInsIndex) + 6);
    });
    listen(pad, platform::event::touch_end, [this, left](platform::Event&) { show_instrument(left); });
    listen(pad, touch_tap, [this, left](platform::Event&) { pad_tapped(left); });
    listen(left ? *leftInsBtn : *rightInsBtn, platform::event::click,
           [this, left](platform::Event&) { change_instrument(left); });
  }
  listen(*startBtn, touch_tap, [this](platform::Event&) { start_tapped(); });
  listen(*againBtn, touch_tap, [this](platform::Event&) { again_tapped(); });
  listen(*closeBtn, touch_tap, [this](platform::Event&) { close_tapped(); });
  listen(*this, platform::event::enter_frame, [this](platform::Event&) { on_frame(); });

  // One timer serves all misses; on_result starts it over, so the bar stays red until a full delay
  // has passed since the last miss.
  redTimer_ = platform::Timer::create(PROGRESS_BAR_RED_COLOR_DURATION, 1);
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  redTimer_->on_complete = [weak] {
    if (auto game = std::static_pointer_cast<KOBUManager>(weak.lock())) game->set_bar_red(false);
  };
}

// Must come after build_screen: it needs the lanes, and the background clip in which they look for
// their portals and end zones.
void KOBUManager::init_lanes(const KOBUGlobal::BeatFile& beat) {
  auto [w, h, m] = resolution();
  (void)m;
  leftBoard->Init(*background, {LEFT_BOARD_START_POS_X * w, LEFT_BOARD_START_POS_Y * h},
                  {LEFT_BOARD_END_POS_X * w, LEFT_BOARD_END_POS_Y * h}, NOTE_DURATION, beat.left,
                  beat.interval, KOBUGlobal::BOARD_TYPE_YELLOW);
  rightBoard->Init(*background, {RIGHT_BOARD_START_POS_X * w, RIGHT_BOARD_START_POS_Y * h},
                   {RIGHT_BOARD_END_POS_X * w, RIGHT_BOARD_END_POS_Y * h}, NOTE_DURATION, beat.right,
                   beat.interval, KOBUGlobal::BOARD_TYPE_GREEN);
  // A first count, which song_loaded replaces once the song's length is known.
  numOfNotes = static_cast<int>(beat.left.size() + beat.right.size());
  // The listener ids are kept so that Dispose can take the listeners off again. The handler holds
  // a plain this and must not outlast the game.
  for (auto* board : {leftBoard.get(), rightBoard.get()})
    (board == leftBoard.get() ? leftResult_ : rightResult_) = board->status_events().add_listener(
        ManagerEvent::STATUS, [this](const ManagerEvent& e) { on_result(e); });
}

// The layers from the bottom up, once loading has ended.
void KOBUManager::place_layers() {
  auto [w, h, m] = resolution();
  (void)m;
  if (lyrics) {
    lyrics->set_scale_x(w / 1024);
    lyrics->set_scale_y(h / 768);
    lyrics->set_position(LYRICS_MC_POS_X * w, LYRICS_MC_POS_Y * h);
    lyrics->set_name("lyrics");
  }
  // The order of this list is the drawing order. The white strip lies over the lanes and hides
  // whatever of them reaches into the top 0.3 of the screen, while the lyrics lie on the strip.
  for (const std::shared_ptr<platform::DisplayObject>& layer :
       std::initializer_list<std::shared_ptr<platform::DisplayObject>>{background, leftBoard, rightBoard,
                                                                       whiteStrip, lyrics, top, progressText,
                                                                       againBtn, startBtn, closeBtn})
    if (layer) add_child(layer);
}

// ---- Pads and instruments -------------------------------------------------------------------

void KOBUManager::choose_instruments() {
  leftInsIndex = main::randomize(0, KOBUGlobal::NUM_OF_SOUND - 1);
  // Draws again until the two pads differ. This ends because there is more than one sound to draw
  // from.
  do {
    rightInsIndex = main::randomize(0, KOBUGlobal::NUM_OF_SOUND - 1);
  } while (rightInsIndex == leftInsIndex);
  show_instrument(true);
  show_instrument(false);
}

void KOBUManager::show_instrument(bool left) {
  (left ? leftPad : rightPad)->goto_and_stop((left ? leftInsIndex : rightInsIndex) + 1);
}

// Steps round the five instruments, from 4 back to 0. The other pad is not looked at, so the
// player can give both the same one, unlike at the start.
void KOBUManager::change_instrument(bool left) {
  if (!ins_enabled_) return;
  int& index = left ? leftInsIndex : rightInsIndex;
  index = (index + 1) % KOBUGlobal::NUM_OF_SOUND;
  show_instrument(left);
}

void KOBUManager::pad_tapped(bool left) {
  (left ? leftBoard : rightBoard)->CheckingNote();
  // Every tap sounds, on a channel of its own, whatever the judgement.
  const auto& sound = soundList[left ? leftInsIndex : rightInsIndex];
  // Comes after the judgement, so a pad without its sound still scores.
  if (!sound) return platform::trace("percussion: the pad's sound is not loaded");
  // Drops finished channels before adding the new one; otherwise the list would grow with each
  // tap. The ones left are those Dispose has to stop.
  std::erase_if(padChannels_, [](const std::weak_ptr<platform::SoundChannel>& c) {
    auto ch = c.lock();
    return !ch || !ch->playing();
  });
  padChannels_.push_back(sound->play());
}

// ---- Scoring --------------------------------------------------------------------------------

void KOBUManager::on_result(const ManagerEvent& e) {
  // The lanes may send other reports, and a result that arrives after the close must not touch the
  // score.
  if (e.METype() != ManagerEvent::TYPE_ON_RESULT || closed_) return;
  if (e.MECode() == KOBUBoard::EVENT_CODE_CORRECT) {
    ++score;
    // A hit ends the red of an earlier miss at once, and stopping the timer keeps it from firing
    // later for nothing.
    redTimer_->stop();
    set_bar_red(false);
  } else {
    redTimer_->reset();
    redTimer_->start();
    set_bar_red(true);
    // A miss takes back one hit but never goes below 0, so taps before the first hit cost nothing.
    score = std::max(0, score - 1);
  }
  // With 3 of 12 the fraction is 0.25, and a bar 400 wide moves 100 to the right of its resting
  // place. Without notes the fraction stays 0 instead of dividing by zero.
  double fraction = numOfNotes > 0 ? static_cast<double>(score) / numOfNotes : 0;
  progressBar->set_x(progressBarOriginPosX + progressBar->width() * fraction);
  show_progress(KOBUGlobal::ProgressPercent(score, numOfNotes));
}

// Starts from a fresh transform each time, so false clears the tint rather than adding to it. Red
// comes from halving green and blue.
void KOBUManager::set_bar_red(bool red) {
  platform::ColorTransform ct;
  if (red) ct.green_multiplier = ct.blue_multiplier = 0.5;
  progressBar->set_color_transform(ct);
}

void KOBUManager::show_progress(int percent) {
  auto [w, h, m] = resolution();
  platform::TextFormat format;
  format.size = PROGRESS_TEXT_SIZE * m;
  format.color = PROGRESS_TEXT_COLOR;
  format.bold = true;
  // The format is set before the text and applied to it again afterwards, so that the width used
  // for centring below is that of the finished text.
  progressText->set_default_text_format(format);
  progressText->set_text(std::to_string(percent));
  progressText->set_text_format(format);
  // Kept centred on its place as it grows.
  progressText->set_position(0.885 * w - progressText->width() / 2, 0.24 * h - progressText->height() / 2);
}

// ---- The run --------------------------------------------------------------------------------

void KOBUManager::on_frame() {
  // There is no channel before the first start. After the song ends it is kept, so the lanes go on
  // being updated until again_tapped replaces it.
  if (!bgmChannel) return;
  // Read once a frame, so lyrics and lanes share one moment. As notes follow the sound and not a
  // count of frames, a slow frame makes them jump ahead instead of falling behind.
  double p = bgmChannel->position();
  // A lyrics clip shorter than the song stays on its last frame.
  if (lyrics) lyrics->goto_and_stop(std::min(KOBUGlobal::LyricsFrame(p), lyrics->total_frames()));
  leftBoard->Update(p);
  rightBoard->Update(p);
}

// Instruments can be changed only between runs. The flag blocks change_instrument as well, even if
// a click still gets through.
void KOBUManager::set_instrument_buttons(bool on) {
  ins_enabled_ = on;
  show(*leftInsBtn, on);
  show(*rightInsBtn, on);
}

void KOBUManager::play_song() {
  // There is no song before it has loaded, and none after Dispose.
  if (!bgm) return;
  bgmChannel = bgm->play();
  // The game owns the channel, so the callback holds the game weakly and does nothing once it is
  // gone.
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  bgmChannel->on_complete = [weak] {
    if (auto game = std::static_pointer_cast<KOBUManager>(weak.lock())) game->song_ended();
  };
}

void KOBUManager::start_tapped() {
  if (!start_enabled_ || closed_) return;
  // Cleared first, so a second tap cannot start the song twice.
  start_enabled_ = false;
  show(*startBtn, false);
  set_instrument_buttons(false);
  play_song();
}

// Runs only when the song ends by itself: again_tapped and Dispose remove this callback before
// they stop the channel.
void KOBUManager::song_ended() {
  if (closed_) return;
  again_enabled_ = true;
  show(*againBtn, true);
  set_instrument_buttons(true);
}

void KOBUManager::again_tapped() {
  if (!again_enabled_ || closed_) return;
  again_enabled_ = false;
  show(*againBtn, false);
  progressBar->set_x(progressBarOriginPosX);
  redTimer_->stop();
  set_bar_red(false);
  score = 0;
  show_progress(0);
  if (bgmChannel) {
    // Removed before the stop, so that ending the old run cannot bring the play-again button back
    // over the new one.
    bgmChannel->on_complete = nullptr;
    bgmChannel->stop();
  }
  bgmChannel.reset();
  // A lane whose notes have all been retired ignores Update and taps, so without this the new run
  // would show no notes.
  leftBoard->Reset();
  rightBoard->Reset();
  if (lyrics) lyrics->goto_and_stop(1);
  set_instrument_buttons(false);
  play_song();
}

void KOBUManager::close_tapped() {
  // Does nothing until loaded() holds, and nothing on a second tap.
  if (closed_ || !loaded()) return;
  std::string percentage = KOBUGlobal::PercentageText(score, numOfNotes);
  // Everything is stopped before the report, so the listener is free to let go of the game. A
  // score of 12 out of 16 is handed over as "75".
  Dispose();
  Report(ManagerEvent::TYPE_ON_DESTROY, ManagerEvent::CODE_NONE, percentage);
}

// Reached from a failed load, the close button, teardown and the destructor, often more than once.
// For that reason it checks each pointer and empties what it has handled. It may also run when
// Init stopped at the beat file and built nothing.
void KOBUManager::Dispose() {
  closed_ = true;
  if (bgmChannel) {
    // Removed before the stop, so that closing does not count as the song's end.
    bgmChannel->on_complete = nullptr;
    bgmChannel->stop();
  }
  bgmChannel.reset();
  bgm.reset();
  for (auto& c : padChannels_)
    if (auto ch = c.lock()) ch->stop();
  padChannels_.clear();
  if (redTimer_) {
    redTimer_->stop();
    redTimer_->on_complete = nullptr;
  }
  if (lyrics) lyrics->stop();
  // The lyrics library leaves the class space with its load.
  // A load may be reporting right now: its queue goes after the report.
  for (auto* queue : {&loader_, &padLoader_}) {
    if (!*queue) continue;
    (*queue)->dispose();
    // The queue is handed over here, which leaves the member empty. When no runtime is left to
    // take it, the reset below releases it directly.
    if (platform::Runtime::has_current()) platform::Runtime::current().defer_release(std::move(*queue));
    queue->reset();
  }
  soundList = {};
  // The lanes exist only if build_screen ran. The listener goes first, so nothing a lane does from
  // here on reaches the score.
  if (leftBoard) {
    leftBoard->status_events().remove_listener(leftResult_);
    leftBoard->Dispose();
  }
  if (rightBoard) {
    rightBoard->status_events().remove_listener(rightResult_);
    rightBoard->Dispose();
  }
  // Ends the taps and the per-frame updates, whose handlers hold a plain this.
  clear_listeners();
}

void KOBUManager::teardown() {
  Dispose();
}

}  // namespace lendora
