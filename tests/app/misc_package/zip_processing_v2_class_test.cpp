/*
 * Checks the way a book's pack gets onto the device before the book opens. A pack whose folder is
 * there completes at once. Otherwise the pack is fetched and unpacked, along with the unit's
 * speech scores if the score file has no word list for that unit, and the callback runs once. A
 * failure shows the connection panel with a code and does not run the callback. The folder tests
 * and deletes are checked against the same rule for pack names.
 */
#include "app/misc_package/zip_processing_v2_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/container.h"
#include "app/misc_package/xml_processing_class.h"
#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::statics;
using lendora::zip_processing_v2_class;

namespace {

class FrontEnd : public SRFixture {
 protected:
  // Also called by hand for each failure case, so it must rebuild whatever a case may change: the
  // user record, the book and the server's answers.
  void SetUp() override {
    SRFixture::SetUp();
    app.user_data_obj_var = platform::make_record({{statics::LOCAL_USERID_STATIC, "ana"},
                                                   {statics::LOCAL_STUDID_STATIC, "7"},
                                                   {statics::LOCAL_USERTYPE_STATIC, "k"},
                                                   {statics::LOCAL_STUDTEACH_STATIC, "s"},
                                                   {statics::LOCAL_BOOK_ADD_STATIC, files_url()}});
    app.container_var = std::make_shared<lendora::container>();
    book = platform::make_record({{statics::BOOKS_ID_STATICS, "101"},
                                  {statics::BOOKS_LEVEL_STATICS, "1"},
                                  {statics::BOOKS_UNIT_STATICS, "1"},
                                  {statics::BOOKS_FILENAME_STATICS, "pack_k1u1.zip"}});
    app.container_var->held_bk_var = book;
    server.answer_api("getSpeechWords.php",
                      {Answer::text, "<xml><node word_id=\"1\" score=\"2\">cat</node></xml>"});
    server.answer_api("getSpeechSentences.php", {Answer::text, "<xml/>"});
    serve_file("pack_k1u1.zip", make_zip(numbered_files("pack_k1u1", 3, true)));
  }
  // The container is released before the base fixture takes down what it was built on.
  void TearDown() override {
    app.container_var.reset();
    SRFixture::TearDown();
  }
  // Without an address the one in the user record is used. Both point to the same test server
  // here.
  void open(std::optional<std::string> url = std::nullopt) {
    zip_processing_v2_class::check_and_unzip_pack_without_score_function(url, nullptr, book, true,
                                                                         [this] { ++completed; });
  }
  // Turns the loop and moves the clock by 42 in each round, so network answers and timed steps
  // both get on. It gives up after 200 rounds, and the final check makes that a failed assertion,
  // not a hang.
  bool run_to(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      runtime.run_until(done, 20);
      runtime.advance(42);
    }
    return done();
  }
  std::string last_call() const { return app.calls.empty() ? "" : app.calls.back(); }
  platform::RecordRef book;
  // A counter and not a flag, so a callback that runs twice is noticed.
  int completed = 0;
};

}  // namespace

TEST_F(FrontEnd, APackThereCompletesInsideTheCall) {
  fs::create_directories(root / "pack_k1u1");
  open();
  // Checked before the loop has run: the callback must come from inside the call.
  EXPECT_EQ(1, completed);
  settle();
  EXPECT_TRUE(server.received().empty());
}

TEST_F(FrontEnd, AMissingPackComesWithTheUnitsScoresAndCompletesOnce) {
  open();
  EXPECT_EQ(0, completed);
  ASSERT_TRUE(run_to([&] { return completed > 0; }));
  // Lets late work finish, so a second completion would still be counted below.
  settle();
  EXPECT_EQ(1, completed);
  EXPECT_TRUE(exists("pack_k1u1/f2.txt"));
  // The file name is made of the user's type, role and id: k, s and 7. The served word with id 1
  // and score 2 becomes this entry.
  EXPECT_NE(std::string::npos, file("SR/SRScoreks7.xml").find("<wordScore scoreid=\"1\">2</wordScore>"));
  // One request each for the words, the sentences and the pack. Opening the book again must leave
  // the count at three.
  EXPECT_EQ(3u, server.received().size());
  // Opened again: no request.
  open();
  EXPECT_EQ(2, completed);
  settle();
  EXPECT_EQ(3u, server.received().size());
}

TEST_F(FrontEnd, WithTheUnitsWordListOnlyThePackIsFetched) {
  // The list's name "1_1" is the book's level and unit. Finding it spares both speech requests, so
  // one request remains, the pack's.
  ASSERT_TRUE(
      platform::storage::write_file(root / "SR/SRScoreks7.xml", "<user><wordList unitName=\"1_1\"/></user>"));
  open(files_url());
  ASSERT_TRUE(run_to([&] { return completed > 0; }));
  EXPECT_EQ(1u, server.received().size());
}

// A server error on the pack gives 101 and too little space 203. Refused speech data and a file
// name that breaks the pack rule both give 10501.
TEST_F(FrontEnd, FailuresShowTheConnectionPanelWithTheCode) {
  struct Case {
    std::function<void()> arrange;
    std::string call;
  };
  const Case cases[] = {
      {[&] {
         server.answer("/files/pack_k1u1.zip", {Answer::status, "", 500});
       },
       "error 0 101"},
      {[&] { platform::storage::set_simulated_free_space(10); }, "error 0 203"},
      {[&] {
         server.answer_api("getSpeechWords.php", {Answer::text, "INVALIDDATA"});
       },
       "error 0 10501"},
      {[&] { book->set(statics::BOOKS_FILENAME_STATICS, "../xml.zip"); }, "error 0 10501"},
      {[&] { book->set(statics::BOOKS_FILENAME_STATICS, "pack_k1u1"); }, "error 0 10501"},
  };
  for (const auto& c : cases) {
    SetUp();
    // Comes after the set-up, which would otherwise overwrite the arranged answer or file name.
    c.arrange();
    open();
    // Waits for an error of whatever code, so a wrong code shows in the comparison below and not
    // as a timeout.
    ASSERT_TRUE(run_to([&] { return last_call().starts_with("error"); })) << c.call;
    settle();
    EXPECT_EQ(c.call, last_call());
    EXPECT_EQ(0, completed);
    // A failed fetch must leave no folder, because its presence alone would make the next opening
    // complete at once.
    EXPECT_FALSE(exists("pack_k1u1"));
    TearDown();
  }
}

TEST_F(FrontEnd, FolderTestsAndDeletesFollowThePackNameRule) {
  fs::create_directories(root / "pack_k1u1/x");
  // The folder really exists, so the "false" for xml.zip below comes from the name rule.
  fs::create_directories(root / "xml");
  EXPECT_TRUE(zip_processing_v2_class::check_avaliability_function("pack_k1u1.zip"));
  EXPECT_TRUE(lendora::xml_processing_class::pack_folder_exists("pack_k1u1.zip"));
  EXPECT_FALSE(zip_processing_v2_class::check_avaliability_function("pack_k1u2.zip"));
  EXPECT_FALSE(zip_processing_v2_class::check_avaliability_function("xml.zip"));
  // None of these may delete anything. "pack_k1u1" names an existing folder but lacks the
  // extension, and pack_k1u2.zip is a proper name with no folder.
  for (auto name : {"", ".zip", "xml.zip", "../pack_k1u1.zip", "pack_k1u1", "pack_k1u2.zip"})
    zip_processing_v2_class::delete_book_folder_function(name);
  EXPECT_TRUE(exists("pack_k1u1/x"));
  EXPECT_TRUE(exists("xml"));
  app.delete_book_folder_function("pack_k1u1.zip");
  EXPECT_FALSE(exists("pack_k1u1"));
}

TEST_F(FrontEnd, BundleDeleteMatchesEntryNamesNotThePath) {
  // The root's own path holds "book" and "xml".
  fs::path odd = root / "bookxml";
  // If the whole path were matched, the root's name would make pack_k1u1 and SR match as well, and
  // both would be deleted.
  platform::storage::set_private_dir(odd);
  for (auto name : {"my_book", "xml", "pack_k1u1", "SR"}) fs::create_directories(odd / name);
  zip_processing_v2_class::delete_bundle_folders_function();
  EXPECT_FALSE(fs::exists(odd / "my_book"));
  EXPECT_FALSE(fs::exists(odd / "xml"));
  EXPECT_TRUE(fs::exists(odd / "pack_k1u1"));
  EXPECT_TRUE(fs::exists(odd / "SR"));
  platform::storage::set_private_dir(root);
}
