#include "platform/speech/speech_install.h"

#include <cstdlib>

#ifndef LENDORA_BUILD_INSTALL_DIR
#define LENDORA_BUILD_INSTALL_DIR "install"
#endif

namespace platform {

std::filesystem::path build_install_dir() {
  if (const char* env = std::getenv("LENDORA_INSTALL_DIR"); env && *env) return env;
  return LENDORA_BUILD_INSTALL_DIR;
}

std::filesystem::path installed_acoustic_model_dir() {
  return build_install_dir() / "SR" / "AMFiles";
}

std::filesystem::path installed_main_dict() {
  return build_install_dir() / "SR" / "main.dict";
}

}  // namespace platform
