/*
 * Checks the loader that fetches a unit's zip pack and its speech scores side by side and gives
 * one end report for both. The pack is built up under a folder whose name starts with "~" and
 * appears under its own name only when whole; the scores come from a word request and a sentence
 * request and go into one XML file per user. A failure in either half cancels the other. The tests
 * run the event loop and advance the clock by turns, because network replies need the first and
 * the unzip ticks the second.
 */
#include "app/sr_manager_package/LevelPackLoadingManager.h"

#include <gtest/gtest.h>

#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::LevelPackLoadingManager;

namespace {

// The ids and scores here are found again in the stored file and in the COMPLETE data. The score
// of 0 is there to show that a zero is kept and not taken for a missing score.
const std::string kWords =
    "<?xml version=\"1.0\"?><lendora><words><node word_id=\"11\" score=\"2\">cat</node>"
    "<node word_id=\"12\" score=\"0\">hat</node></words></lendora>";
const std::string kSentences =
    "<?xml version=\"1.0\"?><lendora><sentences><node sentence_id=\"51\" score=\"5\">I see a cat.</node>"
    "</sentences></lendora>";

class Loader : public SRFixture {
 protected:
  // Both score requests succeed by default. A test that needs a slow or failing reply sets another
  // answer for the same endpoint before it starts the load.
  void SetUp() override {
    SRFixture::SetUp();
    events.listen(*loader);
    server.answer_api("getSpeechWords.php", {Answer::text, kWords});
    server.answer_api("getSpeechSentences.php", {Answer::text, kSentences});
  }
  // Runs the loops until the loader has ended (the unzip ticks included).
  bool run_to_end() {
    // Each turn gives the event loop up to 20 ms and then moves the clock by 42 ms. The 400 turns
    // are a limit, so a loader that never reports makes this return false instead of hanging the
    // test.
    for (int i = 0; i < 400 && !events.ended(); ++i) {
      runtime.run_until([&] { return events.ended(); }, 20);
      runtime.advance(42);
    }
    return events.ended();
  }
  // The "k" and the 7 return in the file name SRScoreks7.xml, and the unit's lists are stored
  // under "1_1". With force set, the scores are fetched even if the unit's word list is already
  // stored.
  bool load_scores(bool force = false) {
    return loader->LoadSRScore(1, 1, 7, 1, "k", server.base(), 1, "ana", "s", 101, force);
  }
  int requests(const std::string& endpoint) { return static_cast<int>(server.received_api(endpoint).size()); }
  std::shared_ptr<LevelPackLoadingManager> loader = std::make_shared<LevelPackLoadingManager>();
  Events events;
};

}  // namespace

TEST_F(Loader, APackPresentStartsNothing) {
  // An empty folder is enough: the pack counts as present by its folder name, not by its content.
  // The false result tells the caller that no report will follow.
  fs::create_directories(root / "pack_k1u1");
  EXPECT_FALSE(loader->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
  settle();
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(events.lines.empty());
}

TEST_F(Loader, AThreePartPackGoesIntoPlaceWholeAfterItsLastPart) {
  auto items = numbered_files("pack_k1u1", 90, true);
  items.push_back({"KOBU/l1/u1/1_1_1.xml", "<beat/>"});
  // The first two parts take 30 items each and the last takes the rest, so the beat file added at
  // the end travels in the last part.
  for (int part = 0; part < 3; ++part) {
    std::vector<ZipItem> slice(items.begin() + part * 30,
                               part == 2 ? items.end() : items.begin() + part * 30 + 30);
    serve_file("pack_k1u1_" + std::to_string(part) + ".zip", make_zip(slice));
  }
  // Three older files mark the limits of the replacement: one in the unit that the pack brings,
  // one in the neighbouring unit and one in the Global folder. Only the first may disappear.
  ASSERT_TRUE(platform::storage::write_file(root / "KOBU/l1/u1/old.mp3", "old"));
  ASSERT_TRUE(platform::storage::write_file(root / "KOBU/l1/u2/keep.mp3", "keep"));
  ASSERT_TRUE(platform::storage::write_file(root / "KOBU/Global/pad1.mp3", "pad"));
  ASSERT_TRUE(loader->LoadLevelPack(files_url(), "pack_k1u1.zip", 3, "pack_k1u1"));
  // Before the last part nothing stands under the pack's name.
  ASSERT_TRUE(
      wait([&] { return requests("../../files/pack_k1u1_2.zip") + (int)server.received().size() >= 3; }));
  EXPECT_FALSE(exists("pack_k1u1"));
  ASSERT_TRUE(run_to_end());
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  std::vector<std::string> order;
  // Parts are requested from number 0 upwards, unlike the lists of DownloadManager, which are
  // worked from the end.
  for (auto& r : server.received()) order.push_back(r.path);
  EXPECT_EQ((std::vector<std::string>{"/files/pack_k1u1_0.zip", "/files/pack_k1u1_1.zip",
                                      "/files/pack_k1u1_2.zip"}),
            order);
  ASSERT_FALSE(events.fractions.empty());
  // The fraction covers the whole pack, so it must not fall back when a new part begins.
  for (size_t i = 1; i < events.fractions.size(); ++i)
    EXPECT_LE(events.fractions[i - 1], events.fractions[i]);
  EXPECT_EQ(1.0, events.fractions.back());
  EXPECT_EQ("file 89", file("pack_k1u1/f89.txt"));
  EXPECT_EQ("<beat/>", file("KOBU/l1/u1/1_1_1.xml"));
  EXPECT_FALSE(exists("KOBU/l1/u1/old.mp3")) << "the unit folder is replaced whole";
  EXPECT_EQ("keep", file("KOBU/l1/u2/keep.mp3"));
  EXPECT_EQ("pad", file("KOBU/Global/pad1.mp3"));
  EXPECT_FALSE(exists("~pack_k1u1"));
}

TEST_F(Loader, PartNames) {
  // A single part keeps the plain name. With more parts the zero-based index goes before the
  // extension, so index 2 of 3 gives "p_2.zip".
  EXPECT_EQ("p.zip", LevelPackLoadingManager::PartName("p.zip", 1, 0));
  EXPECT_EQ("p_2.zip", LevelPackLoadingManager::PartName("p.zip", 3, 2));
}

TEST_F(Loader, OneCompleteFromWhicheverEndsLast) {
  serve_file("pack_k1u1.zip", make_zip(numbered_files("pack_k1u1", 3, true)));
  // Scores first: the pack's end reports, with no data.
  ASSERT_TRUE(load_scores());
  // Replaces the answer set above with a slow one, so the scores are finished before the pack
  // arrives.
  server.answer("/files/pack_k1u1.zip",
                {Answer::slow, make_zip(numbered_files("pack_k1u1", 3, true)), 200, 300});
  ASSERT_TRUE(loader->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
  ASSERT_TRUE(run_to_end());
  settle();
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  EXPECT_EQ(2, requests("getSpeechWords.php") + requests("getSpeechSentences.php"));
  // A new score file: the declaration and the unit's two lists.
  EXPECT_EQ(std::string(platform::xml::declaration_line) +
                "<user>\n"
                "  <wordList unitName=\"1_1\">\n"
                "    <wordScore scoreid=\"11\">2</wordScore>\n"
                "    <wordScore scoreid=\"12\">0</wordScore>\n"
                "  </wordList>\n"
                "  <sentenceList unitName=\"1_1\">\n"
                "    <sentenceScore scoreid=\"51\">5</sentenceScore>\n"
                "  </sentenceList>\n"
                "</user>\n",
            file("SR/SRScoreks7.xml"));

  // The pack first: the sentence reply reports, with the collected nodes.
  fs::remove_all(root / "pack_k1u1");
  // The pack folder and the score file must both be gone, or the second loader would find them
  // present and start neither load.
  fs::remove_all(root / "SR");
  auto second = std::make_shared<LevelPackLoadingManager>();
  Events ev;
  ev.listen(*second);
  server.answer("/files/pack_k1u1.zip", {Answer::text, make_zip(numbered_files("pack_k1u1", 3, true))});
  // Now the sentence reply is the slow one, which turns the order of the two endings round.
  server.answer_api("getSpeechSentences.php", {Answer::slow, kSentences, 200, 300});
  ASSERT_TRUE(second->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
  ASSERT_TRUE(second->LoadSRScore(1, 1, 7, 1, "k", server.base(), 1, "ana", "s", 101));
  // run_to_end watches the fixture's own events, so the second loader needs its own loop over ev.
  for (int i = 0; i < 100 && !ev.ended(); ++i) {
    runtime.run_until([&] { return ev.ended(); }, 20);
    runtime.advance(42);
  }
  // The data holds the reply nodes as they came, with attributes and text, words before sentences
  // under one user element. The stored file uses a different form, with the score as the text of
  // each entry.
  ASSERT_EQ(1u, ev.lines.size());
  EXPECT_EQ(
      "COMPLETE 0 <user>\n  <node word_id=\"11\" score=\"2\">cat</node>\n"
      "  <node word_id=\"12\" score=\"0\">hat</node>\n"
      "  <node sentence_id=\"51\" score=\"5\">I see a cat.</node>\n</user>\n",
      ev.lines[0]);
}

TEST_F(Loader, ScoresAreFetchedOnlyWithoutTheUnitsWordList) {
  // An empty word list named "1_1" already counts as stored scores for the unit.
  ASSERT_TRUE(
      platform::storage::write_file(root / "SR/SRScoreks7.xml", "<user><wordList unitName=\"1_1\"/></user>"));
  EXPECT_FALSE(load_scores()) << "even with the sentence list missing";
  settle();
  EXPECT_TRUE(server.received().empty());
  EXPECT_TRUE(load_scores(true));
  // A user type that cannot name a file starts no score load.
  auto other = std::make_shared<LevelPackLoadingManager>();
  EXPECT_FALSE(other->LoadSRScore(1, 1, 7, 1, "k/..", server.base(), 1, "ana", "s", 101));
}

TEST_F(Loader, AScoreFailureCancelsThePackAndLeavesTheScoreFile) {
  // The stored list belongs to another unit, so it does not keep the load from starting, and it
  // must come through the failure byte for byte.
  const std::string stored = "<user><wordList unitName=\"2_2\"/></user>";
  ASSERT_TRUE(platform::storage::write_file(root / "SR/SRScoreks7.xml", stored));
  // The slow answer keeps the pack unfinished while the score load fails, so there is something to
  // cancel.
  server.answer("/files/pack_k1u1.zip",
                {Answer::slow, make_zip(numbered_files("pack_k1u1", 80, true)), 200, 200});
  // The request itself succeeds here; it is the content, which is not score XML, that leads to
  // error 10501.
  server.answer_api("getSpeechWords.php", {Answer::text, "INVALIDDATA"});
  ASSERT_TRUE(loader->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
  ASSERT_TRUE(load_scores());
  ASSERT_TRUE(run_to_end());
  // Keeps the loop and clock going for another 20 turns of 42 ms, so a pack load that was not
  // cancelled would show up as a folder or a second line.
  for (int i = 0; i < 20; ++i) {
    settle();
    runtime.advance(42);
  }
  EXPECT_EQ(std::vector<std::string>{"ERROR 10501 Failed to get data from server"}, events.lines);
  EXPECT_FALSE(exists("pack_k1u1"));
  EXPECT_FALSE(exists("~pack_k1u1"));
  EXPECT_EQ(stored, file("SR/SRScoreks7.xml"));
}

TEST_F(Loader, APackFailureCancelsTheScoresAndLeavesNoFolder) {
  struct Case {
    Answer pack;
    std::string line;
  };
  // The last two cases share error 202: bytes that are no zip at all, and a valid zip whose only
  // entry lies outside the pack's folder.
  const Case cases[] = {
      {{Answer::status, "gone", 500},
       "ERROR 101 Failed to connect to the server, can't download required files"},
      {{Answer::text, "not a zip"}, "ERROR 202 The zip file is empty"},
      {{Answer::text, make_zip({{"other/x.txt", "x"}})}, "ERROR 202 The zip file is empty"}};
  for (const auto& c : cases) {
    auto l = std::make_shared<LevelPackLoadingManager>();
    Events ev;
    ev.listen(*l);
    server.answer("/files/pack_k1u1.zip", c.pack);
    // Holds the sentence reply back so that the score load is still open when the pack fails.
    server.answer_api("getSpeechSentences.php", {Answer::slow, kSentences, 200, 200});
    ASSERT_TRUE(l->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
    ASSERT_TRUE(l->LoadSRScore(1, 1, 7, 1, "k", server.base(), 1, "ana", "s", 101, true));
    for (int i = 0; i < 100 && !ev.ended(); ++i) {
      runtime.run_until([&] { return ev.ended(); }, 20);
      runtime.advance(42);
    }
    // Waits past the slow sentence reply, which must then neither write the score file nor add a
    // line.
    runtime.run_until([] { return false; }, 400);
    EXPECT_EQ(std::vector<std::string>{c.line}, ev.lines);
    EXPECT_FALSE(exists("pack_k1u1"));
    EXPECT_FALSE(exists("~pack_k1u1"));
    EXPECT_FALSE(exists("SR/SRScoreks7.xml")) << "nothing written after the error";
  }
}

TEST_F(Loader, TheNextLoadDeletesAStaleTemporaryFolder) {
  // One leftover belongs to another pack and one to the pack about to be loaded; both have to go.
  ASSERT_TRUE(platform::storage::write_file(root / "~pack_k1u2/pack_k1u2/half.txt", "half"));
  ASSERT_TRUE(platform::storage::write_file(root / "~pack_k1u1/pack_k1u1/half.txt", "half"));
  serve_file("pack_k1u1.zip", make_zip(numbered_files("pack_k1u1", 3, true)));
  ASSERT_TRUE(loader->LoadLevelPack(files_url(), "pack_k1u1.zip", 1, "pack_k1u1"));
  // Checked before any loop runs, so the deletion has to happen inside LoadLevelPack itself.
  EXPECT_FALSE(exists("~pack_k1u2"));
  ASSERT_TRUE(run_to_end());
  // The new zip does not hold half.txt. Finding it here would mean that the pack was unpacked over
  // the old leftovers.
  EXPECT_FALSE(exists("pack_k1u1/half.txt"));
  EXPECT_FALSE(exists("~pack_k1u1"));
}
