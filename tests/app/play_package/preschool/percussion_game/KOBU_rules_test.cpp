// The percussion game's rules: beat strings, paths, the beat file, note
// placement, the hit window, percentages, lyrics frames.
#include <gtest/gtest.h>

#include <cmath>

#include "app/play_package/preschool/percussion_game/KOBUBoard.h"
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "app/play_package/preschool/percussion_game/KOBUNote.h"
#include "app/play_package/preschool/percussion_game/preschool_music_game.h"
#include "platform/storage/storage.h"
#include "tests/support/private_storage.h"

using lendora::KOBUGlobal;

// The n-th digit, counted from 0, stands for the time 100 + n * 200. In "1 0 2 1" the digits at 0,
// 2 and 3 are not zero, which gives 100, 500 and 700. Separators take no slot, so "101" and
// "1,0,1" read the same, and a 2 or a 9 makes a note just as a 1 does.
TEST(KOBURules, BeatStringsBecomeNoteTimes) {
  struct Case {
    const char* beat;
    std::vector<double> times;
  } cases[] = {
      {"1 0 2 1", {100, 500, 700}},
      {"1,0,1", {100, 500}},
      {"101", {100, 500}},
      {"1 0\n 9", {100, 500}},
      {"0000", {}},
      {"no digits", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.times, KOBUGlobal::NoteTimes(c.beat, 100, 200)) << c.beat;
}

// Level and unit appear twice in a path, in the folders and again in the file name: level 1, unit
// 3 gives l1/u3/1_3_1. The last argument of GetMP3FileDir picks the ending, _v for true and _m for
// false, and the lyrics path has no extension.
TEST(KOBURules, PathsFollowLevelAndUnit) {
  lendora_test::PrivateStorage storage("kobu_paths");
  std::string root = platform::storage::private_root() + "KOBU/";
  EXPECT_EQ(root, KOBUGlobal::GetRootDir());
  EXPECT_EQ(root + "Global/", KOBUGlobal::GetGlobalFolderDir());
  EXPECT_EQ(root + "Global/s3.mp3", KOBUGlobal::GetGlobalSoundFileDir(3));
  EXPECT_EQ(root + "l0/u1/0_1_1.xml", KOBUGlobal::GetXMLFileDir(0, 1));
  EXPECT_EQ(root + "l0/u1/0_1_1_v.mp3", KOBUGlobal::GetMP3FileDir(0, 1, true));
  EXPECT_EQ(root + "l1/u3/1_3_1_m.mp3", KOBUGlobal::GetMP3FileDir(1, 3, false));
  EXPECT_EQ(root + "l1/u3/1_3_1", KOBUGlobal::GetLyricsFileDir(1, 3));
  EXPECT_EQ("file://" + root + "l1/u3/1_3_1", KOBUGlobal::PathToURL(KOBUGlobal::GetLyricsFileDir(1, 3)));
}

TEST(KOBURules, BeatFilesAreReadOrRefused) {
  lendora_test::PrivateStorage storage("kobu_beat");
  auto path = [&](const std::string& name) { return (storage.root() / name).string(); };
  // List 2 stands first on purpose: the id decides the side, 1 for left and 2 for right. The start
  // time is still read as 100 with a space before it and a unit after it, so "0 1" puts its one
  // note at 100 + 1 * 200 = 300.
  storage.write("good.xml",
                "<beat><list id=\"2\">0 1</list><list id=\"1\">1 0 1</list><list id=\"1\">1 1 1</list>"
                "<s_t> 100ms</s_t><i>200</i><ins>2</ins></beat>");
  auto good = KOBUGlobal::ReadBeatFile(path("good.xml"));
  ASSERT_TRUE(good) << good.error().text;
  EXPECT_EQ((std::vector<double>{100, 500}), good->left) << "the first list 1 in document order";
  EXPECT_EQ((std::vector<double>{300}), good->right);
  EXPECT_EQ(2, good->instruments.value_or(0));

  storage.write("no_lists.xml", "<beat><i>250</i></beat>");
  auto empty = KOBUGlobal::ReadBeatFile(path("no_lists.xml"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->left.empty() && empty->right.empty());
  EXPECT_EQ(0, empty->start_time);

  // An interval has to be a number other than zero, while the file above without lists or a start
  // time is accepted. The huge file is well formed with a good interval, so its 300 KiB list alone
  // has to get it refused. The file missing.xml is never written.
  storage.write("zero.xml", "<beat><list id=\"1\">1</list><i>0</i></beat>");
  storage.write("no_interval.xml", "<beat><list id=\"1\">1</list><i>fast</i></beat>");
  storage.write("broken.xml", "<beat><list id=\"1\">1</list><i>250</beat>");
  storage.write("huge.xml",
                "<beat><i>250</i><list id=\"1\">" + std::string(300 * 1024, '1') + "</list></beat>");
  for (const char* bad : {"zero.xml", "no_interval.xml", "broken.xml", "huge.xml", "missing.xml"})
    EXPECT_FALSE(KOBUGlobal::ReadBeatFile(path(bad))) << bad;
}

// Both axes use the same eased share of the way. Halfway in time it is 0.25625: x = 100 - 25.625 =
// 74.375 and y = 256.25.
TEST(KOBURules, NotesMoveSlowlyFirstAndFastNearTheEnd) {
  platform::Point s{100, 0}, e{0, 1000};
  struct Case {
    double p, x, y;
  } cases[] = {{0, 100, 0}, {0.5, 74.375, 256.25}, {1, 0, 1000}};
  for (const auto& c : cases) {
    auto at = lendora::KOBUNote::Placement(s, e, c.p);
    EXPECT_NEAR(c.x, at.x, 1e-9) << c.p;
    EXPECT_NEAR(c.y, at.y, 1e-9) << c.p;
  }
}

// With an interval of 400 the best grade, 0, needs less than 200 either way; exactly 200 is
// already grade 1. Grade 2 begins at 600, one and a half intervals.
TEST(KOBURules, TheHitWindowIsHalfAnIntervalEachWay) {
  struct Case {
    double off;
    int grade;
  } cases[] = {{0, 0}, {199, 0}, {-199, 0}, {200, 1}, {-200, 1}, {599, 1}, {600, 2}};
  for (const auto& c : cases) EXPECT_EQ(c.grade, lendora::KOBUBoard::Grade(1000 + c.off, 1000, 400)) << c.off;
}

// The shown percentage is cut and the handed one rounded up, so 1 of 3 gives 33 and 34. The rows
// with 29 guard whole results: in doubles 29 / 100 * 100 falls just below 29 and would be cut to
// 28. No notes at all gives 0 instead of a division by zero.
TEST(KOBURules, Percentages) {
  struct Case {
    int score, notes, shown, handed;
  } cases[] = {{1, 3, 33, 34},    {2, 3, 66, 67}, {3, 3, 100, 100}, {29, 50, 58, 58},
               {29, 100, 29, 29}, {0, 5, 0, 0},   {0, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.shown, KOBUGlobal::ProgressPercent(c.score, c.notes)) << c.score << "/" << c.notes;
    EXPECT_EQ(c.handed,
              lendora::preschool_music_game::HandoverPercent(KOBUGlobal::PercentageText(c.score, c.notes)))
        << c.score << "/" << c.notes;
  }
  // The hand-over travels as text with the full digits of the double, which HandoverPercent parses
  // again; text that is no number counts as 0.
  EXPECT_EQ("33.333333333333336", KOBUGlobal::PercentageText(1, 3));
  EXPECT_EQ(0, lendora::preschool_music_game::HandoverPercent("not a number"));
}

// The frame is ms * 24 / 1000 cut to a whole number and held at 1 or above. So 83 ms (1.99) is
// still frame 1, 84 ms (2.02) is frame 2, and a negative time also stays on frame 1.
TEST(KOBURules, LyricsFramesAre24ASecondFromFrame1) {
  struct Case {
    double ms;
    int frame;
  } cases[] = {{0, 1}, {41, 1}, {83, 1}, {84, 2}, {1000, 24}, {10000, 240}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(c.frame, KOBUGlobal::LyricsFrame(c.ms)) << c.ms;
}
