// The percussion game's constants, where its files lie, and its small rules:
// beat strings to note times, the beat file, the lyrics frame of a song
// position, the percentages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace lendora {

class KOBUGlobal {
 public:
  static inline const std::string KOBU_FOLDER_NAME = "KOBU";
  static inline const std::string KOBU_GLOBAL_FOLDER_NAME = "Global";

  static constexpr int SOUND_TYPE_CLAP = 0;
  static constexpr int SOUND_TYPE_TRIANGLE = 1;
  static constexpr int SOUND_TYPE_CYMEAL = 2;
  static constexpr int SOUND_TYPE_HI_HAT = 3;
  static constexpr int SOUND_TYPE_GUIRO = 4;
  static constexpr int NUM_OF_SOUND = 5;

  static constexpr int BOARD_TYPE_YELLOW = 0;
  static constexpr int BOARD_TYPE_GREEN = 1;

  static inline const std::string XML_LIST_NODE_NAME = "list";
  static inline const std::string XML_LIST_ID_ATTR_NAME = "id";
  static inline const std::string XML_START_TIME_NODE_NAME = "s_t";
  static inline const std::string XML_INTERVAL_NODE_NAME = "i";
  static inline const std::string XML_NUM_OF_INSTRUMENT_NODE_NAME = "ins";

  static inline const std::string LIBRARY = "KOBU";
  static inline const std::string CLASS_NAME_BACKGROUND = "KOBUBackGround";
  static inline const std::string CLASS_NAME_KOBUBEAT = "KOBUBeat";
  static inline const std::string CLASS_NAME_YELLOW_END_PORTAL = "KOBUYellowEndPoint";
  static inline const std::string CLASS_NAME_GREEN_END_PORTAL = "KOBUGreenEndPoint";
  static inline const std::string CLASS_NAME_YELLOW_CHANGE_INS_BTN = "KOBUYellowChangeInsBtn";
  static inline const std::string CLASS_NAME_GREEN_CHANGE_INS_BTN = "KOBUGreenChangeInsBtn";
  static inline const std::string CLASS_NAME_HIT1 = "KOBUHit1";
  static inline const std::string CLASS_NAME_HIT2 = "KOBUHit2";
  static inline const std::string CLASS_NAME_TOP = "KOBUTop";
  static inline const std::string CLASS_NAME_PROGRESS_BAR = "KOBUProgressBar";
  static inline const std::string CLASS_NAME_START_BTN = "KOBUStartBtn";
  static inline const std::string CLASS_NAME_CLOSE_BTN = "KOBUCloseBtn";
  static inline const std::string CLASS_NAME_AGAIN_BTN = "KOBUAgainBtn";
  static inline const std::string CLASS_NAME_LEFT_END_ZONE = "KOBULeftEndZone";
  static inline const std::string CLASS_NAME_RIGHT_END_ZONE = "KOBURightEndZone";
  // "KOBU.<class>", as the registry makes it.
  static std::string Qualified(std::string_view class_name);

  // Absolute paths in private storage; folders end in "/".
  static std::string GetRootDir();
  static std::string GetGlobalFolderDir();
  static std::string GetLevelUnitFolderDir(int level, int unit);
  static std::string GetLyricsFileDir(int level, int unit);
  static std::string GetMP3FileDir(int level, int unit, bool isVocal);
  static std::string GetXMLFileDir(int level, int unit);
  static std::string GetGlobalSoundFileDir(int type);
  static std::string PathToURL(std::string_view path);
  // The installed pad sounds.
  static std::string GetInstallGlobalFolderDir();

  // Every non-digit dropped; slot k holds a note unless its digit is "0".
  static std::vector<double> NoteTimes(std::string_view beat_string, double start_time, double interval);

  // What the game takes from a beat file.
  struct BeatFile {
    std::vector<double> left, right;
    double start_time = 0;
    double interval = 0;
    std::optional<int> instruments;
  };
  // A beat file larger than this is refused: no unit needs more.
  static constexpr std::size_t MAX_BEAT_FILE_BYTES = 256 * 1024;
  // Refused when missing, too large, not well formed, or without an
  // interval above 0 (every note would share one time and none could be hit).
  static platform::Result<BeatFile> ReadBeatFile(const std::string& path);

  // The lyrics clip's frame at a song position: 24 a second, at least 1.
  static int LyricsFrame(double position_ms);
  // The progress text's whole percentage (0 without notes), in whole
  // numbers so that 29 of 50 shows 58.
  static int ProgressPercent(int score, int notes);
  // The percentage handed over at Close: 100 * score / notes as the
  // shortest decimal text ("NaN" without notes).
  static std::string PercentageText(int score, int notes);
};

}  // namespace lendora
