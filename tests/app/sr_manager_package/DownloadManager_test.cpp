/*
 * Checks the download manager against the fixture's server and root folder: the order of requests,
 * the progress fractions and the one line that ends a job. Events turns reports into lines such as
 * "COMPLETE 0" and collects the fractions apart, so comparing the whole list of lines also shows
 * that a job ended just once. DownloadFiles and Download write into a folder, while
 * DownloadByteArray leaves the bytes in donwloadedByteArray. A manager refuses new work while a
 * job runs and also after one has failed, so tests with several failures build a new manager for
 * each.
 */
#include "app/sr_manager_package/DownloadManager.h"

#include <gtest/gtest.h>

#include "tests/app/sr_manager_package/sr_fixture.h"

using namespace lendora_test;
using lendora::DownloadManager;

namespace {

class Downloads : public SRFixture {
 protected:
  void SetUp() override {
    SRFixture::SetUp();
    // Listening has to begin before any download, because an empty list reports its end inside the
    // DownloadFiles call.
    events.listen(*manager);
  }
  bool wait_end() {
    return wait([&] { return events.ended(); });
  }
  std::shared_ptr<DownloadManager> manager = std::make_shared<DownloadManager>();
  Events events;
};

}  // namespace

TEST_F(Downloads, AListIsFetchedLastNameFirstWithTheFractionPassingEachFile) {
  // Each file repeats the first letter of its name, so contents saved under the wrong name would
  // show.
  for (auto name : {"a.bin", "b.bin", "c.bin"}) serve_file(name, std::string(20000, name[0]));
  manager->DownloadFiles(files_url(), (root / "dl").string() + "/", {"a.bin", "b.bin", "c.bin"});
  ASSERT_TRUE(wait_end());
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  std::vector<std::string> order;
  for (auto& r : server.received()) order.push_back(r.path);
  EXPECT_EQ((std::vector<std::string>{"/files/c.bin", "/files/b.bin", "/files/a.bin"}), order);
  for (auto name : {"a", "b", "c"})
    EXPECT_EQ(std::string(20000, name[0]), file("dl/" + std::string(name) + ".bin"));
  // Each file's last report ends its third.
  std::vector<double> ends;
  // The marks are matched within 1e-9 because thirds are not exact in a double. A mark reported
  // twice would add a second entry and fail the comparison below.
  for (double f : events.fractions)
    for (double mark : {1.0 / 3, 2.0 / 3, 1.0})
      if (std::abs(f - mark) < 1e-9) ends.push_back(mark);
  EXPECT_EQ((std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}), ends);
  for (size_t i = 1; i < events.fractions.size(); ++i)
    EXPECT_LE(events.fractions[i - 1], events.fractions[i]);
}

TEST_F(Downloads, EmptyListRenameAndBusy) {
  manager->DownloadFiles(files_url(), root.string() + "/", {});
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines) << "at once, inside the call";
  events.lines.clear();
  // The whole address as the base, an empty name and a rename: the logo's road.
  serve_file("logo.png", "PNG");
  manager->Download(files_url() + "logo.png", root.string() + "/", "", "custom_logo.PNG");
  // The refusal is given inside the call, so its line is compared without a wait.
  manager->DownloadFiles(files_url(), root.string() + "/", {"x"});
  EXPECT_EQ((std::vector<std::string>{
                "ERROR 10302 Some other files is downloading now, can't start a new download task now"}),
            events.lines);
  // Cleared so that the next comparison sees only what the first job reports.
  events.lines.clear();
  ASSERT_TRUE(wait_end());
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines) << "the running job went on";
  EXPECT_EQ("PNG", file("custom_logo.PNG"));
}

TEST_F(Downloads, FailuresEndTheJobAndTheManagerStaysRefusing) {
  struct Case {
    Answer answer;
    std::string line;
  };
  // A status of 500 and a dropped connection must look the same to the listener: code 101 with one
  // text.
  const Case cases[] = {
      {{Answer::status, "oops", 500},
       "ERROR 101 Failed to connect to the server, can't download required files"},
      {{Answer::drop}, "ERROR 101 Failed to connect to the server, can't download required files"}};
  for (const auto& c : cases) {
    auto m = std::make_shared<DownloadManager>();
    Events ev;
    ev.listen(*m);
    server.answer("/files/x.bin", c.answer);
    m->DownloadFiles(files_url(), root.string() + "/", {"x.bin"});
    ASSERT_TRUE(wait([&] { return ev.ended(); }));
    // Gives a second report time to arrive, so the comparison below would catch it.
    settle();
    EXPECT_EQ(std::vector<std::string>{c.line}, ev.lines);
    EXPECT_FALSE(exists("x.bin"));
    ev.lines.clear();
    // The failed job is never cleared from the manager, so even a different file gets the busy
    // error instead of a request.
    m->DownloadFiles(files_url(), root.string() + "/", {"y.bin"});
    EXPECT_EQ(std::vector<std::string>{"ERROR 10302 Some other files is downloading now, can't start a new "
                                       "download task now"},
              ev.lines);
  }
  // A transfer that cannot start: code 1 with its text.
  manager->DownloadByteArray("http://192.0.2.1/", "p.zip");
  ASSERT_TRUE(wait_end());
  EXPECT_TRUE(events.lines[0].starts_with("ERROR 1 Error #1002")) << events.lines[0];
  EXPECT_FALSE(manager->donwloadedByteArray);
}

TEST_F(Downloads, FreeSpaceIsTestedAgainstTheAnnouncedSize) {
  serve_file("p.zip", std::string(5000, 'p'));
  // The free space must be greater than the file, not equal to it: 5000 bytes free for 5000 bytes
  // ends in error 203, and 5001 is enough.
  for (uint64_t free : {uint64_t{5000}, uint64_t{5001}}) {
    platform::storage::set_simulated_free_space(free);
    auto m = std::make_shared<DownloadManager>();
    Events ev;
    ev.listen(*m);
    m->DownloadByteArray(files_url(), "p.zip");
    ASSERT_TRUE(wait([&] { return ev.ended(); }));
    settle();
    if (free == 5000) {
      EXPECT_EQ(std::vector<std::string>{"ERROR 203 Don't have enough space to save file"}, ev.lines);
      EXPECT_FALSE(m->donwloadedByteArray);
      // The space test comes before the first progress report, so a refused file gives no fraction
      // at all.
      EXPECT_TRUE(ev.fractions.empty());
    } else {
      EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, ev.lines);
      EXPECT_EQ(std::string(5000, 'p'), *m->donwloadedByteArray);
      EXPECT_EQ(1.0, ev.fractions.back());
    }
  }
}

TEST_F(Downloads, NoAnnouncedSizeGivesNoFractionAboveZeroUntilTheEnd) {
  serve_file("chunked.bin", std::string(100000, 'c'), Answer::chunked);
  manager->DownloadByteArray(files_url(), "chunked.bin");
  ASSERT_TRUE(wait_end());
  EXPECT_EQ(std::vector<std::string>{"COMPLETE 0"}, events.lines);
  EXPECT_EQ(100000u, manager->donwloadedByteArray->size());
  // With no total to divide by, each recorded fraction is 0, even after the job has completed.
  // Success is told by the COMPLETE line, not by a fraction reaching 1.
  for (double f : events.fractions) EXPECT_EQ(0.0, f);
}

TEST_F(Downloads, AFailedWriteOfTheSecondFileKeepsTheFirstAndReportsOnce) {
  for (auto name : {"a.bin", "b.bin", "c.bin"}) serve_file(name, name);
  // The second file to arrive ("b.bin") meets a folder of its name.
  fs::create_directories(root / "dl" / "b.bin");
  manager->DownloadFiles(files_url(), (root / "dl").string() + "/", {"a.bin", "b.bin", "c.bin"});
  ASSERT_TRUE(wait_end());
  settle();
  ASSERT_EQ(1u, events.lines.size());
  EXPECT_TRUE(events.lines[0].starts_with("ERROR 1 cannot write")) << events.lines[0];
  EXPECT_EQ("c.bin", file("dl/c.bin"));
  EXPECT_FALSE(exists("dl/a.bin"));
  // The list is worked from its end: c.bin is stored, b.bin is fetched but cannot be written, and
  // the job stops before a.bin is asked for. That makes two requests.
  EXPECT_EQ(2u, server.received().size());
}
