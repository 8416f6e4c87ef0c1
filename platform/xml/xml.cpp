/*
 * Parses, searches, edits and writes XML on top of pugixml. A Document and the Node handles made
 * from it share one pugixml document through a shared_ptr, and a Node adds a raw pointer into that
 * tree. Parsing runs checks on the text, then the pugixml load, then checks on the tree, and a
 * failure comes back as an error with a code. Removing through a Node moves the subtree into a
 * hidden element at document level, so code that walks the document's children has to step over
 * it. Writing goes through recursive functions here that append to one string, not through
 * pugixml's own writer.
 */
#include "platform/xml/xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>

#include "platform/storage/storage.h"

namespace platform::xml {
namespace {

// Removed nodes are parked under a hidden element after the root instead of
// being freed, so that a handle to a removed node stays safe to use (and may
// be appended elsewhere again). The name cannot occur in a parsed document.
constexpr const char* kGrave = "\x01removed";

// The wrapper owns nothing and costs nothing: the struct lives in the document's memory, so a
// shared_ptr to the document must be held while it is used.
pugi::xml_node as_node(pugi::xml_node_struct* n) {
  return pugi::xml_node(n);
}

// A null handle has type node_null and gives false, so callers may pass the result of parent() or
// next_sibling() unchecked.
bool is_grave(pugi::xml_node n) {
  return n.type() == pugi::node_element && std::string_view(n.name()) == kGrave;
}

// Creates the hidden element on the first removal, so a document nothing was removed from has
// none.
pugi::xml_node grave_of(pugi::xml_document& doc) {
  for (auto c : doc.children())
    if (is_grave(c)) return c;
  return doc.append_child(kGrave);
}

// The move relinks the same node struct, so its address, and with it other handles to it, stays
// valid. The memory comes back when the document itself is freed. A null handle or a node without
// a parent is left alone.
void detach(pugi::xml_document& doc, pugi::xml_node n) {
  if (!n || !n.parent()) return;
  grave_of(doc).append_move(n);
}

bool is_text_kind(pugi::xml_node n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// A CDATA section ends at the first "]]>", so a value holding that sequence is split between its
// brackets and its ">". For a]]>b, pos is 1: the first section gets a]] and the second >b. Read
// back, these are two CDATA nodes side by side, which text() joins again.
void write_cdata(std::string& out, std::string_view v) {
  out += "<![CDATA[";
  size_t pos;
  while ((pos = v.find("]]>")) != std::string_view::npos) {
    out.append(v.substr(0, pos + 2));
    out += "]]><![CDATA[";
    v.remove_prefix(pos + 2);
  }
  out.append(v);
  out += "]]>";
}

// An empty string counts as whitespace too, so an empty text in a run does not decide the question
// for its neighbours.
bool is_space_only(std::string_view v) {
  return v.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The reader drops text that is only whitespace (the indentation between
// elements), so such a text is written with its first character as a
// reference: " " stays " " when read back, not "".
void write_text(std::string& out, std::string_view v, bool reference_first) {
  // Callers set reference_first only for whitespace, so the first character is one of four and the
  // last branch can take it to be a carriage return.
  if (reference_first && !v.empty()) {
    out += v[0] == ' ' ? "&#32;" : v[0] == '\t' ? "&#9;" : v[0] == '\n' ? "&#xA;" : "&#xD;";
    v.remove_prefix(1);
  }
  out += escape(v, false);
}

// Stops before the closing bracket, since the caller knows whether the tag ends as an empty
// element or goes on with content.
void write_open_tag(std::string& out, pugi::xml_node n) {
  out += '<';
  out += n.name();
  for (auto a : n.attributes()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    out += escape(a.value(), true);
    out += '"';
  }
}

void write_inline(std::string& out, pugi::xml_node n);

void write_children_inline(std::string& out, pugi::xml_node n) {
  // Texts side by side read back as one: whether a text is only whitespace
  // is decided for the whole run, and the run's first character is the one
  // written as a reference.
  bool reference_next = false;
  for (auto c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_pcdata) {
      write_inline(out, c);
      continue;
    }
    // Starts a run at a text whose previous sibling is no text; for the first child that sibling
    // is a null handle, which also differs. The scan stops at the first text with a visible
    // character. Example: " " followed by "a" needs no reference, while " " followed by a newline
    // gets one for the space and the newline stays as it is.
    if (c.previous_sibling().type() != pugi::node_pcdata) {
      reference_next = true;
      for (auto m = c; reference_next && m.type() == pugi::node_pcdata; m = m.next_sibling())
        reference_next = is_space_only(m.value());
    }
    write_text(out, c.value(), reference_next);
    // An empty text wrote nothing, so the reference is still owed by the next text of the run.
    if (*c.value()) reference_next = false;
  }
}

void write_inline(std::string& out, pugi::xml_node n) {
  switch (n.type()) {
    case pugi::node_element:
      write_open_tag(out, n);
      if (!n.first_child()) {
        out += "/>";
      } else {
        out += '>';
        // Children are written without added line breaks or indents, which in mixed content would
        // become part of the text.
        write_children_inline(out, n);
        out += "</";
        out += n.name();
        out += '>';
      }
      break;
    case pugi::node_pcdata:
      // Reached for a text written by itself, as by to_string() on a text node; texts inside an
      // element are judged by run in write_children_inline().
      write_text(out, n.value(), is_space_only(n.value()));
      break;
    case pugi::node_cdata:
      write_cdata(out, n.value());
      break;
    case pugi::node_comment:
      out += "<!--";
      out += n.value();
      out += "-->";
      break;
    case pugi::node_pi:
      out += "<?";
      out += n.name();
      if (*n.value()) {
        out += ' ';
        out += n.value();
      }
      out += "?>";
      break;
    default:
      break;
  }
}

void write_indented(std::string& out, pugi::xml_node n, int depth) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  if (n.type() != pugi::node_element) {
    write_inline(out, n);
    out += '\n';
    return;
  }
  bool any_text = false, any_other = false;
  // The conditional yields one of the two flags itself, and the assignment sets it. An element
  // without children leaves both false and takes the one-line path below.
  for (auto c : n.children()) (is_text_kind(c) ? any_text : any_other) = true;
  if (!any_other || any_text) {
    // Only text, or mixed content: on one line, as it stands.
    write_inline(out, n);
    out += '\n';
    return;
  }
  write_open_tag(out, n);
  out += ">\n";
  // Reached when no child is text, so the whitespace put between the children is of the kind the
  // reader drops.
  for (auto c : n.children()) write_indented(out, c, depth + 1);
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += "</";
  out += n.name();
  out += ">\n";
}

// Gathers text and CDATA in document order at any depth; the content of comments and processing
// instructions is left out.
void collect_text(pugi::xml_node n, std::string& out) {
  for (auto c : n.children()) {
    if (is_text_kind(c))
      out += c.value();
    else if (c.type() == pugi::node_element)
      collect_text(c, out);
  }
}

// An empty name matches any element. A missing attribute does not count as an empty one: a
// condition with the value "" fails on an element that lacks the attribute.
bool matches(pugi::xml_node n, std::string_view name, const std::optional<AttrIs>& where) {
  if (n.type() != pugi::node_element) return false;
  if (!name.empty() && name != n.name()) return false;
  if (!where) return true;
  auto a = n.attribute(where->name.c_str());
  return a && where->value == a.value();
}

// Visits a node before its children, so results come in document order; n itself is not tested.
void collect_descendants(pugi::xml_node n, std::string_view name, const std::optional<AttrIs>& where,
                         std::vector<pugi::xml_node>& out, bool first_only) {
  for (auto c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (matches(c, name, where)) {
      out.push_back(c);
      if (first_only) return;
    }
    collect_descendants(c, name, where, out, first_only);
    // Unwinds the recursion once a deeper call has found its match. This takes a non-empty out as
    // success, so a first_only search must start with an empty vector.
    if (first_only && !out.empty()) return;
  }
}

void line_and_column(std::string_view text, size_t offset, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// Where the text holds a character reference to no character (&#0;, or a
// number past U+10FFFF, which the parser would wrap): the parser would store
// it as a NUL and so cut the value there without a word. Comments, CDATA,
// processing instructions and the DOCTYPE hold no references and are
// skipped. Linear in the text.
std::optional<size_t> null_reference(std::string_view text) {
  // A section that is not closed runs to the end of the text, which ends the scan and leaves the
  // fault for the parser to report.
  auto skip_to = [&](size_t from, std::string_view end) {
    size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
  };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '<') {
      std::string_view rest = text.substr(i);
      if (rest.starts_with("<!--")) {
        i = skip_to(i + 4, "-->");
      } else if (rest.starts_with("<![CDATA[")) {
        i = skip_to(i + 9, "]]>");
      } else if (rest.starts_with("<?")) {
        i = skip_to(i + 2, "?>");
      } else if (rest.starts_with("<!")) {
        // A DOCTYPE, with an internal subset in brackets.
        int depth = 0;
        // A ">" within the brackets closes a declaration of the subset, not the DOCTYPE, hence the
        // depth count.
        for (++i; i < text.size(); ++i) {
          if (text[i] == '[') ++depth;
          if (text[i] == ']') --depth;
          if (text[i] == '>' && depth <= 0) break;
        }
        // Steps over the closing ">". If none was found, i ends one past the size, which the outer
        // loop's test also takes as the end.
        ++i;
      } else {
        // Passes just the "<" of an ordinary tag, so that references in its attribute values are
        // scanned like those in text.
        ++i;
      }
      continue;
    }
    if (c == '&' && i + 1 < text.size() && text[i + 1] == '#') {
      size_t at = i;
      i += 2;
      bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
      if (hex) ++i;
      uint64_t value = 0;
      size_t digits = 0;
      for (; i < text.size(); ++i, ++digits) {
        char d = text[i];
        int v = d >= '0' && d <= '9'          ? d - '0'
                : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                              : -1;
        if (v < 0) break;
        // The cap is one past the last code point, and a capped value stays capped whatever digits
        // follow. A long number therefore cannot overflow into a valid one: 4294967361, which
        // would be 65 in 32 bits, ends as 0x110000 and is refused.
        value = std::min<uint64_t>(value * (hex ? 16 : 10) + static_cast<uint64_t>(v), 0x110000);
      }
      // Without digits or the semicolon this is no complete reference and is left to the parser.
      // The scan goes on from the character that ended the digits, so a "<" or "&" there is still
      // looked at.
      if (digits > 0 && i < text.size() && text[i] == ';' && (value == 0 || value > 0x10FFFF)) return at;
      continue;
    }
    ++i;
  }
  return std::nullopt;
}

// Callers pass a pugixml status as the code, also for faults found before pugixml has seen the
// text.
Error parse_failure(std::string_view text, size_t offset, std::string_view what, int code) {
  size_t line, column;
  line_and_column(text, offset, line, column);
  return make_error("XML parse error: " + std::string(what) + " at line " + std::to_string(line) +
                        ", column " + std::to_string(column),
                    code);
}

// What may stand beside the root element: whitespace, comments, processing
// instructions, a declaration first and a DOCTYPE before the root. Anything
// else (a second root, text, CDATA) makes the document not well formed;
// the parser, read as a fragment, keeps those so that they can be seen.
std::optional<std::string> outside_root_fault(pugi::xml_document& doc) {
  bool seen_root = false;
  bool first = true;
  for (auto c : doc.children()) {
    switch (c.type()) {
      case pugi::node_element:
        if (seen_root) return "More than one root element";
        seen_root = true;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        return "Text outside the root element";
      case pugi::node_declaration:
        if (!first) return "XML declaration not at the start";
        break;
      case pugi::node_doctype:
        if (seen_root) return "DOCTYPE after the root element";
        break;
      default:
        break;
    }
    // Cleared after the first child of whatever kind, so a declaration after a DOCTYPE, the root
    // or another declaration is refused.
    first = false;
  }
  return std::nullopt;
}

}  // namespace

// Works byte by byte; the bytes of a multi-byte UTF-8 character match none of the cases and pass
// through unchanged.
std::string escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      // Escaped in text too, because "]]>" may not stand in character data.
      case '>':
        out += "&gt;";
        break;
      // Attribute values are written between double quotes, so the quote needs escaping there and
      // not in text.
      case '"':
        if (attribute)
          out += "&quot;";
        else
          out += ch;
        break;
      // Escaped so that they survive the reader's line-end and attribute
      // whitespace normalisation.
      case '\r':
        out += "&#xD;";
        break;
      case '\n':
        if (attribute)
          out += "&#xA;";
        else
          out += ch;
        break;
      case '\t':
        if (attribute)
          out += "&#x9;";
        else
          out += ch;
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// ---- Node ----

NodeKind Node::kind() const {
  if (!node_) return NodeKind::none;
  switch (as_node(node_).type()) {
    case pugi::node_element:
      return NodeKind::element;
    case pugi::node_pcdata:
      return NodeKind::text;
    case pugi::node_cdata:
      return NodeKind::cdata;
    default:
      return NodeKind::other;
  }
}

bool Node::is_text() const {
  auto k = kind();
  return k == NodeKind::text || k == NodeKind::cdata;
}

std::string Node::name() const {
  return is_element() ? as_node(node_).name() : std::string();
}

void Node::set_name(std::string_view name) {
  // pugixml takes NUL-terminated strings, which a string_view does not promise, hence the copy
  // here and in the other setters. A value with a NUL inside is cut at it.
  if (is_element()) as_node(node_).set_name(std::string(name).c_str());
}

// Keeps a missing attribute (nullopt) apart from an empty one; attr() gives "" for both.
std::optional<std::string> Node::attribute(std::string_view name) const {
  if (!is_element()) return std::nullopt;
  auto a = as_node(node_).attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::string Node::attr(std::string_view name) const {
  return attribute(name).value_or(std::string());
}

bool Node::has_attribute(std::string_view name) const {
  return attribute(name).has_value();
}

void Node::set_attribute(std::string_view name, std::string_view value) {
  if (!is_element()) return;
  auto n = as_node(node_);
  std::string key(name);
  auto a = n.attribute(key.c_str());
  // An existing attribute keeps its place and a new one goes last, so changing a value does not
  // reorder the written tag.
  if (!a) a = n.append_attribute(key.c_str());
  a.set_value(std::string(value).c_str());
}

bool Node::remove_attribute(std::string_view name) {
  if (!is_element()) return false;
  return as_node(node_).remove_attribute(std::string(name).c_str());
}

std::vector<std::pair<std::string, std::string>> Node::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!is_element()) return out;
  for (auto a : as_node(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

// Joins the node's own text and CDATA children without going into child elements. For an element
// holding the text a, a child element with the text x, and the text c, this gives "ac" and
// deep_text() gives "axc".
std::string Node::text() const {
  if (!node_) return {};
  auto n = as_node(node_);
  if (is_text_kind(n)) return n.value();
  std::string out;
  for (auto c : n.children())
    if (is_text_kind(c)) out += c.value();
  return out;
}

std::string Node::deep_text() const {
  if (!node_) return {};
  auto n = as_node(node_);
  if (is_text_kind(n)) return n.value();
  std::string out;
  collect_text(n, out);
  return out;
}

void Node::set_text(std::string_view text) {
  if (!is_element()) return;
  auto n = as_node(node_);
  // Collected before anything is detached, because a moved node's next sibling is no longer its
  // old neighbour and the loop would lose its way.
  std::vector<pugi::xml_node> old;
  for (auto c : n.children())
    if (is_text_kind(c)) old.push_back(c);
  for (auto c : old) detach(*doc_, c);
  // Child elements were left in place, so the new text comes after them. An empty text adds no
  // node.
  if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// Changes one text or CDATA node in place, so its position among its siblings is kept, unlike with
// set_text().
void Node::set_value(std::string_view text) {
  if (is_text()) as_node(node_).set_value(std::string(text).c_str());
}

// The document node and the hidden element are not shown, so a root and a removed node both report
// no parent. next_sibling() and remove() rely on this. A node below a removed one still has its
// parent.
Node Node::parent() const {
  if (!node_) return {};
  auto p = as_node(node_).parent();
  if (!p || p.type() == pugi::node_document || is_grave(p)) return {};
  return Node(doc_, p.internal_object());
}

std::vector<Node> Node::children() const {
  std::vector<Node> out;
  if (!node_) return out;
  for (auto c : as_node(node_).children())
    if (!is_grave(c)) out.push_back(Node(doc_, c.internal_object()));
  return out;
}

// An empty name gives all child elements; text and other kinds are left out.
std::vector<Node> Node::elements(std::string_view name) const {
  std::vector<Node> out;
  if (!node_) return out;
  for (auto c : as_node(node_).children())
    if (matches(c, name, std::nullopt) && !is_grave(c)) out.push_back(Node(doc_, c.internal_object()));
  return out;
}

Node Node::child(std::string_view name) const {
  if (!node_) return {};
  for (auto c : as_node(node_).children())
    if (matches(c, name, std::nullopt) && !is_grave(c)) return Node(doc_, c.internal_object());
  return {};
}

Node Node::first_child() const {
  if (!node_) return {};
  auto c = as_node(node_).first_child();
  return c && !is_grave(c) ? Node(doc_, c.internal_object()) : Node();
}

Node Node::next_sibling() const {
  // The siblings of a removed node are other removed nodes, and the parent test keeps a caller
  // from walking through them. The root has no parent here either and so reports no sibling.
  if (!node_ || !parent()) return {};
  auto c = as_node(node_).next_sibling();
  return c && !is_grave(c) ? Node(doc_, c.internal_object()) : Node();
}

std::vector<Node> Node::descendants(std::string_view name, const std::optional<AttrIs>& where) const {
  std::vector<Node> out;
  if (!node_) return out;
  std::vector<pugi::xml_node> found;
  collect_descendants(as_node(node_), name, where, found, false);
  // Each result takes its own share of the document, so it stays usable after this handle and the
  // Document are gone.
  for (auto n : found) out.push_back(Node(doc_, n.internal_object()));
  return out;
}

Node Node::first_descendant(std::string_view name, const std::optional<AttrIs>& where) const {
  if (!node_) return {};
  std::vector<pugi::xml_node> found;
  collect_descendants(as_node(node_), name, where, found, true);
  return found.empty() ? Node() : Node(doc_, found.front().internal_object());
}

Node Node::append_element(std::string_view name) {
  if (!is_element()) return {};
  auto c = as_node(node_).append_child(std::string(name).c_str());
  return c ? Node(doc_, c.internal_object()) : Node();
}

// Adds a separate node even beside another text or when the text is empty; neighbours are not
// merged in the tree.
Node Node::append_text(std::string_view text) {
  if (!is_element()) return {};
  auto c = as_node(node_).append_child(pugi::node_pcdata);
  c.set_value(std::string(text).c_str());
  return Node(doc_, c.internal_object());
}

Node Node::append_cdata(std::string_view text) {
  if (!is_element()) return {};
  auto c = as_node(node_).append_child(pugi::node_cdata);
  c.set_value(std::string(text).c_str());
  return Node(doc_, c.internal_object());
}

// Copies the whole subtree and leaves the original as it is; the source may belong to another
// document.
Node Node::append_copy(const Node& other) {
  if (!is_element() || !other.valid()) return {};
  auto c = as_node(node_).append_copy(as_node(other.node_));
  return c ? Node(doc_, c.internal_object()) : Node();
}

Node Node::append_move(Node& other) {
  if (!is_element() || !other.valid()) return {};
  // A node's memory belongs to its document, so it cannot be relinked into another one. The copy
  // is made first, so that a failed copy leaves the original in place. Handles to the original do
  // not follow to the copy.
  if (other.doc_ != doc_) {
    Node copy = append_copy(other);
    if (copy) other.remove();
    return copy;
  }
  // Within one document the node itself moves, so other stays valid and refers to it in its new
  // place. pugixml refuses to move a node into its own subtree, and the result is then an empty
  // Node.
  auto c = as_node(node_).append_move(as_node(other.node_));
  return c ? Node(doc_, c.internal_object()) : Node();
}

bool Node::remove_child(const Node& child) {
  if (!node_ || !child.valid() || child.doc_ != doc_) return false;
  // Accepts direct children only: a deeper descendant gives false and stays where it is.
  if (as_node(child.node_).parent() != as_node(node_)) return false;
  detach(*doc_, as_node(child.node_));
  return true;
}

// A root has no parent() and gives false; set_root() is the way to replace it. On success this
// handle is emptied, while other handles to the node still reach it where it is parked.
bool Node::remove() {
  Node p = parent();
  if (!p) return false;
  bool done = p.remove_child(*this);
  if (done) {
    doc_.reset();
    node_ = nullptr;
  }
  return done;
}

std::string Node::to_string() const {
  if (!node_) return {};
  std::string out;
  write_indented(out, as_node(node_), 0);
  // Drops the one line end that write_indented() puts last; those between nested elements stay.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Shares the document and does not copy it, so edits through the result show in this node. An
// empty handle gives a new, empty document.
Document Node::document() const {
  return doc_ ? Document(doc_) : Document();
}

// ---- Document ----

Document::Document() : doc_(std::make_shared<pugi::xml_document>()) {}

// The text is checked before the load for what would vanish from the tree unnoticed, and the tree
// afterwards for its structure. Declarations and DOCTYPEs are removed last, because
// outside_root_fault() needs them to judge their order.
Result<Document> Document::parse(std::string_view text) {
  // The parser treats a NUL as the end of the text: what follows would be
  // dropped without a word.
  if (auto nul = text.find('\0'); nul != std::string_view::npos)
    return parse_failure(text, nul, "NUL byte in the text", pugi::status_bad_pcdata);
  if (auto ref = null_reference(text))
    return parse_failure(text, *ref, "Character reference to no character", pugi::status_bad_pcdata);
  auto doc = std::make_shared<pugi::xml_document>();
  // parse_default does not include parse_comments or parse_pi, so comments and processing
  // instructions in the text do not reach the tree.
  const unsigned options =
      pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration | pugi::parse_doctype;
  auto r = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
  if (!r)
    return parse_failure(text, static_cast<size_t>(r.offset), r.description(), static_cast<int>(r.status));
  // With parse_fragment a text without an element loads successfully, so the missing root has to
  // be caught here.
  if (!doc->document_element())
    return make_error("XML parse error: No document element found", pugi::status_no_document_element);
  if (auto fault = outside_root_fault(*doc))
    return make_error("XML parse error: " + *fault, pugi::status_unrecognized_tag);
  // Declarations and DOCTYPEs are read but never kept: the writer puts its
  // own declaration first where asked.
  for (auto c = doc->first_child(); c;) {
    // Read before the removal, which frees c. Freeing is possible here because no Node has been
    // made from this document yet.
    auto next = c.next_sibling();
    if (c.type() == pugi::node_declaration || c.type() == pugi::node_doctype) doc->remove_child(c);
    c = next;
  }
  return Document(doc);
}

// A read error is returned as it came; a parse error gets the path in front of its text and keeps
// its code.
Result<Document> Document::load_file(const std::filesystem::path& path) {
  auto bytes = storage::read_file(path);
  if (!bytes) return bytes.error();
  auto doc = parse(*bytes);
  if (!doc) return make_error(path.string() + ": " + doc.error().text, doc.error().code);
  return doc;
}

Node Document::root() const {
  // The hidden element is an element too and would pass for the root once the real one is missing.
  for (auto c : doc_->children())
    if (c.type() == pugi::node_element && !is_grave(c)) return Node(doc_, c.internal_object());
  return {};
}

Node Document::set_root(std::string_view name) {
  std::vector<pugi::xml_node> old;
  for (auto c : doc_->children())
    if (!is_grave(c)) old.push_back(c);
  for (auto c : old) {
    // Nodes may still point into the old root, so it is parked; the other kinds at this level,
    // which root() does not hand out, are freed at once.
    if (c.type() == pugi::node_element)
      detach(*doc_, c);
    else
      doc_->remove_child(c);
  }
  auto n = doc_->prepend_child(std::string(name).c_str());
  return Node(doc_, n.internal_object());
}

Node Document::set_root_copy(const Node& element) {
  if (!element.is_element()) return {};
  // Copy first: the element may belong to this very document.
  auto tmp = std::make_shared<pugi::xml_document>();
  tmp->append_copy(as_node(element.node_));
  // If element belongs to this document, it is parked here together with the old root, and its
  // handle stays usable.
  Node root = set_root(element.name());
  auto src = tmp->first_child();
  auto dst = as_node(root.node_);
  // set_root() made an element with just the name, so attributes and children are brought over
  // from the temporary copy one by one.
  for (auto a : src.attributes()) dst.append_attribute(a.name()).set_value(a.value());
  for (auto c : src.children()) dst.append_copy(c);
  return root;
}

// Copies the tree without the parked nodes, so the clone does not carry their memory. Existing
// handles keep pointing into the original.
Document Document::clone() const {
  auto doc = std::make_shared<pugi::xml_document>();
  for (auto c : doc_->children())
    if (!is_grave(c)) doc->append_copy(c);
  return Document(doc);
}

// Each node at document level ends with a line end. A document without a root gives just the
// declaration line, or an empty string.
std::string Document::write(bool declaration) const {
  std::string out;
  if (declaration) out += declaration_line;
  for (auto c : doc_->children()) {
    if (is_grave(c) || c.type() == pugi::node_declaration || c.type() == pugi::node_doctype) continue;
    write_indented(out, c, 0);
  }
  return out;
}

Result<void> Document::save(const std::filesystem::path& path, bool declaration) const {
  // The whole text is built in memory before the file is written, and a storage error goes back to
  // the caller.
  return storage::write_file(path, write(declaration));
}

}  // namespace platform::xml
