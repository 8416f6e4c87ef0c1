// Where this build keeps the speech data installed with the application:
// the acoustic model (SR/AMFiles) and the shared dictionary (SR/main.dict),
// copied from Debian's pocketsphinx-en-us at build time.
#pragma once

#include <filesystem>

namespace platform {

// The install folder this build made.
std::filesystem::path build_install_dir();
std::filesystem::path installed_acoustic_model_dir();
std::filesystem::path installed_main_dict();

}  // namespace platform
