#pragma once
// The percussion game's sample music: a unit's tune (a drum part of kicks
// and snares on an eighth-note grid, a melody with the unit's words sung one
// a beat), its beat file, its lyrics clip library, and the five pad sounds
// installed with the application. Every sound is made with sox (no dither,
// repeatable noise), espeak-ng and lame, so a rebuild gives the same bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lendora::tools {

// One slot of the grid: what the drums play there.
enum class Drum { rest, kick, snare };

struct SungWord {
  std::string text;
  double start_ms = 0, end_ms = 0;
  double pitch_hz = 0;
  int voice_pitch = 50;  // espeak-ng's -p
};

struct Tune {
  int interval_ms = 300;  // one slot (an eighth note)
  int start_ms = 0;       // the song position of slot 0
  std::vector<Drum> slots;
  std::vector<SungWord> words;  // the line, then the line again
  size_t line_words = 0;
  double length_ms = 0;
  static constexpr int kSlotsPerBar = 8;
};

// Six bars and a closing kick: a bar of drums alone, the line sung twice
// (a beat a word), the second time ending in a rest, then a snare fill.
// Every hit lies before the song's end.
Tune plan_tune(const std::vector<std::string>& words, int interval_ms);

// The beat file: the kick lane as list 1 (the yellow pad), the snare lane
// as list 2 (the green pad), bar by bar, a blank between slots and a line
// break between bars.
std::string beat_xml(const Tune& tune);

// The lyrics clip library: class `cls` at 24 frames a second for the whole
// song, each word lit while it is sung.
std::string lyrics_library(const std::string& cls, const Tune& tune);

// The tune as MP3s of one length: the music (melody and drums) and the same
// with the words sung. `tmp` is a scratch folder.
struct TuneFiles {
  std::string music, vocal;
};
std::optional<TuneFiles> render_tune(const Tune& tune, const std::filesystem::path& tmp);

// s0.mp3 to s4.mp3 (clap, triangle, cymbal, hi-hat, guiro) into `folder`.
bool write_pad_sounds(const std::filesystem::path& folder, const std::filesystem::path& tmp,
                      std::string* error);

}  // namespace lendora::tools
