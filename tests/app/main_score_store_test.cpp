// The quiz-score store and its sync with the server's game scores.
#include "app/misc_package/loading.h"
#include "app/misc_package/statics.h"
#include "tests/app/network_package/network_fixture.h"

using lendora::main;
using lendora_test::Answer;

namespace {

// The server answers every score upload with OK. The store under test is both a file,
// xml/quiz_data.xml, and a document in memory, and several tests check that the two agree.
class ScoreStore : public lendora_test::NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    server.answer_api("saveMobileGameScore.php", {Answer::text, "OK"});
  }
  static std::string store_of(const std::string& records) {
    return "<lendora>\n  <books>" + records + "</books>\n</lendora>\n";
  }
  // Sorted, because requests sent close together may arrive in either order.
  std::vector<std::string> uploads() {
    std::vector<std::string> out;
    for (auto& r : server.received_api("saveMobileGameScore.php"))
      out.push_back(r.field("gameID") + " " + r.field("percent") + " " + r.field("datetime"));
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The name ends in a blank because that is what remains once the bracketed part is dropped: "Quiz
// (2)" is stored as "Quiz ".
const char* kLocal7 =
    R"(<book id="7" percentage="40" updated="true" date="2024-03-01 10:00:00" level="0" unit="1" name="Mine " menuFrame=""/>)";

TEST_F(ScoreStore, SyncCases) {
  // The later date wins. A newer server score overwrites percentage and date but not the name, and
  // a newer local score is uploaded. A record with updated="false" is also uploaded for that
  // reason alone, so one that is both newer and waiting goes out twice. A waiting record without a
  // date is sent with the current time, while its stored date stays empty.
  struct Case {
    const char* name;
    std::string local;  // the store before, or "" for no file
    std::string server;
    // Listed in the order of the store, which need not be that of the reply: in the first case the
    // server names 7 before 3, yet 3 is stored first.
    std::vector<std::string> expected_records;  // id percentage updated date name, after the sync
    // Compared in order of arrival without sorting. That is stable because no case expects two
    // different uploads.
    std::vector<std::string> expected_uploads;
  } cases[] = {
      {"no store file: every server score stored as uploaded",
       "",
       R"(<gs id="7" sc="90" lv="0" u="1" dt="2024-03-02 10:00:00">Quiz (2)</gs><gs id="3" sc="10" lv="1" u="2" dt="2024-01-01 00:00:00">B</gs>)",
       {"3 10 true 2024-01-01 00:00:00 B", "7 90 true 2024-03-02 10:00:00 Quiz "},
       {}},
      {"a server score without local record is stored under its name",
       kLocal7,
       R"(<gs id="8" sc="55" lv="0" u="2" dt="2024-03-02 10:00:00">Other</gs>)",
       {"7 40 true 2024-03-01 10:00:00 Mine ", "8 55 true 2024-03-02 10:00:00 Other"},
       {}},
      {"a local record without date takes the server's values",
       R"(<book id="7" percentage="40" updated="false" date="" level="0" unit="1" name="Mine " menuFrame=""/>)",
       R"(<gs id="7" sc="90" lv="1" u="3" dt="2024-03-02 10:00:00">Server</gs>)",
       {"7 90 true 2024-03-02 10:00:00 Mine "},
       {}},
      {"equal dates change nothing",
       kLocal7,
       R"(<gs id="7" sc="90" lv="0" u="1" dt="2024-03-01 10:00:00">Server</gs>)",
       {"7 40 true 2024-03-01 10:00:00 Mine "},
       {}},
      {"a later server score replaces the values but keeps the local name",
       kLocal7,
       R"(<gs id="7" sc="90" lv="2" u="5" dt="2024-03-02 10:00:00">Server</gs>)",
       {"7 90 true 2024-03-02 10:00:00 Mine "},
       {}},
      {"a later local score is uploaded with its own date",
       kLocal7,
       R"(<gs id="7" sc="90" lv="0" u="1" dt="2024-02-01 10:00:00">Server</gs>)",
       {"7 40 true 2024-03-01 10:00:00 Mine "},
       {"7 40 2024-03-01 10:00:00"}},
      {"a later local score waiting for upload is sent twice",
       R"(<book id="7" percentage="40" updated="false" date="2024-03-01 10:00:00" level="0" unit="1" name="Mine " menuFrame=""/>)",
       R"(<gs id="7" sc="90" lv="0" u="1" dt="2024-02-01 10:00:00">Server</gs>)",
       {"7 40 true 2024-03-01 10:00:00 Mine "},
       {"7 40 2024-03-01 10:00:00", "7 40 2024-03-01 10:00:00"}},
      {"a server date that is no date uploads the local score",
       kLocal7,
       R"(<gs id="7" sc="90" lv="0" u="1" dt="soon">Server</gs>)",
       {"7 40 true 2024-03-01 10:00:00 Mine "},
       {"7 40 2024-03-01 10:00:00"}},
      {"a local score the server lacks is sent only when waiting",
       std::string(kLocal7) +
           R"(<book id="9" percentage="20" updated="false" date="" level="0" unit="1" name="W" menuFrame=""/>)",
       "",
       {"7 40 true 2024-03-01 10:00:00 Mine ", "9 20 true  W"},
       {"9 20 2024-03-05 07:08:09"}},
  };
  for (auto& c : cases) {
    // The cases share one application and one server, so each starts by removing the files the
    // case before it left.
    std::filesystem::remove_all(root / "xml");
    // The server's log grows over all cases. Only the entries from this index on belong to the
    // current one.
    size_t before = server.received_api("saveMobileGameScore.php").size();
    if (!c.local.empty()) {
      ASSERT_TRUE(platform::storage::write_file(root / "xml/quiz_data.xml", store_of(c.local)));
    }
    // The store is brought up to date during the call, but the uploads arrive later, hence the
    // wait below.
    app->sync_game_score_function(lendora_test::parse("<r><gameScores>" + c.server + "</gameScores></r>"));
    // The wait ends as soon as the count is reached, which is at once for a case that expects no
    // upload. The log is therefore read again after settle(), so that a surplus upload is noticed.
    ASSERT_TRUE(wait([&] {
      return server.received_api("saveMobileGameScore.php").size() == before + c.expected_uploads.size();
    })) << c.name;
    settle();
    std::vector<std::string> got_uploads;
    auto all = server.received_api("saveMobileGameScore.php");
    for (size_t i = before; i < all.size(); ++i)
      got_uploads.push_back(all[i].field("gameID") + " " + all[i].field("percent") + " " +
                            all[i].field("datetime"));
    EXPECT_EQ(c.expected_uploads, got_uploads) << c.name;

    auto stored = lendora_test::parse(file("xml/quiz_data.xml"));
    std::vector<std::string> records;
    for (auto& b : stored.root().child("books").elements("book"))
      records.push_back(b.attr("id") + " " + b.attr("percentage") + " " + b.attr("updated") + " " +
                        b.attr("date") + " " + b.attr("name"));
    EXPECT_EQ(c.expected_records, records) << c.name;
    // The document in memory must write out exactly as the file, or a later save would bring back
    // old values.
    EXPECT_EQ(file("xml/quiz_data.xml"), app->user_quiz_xml_var->write()) << c.name;
  }
}

TEST_F(ScoreStore, AnUnreadableStoreIsKeptAsideAndTheServerScoresMakeANewOne) {
  // The text breaks off inside a tag, as a write that was cut short would leave it.
  const std::string damaged = "<lendora><books><book id=\"7\"";
  ASSERT_TRUE(platform::storage::write_file(root / "xml/quiz_data.xml", damaged));
  app->sync_game_score_function(lendora_test::parse(
      R"(<r><gameScores><gs id="7" sc="90" lv="0" u="1" dt="2024-03-02 10:00:00">Q</gs></gameScores></r>)"));
  // There is no wait here, so the new store must be on disk by the time the sync returns.
  auto stored = lendora_test::parse(file("xml/quiz_data.xml"));
  ASSERT_EQ(1u, stored.root().child("books").elements("book").size());
  EXPECT_EQ("90", stored.root().child("books").child("book").attr("percentage"));
  // The name of the kept copy has a suffix the test cannot predict, so the folder is searched by
  // prefix. Exactly one copy with the unchanged bytes may exist.
  std::vector<std::string> aside;
  for (auto& entry : std::filesystem::directory_iterator(root / "xml"))
    if (entry.path().filename().string().starts_with("quiz_data.unreadable-"))
      aside.push_back(*platform::storage::read_file(entry.path()));
  EXPECT_EQ(std::vector<std::string>{damaged}, aside);
}

TEST_F(ScoreStore, SavingReplacesTheRecordOfAnId) {
  // Id 100 is saved twice around id 9. The second save must replace the first record instead of
  // adding a third, and its own values must win, including the flag that goes back from true to
  // false.
  ASSERT_TRUE(app->save_score_locally_function(100, "50", true, "A (1)", "0", "1", "d1"));
  ASSERT_TRUE(app->save_score_locally_function(9, "60", false, "B", "0", "1", "d2"));
  ASSERT_TRUE(app->save_score_locally_function(100, "70", false, "A (2)", "0", "1", "d3"));
  auto books = app->user_quiz_xml_var->root().child("books").elements("book");
  ASSERT_EQ(2u, books.size());
  // The replaced record does not keep its old first place: 9 now comes before 100.
  EXPECT_EQ("9", books[0].attr("id"));
  EXPECT_EQ("70", books[1].attr("percentage"));
  EXPECT_EQ("false", books[1].attr("updated"));
  EXPECT_EQ(app->user_quiz_xml_var->write(), file("xml/quiz_data.xml"));
}

TEST_F(ScoreStore, SendScore) {
  app->user_data_obj_var = platform::make_record({{lendora::statics::LOCAL_USERID_STATIC, "mia"}});
  // No game id: nothing is sent and the overlay stops.
  app->show_loading_function();
  // The score text comes back unchanged, as "3/6" and not as 50, even though nothing is sent.
  EXPECT_EQ("3/6", main::send_score_function("", "3/6", "n", nullptr, ""));
  EXPECT_TRUE(app->clicks_allowed());
  // Input is released at once, but the overlay is checked only after the clock has moved 200 ms.
  runtime.advance(200);
  EXPECT_FALSE(app->loading_overlay()->visible());

  // An optional tells a callback that never ran from one that got an empty reply.
  std::optional<std::string> reply;
  EXPECT_EQ("84", main::send_score_function(
                      "12", "84", "n", [&](const std::string& r) { reply = r; }, ""));
  main::send_score_function("13", "50", "n", nullptr, "2020-01-01 00:00:00");
  // The callback belongs to the first request only, so the arrival of the second has to be awaited
  // separately.
  ASSERT_TRUE(wait([&] { return reply && server.received_api("saveMobileGameScore.php").size() == 2; }));
  EXPECT_EQ("OK", *reply);
  // An empty date is replaced by the current time, while a given date is sent as it stands.
  EXPECT_EQ((std::vector<std::string>{"12 84 2024-03-05 07:08:09", "13 50 2020-01-01 00:00:00"}), uploads());
}

TEST_F(ScoreStore, UpdateWritesOnlyAnExistingStore) {
  // The document is set in memory only. The update still reports success, but it must not create
  // the file.
  app->user_quiz_xml_var = lendora_test::parse("<lendora><books/></lendora>");
  EXPECT_TRUE(main::update_quiz_xml_function());
  EXPECT_FALSE(exists("xml/quiz_data.xml"));
}

}  // namespace
