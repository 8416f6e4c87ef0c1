// Every fuzz target (fuzz/*.cpp) on every file of its corpus
// (fuzz/corpus/<target>/): the seeds and every reproducer ever found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "build_paths.h"
#include "fuzz/target.h"
#include "platform/storage/storage.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFuzzDir = fs::path(build_paths::source) / "fuzz";

// Keeps three sets of names equal: the linked targets, the source files and the corpus folders. A
// target left out of the build, or a folder left behind by a renamed one, fails here.
TEST(FuzzCorpus, EveryTargetIsLinkedAndHasACorpus) {
  std::set<std::string> linked;
  for (const auto& t : fuzz::targets()) EXPECT_TRUE(linked.insert(t.name).second) << "twice: " << t.name;
  std::set<std::string> sources;
  for (const auto& e : fs::directory_iterator(kFuzzDir))
    if (e.path().extension() == ".cpp") sources.insert(e.path().stem().string());
  // A target's name is its file's name, which is its corpus folder's name.
  EXPECT_EQ(sources, linked);
  for (const auto& name : linked) {
    const fs::path corpus = kFuzzDir / "corpus" / name;
    // The folder check comes first because is_empty throws on a path that does not exist.
    EXPECT_TRUE(fs::is_directory(corpus) && !fs::is_empty(corpus)) << "no seeds in " << corpus;
  }
  for (const auto& e : fs::directory_iterator(kFuzzDir / "corpus"))
    EXPECT_TRUE(linked.count(e.path().filename().string())) << "a corpus without a target: " << e.path();
}

TEST(FuzzCorpus, EveryFileRunsClean) {
  for (const auto& target : fuzz::targets()) {
    const fs::path corpus = kFuzzDir / "corpus" / target.name;
    // A missing corpus is already reported by the test above.
    if (!fs::is_directory(corpus)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(corpus))
      if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting makes the runs and their messages come in the same
    // order each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      auto bytes = platform::storage::read_file(file);
      // An unreadable file ends the whole test, while a target's Failure is recorded and the
      // remaining files still run.
      ASSERT_TRUE(bytes) << bytes.error_text();
      try {
        target.run(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
      } catch (const fuzz::Failure& f) {
        ADD_FAILURE() << target.name << " on " << file.filename() << ": " << f.what();
      }
    }
  }
}

}  // namespace
