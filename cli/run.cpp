#include "cli/run.h"

#include <cstdio>

#include "cli/options.h"

namespace cli {

int run_lendora(const std::vector<std::string>& args) {
  auto env = process_env();
  ParsedOptions parsed = parse_options(args, env);
  if (!parsed.settings) {
    std::fprintf(stderr, "lendora: %s\n", parsed.error.c_str());
    return 2;
  }
  const Settings& s = *parsed.settings;
  if (s.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "lendora: nothing to run yet\n");
  return 1;
}

}  // namespace cli
