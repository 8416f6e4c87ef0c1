/*
 * Runs SRFilesManager against real files in a scratch install copy and storage folder. Init seeds
 * storage from the install copy. Server replies then pass through UpdateLocalXML into the unit's
 * list and the user's score file, and later managers read those files back. The tests compare
 * whole files with golden ones, or flatten the returned records into strings. Several managers in
 * one test share the same storage, so the order of their calls is part of what is checked.
 */
#include "app/sr_manager_package/SRFilesManager.h"

#include <gtest/gtest.h>

#include "app/sr_manager_package/SRGlobal.h"
#include "build_paths.h"
#include "platform/digest/md5.h"
#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::SRFilesManager;
using lendora::SRGlobal;
using platform::xml::Node;

namespace {

// Reads from the source tree, not the build folder. A missing golden file is a non-fatal failure
// that names the file, and the test goes on with an empty string.
std::string sr_golden(const std::string& name) {
  auto text = platform::storage::read_file(std::string(build_paths::source) +
                                           "/tests/app/sr_manager_package/golden/" + name);
  EXPECT_TRUE(text) << name;
  return text ? *text : "";
}

class SRFiles : public SRFixture {
 protected:
  void SetUp() override {
    SRFixture::SetUp();
    install_file("SR/main.dict", "cat K AE T\n");
    install_file("SR/app0/SRList.xml", sr_golden("SRList_install.xml"));
    install_file("SR/app1/SRList.xml", "<list/>\n");
    // Each model file holds its own name as its content, so a copy that mixed two of them up would
    // show when the contents are compared.
    for (const auto& f : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) install_file("SR/AMFiles/" + f, f);
  }
  // A list reply's nodes, as the speech client hands them over.
  static std::vector<Node> nodes(const std::string& xml) {
    // The parsed documents stay in this static list for the rest of the process, because callers
    // go on using the nodes after this function has returned.
    static std::vector<platform::xml::Document> keep;
    // The parse result is dereferenced unchecked, so the xml passed in has to be well formed.
    keep.push_back(*platform::xml::Document::parse(xml));
    return keep.back().root().descendants("node");
  }
  // User 7, type "k" and the closing "s" together give the score file name SRScoreks7.xml, and the
  // 0 selects the app0 folder. Mode 1 handles words and mode 0 sentences. A failed Init is
  // reported but the manager is still returned.
  SRFilesManager init(int level, int unit, int mode, const std::string& type = "k") {
    SRFilesManager m;
    auto r = m.Init(7, level, unit, mode, type, 0, "s");
    EXPECT_TRUE(r) << r.error_text();
    return m;
  }
  // Flattens a list into "content=score " pairs in list order, so one string comparison checks
  // order and scores together. Expected strings need the trailing space.
  std::string words(const platform::Array& list) {
    std::string out;
    for (auto& v : list)
      out += v.record()->get("content").text() + "=" + v.record()->get("score").text() + " ";
    return out;
  }
};

const char* kWords11 =
    "<r><node word_id=\"11\" score=\"0\" extra=\"x\">cat</node><node word_id=\"12\" "
    "score=\"4\">hat</node></r>";
const char* kSentences11 = "<r><node sentence_id=\"51\" score=\"0\">I see a cat.</node></r>";

}  // namespace

TEST_F(SRFiles, SeedsMissingFilesAndNeverReplacesAList) {
  // Written before init, so that seeding meets a list already in storage and has to leave it alone
  // while it still copies the dictionary and model files.
  ASSERT_TRUE(platform::storage::write_file(root / "SR/app0/SRList.xml", "<list><mine/></list>\n"));
  auto m = init(1, 2, 1);
  EXPECT_EQ("<list><mine/></list>\n", file("SR/app0/SRList.xml"));
  EXPECT_EQ("cat K AE T\n", file("SR/main.dict"));
  for (const auto& f : SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) EXPECT_EQ(f, file("SR/AMFiles/" + f));
  // Taking mdef out of storage makes a new copy necessary, and removing the install folder takes
  // away its source. Init then has to return false.
  fs::remove_all(install / "SR/AMFiles");
  fs::remove_all(root / "SR/AMFiles/mdef");
  SRFilesManager again;
  EXPECT_FALSE(again.Init(7, 1, 2, 1, "k", 0, "s")) << "a copy that fails is passed on";
}

// Three managers work on unit 1_1 in turn: words at version 3, sentences at version 0, then words
// again at version 3. They write to the same list and score files, so each step builds on the one
// before.
TEST_F(SRFiles, ListRepliesScoresAndVersionsMatchTheGoldenFiles) {
  // A first run for unit 1_1 of both kinds on the install copy.
  auto w = init(1, 1, 1);
  // -1 means that no version is recorded for the unit. Unit 2 reads 1 because the seeded list
  // already carries it.
  EXPECT_EQ(-1, w.GetLocalFileVersion(1, 1));
  EXPECT_EQ(1, w.GetLocalFileVersion(1, 2));
  ASSERT_TRUE(w.UpdateLocalXML(nodes(kWords11), 3, "k1u1_"));
  EXPECT_EQ(-1, w.GetLocalFileVersion(1, 1)) << "recorded only once the recogniser runs";
  // Each word needs a grammar and a sound file, both named from the reply's prefix and the word:
  // "k1u1_" and "cat" give k1u1_cat.gram and k1u1_cat.mp3.
  EXPECT_EQ((std::vector<std::string>{"k1u1_cat.gram", "k1u1_cat.mp3", "k1u1_hat.gram", "k1u1_hat.mp3"}),
            w.GetReqFileNameList());
  ASSERT_TRUE(w.UpdateWordScore(11, 2));
  // This comparison has to come before the sentence run below, which adds its own entries to the
  // same score file.
  EXPECT_EQ(sr_golden("SRScore_new.xml"), file("SR/SRScoreks7.xml")) << "made new: with the declaration";
  ASSERT_TRUE(w.UpdateLocalVersion());
  EXPECT_EQ(3, w.GetLocalFileVersion(1, 1));

  auto s = init(1, 1, 0);
  ASSERT_TRUE(s.UpdateLocalXML(nodes(kSentences11), 0, "k1u1_s")) << "version 0 still beats none";
  ASSERT_TRUE(s.UpdateSentenceScore(51, 5, 67));
  ASSERT_TRUE(s.UpdateLocalVersion());
  // The reply was taken because 0 is above -1, yet UpdateLocalVersion leaves no record of it, so
  // the unit still counts as having no version.
  EXPECT_EQ(-1, s.GetLocalFileVersion(1, 1)) << "a version of 0 is never recorded";
  // All sentences of a unit share one language model and one dictionary, named by the prefix
  // alone. Each sound file is named by the MD5 of its sentence and carries no prefix.
  EXPECT_EQ(
      (std::vector<std::string>{"k1u1_s.lm", "k1u1_s.dict", platform::md5_hex("I see a cat.") + ".mp3"}),
      s.GetReqFileNameList());

  // The install copy's CDATA stays; a rewritten file has no declaration,
  // the score file made new has one.
  EXPECT_EQ(sr_golden("SRList_after.xml"), file("SR/app0/SRList.xml"));
  EXPECT_EQ(sr_golden("SRScore_after.xml"), file("SR/SRScoreks7.xml"));

  // An equal version changes neither file.
  auto again = init(1, 1, 1);
  // Version 3 is already recorded, so the reply with "dog" and the prefix "x_" has to be ignored
  // as a whole. The prefix read afterwards is the stored "k1u1_".
  std::string list = file("SR/app0/SRList.xml"), scores = file("SR/SRScoreks7.xml");
  ASSERT_TRUE(again.UpdateLocalXML(nodes("<r><node word_id=\"99\" score=\"1\">dog</node></r>"), 3, "x_"));
  EXPECT_EQ(list, file("SR/app0/SRList.xml"));
  EXPECT_EQ(scores, file("SR/SRScoreks7.xml"));
  EXPECT_EQ("k1u1_", again.GetPrefileName());
}

// Score 0 comes first, then the scores fall from 4 to 1. Equal scores are ordered by the word:
// pig, Ant and bee arrive in that order and come back as Ant, bee, pig.
TEST_F(SRFiles, WordOrderUntriedThenWrongThenByTries) {
  auto m = init(1, 1, 1);
  ASSERT_TRUE(m.UpdateLocalXML(nodes("<r>"
                                     "<node word_id=\"1\" score=\"0\">pig</node>"
                                     "<node word_id=\"2\" score=\"4\">hen</node>"
                                     "<node word_id=\"3\" score=\"2\">cow</node>"
                                     "<node word_id=\"4\" score=\"0\">Ant</node>"
                                     "<node word_id=\"5\" score=\"3\">dog</node>"
                                     "<node word_id=\"6\" score=\"1\">cat</node>"
                                     "<node word_id=\"7\" score=\"0\">bee</node>"
                                     "</r>"),
                               1, "p_"));
  EXPECT_EQ("Ant=0 bee=0 pig=0 hen=4 dog=3 cow=2 cat=1 ", words(m.GetWordList()));
  auto first = m.GetWordList()[0].record();
  EXPECT_EQ("4", first->get("id").text());
  EXPECT_EQ(SRGlobal::GetStorageDir(0, 1, 1) + "p_Ant.mp3", first->get("voDir").text());
}

TEST_F(SRFiles, ScoresStayWithinTheUnitsOwnList) {
  // Unit 1_2 comes from the install copy without scores; unit 1_1 shares an id.
  auto one = init(1, 1, 1);
  // Gives id 1021 the score 3 in unit 1_1. Unit 1_2 uses the same id for "dog", which still has to
  // read 0.
  ASSERT_TRUE(one.UpdateLocalXML(nodes("<r><node word_id=\"1021\" score=\"3\">cat</node></r>"), 1, "a_"));
  auto two = init(1, 2, 1);
  EXPECT_EQ("dog=0 log=0 ", words(two.GetWordList())) << "the other unit's 1021 is not this unit's";
  // A word of the unit's list without an entry gets one when scored.
  ASSERT_TRUE(two.UpdateWordScore(1021, 2));
  // Once scored, dog moves behind the untried log, by the same order as in the test above.
  EXPECT_EQ("log=0 dog=2 ", words(two.GetWordList()));
  EXPECT_EQ("cat=3 ", words(init(1, 1, 1).GetWordList()));
  // An id the unit's list does not hold stores nothing and writes nothing.
  std::string before = file("SR/SRScoreks7.xml");
  // An unknown id is not an error: the call succeeds and the score file stays as it was.
  ASSERT_TRUE(two.UpdateWordScore(4242, 1));
  EXPECT_EQ(before, file("SR/SRScoreks7.xml"));
}

// Tells apart two kinds of missing percentage. Sentence 52 has an entry from the reply but no
// percentage, so it reads as an empty string, while a sentence with no entry at all reads "0".
TEST_F(SRFiles, SentenceRecordsAndClearing) {
  auto m = init(1, 1, 0);
  ASSERT_TRUE(m.UpdateLocalXML(nodes("<r><node sentence_id=\"51\" score=\"6\">I see a cat.</node>"
                                     "<node sentence_id=\"52\" score=\"0\">A hat.</node></r>"),
                               2, "s_"));
  ASSERT_TRUE(m.UpdateSentenceScore(51, 7, 100));
  auto list = m.GetSentenceList();
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ("7", list[0].record()->get("score").text());
  EXPECT_EQ("100", list[0].record()->get("percent").text());
  EXPECT_EQ("", list[1].record()->get("percent").text()) << "never said on this device";
  EXPECT_EQ(SRGlobal::GetStorageDir(0, 1, 1) + platform::md5_hex("I see a cat.") + ".mp3",
            list[0].record()->get("voDir").text());
  // The install copy's sentence has no entry: "0" and "0".
  auto other = init(1, 2, 0);
  auto installed = other.GetSentenceList();
  ASSERT_EQ(1u, installed.size());
  EXPECT_EQ("the dog sat on a log", installed[0].record()->get("content").text());
  EXPECT_EQ("0", installed[0].record()->get("score").text());
  EXPECT_EQ("0", installed[0].record()->get("percent").text());

  ASSERT_TRUE(m.ClearAllSentenceScoreInThisUnit());
  list = m.GetSentenceList();
  EXPECT_EQ("0", list[0].record()->get("score").text());
  EXPECT_EQ("100", list[0].record()->get("percent").text()) << "the percentage stays";
}

TEST_F(SRFiles, ServerTextThatCannotNameAFileCountsAsMissing) {
  auto m = init(1, 1, 1);
  ASSERT_TRUE(m.UpdateLocalXML(nodes("<r><node word_id=\"1\" score=\"0\">cat</node>"
                                     "<node word_id=\"2\" score=\"0\">../../xml/user_data</node></r>"),
                               1, "p_"));
  std::string folder = SRGlobal::GetStorageDir(0, 1, 1);
  // With both files of "cat" in place, the names still reported missing are those of the word that
  // cannot be a file name.
  for (auto name : {"p_cat.gram", "p_cat.mp3"})
    ASSERT_TRUE(platform::storage::write_file(folder + name, "x"));
  EXPECT_EQ((std::vector<std::string>{"p_../../xml/user_data.gram", "p_../../xml/user_data.mp3"}),
            m.GetMissingFiles());
  // Compares two booleans, so the sound path has to be empty for id 2 and filled for id 1.
  for (auto& v : m.GetWordList())
    EXPECT_EQ(v.record()->get("id").text() == "2", v.record()->get("voDir").text().empty());
  // A user type that cannot name a file: no score file at all.
  auto odd = init(1, 1, 1, "k/../../x");
  EXPECT_FALSE(odd.UpdateWordScore(1, 2));
  EXPECT_TRUE(SRFilesManager::GetAllScoresInALevel(1, 7, "k/../../x", 0, "s").empty());
}

// Units 1, 5, 6, 10 and 11 lie on both sides of the two unit limits. With 1 as the fourth
// argument, units up to 10 are returned; with 0, units up to 5. Unit 11 is left out both times.
TEST_F(SRFiles, AllScoresOfALevel) {
  EXPECT_TRUE(SRFilesManager::GetAllScoresInALevel(0, 7, "k", 1, "s").empty()) << "no score file";
  std::string xml = "<user>";
  for (int u : {1, 5, 6, 10, 11}) {
    xml += "<wordList unitName=\"2_" + std::to_string(u) + "\"><wordScore scoreid=\"w" + std::to_string(u) +
           "\">1</wordScore></wordList>";
    xml += "<sentenceList unitName=\"2_" + std::to_string(u) + "\"><sentenceScore scoreid=\"s" +
           std::to_string(u) + "\" sentencePercent=\"50\">3</sentenceScore></sentenceList>";
  }
  xml += "<wordList unitName=\"0_2\"><wordScore scoreid=\"z\">2</wordScore></wordList></user>";
  ASSERT_TRUE(platform::storage::write_file(root / "SR/SRScoreks7.xml", xml));
  // Words store no percentage, and reading the absent field as text gives "undefined". The
  // expected strings also show all words coming before the sentences.
  auto ids = [](const platform::Array& a) {
    std::string out;
    for (auto& v : a) out += v.record()->get("id").text() + ":" + v.record()->get("percent").text() + " ";
    return out;
  };
  EXPECT_EQ("w1:undefined w5:undefined w6:undefined w10:undefined s1:50 s5:50 s6:50 s10:50 ",
            ids(SRFilesManager::GetAllScoresInALevel(2, 7, "k", 1, "s")));
  EXPECT_EQ("w1:undefined w5:undefined s1:50 s5:50 ",
            ids(SRFilesManager::GetAllScoresInALevel(2, 7, "k", 0, "s")));
  // Only the entry named "0_2" belongs to level 0, so the level 2 entries in the same file have to
  // be left out.
  EXPECT_EQ("z:undefined ", ids(SRFilesManager::GetAllScoresInALevel(0, 7, "k", 1, "s")));
}

TEST_F(SRFiles, VersionsBelowTheBooksAreNamed) {
  auto m = init(1, 1, 1);
  // A reply without nodes is enough to bring the unit to version 4.
  ASSERT_TRUE(m.UpdateLocalXML(nodes("<r/>"), 4, "p_"));
  ASSERT_TRUE(m.UpdateLocalVersion());
  // Unit 1 at 4, unit 2 at 1 (install), the others absent (-1).
  EXPECT_EQ((std::vector<std::string>{"w2", "w3"}), m.GetVersionsArrayCompareResult({4, 2, 0, -1, -1}));
}
