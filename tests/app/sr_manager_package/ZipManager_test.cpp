/*
 * Feeds ZipManager archives built in memory or on disk and checks the files written, the progress
 * fractions and the event that ends each job. Most jobs advance only when the test lets them:
 * drain() runs the first batch and each step of the virtual clock by TIMER_INTERVAL_MS runs
 * another. Along the way the tests pin down that one manager runs one job at a time, that refused
 * entries are skipped without stopping the job, and that an error leaves the manager ready for the
 * next call.
 */
#include "app/sr_manager_package/ZipManager.h"

#include <gtest/gtest.h>

#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::ZipManager;

namespace {

class Unzip : public SRFixture {
 protected:
  void SetUp() override {
    SRFixture::SetUp();
    events.listen(*manager);
    // Only the path is set; the folder itself is not made, so unzipping has to create it.
    target = (root / "out").string() + "/";
  }
  std::string write_zip(const std::string& name, const std::vector<ZipItem>& items) {
    std::string path = (root / name).string();
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(platform::storage::write_file(path, make_zip(items)));
    return path;
  }
  std::shared_ptr<ZipManager> manager = std::make_shared<ZipManager>();
  Events events;
  std::string target;
};

}  // namespace

// The first 32 entries need no tick, so 33 entries take one tick and 100 take three: 32, 64, 96,
// then 100.
TEST_F(Unzip, BatchesOf32OnThePlatformTimer) {
  struct Case {
    int entries;
    int ticks;  // 42 ms ticks until "COMPLETE"
  };
  for (const Case c : {Case{32, 0}, Case{33, 1}, Case{100, 3}}) {
    // A new manager and recorder for each case make the fraction count start from zero.
    auto m = std::make_shared<ZipManager>();
    Events ev;
    ev.listen(*m);
    m->UnzipByteArray(make_zip(numbered_files("p", c.entries)), target);
    runtime.drain();
    for (int t = 0; t < c.ticks; ++t) {
      EXPECT_FALSE(ev.ended()) << c.entries << " before tick " << t + 1;
      // Each entry reports one fraction, so the count shows how far the job is. With 100 entries
      // it reads 32, 64 and 96 before the three ticks.
      EXPECT_EQ(std::min(c.entries, 32 * (t + 1)), static_cast<int>(ev.fractions.size())) << c.entries;
      runtime.advance(ZipManager::TIMER_INTERVAL_MS);
    }
    EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, ev.lines) << c.entries;
    ASSERT_EQ(static_cast<size_t>(c.entries), ev.fractions.size());
    EXPECT_EQ(1.0, ev.fractions.back());
    EXPECT_EQ("file 7", file("out/p/f7.txt"));
  }
}

TEST_F(Unzip, AFolderEntryOrNoneGiveTheSameTree) {
  for (bool folder : {true, false}) {
    // Clears the first pass's output, which would otherwise satisfy the checks of the second.
    fs::remove_all(root / "out");
    auto m = std::make_shared<ZipManager>();
    Events ev;
    ev.listen(*m);
    m->UnzipByteArray(make_zip(numbered_files("p", 3, folder)), target);
    runtime.drain();
    EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, ev.lines);
    EXPECT_TRUE(fs::is_directory(root / "out/p"));
    // With a folder entry, numbered_files starts at f1 because the folder takes the first of the
    // three places. f2 is present in both archives.
    EXPECT_EQ("file 2", file("out/p/f2.txt"));
  }
}

TEST_F(Unzip, HostileNamesAreSkippedCountedAndTheJobCompletes) {
  ASSERT_TRUE(platform::storage::write_file(root / "xml/user_data.xml", "<lendora/>"));
  // Four ways out of the target: a leading "..", an absolute path, a climb from inside a folder,
  // and the same climb with backslashes, which therefore have to count as separators.
  manager->UnzipByteArray(make_zip({{"../x.txt", "up"},
                                    {"/abs.txt", "abs"},
                                    {"a/../../b.txt", "climb"},
                                    {"a\\..\\..\\c.txt", "back"},
                                    {"ok/fine.txt", "fine"}}),
                          target);
  runtime.drain();
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  // Skipped entries still count towards progress, so the fraction reaches 1 although only one of
  // five files was written.
  EXPECT_EQ(1.0, events.fractions.back());
  EXPECT_EQ(4, manager->skippedEntries());
  EXPECT_EQ("fine", file("out/ok/fine.txt"));
  EXPECT_FALSE(exists("x.txt"));
  EXPECT_FALSE(exists("b.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
}

// Names are judged as written. The pack's folder needs its slash, so "pack_k1u1" alone fails, and
// a leading "./" is not stripped. Under KOBU the bare folder entries pass, but a file must lie
// below l<digits>/u<digits>/, so "KOBU/l1/beat.xml" and "KOBU/l1/u/a" are refused.
TEST_F(Unzip, APackWritesOnlyItsFolderAndThePercussionUnitFolders) {
  struct Case {
    const char* name;
    bool allowed;
  };
  const Case cases[] = {{"pack_k1u1/", true},
                        {"pack_k1u1/game_assets/pic/cat.png", true},
                        {"KOBU/", true},
                        {"KOBU/l1/", true},
                        {"KOBU/l1/u2/", true},
                        {"KOBU/l1/u2/1_2_1.xml", true},
                        {"KOBU/l12/u30/clip/library.json", true},
                        {"KOBU/l1/beat.xml", false},
                        {"KOBU/song.mp3", false},
                        {"KOBU/Global/pad1.mp3", false},
                        {"KOBU/lx/u1/a", false},
                        {"KOBU/l1/u/a", false},
                        {"pack_k1u1", false},
                        {"pack_k1u2/x", false},
                        {"xml/user_data.xml", false},
                        {"SR/SRScoreks7.xml", false},
                        {"custom_logo.PNG", false},
                        {"./pack_k1u1/x", false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.allowed, ZipManager::IsPackEntryAllowed("pack_k1u1", c.name)) << c.name;
  // Applies the same rule to a running job. The restriction is set before the unzip starts.
  manager->RestrictToPack("pack_k1u1");
  manager->UnzipByteArray(make_zip({{"pack_k1u1/a.txt", "a"},
                                    {"xml/user_data.xml", "evil"},
                                    {"KOBU/Global/pad1.mp3", "evil"},
                                    {"KOBU/l1/u1/beat.xml", "beat"}}),
                          target);
  runtime.drain();
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  EXPECT_EQ(2, manager->skippedEntries());
  EXPECT_EQ("beat", file("out/KOBU/l1/u1/beat.xml"));
  // A refused entry must not leave even its parent folder behind.
  EXPECT_FALSE(exists("out/xml"));
  EXPECT_FALSE(exists("out/KOBU/Global"));
}

// One manager serves all the cases, so each error must also release it; if it stayed busy, the
// next call would report 10301 instead of its own error.
TEST_F(Unzip, ErrorsEachEndTheJob) {
  std::string empty = write_zip("empty.zip", {});
  manager->UnzipFile(empty, target);
  runtime.drain();
  EXPECT_EQ(std::vector<std::string>{"ERROR 202 Zip file: empty.zipis empty"}, events.lines);
  events.lines.clear();
  manager->UnzipByteArray(make_zip({}), target);
  runtime.drain();
  EXPECT_EQ(std::vector<std::string>{"ERROR 202 The zip file is empty"}, events.lines);
  events.lines.clear();
  manager->UnzipFile((root / "none.zip").string(), target);
  // There is no drain here: a missing file, like the missing bytes below, is reported before the
  // call returns.
  EXPECT_EQ(std::vector<std::string>{"ERROR 201 File or Directory: " + (root / "none.zip").string() +
                                     " doesn't exists"},
            events.lines);
  events.lines.clear();
  manager->UnzipByteArray(std::nullopt, target);
  EXPECT_EQ(std::vector<std::string>{"ERROR 201 A file is Missing"}, events.lines);
  events.lines.clear();
  // Damaged: not an archive at all, and an entry whose data is broken.
  manager->UnzipByteArray(std::string("PK\x03\x04 not really a zip"), target);
  runtime.drain();
  EXPECT_EQ(std::vector<std::string>{"ERROR 202 The zip file is empty"}, events.lines);
  events.lines.clear();
  std::string bytes = make_zip({{"a.txt", std::string(5000, 'a') + "tail"}});
  size_t at = bytes.find("a.txt") + 5 + 4;  // into the first entry's data
  for (size_t i = at; i < at + 12; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  manager->UnzipByteArray(bytes, target);
  runtime.drain();
  ASSERT_EQ(1u, events.lines.size());
  EXPECT_EQ("ERROR 202 The zip file is empty", events.lines[0]);
  EXPECT_FALSE(manager->busy());
}

TEST_F(Unzip, SpaceBusyAndAFailedWrite) {
  std::string zip = write_zip("p.zip", numbered_files("p", 40));
  uint64_t size = fs::file_size(zip);
  // Free space equal to the archive's size is already too little, and the refusal comes before any
  // batch runs.
  platform::storage::set_simulated_free_space(size);
  manager->UnzipFile(zip, target);
  EXPECT_EQ(std::vector<std::string>{"ERROR 203 Don't have enough space to save file"}, events.lines);
  events.lines.clear();
  platform::storage::set_simulated_free_space(std::nullopt);
  // The last argument asks for the archive to be deleted after unzipping. The second call is
  // refused while this job is pending and must not disturb it.
  manager->UnzipFile(zip, target, true);
  manager->UnzipFile(zip, target);
  EXPECT_EQ(std::vector<std::string>{"ERROR 10301 Unzip in progress, can't open another zip file now"},
            events.lines);
  events.lines.clear();
  runtime.drain();
  // Of the 40 entries, 32 went in the drain, so one tick is needed for the other 8.
  runtime.advance(ZipManager::TIMER_INTERVAL_MS);
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines) << "the first job went on";
  EXPECT_FALSE(fs::exists(zip)) << "deleted as asked";

  // Entries that do not fit on the disk: code 1, and the job ends.
  auto m = std::make_shared<ZipManager>();
  Events ev;
  ev.listen(*m);
  std::string big = make_zip({{"p/big.bin", std::string(200000, 'b')}, {"p/next.txt", "n"}});
  // The repeated bytes compress well, so this allowance passes the check on the archive's size but
  // cannot hold the 200000 bytes once unpacked. The failure therefore comes during the write.
  platform::storage::set_simulated_free_space(big.size() + 100);
  m->UnzipByteArray(big, target);
  runtime.drain();
  // Time for several more batches, so a job that wrongly went on would write next.txt or raise a
  // second event.
  runtime.advance(500);
  ASSERT_EQ(1u, ev.lines.size());
  EXPECT_TRUE(ev.lines[0].starts_with("ERROR 1 cannot write")) << ev.lines[0];
  EXPECT_FALSE(exists("out/p/next.txt"));
}
