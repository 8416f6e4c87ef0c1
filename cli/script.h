// The plain-text script of a headless run: one command a line, '#' starts a
// comment. Parsing is separate from running so that a script with a typo is
// refused before anything has happened. docs/scripts.md is the reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace cli {

// One step of an object path: a child name ("menu"), the n-th child of that
// name ("card[2]"), the first child of a class ("@zov_ui.book_icon", or
// "@book_icon[1]" for the second), or a child by position ("#0").
struct PathStep {
  enum class Kind { name, class_name, index };
  Kind kind = Kind::name;
  std::string text;  // name or class name
  int nth = 0;       // which match, from 0; the position for Kind::index
  bool operator==(const PathStep&) const = default;
};

struct ObjectPath {
  std::vector<PathStep> steps;  // from the stage; empty: the stage itself
  std::string text;             // as written, for messages
};

// Parses "a/b[1]/@Cls/#2"; a leading "/" is allowed. Fails with the reason
// when malformed.
platform::Result<ObjectPath> parse_object_path(std::string_view text);

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// Where pointer input goes: an object (its centre) or a stage point.
struct Target {
  std::optional<ObjectPath> path;
  Point point;
};

enum class Op {
  wait,
  tap,
  press,
  move,
  release,
  drag,
  swipe,
  type,
  key,
  tilt,
  touches,
  shot,
  expect,
  trace,
  say
};
enum class SwipeDirection { left, right, up, down };

struct Command {
  Op op = Op::wait;
  int line = 0;        // 1-based line in the script
  std::string source;  // the line as written, trimmed

  double ms = 0;                 // wait
  std::optional<Target> target;  // tap, press, move, release (absent: where the pointer is), drag from
  Point to;                      // drag destination
  SwipeDirection direction = SwipeDirection::left;
  std::string text;            // type, key, shot, trace, say
  Point tilt;                  // tilt, in g
  std::vector<Point> touches;  // touches

  // expect: the object exists, and optionally more.
  std::optional<ObjectPath> path;
  bool absent = false;                       // "expect PATH absent": there is no such object
  std::optional<std::string> frame;          // a label, or a frame number as text
  std::optional<bool> visible;               // visible (on screen along the whole chain) or hidden
  std::optional<std::string> expected_text;  // a text field's text
};

struct Script {
  std::string name;  // the file name, for messages
  std::vector<Command> commands;
};

struct ScriptParse {
  std::optional<Script> script;
  std::string error;  // "NAME:LINE: reason" when the script is refused
};

ScriptParse parse_script(std::string_view text, std::string_view name);

// Splits a line into words; "double quoted" words may hold spaces and the
// escapes \" \\ \n. Empty optional when a quote is left open.
std::optional<std::vector<std::string>> split_words(std::string_view line);

}  // namespace cli
