// The percussion units of the sample content: real music whose drums fall
// on the beat file's notes, a lyrics clip as long as the song, and the
// installed pad sounds.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <pugixml.hpp>

#include "build_paths.h"
#include "platform/sound/sound.h"
#include "tools/content/percussion.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole archive into memory, keyed by the entry's path in the zip. If the archive can't be
// opened the map is empty; the beat file looked up in it is then an empty string, which fails to
// parse and stops the test there.
std::map<std::string, std::string> entries(const fs::path& path) {
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, i, 0, &st);
    std::string bytes(st.size, '\0');
    if (zip_file_t* f = zip_fopen_index(z, i, 0)) {
      zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
    out[st.name] = bytes;
  }
  zip_close(z);
  return out;
}

// Turns a beat list into times in ms. Each digit takes one slot of length i, and any digit but 0
// is a note; other characters take no slot. With s_t 500 and i 250, "1,0,1" gives 500 and 1000. An
// unknown id gives an empty list.
std::vector<double> note_times(const pugi::xml_node& root, const char* id) {
  double s_t = root.child("s_t").text().as_double(), i = root.child("i").text().as_double();
  std::vector<double> out;
  int slot = 0;
  for (char c : std::string(root.find_child_by_attribute("list", "id", id).text().get())) {
    if (c < '0' || c > '9') continue;
    if (c != '0') out.push_back(s_t + slot * i);
    ++slot;
  }
  return out;
}

// Onsets: where the loudness of 2 ms windows jumps well above what came
// just before (the drums start at full strength; voice and melody swell).
std::vector<double> onsets(const platform::PcmBuffer& pcm) {
  // At 44100 Hz this is 88 frames, just under 2 ms. Only the first channel of each frame is read
  // below.
  int win = std::max(1, pcm.rate / 500);
  std::vector<double> level;
  for (int64_t at = 0; at + win <= pcm.frames(); at += win) {
    double sum = 0;
    for (int k = 0; k < win; ++k) sum += std::abs(pcm.samples[(at + k) * pcm.channels]);
    level.push_back(sum / win / 32768);
  }
  std::vector<double> out;
  double last = -1000;
  // Starts at 5 because each window is compared with earlier ones, so an onset in the first 10 ms
  // or so is not seen.
  for (size_t n = 5; n < level.size(); ++n) {
    // The loudest of windows n-5 to n-2. Window n-1 is left out, so a drum that starts late in one
    // window is still measured against the quiet before it.
    double before =
        *std::max_element(level.begin() + static_cast<long>(n) - 5, level.begin() + static_cast<long>(n) - 1);
    double ms = static_cast<double>(n * win) * 1000 / pcm.rate;
    // After a level of 0.1 the window must pass 0.27; after near silence the floor of 0.12
    // decides. The 60 ms gap keeps one ringing drum from counting twice.
    if (level[n] > 0.12 && level[n] > 2.5 * before + 0.02 && ms - last > 60) {
      out.push_back(ms);
      last = ms;
    }
  }
  return out;
}

// An empty list gives 1e9, so a track without onsets fails the 10 ms checks instead of passing
// them.
double nearest(const std::vector<double>& list, double t) {
  double best = 1e9;
  for (double x : list) best = std::min(best, std::abs(x - t));
  return best;
}

}  // namespace

TEST(PercussionContent, TheDrumsOfBothTracksFallOnTheBeatFilesNotes) {
  for (auto [pack, unit] :
       {std::pair{"pack_k1u1.zip", "KOBU/l1/u1/1_1_1"}, {"pack_k2u1.zip", "KOBU/l2/u1/2_1_1"}}) {
    SCOPED_TRACE(pack);
    auto files = entries(fs::path(build_paths::sample_content) / "packs" / pack);
    pugi::xml_document beat;
    ASSERT_TRUE(beat.load_string(files[std::string(unit) + ".xml"].c_str()));
    auto root = beat.document_element();
    auto kicks = note_times(root, "1"), snares = note_times(root, "2");
    std::vector<double> notes = kicks;
    notes.insert(notes.end(), snares.begin(), snares.end());
    std::sort(notes.begin(), notes.end());
    // These also make sure that notes.back() below has a note to read.
    ASSERT_GT(kicks.size(), 4u);
    ASSERT_GT(snares.size(), 4u);

    double length = -1;
    for (const char* track : {"_m.mp3", "_v.mp3"}) {
      SCOPED_TRACE(track);
      const auto& bytes = files[std::string(unit) + track];
      auto sound = platform::Sound::decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
      ASSERT_TRUE(sound) << sound.error().text;
      // The first track sets the length that the second is held to; -1 means not yet set.
      if (length < 0) length = (*sound)->length_ms();
      EXPECT_NEAR(length, (*sound)->length_ms(), 0.5) << "both tracks are of one length";
      EXPECT_LT(notes.back(), (*sound)->length_ms()) << "no note after the song's end";
      auto found = onsets((*sound)->pcm());
      for (double t : notes) EXPECT_LE(nearest(found, t), 10) << "no drum at " << t;
      // The music track has no onset but the drums'.
      if (std::string(track) == "_m.mp3") {
        for (double t : found) EXPECT_LE(nearest(notes, t), 10) << "an onset at " << t;
      }
    }
  }
}

TEST(PercussionContent, TheTunePlanRestsFillsAndEndsInTime) {
  auto tune = lendora::tools::plan_tune({"the", "cat", "sat", "on", "the", "mat"}, 300);
  int rests = 0, run = 0, longest = 0;
  for (auto d : tune.slots) {
    rests += d == lendora::tools::Drum::rest;
    // Anything but a snare ends the run.
    run = d == lendora::tools::Drum::snare ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_GT(rests, 0);
  EXPECT_GE(longest, 4) << "a fill of snares in a row";
  // The last slot has to start, not just be planned, before the tune ends.
  EXPECT_LT(tune.start_ms + (tune.slots.size() - 1) * 300.0, tune.length_ms);
  for (const auto& w : tune.words) EXPECT_LE(w.end_ms, tune.length_ms);
}

TEST(PercussionContent, PadSoundsAreInstalled) {
  for (int k = 0; k < 5; ++k) {
    auto sound = platform::Sound::load_file(fs::path(build_paths::install) / "KOBU/Global" /
                                            ("s" + std::to_string(k) + ".mp3"));
    ASSERT_TRUE(sound) << k;
    EXPECT_GT((*sound)->length_ms(), 50) << k;
  }
}
