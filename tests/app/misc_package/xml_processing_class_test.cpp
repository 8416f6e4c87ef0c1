/*
 * Checks how the account reply becomes the XML files kept on the device, and how those files are
 * later changed and read. The user document and the loan list are crafted from one reply, then
 * updated in the application object and, on request, written under the xml folder. Quiz scores
 * form a separate document that each update takes and returns. Most results are compared as whole
 * text, so the order of attributes and the indentation count as part of the format.
 */
#include "app/misc_package/xml_processing_class.h"

#include "app/misc_package/statics.h"
#include "tests/app/app_fixture.h"

using lendora::statics;
using lendora::xml_processing_class;
using platform::xml::Document;

namespace {

class UserFiles : public lendora_test::AppFixture {
 protected:
  // Parsed anew at each call, so a test can change its document without touching another's.
  Document reply() { return parse(golden("account_reply.xml")); }
  // Pack folders on the device, for the history overlay's presence test.
  void make_pack_folder(const std::string& name) { std::filesystem::create_directories(root / name); }
};

TEST_F(UserFiles, CraftedUserDocumentMatchesTheGoldenFile) {
  auto doc = xml_processing_class::craft_main_xml_function(reply());
  ASSERT_TRUE(xml_processing_class::write_into_file_function(doc, "user_data.xml"));
  EXPECT_EQ(golden("user_data.xml"), file("xml/user_data.xml"));
}

TEST_F(UserFiles, CraftedLoanListMatchesTheGoldenFile) {
  // The loan list records whether a pack's folder is on the device, so the folder must exist
  // before the document is crafted.
  make_pack_folder("red_hen_l0u1");
  auto doc = xml_processing_class::craft_books_xml_function(reply());
  ASSERT_TRUE(xml_processing_class::write_into_file_function(doc, "user_borrowed.xml"));
  EXPECT_EQ(golden("user_borrowed.xml"), file("xml/user_borrowed.xml"));
}

TEST_F(UserFiles, UpdateKeepsTheUserIdAndEmptiesMissingValues) {
  auto doc = xml_processing_class::craft_main_xml_function(reply());
  // The user id is set by hand because the reply used for the update does not carry one. It has to
  // survive that update.
  doc.root().child("userData").set_attribute("userid", "mia");
  // Has nothing but the student id. Values missing from a reply are emptied, not left at what an
  // earlier reply gave.
  auto thin = parse("<r><studentID>9</studentID></r>");
  ASSERT_TRUE(xml_processing_class::update_main_xml_function(doc, thin, true));
  auto user = app.user_data_xml_var->root().child("userData");
  EXPECT_EQ("mia", user.attr("userid"));
  EXPECT_EQ("9", user.attr("studentid"));
  EXPECT_EQ("", user.attr("name"));
  EXPECT_EQ("", app.user_data_xml_var->root().child("urlData").child("book_path").text());
  // This path comes from a constant and not from the reply, so it stays filled while book_path
  // beside it is emptied.
  EXPECT_EQ(xml_processing_class::sec_book_path_setting,
            app.user_data_xml_var->root().child("urlData").child("sec_book_path").text());
  // The document passed in is compared with the file: the update changes it in place, so the
  // caller sees the new values too.
  EXPECT_EQ(doc.write(), file("xml/user_data.xml"));
}

// A history record is matched to a book by id and adds four attributes: readall, returned,
// filename_var and downloaded. In the first case id 5 stands twice in tab A and once in tab B. The
// first book of A and the one in B get the record, the second in A stays bare. The aid numbers
// count from 0, for tabs in the list and for books again within each tab, and menuframe is stored
// as mid. Without a history the four attributes are absent, not empty.
TEST_F(UserFiles, HistoryOverlayCases) {
  struct Case {
    const char* name;
    const char* books;
    const char* history;
    const char* expected;  // the loan list's tabs, written
  } cases[] = {
      {"one id in two tabs: the first book of each tab",
       R"(<books><bookCatTab id="1" tabLevel="k"><tabTitle>A</tabTitle><subBooks>
            <book id="5" version="1" canBorrow="1" menuframe="1" level="0" unit="1">x</book>
            <book id="5" version="1" canBorrow="1" menuframe="2" level="0" unit="1">y</book></subBooks></bookCatTab>
          <bookCatTab id="2" tabLevel="k"><tabTitle>B</tabTitle><subBooks>
            <book id="5" version="1" canBorrow="1" menuframe="3" level="0" unit="1">z</book></subBooks></bookCatTab></books>)",
       R"(<borrowHistory><record bookid="5" readall="1" returned="0" filename="p.zip"/></borrowHistory>)",
       "<lendora>\n"
       "  <tab aid=\"0\" id=\"1\" level=\"k\" name=\"A\">\n"
       "    <book aid=\"0\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"1\" level=\"0\" unit=\"1\" "
       "readall=\"1\" "
       "returned=\"0\" filename_var=\"p.zip\" downloaded=\"false\">x</book>\n"
       "    <book aid=\"1\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"2\" level=\"0\" "
       "unit=\"1\">y</book>\n"
       "  </tab>\n"
       "  <tab aid=\"1\" id=\"2\" level=\"k\" name=\"B\">\n"
       "    <book aid=\"0\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"3\" level=\"0\" unit=\"1\" "
       "readall=\"1\" "
       "returned=\"0\" filename_var=\"p.zip\" downloaded=\"false\">z</book>\n"
       "  </tab>\n"
       "</lendora>\n"},
      {"a later record for one book stands",
       R"(<books><bookCatTab id="1" tabLevel="k"><tabTitle>A</tabTitle><subBooks>
            <book id="5" version="1" canBorrow="1" menuframe="1" level="0" unit="1">x</book></subBooks></bookCatTab></books>)",
       R"(<borrowHistory><record bookid="5" readall="0" returned="1" filename="old.zip"/>
            <record bookid="5" readall="1" returned="0" filename="have.zip"/></borrowHistory>)",
       "<lendora>\n"
       "  <tab aid=\"0\" id=\"1\" level=\"k\" name=\"A\">\n"
       "    <book aid=\"0\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"1\" level=\"0\" unit=\"1\" "
       "readall=\"1\" "
       "returned=\"0\" filename_var=\"have.zip\" downloaded=\"true\">x</book>\n"
       "  </tab>\n"
       "</lendora>\n"},
      {"a file name that could leave the pack folders counts as none",
       R"(<books><bookCatTab id="1" tabLevel="k"><tabTitle>A</tabTitle><subBooks>
            <book id="5" version="1" canBorrow="1" menuframe="1" level="0" unit="1">x</book></subBooks></bookCatTab></books>)",
       R"(<borrowHistory><record bookid="5" readall="0" returned="0" filename="xml.zip"/></borrowHistory>)",
       "<lendora>\n"
       "  <tab aid=\"0\" id=\"1\" level=\"k\" name=\"A\">\n"
       "    <book aid=\"0\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"1\" level=\"0\" unit=\"1\" "
       "readall=\"0\" "
       "returned=\"0\" filename_var=\"\" downloaded=\"false\">x</book>\n"
       "  </tab>\n"
       "</lendora>\n"},
      {"no borrow history: no loan state",
       R"(<books><bookCatTab id="1" tabLevel="k"><tabTitle>A</tabTitle><subBooks>
            <book id="5" version="1" canBorrow="1" menuframe="1" level="0" unit="1">x</book></subBooks></bookCatTab></books>)",
       "",
       "<lendora>\n"
       "  <tab aid=\"0\" id=\"1\" level=\"k\" name=\"A\">\n"
       "    <book aid=\"0\" id=\"5\" version=\"1\" canBorrow=\"1\" mid=\"1\" level=\"0\" "
       "unit=\"1\">x</book>\n"
       "  </tab>\n"
       "</lendora>\n"},
      {"no books: the root alone", "", "", "<lendora/>\n"},
  };
  // With this folder there, have.zip gives downloaded="true". No folder is made for p.zip, which
  // gives "false".
  make_pack_folder("have");
  // The folder exists on purpose. For xml.zip the expected "false" and the empty file name can
  // then only come from refusing the name, not from a folder that is missing.
  make_pack_folder("xml");
  for (auto& c : cases) {
    // The wrapping root keeps the input well formed even when both fragments are empty, as in the
    // last case.
    auto doc = xml_processing_class::craft_books_xml_function(
        parse(std::string("<r>") + c.books + c.history + "</r>"));
    EXPECT_EQ(c.expected, doc.write()) << c.name;
  }
}

// The record picks its book by the tab's position and the book's id: tab 0 and id 102 lead to the
// second book of the first tab. An empty value counts as not given, so no readall attribute
// appears. New attributes go to the end in the update's own order, filename_var before returned,
// which is the reverse of a freshly crafted list.
TEST_F(UserFiles, HistoryUpdateSetsOnlyGivenValuesInItsOrder) {
  app.user_borrowed_xml_var = xml_processing_class::craft_books_xml_function(reply());
  platform::Record record{{statics::CAT_ARRAY_ID_STATIC, "0"},
                          {statics::BOOKS_ID_STATICS, "102"},
                          {statics::BOOKS_FILENAME_STATICS, "big_cat.zip"},
                          {statics::BOOKS_RETURNED_STATICS, "0"},
                          {statics::BOOKS_READALL_STATICS, ""}};
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(record, true));
  auto book = app.user_borrowed_xml_var->root().elements("tab")[0].elements("book")[1];
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"aid", "1"},
                                                              {"id", "102"},
                                                              {"version", "1"},
                                                              {"canBorrow", "0"},
                                                              {"mid", "4"},
                                                              {"level", "0"},
                                                              {"unit", "2"},
                                                              {"filename_var", "big_cat.zip"},
                                                              {"returned", "0"}}),
            book.attributes());
  // With true as the last argument the changed list is also written to its file, and the two must
  // agree.
  EXPECT_EQ(app.user_borrowed_xml_var->write(), file("xml/user_borrowed.xml"));

  // Without "bookdownloaded" the stored value stays.
  platform::Record again{{statics::CAT_ARRAY_ID_STATIC, "0"}, {statics::BOOKS_ID_STATICS, "101"}};
  // This record names a book and gives no new value. The update still succeeds, because finding
  // the book is what counts.
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(again, false));
  EXPECT_EQ("false",
            app.user_borrowed_xml_var->root().elements("tab")[0].elements("book")[0].attr("downloaded"));
}

TEST_F(UserFiles, HistoryUpdateOfNoSuchBookChangesNothing) {
  app.user_borrowed_xml_var = xml_processing_class::craft_books_xml_function(reply());
  std::string before = app.user_borrowed_xml_var->write();
  // Three ways to miss: a tab position past the end, one that is not a number, and an id that the
  // tab does not hold.
  for (auto [tab, id] : {std::pair{"7", "101"}, std::pair{"x", "101"}, std::pair{"0", "999"}}) {
    platform::Record record{{statics::CAT_ARRAY_ID_STATIC, tab},
                            {statics::BOOKS_ID_STATICS, id},
                            {statics::BOOKS_RETURNED_STATICS, "1"}};
    EXPECT_FALSE(xml_processing_class::update_history_xml_function(record, true));
  }
  EXPECT_EQ(before, app.user_borrowed_xml_var->write());
  // Writing was asked for, yet a failed update must not create the file.
  EXPECT_FALSE(exists("xml/user_borrowed.xml"));
}

// The first bracketed part is cut out and the blanks around it stay: "Hen Quiz (1)" keeps its
// trailing blank, and "A (x) b (y) c" has two blanks after the A. A name with only one of the
// brackets is stored as it is.
TEST_F(UserFiles, QuizNames) {
  struct Case {
    const char* name;
    const char* stored;
  } cases[] = {{"Hen Quiz (1)", "Hen Quiz "}, {"A (x) b (y) c", "A  b (y) c"}, {"Plain", "Plain"},
               {"Only (open", "Only (open"},  {"Only close)", "Only close)"},  {"", ""}};
  for (auto& c : cases) EXPECT_EQ(c.stored, xml_processing_class::quiz_name_of(c.name)) << c.name;
}

// Ids go in as 100, 9, 10 and then 100 again. As numbers they sort 9, 10, 100; as text they would
// sort 10, 100, 9. The last call brings a new score and name for an id already stored.
TEST_F(UserFiles, QuizUpsertSortsByIdAsANumber) {
  app.user_borrowed_xml_var = xml_processing_class::craft_books_xml_function(reply());
  Document scores = xml_processing_class::craft_quiz_score_xml_function();
  // An empty score document already has its books element, the place where the updates put their
  // entries.
  EXPECT_EQ("<lendora>\n  <books/>\n</lendora>\n", scores.write());
  // Each call returns the document to use next, so the result has to be assigned before the
  // following update.
  scores = xml_processing_class::craft_update_quiz_score_xml_function(100, "50", true, scores, "A (1)", "0",
                                                                      "1", "2024-01-01 00:00:00");
  scores = xml_processing_class::craft_update_quiz_score_xml_function(9, "60", false, scores, "B", "1", "1",
                                                                      "2024-01-02 00:00:00");
  scores =
      xml_processing_class::craft_update_quiz_score_xml_function(10, "70", true, scores, "C", "03", "9", "");
  scores = xml_processing_class::craft_update_quiz_score_xml_function(100, "80", false, scores, "A2 (2)", "0",
                                                                      "1", "2024-01-03 00:00:00");
  EXPECT_EQ(golden("quiz_data.xml"), scores.write());
}

TEST_F(UserFiles, ReadingDropsTheFirstZipAndStaysInsideStorage) {
  ASSERT_TRUE(platform::storage::write_file(root / "red_hen/activities_list.xml", "<list/>"));
  // The path names the pack file, while the content lies in the unpacked folder. Dropping the
  // first ".zip" turns red_hen.zip/activities_list.xml into red_hen/activities_list.xml under the
  // storage root.
  auto doc = xml_processing_class::load_into_project_function("red_hen.zip/activities_list.xml");
  // Must stop the test on failure, since the next line reads through the result.
  ASSERT_TRUE(doc) << doc.error_text();
  EXPECT_EQ("list", doc->root().name());
  // A path that leads out of storage, a missing file and XML with crossed tags all give an empty
  // result, so a caller has one test to make before using the document.
  EXPECT_FALSE(xml_processing_class::load_into_project_function("../outside.zip/x.xml"));
  EXPECT_FALSE(xml_processing_class::load_into_project_function("xml/missing.xml"));
  ASSERT_TRUE(platform::storage::write_file(root / "xml/broken.xml", "<a><b></a>"));
  EXPECT_FALSE(xml_processing_class::load_into_project_function("xml/broken.xml"));
}

TEST_F(UserFiles, DeleteRemovesTheXmlFolderOnly) {
  // Called before this test has written anything: having nothing to delete counts as success.
  EXPECT_TRUE(xml_processing_class::delete_xml_function());
  ASSERT_TRUE(platform::storage::write_file(root / "xml/user_data.xml", "<lendora/>"));
  // Lies beside the xml folder, as an unpacked book does, and must survive the delete.
  ASSERT_TRUE(platform::storage::write_file(root / "red_hen/x.xml", "<x/>"));
  EXPECT_TRUE(xml_processing_class::delete_xml_function());
  EXPECT_FALSE(exists("xml"));
  EXPECT_TRUE(exists("red_hen/x.xml"));
}

}  // namespace
