// The XML reader on any bytes, and the writer on what it read: a document
// written, read back and written again gives the same bytes, so a stored
// file always reads back as it was written.
#include <string_view>

#include "fuzz/target.h"
#include "platform/xml/xml.h"

LENDORA_FUZZ_TARGET(xml_round_trip) {
  using platform::xml::Document;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = Document::parse(text);
  if (!doc) return 0;
  for (bool declaration : {false, true}) {
    const std::string first = doc->write(declaration);
    auto again = Document::parse(first);
    fuzz::check(again.ok(), "the written document does not read back: " + again.error_text() + "\n" + first);
    const std::string second = again->write(declaration);
    fuzz::check(first == second, "a second round trip changed the bytes:\n" + first + "---\n" + second);
  }
  // Copies write the same, and a node written alone reads back as itself.
  fuzz::check(doc->clone().write() == doc->write(), "a clone writes differently");
  const std::string root = doc->root().to_string();
  auto alone = Document::parse(root);
  fuzz::check(alone.ok() && alone->root().to_string() == root, "the root alone does not round-trip");
  return 0;
}
