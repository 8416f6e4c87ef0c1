// The lendora executable: reads the command line and hands over to the run.
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return cli::run_lendora(args);
}
