#pragma once
// The sample content's description: which books exist, their words and
// sentences, their games. The content builder makes files from it and the
// sample service answers from it, so both agree on ids and file names.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lendora::tools {

struct SpeechItem {
  int id = 0;
  std::string text;
};

enum class ReaderShape { picture, phonics };

// A word of the picture book's own vocabulary: its text may hold a bracketed
// part ("sat (sit)"); its voice and picture are files named `file`.
struct ReaderWord {
  std::string text;
  std::string file;
};

// A song: its menu label, its line (sung one word a note) and its background
// name. Every song lasts kSongFrames frames at 24 a second.
struct Song {
  std::string name;
  std::string line;
  std::string bg;
};
inline constexpr int kSongFrames = 120;

// A phonics label of a book's games and its words: each word becomes a
// question of that label. A label may hold commas ("sh,ch"): the launcher
// reads it as a list. Labels go into heading group 1 or 2.
struct GameLabel {
  std::string label;
  int group = 1;
  std::vector<std::string> words;
};

struct Book {
  int id = 0;
  int level = 0;
  int unit = 0;
  int version = 1;
  int menuframe = 1;
  std::string title;
  std::vector<SpeechItem> words;
  std::vector<SpeechItem> sentences;
  int speech_version = 1;
  bool percussion = false;
  // The percussion song's slot (an eighth note), in ms: a multiple of 20.
  int beat_ms = 300;
  ReaderShape reader = ReaderShape::picture;
  // The picture book's words; empty: the speech words.
  std::vector<ReaderWord> reader_words;
  // The songs; empty: one song of the title. With `song_versions` the one
  // song comes in two versions (the second its words large, without sound).
  std::vector<Song> songs;
  bool song_versions = false;
  // The words the quiz games ask: each has a picture of its own shape (no
  // written word) and a voice.
  std::vector<std::string> game_words;
  // Letters the listening game asks by name instead of the game words.
  std::vector<std::string> sound_letters;
  // A game title that stands second in the book's list (so that the list's
  // second name occurs once and every activity is a row of its own).
  std::string second_game;
  // The game titles of the book's list, in list order; empty: every title.
  std::vector<std::string> games;
  // The games' own words beside the speech words; empty: the speech words,
  // labelled by their rimes.
  std::vector<GameLabel> game_labels;
  // A game word's phonics label where it is not its onset ("fan": "f,ph"),
  // and the word the onset game asks in a game word's place ("rat": "alligator").
  std::vector<std::pair<std::string, std::string>> phonics_labels;
  std::vector<std::pair<std::string, std::string>> onset_words;
  // Per game (by its listed name), words it asks in a game word's place:
  // {"Word Builder (2)", {{"log", "cake"}}}.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> game_word_swaps;
  // Game words the spelling game asks as other words ("ox" -> "red bus").
  std::vector<std::pair<std::string, std::string>> spelt_words;
};

struct Logo {
  std::string file;  // e.g. "sunny_hill.png"
  std::string text;  // what the picture shows
};

struct Game {
  int id = 0;
  std::string name;    // with the set number in brackets where a title has sets
  std::string author;  // "RN" quiz, "ZV" arcade, anything else the percussion game
  int type = 0;
};

struct Catalogue {
  std::string category = "k";
  std::vector<Book> books;
  std::vector<Logo> logos;

  const Book* find_book(int id) const;
};

// Reads a description file; nullopt with a reason in *error when it is not
// readable or breaks a naming rule (file names are made from word texts).
std::optional<Catalogue> load_catalogue(const std::string& path, std::string* error);
std::optional<Catalogue> parse_catalogue(std::string_view json_text, std::string* error);

// A word or logo name becomes part of file names: lower-case letters, digits
// and "_" only, so no name can climb out of its folder.
bool is_safe_name(std::string_view name);
// A label's file name part: its commas as "_" ("sh,ch" -> "sh_ch").
std::string label_file_name(std::string_view label);
// The file name of a word of several words: "red bus" -> "red_bus".
std::string spelt_file_name(std::string_view word);

// Every game a book's list names, in list order. Ids are book id * 100 + n.
std::vector<Game> games_of(const Book& book);
// The game with that id in the list of its book (id / 100), by value.
std::optional<Game> find_game(const Catalogue& c, int id);

// Names shared by the builder (files it writes) and the service (addresses it
// hands out).
std::string unit_name(const Book& book);                             // "1_2"
std::string pack_file_name(const Catalogue& c, const Book& book);    // "pack_k1u2.zip"
std::string pack_folder_name(const Catalogue& c, const Book& book);  // "pack_k1u2"
std::string word_prefix(const Catalogue& c, const Book& book);       // "k1u2_"
std::string word_zip_name(const Catalogue& c, const Book& book);     // "k1u2_words.zip"
std::string sentence_prefix(const Catalogue& c, const Book& book);   // "k1u2_s"
std::string speech_folder(const Book& book);                         // "speech/1_2/"

}  // namespace lendora::tools
