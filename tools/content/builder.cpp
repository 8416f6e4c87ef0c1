/*
 * Turns a catalogue of books into the archives, pictures and sounds the sample service hands out,
 * and on request the files installed with the application. build_content sets up one Builder,
 * whose voice cache, dictionary and error text serve all books, then runs pack() and speech() for
 * each. The XML parts name pictures and sounds by fixed patterns, and pack() adds files under the
 * same patterns, so the two must change together. Entries gather in a ZipWriter and reach the disk
 * at the end. A failure sets *error and returns false up to build_content, which stops there.
 */
#include "tools/content/builder.h"
#include "tools/content/percussion.h"
#include "tools/content/process.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

namespace lendora::tools {
namespace fs = std::filesystem;
namespace {

// Every zip entry gets this time, so a rebuild gives the same bytes.
constexpr time_t kFixedTime = 1767225600;  // 2026-01-01 00:00:00 UTC

bool run(const std::vector<std::string>& args) {
  return run_tool(args);
}
std::optional<std::string> read_file(const fs::path& p) {
  return read_bytes(p);
}

std::string xml_text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// Spoken texts as MP3, each made once per build.
class Voices {
 public:
  explicit Voices(fs::path tmp) : tmp_(std::move(tmp)) {}
  // Speaks the text into a WAV with espeak-ng and encodes that with lame as mono. The cache key
  // includes the voice, since the same text in another voice is another sound. A failure gives
  // nullopt and is not cached, so a later call tries again.
  std::optional<std::string> mp3(const std::string& text, const std::string& voice = "en-us") {
    std::string key = voice + "|" + text;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Every uncached call overwrites these two files, so the bytes are read back before returning,
    // and one Voices object cannot serve two threads at once.
    fs::path wav = tmp_ / "voice.wav", mp3 = tmp_ / "voice.mp3";
    if (!run({"espeak-ng", "-v", voice, "-s", "140", "-w", wav.string(), text})) return std::nullopt;
    if (!run({"lame", "--quiet", "-m", "m", "-b", "32", wav.string(), mp3.string()})) return std::nullopt;
    auto bytes = read_file(mp3);
    if (bytes) cache_[key] = *bytes;
    return bytes;
  }

 private:
  fs::path tmp_;
  std::map<std::string, std::string> cache_;
};

// Cairo delivers the PNG in pieces; closure is the std::string that collects them, and any status
// but success would end the writing.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A clear picture for a word: a coloured card, a simple shape and the word.
std::string picture(const std::string& text, int w, int h) {
  // The colour comes from a hash of the text's bytes, so a word has the same card in each build.
  // Unsigned overflow wraps around and is intended here.
  unsigned hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  // One byte of the hash for each channel: 0 gives 0.45 and 255 gives 0.875, so the card stays
  // light enough for the dark text. The circle below uses half of each value.
  double r = 0.45 + (hash & 0xff) / 600.0, g = 0.45 + ((hash >> 8) & 0xff) / 600.0,
         b = 0.45 + ((hash >> 16) & 0xff) / 600.0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, 8, 8, w - 16, h - 16);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
  cairo_arc(cr, w / 2.0, h * 0.38, std::min(w, h) * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.16);
  cairo_text_extents_t ext;
  // Measured after font and size are set, as the result depends on both. Taking off x_bearing
  // centres the ink rather than the pen position: on a 256 wide card, ink 100 wide with a bearing
  // of 4 starts the pen at 74 and the ink at 78.
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_move_to(cr, (w - ext.width) / 2 - ext.x_bearing, h * 0.82);
  cairo_show_text(cr, text.c_str());
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(s, append_png, &png);
  cairo_surface_destroy(s);
  return png;
}

// A game word's picture: a filled shape of its own (the n-th of a book's
// game words gets the n-th shape) on a transparent background, with no
// written word, so that picture games and silhouettes can tell the words
// apart by outline alone.
std::string shape_picture(const std::string& word, size_t n, int w, int h) {
  unsigned hash = 2166136261u;
  for (unsigned char c : word) hash = (hash ^ c) * 16777619u;
  // Each channel lies between 0.25 and about 0.89, a stronger colour than a card's, since the
  // shape stands on a transparent background.
  double r = 0.25 + (hash & 0xff) / 400.0, g = 0.25 + ((hash >> 8) & 0xff) / 400.0,
         b = 0.25 + ((hash >> 16) & 0xff) / 400.0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  double cx = w / 2.0, cy = h / 2.0, rad = std::min(w, h) * 0.42;
  // With inner at 0 this is a plain polygon. Otherwise it is a star, whose odd points lie at inner
  // times the radius: polygon(5, 0.45, 0) walks ten points. The quarter turn taken off puts the
  // first corner at the top.
  auto polygon = [&](int corners, double inner, double turn) {
    int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
      double a = turn + 2 * M_PI * i / points - M_PI / 2;
      double d = inner > 0 && i % 2 ? rad * inner : rad;
      if (i == 0)
        cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
      else
        cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
    }
    cairo_close_path(cr);
  };
  // Eight shapes in turn, so the words of a book differ by outline as long as it has no more than
  // eight; n = 9 is a triangle again, like n = 1.
  switch (n % 8) {
    case 0:
      cairo_arc(cr, cx, cy, rad, 0, 2 * M_PI);
      break;
    case 1:
      polygon(3, 0, 0);
      break;
    case 2:
      polygon(5, 0.45, 0);
      break;
    case 3:
      cairo_rectangle(cr, cx - rad * 0.8, cy - rad * 0.8, rad * 1.6, rad * 1.6);
      break;
    case 4:
      polygon(4, 0, 0);  // a diamond
      break;
    case 5:
      polygon(6, 0, 0);
      break;
    case 6:  // a crescent
      // The outer circle is walked the long way round its left side, then a smaller circle set to
      // the right is walked backwards, so that both arcs form one closed outline.
      cairo_arc(cr, cx, cy, rad, 0.35 * M_PI, 1.65 * M_PI);
      cairo_arc_negative(cr, cx + rad * 0.45, cy, rad * 0.75, 1.55 * M_PI, 0.45 * M_PI);
      cairo_close_path(cr);
      break;
    default:
      polygon(8, 0.6, 0);
      break;
  }
  cairo_set_source_rgb(cr, r, g, b);
  // Keeps the path for the stroke below; a plain fill would clear it and leave nothing to outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(s, append_png, &png);
  cairo_surface_destroy(s);
  return png;
}

bool is_game_word(const Book& b, const std::string& word) {
  return std::find(b.game_words.begin(), b.game_words.end(), word) != b.game_words.end();
}

// Entries in the order added, all with the fixed time.
class ZipWriter {
 public:
  void dir(const std::string& name) { entries_.push_back({name + "/", std::nullopt}); }
  void file(const std::string& name, std::string bytes) { entries_.push_back({name, std::move(bytes)}); }
  bool write(const fs::path& path, std::string* error) { return write(path, 0, entries_.size(), error); }
  // The pack as `parts` archives of consecutive entries: <stem>_0.zip ...
  bool write_parts(const fs::path& whole, int parts, std::string* error) {
    std::string stem = whole.stem().string();
    // Rounded up so that no entry is left over: 10 entries in 3 parts make 4, 4 and 2. The two min
    // calls keep the later ranges inside the list. parts must be at least 1.
    size_t per = (entries_.size() + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts);
    for (int i = 0; i < parts; ++i) {
      size_t from = std::min(entries_.size(), per * static_cast<size_t>(i));
      size_t to = std::min(entries_.size(), from + per);
      if (!write(whole.parent_path() / (stem + "_" + std::to_string(i) + ".zip"), from, to, error))
        return false;
    }
    return true;
  }
  // Writes the entries from `from` up to but not including `to`; the other two writers go through
  // here.
  bool write(const fs::path& path, size_t from, size_t to, std::string* error) {
    fs::create_directories(path.parent_path());
    int err = 0;
    // An archive left from an earlier build is emptied, not added to.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
      *error = "cannot create " + path.string();
      return false;
    }
    for (size_t i = from; i < to; ++i) {
      // A reference, not a copy: zip_source_buffer keeps only the pointer and libzip reads the
      // data in zip_close, so the bytes must be the stored ones, which live longer than the
      // archive handle.
      auto& [name, bytes] = entries_[i];
      zip_int64_t idx;
      if (!bytes) {
        idx = zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
      } else {
        zip_source_t* src = zip_source_buffer(z, bytes->data(), bytes->size(), 0);
        // On success the archive owns the source. On failure it is still ours and is freed in the
        // next line. A name already in the archive is such a failure, so callers must not add one
        // twice.
        idx = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0 && src) zip_source_free(src);
      }
      if (idx < 0 || zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), kFixedTime, 0) < 0) {
        *error = "cannot add " + name + " to " + path.string() + ": " + zip_strerror(z);
        // Comes after zip_strerror, whose text belongs to the handle that is freed here.
        zip_discard(z);
        return false;
      }
    }
    // Data is read and written to disk only at this point, so a full disk shows up here. After a
    // failed close the handle still exists and has to be discarded.
    if (zip_close(z) < 0) {
      *error = "cannot write " + path.string() + ": " + zip_strerror(z);
      zip_discard(z);
      return false;
    }
    return true;
  }

 private:
  // No bytes means a folder; an empty string is an empty file.
  std::deque<std::pair<std::string, std::optional<std::string>>> entries_;
};

// Splits at white space of any length and leaves marks on their words: "a  cat." gives "a" and
// "cat.".
std::vector<std::string> words_of(const std::string& sentence) {
  std::vector<std::string> out;
  std::istringstream in(sentence);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::vector<std::string> spoken_words(const std::string& sentence) {
  // As the recogniser hears a sentence: lower case, marks dropped, and a
  // mark standing alone no word at all.
  std::string plain;
  // "Don't stop - now!" becomes "dont", "stop" and "now": the apostrophe goes without parting the
  // word, and the lone dash leaves nothing between its spaces.
  for (char c : sentence) {
    // The character functions are undefined for negative values, which a plain char may hold.
    // Bytes from 0x80 up, the parts of non-ASCII letters, are dropped by the test below.
    auto u = static_cast<unsigned char>(c);
    if (std::isspace(u))
      plain += ' ';
    else if (std::isalnum(u) && u < 0x80)
      plain += static_cast<char>(std::tolower(u));
  }
  return words_of(plain);
}

namespace {

struct Split {
  std::string onset, rime;
};
// Splits a word before its first vowel: "ship" gives "sh" and "ip". The word must not be empty, as
// substr would throw.
Split split_word(const std::string& w) {
  size_t v = w.find_first_of("aeiou", 0);
  // A word that starts with a vowel, or has none of these five, is cut after its first letter, so
  // the onset is never empty: "owl" gives "o" and "wl", "my" gives "m" and "y".
  if (v == 0 || v == std::string::npos) v = 1;
  return {w.substr(0, v), w.substr(v)};
}

class Dictionary {
 public:
  // Reads a pronunciation dictionary with one entry a line, the word first. Lines without a space
  // are passed over, and false means only that the file could not be opened.
  bool load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
      auto sp = line.find(' ');
      if (sp == std::string::npos) continue;
      std::string head = line.substr(0, sp);
      auto paren = head.find('(');
      // A further pronunciation is written like "read(2)" and is filed under "read" with the
      // first. The line is kept whole, number included, because speech() copies it out unchanged.
      // Without a bracket paren is npos and substr keeps the full word.
      lines_[head.substr(0, paren)].push_back(line);
    }
    return true;
  }
  // Null for an unknown word; otherwise the lines stay owned by the dictionary.
  const std::vector<std::string>* find(const std::string& w) const {
    auto it = lines_.find(w);
    return it == lines_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::vector<std::string>> lines_;
};

// Only games that take an option count (or, for two arcade games, mini
// packs) get one: on any other arcade game it would turn its words into
// mini packs it cannot play.
bool takes_option_count(const Game& g) {
  if (g.author == "RN")
    for (std::string_view title : {"Match The Sounds", "Shutter Click", "The Minute Quiz", "Shadow Match"})
      if (g.name.find(title) != std::string::npos) return true;
  // These two titles cover several types, and only one type of each takes the count, so title and
  // type are tested together.
  if (g.author == "ZV")
    return (g.name.find("Radovud Izidiv") != std::string::npos && g.type == 2) ||
           (g.name.find("Snap") != std::string::npos && g.type == 3);
  return false;
}

// The games that ask the book's six game words rather than its speech words.
bool asks_game_words(const Game& g) {
  // It Takes Two deals pictures and words of them, except its letter type 7.
  if (g.author == "RN")
    return g.name == "The Minute Quiz" || (g.name.rfind("It Takes Two", 0) == 0 && g.type != 7);
  if (g.author != "ZV") return false;
  // Whole names are compared, so another numbered variant of the same title is not taken in.
  for (std::string_view title :
       {"Vevire Vuvadu (1)", "Vevire Vuvadu (2)", "Dur Ide Dirirazivod (1)", "Dur Ide Dirirazivod (2)",
        "Dur Ide Dirirazivod (3)", "Dur Ide Dirirazivod (4)"})
    if (g.name == title) return true;
  return false;
}

// An onset as a phonics label: a one-letter consonant says whether it is voiced.
std::string sound_label(const std::string& onset) {
  // Clusters and vowels come back as they are, "sh" as "sh", while "b" becomes "b (voiced)" and
  // "p" becomes "p (voiceless)". The size test also protects onset[0] from an empty string.
  if (onset.size() != 1 || std::string_view("aeiou").find(onset[0]) != std::string_view::npos) return onset;
  bool voiced = std::string_view("bdgjlmnrvwyz").find(onset[0]) != std::string_view::npos;
  return onset + (voiced ? " (voiced)" : " (voiceless)");
}

// The value of the first matching key, or else the fallback. It returns a copy, so a temporary may
// be passed as the fallback.
std::string found_or(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& key,
                     const std::string& otherwise) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return otherwise;
}

// The sorting games by sound have words of their own: Vorare Ruzado (4)
// sorts six words by their labels, Radovud Izidiv (2) packs two words a
// label in mini packs of two. Their labels' sounds are spoken for the packs.
struct LabelledWord {
  const char* word;
  const char* label;
};
const std::vector<LabelledWord>& seesaw_phonics_words() {
  static const std::vector<LabelledWord> w = {{"cake", "a-e"},      {"sing", "-ing"},
                                              {"stop", "st-"},      {"ship", "sh(voiceless)"},
                                              {"bus", "b(voiced)"}, {"fan", "f(voiceless)"}};
  return w;
}
const std::vector<LabelledWord>& packing_phonics_words() {
  static const std::vector<LabelledWord> w = {{"bat", "b(voiced)"},    {"bus", "b(voiced)"},
                                              {"pig", "p(voiceless)"}, {"pen", "p(voiceless)"},
                                              {"knee", "silent k"},    {"knot", "silent k"}};
  return w;
}
// word equals the label of the packing words that belong under the heading, voname is the file's
// name in game_assets/snd, and spoken is the text said into that file.
struct Heading {
  const char* word;
  const char* voname;
  const char* spoken;
};
const std::vector<std::vector<Heading>>& packing_headings() {
  static const std::vector<std::vector<Heading>> groups = {
      {{"b(voiced)", "ph_b", "b"}, {"p(voiceless)", "ph_p", "p"}}, {{"silent k", "ph_k", "k"}}};
  return groups;
}
// The title may stand anywhere in the name, and type 0 accepts every type.
bool is_game(const Game& g, std::string_view title, int type) {
  return g.name.find(title) != std::string::npos && (type == 0 || g.type == type);
}
// It Takes Two's letter type pairs these letters, each named by its voice letter_<letter>.
const std::vector<std::string>& letter_pairs() {
  static const std::vector<std::string> letters = {"a", "b", "c", "d", "e", "f"};
  return letters;
}

// Snap's phonics packs take the packing game's words and headings where the
// book has game words.
bool packs_phonics_words(const Book& b, const Game& g) {
  // Asked by activities() for the questions and by pack() for the files, which keeps the two in
  // step.
  return is_game(g, "Radovud Izidiv", 2) || (is_game(g, "Snap", 3) && !b.game_words.empty());
}
// The word games on the six game words besides the quiz and tilt games.
bool builds_game_words(const Game& g) {
  return is_game(g, "Word Builder", 0) || is_game(g, "Snap", 1) || is_game(g, "Snap", 2);
}
// The words a game asks in a game word's place, by the game's listed name.
const std::vector<std::pair<std::string, std::string>>& swaps_of(const Book& b, const Game& g) {
  // Lets the function return a reference even when the game has no swaps.
  static const std::vector<std::pair<std::string, std::string>> none;
  for (const auto& [game, swaps] : b.game_word_swaps)
    if (game == g.name) return swaps;
  return none;
}

// A word's phonemes in word order, as the phoneme tiles show them: doubled
// consonants, common digraphs and a final consonant + "le" stay together; a
// vowel, consonant and final "e" make a split digraph ("cake": c, a-e, k).
struct Phonemes {
  std::vector<std::string> parts;
  std::string split;  // the split digraph's text, if any
};
Phonemes phonemes_of(const std::string& w) {
  constexpr auto npos = std::string_view::npos;
  auto vowel = [](char c) { return std::string_view("aeiou").find(c) != npos; };
  Phonemes p;
  size_t end = w.size();
  // The letter before the vowel must be a consonant, so "cake" splits while "cheese" keeps its
  // "ee". Four letters are the least for which w[end - 4] exists.
  bool split =
      w.size() >= 4 && w.back() == 'e' && vowel(w[end - 3]) && !vowel(w[end - 2]) && !vowel(w[end - 4]);
  // Leaves the vowel, consonant and "e" out of the loop; w[end] is now that vowel, and both parts
  // are added after the loop.
  if (split) end -= 3;
  for (size_t i = 0; i < end;) {
    size_t n = 1;
    // Shorter than two characters at the end of the word, hence the size tests below.
    std::string two = w.substr(i, 2);
    bool doubled = two.size() == 2 && two[0] == two[1] && !vowel(two[0]);
    bool digraph = two.size() == 2 && std::string_view("sh ch th ck ng ee oo ai oa qu").find(two) != npos;
    bool final_le = i + 2 == end && two == "le" && i > 0 && !vowel(w[i - 1]);
    // A pair must lie before end, so it cannot reach into the split digraph: "shake" gives sh,
    // a-e, k. "kettle" gives k, e, tt, le.
    if (i + 1 < end && (doubled || digraph || final_le)) n = 2;
    p.parts.push_back(w.substr(i, n));
    i += n;
  }
  if (split) {
    // For "cake" end is 1, so this makes "a-e" from w[1], and the consonant "k" from w[2] follows
    // it.
    p.split = w.substr(end, 1) + "-e";
    p.parts.push_back(p.split);
    p.parts.push_back(w.substr(end + 1, 1));
  }
  return p;
}

// The word games that read plain questions: no headings, no option count.
bool plain_questions(const Game& g) {
  return (is_game(g, "Vorare Ruzado", 0) && g.type <= 3) || is_game(g, "Radovud Izidiv", 1);
}

// The state shared by one build. The catalogue and options are references and must outlive it, and
// error must not be null, which build_content sees to. It is filled from a brace list there, so
// the order of the fields matters.
struct Builder {
  const Catalogue& cat;
  const BuildOptions& opt;
  Voices voices;
  Dictionary dict;
  std::string* error;

  // Adds the spoken text to z under the given name. Keeping names unique is the caller's task,
  // mostly done with a set named done: the cache saves speaking a text again but does not stop a
  // second entry.
  bool voice(ZipWriter& z, const std::string& name, const std::string& text) {
    auto mp3 = voices.mp3(text);
    if (!mp3) {
      *error = "espeak-ng or lame failed on \"" + text + "\"";
      return false;
    }
    z.file(name, *mp3);
    return true;
  }

  // The words of a book's games by label: its own game labels, or else its
  // speech words labelled by their rimes (one group).
  static std::vector<GameLabel> game_labels_of(const Book& b) {
    if (!b.game_labels.empty()) return b.game_labels;
    std::vector<GameLabel> labels;
    // Labels come in the order their rimes first appear: "cat", "dog", "hat" give "at" with cat
    // and hat, then "og" with dog.
    for (const auto& w : b.words) {
      auto r = split_word(w.text).rime;
      auto it = std::find_if(labels.begin(), labels.end(), [&](const GameLabel& l) { return l.label == r; });
      // Uses the iterator insert returns, because growing the vector invalidates the old one.
      if (it == labels.end()) it = labels.insert(labels.end(), GameLabel{r, 1, {}});
      it->words.push_back(w.text);
    }
    return labels;
  }
  // A heading's word: the label after a "-", a label with commas as it stands.
  static std::string heading_word(const std::string& label) {
    return label.find(',') == std::string::npos ? "-" + label : label;
  }

  // Writes activities_list.xml, with an activity for each of the book's games. After the common
  // attributes a game runs down a chain of cases; the first that fits writes the questions and
  // goes on to the next game. A game that fits none gets headings and questions from the labels,
  // so a new special case has to stand before that part.
  std::string activities(const Book& b) {
    pugi::xml_document doc;
    auto book = doc.append_child("lendora").append_child("book");
    auto labels = game_labels_of(b);
    for (const auto& g : games_of(b)) {
      auto a = book.append_child("activity");
      a.append_attribute("id") = g.id;
      a.append_attribute("name") = g.name.c_str();
      a.append_attribute("author") = g.author.c_str();
      a.append_attribute("type") = g.type;
      a.append_attribute("tries") = 2;
      a.append_attribute("randomQ") = 1;
      a.append_attribute("tag") = "sound";
      if (g.author == "KOBU") continue;  // the percussion game takes no questions
      const bool seesaw_phonics = is_game(g, "Vorare Ruzado", 4);
      const bool packing_phonics = packs_phonics_words(b, g);
      // Has to come before the option count below, which the packing games match too:
      // phonics_activity writes their numOp of 2, and a second one of 3 would follow it.
      if (seesaw_phonics || packing_phonics) {
        phonics_activity(a, seesaw_phonics ? seesaw_phonics_words() : packing_phonics_words(),
                         packing_phonics);
        continue;
      }
      if (is_game(g, "It Takes Two", 7)) {
        // The letter pairs: a capital and a small letter, the letter's name said.
        auto qs = a.append_child("questions");
        // The voices letter_a to letter_f named here are added by pack() for any book that has
        // this game.
        for (const auto& l : letter_pairs()) {
          auto q = qs.append_child("question");
          q.append_attribute("wholeword") = l.c_str();
          q.append_attribute("wholevoname") = ("letter_" + l).c_str();
        }
        continue;
      }
      // Not a case of its own: the count is written and the game goes on to its questions below.
      if (takes_option_count(g)) a.append_child("numOp").append_child(pugi::node_pcdata).set_value("3");
      if (plain_questions(g)) {
        // The six game words where the book has them, else its speech words,
        // else the words of its game labels.
        std::vector<std::string> asked = b.game_words;
        if (asked.empty())
          for (const auto& w : b.words) asked.push_back(w.text);
        if (asked.empty())
          for (const auto& l : b.game_labels) asked.insert(asked.end(), l.words.begin(), l.words.end());
        auto qs = a.append_child("questions");
        for (const auto& w : asked) question(qs, w, split_word(w).rime);
        continue;
      }
      // The picture games ask the six game words, whose pictures are shapes.
      if (g.name.starts_with("Match The Sounds") && !b.game_words.empty()) {
        // Type 2 hears words (or a book's letters by name) without pictures;
        // type 3 has pictures and hears the onset as the part voice.
        bool pictures = g.type == 3;
        // asked is a reference to one of the book's own lists, not a copy. That is what lets the
        // address test below tell letters, voiced as letter_<letter>, from words.
        const auto& asked = !pictures && !b.sound_letters.empty() ? b.sound_letters : b.game_words;
        auto qs = a.append_child("questions");
        for (const auto& w : asked) {
          auto q = qs.append_child("question");
          q.append_attribute("wholeword") = w.c_str();
          q.append_attribute("wholevoname") = (&asked == &b.sound_letters ? "letter_" + w : w).c_str();
          if (!pictures) continue;
          q.append_attribute("picname") = w.c_str();
          q.append_attribute("partvoname") = ("o_" + split_word(w).onset).c_str();
        }
        continue;
      }
      // Type 4 can take its words from the game labels, so it may run without game words. The
      // other types spell the game words and, where there are none, fall through to the headings
      // at the end.
      if (g.name.starts_with("Bubble Pop") &&
          (!b.game_words.empty() || (g.type == 4 && !sound_headings_of(b).words.empty()))) {
        bubble_pop_activity(a, b, g.type == 4);
        continue;
      }
      bool on_game_words = asks_game_words(g) || g.name.starts_with("Shutter Click") ||
                           g.name.starts_with("Shadow Match") || builds_game_words(g);
      if (on_game_words && !b.game_words.empty()) {
        // The six game words, and no headings: with headings the launcher
        // keeps one question per label.
        bool phonics = g.name == "Shutter Click (2)";
        auto qs = a.append_child("questions");
        bool onsets = g.name == "Dur Ide Dirirazivod (4)";
        for (const auto& w : b.game_words) {
          // A swap listed for this very game wins, then the onset word where the game asks onsets,
          // then the game word itself. Picture, voice and onset are all named after the result, so
          // pack() has to make files for the replacements too.
          std::string word = found_or(swaps_of(b, g), w, onsets ? found_or(b.onset_words, w, w) : w);
          auto q = qs.append_child("question");
          q.append_attribute("wholeword") = word.c_str();
          q.append_attribute("picname") = word.c_str();
          q.append_attribute("wholevoname") = word.c_str();
          std::string onset = split_word(word).onset;
          if (onsets) {
            // A label the book gives for the word goes before the plain onset.
            q.append_attribute("label") = found_or(b.phonics_labels, word, onset).c_str();
            q.append_attribute("partvoname") = ("o_" + onset).c_str();
          } else if (g.name == "Vevire Vuvadu (2)") {
            q.append_attribute("label") = found_or(b.phonics_labels, word, sound_label(onset)).c_str();
          } else if (is_game(g, "Word Builder", 2)) {
            // The phonemes as a list; the split digraph's text where there is one.
            Phonemes p = phonemes_of(word);
            std::string label;
            for (const auto& part : p.parts) label += (label.empty() ? "" : ",") + part;
            q.append_attribute("label") = label.c_str();
            if (!p.split.empty()) q.append_attribute("splittings") = p.split.c_str();
          } else if (phonics) {
            // The onset; on the first word its letters, a list.
            std::string label = onset;
            // The address marks the first question, so the same word further down would not be
            // taken for it. With "dog" first the label is "d,o,g"; a later "ship" gets "sh".
            if (&w == &b.game_words.front()) {
              label.clear();
              for (char c : w) label += (label.empty() ? "" : ",") + std::string(1, c);
            }
            q.append_attribute("label") = label.c_str();
          }
        }
        continue;
      }
      // The general case: the book's labels as headings, then a question for each word of each
      // label.
      auto headings = a.append_child("headings");
      for (int n : {1, 2}) {
        pugi::xml_node group;
        for (const auto& l : labels) {
          if (l.group != n) continue;
          // The group is made at its first label, so a book with labels of group 1 only gets no
          // empty second group.
          if (!group) group = headings.append_child("group");
          auto e = group.append_child("label");
          e.append_attribute("word") = heading_word(l.label).c_str();
          // pack() makes this sound under the same name in game_assets/snd.
          e.append_attribute("voname") = ("r_" + label_file_name(l.label)).c_str();
          // The first word lends the heading its picture, so a label must have at least one word.
          e.append_attribute("picname") = l.words.front().c_str();
        }
      }
      auto qs = a.append_child("questions");
      for (const auto& l : labels)
        for (const auto& w : l.words) {
          auto s = split_word(w);
          auto q = qs.append_child("question");
          q.append_attribute("wholeword") = w.c_str();
          q.append_attribute("picname") = w.c_str();
          q.append_attribute("wholevoname") = w.c_str();
          q.append_attribute("partvoname") = ("o_" + s.onset).c_str();
          // The bare label, while the heading shows it through heading_word: "at" here, "-at"
          // there.
          q.append_attribute("label") = l.label.c_str();
          q.append_attribute("splittings") = (s.onset + "|" + s.rime).c_str();
          q.append_attribute("splitword") = (s.onset + "," + s.rime).c_str();
        }
    }
    return xml_text(doc);
  }

  // A question asking a word, its picture and voice named by `file`.
  static pugi::xml_node word_question(pugi::xml_node qs, const std::string& word, const std::string& file) {
    auto q = qs.append_child("question");
    q.append_attribute("wholeword") = word.c_str();
    q.append_attribute("picname") = file.c_str();
    q.append_attribute("wholevoname") = file.c_str();
    return q;
  }
  // For "ship" with label "ip": picture and voice "ship", part voice "o_sh", splittings "sh|ip"
  // and splitword "sh,ip".
  static void question(pugi::xml_node qs, const std::string& word, const std::string& label) {
    auto s = split_word(word);
    auto q = word_question(qs, word, word);
    q.append_attribute("partvoname") = ("o_" + s.onset).c_str();
    q.append_attribute("label") = label.c_str();
    q.append_attribute("splittings") = (s.onset + "|" + s.rime).c_str();
    q.append_attribute("splitword") = (s.onset + "," + s.rime).c_str();
  }

  // The spelling game's words: the game words, some asked as others ("ox" -> "red bus").
  static std::vector<std::string> spelt_words_of(const Book& b) {
    std::vector<std::string> out;
    for (const auto& w : b.game_words) out.push_back(found_or(b.spelt_words, w, w));
    return out;
  }
  // A word letter by letter with commas, the space between two words a unit of its own.
  static std::string letters_of(const std::string& word) {
    std::string out;
    // "red bus" becomes "r,e,d, ,b,u,s".
    for (char c : word) out += (out.empty() ? "" : ",") + std::string(1, c);
    return out;
  }
  // A word spelt and said: "d, o, g, dog".
  static std::string spelt_aloud(const std::string& word) {
    std::string out;
    // Spaces are left out here, unlike in letters_of: "red bus" is said as "r, e, d, b, u, s, red
    // bus".
    for (char c : word)
      if (c != ' ') out += std::string(1, c) + ", ";
    return out + word;
  }
  // The phonics type's words: the game words (or, without them, the words
  // of the game labels) that do not start with a vowel, and its two heading
  // groups: their onsets, then their rimes and more common rimes to make five.
  struct SoundHeadings {
    std::vector<std::string> words, onsets, rimes;
  };
  static SoundHeadings sound_headings_of(const Book& b) {
    SoundHeadings h;
    // Keeps each unit once, in the order first met, so that words with the same onset or rime
    // share a heading.
    auto add = [](std::vector<std::string>& list, const std::string& unit) {
      if (std::find(list.begin(), list.end(), unit) == list.end()) list.push_back(unit);
    };
    std::vector<std::string> words = b.game_words;
    if (words.empty())
      for (const auto& l : game_labels_of(b)) words.insert(words.end(), l.words.begin(), l.words.end());
    for (const auto& w : words) {
      // An empty word would break w[0] and split_word. A word with a vowel in front has no
      // consonant onset to offer.
      if (w.empty() || std::string_view("aeiou").find(w[0]) != std::string_view::npos) continue;
      h.words.push_back(w);
      add(h.onsets, split_word(w).onset);
      add(h.rimes, split_word(w).rime);
    }
    // The words dog, cat, ox and pig give the rimes og, at and ig; "at" and "og" are there
    // already, so "ip" and "un" make five and "ed" is not reached. A book with more than five
    // rimes of its own keeps them all.
    for (const char* more : {"at", "og", "ip", "un", "ed"})
      if (h.rimes.size() < 5) add(h.rimes, more);
    return h;
  }
  static bool has_bubble_pop(const Book& b) {
    auto games = games_of(b);
    return std::any_of(games.begin(), games.end(),
                       [](const Game& g) { return g.name.starts_with("Bubble Pop"); });
  }
  // Bubble Pop: types 1 to 3 spell the game words letter by letter; type 4
  // builds them from an onset and a rime of its headings, every question
  // kept (none has a label).
  static void bubble_pop_activity(pugi::xml_node a, const Book& b, bool phonics) {
    if (!phonics) {
      auto questions = a.append_child("questions");
      for (const auto& w : spelt_words_of(b)) {
        // The question shows the word, while picture, voice and spelling are found by this file
        // name. pack() calls the same function, and the "s_" voice is what spelt_aloud returns.
        std::string file = spelt_file_name(w);
        auto q = word_question(questions, w, file);
        q.append_attribute("partvoname") = ("s_" + file).c_str();
        q.append_attribute("splitword") = letters_of(w).c_str();
      }
      return;
    }
    auto h = sound_headings_of(b);
    auto headings = a.append_child("headings");
    // The onsets must be the first group and the rimes the second, the order in which splitword
    // names them.
    for (const auto* units : {&h.onsets, &h.rimes}) {
      auto group = headings.append_child("group");
      for (const auto& u : *units) {
        auto l = group.append_child("label");
        l.append_attribute("word") = u.c_str();
        l.append_attribute("voname") = u.c_str();
      }
    }
    auto questions = a.append_child("questions");
    for (const auto& w : h.words) {
      auto s = split_word(w);
      // "dog" gives "d,og". Both halves are found among the headings, because those were gathered
      // from the same words.
      word_question(questions, w, w).append_attribute("splitword") = (s.onset + "," + s.rime).c_str();
    }
  }

  // A sorting game by sound: its own words and labels; the packing game
  // also its headings and mini packs of two.
  static void phonics_activity(pugi::xml_node a, const std::vector<LabelledWord>& words, bool packs) {
    if (packs) {
      a.append_child("numOp").append_child(pugi::node_pcdata).set_value("2");
      auto headings = a.append_child("headings");
      for (const auto& group : packing_headings()) {
        auto g = headings.append_child("group");
        for (const Heading& h : group) {
          auto l = g.append_child("label");
          l.append_attribute("word") = h.word;
          l.append_attribute("voname") = h.voname;
        }
      }
    }
    auto qs = a.append_child("questions");
    for (const auto& w : words) question(qs, w.word, w.label);
  }

  // A game word's picture, voice and onset voice, once each.
  bool game_word(ZipWriter& z, const std::string& top, const std::string& word, std::set<std::string>& done) {
    // A word already in done has its picture and voice, so there is nothing to do, and that counts
    // as success.
    if (!done.insert(word).second) return true;
    auto s = split_word(word);
    z.file(top + "/game_assets/pic/" + word + ".png", picture(word, 256, 256));
    if (!voice(z, top + "/game_assets/vo/" + word + ".mp3", word)) return false;
    // insert reports true only the first time, and only then is the voice made, so "cat" and "cup"
    // share one o_c.mp3. pack() uses the same pattern throughout.
    if (done.insert("o_" + s.onset).second &&
        !voice(z, top + "/game_assets/vo/o_" + s.onset + ".mp3", s.onset))
      return false;
    return true;
  }

  // Writes reader_data.xml and the page clip in one of two shapes, a picture book or a phonics
  // story. While the XML is built, sounds gathers the file names it mentions with the text for
  // each; the voices are made together at the end.
  bool reader(ZipWriter& z, const std::string& top, const Book& b) {
    pugi::xml_document doc;
    auto root = doc.append_child("lendora");
    std::vector<std::pair<std::string, std::string>> sounds;  // file name, spoken text
    if (b.reader == ReaderShape::picture) {
      auto words = root.append_child("readerSet").append_child("words");
      for (const auto& w : reader_words_of(b)) {
        auto e = words.append_child("word");
        e.append_attribute("sound") = w.file.c_str();
        e.append_attribute("picture") = w.file.c_str();
        e.append_child(pugi::node_pcdata).set_value(w.text.c_str());
        // The page shows the whole text, but a part in brackets is not spoken.
        sounds.push_back({w.file, spoken(w.text)});
        // pack() adds the pictures of the other words later, and a second entry of the same name
        // would make the archive fail.
        if (!z_has_picture(w.file, b))
          z.file(top + "/game_assets/pic/" + w.file + ".png", picture(w.file, 256, 256));
      }
      // One narration per page but the last: the title page, then a page per sentence.
      sounds.push_back({"p0", b.title});
      for (size_t i = 0; i < b.sentences.size(); ++i)
        sounds.push_back({"p" + std::to_string(i + 1), b.sentences[i].text});
      if (!pages(z, top, b)) return false;
    } else {
      std::vector<StoryPage> story = phonics_pages(b);
      for (size_t p = 0; p < story.size(); ++p) {
        const StoryPage& sp = story[p];
        auto page = root.append_child("page");
        page.append_attribute("type") = sp.type.c_str();
        page.append_attribute("id") = static_cast<int>(p);
        // An empty page still takes up an id and a clip frame, but has no voice or content.
        if (sp.type == "EMPTY") continue;
        page.append_attribute("vo") = sp.vo.c_str();
        sounds.push_back({sp.vo, sp.said});
        if (sp.type == "STORY") {
          page.append_attribute("decos") = "";
          page.append_attribute("color") = sp.color.c_str();
        }
        for (size_t i = 0; i < sp.hotspots.size(); ++i) {
          auto c = page.append_child("clickable");
          c.append_attribute("type") = sp.hotspots[i].type.c_str();
          c.append_attribute("vo") = sp.hotspots[i].vo.c_str();
          c.append_attribute("id") = static_cast<int>(i);
          sounds.push_back({sp.hotspots[i].vo, sp.hotspots[i].said});
        }
        for (size_t si = 0; si < sp.sentences.size(); ++si) {
          auto s = page.append_child("sentence");
          s.append_attribute("id") = static_cast<int>(si);
          s.append_attribute("vo") = (sp.vo + "_" + std::to_string(si)).c_str();
          for (size_t wi = 0; wi < sp.sentences[si].words.size(); ++wi) {
            const StoryWord& w = sp.sentences[si].words[wi];
            auto e = s.append_child("word");
            e.append_attribute("id") = static_cast<int>(wi);
            // Marks have no sound, so they get no vo attribute rather than an empty one.
            if (w.type != "puncu") e.append_attribute("vo") = w.vo.c_str();
            // Without a value the attribute is left out, which the reader data treats as distinct
            // from "0".
            if (w.caps) e.append_attribute("capLock") = w.caps->c_str();
            e.append_attribute("type") = w.type.c_str();
            if (!w.glow.empty()) e.append_attribute("glow") = w.glow.c_str();
            e.append_child(pugi::node_pcdata).set_value(w.text.c_str());
            for (const auto& [name, said] : w.sounds) sounds.push_back({name, said});
          }
        }
      }
      story_clip(z, top, b, story);
    }
    z.file(top + "/reader_data.xml", xml_text(doc));
    // Pages repeat words and parts, so each name is spoken once, with the text of its first entry.
    std::set<std::string> done;
    for (const auto& [name, text] : sounds)
      if (done.insert(name).second && !voice(z, top + "/reader_vo/" + name + ".mp3", text)) return false;
    return true;
  }

  // ---- The phonics story ------------------------------------------------------------------

  struct StoryWord {
    std::string text;  // with its "-" part marks
    std::string type = "whole";
    std::optional<std::string> caps;
    std::string glow;
    std::string vo;                                           // "-"-joined sound names
    std::vector<std::pair<std::string, std::string>> sounds;  // name, what espeak-ng says
  };
  struct StorySentence {
    std::vector<StoryWord> words;
    // Adds "_mul" to the name of the sentence's text field in the clip.
    bool multiline = false;
  };
  struct StoryHotspot {
    std::string type, vo, said;
  };
  // phonics_pages fills this by position, so a field added or moved here changes what its brace
  // lists mean.
  struct StoryPage {
    std::string type, vo, said, color;
    std::vector<StoryHotspot> hotspots;
    std::vector<StorySentence> sentences;
    bool speaker = false;  // the page's own speaker on its frame
  };

  // A word read whole: one sound.
  static StoryWord whole(const std::string& text, std::optional<std::string> caps = "0") {
    // Lower case lets "The" and "the" share the file w_the, spoken with whichever text comes
    // first.
    std::string name = "w_" + lower_ascii(text);
    return {text, "whole", std::move(caps), "", name, {{name, text}}};
  }
  // A word in parts: a sound per part (spoken from phonemes), then the whole word.
  static StoryWord in_parts(const std::vector<std::pair<std::string, std::string>>& parts, std::string caps,
                            std::string type = "whole", std::string glow = "") {
    StoryWord w;
    w.type = std::move(type);
    w.caps = std::move(caps);
    w.glow = std::move(glow);
    std::string word;
    // The parts c, a, t give the text "c-a-t" and the sounds "p_c-p_a-p_t", to which "-w_cat" is
    // added after the loop.
    for (const auto& [part, phoneme] : parts) {
      w.text += (w.text.empty() ? "" : "-") + part;
      word += part;
      std::string name = "p_" + lower_ascii(part);
      w.vo += (w.vo.empty() ? "" : "-") + name;
      // Double square brackets make espeak-ng read phonemes instead of spelling, so the part "sh"
      // can be said as one sound.
      w.sounds.push_back({name, "[[" + phoneme + "]]"});
    }
    w.vo += "-w_" + word;
    w.sounds.push_back({"w_" + word, word});
    return w;
  }
  static StoryWord mark(const std::string& text) { return {text, "puncu", std::nullopt, "", "", {}}; }
  // Differs from mark() only in carrying a capLock of "0"; neither has a sound.
  static StoryWord token(const std::string& text) { return {text, "puncu", "0", "", "", {}}; }
  // Makes a text fit for a file name: letters in lower case, digits kept, any other byte an
  // underscore, so "Don't" gives "don_t".
  static std::string lower_ascii(std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
      else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
        c = '_';
    return text;
  }

  // The story: a cover, a sub-title page with hotspots, a page per sentence
  // of the book, two pages of words in parts and of marks, a sub-title page
  // inside the story, an interactive page and an empty last page.
  static std::vector<StoryPage> phonics_pages(const Book& b) {
    std::vector<StoryPage> pages;
    pages.push_back({"TITLE", "title", b.title, "", {}, {}, false});
    pages.push_back({"SUB_TITLE",
                     "sub_1",
                     "Look at the sky.",
                     "",
                     {{"clickableVoice", "hot_moon", "moon"},
                      {"clickableDumb", "hot_star", "twinkle"},
                      {"clickableVoice", "hot_owl", "hoot hoot"}},
                     {},
                     false});
    for (size_t i = 0; i < b.sentences.size(); ++i) {
      StoryPage page{"STORY", "page" + std::to_string(i + 1), b.sentences[i].text, "0xFFF4D6", {}, {}, false};
      StorySentence s;
      int id = 0;
      for (const auto& w : words_of(b.sentences[i].text)) {
        // The first word of a sentence gets capLock "1" and the rest "0". The sound is named by
        // the word as written, without the "w_" that whole() would put before it.
        StoryWord word{w, "whole", id == 0 ? "1" : "0", "", w, {{w, w}}};
        s.words.push_back(word);
        ++id;
      }
      // The full stop is an item of its own, so it is shown but not spoken.
      s.words.push_back(mark("."));
      page.sentences.push_back(s);
      pages.push_back(page);
    }
    // This page has what the sentence pages lack: a word in parts, a word without capLock and a
    // speaker on its frame.
    StoryPage cat{"STORY", "story_cat", "The cat sat on a mat.", "0xFF8800", {}, {}, true};
    cat.sentences.push_back({{whole("The", "1"), in_parts({{"c", "k"}, {"a", "a"}, {"t", "t"}}, "0"),
                              whole("sat"), whole("on"), whole("a"), whole("mat", std::nullopt), mark(".")},
                             false});
    pages.push_back(cat);
    StoryPage banana{"STORY", "story_banana", "Banana, yum! A ship and a fish.", "16711680", {}, {}, false};
    banana.sentences.push_back(
        {{token("\""),
          in_parts({{"b", "b"}, {"a", "a"}, {"n", "n"}, {"a", "a"}, {"n", "n"}, {"a", "a"}}, "0"), token("@"),
          whole("yum"), token("'"), mark("!")},
         false});
    banana.sentences.push_back(
        {{whole("A", "1"), in_parts({{"sh", "S"}, {"i", "I"}, {"p", "p"}}, "x", "spart", "0,1.2.3"),
          whole("and"), whole("a"), in_parts({{"f", "f"}, {"i", "I"}, {"sh", "S"}}, "0"), mark(".")},
         true});
    pages.push_back(banana);
    pages.push_back(
        {"SUB_TITLE", "sub_2", "The moon is up.", "", {{"clickableVoice", "hot_wave", "whoosh"}}, {}, true});
    pages.push_back({"INTERACTIVE",
                     "act_1",
                     "Tap the fish.",
                     "",
                     {{"clickableDumb", "hot_splash", "splash"}, {"clickableDumb", "hot_fish", "fish"}},
                     {},
                     false});
    // reader() writes only type and id for this page, but story_clip() still draws its frame.
    pages.push_back({"EMPTY", "", "", "", {}, {}, false});
    return pages;
  }

  // The story clip library: reader_clip/swf_<level>_<unit>/, a frame per
  // page, each a drawn scene with its text fields, hotspots and speaker.
  bool story_clip(ZipWriter& z, const std::string& top, const Book& b, const std::vector<StoryPage>& pages) {
    // Level 1, unit 2 gives swf_1_2, used both as the class name and as the folder.
    std::string cls = "swf_" + std::to_string(b.level) + "_" + std::to_string(b.unit);
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n";
    j << "    \"hotspot_art\": {\"frames\": 3, \"labels\": {\"static\": 2, \"click\": 3}, \"width\": 160, "
         "\"height\": 160, \"children\": [{\"shape\": [{\"circle\": [80, 80, 76], \"fill\": \"#FFD34D\", "
         "\"stroke\": 6, \"strokeColor\": \"#FF9F43\"}]}, {\"frame\": 3, \"shape\": [{\"circle\": [80, 80, "
         "60], "
         "\"fill\": \"#FF6B6B\"}]}]},\n";
    j << "    \"speaker_art\": {\"frames\": 2, \"labels\": {\"static\": 1, \"click\": 2}, \"width\": 100, "
         "\"height\": 100, \"children\": [{\"shape\": [{\"circle\": [50, 50, 48], \"fill\": \"#3A8FE0\"}, "
         "{\"path\": [[28, 40], [40, 40], [56, 26], [56, 74], [40, 60], [28, 60]], \"closed\": true, "
         "\"fill\": "
         "\"#FFFFFF\"}]}, {\"frame\": 2, \"shape\": [{\"circle\": [50, 50, 48], \"stroke\": 8, "
         "\"strokeColor\": "
         "\"#FFD34D\"}]}]},\n";
    // There are as many frames as pages, the empty one included, so the page with id p is shown on
    // frame p + 1.
    j << "    \"" << cls << "\": {\"frames\": " << pages.size()
      << ", \"loop\": false, \"width\": 1024, \"height\": 768, \"children\": [\n";
    static const char* skies[] = {"#CDEBFF", "#FFE7C2", "#DDF5D0", "#F3DDFB"};
    std::vector<std::string> children;
    for (size_t p = 0; p < pages.size(); ++p) {
      const StoryPage& sp = pages[p];
      std::string f = std::to_string(p + 1);
      std::ostringstream c;
      // The four sky colours take turns, and the circle moves 110 to the right with each page,
      // from 150 to 810 and back after seven, so neighbouring pages look different.
      c << "      {\"frame\": " << f << ", \"shape\": [{\"rect\": [0, 0, 1024, 768], \"fill\": \""
        << skies[p % 4] << "\"}, {\"rect\": [0, 520, 1024, 248], \"fill\": \"#9AD46E\"}, {\"circle\": ["
        << 150 + 110 * (p % 7) << ", 120, 56], \"fill\": \"#FFF6B0\"}]}";
      children.push_back(c.str());
      // The text is tied to frame 1, so the title has to be the first page.
      if (sp.type == "TITLE")
        children.push_back("      {\"frame\": 1, \"x\": 62, \"y\": 300, \"text\": " +
                           text_json(b.title, 900, 130, 90, "#C2417A") + "}");
      for (size_t s = 0; s < sp.sentences.size(); ++s) {
        // The first sentence's field is text_0_var; a second one marked multiline is
        // text_1_var_mul.
        std::string name = "text_" + std::to_string(s) + "_var" + (sp.sentences[s].multiline ? "_mul" : "");
        std::ostringstream t;
        // The field is left empty, as the words stand in reader_data.xml. Each further sentence
        // lies 90 lower, the second at 650.
        t << "      {\"name\": \"" << name << "\", \"frame\": " << f << ", \"x\": 62, \"y\": " << 560 + 90 * s
          << ", \"text\": {\"text\": \"\", \"width\": 900, \"height\": 86, \"font\": \"DejaVu Sans\", "
             "\"size\": 54, "
             "\"color\": \"#333333\", \"bold\": true, \"align\": \"left\", \"multiline\": false, "
             "\"wordWrap\": false}}";
        children.push_back(t.str());
      }
      // The number in the button's name is the id of the clickable in reader_data.xml. The buttons
      // stand at 180, 440 and 700; a fourth would begin at 960 and run over the edge of the 1024
      // wide page.
      for (size_t i = 0; i < sp.hotspots.size(); ++i)
        children.push_back("      {\"name\": \"btn_" + std::to_string(i) + "_var\", \"frame\": " + f +
                           ", \"x\": " + std::to_string(180 + 260 * i) +
                           ", \"y\": 300, \"class\": \"hotspot_art\"}");
      if (sp.speaker)
        children.push_back("      {\"name\": \"speaker_link\", \"frame\": " + f +
                           ", \"x\": 900, \"y\": 400, \"class\": \"speaker_art\"}");
    }
    // Collected first so that commas go between the children only; JSON allows none after the
    // last.
    for (size_t i = 0; i < children.size(); ++i) j << children[i] << (i + 1 < children.size() ? ",\n" : "\n");
    j << "    ]}\n  }\n}\n";
    z.file(top + "/reader_clip/" + cls + "/library.json", j.str());
    return true;
  }

  // ---- The picture book's pages ---------------------------------------------------------

  static std::vector<ReaderWord> reader_words_of(const Book& b) {
    // Without a list of their own the speech words serve, each with its text as its file name.
    if (!b.reader_words.empty()) return b.reader_words;
    std::vector<ReaderWord> out;
    for (const auto& w : b.words) out.push_back({w.text, w.text});
    return out;
  }
  // What a reader word's voice says: the word without its bracketed part.
  static std::string spoken(const std::string& text) {
    // "bat (animal)" is said as "bat". If nothing stands before the bracket, the full text is
    // returned, so there is still something to speak.
    auto open = text.find('(');
    std::string s = text.substr(0, open);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? text : s;
  }
  // The game pictures are made with the pack; a reader word of its own gets one here.
  static bool z_has_picture(const std::string& file, const Book& b) {
    // Looks through the speech words, label words and game words, which all get their picture in
    // pack(). A list dropped there has to be dropped here too, or its picture would be missing.
    for (const auto& w : b.words)
      if (w.text == file) return true;
    for (const auto& l : b.game_labels)
      if (std::find(l.words.begin(), l.words.end(), file) != l.words.end()) return true;
    return is_game_word(b, file);
  }

  static std::string text_json(const std::string& text, int w, int h, double size, const char* color,
                               const char* align = "center") {
    std::ostringstream j;
    j << "{\"text\": \"" << json_escape(text) << "\", \"width\": " << w << ", \"height\": " << h
      << ", \"font\": \"DejaVu Sans\", \"size\": " << size << ", \"color\": \"" << color
      << "\", \"bold\": true, \"align\": \"" << align << "\", \"multiline\": true, \"wordWrap\": true}";
    return j.str();
  }
  // Escapes quotes and backslashes only. Control characters pass unchanged, so the text must not
  // hold line breaks.
  static std::string json_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }

  // The page clip library: reader_clip/<class>/ with the class named as the
  // folder: a title page, a page per sentence and a closing page, each a drawn
  // scene with its text, a button "btn_" + n for each vocabulary word on it,
  // and `swipe_screen` one object on every frame beneath the buttons.
  bool pages(ZipWriter& z, const std::string& top, const Book& b) {
    std::string cls = "reader_clip_k_" + std::to_string(b.level) + "_" + std::to_string(b.unit);
    std::string dir = top + "/reader_clip/" + cls + "/";
    auto words = reader_words_of(b);
    // Three sentences make five frames: the title on 1, the sentences on 2 to 4 and the closing
    // page on 5.
    int frames = static_cast<int>(b.sentences.size()) + 2;
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n";
    j << "    \"swipe_area\": {\"width\": 1024, \"height\": 768, \"children\": [{\"shape\": [{\"rect\": [0, "
         "0, 1024, "
         "768], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0}]}]},\n";
    // Two reader words may share a picture, and a set lets it into the archive once.
    std::set<std::string> pictures;
    for (size_t n = 0; n < words.size(); ++n) {
      // The 256 wide picture is scaled to 200, which leaves a margin of 10 on both sides of the
      // 220 wide card. The word stands beneath it.
      j << "    \"word_button_" << n << "\": {\"width\": 220, \"height\": 270, \"children\": [{\"shape\": "
        << "[{\"roundRect\": [0, 0, 220, 270, 24], \"fill\": \"#FFFFFF\", \"stroke\": 4, \"strokeColor\": "
           "\"#FF9F43\"}]}, {\"x\": 10, \"y\": 10, \"picture\": \""
        << words[n].file << ".png\", \"scaleX\": 0.78125, \"scaleY\": 0.78125, \"smoothing\": true}, "
        << "{\"x\": 0, \"y\": 214, \"mouseEnabled\": false, \"text\": "
        << text_json(words[n].text, 220, 50, 30, "#2D3A8C") << "}]},\n";
      pictures.insert(words[n].file);
    }
    j << "    \"" << cls << "\": {\"frames\": " << frames
      << ", \"width\": 1024, \"height\": 768, \"children\": [\n";
    j << "      {\"name\": \"scene\", \"shape\": [{\"rect\": [0, 0, 1024, 768], \"fill\": \"#CDEBFF\"}, "
         "{\"rect\": [0, "
         "520, 1024, 248], \"fill\": \"#9AD46E\"}, {\"circle\": [900, 110, 60], \"fill\": \"#FFD34D\"}]},\n";
    j << "      {\"frame\": 1, \"x\": 112, \"y\": 90, \"picture\": \"title.png\", \"smoothing\": true},\n";
    j << "      {\"name\": \"title_var\", \"frame\": 1, \"x\": 62, \"y\": 560, \"text\": "
      << text_json(b.title, 900, 110, 80, "#C2417A") << "},\n";
    j << "      {\"name\": \"swipe_screen\", \"class\": \"swipe_area\"},\n";
    for (size_t i = 0; i < b.sentences.size(); ++i) {
      int frame = static_cast<int>(i) + 2;
      j << "      {\"name\": \"text_var\", \"frame\": " << frame
        << ", \"x\": 62, \"y\": 600, \"text\": " << text_json(b.sentences[i].text, 900, 120, 56, "#333333")
        << "},\n";
      // The page's vocabulary: the reader words its sentence says.
      std::vector<size_t> on_page;
      auto said = words_of(b.sentences[i].text);
      // The match is exact: "Cat" does not find "cat", and a spoken form of two words finds
      // nothing, because the sentence was split into single words.
      for (size_t n = 0; n < words.size(); ++n)
        if (std::find(said.begin(), said.end(), spoken(words[n].text)) != said.end()) on_page.push_back(n);
      // Centres the row. Buttons are 220 wide and 250 apart, so two of them start at 277 and 527
      // and end at 747, with 512 in the middle.
      double x = 512 - on_page.size() * 125.0 + 15;
      for (size_t n : on_page) {
        j << "      {\"name\": \"btn_" << n << "\", \"frame\": " << frame << ", \"x\": " << x
          << ", \"y\": 180, \"class\": \"word_button_" << n << "\"},\n";
        x += 250;
      }
    }
    j << "      {\"name\": \"end_var\", \"frame\": " << frames
      << ", \"x\": 62, \"y\": 300, \"text\": " << text_json("The End", 900, 140, 110, "#5B3FA8") << "}\n";
    j << "    ]}\n  }\n}\n";
    z.file(dir + "library.json", j.str());
    z.file(dir + "title.png", picture(b.title, 800, 440));
    for (const auto& file : pictures) z.file(dir + file + ".png", picture(file, 256, 256));
    return true;
  }

  // ---- Songs ------------------------------------------------------------------------------

  // A line sung to a short melody: one note a word on the beat after a
  // beat of lead-in, each word sung by espeak-ng at its note's pitch; mixed
  // with the melody and encoded, kSongFrames frames at 24 a second long.
  static constexpr double kBeat = 0.5, kNote = 0.45, kLeadIn = 0.5;
  // Word 0 starts at 0.5 s and word 3 at 2 s. sung() and song_library() both use this, so the lit
  // words keep time with the sound.
  static double word_start(size_t i) { return kLeadIn + static_cast<double>(i) * kBeat; }

  std::optional<std::string> sung(const std::vector<std::string>& words) {
    // Tone in hertz for sox and the matching voice pitch for espeak-ng, paired by position. Both
    // tables have eight values, which is why the loop below stops at eight words.
    static const double melody[] = {261.63, 293.66, 329.63, 261.63, 329.63, 349.23, 392.00, 329.63};
    static const int pitch[] = {35, 42, 50, 35, 50, 55, 65, 50};
    fs::path tmp = fs::path(opt.out_dir) / ".work";
    double length = kSongFrames / 24.0;
    // -D turns dither off and -R keeps random numbers the same in each run, so a rebuild gives the
    // same sound; -m mixes the inputs.
    std::vector<std::string> mix = {"sox", "-D", "-R", "-m"};
    for (size_t i = 0; i < words.size() && i < 8; ++i) {
      std::string n = std::to_string(i);
      fs::path raw = tmp / ("w" + n + "_raw.wav"), word = tmp / ("w" + n + ".wav"),
               note = tmp / ("n" + n + ".wav");
      std::string at = std::to_string(word_start(i));
      // Word and tone are cut to kNote seconds and given silence in front up to the word's start.
      // All the files then begin at zero and can be mixed as they are. The first tool that fails
      // ends the chain.
      if (!run({"espeak-ng", "-v", "en-us", "-s", "170", "-p", std::to_string(pitch[i]), "-w", raw.string(),
                words[i]}) ||
          !run({"sox", "-D", "-R", raw.string(), "-r", "22050", "-c", "1", word.string(), "trim", "0",
                std::to_string(kNote), "pad", at, "0"}) ||
          !run({"sox",
                "-D",
                "-R",
                "-n",
                "-r",
                "22050",
                "-c",
                "1",
                note.string(),
                "synth",
                std::to_string(kNote),
                "sine",
                std::to_string(melody[i]),
                "fade",
                "0.01",
                std::to_string(kNote),
                "0.15",
                "vol",
                "0.35",
                "pad",
                at,
                "0"}))
        return std::nullopt;
      // With its volume given, an input is not scaled down; otherwise sox divides each by the
      // number of inputs and a longer line would be quieter before the final norm.
      mix.insert(mix.end(), {"-v", "1", word.string(), "-v", "1", note.string()});
    }
    fs::path wav = tmp / "song.wav", mp3 = tmp / "song.mp3";
    // Adds a full length of silence and then cuts, so the track is exactly as long as the clip
    // wherever the last word ends.
    mix.insert(mix.end(), {wav.string(), "pad", "0", std::to_string(length), "trim", "0",
                           std::to_string(length), "norm", "-3"});
    if (!run(mix)) return std::nullopt;
    if (!run({"lame", "--quiet", "-m", "m", "-b", "64", wav.string(), mp3.string()})) return std::nullopt;
    return read_file(mp3);
  }

  // A song clip library: the class named as the folder lights each word of
  // the line from its start to its end; version 1 has the sung track,
  // version 2 shows the words large and has none.
  std::string song_library(const std::string& cls, const std::vector<std::string>& words, bool large) {
    double size = large ? 84 : 48;
    size_t chars = 0;
    for (const auto& w : words) chars += w.size() + 1;
    double cw = size * 0.62;
    // Widths are estimated at 0.62 of the font size for a character, with one more for the space
    // after each word. A line of 24 at size 84 would need about 1250, so the size drops to about
    // 64.5 to fit 960.
    if (chars * cw > 960) {
      size = 960 / (chars * 0.62);
      cw = size * 0.62;
    }
    // Large words lie across the middle. Otherwise the band sits 30 above the lower edge: at size
    // 48 it is 96 high and starts at 642.
    double band_h = size * 2, band_y = large ? 384 - band_h / 2 : 768 - band_h - 30;
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n    \"" << cls
      << "\": {\"type\": \"clip\", \"frames\": " << kSongFrames
      << ", \"loop\": false, \"width\": 1024, \"height\": 768";
    // Names the sound class that is added after the children under the same condition; the two
    // must agree.
    if (!large) j << ", \"track\": \"" << cls << "_sound\"";
    j << ", \"children\": [\n";
    j << "      {\"shape\": [{\"rect\": [0, 0, 1024, 768], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0}, "
         "{\"roundRect\": [32, "
      << band_y << ", 960, " << band_h << ", 30], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0.85}]}";
    double x = 512 - chars * cw / 2;
    double ty = band_y + band_h / 2 - size * 0.7;
    for (size_t i = 0; i < words.size(); ++i) {
      int w = static_cast<int>((words[i].size() + 1) * cw);
      // Frames count from 1 at 24 a second. Word 0 is lit from 13 to 24 and word 1 from 25 to 36,
      // so one goes out just before the next lights up. The min keeps the last frame inside the
      // clip.
      int first = static_cast<int>(std::lround(word_start(i) * 24)) + 1;
      int last = std::min(kSongFrames, static_cast<int>(std::lround((word_start(i) + kNote) * 24)) + 1);
      j << ",\n      {\"name\": \"word_" << i << "\", \"x\": " << x << ", \"y\": " << ty
        << ", \"mouseEnabled\": false, \"text\": "
        << text_json(words[i], w, static_cast<int>(size * 1.5), size, "#7A7A9A") << "}";
      // The same word in the same place in red, shown only during its own frames, so it covers the
      // grey one.
      j << ",\n      {\"name\": \"lit_" << i << "\", \"frames\": [" << first << ", " << last
        << "], \"x\": " << x << ", \"y\": " << ty << ", \"mouseEnabled\": false, \"text\": "
        << text_json(words[i], w, static_cast<int>(size * 1.5), size, "#E5484D") << "}";
      // The circle is 24 wide, so taking off 12 centres it over the word.
      j << ",\n      {\"name\": \"ball\", \"frames\": [" << first << ", " << last
        << "], \"x\": " << x + w / 2.0 - 12 << ", \"y\": " << ty - 34
        << ", \"shape\": [{\"circle\": [12, 12, 12], \"fill\": \"#FF9F43\"}]}";
      x += w;
    }
    j << "\n    ]}";
    if (!large) j << ",\n    \"" << cls << "_sound\": {\"type\": \"sound\", \"file\": \"song.mp3\"}";
    j << "\n  }\n}\n";
    return j.str();
  }

  bool songs(ZipWriter& z, const std::string& top, const Book& b, const std::string& prefix) {
    std::vector<Song> list = b.songs;
    // A book without songs gets one made from its title, so the files below have at least one song
    // to work on.
    if (list.empty()) list.push_back({b.title + " Song", b.title + " " + b.title + " la la la", "song_bg"});
    pugi::xml_document doc;
    auto root = doc.append_child("lendora");
    std::vector<std::string> bgs;
    std::vector<std::pair<std::string, bool>> clips;  // folder, large words
    for (size_t i = 0; i < list.size(); ++i) {
      // The first folder has no number and the second ends in 2: song, song2, song3, after the
      // prefix.
      std::string folder = prefix + "song" + (i ? std::to_string(i + 1) : "");
      auto video = root.append_child("video");
      video.append_attribute("name") = list[i].name.c_str();
      // Here a single video element names both folders with a comma between, the sung version
      // first and the large one after it.
      if (b.song_versions && i == 0) {
        video.append_attribute("toggle") = "true";
        video.append_child(pugi::node_pcdata).set_value((folder + "," + folder + "_big").c_str());
        clips.push_back({folder, false});
        clips.push_back({folder + "_big", true});
      } else {
        video.append_child(pugi::node_pcdata).set_value(folder.c_str());
        clips.push_back({folder, false});
      }
      bgs.push_back(list[i].bg);
      // Only the first song is used when it comes in two versions.
      if (b.song_versions) break;
    }
    std::string bg;
    for (size_t i = 0; i < bgs.size(); ++i) bg += (i ? "," : "") + bgs[i];
    root.append_child("bg").append_child(pugi::node_pcdata).set_value(bg.c_str());
    z.file(top + "/song_data.xml", xml_text(doc));
    // Moves on with the clips when each is a song of its own. With two versions it stays at 0, so
    // both get the first song's line.
    size_t song = 0;
    for (const auto& [folder, large] : clips) {
      auto words = words_of(list[std::min(song, list.size() - 1)].line);
      z.file(top + "/song_vid/" + folder + "/library.json", song_library(folder, words, large));
      if (!large) {
        auto mp3 = sung(words);
        if (!mp3) {
          *error = "sox, espeak-ng or lame failed on the song \"" + folder + "\"";
          return false;
        }
        z.file(top + "/song_vid/" + folder + "/song.mp3", *mp3);
      }
      if (!b.song_versions) ++song;
    }
    return true;
  }

  // The unit's percussion files, in the folder KOBU/l<L>/u<U>/ the game
  // reads: the beat file, the music and the sung song, the lyrics clip.
  bool percussion(ZipWriter& z, const Book& b) {
    // Level 1, unit 2 gives 1_2_1, the stem of all the file names here.
    std::string lu = std::to_string(b.level) + "_" + std::to_string(b.unit) + "_1";
    std::string level = "KOBU/l" + std::to_string(b.level), dir = level + "/u" + std::to_string(b.unit) + "/";
    auto words = words_of(b.songs.empty() ? b.title : b.songs.front().line);
    Tune tune = plan_tune(words, b.beat_ms);
    // Works in a folder of its own, apart from the fixed file names that sung() and Voices use in
    // .work.
    auto files = render_tune(tune, fs::path(opt.out_dir) / ".work" / "tune");
    if (!files) {
      *error = "sox, espeak-ng or lame failed on the percussion song of book " + std::to_string(b.id);
      return false;
    }
    // The outer folders come before the inner ones. They stand at the root of the archive, beside
    // the book's folder and not in it.
    z.dir("KOBU");
    z.dir(level);
    // dir() adds the final slash itself, so the one already there is taken off.
    z.dir(dir.substr(0, dir.size() - 1));
    z.file(dir + lu + ".xml", beat_xml(tune));
    z.file(dir + lu + "_m.mp3", files->music);
    z.file(dir + lu + "_v.mp3", files->vocal);
    z.file(dir + lu + "/library.json", lyrics_library(lu, tune));
    return true;
  }

  // Gathers a whole book in memory and writes it at the end. done holds words under their plain
  // names and sounds with the prefixes o_, s_, r_ and snd/, so the word "at" and the sound "at" do
  // not block each other.
  bool pack(const Book& b) {
    ZipWriter z;
    std::string top = pack_folder_name(cat, b);
    std::string prefix = word_prefix(cat, b);
    z.dir(top);
    z.file(top + "/activities_list.xml", activities(b));
    if (!reader(z, top, b)) return false;

    if (!songs(z, top, b, prefix)) return false;

    std::set<std::string> done;
    for (size_t i = 0; i < b.game_words.size(); ++i) {
      const auto& w = b.game_words[i];
      // The game words go first and enter done, so the loops below leave their shape pictures
      // alone instead of adding a card with the word written on it.
      z.file(top + "/game_assets/pic/" + w + ".png", shape_picture(w, i, 256, 256));
      if (!voice(z, top + "/game_assets/vo/" + w + ".mp3", w)) return false;
      done.insert(w);
      // The onset voices of the word and of the word an onset game asks in its place.
      for (const auto& onset : {split_word(w).onset, split_word(found_or(b.onset_words, w, w)).onset})
        if (done.insert("o_" + onset).second && !voice(z, top + "/game_assets/vo/o_" + onset + ".mp3", onset))
          return false;
    }
    // Bubble Pop's words asked in a game word's place, every word spelt and
    // said, and the phonics type's heading sounds.
    if (has_bubble_pop(b)) {
      for (const auto& w : spelt_words_of(b)) {
        std::string file = spelt_file_name(w);
        if (done.insert(file).second) {
          // With six game words this is shape 7, the eight-pointed star, and the onset words below
          // get shape 6, the crescent, so neither looks like one of the six.
          z.file(top + "/game_assets/pic/" + file + ".png",
                 shape_picture(file, b.game_words.size() + 1, 256, 256));
          if (!voice(z, top + "/game_assets/vo/" + file + ".mp3", w)) return false;
        }
        if (done.insert("s_" + file).second &&
            !voice(z, top + "/game_assets/vo/s_" + file + ".mp3", spelt_aloud(w)))
          return false;
      }
      // The rimes are filled up even for a book without suitable words, hence the test of h.words
      // before any sound is made.
      auto h = sound_headings_of(b);
      for (const auto* units : {&h.onsets, &h.rimes})
        for (const auto& u : *units)
          if (!h.words.empty() && done.insert("snd/" + u).second &&
              !voice(z, top + "/game_assets/snd/" + u + ".mp3", u))
            return false;
    }
    for (const auto& [word, asked] : b.onset_words) {
      // The replacement needs files of its own, as activities() names picture and voice after the
      // word asked and not after the game word.
      z.file(top + "/game_assets/pic/" + asked + ".png", shape_picture(asked, b.game_words.size(), 256, 256));
      if (!voice(z, top + "/game_assets/vo/" + asked + ".mp3", asked)) return false;
    }
    for (const auto& [game, swaps] : b.game_word_swaps)
      for (const auto& [word, asked] : swaps)
        if (!game_word(z, top, asked, done)) return false;
    for (const auto& l : game_labels_of(b)) {
      // The name must match the voname that activities() gives the heading.
      std::string label_sound = "r_" + label_file_name(l.label);
      if (done.insert(label_sound).second &&
          !voice(z, top + "/game_assets/snd/" + label_sound + ".mp3", l.label))
        return false;
      for (const auto& w : l.words) {
        auto s = split_word(w);
        // A game word keeps the shape picture made for it above.
        if (done.insert(w).second) {
          z.file(top + "/game_assets/pic/" + w + ".png", picture(w, 256, 256));
          if (!voice(z, top + "/game_assets/vo/" + w + ".mp3", w)) return false;
        }
        if (done.insert("o_" + s.onset).second &&
            !voice(z, top + "/game_assets/vo/o_" + s.onset + ".mp3", s.onset))
          return false;
      }
    }
    for (const auto& l : b.sound_letters)
      if (!voice(z, top + "/game_assets/vo/letter_" + l + ".mp3", l)) return false;
    // The letter pairs' names, where the book's own letters have not said them already.
    auto book_games = games_of(b);
    if (std::any_of(book_games.begin(), book_games.end(),
                    [](const Game& g) { return is_game(g, "It Takes Two", 7); }))
      for (const auto& l : letter_pairs())
        if (std::find(b.sound_letters.begin(), b.sound_letters.end(), l) == b.sound_letters.end() &&
            !voice(z, top + "/game_assets/vo/letter_" + l + ".mp3", l))
          return false;
    // The speech words' pictures and voices are there even where the games have words of their own.
    for (const auto& w : b.words) {
      if (!done.insert(w.text).second) continue;
      z.file(top + "/game_assets/pic/" + w.text + ".png", picture(w.text, 256, 256));
      if (!voice(z, top + "/game_assets/vo/" + w.text + ".mp3", w.text)) return false;
    }
    // The sentence practice screen's pictures, named by the sentence's
    // letters and digits ("the cat sat" -> thecatsat.png).
    for (const auto& sentence : b.sentences) {
      std::string name;
      for (char c : sentence.text)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      z.file(top + "/game_assets/pic/" + name + ".png", picture(sentence.text, 256, 256));
    }
    // The games are looked through first and the files added after, so two games wanting the same
    // set do not add it twice. "bus" is in both word lists and is kept single by done.
    bool seesaw_phonics = false, packing_phonics = false;
    for (const auto& g : games_of(b)) {
      seesaw_phonics = seesaw_phonics || is_game(g, "Vorare Ruzado", 4);
      packing_phonics = packing_phonics || packs_phonics_words(b, g);
    }
    if (seesaw_phonics)
      for (const auto& w : seesaw_phonics_words())
        if (!game_word(z, top, w.word, done)) return false;
    if (packing_phonics) {
      for (const auto& w : packing_phonics_words())
        if (!game_word(z, top, w.word, done)) return false;
      for (const auto& group : packing_headings())
        for (const Heading& h : group)
          if (!voice(z, top + "/game_assets/snd/" + h.voname + ".mp3", h.spoken)) return false;
    }
    if (b.percussion && !percussion(z, b)) return false;
    // The last book is recognised below by its address, so b must be the catalogue's own object
    // and not a copy. It gets its whole archive as well as the parts.
    fs::path whole = fs::path(opt.out_dir) / "packs" / pack_file_name(cat, b);
    // The last pack of a catalogue of several is also served in three numbered parts.
    if (cat.books.size() > 1 && &b == &cat.books.back() && !z.write_parts(whole, 3, error)) return false;
    return z.write(whole, error);
  }

  // The unit lists installed with the application: app0 holds the unit of
  // the second book at the service's version, app1 none.
  bool unit_lists(const fs::path& install) {
    // A catalogue with a single book has no unit to install; no files are written and the result
    // is still success.
    if (cat.books.size() < 2) return true;
    const Book& b = cat.books[1];
    std::string unit = unit_name(b), version = std::to_string(b.speech_version);
    pugi::xml_document doc;
    auto root = doc.append_child("list");
    auto words = root.append_child("wordList");
    words.append_attribute("unitName") = unit.c_str();
    words.append_attribute("prefileName") = word_prefix(cat, b).c_str();
    words.append_attribute("version") = version.c_str();
    for (const auto& w : b.words) {
      auto e = words.append_child("word");
      e.append_attribute("word_id") = w.id;
      e.append_child(pugi::node_pcdata).set_value(w.text.c_str());
    }
    auto sentences = root.append_child("sentenceList");
    sentences.append_attribute("unitName") = unit.c_str();
    sentences.append_attribute("prefileName") = sentence_prefix(cat, b).c_str();
    sentences.append_attribute("version") = version.c_str();
    for (const auto& st : b.sentences) {
      auto e = sentences.append_child("sentence");
      e.append_attribute("sentence_id") = st.id;
      e.append_child(pugi::node_cdata).set_value(st.text.c_str());
    }
    pugi::xml_document empty;
    empty.append_child("list");
    // app1 gets a file with an empty list element, not a missing file.
    for (auto& [app, d] : {std::pair{"app0", &doc}, {"app1", &empty}}) {
      fs::path path = install / "SR" / app / "SRList.xml";
      std::error_code ec;
      // The error code is not looked at, because a missing folder also keeps the stream from
      // opening, and that is reported below.
      fs::create_directories(path.parent_path(), ec);
      std::ofstream out(path, std::ios::binary);
      out << xml_text(*d);
      if (!out) {
        *error = "cannot write " + path.string();
        return false;
      }
    }
    return true;
  }

  // Writes two archives for a book's speech practice: one with a grammar and a voice for each
  // word, and one with the language model, dictionary and voices for the sentences. Nothing of the
  // second is written if the first fails.
  bool speech(const Book& b) {
    fs::path folder = fs::path(opt.out_dir) / speech_folder(b);
    ZipWriter words;
    std::string wp = word_prefix(cat, b);
    for (const auto& w : b.words) {
      words.file(wp + w.text + ".gram", jsgf_grammar(wp + w.text, w.text));
      if (!voice(words, wp + w.text + ".mp3", w.text)) return false;
    }
    if (!words.write(folder / word_zip_name(cat, b), error)) return false;

    ZipWriter sentences;
    std::string sp = sentence_prefix(cat, b);
    sentences.file(sp + ".lm", arpa_model(b.sentences));
    // Uses spoken_words as arpa_model does, so dictionary and model hold the same words. The set
    // removes repeats and sorts, which gives the same file in each build.
    std::set<std::string> vocab;
    for (const auto& s : b.sentences)
      for (const auto& w : spoken_words(s.text)) vocab.insert(w);
    std::string d;
    for (const auto& w : vocab) {
      // A sentence word without a pronunciation ends the build here, rather than leaving a
      // dictionary that lacks a word of the model.
      auto lines = dict.find(w);
      if (!lines) {
        *error = "\"" + w + "\" is not in the pronunciation dictionary";
        return false;
      }
      // All pronunciations of the word are written, not just the first.
      for (const auto& l : *lines) d += l + "\n";
    }
    sentences.file(sp + ".dict", d);
    // Named by a hash of the exact text, so changing so much as a comma changes the file's name.
    for (const auto& s : b.sentences)
      if (!voice(sentences, md5_hex(s.text) + ".mp3", s.text)) return false;
    return sentences.write(folder / (sp + ".zip"), error);
  }
};

}  // namespace

// A JSGF grammar with one public rule that accepts a single word. The rule and the grammar share
// the name.
std::string jsgf_grammar(const std::string& name, const std::string& word) {
  return "#JSGF V1.0;\ngrammar " + name + ";\npublic <" + name + "> = " + word + ";\n";
}

// Counts words and neighbouring pairs and writes their shares as base 10 logarithms in ARPA form,
// without smoothing. The maps are sorted, so the order of the sentences does not change the text.
std::string arpa_model(const std::vector<SpeechItem>& sentences) {
  std::map<std::string, int> uni;
  std::map<std::pair<std::string, std::string>, int> bi;
  std::map<std::string, int> history;
  int total = 0;
  for (const auto& s : sentences) {
    std::vector<std::string> t = {"<s>"};
    for (auto& w : spoken_words(s.text)) t.push_back(w);
    t.push_back("</s>");
    for (size_t i = 0; i < t.size(); ++i) {
      ++uni[t[i]];
      // The start mark is given and never predicted, so it is left out of the total. "the cat sat"
      // and "the cat ran" count 8 with the end marks, and "the" gets log10(2/8), or -0.6021.
      if (t[i] != "<s>") ++total;
      if (i + 1 < t.size()) {
        ++bi[{t[i], t[i + 1]}];
        // Counts a token only where another follows, which makes it the divisor for pairs: "cat"
        // is followed twice, so "cat sat" gets log10(1/2), or -0.3010.
        ++history[t[i]];
      }
    }
  }
  auto num = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return std::string(buf);
  };
  std::ostringstream out;
  out << "\\data\\\nngram 1=" << uni.size() << "\nngram 2=" << bi.size() << "\n\n\\1-grams:\n";
  for (const auto& [w, c] : uni) {
    // The usual ARPA value for a word that is not to be predicted.
    double p = w == "<s>" ? -99.0 : std::log10(static_cast<double>(c) / total);
    out << num(p) << " " << w;
    // The trailing number is the back-off weight. The end mark has none, as no pair begins with
    // it.
    if (w != "</s>") out << " " << num(-0.3010);
    out << "\n";
  }
  out << "\n\\2-grams:\n";
  for (const auto& [pair, c] : bi)
    out << num(std::log10(static_cast<double>(c) / history[pair.first])) << " " << pair.first << " "
        << pair.second << "\n";
  out << "\n\\end\\\n";
  return out.str();
}

// Gives 32 lower-case hex digits, used here to make a file name from a sentence.
std::string md5_hex(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), md, &n, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    // The high four bits come first, so the byte 0x3f becomes "3f".
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

// Call only when all drawing is over, as cairo requires that none of its objects are still in use.
// Cairo goes first because its font caches hold fontconfig objects.
void release_drawing_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

bool build_content(const Catalogue& catalogue, const BuildOptions& options, std::string* error) {
  std::string scratch;
  // Lets the caller pass null while the code below writes to *error without asking.
  if (!error) error = &scratch;
  fs::path tmp = fs::path(options.out_dir) / ".work";
  std::error_code ec;
  fs::create_directories(tmp, ec);
  if (ec) {
    *error = "cannot create " + tmp.string();
    return false;
  }
  Builder b{catalogue, options, Voices(tmp), Dictionary(), error};
  // Loaded before the first book, so a wrong path fails at once and not after the first pack has
  // been drawn and spoken.
  if (!b.dict.load(options.cmudict)) {
    *error = "cannot read the pronunciation dictionary " + options.cmudict;
    return false;
  }
  // Stops at the first book that fails; files already written for earlier books stay where they
  // are.
  for (const auto& book : catalogue.books)
    if (!b.pack(book) || !b.speech(book)) return false;
  // The installed files are made only when a folder for them is given.
  if (!options.install_dir.empty() && !b.unit_lists(options.install_dir)) return false;
  if (!options.install_dir.empty() &&
      !write_pad_sounds(fs::path(options.install_dir) / "KOBU" / "Global", tmp / "pads", error))
    return false;
  for (const auto& logo : catalogue.logos) {
    fs::create_directories(fs::path(options.out_dir) / "logos");
    std::ofstream out(fs::path(options.out_dir) / "logos" / logo.file, std::ios::binary);
    out << picture(logo.text, 320, 160);
    // Catches a file that could not be opened as well as a failed write.
    if (!out) {
      *error = "cannot write the logo " + logo.file;
      return false;
    }
  }
  // Comes last, since songs, percussion and pad sounds all work in this folder. After a failure it
  // is left in place, and an error while removing it does not fail the build.
  fs::remove_all(tmp, ec);
  return true;
}

}  // namespace lendora::tools
