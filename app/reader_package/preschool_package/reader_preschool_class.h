// The picture-book reader of a "k" book: the pages are the frames of one
// clip from the pack (reader_clip/), turned by swipes; each page but the
// last plays its narration, words on a page open a word card, and every
// arrival at the last page reports the book as read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/screen.h"
#include "app/reader_package/reader_pages.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/xml/xml.h"

namespace platform {
class Sound;
namespace media {
class LoadQueue;
}
}  // namespace platform

namespace lendora {

class dictionary_page_class;

class reader_preschool_class : public Screen {
 public:
  reader_preschool_class();
  ~reader_preschool_class() override;

  // Removes the open word card, if any (the card's red cross).
  void delete_dictionary_function();

  struct Word {
    std::string text;
    std::shared_ptr<platform::Sound> sound;
    std::shared_ptr<platform::BitmapData> picture;
  };

  int book_pack_index_var = 0;
  std::optional<platform::xml::Document> xml_data_var;
  int current_page_number_var = 1;
  std::vector<Word> dictionary_package_array_var;
  std::vector<std::shared_ptr<platform::Sound>> page_vo_array_var;
  std::shared_ptr<dictionary_page_class> dictionary_var;
  std::shared_ptr<platform::Clip> reader_clip_var;
  std::shared_ptr<platform::DisplayObject> bg_var, btn_back_var, btn_speaker_var, sw_var;

  // The pack's page-clip class: "reader_clip_k_" + level + "_" + unit.
  static std::string page_class_name(std::string_view level, std::string_view unit);
  // The loading queue's connection limit for a word count: half, cut.
  static int connection_limit(int words) { return words / 2; }

 protected:
  void build() override;
  void teardown() override;

 private:
  void init_this_function();
  void pack_dictionary_package_function();
  void setup_words_function();
  void book_status_function(int direction);
  void on_click_function(const platform::DisplayObject& target);
  void see_words_function(const platform::DisplayObject& button);
  void remove_this_function();

  void play_narration();
  int pages() const { return reader_clip_var ? reader_clip_var->total_frames() : 0; }

  std::string url_;  // the pack folder
  std::shared_ptr<platform::media::LoadQueue> queue_;
  reader_pages::PackLibrary page_library_{"reader: "};  // joined to the class space while the reader lives
};

}  // namespace lendora
