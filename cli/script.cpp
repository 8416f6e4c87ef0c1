/*
 * Turns script text into a list of commands, or into one error that names the line. parse_script()
 * cuts the text into lines, trims them, splits them into words and fills a Command according to
 * the first word; the first bad line ends the parse and no script is returned. Object paths go
 * through parse_object_path(), which reads them step by step. The helpers signal failure by a
 * false, zero or empty result, and parse_script() turns that into the error.
 */
#include "cli/script.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

// The result is a view into s, so it lives no longer than the text behind it. '\r' counts as
// blank, which lets files with CRLF line ends parse.
std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The whole word must be the number: "12px" fails because end stops at 'p'. std::from_chars also
// accepts "inf" and "nan", which isfinite turns away. out may have been written even when the
// answer is false.
bool parse_number(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// "-1" parses but is refused by the last test; a value too large for int fails through ec.
bool parse_count(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool is_number(std::string_view text) {
  double d;
  return parse_number(text, d);
}

// Reads one step; "name", "name[n]", "@Class", "@Class[n]", "#n".
bool parse_step(std::string_view text, PathStep& step, std::string& why) {
  if (text.empty()) {
    why = "an empty step";
    return false;
  }
  if (text[0] == '#') {
    step.kind = PathStep::Kind::index;
    if (!parse_count(text.substr(1), step.nth)) {
      why = "'" + std::string(text) + "' is not #POSITION";
      return false;
    }
    return true;
  }
  step.kind = PathStep::Kind::name;
  if (text[0] == '@') {
    step.kind = PathStep::Kind::class_name;
    text.remove_prefix(1);
  }
  step.nth = 0;
  // For "card[2]" open is 4 and the count is read from 7 - 4 - 2 = 1 character, giving nth = 2 and
  // the name "card". "card[]" leaves nothing to read and fails.
  if (!text.empty() && text.back() == ']') {
    size_t open = text.rfind('[');
    if (open == std::string_view::npos ||
        !parse_count(text.substr(open + 1, text.size() - open - 2), step.nth)) {
      why = "'" + std::string(text) + "' has a bad [index]";
      return false;
    }
    text = text.substr(0, open);
  }
  if (text.empty()) {
    why = "a step without a name";
    return false;
  }
  // Catches brackets that the block above left behind, as in "a[1][2]" or "a[2".
  if (text.find_first_of("[]") != std::string_view::npos) {
    why = "'" + std::string(text) + "' has a bad [index]";
    return false;
  }
  step.text = std::string(text);
  return true;
}

// Reads the arguments of one line and puts the script's name and line number before its errors.
// Words left over after an argument are not its concern: the caller checks the count.
class LineParser {
 public:
  LineParser(std::string_view name, int line) : name_(name), line_(line) {}

  std::string error(const std::string& why) const { return name_ + ":" + std::to_string(line_) + ": " + why; }

  bool path(const std::string& word, std::optional<ObjectPath>& out, std::string& err) const {
    auto parsed = parse_object_path(word);
    if (!parsed) {
      err = error("bad object path '" + word + "': " + parsed.error().text);
      return false;
    }
    out = std::move(parsed).value();
    return true;
  }

  bool point(const std::vector<std::string>& w, size_t at, Point& p, std::string& err) const {
    if (at + 1 >= w.size() || !parse_number(w[at], p.x) || !parse_number(w[at + 1], p.y)) {
      err = error("expected two numbers X Y");
      return false;
    }
    return true;
  }

  // PATH, or X Y; returns how many words it used (0 on error).
  size_t target(const std::vector<std::string>& w, size_t at, Target& t, std::string& err) const {
    if (at >= w.size()) {
      err = error("expected an object path or X Y");
      return 0;
    }
    // A leading number decides for X Y, so an object named "12" has to be written "/12", which is
    // not a number and loses its slash in parse_object_path().
    if (is_number(w[at])) return point(w, at, t.point, err) ? 2 : 0;
    return path(w[at], t.path, err) ? 1 : 0;
  }

 private:
  std::string name_;
  int line_;
};

// The rest of the line after the command word, unquoted when it is one
// quoted word; for "type" and "trace", whose text may hold spaces.
std::optional<std::string> rest_text(std::string_view line, std::string_view command) {
  // Works on the line and not on the split words, so that runs of spaces inside the text survive.
  // Quotes come off only when the text starts with one: hello "you" keeps them, and "a" b is
  // refused as two words.
  std::string_view rest = trim(line.substr(command.size()));
  if (!rest.empty() && rest.front() == '"') {
    auto words = split_words(rest);
    if (!words || words->size() != 1) return std::nullopt;
    return (*words)[0];
  }
  return std::string(rest);
}

}  // namespace

// An empty text or a lone "/" gives no steps, which stands for the stage. "a//b" fails with an
// empty step.
platform::Result<ObjectPath> parse_object_path(std::string_view text) {
  ObjectPath p;
  p.text = std::string(text);
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  std::string why;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    PathStep step;
    if (!parse_step(rest.substr(0, slash), step, why)) return platform::make_error(why);
    p.steps.push_back(std::move(step));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
    // Without this test the loop would end on the empty rest and take "a/" for "a".
    if (rest.empty()) return platform::make_error("a path ends in '/'");
  }
  return p;
}

// A quote opens a quoted word only at the word's start; in a"b it is an ordinary character. The
// closing quote ends the word at once, so "a"b gives two words, and "" gives an empty one.
std::optional<std::vector<std::string>> split_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          word += e == 'n' ? '\n' : e;
        } else {
          word += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

ScriptParse parse_script(std::string_view text, std::string_view name) {
  Script script;
  script.name = std::string(name);
  int line_no = 0;
  size_t pos = 0;
  // pos may equal the size, which reads the empty line after a final newline; the last line sets
  // pos one past the size and so ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    std::string_view line = trim(raw);
    // A '#' starts a comment only as the first character of the trimmed line; in "wait 5 # x" it
    // is a further word, and the line is refused.
    if (line.empty() || line.front() == '#') continue;

    LineParser lp(name, line_no);
    std::string err;
    auto fail = [&](const std::string& why) { return ScriptParse{std::nullopt, lp.error(why)}; };
    auto words_opt = split_words(line);
    if (!words_opt) return fail("a quote is not closed");
    const auto& w = *words_opt;
    const std::string& word = w[0];

    Command c;
    c.line = line_no;
    c.source = std::string(line);
    auto exact = [&](size_t n) { return w.size() == n; };

    if (word == "wait") {
      c.op = Op::wait;
      if (!exact(2) || !parse_number(w[1], c.ms) || c.ms < 0)
        return fail("wait takes milliseconds: wait 500");
    } else if (word == "tap" || word == "press" || word == "move" || word == "release") {
      c.op = word == "tap" ? Op::tap : word == "press" ? Op::press : word == "move" ? Op::move : Op::release;
      if (c.op == Op::release && exact(1)) {
        // where the pointer is
      } else {
        Target t;
        size_t used = lp.target(w, 1, t, err);
        if (!used) return ScriptParse{std::nullopt, err};
        if (w.size() != 1 + used) return fail(word + " takes one object path or X Y");
        c.target = std::move(t);
      }
    } else if (word == "drag") {
      c.op = Op::drag;
      Target t;
      size_t used = lp.target(w, 1, t, err);
      if (!used) return ScriptParse{std::nullopt, err};
      // "drag menu to 300 200" has used = 1 and five words, with "to" at index 2; from a point,
      // used is 2 and everything moves up by one. The size test comes first and keeps the index in
      // range.
      if (w.size() != 1 + used + 3 || w[1 + used] != "to") return fail("drag takes PATH (or X Y) to X Y");
      if (!lp.point(w, 2 + used, c.to, err)) return ScriptParse{std::nullopt, err};
      c.target = std::move(t);
    } else if (word == "swipe") {
      c.op = Op::swipe;
      if (!exact(2)) return fail("swipe takes left, right, up or down");
      if (w[1] == "left")
        c.direction = SwipeDirection::left;
      else if (w[1] == "right")
        c.direction = SwipeDirection::right;
      else if (w[1] == "up")
        c.direction = SwipeDirection::up;
      else if (w[1] == "down")
        c.direction = SwipeDirection::down;
      else
        return fail("swipe takes left, right, up or down, not '" + w[1] + "'");
    } else if (word == "type" || word == "trace") {
      c.op = word == "type" ? Op::type : Op::trace;
      auto t = rest_text(line, word);
      if (!t) return fail(word + " takes text, or one \"quoted text\"");
      if (t->empty()) return fail(word + " needs text");
      c.text = *t;
    } else if (word == "key" || word == "shot" || word == "say") {
      c.op = word == "key" ? Op::key : word == "shot" ? Op::shot : Op::say;
      if (!exact(2) || w[1].empty()) return fail(word + " takes one word");
      if (c.op == Op::shot && w[1].find('/') != std::string::npos)
        return fail("a shot name is a file name without folders");
      c.text = w[1];
    } else if (word == "tilt") {
      c.op = Op::tilt;
      if (!exact(3) || !lp.point(w, 1, c.tilt, err)) return fail("tilt takes X Y in g: tilt 0.5 0");
    } else if (word == "touches") {
      c.op = Op::touches;
      int n = 0;
      if (w.size() < 5 || !parse_count(w[1], n) || n < 1 || w[2] != "at")
        return fail("touches takes N at X Y [X Y ...]");
      // Three words precede the coordinates: "touches 3 at 10 10" has five words and so one pair.
      size_t pairs = (w.size() - 3) / 2;
      if ((w.size() - 3) % 2 != 0 || (pairs != 1 && pairs != static_cast<size_t>(n)))
        return fail("touches N at takes one point or N points");
      for (size_t i = 3; i < w.size(); i += 2) {
        Point p;
        if (!lp.point(w, i, p, err)) return ScriptParse{std::nullopt, err};
        c.touches.push_back(p);
      }
      // One point for N fingers: the fingers stand side by side around it.
      if (pairs == 1 && n > 1) {
        // Copied before clear() destroys the element. With centre.x = 100, three fingers stand at
        // 40, 100 and 160, two at 70 and 130.
        Point centre = c.touches[0];
        c.touches.clear();
        for (int i = 0; i < n; ++i) c.touches.push_back({centre.x + (i - (n - 1) / 2.0) * 60, centre.y});
      }
    } else if (word == "expect") {
      c.op = Op::expect;
      if (w.size() < 2) return fail("expect takes an object path");
      if (!lp.path(w[1], c.path, err)) return ScriptParse{std::nullopt, err};
      // Checks may come in any order, and a repeated one overwrites the earlier. A "frame" or
      // "text" at the end of the line has no value and falls through to the error.
      for (size_t i = 2; i < w.size(); ++i) {
        const std::string& k = w[i];
        if (k == "visible" || k == "hidden") {
          c.visible = k == "visible";
        } else if (k == "absent") {
          c.absent = true;
        } else if ((k == "frame" || k == "text") && i + 1 < w.size()) {
          (k == "frame" ? c.frame : c.expected_text) = w[++i];
        } else {
          return fail("expect takes PATH [frame LABEL] [visible|hidden] [text \"...\"] or PATH absent; '" +
                      k + "' is not one of them");
        }
      }
      if (c.absent && (c.frame || c.visible || c.expected_text))
        return fail("an object expected absent has nothing else to check");
    } else {
      return fail("unknown command '" + word + "'");
    }
    script.commands.push_back(std::move(c));
  }
  return ScriptParse{std::move(script), {}};
}

}  // namespace cli
