// What every arcade game's constants class offers besides its names: the
// keys of a question record the games read, the array shuffle, and the
// folders of the game's own files in private storage (named by the game's
// prefix; nothing calls them yet) with the names of its word list file.
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"
#include "platform/storage/storage.h"

namespace lendora {

template <const char* Prefix>
class arcade_game_global {
 public:
  static inline const std::string OBJ_PROP_WORD = "word";
  static inline const std::string OBJ_PROP_VO = "vo";
  static inline const std::string OBJ_PROP_PIC = "pic";
  static inline const std::string OBJ_PROP_WORD_LIST = "word_list";
  static inline const std::string OBJ_PROP_NAME = "name";
  static inline const std::string OBJ_PROP_PHONICS = "phonics";

  static inline const std::string WORD_XML_FILENAME = "word.xml";
  static inline const std::string XML_LIST = "list";
  static inline const std::string XML_NODE = "node";
  static inline const std::string XML_ATTR_WORD = "word";

  static platform::ArrayRef shuffle_array(platform::ArrayRef array) {
    return arcade_game_frame::shuffle_array(std::move(array));
  }
  static std::string GetRootDir() { return platform::storage::private_root() + Prefix + "/"; }
  static std::string GetResDir(const std::string& id) { return GetRootDir() + id + "/"; }
  static std::string GetWordXMLDir(const std::string& id) { return GetResDir(id) + WORD_XML_FILENAME; }
  static std::string GetSoundFileDir(const std::string& id, const std::string& word) {
    return GetResDir(id) + word + ".mp3";
  }
};

}  // namespace lendora
