/*
 * Checks the storage functions against real files in a folder of the test's own, and confine() on
 * paths alone. Writes are expected to be all or nothing: a failed one leaves the old contents and
 * no stray file. The asynchronous calls deliver their results through the Runtime, so a test has
 * to drain it before looking. Private folder and simulated free space are set through free
 * functions, outside the fixture object, so each test sets up or resets them.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>

#include "platform/core/runtime.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's folders.
    root = fs::temp_directory_path() / ("lendora_storage_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    storage::set_private_dir(root);
  }
  void TearDown() override {
    // The simulated value is not tied to the fixture and would outlast the test; left at 5 bytes,
    // it would make later writes fail.
    storage::set_simulated_free_space(std::nullopt);
    fs::remove_all(root);
  }
  std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator gives entries in no fixed order, so they are sorted to compare with a
    // written list.
    std::sort(out.begin(), out.end());
    return out;
  }
  Runtime rt;
  fs::path root;
};

TEST_F(StorageTest, WriteCreatesFoldersAndReadsBackBytes) {
  // The length is given because the text holds a zero byte; built from the literal alone, the
  // string would end after "a".
  std::string bytes("a\0b\xff\n", 5);
  ASSERT_TRUE(storage::write_file(root / "xml/deep/f.bin", bytes));
  auto r = storage::read_file(root / "xml/deep/f.bin");
  ASSERT_TRUE(r);
  EXPECT_EQ(bytes, *r);
  EXPECT_EQ(storage::private_root(), root.string() + "/");
  // No temporary file is left beside it.
  EXPECT_EQ(std::vector<std::string>{"f.bin"}, names_in(root / "xml/deep"));
}

TEST_F(StorageTest, ReadOfMissingFileIsAnError) {
  auto r = storage::read_file(root / "nope.xml");
  ASSERT_FALSE(r);
  EXPECT_NE(std::string::npos, r.error().text.find("nope.xml"));
  EXPECT_FALSE(storage::read_file(root));  // a folder is no file
}

TEST_F(StorageTest, FullDiskLeavesTheOldFileWhole) {
  ASSERT_TRUE(storage::write_file(root / "quiz.xml", "old contents"));
  // The new contents are 36 bytes, far over the 5 reported as free, so the write must fail. The
  // old file must then read back unchanged and be the only entry in the folder.
  storage::set_simulated_free_space(5);
  EXPECT_EQ(5u, *storage::free_space());
  auto r = storage::write_file(root / "quiz.xml", "new contents, longer than five bytes");
  ASSERT_FALSE(r);
  EXPECT_NE(std::string::npos, r.error().text.find("No space left"));
  EXPECT_EQ("old contents", *storage::read_file(root / "quiz.xml"));
  EXPECT_EQ(std::vector<std::string>{"quiz.xml"}, names_in(root));
}

TEST_F(StorageTest, UnwritableFolderIsReported) {
  // A regular file where a folder should be: fails even for root.
  ASSERT_TRUE(storage::write_file(root / "blocker", "x"));
  EXPECT_FALSE(storage::write_file(root / "blocker/f.txt", "y"));
  EXPECT_FALSE(storage::create_dirs(root / "blocker/sub"));
  EXPECT_FALSE(storage::write_file(root, "onto a folder"));
  EXPECT_EQ("x", *storage::read_file(root / "blocker"));
}

TEST_F(StorageTest, AsyncResultsArriveAfterTheCall) {
  bool wrote = false;
  // Empty until the callback runs, which tells a callback that never came from one that brought an
  // error.
  std::optional<Result<std::string>> read;
  storage::write_file_async(root / "a/b.txt", "hello", [&](Result<void> r) {
    wrote = r.ok();
    // Started from within the write's callback, so the file is there to read. The single drain()
    // below must therefore also run work that is queued while it drains.
    storage::read_file_async(root / "a/b.txt", [&](Result<std::string> r2) { read = std::move(r2); });
  });
  EXPECT_FALSE(wrote);
  rt.drain();
  EXPECT_TRUE(wrote);
  ASSERT_TRUE(read && read->ok());
  EXPECT_EQ("hello", read->value());

  std::optional<Result<std::string>> missing;
  storage::read_file_async(root / "missing", [&](Result<std::string> r) { missing = std::move(r); });
  rt.drain();
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->ok());
}

TEST_F(StorageTest, FolderOperations) {
  ASSERT_TRUE(storage::write_file(root / "install/KOBU/Global/pad1.mp3", "1"));
  ASSERT_TRUE(storage::write_file(root / "install/KOBU/Global/sub/pad2.mp3", "2"));
  ASSERT_TRUE(storage::write_file(root / "store/KOBU/Global/pad1.mp3", "old"));
  ASSERT_TRUE(storage::write_file(root / "store/KOBU/Global/mine.txt", "keep"));
  // Merges into the existing folder: pad1.mp3 is overwritten, sub is copied with its contents, and
  // mine.txt, which the source lacks, stays.
  ASSERT_TRUE(storage::copy_folder_files(root / "install/KOBU/Global", root / "store/KOBU/Global"));
  EXPECT_EQ("1", *storage::read_file(root / "store/KOBU/Global/pad1.mp3"));
  EXPECT_EQ("2", *storage::read_file(root / "store/KOBU/Global/sub/pad2.mp3"));
  EXPECT_EQ("keep", *storage::read_file(root / "store/KOBU/Global/mine.txt"));

  // The target folder SR/AMFiles does not exist yet, so the copy has to create it.
  ASSERT_TRUE(storage::copy_file(root / "install/KOBU/Global/pad1.mp3", root / "SR/AMFiles/x"));
  EXPECT_EQ(1u, *storage::file_size(root / "SR/AMFiles/x"));
  EXPECT_FALSE(storage::copy_file(root / "none", root / "SR/y"));
  EXPECT_FALSE(storage::exists(root / "SR/y"));

  auto flat = storage::list(root / "store/KOBU/Global");
  ASSERT_TRUE(flat);
  ASSERT_EQ(3u, flat->size());
  EXPECT_EQ("mine.txt", (*flat)[0].path.filename());
  EXPECT_TRUE((*flat)[2].is_dir);

  // Each folder comes after everything in it, so entries could be deleted in list order. The
  // listed folder itself is not among them.
  auto deep = storage::list(root / "store", true, storage::ListOrder::children_first);
  ASSERT_TRUE(deep);
  std::vector<std::string> rel;
  for (auto& e : *deep) rel.push_back(fs::relative(e.path, root / "store").string());
  std::vector<std::string> expected{
      "KOBU/Global/mine.txt", "KOBU/Global/pad1.mp3", "KOBU/Global/sub/pad2.mp3",
      "KOBU/Global/sub",      "KOBU/Global",          "KOBU"};
  EXPECT_EQ(expected, rel);
  EXPECT_FALSE(storage::list(root / "absent"));

  EXPECT_TRUE(storage::is_directory(root / "store/KOBU"));
  EXPECT_TRUE(storage::is_file(root / "store/KOBU/Global/mine.txt"));
  ASSERT_TRUE(storage::remove_all(root / "store"));
  EXPECT_FALSE(storage::exists(root / "store"));
  // Removing something that does not exist counts as success, so callers need not check first.
  EXPECT_TRUE(storage::remove_all(root / "store"));  // already gone: fine
  ASSERT_TRUE(storage::create_dirs(root / "a/b/c"));
  EXPECT_TRUE(storage::is_directory(root / "a/b/c"));
  EXPECT_TRUE(*storage::free_space() > 0);
}

TEST(StorageConfine, JoinsOnlyPathsThatStayInside) {
  fs::path root = "/data/store";
  struct Case {
    const char* relative;
    const char* joined;  // nullptr: refused
  };
  // Dots count only as a whole path component: "a..b/c" is accepted, while "a/../../x" climbs out
  // and is refused. "a/.." and "." stay inside but name the root itself, which is refused as well.
  // Backslashes and drive letters are refused even where the system would take them as ordinary
  // characters.
  const Case cases[] = {
      {"book_1/activities_list.xml", "/data/store/book_1/activities_list.xml"},
      {"book_1/", "/data/store/book_1"},
      {"./a//b", "/data/store/a/b"},
      {"dür/ünï.txt", "/data/store/dür/ünï.txt"},
      {"a..b/c", "/data/store/a..b/c"},
      {"../x", nullptr},
      {"a/../../x", nullptr},
      {"a/..", nullptr},
      {"/etc/passwd", nullptr},
      {"C:/win", nullptr},
      {"a\\..\\b", nullptr},
      {"", nullptr},
      {".", nullptr},
      {"/", nullptr},
  };
  for (const auto& c : cases) {
    auto r = storage::confine(root, c.relative);
    if (c.joined) {
      ASSERT_TRUE(r) << c.relative << ": " << r.error_text();
      // Paths compare by component, so a doubled slash would go unnoticed, but a trailing one
      // would not: "/data/store/book_1/" differs from "/data/store/book_1".
      EXPECT_EQ(fs::path(c.joined), *r) << c.relative;
    } else {
      ASSERT_FALSE(r) << c.relative;
      EXPECT_NE(std::string::npos, r.error().text.find("refused")) << c.relative;
    }
  }
  // The explicit length carries the zero byte into the view; a plain literal would arrive as "a",
  // which is a valid name.
  EXPECT_FALSE(storage::confine(root, std::string_view("a\0b", 3)));
}

}  // namespace
