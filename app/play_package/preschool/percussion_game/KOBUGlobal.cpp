/*
 * Turns a level and unit into file paths, and a beat file into two lists of note times.
 * ReadBeatFile checks the file, reads the start time and interval, and passes them with the beat
 * string of a lane to NoteTimes. The remaining functions are small conversions for the lyrics
 * frame and the score, and nothing here keeps state between calls.
 */
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"

#include <cmath>

#include "app/XMLManager.h"
#include "app/misc_package/statics.h"
#include "platform/core/value.h"
#include "platform/media/load_queue.h"
#include "platform/storage/storage.h"

namespace lendora {

std::string KOBUGlobal::Qualified(std::string_view class_name) {
  return LIBRARY + "." + std::string(class_name);
}

std::string KOBUGlobal::GetRootDir() {
  return statics::get_root_funtion() + KOBU_FOLDER_NAME + "/";
}

std::string KOBUGlobal::GetGlobalFolderDir() {
  return GetRootDir() + KOBU_GLOBAL_FOLDER_NAME + "/";
}

std::string KOBUGlobal::GetLevelUnitFolderDir(int level, int unit) {
  return GetRootDir() + "l" + std::to_string(level) + "/u" + std::to_string(unit) + "/";
}

// Level 2, unit 3 gives "2_3_1", so its beat file is "l2/u3/2_3_1.xml" below the root folder. The
// lyrics file has the same name without an extension.
static std::string unit_file(int level, int unit) {
  return std::to_string(level) + "_" + std::to_string(unit) + "_1";
}

std::string KOBUGlobal::GetLyricsFileDir(int level, int unit) {
  return GetLevelUnitFolderDir(level, unit) + unit_file(level, unit);
}

std::string KOBUGlobal::GetMP3FileDir(int level, int unit, bool isVocal) {
  return GetLevelUnitFolderDir(level, unit) + unit_file(level, unit) + (isVocal ? "_v.mp3" : "_m.mp3");
}

std::string KOBUGlobal::GetXMLFileDir(int level, int unit) {
  return GetLevelUnitFolderDir(level, unit) + unit_file(level, unit) + ".xml";
}

std::string KOBUGlobal::GetGlobalSoundFileDir(int type) {
  return GetGlobalFolderDir() + "s" + std::to_string(type) + ".mp3";
}

std::string KOBUGlobal::PathToURL(std::string_view path) {
  return platform::media::file_url(path);
}

std::string KOBUGlobal::GetInstallGlobalFolderDir() {
  return platform::storage::install_root() + KOBU_FOLDER_NAME + "/" + KOBU_GLOBAL_FOLDER_NAME + "/";
}

// Only digits use up a slot, so separators and line breaks do not shift the beat. "1,0 2" with
// start 500 and interval 250 gives 500 and 1000: the "0" takes the slot at 750 and leaves it
// silent. With an interval above 0 the result is ascending, as the lanes' search needs.
std::vector<double> KOBUGlobal::NoteTimes(std::string_view beat_string, double start_time, double interval) {
  std::vector<double> times;
  double slot = 0;
  for (char c : beat_string) {
    if (c < '0' || c > '9') continue;
    if (c != '0') times.push_back(slot * interval + start_time);
    ++slot;
  }
  return times;
}

platform::Result<KOBUGlobal::BeatFile> KOBUGlobal::ReadBeatFile(const std::string& path) {
  if (!platform::storage::is_file(path)) return platform::make_error("no beat file " + path);
  std::error_code ec;
  // The size is checked before the file is parsed, and the error code form reports a failure
  // without throwing.
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_BEAT_FILE_BYTES) return platform::make_error("beat file too large: " + path);
  XMLManager xml;
  if (auto read = xml.ReadXmlFile(path); !read) return platform::make_error(read.error().text);
  if (!xml.IsFileExists()) return platform::make_error("no beat file " + path);
  // A number from the start of an element's text; none gives 0.
  auto whole = [&](const std::string& name) {
    auto node = xml.GetNode(name);
    double n = node ? platform::parse_int(node.text()) : 0;
    return platform::is_nan(n) ? 0.0 : n;
  };
  BeatFile beat;
  beat.start_time = whole(XML_START_TIME_NODE_NAME);
  beat.interval = whole(XML_INTERVAL_NODE_NAME);
  // A missing element or one without a number was read as 0, so it is refused here too.
  if (!(beat.interval > 0)) return platform::make_error("beat file without an interval above 0: " + path);
  if (xml.GetNode(XML_NUM_OF_INSTRUMENT_NODE_NAME))
    beat.instruments = platform::to_int(whole(XML_NUM_OF_INSTRUMENT_NODE_NAME));
  // Uses the start time and interval, so both must be read before a lane is. A lane that the file
  // lacks is empty and not an error.
  auto lane = [&](const std::string& id) {
    auto node = xml.GetNode(XML_LIST_NODE_NAME, XML_LIST_ID_ATTR_NAME, id);
    return node ? NoteTimes(node.text(), beat.start_time, beat.interval) : std::vector<double>{};
  };
  beat.left = lane("1");
  beat.right = lane("2");
  return beat;
}

// 1000 ms gives frame 24, and 20 ms gives floor(0.48) = 0, which is raised to 1 because clip
// frames count from 1.
int KOBUGlobal::LyricsFrame(double position_ms) {
  double frame = std::floor(position_ms * 24 / 1000);
  return frame < 1 ? 1 : static_cast<int>(std::min(frame, 2147483647.0));
}

// The division rounds down, so 2 of 3 shows 66. The long long factor keeps 100 * score from
// overflowing int.
int KOBUGlobal::ProgressPercent(int score, int notes) {
  if (notes <= 0) return 0;
  return static_cast<int>(100LL * score / notes);
}

// Keeps the fraction that the shown percentage drops: 1 of 8 gives "12.5" here and 12 there.
std::string KOBUGlobal::PercentageText(int score, int notes) {
  return platform::number_text(100.0 * score / notes);
}

}  // namespace lendora
