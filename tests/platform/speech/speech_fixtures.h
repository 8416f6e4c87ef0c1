// Test speech: words and sentences synthesised with espeak-ng (an en-us
// voice), cached in the build folder, and small dictionaries and grammars.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace speech_fixtures {

namespace fs = std::filesystem;

// The children's words every recognition test uses.
const std::vector<std::string>& words();
// The sentences of the unit language model fixtures/unit.lm.
const std::vector<std::string>& sentences();
fs::path unit_lm();

// The WAV of a text, made on first use.
fs::path wav(const std::string& text);
std::vector<int16_t> recording(const std::string& text);

// A fresh folder for one test.
fs::path temp_dir(const std::string& name);
// A dictionary holding the main dictionary's lines for `words`.
fs::path write_dict(const fs::path& dir, const std::vector<std::string>& words);
// A JSGF grammar of one or more alternative words.
fs::path write_grammar(const fs::path& dir, const std::string& name, const std::vector<std::string>& words);
std::string grammar_text(const std::vector<std::string>& words);

}  // namespace speech_fixtures
