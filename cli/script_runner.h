// Runs a parsed script against a session, line by line, stopping at the
// first line that fails.
#pragma once

#include <string>

#include "cli/script.h"
#include "cli/session.h"

namespace cli {

struct ScriptResult {
  int exit_status = 0;  // 0: every line ran and every check held; 1: a line failed
  std::string message;  // "FILE:LINE: LINE TEXT failed: reason" when one did
  int lines_run = 0;
};

ScriptResult run_script(Session& session, const Script& script);
// Reads, parses and runs a script file; a file that cannot be read or parsed
// fails the same way as a failed line.
ScriptResult run_script_file(Session& session, const std::string& path);

}  // namespace cli
