// The word card: one word of a picture book over the dimmed page, its
// bracketed part (a tense) in a field of its own, the word's picture or a
// meaning, and the word spoken at once. The reader opens it on a word tap
// and removes it from the card's red cross.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/screen.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"

namespace platform {
class Sound;
}

namespace lendora {

class dictionary_page_class : public Screen {
 public:
  dictionary_page_class(std::string word, std::shared_ptr<platform::Sound> sound,
                        std::shared_ptr<platform::BitmapData> picture, std::string mode,
                        std::optional<std::string> meaning = std::nullopt);

  // What the two text fields show for a word: the word field's text, and
  // the tense field's (none: the field is hidden).
  struct Texts {
    std::string word;
    std::optional<std::string> tense;
  };
  static Texts texts_of(std::string_view word);

  std::string word_var;
  std::shared_ptr<platform::Sound> sound_var;
  std::shared_ptr<platform::BitmapData> picture_var;
  std::string mode_var;
  std::optional<std::string> meaning_var;
  std::shared_ptr<platform::Clip> box_var;

 protected:
  void build() override;
  void teardown() override;

 private:
  void play_word();
  std::shared_ptr<platform::Bitmap> picture_on_panel_;
};

}  // namespace lendora
