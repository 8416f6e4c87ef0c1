// The user model: the user files a login writes, the records built from
// them, the book version check and the loan-state values that follow the
// loan list in memory.
#include "app/error_package/error_container_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/splash_screen_package/splash_screen_main_class.h"
#include "platform/core/trace.h"
#include "tests/app/app_fixture.h"
#include "tests/app/shell_fixture.h"

using lendora::main;
using lendora::statics;
using lendora::xml_processing_class;

namespace {

class UserModel : public lendora_test::AppFixture {
 protected:
  // The folder stands for the unpacked contents of red_hen_l0u1.zip, named like the pack file
  // without its ending. The version check deletes such a folder when the book is out of date.
  void SetUp() override {
    AppFixture::SetUp();
    std::filesystem::create_directories(root / "red_hen_l0u1");
  }
  // Reads the book through the built model. The indexes are not checked, so a test must have built
  // the model and know its size first.
  platform::RecordRef book(size_t tab, size_t index) {
    return (*(*app.cat_data_array_var)[tab].record()->get(statics::CAT_BOOKS_STATIC).array())[index].record();
  }
  void store(const std::string& name, const std::string& text) {
    ASSERT_TRUE(platform::storage::write_file(root / "xml" / name, text));
  }
};

TEST_F(UserModel, CategoryCodes) {
  // Only type "p" looks at the level, by its leading number: 4 and "4a" are upper, while 3, an
  // empty text and "x" are lower. Types are case-sensitive, and an unknown one gives no code at
  // all rather than an empty text.
  struct Case {
    const char* type;
    const char* level;
    std::optional<std::string> code;
  } cases[] = {
      {"k", "", "k"},           {"k", "9", "k"},        {"p", "3", "lowerP"}, {"p", "4", "upperP"},
      {"p", "4a", "upperP"},    {"p", "", "lowerP"},    {"p", "x", "lowerP"}, {"tphonics", "1", "tphonics"},
      {"P", "4", std::nullopt}, {"", "4", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(c.code, main::user_level_code(c.type, c.level)) << c.type << "/" << c.level;
}

TEST_F(UserModel, TypedLoginWritesTheFilesAndBuildsTheModel) {
  // The last argument asks the login to proceed, which is why a container exists at the end of
  // this test.
  ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", true));

  std::string user_data = golden("user_data.xml");
  // The expected file has an empty user id, and the typed name must land there. The 9 characters
  // replaced are userid="" itself.
  user_data.replace(user_data.find("userid=\"\""), 9, "userid=\"mia\"");
  EXPECT_EQ(user_data, file("xml/user_data.xml"));
  EXPECT_EQ(golden("user_borrowed.xml"), file("xml/user_borrowed.xml"));
  EXPECT_EQ(
      "<lendora>\n  <books>\n    <book id=\"9\" percentage=\"50\" updated=\"true\" date=\"2024-03-05 "
      "07:08:09\" "
      "level=\"0\" unit=\"1\" name=\"Hen Quiz \" menuFrame=\"3\"/>\n  </books>\n</lendora>\n",
      file("xml/quiz_data.xml"));

  auto& user = *app.user_data_obj_var;
  // The keys are compared as a list, so their order counts as well. Those that are worked out
  // rather than copied, such as the label and the level, come last.
  std::vector<std::string> keys;
  for (auto& [k, v] : user.entries()) keys.push_back(k);
  EXPECT_EQ((std::vector<std::string>{"version", "forceUpdate", "updateLink", "mediaadd", "secmediaadd",
                                      "bookadd", "country", "maxbooks", "usertype", "userlevelSe",
                                      "studentTeacher", "studentid", "popscore", "howmany", "numbooks",
                                      "userid", "customLabel", "customLabelurl", "level"}),
            keys);
  EXPECT_EQ("mia", user.text("userid"));
  EXPECT_EQ("3", user.text("numbooks"));
  // The label flag is a real boolean, while the book count above is text. The loan counter in the
  // application is a number, so the same 3 appears in two forms.
  EXPECT_EQ(platform::Value(true), user.get("customLabel"));
  EXPECT_EQ("k", user.text("level"));
  EXPECT_EQ("https://books.example.com/packs/", user.text("bookadd"));
  EXPECT_EQ(3, app.current_num_of_books_var);

  // Asserted before any indexed access, since a shorter model would make the reads below run past
  // its end.
  ASSERT_EQ(2u, app.cat_data_array_var->size());
  auto cat = (*app.cat_data_array_var)[0].record();
  EXPECT_EQ("0", cat->text("cataid"));
  EXPECT_EQ("Starter & Fun", cat->text("catname"));
  auto hen = book(0, 0);
  EXPECT_EQ("The Red Hen", hen->text("booktitle"));
  EXPECT_EQ("3", hen->text("bookmenu"));
  EXPECT_EQ("true", hen->text("bookdownloaded"));
  // A book the borrow history does not name has no loan state at all.
  auto cat_book = book(0, 1);
  // The keys must be absent, not merely empty: has() tells a book that was never borrowed from one
  // with a blank state.
  for (auto key : {"bookreturned", "bookreadall", "bookfilename", "bookdownloaded"})
    EXPECT_FALSE(cat_book->has(key)) << key;
  EXPECT_EQ("menu_7.zip", app.menu_data_obj_var->text("menufilename"));
  EXPECT_TRUE(app.container_var) << "the login asked to proceed";
}

TEST_F(UserModel, AReplyThatIsNoDocumentWritesNothing) {
  platform::TraceCapture capture;
  // An empty text, plain words, unclosed markup and an error word are all refused before anything
  // is written, so not even the xml folder appears.
  for (auto reply : {"", "OK", "<html><body>", "STREAMERROR_#7"}) {
    EXPECT_FALSE(app.post_process_device_data_function(reply, "mia", true)) << reply;
    EXPECT_FALSE(exists("xml")) << reply;
  }
  // The call asked to proceed, yet a refused reply must neither open the container nor leave a
  // half-built user record.
  EXPECT_FALSE(app.container_var);
  EXPECT_FALSE(app.user_data_obj_var);
}

TEST_F(UserModel, WithoutLogoNoLabelAddress) {
  // The empty logo turns the label flag off and leaves out its address. Type "x" has no level
  // code, so the level key is missing instead of blank, and a loan list without tabs counts as "0"
  // books.
  store(
      "user_data.xml",
      R"(<lendora><userData userid="u" type="x" schoolLogo=""/><appData><update/></appData><urlData/></lendora>)");
  store("user_borrowed.xml", "<lendora/>");
  // No login has run in this test, so the records are built from the two files just stored.
  app.pack_data_function();
  EXPECT_EQ(platform::Value(false), app.user_data_obj_var->get("customLabel"));
  EXPECT_FALSE(app.user_data_obj_var->has("customLabelurl"));
  EXPECT_FALSE(app.user_data_obj_var->has("level"));
  EXPECT_EQ("0", app.user_data_obj_var->text("numbooks"));
  EXPECT_TRUE(app.cat_data_array_var->empty());
}

TEST_F(UserModel, RebuildsCountTheLoansOnce) {
  ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", false));
  // The login has already built the model once. If each rebuild added to the counter instead of
  // starting afresh, it would end at 9 instead of 3.
  app.pack_data_function();
  app.pack_data_function();
  EXPECT_EQ(3, app.current_num_of_books_var);
  EXPECT_EQ("3", app.user_data_obj_var->text("numbooks"));
  EXPECT_EQ("mia", app.user_data_obj_var->text("userid"));
}

TEST_F(UserModel, PackDataUsesTheDocumentsInMemory) {
  ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", false));
  // File and memory now differ: the file has no tabs, and the list in memory keeps one of its two.
  // One category in the result proves that memory was used, since the file would give none.
  store("user_borrowed.xml", "<lendora/>");
  app.user_borrowed_xml_var->root().elements("tab")[0].remove();
  app.pack_data_function();
  EXPECT_EQ(1u, app.cat_data_array_var->size());
  // The typed user id is written to the file even when the login is told not to proceed.
  EXPECT_NE(std::string::npos, file("xml/user_data.xml").find("userid=\"mia\""));
}

TEST_F(UserModel, VersionCheckComparesWithTheLoanListOnTheDevice) {
  // The reply carries version 2 of book 101. Only a stored number that is lower makes the pack
  // outdated, so 2, 3 and the unreadable "x" keep the folder, and without a file name there is no
  // folder to delete.
  struct Case {
    const char* name;
    const char* stored_version;
    const char* stored_file;
    bool deleted;
  } cases[] = {
      {"the reply's book is newer", "1", "red_hen_l0u1.zip", true},
      {"same version", "2", "red_hen_l0u1.zip", false},
      {"stored version is newer", "3", "red_hen_l0u1.zip", false},
      {"stored version no number", "x", "red_hen_l0u1.zip", false},
      {"no pack file name", "1", "", false},
  };
  for (auto& c : cases) {
    std::filesystem::remove_all(root / "xml");
    // The first case deletes the folder, so it has to be made again for each one.
    std::filesystem::create_directories(root / "red_hen_l0u1");
    // The old list must be in place before the reply is processed, because the reply's list then
    // takes its place and the old version would be lost.
    app.user_borrowed_xml_var =
        parse(std::string(R"(<lendora><tab aid="0"><book aid="0" id="101" version=")") + c.stored_version +
              R"(" filename_var=")" + c.stored_file + R"("/></tab></lendora>)");
    ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", false));
    EXPECT_EQ(!c.deleted, exists("red_hen_l0u1")) << c.name;
  }
}

// No list is in memory here, so the old versions come from the stored file. Both books are out of
// date, but "SR" does not look like the name of a pack folder and is left alone, even though the
// stored entry points to it.
TEST_F(UserModel, VersionCheckReadsTheStoredLoanListAndNeverLeavesThePackFolders) {
  std::filesystem::create_directories(root / "SR");
  store(
      "user_borrowed.xml",
      R"(<lendora><tab><book id="101" version="1" filename_var="SR.zip"/><book id="103" version="1" filename_var="red_hen_l0u1.zip"/></tab></lendora>)");
  ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", false));
  EXPECT_TRUE(exists("SR"));
  EXPECT_FALSE(exists("red_hen_l0u1"));
}

TEST_F(UserModel, LoanStateFollowsTheLoanListInMemory) {
  ASSERT_TRUE(app.post_process_device_data_function(golden("account_reply.xml"), "mia", false));
  auto hen = book(0, 0);
  auto cat = book(0, 1);
  auto sun = book(0, 2);
  // From here on the record's own value hides whatever the loan list says for this key, while its
  // other keys still follow the list.
  sun->set("bookdownloaded", "mine");  // a value set on the record itself stays

  platform::Record change{{"cataid", "0"}, {"bookid", "101"}, {"bookreadall", "1"}};
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(change, false));
  // The record was built before the change and was not touched since, so it must read its loan
  // state from the list instead of holding a copy.
  EXPECT_EQ("1", hen->text("bookreadall"));

  platform::Record mark_cat{{"cataid", "0"}, {"bookid", "102"}, {"bookdownloaded", "true"}};
  platform::Record mark_sun{
      {"cataid", "0"}, {"bookid", "103"}, {"bookdownloaded", "true"}, {"bookreturned", "1"}};
  // The borrow history did not name this book when its record was built, so the record has no
  // entry to follow and does not gain the mark.
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(mark_cat, false));
  // The second argument asks for a reload, which puts a new document in memory. The records built
  // so far stay tied to the old one.
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(mark_sun, true));
  EXPECT_FALSE(cat->has("bookdownloaded"));
  EXPECT_EQ("mine", sun->text("bookdownloaded"));
  EXPECT_EQ("1", sun->text("bookreturned"));

  // After the reload the records keep the last value their document had.
  platform::Record later{{"cataid", "0"}, {"bookid", "101"}, {"bookreadall", "0"}};
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(later, true));
  // The new list now says 0, but this record still reads the old document, where the last value
  // was 1.
  EXPECT_EQ("1", hen->text("bookreadall"));

  // Records built from the new list follow it.
  app.pack_data_function();
  auto hen_again = book(0, 0);
  platform::Record again{{"cataid", "0"}, {"bookid", "101"}, {"bookreadall", "1"}};
  // The list held 0 for this book after the step above, so reading 1 shows that the rebuilt record
  // sees changes to the new document.
  ASSERT_TRUE(xml_processing_class::update_history_xml_function(again, false));
  EXPECT_EQ("1", hen_again->text("bookreadall"));
}

// The automatic login's reply on the started application: an unknown user
// shows the error panel; anything else opens the container on the stored
// files, under the splash.
class AutomaticLogin : public lendora_test::ShellFixture {};

TEST_F(AutomaticLogin, ReplyRouting) {
  using Effects = std::vector<std::string>;
  // The two refusals are recognised with blanks or line ends around them. A failed connection is
  // not a refusal: like any other reply, it opens the container on the stored files.
  struct Case {
    const char* reply;
    Effects effects;
  } cases[] = {
      {"INVALIDUSER", {"error 13"}},
      {"INVALIDDATA", {"error 13"}},
      {"INVALIDUSER\n", {"error 13"}},
      {" INVALIDDATA\r\n", {"error 13"}},
      {"IOERROR", {"init_container", "splash itemlayer"}},
      {"<account/>", {"init_container", "splash itemlayer"}},
  };
  for (auto& c : cases) {
    storage.remove("xml");
    // The application starts before the user files exist. Were they there already, the start
    // itself would begin an automatic login and get in the way of the reply fed in by hand.
    start();
    write("xml/user_data.xml", lendora_test::golden("user_data.xml"));
    write("xml/user_borrowed.xml", lendora_test::golden("user_borrowed.xml"));
    // The previous container is kept for comparison, because only a changed pointer shows that
    // this reply opened a new one. Holding it also keeps its address from being used again.
    auto holder = app->container_var;
    app->pre_process_device_data_function(c.reply);
    Effects effects;
    auto panel = app->error_panel();
    if (panel->error_messages_var->visible())
      effects.push_back("error " + std::to_string(panel->error_type()));
    if (app->container_var != holder) effects.push_back("init_container");
    // The container must be on the stage and below the splash, so its index has to be the smaller
    // one.
    if (app->container_var && app->container_var->parent_ptr() == app.get() &&
        app->child_index(app->splash_screen().get()) > app->child_index(app->container_var.get()))
      effects.push_back("splash itemlayer");
    EXPECT_EQ(c.effects, effects) << c.reply;
  }
  EXPECT_EQ(2u, app->cat_data_array_var->size());
  // The automatic login writes back only the same user id.
  EXPECT_EQ(lendora_test::golden("user_data.xml"), storage.read("xml/user_data.xml"));
  // The reply is never taken as new user data on this road, so the loan file stays byte for byte
  // the same and no score file appears.
  EXPECT_EQ(lendora_test::golden("user_borrowed.xml"), storage.read("xml/user_borrowed.xml"));
  EXPECT_FALSE(exists("xml/quiz_data.xml"));
}

}  // namespace
