/*
 * Makes the audio, dictionaries and grammars that the speech tests feed to the recogniser.
 * recording() loads the samples of the file that wav() synthesises once and then finds again in
 * the build folder, while write_dict() and write_grammar() write small files into a folder the
 * caller supplies.
 */
#include "speech_fixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "build_paths.h"
#include "platform/speech/audio_source.h"
#include "platform/speech/speech_install.h"

namespace speech_fixtures {

// The order matters to the tests, which pair and group words by position. Each word must also be
// in the main dictionary, or its grammar will not load.
const std::vector<std::string>& words() {
  static const std::vector<std::string> w = {
      "cat",    "dog",   "apple",  "ball",   "fish",    "bird",   "sun",      "tree",      "book",
      "cake",   "duck",  "egg",    "frog",   "hat",     "milk",   "pig",      "rabbit",    "shoe",
      "train",  "water", "banana", "orange", "yellow",  "green",  "house",    "elephant",  "monkey",
      "tiger",  "zebra", "pencil", "window", "chicken", "flower", "purple",   "teacher",   "school",
      "kitten", "puppy", "lemon",  "carrot", "table",   "spoon",  "umbrella", "butterfly", "dinosaur"};
  return w;
}

const std::vector<std::string>& sentences() {
  static const std::vector<std::string> s = [] {
    std::vector<std::string> out;
    std::ifstream in(fs::path(build_paths::source) / "tests/platform/speech/fixtures/sentences.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
    return out;
  }();
  return s;
}

fs::path unit_lm() {
  return fs::path(build_paths::source) / "tests/platform/speech/fixtures/unit.lm";
}

fs::path wav(const std::string& text) {
  fs::path dir = fs::path(build_paths::binary) / "speech_fixtures" / "en-us+f3";
  fs::create_directories(dir);
  std::string name = text;
  for (char& c : name)
    if (c == ' ') c = '_';
  fs::path out = dir / (name + ".wav");
  // A cached file is reused as it is. The voice is part of the folder name, so another voice needs
  // another folder to be heard.
  if (fs::exists(out)) return out;
  // Several test processes may make the same file at once.
  fs::path tmp = out;
  // Each process writes under its own name and then renames within the same folder, so no other
  // process finds a half-written WAV at the final path.
  tmp += ".tmp" + std::to_string(::getpid());
  std::string cmd = "espeak-ng -v en-us+f3 -w '" + tmp.string() + "' '" + text + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  fs::rename(tmp, out);
  return out;
}

std::vector<int16_t> recording(const std::string& text) {
  // A failed synthesis or load becomes an empty vector, so callers that care must test for it.
  auto r = platform::load_recording(wav(text));
  return r ? *r : std::vector<int16_t>{};
}

fs::path temp_dir(const std::string& name) {
  fs::path d = fs::path(build_paths::binary) / "speech_tmp" / (name + "-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left by an earlier run may have this name.
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

fs::path write_dict(const fs::path& dir, const std::vector<std::string>& ws) {
  std::set<std::string> wanted(ws.begin(), ws.end());
  std::ifstream in(platform::installed_main_dict());
  fs::path out_path = dir / "unit.dict";
  std::ofstream out(out_path);
  for (std::string line; std::getline(in, line);) {
    std::string w = line.substr(0, line.find(' '));
    // Cuts the mark of an alternative pronunciation, so a line starting "read(2)" counts as "read"
    // and is kept too. Words the main dictionary lacks are left out silently.
    if (auto p = w.find('('); p != std::string::npos) w.resize(p);
    if (wanted.count(w)) out << line << '\n';
  }
  return out_path;
}

std::string grammar_text(const std::vector<std::string>& ws) {
  std::string g = "#JSGF V1.0;\ngrammar words;\npublic <words> = ";
  // For cat and dog the rule becomes "public <words> = cat | dog;".
  for (size_t i = 0; i < ws.size(); ++i) g += (i ? " | " : "") + ws[i];
  return g + ";\n";
}

fs::path write_grammar(const fs::path& dir, const std::string& name, const std::vector<std::string>& ws) {
  fs::path p = dir / (name + ".gram");
  std::ofstream(p) << grammar_text(ws);
  return p;
}

}  // namespace speech_fixtures
