/*
 * Drives a real SRURLRequestManager against a loopback HTTP server and checks both directions: the
 * form fields it posts, and the getters and status events that follow from the replies. A test
 * registers a canned answer for an endpoint, calls LoadUnit or an upload method, then runs the
 * loop until the recorder holds a line. The manager carries state from call to call, such as the
 * last good document and the account id, and some tests depend on that order.
 */
#include "app/sr_manager_package/SRURLRequestManager.h"

#include <gtest/gtest.h>

#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::SRURLRequestManager;

namespace {

// The first node has an attribute beyond word_id and score, so the fetch test can show that such
// attributes reach the node list too.
const std::string kWordReply =
    "<?xml version=\"1.0\"?><lendora><gramFile>k1u1_</gramFile>"
    "<zipfile>http://h/speech/1_1/k1u1_words.zip</zipfile><version>3</version>"
    "<words><node word_id=\"11\" score=\"2\" extra=\"x\">cat</node><node word_id=\"12\" "
    "score=\"0\">hat</node></words>"
    "</lendora>";

class SRClient : public SRFixture {
 protected:
  void SetUp() override {
    SRFixture::SetUp();
    events.listen(*client);
  }
  // Mode 1 asks getSpeechWords.php and mode 0 getSpeechSentences.php. Of the fixed arguments, 7
  // goes out as uid, "ana" as userID and 101 as bookID.
  void load(int mode = 1) { client->LoadUnit(1, 1, mode, 7, 1, "k", server.base(), 0, "ana", "s", 101); }
  std::shared_ptr<SRURLRequestManager> client = std::make_shared<SRURLRequestManager>();
  Events events;
};

}  // namespace

TEST_F(SRClient, FetchSendsTheSixFieldsAndReadsTheReply) {
  server.answer_api("getSpeechWords.php", {Answer::text, kWordReply});
  load();
  ASSERT_TRUE(wait([&] { return events.ended(); }));
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  auto sent = server.received_api("getSpeechWords.php");
  ASSERT_EQ(1u, sent.size());
  // Compares names as an ordered list, so a field that is added, dropped or moved fails here even
  // when the values are right.
  EXPECT_EQ(
      (std::vector<std::string>{"userID", "uid", "userType", "teacherOrStudent", "bookID", "activityid"}),
      sent[0].names());
  EXPECT_EQ("ana", sent[0].field("userID"));
  EXPECT_EQ("7", sent[0].field("uid"));
  EXPECT_EQ("101", sent[0].field("bookID"));
  // The gramFile text comes back unchanged, while the one zipfile address is split into a name and
  // a base address that keeps its final slash.
  EXPECT_EQ("k1u1_", client->GetPrefileName());
  EXPECT_EQ("k1u1_words.zip", client->GetWordZipFileName());
  EXPECT_EQ("http://h/speech/1_1/", client->GetWordZipFileURL());
  EXPECT_EQ(3, client->GetVersion());
  auto nodes = client->GetXMLNodeList();
  ASSERT_EQ(2u, nodes.size());
  EXPECT_EQ("cat", nodes[0].text());
  EXPECT_EQ("x", nodes[0].attr("extra"));
}

TEST_F(SRClient, ZipNameAndAddressCutAtTheLastSlash) {
  struct Case {
    const char* element;
    const char* text;
    const char* name;
    const char* address;
    const char* prefix;
  };
  // A last segment that also stands earlier in the address does not cut it there.
  const Case cases[] = {{"zipfile", "http://h/u1.zip/x/u1.zip", "u1.zip", "http://h/u1.zip/x/", ""},
                        {"zipfile", "plain.zip", "plain.zip", "", ""},
                        {"extFile", "http://h/u1/u1", "u1.zip", "http://h/u1/", "u1"},
                        {"extFile", "http://h/s/k1u1_s", "k1u1_s.zip", "http://h/s/", "k1u1_s"}};
  for (const auto& c : cases) {
    // The element decides everything that follows: endpoint, load mode and which pair of getters
    // is read.
    bool word = std::string(c.element) == "zipfile";
    server.answer_api(
        word ? "getSpeechWords.php" : "getSpeechSentences.php",
        {Answer::text, std::string("<xml><") + c.element + ">" + c.text + "</" + c.element + "></xml>"});
    // ended() is true while any line is held. Without this clear, the wait would return at once on
    // the previous case's line and the getters would be read before the new reply.
    events.lines.clear();
    load(word ? 1 : 0);
    ASSERT_TRUE(wait([&] { return events.ended(); }));
    EXPECT_EQ(c.name, word ? client->GetWordZipFileName() : client->GetSentenceZipFileName()) << c.text;
    EXPECT_EQ(c.address, word ? client->GetWordZipFileURL() : client->GetSentenceFileURL()) << c.text;
    if (!word) {
      EXPECT_EQ(c.prefix, client->GetPrefileName()) << c.text;
    }
    EXPECT_EQ(0, client->GetVersion()) << "an absent version reads 0";
  }
}

// A good reply is loaded first so there is a document to lose. A body that is refused gives 10501,
// while a failed exchange gives 101; the status 500 case has "xml" in its body to show that the
// status decides.
TEST_F(SRClient, ARefusedReplyKeepsTheLastDocument) {
  server.answer_api("getSpeechWords.php", {Answer::text, kWordReply});
  load();
  ASSERT_TRUE(wait([&] { return events.ended(); }));
  const std::pair<Answer, std::string> bad[] = {
      {{Answer::text, "INVALIDDATA"}, "ERROR 10501 Failed to get data from server"},
      {{Answer::text, "<?xml version=\"1.0\"?><lendora><node>"},
       "ERROR 10501 Failed to get data from server"},
      {{Answer::status, "<html>xml</html>", 500},
       "ERROR 101 Failed to connect to the server, can't download required files"},
      {{Answer::drop}, "ERROR 101 Failed to connect to the server, can't download required files"}};
  for (const auto& [answer, line] : bad) {
    server.answer_api("getSpeechWords.php", answer);
    events.lines.clear();
    load();
    ASSERT_TRUE(wait([&] { return events.ended(); }));
    EXPECT_EQ(std::vector<std::string>{line}, events.lines) << answer.body;
    // None of the bad bodies holds a gramFile or a version, so these values can only come from the
    // first reply.
    EXPECT_EQ("k1u1_", client->GetPrefileName());
    EXPECT_EQ(3, client->GetVersion());
  }
}

// The base address passed here replaces the loopback server's and lies in a block reserved for
// documentation. Only the start of the message is compared, so the rest of the text may vary.
TEST_F(SRClient, AnAddressThatCannotBeFetchedGivesCode1WithItsText) {
  client->LoadUnit(1, 1, 1, 7, 1, "k", "http://192.0.2.1/api/", 0, "ana", "s", 101);
  ASSERT_TRUE(wait([&] { return events.ended(); }));
  ASSERT_EQ(1u, events.lines.size());
  EXPECT_TRUE(events.lines[0].starts_with("ERROR 1 Error #1002")) << events.lines[0];
}

TEST_F(SRClient, ScorePostsSendTheirFieldsInOrder) {
  server.answer_api("setSpeechWordScore.php", {Answer::text, "OK"});
  server.answer_api("setSpeechSentenceScore.php", {Answer::text, "OK"});
  // Before any fetch or list post the account id is 0.
  client->UploadScore(3, 11, 1, server.base(), "k", 0, "ana", "s", 1);
  platform::Array words;
  for (auto [id, score] : {std::pair{"1", 0}, {"2", 4}, {"3", 2}})
    words.emplace_back(platform::make_record({{"id", id}, {"content", "w"}, {"score", score}}));
  client->UploadAllScore(1, 1, 1, 7, 1, "k", words, server.base(), 0, "ana", "s", 1);
  platform::Array sentences;
  // The middle sentence has an empty percent. It must keep its place in the joined list, giving
  // "80,,100", or the percents would no longer line up with the ids 5, 6 and 8.
  for (auto [id, percent] : {std::pair{"5", "80"}, {"6", ""}, {"8", "100"}})
    sentences.emplace_back(platform::make_record({{"id", id}, {"score", "3"}, {"percent", percent}}));
  client->UploadAllScore(1, 1, 0, 7, 1, "k", sentences, server.base(), 0, "ana", "s", 1);
  // UploadScore takes no account id. The 7 expected for this post was left by the list posts
  // above, so moving this call before them would change its uid.
  client->UploadScore(5, 61, 0, server.base(), "k", 0, "ana", "s", 1, 40);
  client->UploadAllScore(1, 1, 0, 7, 1, "k", {}, server.base(), 0, "ana", "s", 1);
  // Two word posts and three sentence posts make five. The sum is awaited because the last post
  // may go to either endpoint.
  ASSERT_TRUE(wait([&] {
    return server.received_api("setSpeechWordScore.php").size() +
               server.received_api("setSpeechSentenceScore.php").size() ==
           5;
  }));
  auto w = server.received_api("setSpeechWordScore.php");
  ASSERT_EQ(2u, w.size());
  const std::vector<std::string> order = {"userID",     "uid",    "userType", "teacherOrStudent",
                                          "activityid", "wordID", "score",    "percent"};
  // Arrival order is not assumed; the single post is recognised by its word id 11.
  auto single = w[0].field("wordID") == "11" ? w[0] : w[1];
  auto list = w[0].field("wordID") == "11" ? w[1] : w[0];
  EXPECT_EQ(order, single.names());
  EXPECT_EQ("0", single.field("uid"));
  EXPECT_EQ("3", single.field("score"));
  EXPECT_EQ("0", single.field("percent"));
  EXPECT_EQ("1,2,3", list.field("wordID"));
  EXPECT_EQ("0,4,2", list.field("score"));
  // The word records carry no percent, and each one is sent as 0 rather than as an empty slot.
  EXPECT_EQ("0,0,0", list.field("percent"));
  EXPECT_EQ("7", list.field("uid"));
  bool saw_gap = false, saw_one = false, saw_empty = false;
  // Each post is recognised by its wordID. A flag stays false both when its post is absent and
  // when the other fields are wrong.
  for (auto& r : server.received_api("setSpeechSentenceScore.php")) {
    if (r.field("wordID") == "5,6,8") saw_gap = r.field("percent") == "80,,100";
    if (r.field("wordID") == "61") saw_one = r.field("uid") == "7" && r.field("percent") == "40";
    if (r.field("wordID").empty()) saw_empty = r.field("score").empty() && r.field("percent").empty();
  }
  EXPECT_TRUE(saw_gap);
  EXPECT_TRUE(saw_one);
  EXPECT_TRUE(saw_empty);
  // A successful upload raises no event, so the loop runs a little longer to let an unwanted one
  // show up before the check.
  settle();
  EXPECT_TRUE(events.lines.empty());
}

// The same dropped connection that gives 101 on a fetch gives 102 on an upload.
TEST_F(SRClient, AFailedScorePostGives102) {
  server.answer_api("setSpeechWordScore.php", {Answer::drop});
  client->UploadScore(3, 11, 1, server.base(), "k", 0, "ana", "s", 1);
  ASSERT_TRUE(wait([&] { return events.ended(); }));
  EXPECT_EQ("ERROR 102 Failed to connect to the server, can't upload data", events.lines[0]);
}
