/*
 * Runs the XML manager against real files in the fixture's root folder: reading, looking up,
 * adding, removing and saving. Apart from the first two tests, each writes doc.xml, builds a
 * manager on it, and then checks the nodes found or the bytes saved.
 */
#include "app/XMLManager.h"

#include "tests/app/app_fixture.h"

using lendora::XMLManager;

namespace {

class XMLManagerTest : public lendora_test::AppFixture {
 protected:
  std::string path(const std::string& name) { return (root / name).string(); }
  XMLManager with(const std::string& text) {
    EXPECT_TRUE(platform::storage::write_file(root / "doc.xml", text));
    return XMLManager(path("doc.xml"));
  }
};

TEST_F(XMLManagerTest, MissingFileIsNoError) {
  XMLManager m(path("none.xml"));
  EXPECT_FALSE(m.IsFileExists());
  EXPECT_FALSE(m.xml.has_value());
  EXPECT_FALSE(m.GetNodes("a").has_value());
  EXPECT_FALSE(m.GetNode("a"));
  EXPECT_EQ("", m.GetAttributeValueOfNode("a", "b"));
  EXPECT_FALSE(m.GetChildrenOfNode("a").has_value());
  EXPECT_FALSE(m.RemoveNode("a"));
  EXPECT_FALSE(m.AddNode("", platform::xml::Document().set_root("x")));
  // Without a document there is nothing to write, which counts as success and creates no file.
  EXPECT_TRUE(m.SaveFile(path("none.xml")));
  EXPECT_FALSE(exists("none.xml"));
}

TEST_F(XMLManagerTest, NewDocumentIsSavedWithTheDeclaration) {
  XMLManager m(path("new.xml"));
  m.CreateNewXml();
  platform::xml::Document scratch;
  auto list = scratch.set_root("list");
  ASSERT_TRUE(m.AddNode("", list));
  // Replaces the scratch content, so the saved file also shows that the manager's document no
  // longer depends on where list came from.
  auto item = scratch.set_root("item");
  item.set_attribute("id", "1");
  ASSERT_TRUE(m.AddNode("list", item));
  ASSERT_TRUE(m.SaveFile(path("new.xml")));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n  <item id=\"1\"/>\n</list>\n",
            file("new.xml"));
}

TEST_F(XMLManagerTest, ReadDocumentIsSavedWithoutDeclaration) {
  auto m = with("<?xml version=\"1.0\" encoding=\"utf-8\"?><list><item/></list>");
  EXPECT_TRUE(m.IsFileExists());
  ASSERT_TRUE(m.SaveFile(path("doc.xml")));
  EXPECT_EQ("<list>\n  <item/>\n</list>\n", file("doc.xml"));
}

TEST_F(XMLManagerTest, Lookups) {
  auto m = with(
      R"(<user id="r"><book id="1" n="a">x</book><g><book id="2" n="b"/><book id="2" n="c"/></g></user>)");
  // The root answers to its own name whatever the condition.
  EXPECT_EQ("r", m.GetNode("user", "id", "nope").attr("id"));
  // An empty attribute name or an empty value means no condition, so all 3 books count, nested
  // ones included; with both given, only the 2 with id 2 remain.
  EXPECT_EQ(3u, m.GetNodes("book", "id", "")->size());
  EXPECT_EQ(3u, m.GetNodes("book", "", "2")->size());
  EXPECT_EQ(2u, m.GetNodes("book", "id", "2")->size());
  // A document without a match gives an empty list, unlike a manager without a document, which
  // gives no list.
  EXPECT_TRUE(m.GetNodes("none")->empty());
  EXPECT_EQ("b", m.GetAttributeValueOfNode("book", "n", "id", "2"));
  EXPECT_EQ("", m.GetAttributeValueOfNode("book", "missing"));
  auto children = m.GetChildrenOfNode("book", "id", "1");
  ASSERT_TRUE(children);
  ASSERT_EQ(1u, children->size());
  EXPECT_TRUE((*children)[0].is_text());
}

TEST_F(XMLManagerTest, RemoveTakesOnlyTheFirstMatch) {
  auto m = with(R"(<user><book id="2" n="b"/><book id="2" n="c"/></user>)");
  EXPECT_TRUE(m.RemoveNode("book", "id", "2"));
  auto left = m.GetNodes("book");
  ASSERT_EQ(1u, left->size());
  EXPECT_EQ("c", (*left)[0].attr("n"));
  EXPECT_FALSE(m.AddNode("missing", platform::xml::Document().set_root("x")));
}

TEST_F(XMLManagerTest, BrokenFileKeepsThePreviousDocument) {
  auto m = with("<list><a/></list>");
  ASSERT_TRUE(platform::storage::write_file(root / "doc.xml", "<list><a></list>"));
  // The a element is still open when list closes, so the read fails, and the document read before
  // stays in place.
  EXPECT_FALSE(m.ReadXmlFile(path("doc.xml")));
  ASSERT_TRUE(m.xml);
  EXPECT_TRUE(m.GetNode("a"));
}

TEST_F(XMLManagerTest, AFailedSaveLeavesTheOldFile) {
  auto m = with("<list><a/></list>");
  // The node is a handle into the manager's own document, so this changes what SaveFile would
  // write.
  m.GetNode("list").append_element("b");
  // The indented document takes 29 bytes, so 4 free bytes are too few.
  platform::storage::set_simulated_free_space(4);
  EXPECT_FALSE(m.SaveFile(path("doc.xml")));
  // The check above is an EXPECT, so the limit is lifted even when that check fails.
  platform::storage::set_simulated_free_space(std::nullopt);
  EXPECT_EQ("<list><a/></list>", file("doc.xml"));
}

}  // namespace
