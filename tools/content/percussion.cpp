/*
 * Lays a tune out on a grid of half-beat slots and turns that one plan into a beat file, a lyrics
 * clip and two MP3s. plan_tune fixes every time and pitch; the functions for the beat file, the
 * clip and the sound only read the resulting Tune, which keeps hits, lit words and sung words
 * together. Sounds are built as WAV files in a scratch folder, joined or mixed by sox and encoded
 * last, and the first tool that fails ends the work. The pad sounds need no tune and share just
 * the sox and lame helpers.
 */
#include "tools/content/percussion.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/content/process.h"

namespace lendora::tools {
namespace fs = std::filesystem;
namespace {

// Every sound of the tune is made at this rate; the slot lengths the
// catalogue gives are whole numbers of samples at it (a multiple of 20 ms).
constexpr int kRate = 22050;
constexpr int kFrameRate = 24;

// A length as sox's sample count, marked by the "s": 300 ms gives "6615s". Whole counts keep
// joined pieces from drifting off the grid.
std::string samples(double ms) {
  return std::to_string(std::llround(ms * kRate / 1000.0)) + "s";
}
std::string seconds(double ms) {
  return std::to_string(ms / 1000.0);
}

// sox with repeatable output: no dither, a fixed noise seed.
std::vector<std::string> sox() {
  return {"sox", "-D", "-R"};
}
// The command ends with the output file, so a caller appends effects and nothing else.
std::vector<std::string> sox_new(const fs::path& out) {
  // The rate and channels of the null input too, so that lengths in samples
  // count at the tune's rate.
  std::string rate = std::to_string(kRate);
  return {"sox", "-D", "-R", "-r", rate, "-c", "1", "-n", "-r", rate, "-c", "1", "-b", "16", out.string()};
}
// `head` is a copy, so adding the effects leaves the caller's command as it was.
bool run_with(std::vector<std::string> head, std::initializer_list<std::string> tail) {
  head.insert(head.end(), tail);
  return run_tool(head);
}
bool encode(const fs::path& wav, const fs::path& mp3) {
  // lame writes its tag, so the decoded length is the exact length.
  return run_tool({"lame", "--quiet", "-m", "m", "-b", "64", wav.string(), mp3.string()});
}

}  // namespace

// Eight words give two bars a line, so six bars and 49 slots. With no words the plan still has
// four bars: drums, two resting bars and the fill.
Tune plan_tune(const std::vector<std::string>& words, int interval_ms) {
  // Both tables are indexed by a word's place in the line, so each needs as many entries as the
  // cap on `count` below; words past the eighth are left out.
  static const double melody[] = {261.63, 293.66, 329.63, 261.63, 329.63, 349.23, 392.00, 329.63};
  static const int pitch[] = {35, 42, 50, 35, 50, 55, 65, 50};
  Tune t;
  t.interval_ms = interval_ms;
  t.start_ms = 2 * interval_ms;
  const int bar = Tune::kSlotsPerBar;
  size_t count = std::min<size_t>(words.size(), 8);
  t.line_words = count;
  // Four words fill a bar and a part bar counts as a whole one: five words take two bars.
  int line_bars = std::max(1, static_cast<int>((count + 3) / 4));
  // Kicks fall on slots 0 and 4 of a bar and snares on 2 and 6; the odd slots stay rests.
  auto groove = [&](int first_bar, int bars) {
    for (int b = first_bar; b < first_bar + bars; ++b)
      for (int s = 0; s < bar; s += 2) t.slots[b * bar + s] = (s % 4 == 0) ? Drum::kick : Drum::snare;
  };
  // A bar of drums, the two lines and the fill; the slot added below holds the closing kick.
  int bars = 1 + 2 * line_bars + 1;
  t.slots.assign(bars * bar + 1, Drum::rest);
  // Has to come before the word loop, which clears some of these hits again. The last bar is left
  // to the fill.
  groove(0, bars - 1);
  // Each line: a word a beat; the beats after its last word rest.
  for (int line = 0; line < 2; ++line) {
    int first = (1 + line * line_bars) * bar;
    for (size_t k = 0; k < count; ++k) {
      // A beat is two slots. At 300 ms with eight words, the third word of the first line is in
      // slot 8 + 4 = 12 and starts at 600 + 12 * 300 = 4200 ms.
      int slot = first + static_cast<int>(k) * 2;
      double start = t.start_ms + slot * interval_ms;
      // A word lasts 1.8 of its two slots, which leaves a short gap before the next one.
      t.words.push_back({words[k], start, start + 1.8 * interval_ms, melody[k], pitch[k]});
    }
    // Five words in two bars leave the line's last six slots silent; a line that fills its bars
    // has nothing to clear.
    for (int slot = first + static_cast<int>(count) * 2; slot < first + line_bars * bar; ++slot)
      t.slots[slot] = Drum::rest;
  }
  // The fill: a kick, a snare, then four snares in a row; a closing kick.
  int fill = (bars - 1) * bar;
  const Drum last_bar[] = {Drum::kick,  Drum::rest,  Drum::snare, Drum::rest,
                           Drum::snare, Drum::snare, Drum::snare, Drum::snare};
  for (int s = 0; s < bar; ++s) t.slots[fill + s] = last_bar[s];
  t.slots[bars * bar] = Drum::kick;
  // Three more slots for the last hit to ring out.
  t.length_ms = t.start_ms + static_cast<double>(t.slots.size() + 3) * interval_ms;
  return t;
}

std::string beat_xml(const Tune& tune) {
  // Both lanes list every slot, 1 where this drum plays and 0 elsewhere, so they have equal
  // length. A plain bar's kick lane reads "1 0 0 0 1 0 0 0".
  auto lane = [&](Drum d) {
    std::string text = "\n";
    for (size_t k = 0; k < tune.slots.size(); ++k) {
      text += tune.slots[k] == d ? "1" : "0";
      // The closing kick stands alone after the last full bar, so the end of the slots needs a
      // test of its own.
      bool bar_end = (k + 1) % Tune::kSlotsPerBar == 0 || k + 1 == tune.slots.size();
      text += bar_end ? "\n" : " ";
    }
    return text;
  };
  pugi::xml_document doc;
  auto root = doc.append_child("beat");
  auto l1 = root.append_child("list");
  l1.append_attribute("id") = "1";
  l1.append_child(pugi::node_pcdata).set_value(lane(Drum::kick).c_str());
  auto l2 = root.append_child("list");
  l2.append_attribute("id") = "2";
  l2.append_child(pugi::node_pcdata).set_value(lane(Drum::snare).c_str());
  root.append_child("s_t").append_child(pugi::node_pcdata).set_value(std::to_string(tune.start_ms).c_str());
  root.append_child("i").append_child(pugi::node_pcdata).set_value(std::to_string(tune.interval_ms).c_str());
  root.append_child("ins").append_child(pugi::node_pcdata).set_value("2");
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// Each word of the line is placed once in grey for the whole clip, and once more in red at the
// same spot for each time it is sung, limited to those frames.
std::string lyrics_library(const std::string& cls, const Tune& tune) {
  using nlohmann::json;
  const double width = 620, height = 150;
  // Rounded up so that a last part frame is still covered: 16200 ms is 388.8 frames, so 389.
  int frames = std::max(1, static_cast<int>(std::ceil(tune.length_ms * kFrameRate / 1000.0)));
  // One line of words, each lit while it is sung, in either singing.
  size_t line = std::min(tune.line_words, tune.words.size());
  size_t chars = 0;
  // Each word counts one character extra, the space between words.
  for (size_t i = 0; i < line; ++i) chars += tune.words[i].text.size() + 1;
  // A character is taken as 0.62 of the font size wide. Up to 21 characters keep size 44; 30
  // shrink it to about 31 so the line stays within 580. The inner max avoids a division by zero
  // when there are no words.
  double size = std::min(44.0, (width - 40) / (static_cast<double>(std::max<size_t>(chars, 1)) * 0.62));
  // Centres the line: x is its left edge, and y allows for text boxes 1.5 times the font size
  // high.
  double cw = size * 0.62, x = width / 2 - static_cast<double>(chars) * cw / 2, y = height / 2 - size * 0.75;
  json children = json::array();
  children.push_back({{"shape",
                       {{{"roundRect", {0, 0, width, height, 28}},
                         {"fill", "#FFF6D8"},
                         {"stroke", 4},
                         {"strokeColor", "#F2B632"}}}}});
  auto text = [&](const std::string& s, double w, const char* color) {
    return json{{"text", s},    {"width", w},        {"height", size * 1.5}, {"size", size},
                {"bold", true}, {"align", "center"}, {"color", color}};
  };
  for (size_t i = 0; i < line; ++i) {
    double w = static_cast<double>(tune.words[i].text.size() + 1) * cw;
    children.push_back({{"name", "word_" + std::to_string(i)},
                        {"x", x},
                        {"y", y},
                        {"mouseEnabled", false},
                        {"text", text(tune.words[i].text, w, "#8A8AA8")}});
    // The same word of the next singing lies `line` entries on: with eight words, entries 2 and 10
    // share a place. `line` is above zero whenever this loop is reached, so the step always
    // advances.
    for (size_t k = i; k < tune.words.size(); k += line) {
      const auto& word = tune.words[k];
      // Frame f shows the song from f / 24 s on (frame 1 also the start).
      int first = std::clamp(static_cast<int>(word.start_ms * kFrameRate / 1000.0), 1, frames);
      // The lower bound is `first`, so a very short word still gets one frame. A word from 4200 to
      // 4740 ms is lit for frames 100 to 113.
      int last = std::clamp(static_cast<int>(word.end_ms * kFrameRate / 1000.0), first, frames);
      children.push_back({{"name", "lit_" + std::to_string(i)},
                          {"frames", {first, last}},
                          {"x", x},
                          {"y", y},
                          {"mouseEnabled", false},
                          {"text", text(word.text, w, "#E5484D")}});
    }
    x += w;
  }
  json lib = {{"name", cls},
              {"classes",
               {{cls,
                 {{"type", "clip"},
                  {"frames", frames},
                  {"loop", false},
                  {"width", width},
                  {"height", height},
                  {"children", children}}}}}};
  return lib.dump(1) + "\n";
}

// Works in a fixed order, as each step reads the files of the one before: drum part, a note and a
// voice for each word, the music, then the music with voices. The scratch files are left in `tmp`.
std::optional<TuneFiles> render_tune(const Tune& tune, const fs::path& tmp) {
  std::error_code ec;
  fs::create_directories(tmp, ec);
  const double slot = tune.interval_ms;
  fs::path kick = tmp / "kick.wav", snare = tmp / "snare.wav", rest = tmp / "rest.wav",
           lead = tmp / "lead.wav", tail = tmp / "tail.wav", drums = tmp / "drums.wav";
  // Each hit fills its slot exactly and dies away inside it, so the drum
  // part is the slots laid end to end and every hit starts on its time.
  if (!run_with(sox_new(kick), {"synth", seconds(slot), "sine", "160:45", "fade", "q", "0", seconds(slot),
                                seconds(slot * 0.9), "vol", "0.55"}) ||
      !run_with(sox_new(snare), {"synth", seconds(slot), "whitenoise", "lowpass", "6000", "fade", "q", "0",
                                 seconds(slot), seconds(slot * 0.85), "vol", "0.5"}) ||
      !run_with(sox_new(rest), {"trim", "0", samples(slot)}) ||
      !run_with(sox_new(lead), {"trim", "0", samples(tune.start_ms)}))
    return std::nullopt;
  // What remains after the lead-in and the slots, three slots in a planned tune, so the drum part
  // is as long as the song.
  double tail_ms = tune.length_ms - tune.start_ms - slot * static_cast<double>(tune.slots.size());
  if (!run_with(sox_new(tail), {"trim", "0", samples(tail_ms)})) return std::nullopt;
  // sox joins its inputs end to end by default, so their order here is the timing. The same few
  // files are named again for each slot.
  std::vector<std::string> cat = sox();
  cat.push_back(lead.string());
  for (Drum d : tune.slots)
    cat.push_back((d == Drum::kick ? kick : d == Drum::snare ? snare : rest).string());
  cat.push_back(tail.string());
  cat.push_back(drums.string());
  if (!run_tool(cat)) return std::nullopt;

  // "-v 1" on every input stops sox from scaling a mix down by the number of its inputs, which
  // would make the drums quieter with each word added.
  std::vector<std::string> music_mix = sox(), vocal_mix;
  music_mix.insert(music_mix.end(), {"-m", "-v", "1", drums.string()});
  std::vector<fs::path> words;
  for (size_t i = 0; i < tune.words.size(); ++i) {
    const auto& w = tune.words[i];
    std::string n = std::to_string(i);
    fs::path note = tmp / ("note" + n + ".wav"), raw = tmp / ("sung" + n + "_raw.wav"),
             sung = tmp / ("sung" + n + ".wav");
    double length = w.end_ms - w.start_ms;
    // Silence of start_ms goes before both note and voice, because a mix starts all its inputs at
    // zero. The voice is also brought to the tune's rate and one channel, and cut to the note's
    // length so it can't run into the next word.
    if (!run_with(sox_new(note),
                  {"synth", seconds(length), "sine", std::to_string(w.pitch_hz), "fade", "q", "0.01",
                   seconds(length), "0.1", "vol", "0.15", "pad", samples(w.start_ms), "0"}) ||
        !run_tool({"espeak-ng", "-v", "en-us", "-s", "170", "-p", std::to_string(w.voice_pitch), "-w",
                   raw.string(), w.text}) ||
        !run_with(sox(), {raw.string(), "-r", std::to_string(kRate), "-c", "1", "-b", "16", sung.string(),
                          "trim", "0", samples(length), "vol", "0.3", "pad", samples(w.start_ms), "0"}))
      return std::nullopt;
    music_mix.insert(music_mix.end(), {"-v", "1", note.string()});
    words.push_back(sung);
  }
  fs::path music = tmp / "music.wav", vocal = tmp / "vocal.wav";
  // Padding by a whole song and then trimming gives the exact length, however long the mixed
  // inputs are.
  music_mix.insert(music_mix.end(), {music.string(), "pad", "0", samples(tune.length_ms), "trim", "0",
                                     samples(tune.length_ms)});
  if (!run_tool(music_mix)) return std::nullopt;
  // Built on the finished music file, so the two versions differ only by the voices.
  vocal_mix = sox();
  vocal_mix.insert(vocal_mix.end(), {"-m", "-v", "1", music.string()});
  for (const auto& w : words) vocal_mix.insert(vocal_mix.end(), {"-v", "1", w.string()});
  vocal_mix.insert(vocal_mix.end(), {vocal.string(), "pad", "0", samples(tune.length_ms), "trim", "0",
                                     samples(tune.length_ms)});
  if (!run_tool(vocal_mix)) return std::nullopt;
  fs::path music_mp3 = tmp / "music.mp3", vocal_mp3 = tmp / "vocal.mp3";
  if (!encode(music, music_mp3) || !encode(vocal, vocal_mp3)) return std::nullopt;
  auto m = read_bytes(music_mp3), v = read_bytes(vocal_mp3);
  if (!m || !v) return std::nullopt;
  return TuneFiles{*m, *v};
}

// A recipe's place in the list is the number in its file name, so reordering the recipes changes
// which sound s0.mp3 holds.
bool write_pad_sounds(const fs::path& folder, const fs::path& tmp, std::string* error) {
  // clap, triangle, cymbal, hi-hat, guiro
  const std::vector<std::vector<std::string>> recipes = {
      {"synth", "0.18", "pinknoise", "bandpass", "1200", "900", "fade", "q", "0", "0.18", "0.16", "vol",
       "0.9"},
      {"synth", "1.2", "sine", "2600", "fade", "q", "0", "1.2", "1.15", "vol", "0.5"},
      {"synth", "1.4", "whitenoise", "highpass", "4000", "fade", "q", "0", "1.4", "1.35", "vol", "0.5"},
      {"synth", "0.09", "whitenoise", "highpass", "7000", "fade", "q", "0", "0.09", "0.08", "vol", "0.7"},
      {"synth", "0.45", "whitenoise", "bandpass", "2500", "800", "tremolo", "28", "100", "fade", "q", "0.01",
       "0.45", "0.1", "vol", "0.8"},
  };
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::create_directories(tmp, ec);
  for (size_t k = 0; k < recipes.size(); ++k) {
    fs::path wav = tmp / ("pad" + std::to_string(k) + ".wav");
    std::vector<std::string> args = sox_new(wav);
    args.insert(args.end(), recipes[k].begin(), recipes[k].end());
    fs::path mp3 = folder / ("s" + std::to_string(k) + ".mp3");
    // Stops at the first failure; pad files already written stay in the folder.
    if (!run_tool(args) || !encode(wav, mp3)) {
      if (error) *error = "sox or lame failed on the pad sound " + mp3.string();
      return false;
    }
  }
  return true;
}

}  // namespace lendora::tools
