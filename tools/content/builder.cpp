#include "tools/content/builder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <set>
#include <sstream>

#include <pugixml.hpp>

extern char** environ;

namespace lendora::tools {
namespace fs = std::filesystem;
namespace {

// Every zip entry gets this time, so a rebuild gives the same bytes.
constexpr time_t kFixedTime = 1767225600;  // 2026-01-01 00:00:00 UTC

bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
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
  std::optional<std::string> mp3(const std::string& text, const std::string& voice = "en-us") {
    std::string key = voice + "|" + text;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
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

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A clear picture for a word: a coloured card, a simple shape and the word.
std::string picture(const std::string& text, int w, int h) {
  unsigned hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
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
  double r = 0.25 + (hash & 0xff) / 400.0, g = 0.25 + ((hash >> 8) & 0xff) / 400.0,
         b = 0.25 + ((hash >> 16) & 0xff) / 400.0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  double cx = w / 2.0, cy = h / 2.0, rad = std::min(w, h) * 0.42;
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
      cairo_arc(cr, cx, cy, rad, 0.35 * M_PI, 1.65 * M_PI);
      cairo_arc_negative(cr, cx + rad * 0.45, cy, rad * 0.75, 1.55 * M_PI, 0.45 * M_PI);
      cairo_close_path(cr);
      break;
    default:
      polygon(8, 0.6, 0);
      break;
  }
  cairo_set_source_rgb(cr, r, g, b);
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
    size_t per = (entries_.size() + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts);
    for (int i = 0; i < parts; ++i) {
      size_t from = std::min(entries_.size(), per * static_cast<size_t>(i));
      size_t to = std::min(entries_.size(), from + per);
      if (!write(whole.parent_path() / (stem + "_" + std::to_string(i) + ".zip"), from, to, error))
        return false;
    }
    return true;
  }
  bool write(const fs::path& path, size_t from, size_t to, std::string* error) {
    fs::create_directories(path.parent_path());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
      *error = "cannot create " + path.string();
      return false;
    }
    for (size_t i = from; i < to; ++i) {
      auto& [name, bytes] = entries_[i];
      zip_int64_t idx;
      if (!bytes) {
        idx = zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
      } else {
        zip_source_t* src = zip_source_buffer(z, bytes->data(), bytes->size(), 0);
        idx = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0 && src) zip_source_free(src);
      }
      if (idx < 0 || zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), kFixedTime, 0) < 0) {
        *error = "cannot add " + name + " to " + path.string() + ": " + zip_strerror(z);
        zip_discard(z);
        return false;
      }
    }
    if (zip_close(z) < 0) {
      *error = "cannot write " + path.string() + ": " + zip_strerror(z);
      zip_discard(z);
      return false;
    }
    return true;
  }

 private:
  std::deque<std::pair<std::string, std::optional<std::string>>> entries_;
};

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
  for (char c : sentence) {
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
Split split_word(const std::string& w) {
  size_t v = w.find_first_of("aeiou", 0);
  if (v == 0 || v == std::string::npos) v = 1;
  return {w.substr(0, v), w.substr(v)};
}

class Dictionary {
 public:
  bool load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
      auto sp = line.find(' ');
      if (sp == std::string::npos) continue;
      std::string head = line.substr(0, sp);
      auto paren = head.find('(');
      lines_[head.substr(0, paren)].push_back(line);
    }
    return true;
  }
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
  if (g.author == "ZV")
    return (g.name.find("Radovud Izidiv") != std::string::npos && g.type == 2) ||
           (g.name.find("Snap") != std::string::npos && g.type == 3);
  return false;
}

// The games that ask the book's six game words rather than its speech words.
bool asks_game_words(const Game& g) {
  if (g.author == "RN") return g.name == "The Minute Quiz";
  if (g.author != "ZV") return false;
  for (std::string_view title :
       {"Vevire Vuvadu (1)", "Vevire Vuvadu (2)", "Dur Ide Dirirazivod (1)", "Dur Ide Dirirazivod (2)",
        "Dur Ide Dirirazivod (3)", "Dur Ide Dirirazivod (4)"})
    if (g.name == title) return true;
  return false;
}

// An onset as a phonics label: a one-letter consonant says whether it is voiced.
std::string sound_label(const std::string& onset) {
  if (onset.size() != 1 || std::string_view("aeiou").find(onset[0]) != std::string_view::npos) return onset;
  bool voiced = std::string_view("bdgjlmnrvwyz").find(onset[0]) != std::string_view::npos;
  return onset + (voiced ? " (voiced)" : " (voiceless)");
}

std::string found_or(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& key,
                     const std::string& otherwise) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return otherwise;
}

struct Builder {
  const Catalogue& cat;
  const BuildOptions& opt;
  Voices voices;
  Dictionary dict;
  std::string* error;

  bool voice(ZipWriter& z, const std::string& name, const std::string& text) {
    auto mp3 = voices.mp3(text);
    if (!mp3) {
      *error = "espeak-ng or lame failed on \"" + text + "\"";
      return false;
    }
    z.file(name, *mp3);
    return true;
  }

  std::string activities(const Book& b) {
    pugi::xml_document doc;
    auto book = doc.append_child("lendora").append_child("book");
    std::vector<std::string> rimes;
    for (const auto& w : b.words) {
      auto r = split_word(w.text).rime;
      if (std::find(rimes.begin(), rimes.end(), r) == rimes.end()) rimes.push_back(r);
    }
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
      if (takes_option_count(g)) a.append_child("numOp").append_child(pugi::node_pcdata).set_value("3");
      if (asks_game_words(g) && !b.game_words.empty()) {
        // The six game words, and no headings: with headings the launcher
        // keeps one question per label.
        auto qs = a.append_child("questions");
        bool onsets = g.name == "Dur Ide Dirirazivod (4)";
        for (const auto& w : b.game_words) {
          std::string word = onsets ? found_or(b.onset_words, w, w) : w;
          auto q = qs.append_child("question");
          q.append_attribute("wholeword") = word.c_str();
          q.append_attribute("picname") = word.c_str();
          q.append_attribute("wholevoname") = word.c_str();
          std::string onset = split_word(word).onset;
          if (onsets) {
            q.append_attribute("label") = found_or(b.phonics_labels, word, onset).c_str();
            q.append_attribute("partvoname") = ("o_" + onset).c_str();
          } else if (g.name == "Vevire Vuvadu (2)") {
            q.append_attribute("label") = found_or(b.phonics_labels, word, sound_label(onset)).c_str();
          }
        }
        continue;
      }
      auto group = a.append_child("headings").append_child("group");
      for (const auto& r : rimes) {
        auto l = group.append_child("label");
        l.append_attribute("word") = ("-" + r).c_str();
        l.append_attribute("voname") = ("r_" + r).c_str();
        for (const auto& w : b.words)
          if (split_word(w.text).rime == r) {
            l.append_attribute("picname") = w.text.c_str();
            break;
          }
      }
      auto qs = a.append_child("questions");
      for (const auto& w : b.words) {
        auto s = split_word(w.text);
        auto q = qs.append_child("question");
        q.append_attribute("wholeword") = w.text.c_str();
        q.append_attribute("picname") = w.text.c_str();
        q.append_attribute("wholevoname") = w.text.c_str();
        q.append_attribute("partvoname") = ("o_" + s.onset).c_str();
        q.append_attribute("label") = s.rime.c_str();
        q.append_attribute("splittings") = (s.onset + "|" + s.rime).c_str();
        q.append_attribute("splitword") = (s.onset + "," + s.rime).c_str();
      }
    }
    return xml_text(doc);
  }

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
        sounds.push_back({w.file, spoken(w.text)});
        if (!z_has_picture(w.file, b))
          z.file(top + "/game_assets/pic/" + w.file + ".png", picture(w.file, 256, 256));
      }
      // One narration per page but the last: the title page, then a page per sentence.
      sounds.push_back({"p0", b.title});
      for (size_t i = 0; i < b.sentences.size(); ++i)
        sounds.push_back({"p" + std::to_string(i + 1), b.sentences[i].text});
      if (!pages(z, top, b)) return false;
    } else {
      auto title = root.append_child("page");
      title.append_attribute("type") = "TITLE";
      title.append_attribute("id") = 0;
      title.append_attribute("vo") = "title";
      sounds.push_back({"title", b.title});
      for (size_t i = 0; i < b.sentences.size(); ++i) {
        auto page = root.append_child("page");
        page.append_attribute("type") = "STORY";
        page.append_attribute("id") = static_cast<int>(i + 1);
        page.append_attribute("vo") = ("page" + std::to_string(i + 1)).c_str();
        page.append_attribute("decos") = "";
        page.append_attribute("color") = "0xFFF4D6";
        sounds.push_back({"page" + std::to_string(i + 1), b.sentences[i].text});
        auto s = page.append_child("sentence");
        s.append_attribute("id") = 0;
        s.append_attribute("vo") = ("page" + std::to_string(i + 1)).c_str();
        int id = 0;
        for (const auto& w : words_of(b.sentences[i].text)) {
          auto e = s.append_child("word");
          e.append_attribute("id") = id;
          e.append_attribute("vo") = w.c_str();
          e.append_attribute("capLock") = id == 0 ? 1 : 0;
          e.append_attribute("type") = "whole";
          e.append_child(pugi::node_pcdata).set_value(w.c_str());
          sounds.push_back({w, w});
          ++id;
        }
        auto dot = s.append_child("word");
        dot.append_attribute("id") = id;
        dot.append_attribute("type") = "puncu";
        dot.append_child(pugi::node_pcdata).set_value(".");
      }
    }
    z.file(top + "/reader_data.xml", xml_text(doc));
    std::set<std::string> done;
    for (const auto& [name, text] : sounds)
      if (done.insert(name).second && !voice(z, top + "/reader_vo/" + name + ".mp3", text)) return false;
    return true;
  }

  // ---- The picture book's pages ---------------------------------------------------------

  static std::vector<ReaderWord> reader_words_of(const Book& b) {
    if (!b.reader_words.empty()) return b.reader_words;
    std::vector<ReaderWord> out;
    for (const auto& w : b.words) out.push_back({w.text, w.text});
    return out;
  }
  // What a reader word's voice says: the word without its bracketed part.
  static std::string spoken(const std::string& text) {
    auto open = text.find('(');
    std::string s = text.substr(0, open);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? text : s;
  }
  // The game pictures are made with the pack; a reader word of its own gets one here.
  static bool z_has_picture(const std::string& file, const Book& b) {
    for (const auto& w : b.words)
      if (w.text == file) return true;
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
    int frames = static_cast<int>(b.sentences.size()) + 2;
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n";
    j << "    \"swipe_area\": {\"width\": 1024, \"height\": 768, \"children\": [{\"shape\": [{\"rect\": [0, "
         "0, 1024, "
         "768], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0}]}]},\n";
    std::set<std::string> pictures;
    for (size_t n = 0; n < words.size(); ++n) {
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
      for (size_t n = 0; n < words.size(); ++n)
        if (std::find(said.begin(), said.end(), spoken(words[n].text)) != said.end()) on_page.push_back(n);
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
  static double word_start(size_t i) { return kLeadIn + static_cast<double>(i) * kBeat; }

  std::optional<std::string> sung(const std::vector<std::string>& words) {
    static const double melody[] = {261.63, 293.66, 329.63, 261.63, 329.63, 349.23, 392.00, 329.63};
    static const int pitch[] = {35, 42, 50, 35, 50, 55, 65, 50};
    fs::path tmp = fs::path(opt.out_dir) / ".work";
    double length = kSongFrames / 24.0;
    std::vector<std::string> mix = {"sox", "-D", "-R", "-m"};
    for (size_t i = 0; i < words.size() && i < 8; ++i) {
      std::string n = std::to_string(i);
      fs::path raw = tmp / ("w" + n + "_raw.wav"), word = tmp / ("w" + n + ".wav"),
               note = tmp / ("n" + n + ".wav");
      std::string at = std::to_string(word_start(i));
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
      mix.insert(mix.end(), {"-v", "1", word.string(), "-v", "1", note.string()});
    }
    fs::path wav = tmp / "song.wav", mp3 = tmp / "song.mp3";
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
    if (chars * cw > 960) {
      size = 960 / (chars * 0.62);
      cw = size * 0.62;
    }
    double band_h = size * 2, band_y = large ? 384 - band_h / 2 : 768 - band_h - 30;
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n    \"" << cls
      << "\": {\"type\": \"clip\", \"frames\": " << kSongFrames
      << ", \"loop\": false, \"width\": 1024, \"height\": 768";
    if (!large) j << ", \"track\": \"" << cls << "_sound\"";
    j << ", \"children\": [\n";
    j << "      {\"shape\": [{\"rect\": [0, 0, 1024, 768], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0}, "
         "{\"roundRect\": [32, "
      << band_y << ", 960, " << band_h << ", 30], \"fill\": \"#FFFFFF\", \"fillAlpha\": 0.85}]}";
    double x = 512 - chars * cw / 2;
    double ty = band_y + band_h / 2 - size * 0.7;
    for (size_t i = 0; i < words.size(); ++i) {
      int w = static_cast<int>((words[i].size() + 1) * cw);
      int first = static_cast<int>(std::lround(word_start(i) * 24)) + 1;
      int last = std::min(kSongFrames, static_cast<int>(std::lround((word_start(i) + kNote) * 24)) + 1);
      j << ",\n      {\"name\": \"word_" << i << "\", \"x\": " << x << ", \"y\": " << ty
        << ", \"mouseEnabled\": false, \"text\": "
        << text_json(words[i], w, static_cast<int>(size * 1.5), size, "#7A7A9A") << "}";
      j << ",\n      {\"name\": \"lit_" << i << "\", \"frames\": [" << first << ", " << last
        << "], \"x\": " << x << ", \"y\": " << ty << ", \"mouseEnabled\": false, \"text\": "
        << text_json(words[i], w, static_cast<int>(size * 1.5), size, "#E5484D") << "}";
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
    if (list.empty()) list.push_back({b.title + " Song", b.title + " " + b.title + " la la la", "song_bg"});
    pugi::xml_document doc;
    auto root = doc.append_child("lendora");
    std::vector<std::string> bgs;
    std::vector<std::pair<std::string, bool>> clips;  // folder, large words
    for (size_t i = 0; i < list.size(); ++i) {
      std::string folder = prefix + "song" + (i ? std::to_string(i + 1) : "");
      auto video = root.append_child("video");
      video.append_attribute("name") = list[i].name.c_str();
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
      if (b.song_versions) break;
    }
    std::string bg;
    for (size_t i = 0; i < bgs.size(); ++i) bg += (i ? "," : "") + bgs[i];
    root.append_child("bg").append_child(pugi::node_pcdata).set_value(bg.c_str());
    z.file(top + "/song_data.xml", xml_text(doc));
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

  std::string library(const std::string& cls, int frames, const std::string& sound) {
    // A stand-in clip library in the asset format: one clip class that runs
    // once over its frames, and its sound as a class of its own
    // ("<class>_sound") when it has one.
    std::ostringstream j;
    j << "{\n  \"name\": \"" << cls << "\",\n  \"classes\": {\n    \"" << cls
      << "\": {\"type\": \"clip\", \"frames\": " << frames << ", \"loop\": false}";
    if (!sound.empty())
      j << ",\n    \"" << cls << "_sound\": {\"type\": \"sound\", \"file\": \"" << sound << "\"}";
    j << "\n  }\n}\n";
    return j.str();
  }

  bool pack(const Book& b) {
    ZipWriter z;
    std::string top = pack_folder_name(cat, b);
    std::string prefix = word_prefix(cat, b);
    z.dir(top);
    z.file(top + "/activities_list.xml", activities(b));
    if (!reader(z, top, b)) return false;

    if (!songs(z, top, b, prefix)) return false;
    std::string lyric = b.title + ", " + b.title + ", la la la";

    std::set<std::string> done;
    for (size_t i = 0; i < b.game_words.size(); ++i) {
      const auto& w = b.game_words[i];
      z.file(top + "/game_assets/pic/" + w + ".png", shape_picture(w, i, 256, 256));
      if (!voice(z, top + "/game_assets/vo/" + w + ".mp3", w)) return false;
      auto onset = split_word(found_or(b.onset_words, w, w)).onset;
      if (done.insert("o_" + onset).second && !voice(z, top + "/game_assets/vo/o_" + onset + ".mp3", onset))
        return false;
    }
    for (const auto& [word, asked] : b.onset_words) {
      z.file(top + "/game_assets/pic/" + asked + ".png", shape_picture(asked, b.game_words.size(), 256, 256));
      if (!voice(z, top + "/game_assets/vo/" + asked + ".mp3", asked)) return false;
    }
    for (const auto& w : b.words) {
      auto s = split_word(w.text);
      if (!is_game_word(b, w.text)) {
        z.file(top + "/game_assets/pic/" + w.text + ".png", picture(w.text, 256, 256));
        if (!voice(z, top + "/game_assets/vo/" + w.text + ".mp3", w.text)) return false;
      }
      if (done.insert("o_" + s.onset).second &&
          !voice(z, top + "/game_assets/vo/o_" + s.onset + ".mp3", s.onset))
        return false;
      if (done.insert("r_" + s.rime).second &&
          !voice(z, top + "/game_assets/snd/r_" + s.rime + ".mp3", s.rime))
        return false;
    }
    if (b.percussion) {
      std::string lu = std::to_string(b.level) + "_" + std::to_string(b.unit) + "_1";
      std::string dir = "KOBU/l" + std::to_string(b.level) + "/u" + std::to_string(b.unit) + "/";
      pugi::xml_document beat;
      auto br = beat.append_child("beat");
      auto l1 = br.append_child("list");
      l1.append_attribute("id") = "1";
      l1.append_child(pugi::node_pcdata).set_value("1010101010");
      auto l2 = br.append_child("list");
      l2.append_attribute("id") = "2";
      l2.append_child(pugi::node_pcdata).set_value("0101010101");
      br.append_child("s_t").append_child(pugi::node_pcdata).set_value("300");
      br.append_child("i").append_child(pugi::node_pcdata).set_value("250");
      z.dir("KOBU");
      z.dir("KOBU/l" + std::to_string(b.level));
      z.dir(dir.substr(0, dir.size() - 1));
      z.file(dir + lu + ".xml", xml_text(beat));
      if (!voice(z, dir + lu + "_v.mp3", lyric) || !voice(z, dir + lu + "_m.mp3", "la la la la la la"))
        return false;
      z.file(dir + lu + "/library.json", library(lu, 72, ""));
    }
    fs::path whole = fs::path(opt.out_dir) / "packs" / pack_file_name(cat, b);
    // The last pack of a catalogue of several is also served in three numbered parts.
    if (cat.books.size() > 1 && &b == &cat.books.back() && !z.write_parts(whole, 3, error)) return false;
    return z.write(whole, error);
  }

  // The unit lists installed with the application: app0 holds the unit of
  // the second book at the service's version, app1 none.
  bool unit_lists(const fs::path& install) {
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
    for (auto& [app, d] : {std::pair{"app0", &doc}, {"app1", &empty}}) {
      fs::path path = install / "SR" / app / "SRList.xml";
      std::error_code ec;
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
    std::set<std::string> vocab;
    for (const auto& s : b.sentences)
      for (const auto& w : spoken_words(s.text)) vocab.insert(w);
    std::string d;
    for (const auto& w : vocab) {
      auto lines = dict.find(w);
      if (!lines) {
        *error = "\"" + w + "\" is not in the pronunciation dictionary";
        return false;
      }
      for (const auto& l : *lines) d += l + "\n";
    }
    sentences.file(sp + ".dict", d);
    for (const auto& s : b.sentences)
      if (!voice(sentences, md5_hex(s.text) + ".mp3", s.text)) return false;
    return sentences.write(folder / (sp + ".zip"), error);
  }
};

}  // namespace

std::string jsgf_grammar(const std::string& name, const std::string& word) {
  return "#JSGF V1.0;\ngrammar " + name + ";\npublic <" + name + "> = " + word + ";\n";
}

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
      if (t[i] != "<s>") ++total;
      if (i + 1 < t.size()) {
        ++bi[{t[i], t[i + 1]}];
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
    double p = w == "<s>" ? -99.0 : std::log10(static_cast<double>(c) / total);
    out << num(p) << " " << w;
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

std::string md5_hex(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), md, &n, EVP_md5(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

void release_drawing_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

bool build_content(const Catalogue& catalogue, const BuildOptions& options, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  fs::path tmp = fs::path(options.out_dir) / ".work";
  std::error_code ec;
  fs::create_directories(tmp, ec);
  if (ec) {
    *error = "cannot create " + tmp.string();
    return false;
  }
  Builder b{catalogue, options, Voices(tmp), Dictionary(), error};
  if (!b.dict.load(options.cmudict)) {
    *error = "cannot read the pronunciation dictionary " + options.cmudict;
    return false;
  }
  for (const auto& book : catalogue.books)
    if (!b.pack(book) || !b.speech(book)) return false;
  if (!options.install_dir.empty() && !b.unit_lists(options.install_dir)) return false;
  for (const auto& logo : catalogue.logos) {
    fs::create_directories(fs::path(options.out_dir) / "logos");
    std::ofstream out(fs::path(options.out_dir) / "logos" / logo.file, std::ios::binary);
    out << picture(logo.text, 320, 160);
    if (!out) {
      *error = "cannot write the logo " + logo.file;
      return false;
    }
  }
  fs::remove_all(tmp, ec);
  return true;
}

}  // namespace lendora::tools
