// XML documents: parse, look up, change and write.
//
// Handles share: a Node keeps its document alive, and copying a Document
// copies the handle, not the tree (clone() copies the tree). Attributes keep
// the order they were first set in; an absent attribute is told apart from
// an empty one. Text read from XML stays text.
//
// The writer's layout is fixed, because stored files are compared byte for
// byte: UTF-8 without a byte-order mark, an optional declaration line
// `<?xml version="1.0" encoding="utf-8"?>`, two spaces of indentation per
// level, an element without children as `<name/>`, an element holding only
// text on one line, mixed content (text beside elements) on one line as it
// stands so that no whitespace is added to it, and a final line feed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/result.h"

namespace pugi {
class xml_document;
class xml_node_struct;
}  // namespace pugi

namespace platform::xml {

class Document;

// An attribute condition: the attribute `name` has exactly the text `value`.
struct AttrIs {
  std::string name;
  std::string value;
};

enum class NodeKind { none, element, text, cdata, other };

class Node {
 public:
  Node() = default;

  bool valid() const { return node_ != nullptr; }
  explicit operator bool() const { return valid(); }
  NodeKind kind() const;
  bool is_element() const { return kind() == NodeKind::element; }
  // A text or CDATA node.
  bool is_text() const;

  // The element's name ("" for other nodes).
  std::string name() const;
  void set_name(std::string_view name);

  // Attributes, in order.
  std::optional<std::string> attribute(std::string_view name) const;
  // The attribute's text, "" when absent.
  std::string attr(std::string_view name) const;
  bool has_attribute(std::string_view name) const;
  // Changes an attribute in place, or appends it after the others.
  void set_attribute(std::string_view name, std::string_view value);
  bool remove_attribute(std::string_view name);
  std::vector<std::pair<std::string, std::string>> attributes() const;

  // The text of a text node; for an element, its own text children joined
  // (not those of its child elements).
  std::string text() const;
  // Every text below this node, in document order.
  std::string deep_text() const;
  // Replaces the element's text children by one text node (or none for "").
  void set_text(std::string_view text);
  void set_value(std::string_view text);  // a text node's own text

  Node parent() const;
  // Children of every kind, in order.
  std::vector<Node> children() const;
  // Child elements, all or by name.
  std::vector<Node> elements(std::string_view name = {}) const;
  Node child(std::string_view name) const;
  Node first_child() const;
  Node next_sibling() const;

  // Elements below this node at any depth in document order (never this
  // node), by name ("" for any), optionally with an attribute condition.
  std::vector<Node> descendants(std::string_view name, const std::optional<AttrIs>& where = {}) const;
  Node first_descendant(std::string_view name, const std::optional<AttrIs>& where = {}) const;

  Node append_element(std::string_view name);
  Node append_text(std::string_view text);
  Node append_cdata(std::string_view text);
  // Appends a deep copy of `other`, which may belong to any document.
  Node append_copy(const Node& other);
  // Moves `other` (with its subtree) to the end of this node's children;
  // from another document it is copied there and removed from its own.
  Node append_move(Node& other);
  bool remove_child(const Node& child);
  // Removes this node from its parent; the handle becomes empty.
  bool remove();

  // This node alone as XML text, in the writer's layout, without a
  // declaration and without the final line feed.
  std::string to_string() const;
  Document document() const;

  friend bool operator==(const Node& a, const Node& b) { return a.node_ == b.node_; }

 private:
  friend class Document;
  Node(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node_struct* node)
      : doc_(std::move(doc)), node_(node) {}

  std::shared_ptr<pugi::xml_document> doc_;
  pugi::xml_node_struct* node_ = nullptr;
};

class Document {
 public:
  // A new empty document.
  Document();

  // A parse failure names the problem and where it is. Only a well-formed
  // document is read: one root element, with nothing but whitespace,
  // comments, processing instructions, a leading declaration and a DOCTYPE
  // beside it; no NUL byte and no character reference to NUL, so no value
  // is ever cut short. The declaration and DOCTYPE are not kept.
  static Result<Document> parse(std::string_view text);
  static Result<Document> load_file(const std::filesystem::path& path);

  // The document element; empty when there is none.
  Node root() const;
  bool empty() const { return !root().valid(); }
  // Replaces the whole content by a new root element.
  Node set_root(std::string_view name);
  // Replaces the whole content by a deep copy of `element`.
  Node set_root_copy(const Node& element);
  Document clone() const;

  std::string write(bool declaration = false) const;
  // Writes the text whole, replacing the file safely (storage::write_file).
  Result<void> save(const std::filesystem::path& path, bool declaration = false) const;

  friend bool operator==(const Document& a, const Document& b) { return a.doc_ == b.doc_; }

 private:
  friend class Node;
  explicit Document(std::shared_ptr<pugi::xml_document> doc) : doc_(std::move(doc)) {}
  std::shared_ptr<pugi::xml_document> doc_;
};

// The declaration line the writer puts first, with its line feed.
inline constexpr std::string_view declaration_line = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Escapes text for use inside an element or an attribute value.
std::string escape(std::string_view text, bool attribute);

}  // namespace platform::xml
