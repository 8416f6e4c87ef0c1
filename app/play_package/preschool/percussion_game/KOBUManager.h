// The percussion game: the unit's song with its lyrics clip, two note lanes
// and two instrument pads. Init loads the unit's files and builds the
// screen; "COMPLETE" reports that it is ready, "ON_DESTROY" (with the
// percentage text) that the child closed it, "ERROR" 201 (with the path)
// that a file of the unit is missing or cannot be used.
//
// Layout is in pixels of the screen resolution (W x H, m the smaller),
// scaled from a 1024 x 768 design. Timing is the song channel's: every
// frame reads its play position.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/ManagerEventDispatcher.h"
#include "app/misc_package/screen.h"
#include "app/play_package/preschool/percussion_game/KOBUBoard.h"
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/shape.h"
#include "platform/display/text_field.h"
#include "platform/media/load_queue.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace lendora {

class KOBUManager : public Screen, public ManagerEventDispatcher {
 public:
  static constexpr int FRAME_PRE_SECOND = 24;
  static constexpr double NOTE_DURATION = 3000;
  static constexpr double PROGRESS_BAR_RED_COLOR_DURATION = 150;
  static constexpr uint32_t PROGRESS_TEXT_COLOR = 0xFFFF00;
  static constexpr double PROGRESS_TEXT_SIZE = 0.05;
  static constexpr int MAX_LOADING_PROGRESS = 3;
  static constexpr double LEFT_BOARD_START_POS_X = 0.42, LEFT_BOARD_START_POS_Y = 0.25;
  static constexpr double LEFT_BOARD_END_POS_X = 0.29, LEFT_BOARD_END_POS_Y = 0.86;
  static constexpr double RIGHT_BOARD_START_POS_X = 0.5, RIGHT_BOARD_START_POS_Y = 0.25;
  static constexpr double RIGHT_BOARD_END_POS_X = 0.54, RIGHT_BOARD_END_POS_Y = 0.86;
  static constexpr double LYRICS_MC_POS_X = 0.3, LYRICS_MC_POS_Y = 0.05;

  ~KOBUManager() override;

  // Its "status" reports (the display tree has listeners of its own).
  ManagerEventDispatcher& status_events() { return *this; }

  void Init(int level, int unit, bool isVocal);
  // Lets go of everything without a report: the song, the pads' sounds,
  // the timers, the loads. Close does this and then reports.
  void Dispose();

  int score = 0;
  int numOfNotes = 0;
  int leftInsIndex = 0;
  int rightInsIndex = 0;
  int loadingProgress = 0;
  std::array<std::shared_ptr<platform::Sound>, KOBUGlobal::NUM_OF_SOUND> soundList;
  std::shared_ptr<platform::Sound> bgm;
  std::shared_ptr<platform::SoundChannel> bgmChannel;
  double progressBarOriginPosX = 0;

  std::shared_ptr<platform::Clip> background;
  std::shared_ptr<KOBUBoard> leftBoard, rightBoard;
  std::shared_ptr<platform::Shape> whiteStrip;
  std::shared_ptr<platform::Clip> lyrics;
  std::shared_ptr<platform::Clip> top;
  std::shared_ptr<platform::Clip> progressBar;
  std::shared_ptr<platform::TextField> progressText;
  std::shared_ptr<platform::Clip> againBtn, startBtn, closeBtn;
  std::shared_ptr<platform::Clip> leftPad, rightPad;
  std::shared_ptr<platform::Clip> leftInsBtn, rightInsBtn;

  bool progress_bar_red() const { return redTimer_ && redTimer_->running(); }
  bool loaded() const { return loadingProgress >= MAX_LOADING_PROGRESS; }

 protected:
  void teardown() override;

 private:
  void fail(const std::string& path);
  void loading_step();
  void song_loaded(std::shared_ptr<platform::Sound> sound);
  void build_screen();
  void place_layers();
  void init_lanes(const KOBUGlobal::BeatFile& beat);
  void choose_instruments();
  void show_instrument(bool left);
  void change_instrument(bool left);
  void pad_tapped(bool left);
  void on_result(const ManagerEvent& e);
  void set_bar_red(bool red);
  void show_progress(int percent);
  void on_frame();
  void start_tapped();
  void song_ended();
  void again_tapped();
  void close_tapped();
  void play_song();
  void set_instrument_buttons(bool on);

  int level_ = 0, unit_ = 0;
  bool vocal_ = true;
  std::string song_path_, lyrics_path_;
  double interval_ = 0;
  bool start_enabled_ = false, again_enabled_ = false, ins_enabled_ = false;
  bool failed_ = false, closed_ = false;
  std::shared_ptr<platform::media::LoadQueue> loader_, padLoader_;
  std::shared_ptr<platform::Timer> redTimer_;
  std::vector<std::weak_ptr<platform::SoundChannel>> padChannels_;
  platform::SourceListenerId leftResult_ = 0, rightResult_ = 0;
};

}  // namespace lendora
