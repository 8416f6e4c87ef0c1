/*
 * Joins fixed names under the install folder that build_paths.h supplies, without checking that
 * the folder or files exist there.
 */
#include "platform/speech/speech_install.h"

#include "build_paths.h"

namespace platform {

std::filesystem::path build_install_dir() {
  return build_paths::install;
}

std::filesystem::path installed_acoustic_model_dir() {
  return build_install_dir() / "SR" / "AMFiles";
}

std::filesystem::path installed_main_dict() {
  return build_install_dir() / "SR" / "main.dict";
}

}  // namespace platform
