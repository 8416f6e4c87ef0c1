// What every arcade game's constants class offers besides its names: the
// array shuffle, and the folders of the game's own files in private storage
// (named by the game's prefix; nothing calls them yet).
#pragma once

#include <string>

#include "app/play_package/preschool/arcade_game_frame/arcade_game_frame.h"
#include "platform/storage/storage.h"

namespace lendora {

template <const char* Prefix>
class arcade_game_global {
 public:
  static platform::ArrayRef shuffle_array(platform::ArrayRef array) {
    return arcade_game_frame::shuffle_array(std::move(array));
  }
  static std::string GetRootDir() { return platform::storage::private_root() + Prefix + "/"; }
  static std::string GetResDir(const std::string& id) { return GetRootDir() + id + "/"; }
  static std::string GetWordXMLDir(const std::string& id) { return GetResDir(id) + "word.xml"; }
  static std::string GetSoundFileDir(const std::string& id, const std::string& word) {
    return GetResDir(id) + word + ".mp3";
  }
};

}  // namespace lendora
