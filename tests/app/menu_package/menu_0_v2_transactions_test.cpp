// Loan transactions over a stored loan list: the held and the model's
// records, the loan list file, the count of books on loan, the preview
// box's button area, and the covers re-marked.
#include <gtest/gtest.h>

#include "platform/storage/storage.h"
#include "tests/app/menu_package/shelf_fixture.h"

using namespace lendora;
using lendora_test::Book;
using lendora_test::ShelfFixture;
using lendora_test::Tab;

namespace {

// Stands in for the preview box. Its one child is a four-frame clip stopped on frame 1, so the
// area reads frame_idle until a transaction sends it to another label. The clip's name matters:
// area_label() looks the child up by it.
std::shared_ptr<platform::Container> preview_panel() {
  auto timeline = std::make_shared<platform::Timeline>();
  timeline->total_frames = 4;
  timeline->loops = false;
  timeline->labels = {{"frame_idle", 1},
                      {statics::TRANSACTION_INTERFACE_START, 2},
                      {statics::TRANSACTION_INTERFACE_LDR_START, 3},
                      {statics::TRANSACTION_INTERFACE_LDR_ADDTITLE, 4}};
  auto area = std::make_shared<platform::Clip>(timeline);
  area->set_name("button_container_var");
  area->goto_and_stop(1);
  auto panel = std::make_shared<platform::Container>();
  panel->add_child(area);
  return panel;
}

}  // namespace

class LoanTest : public ShelfFixture {
 protected:
  void SetUp() override {
    ShelfFixture::SetUp();
    // Covers the loan states at the start: 11 and 21 are on loan, 12 has no loan values, and 13
    // was returned but keeps its old readall and file name. Returned books are not counted, so
    // each test starts from 2 loans.
    open_shelf({{.id = "1",
                 .books = {{.id = "11",
                            .readall = "0",
                            .returned = "0",
                            .downloaded = "false",
                            .file_name = "pack_k1u1.zip"},
                           {.id = "12"},
                           {.id = "13",
                            .readall = "2",
                            .returned = "1",
                            .downloaded = "false",
                            .file_name = "pack_k1u3.zip"}}},
                {.id = "2", .books = {{.id = "21", .readall = "1", .returned = "0", .downloaded = "true"}}}});
    panel = preview_panel();
  }
  // Hands out the record in the app's own category array, not a fixture copy, so what a
  // transaction changes can be read back here.
  platform::RecordRef model(int tab_index, int k) const {
    auto books = (*app->cat_data_array_var)[static_cast<size_t>(tab_index)]
                     .record()
                     ->get(statics::CAT_BOOKS_STATIC)
                     .array();
    return (*books)[static_cast<size_t>(k)].record();
  }
  platform::RecordRef category(int tab_index) const {
    return (*app->cat_data_array_var)[static_cast<size_t>(tab_index)].record();
  }
  // Through the container, as the preview box asks.
  void transact(const std::string& word, int tab_index, int k, const std::string& zip = "") {
    app->container_var->container_process_books_by_p_box_function(word, category(tab_index),
                                                                  model(tab_index, k), panel, zip);
  }
  std::string area_label() const {
    return panel->child_as<platform::Clip>("button_container_var")->current_label();
  }
  // Reads the file from storage on each call, so a test sees what was really written, not what the
  // app holds in memory.
  std::string loans() const {
    auto text = platform::storage::read_file(root / "xml/user_borrowed.xml");
    return text ? *text : std::string("<missing>");
  }
  std::string numbooks() const { return *app->user_data_obj_var->text(statics::LOCAL_NUMBOOKS_STATIC); }

  std::shared_ptr<platform::Container> panel;
};

TEST_F(LoanTest, DownloadedMarksTheBookDownloadedEverywhere) {
  EXPECT_EQ("frame_undownloaded", marker(0, 0));
  EXPECT_EQ(2, app->current_num_of_books_var) << "11, 21 on loan, 13 returned";
  // Taken before the transaction on purpose: the record is changed in place, so a reference from
  // before must show the new value.
  auto held = model(0, 0);
  transact(statics::TRANSACTION_TYPE_DOWNLOADED, 0, 0, "pack_k1u1.zip");
  EXPECT_EQ("true", held->text(statics::BOOKS_DOWNLOADED_STATICS));
  EXPECT_EQ("frame_borrowed", marker(0, 0));
  EXPECT_EQ("2", count(0)) << "counted before and after";
  EXPECT_EQ(2, app->current_num_of_books_var);
  // Compared as one run of text, so the order and spacing of the attributes are checked along with
  // their values.
  EXPECT_NE(std::string::npos, loans().find(R"(id="11" version="1" canBorrow="1" mid="1" level="1" unit="1" )"
                                            R"(readall="0" returned="0" filename_var="pack_k1u1.zip" )"
                                            R"(downloaded="true")"))
      << loans();
  EXPECT_EQ("frame_idle", area_label());
}

TEST_F(LoanTest, ReadAllChangesNothingForALoanListBook) {
  std::string before = loans();
  // Book 11 already has readall "0", and the word leaves that value alone, in memory and in the
  // file.
  transact(statics::TRANSACTION_TYPE_READED, 0, 0);
  EXPECT_EQ(before, loans());
  EXPECT_EQ("0", model(0, 0)->text(statics::BOOKS_READALL_STATICS));
  EXPECT_EQ("frame_undownloaded", marker(0, 0));
  // A book off the list has no value: it gets one in memory only.
  transact(statics::TRANSACTION_TYPE_READED, 0, 1);
  EXPECT_EQ("1", model(0, 1)->text(statics::BOOKS_READALL_STATICS));
  EXPECT_EQ(before, loans());
}

// The cases run on one shelf and build on each other: the count goes from 2 to 3 and 4 with the
// two borrows, then back to 3 with the return.
TEST_F(LoanTest, BorrowAndReturnWriteTheEntryAndCountTheLoan) {
  struct Case {
    std::string word;
    int k;
    std::string zip;
    std::string readall, returned, file_name, area;
    int loans;
  } cases[] = {
      {statics::TRANSACTION_TYPE_BORROW, 1, "pack_k1u2.zip", "0", "0", "pack_k1u2.zip", "frame_start", 3},
      {statics::TRANSACTION_TYPE_BORROW, 2, "pack_other.zip", "1", "0", "pack_k1u3.zip", "frame_start", 4},
      {statics::TRANSACTION_TYPE_RETURN, 0, "", "0", "1", "pack_k1u1.zip", "frame_lendora_addtitle", 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.word + " " + std::to_string(c.k));
    transact(c.word, 0, c.k, c.zip);
    auto book = model(0, c.k);
    EXPECT_EQ(c.readall, book->text(statics::BOOKS_READALL_STATICS));
    EXPECT_EQ(c.returned, book->text(statics::BOOKS_RETURNED_STATICS));
    EXPECT_EQ(c.file_name, book->text(statics::BOOKS_FILENAME_STATICS));
    std::string id = *book->text(statics::BOOKS_ID_STATICS);
    // Cuts out this book's entry, from its id to the closing bracket, so another book's attributes
    // cannot satisfy the checks. The ids need two digits here: a search for id="1" would also
    // match inside mid="1".
    std::string entry = loans().substr(loans().find("id=\"" + id + "\""));
    entry = entry.substr(0, entry.find('>'));
    EXPECT_NE(std::string::npos, entry.find("readall=\"" + c.readall + "\"")) << entry;
    EXPECT_NE(std::string::npos, entry.find("returned=\"" + c.returned + "\"")) << entry;
    EXPECT_NE(std::string::npos, entry.find("filename_var=\"" + c.file_name + "\"")) << entry;
    EXPECT_EQ(c.loans, app->current_num_of_books_var);
    // The count is kept twice, as a number in the app and as text in the user record, and both
    // must move together.
    EXPECT_EQ(std::to_string(c.loans), numbooks());
    EXPECT_EQ(c.area, area_label());
  }
}

TEST_F(LoanTest, AnUnknownWordOnlyReMarks) {
  std::string before = loans();
  // Something else changed the model; the next word, known or not, shows it.
  model(1, 0)->set(statics::BOOKS_CAN_BORROW_STATICS, "0");
  transact("lend_book", 1, 0);
  EXPECT_EQ(before, loans());
  EXPECT_EQ("frame_unavaliable", marker(1, 0));
  EXPECT_EQ(2, app->current_num_of_books_var);
  EXPECT_EQ("frame_idle", area_label());
  // Without a panel the records still change.
  app->container_var->container_process_books_by_p_box_function(statics::TRANSACTION_TYPE_RETURN, category(1),
                                                                model(1, 0), nullptr, "");
  // The null panel skips the button area alone: book 21 is still returned and the count drops from
  // 2 to 1.
  EXPECT_EQ("1", model(1, 0)->text(statics::BOOKS_RETURNED_STATICS));
  EXPECT_EQ(1, app->current_num_of_books_var);
}
