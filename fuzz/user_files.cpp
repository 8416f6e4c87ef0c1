// The stored user files as a damaged or hostile disk may hold them: the
// input is split at its first 0x01 byte into xml/user_data.xml and
// xml/user_borrowed.xml, and the rest (after a second 0x01) is the stored
// quiz file. Reading them builds the user model; a sync over them with an
// empty reply writes a quiz file that reads back.
#include <string>
#include <string_view>

#include "fuzz/app_state.h"
#include "fuzz/target.h"
#include "platform/xml/xml.h"

LENDORA_FUZZ_TARGET(user_files) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (int i = 0; i < 2; ++i) {
    size_t cut = input.find('\x01');
    parts[i] = input.substr(0, cut);
    input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  }
  parts[2] = input;
  auto& state = fuzz::app_state();
  lendora::main& app = state.fresh();
  const char* files[3] = {"xml/user_data.xml", "xml/user_borrowed.xml", "xml/quiz_data.xml"};
  for (int i = 0; i < 3; ++i)
    if (!parts[i].empty()) (void)platform::storage::write_file(state.root / files[i], parts[i]);
  app.pack_data_function();
  auto reply = platform::xml::Document::parse("<account><studentID>1</studentID><gameScores/></account>");
  fuzz::check(reply.ok(), "the empty reply does not parse");
  app.sync_game_score_function(*reply);
  auto stored = platform::xml::Document::parse(state.read(files[2]));
  fuzz::check(stored.ok(), "the synced quiz file does not read back: " + stored.error_text());
  return 0;
}
