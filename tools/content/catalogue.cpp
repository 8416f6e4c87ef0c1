/*
 * Turns a JSON description of books and logos into a checked Catalogue, and derives the game lists
 * and the file and folder names that go with a book. Parsing stops at the first bad entry, so a
 * caller gets a complete Catalogue or none. Game lists are not stored: they are worked out afresh
 * from a fixed title table and the book's settings, and finding a game by id repeats that work.
 * Most naming helpers build on the word prefix, so changing it changes the pack, word zip and
 * sentence names too.
 */
#include "tools/content/catalogue.h"

#include <algorithm>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace lendora::tools {
namespace {

using nlohmann::json;

struct Title {
  const char* name;
  const char* author;
  // The order matters: a type's position here gives the set number shown in the game's name.
  std::vector<int> types;
};

// Every game the launcher knows, by title and type. A title with more than one
// type is listed as numbered sets so that the launcher groups it into one row.
const std::vector<Title>& titles() {
  // Built once, on the first call, and kept for the whole run, which lets games_of hold pointers
  // into it.
  static const std::vector<Title> t = {
      {"Bubble Pop", "RN", {1, 2, 3, 4}},
      {"It Takes Two", "RN", {1, 2, 4, 6, 7}},
      {"Match The Sounds", "RN", {2, 3}},
      {"Shutter Click", "RN", {1, 2}},
      {"The Minute Quiz", "RN", {1}},
      {"Shadow Match", "RN", {1, 3}},
      {"Snap", "ZV", {1, 2, 3}},
      {"Radovud Izidiv", "ZV", {1, 2}},
      {"Word Builder", "ZV", {1, 2}},
      {"Vevire Vuvadu", "ZV", {1, 2}},
      {"Dur Ide Dirirazivod", "ZV", {1, 2, 3, 4}},
      {"Vorare Ruzado", "ZV", {1, 2, 3, 4}},
  };
  return t;
}

// An absent key counts as an empty list. A missing or wrongly typed id or text throws instead of
// returning false, and parse_catalogue catches that. error must not be null, and out may be partly
// filled on failure.
bool read_items(const json& j, const char* key, std::vector<SpeechItem>& out, std::string* error) {
  if (!j.contains(key)) return true;
  for (const auto& item : j.at(key)) {
    SpeechItem s;
    s.id = item.at("id").get<int>();
    s.text = item.at("text").get<std::string>();
    if (s.id <= 0 || s.text.empty()) {
      *error = std::string("an item of ") + key + " has no id or text";
      return false;
    }
    out.push_back(std::move(s));
  }
  return true;
}

}  // namespace

// The pointer leads into the books vector, so it is good only until that vector changes or goes
// away.
const Book* Catalogue::find_book(int id) const {
  for (const auto& b : books)
    if (b.id == id) return &b;
  return nullptr;
}

// Accepts only a-z, 0-9 and underscore. Capitals, blanks, dots and slashes all fail, so a name
// that passes cannot carry an extension or a path.
bool is_safe_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// "a,b" becomes "a_b". Nothing else is changed, so the result still has to go through
// is_safe_name.
std::string label_file_name(std::string_view label) {
  std::string out(label);
  std::replace(out.begin(), out.end(), ',', '_');
  return out;
}

std::string spelt_file_name(std::string_view word) {
  std::string out(word);
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

std::optional<Catalogue> parse_catalogue(std::string_view json_text, std::string* error) {
  std::string scratch;
  // Lets the code below write to *error without testing for null.
  if (!error) error = &scratch;
  // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested next.
  // Exceptions from later lookups are still thrown and end in the catch below.
  json j = json::parse(json_text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *error = "the description is not a JSON object";
    return std::nullopt;
  }
  try {
    Catalogue c;
    c.category = j.value("category", std::string("k"));
    // Declared outside the book loop, so speech item ids must be unique across the whole
    // catalogue, not just within a book.
    std::set<int> ids;
    for (const auto& jb : j.at("books")) {
      Book b;
      b.id = jb.at("id").get<int>();
      b.level = jb.at("level").get<int>();
      b.unit = jb.at("unit").get<int>();
      b.version = jb.value("version", 1);
      b.menuframe = jb.value("menuframe", 1);
      b.title = jb.at("title").get<std::string>();
      b.speech_version = jb.value("speech_version", 1);
      b.percussion = jb.value("percussion", false);
      b.beat_ms = jb.value("beat_ms", 300);
      b.reader = jb.value("reader", std::string("picture")) == "phonics" ? ReaderShape::phonics
                                                                         : ReaderShape::picture;
      if (!read_items(jb, "words", b.words, error) || !read_items(jb, "sentences", b.sentences, error))
        return std::nullopt;
      for (const auto& jw : jb.value("reader_words", nlohmann::json::array())) {
        ReaderWord w{jw.at("text").get<std::string>(), jw.at("file").get<std::string>()};
        if (!is_safe_name(w.file)) {
          *error = "reader word file \"" + w.file + "\" cannot be a file name";
          return std::nullopt;
        }
        b.reader_words.push_back(std::move(w));
      }
      b.second_game = jb.value("second_game", std::string());
      for (const auto& jg : jb.value("game_words", nlohmann::json::array())) {
        auto word = jg.get<std::string>();
        if (!is_safe_name(word)) {
          *error = "game word \"" + word + "\" cannot be a file name";
          return std::nullopt;
        }
        b.game_words.push_back(std::move(word));
      }
      // Kept in a local because items() only refers to its object; calling it on the temporary in
      // the loop header could leave the loop reading a destroyed value. Entries come in key order,
      // not in the order of the description.
      const auto labels = jb.value("phonics_labels", nlohmann::json::object());
      for (const auto& item : labels.items())
        b.phonics_labels.emplace_back(item.key(), item.value().get<std::string>());
      const auto onsets = jb.value("onset_words", nlohmann::json::object());
      for (const auto& item : onsets.items()) {
        auto asked = item.value().get<std::string>();
        if (!is_safe_name(asked)) {
          *error = "onset word \"" + asked + "\" cannot be a file name";
          return std::nullopt;
        }
        b.onset_words.emplace_back(item.key(), std::move(asked));
      }
      const auto swapped = jb.value("game_word_swaps", nlohmann::json::object());
      for (const auto& game : swapped.items()) {
        // The game's entry is added first, with an empty list, and filled through this reference.
        // The reference holds because game_word_swaps does not grow again until the next game.
        auto& swaps = b.game_word_swaps.emplace_back(game.key(), decltype(Book::onset_words){}).second;
        for (const auto& item : game.value().items()) {
          auto asked = item.value().get<std::string>();
          if (!is_safe_name(asked)) {
            *error = "word \"" + asked + "\" of " + game.key() + " cannot be a file name";
            return std::nullopt;
          }
          swaps.emplace_back(item.key(), std::move(asked));
        }
      }
      const auto spelt = jb.value("spelt_words", nlohmann::json::object());
      for (const auto& item : spelt.items()) {
        auto asked = item.value().get<std::string>();
        // Blanks inside are allowed, as spelt_file_name turns them into underscores. Blanks at the
        // ends need their own test: " cat" would become "_cat", which is_safe_name accepts.
        if (asked.empty() || asked.front() == ' ' || asked.back() == ' ' ||
            !is_safe_name(spelt_file_name(asked))) {
          *error = "spelt word \"" + asked + "\" cannot be a file name";
          return std::nullopt;
        }
        b.spelt_words.emplace_back(item.key(), std::move(asked));
      }
      for (const auto& jl : jb.value("sound_letters", nlohmann::json::array())) {
        auto letter = jl.get<std::string>();
        // The size is tested first, so letter[0] is read only when there is exactly one character.
        if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') {
          *error = "sound letter \"" + letter + "\" is not one letter";
          return std::nullopt;
        }
        b.sound_letters.push_back(std::move(letter));
      }
      for (const auto& js : jb.value("songs", nlohmann::json::array()))
        b.songs.push_back({js.at("name").get<std::string>(), js.at("line").get<std::string>(),
                           js.value("bg", std::string())});
      b.song_versions = jb.value("song_versions", false);
      // 300, the default, passes as 15 times 20; 310 is refused.
      if (b.beat_ms < 100 || b.beat_ms > 1000 || b.beat_ms % 20 != 0) {
        *error =
            "book " + std::to_string(b.id) + " has a beat_ms that is not a multiple of 20 from 100 to 1000";
        return std::nullopt;
      }
      for (const auto& jt : jb.value("games", nlohmann::json::array())) {
        // Matched against the bare title, without a set number: "Snap" is known, "Snap (2)" is
        // not.
        std::string title = jt.get<std::string>();
        bool known =
            std::any_of(titles().begin(), titles().end(), [&](const Title& t) { return title == t.name; });
        if (!known) {
          *error = "book " + std::to_string(b.id) + " names no game \"" + title + "\"";
          return std::nullopt;
        }
        b.games.push_back(std::move(title));
      }
      for (const auto& jl : jb.value("game_labels", nlohmann::json::array())) {
        GameLabel l{jl.at("label").get<std::string>(), jl.value("group", 1), {}};
        for (const auto& jw : jl.at("words")) l.words.push_back(jw.get<std::string>());
        // The label is checked in its file name form, so commas are allowed in it.
        bool ok =
            !l.words.empty() && (l.group == 1 || l.group == 2) && is_safe_name(label_file_name(l.label));
        for (const auto& w : l.words) ok = ok && is_safe_name(w);
        if (!ok) {
          *error = "game label \"" + l.label + "\" of book " + std::to_string(b.id) +
                   " needs words with plain names and group 1 or 2";
          return std::nullopt;
        }
        b.game_labels.push_back(std::move(l));
      }
      // Level 0 is allowed, while ids and units start at 1.
      if (b.id <= 0 || b.level < 0 || b.unit <= 0) {
        *error = "book " + std::to_string(b.id) + " has a bad id, level or unit";
        return std::nullopt;
      }
      // Only words are held to plain names; sentences may contain blanks and punctuation.
      for (const auto& w : b.words) {
        if (!is_safe_name(w.text)) {
          *error = "word \"" + w.text + "\" cannot be a file name";
          return std::nullopt;
        }
      }
      for (const auto* list : {&b.words, &b.sentences}) {
        for (const auto& item : *list) {
          if (!ids.insert(item.id).second) {
            *error = "speech item id " + std::to_string(item.id) + " is used twice";
            return std::nullopt;
          }
        }
      }
      // Must come before the push_back, or the book would find itself.
      if (c.find_book(b.id)) {
        *error = "book id " + std::to_string(b.id) + " is used twice";
        return std::nullopt;
      }
      c.books.push_back(std::move(b));
    }
    if (j.contains("logos")) {
      for (const auto& jl : j.at("logos")) {
        Logo l{jl.at("file").get<std::string>(), jl.at("text").get<std::string>()};
        // The size test keeps the subtraction from wrapping round on short names. ".png" alone
        // gives an empty stem, which is_safe_name refuses.
        std::string stem = l.file.size() > 4 ? l.file.substr(0, l.file.size() - 4) : "";
        if (!l.file.ends_with(".png") || !is_safe_name(stem)) {
          *error = "logo file \"" + l.file + "\" is not a plain .png name";
          return std::nullopt;
        }
        c.logos.push_back(std::move(l));
      }
    }
    return c;
  } catch (const json::exception& e) {
    *error = std::string("bad description: ") + e.what();
    return std::nullopt;
  }
}

std::optional<Catalogue> load_catalogue(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty text, which the parser reports as not being a JSON object.
  return parse_catalogue(ss.str(), error);
}

// A book that lists no games gets the whole table in table order; otherwise its own list sets the
// order.
std::vector<Game> games_of(const Book& book) {
  std::vector<const Title*> chosen;
  for (const auto& t : titles()) chosen.push_back(&t);
  if (!book.games.empty()) {
    chosen.clear();
    for (const auto& name : book.games)
      for (const auto& t : titles())
        if (name == t.name) chosen.push_back(&t);
  }
  std::vector<Game> games;
  for (const Title* t : chosen) {
    for (size_t i = 0; i < t->types.size(); ++i) {
      Game g;
      // The number is the position, not the type: "Shadow Match" has types 1 and 3, so "Shadow
      // Match (2)" is type 3.
      g.name = t->types.size() > 1 ? std::string(t->name) + " (" + std::to_string(i + 1) + ")" : t->name;
      g.author = t->author;
      g.type = t->types[i];
      games.push_back(std::move(g));
    }
  }
  // Here second_game is compared with the full name, set number included, such as "Snap (2)". The
  // match moves to second place and the games it passes shift down one: A B C D with D chosen
  // becomes A D B C. The first game never moves, and a name that matches nothing leaves the order
  // alone.
  if (!book.second_game.empty() && games.size() > 2) {
    auto it = std::find_if(games.begin() + 1, games.end(),
                           [&](const Game& g) { return g.name == book.second_game; });
    if (it != games.end()) std::rotate(games.begin() + 1, it, it + 1);
  }
  // Added after the reordering, so it is always last. Its id 0 is replaced below.
  if (book.percussion) games.push_back(Game{0, "Music Time", "KOBU", 1});
  int n = 1;
  // Book 7 gets 701, 702 and so on. Ids follow position, so reordering the title table or a book's
  // list changes them.
  for (auto& g : games) g.id = book.id * 100 + n++;
  return games;
}

std::optional<Game> find_game(const Catalogue& c, int id) {
  // Undoes the numbering in games_of: 702 leads to book 7. This relies on a book having fewer than
  // 100 games; the full table with Music Time gives 34.
  const Book* b = c.find_book(id / 100);
  if (!b) return std::nullopt;
  for (auto& g : games_of(*b))
    if (g.id == id) return g;
  return std::nullopt;
}

std::string unit_name(const Book& book) {
  return std::to_string(book.level) + "_" + std::to_string(book.unit);
}

// Category "k", level 2, unit 3 gives "k2u3_".
std::string word_prefix(const Catalogue& c, const Book& book) {
  return c.category + std::to_string(book.level) + "u" + std::to_string(book.unit) + "_";
}
std::string pack_folder_name(const Catalogue& c, const Book& book) {
  // Drops the prefix's closing underscore, giving "pack_k2u3". If word_prefix ever ends
  // differently, this cut must change with it.
  return "pack_" + word_prefix(c, book).substr(0, word_prefix(c, book).size() - 1);
}
std::string pack_file_name(const Catalogue& c, const Book& book) {
  return pack_folder_name(c, book) + ".zip";
}
std::string word_zip_name(const Catalogue& c, const Book& book) {
  return word_prefix(c, book) + "words.zip";
}
std::string sentence_prefix(const Catalogue& c, const Book& book) {
  return word_prefix(c, book) + "s";
}
std::string speech_folder(const Book& book) {
  return "speech/" + unit_name(book) + "/";
}

}  // namespace lendora::tools
