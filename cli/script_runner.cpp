/*
 * Carries out a parsed script by passing its commands in order to the matching Session methods,
 * where an empty Outcome means success, and turns the first other Outcome into a failed
 * ScriptResult.
 */
#include "cli/script_runner.h"

#include "platform/core/trace.h"
#include "platform/storage/storage.h"

namespace cli {
namespace {

// Dereferences target without a test: parse_script() fills it for tap, press, move and drag, while
// release takes the optional as it is.
Outcome run_command(Session& s, const Command& c) {
  switch (c.op) {
    case Op::wait:
      s.wait(c.ms);
      return {};
    case Op::tap:
      return s.tap(*c.target);
    case Op::press:
      return s.press(*c.target);
    case Op::move:
      return s.move(*c.target);
    case Op::release:
      return s.release(c.target);
    case Op::drag:
      return s.drag(*c.target, c.to);
    case Op::swipe:
      return s.swipe(c.direction);
    case Op::type:
      return s.type(c.text);
    case Op::key:
      return s.key(c.text);
    case Op::tilt:
      return s.tilt(c.tilt.x, c.tilt.y);
    case Op::touches:
      return s.touches(c.touches);
    case Op::shot:
      return s.shot(c.text);
    case Op::expect:
      return s.check(c);
    case Op::trace:
      platform::trace(c.text);
      return {};
    case Op::say:
      return s.say(c.text);
  }
  return "unknown command";
}

}  // namespace

ScriptResult run_script(Session& session, const Script& script) {
  ScriptResult result;
  for (const auto& c : script.commands) {
    Outcome err = run_command(session, c);
    // Counted before the test, so the failing command is included: a failure on the third gives 3.
    ++result.lines_run;
    if (!err.empty()) {
      result.exit_status = 1;
      result.message = script.name + ":" + std::to_string(c.line) + ": " + c.source + " failed: " + err;
      return result;
    }
  }
  return result;
}

ScriptResult run_script_file(Session& session, const std::string& path) {
  auto text = platform::storage::read_file(path);
  if (!text) return ScriptResult{1, "cannot read the script " + path, 0};
  // The script is parsed whole before the session is touched, so a typo in the last line still
  // leaves lines_run at 0.
  ScriptParse parsed = parse_script(text.value(), path);
  if (!parsed.script) return ScriptResult{1, parsed.error, 0};
  return run_script(session, *parsed.script);
}

}  // namespace cli
