/*
 * Checks the XML document class in three directions: the exact bytes it writes, the texts it
 * accepts or refuses, and how node handles behave during lookup and editing. Most tests parse a
 * literal or build a tree, change it through Node handles and compare doc.write() with the
 * expected text. Many then read that output again, because whatever is written must come back with
 * the same content. The last test takes the same path through files on disk.
 */
#include "platform/xml/xml.h"

#include <gtest/gtest.h>

#include "platform/storage/storage.h"

using namespace platform;
using platform::xml::AttrIs;
using platform::xml::Document;
using platform::xml::Node;

namespace {

Document parsed(std::string_view text) {
  auto r = Document::parse(text);
  EXPECT_TRUE(r) << r.error_text();
  // A failed parse is reported above and gives an empty document, so the calling test goes on
  // without touching a result that is not there.
  return r ? *r : Document();
}

// The user-record layout: attributes in the order set, empty elements,
// two-space indentation, no declaration, no byte-order mark.
TEST(XmlWriter, GoldenBytesOfABuiltDocument) {
  Document doc;
  Node root = doc.set_root("lendora");
  Node user = root.append_element("userData");
  user.set_attribute("userid", "");
  user.set_attribute("studentid", "42");
  user.set_attribute("name", "Zoë & \"Ann\" <x>");
  Node app = root.append_element("appData");
  app.set_attribute("version", "1.2");
  app.append_element("update").set_attribute("force", "0");
  Node urls = root.append_element("urlData");
  urls.append_element("menu").set_text("a < b & c");
  urls.append_element("media_add");
  // Setting an existing attribute keeps its place.
  user.set_attribute("userid", "kid1");

  const std::string expected =
      "<lendora>\n"
      "  <userData userid=\"kid1\" studentid=\"42\" name=\"Zoë &amp; &quot;Ann&quot; &lt;x&gt;\"/>\n"
      "  <appData version=\"1.2\">\n"
      "    <update force=\"0\"/>\n"
      "  </appData>\n"
      "  <urlData>\n"
      "    <menu>a &lt; b &amp; c</menu>\n"
      "    <media_add/>\n"
      "  </urlData>\n"
      "</lendora>\n";
  EXPECT_EQ(expected, doc.write());
  EXPECT_EQ(std::string(xml::declaration_line) + expected, doc.write(true));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", xml::declaration_line);

  // Reading the text back and writing it again gives the same bytes.
  EXPECT_EQ(expected, parsed(expected).write());
}

TEST(XmlWriter, ReadDocumentDropsItsDeclarationAndBom) {
  // The three leading bytes are the UTF-8 byte-order mark. Neither it nor the declaration is kept
  // in the tree, so write() without its flag leaves both out.
  Document doc = parsed("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a><b x=\"1\"/></a>");
  EXPECT_EQ("<a>\n  <b x=\"1\"/>\n</a>\n", doc.write());
}

TEST(XmlWriter, MixedContentAndCdataStayAsTheyStand) {
  // The sequence ]]> would end a CDATA section, so the text is split over two sections, and text()
  // joins them again.
  Document doc = parsed("<r><p>Hello <b>big</b> world</p><c><![CDATA[x < y ]]]]><![CDATA[> z]]></c></r>");
  // The node's own text only: "Hello " and " world" meet without the <b> between them, hence two
  // spaces.
  EXPECT_EQ("Hello  world", doc.root().child("p").text());
  EXPECT_EQ("Hello big world", doc.root().child("p").deep_text());
  EXPECT_EQ("x < y ]]> z", doc.root().child("c").text());
  // Elements around text get no line breaks or indentation, since those would become part of the
  // text.
  EXPECT_EQ(
      "<r>\n"
      "  <p>Hello <b>big</b> world</p>\n"
      "  <c><![CDATA[x < y ]]]]><![CDATA[> z]]></c>\n"
      "</r>\n",
      doc.write());
  auto again = parsed(doc.write());
  EXPECT_EQ("x < y ]]> z", again.root().child("c").text());
}

// Text that is only whitespace would be dropped by the reader as
// indentation: it is written so that it reads back as it stood.
TEST(XmlWriter, WhitespaceTextReadsBackAsItStood) {
  Document doc;
  Node root = doc.set_root("r");
  root.append_element("space").set_text(" ");
  root.append_element("lines").set_text("\n\t");
  Node mixed = root.append_element("mixed");
  mixed.append_element("b");
  mixed.append_text(" ");
  mixed.append_element("i");
  auto back = parsed(doc.write());
  EXPECT_EQ(" ", back.root().child("space").text());
  EXPECT_EQ("\n\t", back.root().child("lines").text());
  // Here the space stands between two elements, just where indentation would be expected, and it
  // still has to survive.
  EXPECT_EQ(" ", back.root().child("mixed").text());
  EXPECT_EQ(doc.write(), back.write());
  // Texts side by side read back as one run, decided as a whole.
  Document runs;
  runs.set_root("a").append_text("x");
  // Alone this newline would count as whitespace-only text. Next to "x" it belongs to a run with
  // content, so it is written plainly.
  runs.root().append_text("\n");
  EXPECT_EQ("<a>x\n</a>\n", runs.write());
  EXPECT_EQ("x\n", parsed(runs.write()).root().text());
}

TEST(XmlWriter, AttributeWhitespaceRoundTrips) {
  Document doc;
  // An XML reader turns literal line breaks and tabs in attribute values into spaces, so the
  // writer has to use character references for them.
  doc.set_root("a").set_attribute("v", "line1\nline2\tx\r");
  auto back = parsed(doc.write());
  EXPECT_EQ("line1\nline2\tx\r", back.root().attr("v"));
}

TEST(XmlParse, BadTextIsAnErrorWithItsPlace) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Each text is paired with a piece of the message it must give. Among the number cases,
  // 4294967296 is 2^32, which would wrap to 0 in 32 bits, and x110000 is one past the last Unicode
  // code point. The last row also checks that lines are counted up to the bad reference.
  const Case cases[] = {
      {"<a><b></a>", "line 1"},
      {"<lendora>\n  <userData x=\"1\"/>\n  <appData", "line 3"},  // a file cut in the middle
      {"", "No document element"},
      {"just text", "No document element"},
      {"<a x=\"1></a>", "XML parse error"},
      {"INVALIDUSER", "No document element"},
      // Only one well-formed document: nothing is dropped or cut silently.
      {"<lendora/><lendora/>", "More than one root element"},
      {"<html><body>maintenance</body></html>\n<lendora><studentID>1</studentID></lendora>",
       "More than one root element"},
      {"<lendora/>trailing", "Text outside the root element"},
      {"OK<lendora/>", "Text outside the root element"},
      {"<a/><![CDATA[x]]>", "Text outside the root element"},
      {"<a/>&#32;", "Text outside the root element"},
      {"<a/><!DOCTYPE a>", "DOCTYPE after the root"},
      {"<a/><?xml version=\"1.0\"?>", "declaration not at the start"},
      {"<a>x&#0;y</a>", "Character reference to no character"},
      {"<a v=\"&#x000;\"/>", "Character reference to no character"},
      {"<a>&#4294967296;</a>", "Character reference to no character"},
      {"<a>\n\n&#x110000;</a>", "line 3"},
  };
  for (const auto& c : cases) {
    auto r = Document::parse(c.text);
    ASSERT_FALSE(r) << c.text;
    // Looks for the fragment only, so the wording around it may change freely.
    EXPECT_NE(std::string::npos, r.error().text.find(c.fragment)) << c.text << " -> " << r.error().text;
  }
}

TEST(XmlParse, NulByteIsRefusedNotCut) {
  // The explicit length keeps the NUL and what follows it in the string. The part before the NUL
  // is a complete document, so a reader that stopped there would succeed and lose the rest
  // unnoticed.
  const std::string cut("<lendora><studentID>1</studentID></lendora>\0<more/>", 51);
  auto r = Document::parse(cut);
  ASSERT_FALSE(r);
  EXPECT_NE(std::string::npos, r.error().text.find("NUL byte")) << r.error().text;
  EXPECT_FALSE(Document::parse(std::string("<a>x\0y</a>", 11)));
}

TEST(XmlParse, WhatMayStandBesideTheRootIsKept) {
  const char* cases[] = {
      "\n<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>x</a>\n",
      "<!-- before --><?pi data?><!DOCTYPE a [<!ENTITY e \"&#0;\">]>\n<a>x</a><!-- after -->\n<?pi?>  \n",
      // References that look like NUL but are not references at all.
      "<a><![CDATA[&#0;]]>x<!-- &#0; --></a>",
  };
  for (const char* text : cases) {
    auto r = Document::parse(text);
    ASSERT_TRUE(r) << text << ": " << r.error_text();
    EXPECT_EQ("a", r->root().name());
    // Inside CDATA the characters &#0; are plain text, so that case reads "&#0;x", while the
    // comment beside it adds nothing.
    EXPECT_EQ(std::string(text).find("CDATA") != std::string::npos ? "&#0;x" : "x", r->root().text());
  }
  // References to real characters still read as those characters.
  EXPECT_EQ("\x01 \xF4\x8F\xBF\xBF", parsed("<a>&#1; &#x10FFFF;</a>").root().text());
}

TEST(XmlLookup, DescendantsWithAndWithoutConditions) {
  Document doc = parsed(
      "<lendora><tab id=\"1\"><book id=\"7\" v=\"\"/><book id=\"8\"/></tab>"
      "<tab id=\"2\"><book id=\"7\"><book id=\"9\"/></book></tab></lendora>");
  Node root = doc.root();
  EXPECT_EQ("lendora", root.name());
  auto books = root.descendants("book");
  ASSERT_EQ(4u, books.size());
  EXPECT_EQ("9", books[3].attr("id"));  // document order, nested included
  // Matches are found at different depths: one book 7 is in each tab.
  EXPECT_EQ(2u, root.descendants("book", AttrIs{"id", "7"}).size());
  EXPECT_EQ(0u, root.descendants("lendora").size());  // never the node itself
  // Book 9 sits inside a book, so two steps up lead to the second tab.
  EXPECT_EQ("2", root.first_descendant("book", AttrIs{"id", "9"}).parent().parent().attr("id"));
  EXPECT_FALSE(root.first_descendant("book", AttrIs{"id", "x"}));
  EXPECT_EQ(5u, root.descendants("").size() - 1);  // any name: two tabs and four books

  // Absent is not empty.
  EXPECT_EQ(std::optional<std::string>(""), books[0].attribute("v"));
  EXPECT_EQ(std::nullopt, books[1].attribute("v"));
  EXPECT_EQ("", books[1].attr("v"));
  // An empty condition value matches only the book that has v set to nothing, not the three
  // without the attribute.
  EXPECT_EQ(1u, root.descendants("book", AttrIs{"v", ""}).size());
}

TEST(XmlEdit, AppendRemoveRenameMove) {
  Document doc =
      parsed("<user><wordList unitName=\"1_1\"><w/></wordList><wordList unitName=\"1_2\"/></user>");
  Node root = doc.root();
  Node first = root.first_descendant("wordList", AttrIs{"unitName", "1_1"});
  // Taken before the removal, to check that handles below the removed node outlive it.
  Node child = first.child("w");
  ASSERT_TRUE(first.remove());
  EXPECT_FALSE(first);
  // A handle to a node below a removed one stays usable.
  EXPECT_EQ("w", child.name());
  // The child still has its old parent, but that parent is now the top of a detached piece.
  EXPECT_FALSE(child.parent().parent());
  EXPECT_EQ(1u, root.elements("wordList").size());
  EXPECT_EQ("<user>\n  <wordList unitName=\"1_2\"/>\n</user>\n", doc.write());

  Node list = root.append_element("sentenceList");
  list.set_attribute("unitName", "1_1");
  list.set_name("sentenceListRenamed");
  list.append_element("sentenceScore").set_text("80");

  Document other = parsed("<user><node id=\"3\" score=\"70\"/></user>");
  Node n = other.root().child("node");
  root.append_copy(n);
  EXPECT_TRUE(other.root().child("node"));  // a copy leaves the original
  // Takes the node out of the other document, so root ends up with the earlier copy and the moved
  // original.
  root.append_move(n);
  EXPECT_FALSE(other.root().child("node"));
  EXPECT_EQ(
      "<user>\n"
      "  <wordList unitName=\"1_2\"/>\n"
      "  <sentenceListRenamed unitName=\"1_1\">\n"
      "    <sentenceScore>80</sentenceScore>\n"
      "  </sentenceListRenamed>\n"
      "  <node id=\"3\" score=\"70\"/>\n"
      "  <node id=\"3\" score=\"70\"/>\n"
      "</user>\n",
      doc.write());
  EXPECT_EQ("<user/>\n", other.write());

  // Moving within one document keeps one node.
  Node wl = root.child("wordList");
  root.append_move(wl);
  EXPECT_EQ("wordList", root.elements().back().name());
  // Wordlist, renamed list and two nodes: the move changed the order, not the number.
  EXPECT_EQ(4u, root.elements().size());

  EXPECT_TRUE(root.remove_attribute("nothing") == false);
  // child() gives the first match, so this and the next call edit the same one of the two nodes.
  // Empty text must leave no trace, so the element still closes itself.
  root.child("node").set_text("");
  root.child("node").remove_attribute("score");
  EXPECT_EQ("<node id=\"3\"/>", root.child("node").to_string());
}

TEST(XmlEdit, RootReplacementAndClone) {
  Document doc = parsed("<a><b/></a>");
  Node old_b = doc.root().child("b");
  Document copy = doc.clone();
  // The source lies inside the root being replaced, so it has to be copied before the old tree is
  // dropped.
  doc.set_root_copy(old_b);
  EXPECT_EQ("<b/>\n", doc.write());
  // The clone shares nothing with the document it came from.
  EXPECT_EQ("<a>\n  <b/>\n</a>\n", copy.write());
  doc.set_root("fresh");
  EXPECT_EQ("<fresh/>\n", doc.write());
  // The handle still reads its node after its tree has been replaced twice.
  EXPECT_EQ("b", old_b.name());
  Document empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ("", empty.write());
}

TEST(XmlFiles, SaveAndLoad) {
  // The process id keeps test runs at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("lendora_xml_" + std::to_string(::getpid()));
  Document doc;
  doc.set_root("lendora").append_element("books");
  // The test makes no directories itself, so save has to create the missing ones.
  ASSERT_TRUE(doc.save(dir / "xml/quiz_data.xml"));
  EXPECT_EQ("<lendora>\n  <books/>\n</lendora>\n", *storage::read_file(dir / "xml/quiz_data.xml"));
  auto back = Document::load_file(dir / "xml/quiz_data.xml");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->root().child("books"));

  ASSERT_TRUE(storage::write_file(dir / "cut.xml", "<lendora>\n  <books>\n    <book id=\"1\""));
  auto cut = Document::load_file(dir / "cut.xml");
  ASSERT_FALSE(cut);
  // Beyond the parse error, the message must name the file it came from.
  EXPECT_NE(std::string::npos, cut.error().text.find("cut.xml"));
  EXPECT_FALSE(Document::load_file(dir / "missing.xml"));
  std::filesystem::remove_all(dir);
}

}  // namespace
