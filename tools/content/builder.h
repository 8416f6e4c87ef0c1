#pragma once
// The sample content builder: book level packs, speech unit zips and school
// logos from a catalogue. Same catalogue, same bytes: zip entries carry one
// fixed time, pictures are drawn without clocks, voices come from espeak-ng
// (repeatable) encoded by lame.

#include <string>

#include "tools/content/catalogue.h"

namespace lendora::tools {

struct BuildOptions {
  std::string out_dir;  // gets packs/, speech/<level>_<unit>/ and logos/
  // When set, gets SR/app0/SRList.xml and SR/app1/SRList.xml (the unit lists
  // installed with the application).
  std::string install_dir;
  std::string cmudict = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
};

bool build_content(const Catalogue& catalogue, const BuildOptions& options, std::string* error);

// Frees cairo's and fontconfig's process-wide caches, so that leak checkers see
// only real leaks. Call once at process exit, when nothing draws any more.
void release_drawing_caches();

// Pieces the tests check on their own.
std::string jsgf_grammar(const std::string& name, const std::string& word);
// A bigram ARPA model of the sentences (lower-case words split at blanks).
std::string arpa_model(const std::vector<SpeechItem>& sentences);
std::string md5_hex(const std::string& text);

}  // namespace lendora::tools
