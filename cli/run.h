// One run of lendora from its command line: options, then a window or a
// headless run. Kept out of main() so that tests run it in-process.
#pragma once

#include <string>
#include <vector>

namespace cli {

// args excludes the program name; returns the exit status.
int run_lendora(const std::vector<std::string>& args);

}  // namespace cli
