#include "platform/zip/zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "platform/storage/storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Item {
  std::string name;
  std::string contents;  // ignored for folders (names ending in "/")
  bool store = false;    // no compression
};

// Builds an archive with libzip's writer.
std::string make_zip(const fs::path& path, const std::vector<Item>& items) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_TRUE(z);
  for (const auto& it : items) {
    if (!it.name.empty() && it.name.back() == '/') {
      zip_dir_add(z, it.name.substr(0, it.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* src = zip_source_buffer(z, it.contents.data(), it.contents.size(), 0);
    zip_int64_t idx = zip_file_add(z, it.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (it.store) zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(0, zip_close(z));
  return *storage::read_file(path);
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("lendora_zip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ZipTest, EntriesFromFileAndMemoryAgree) {
  std::string big(800'000, 'a');
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  std::string bytes = make_zip(dir / "pack.zip", {{"book_1/", ""},
                                                  {"book_1/activities_list.xml", "<lendora/>"},
                                                  {"book_1/dür/ünï.txt", "Zoë", true},
                                                  {"book_1/big.bin", big}});
  auto from_file = zip::Archive::open_file(dir / "pack.zip");
  auto from_memory = zip::Archive::open_bytes(bytes);
  for (auto* a : {&from_file, &from_memory}) {
    ASSERT_TRUE(*a) << a->error_text();
    const auto& entries = (*a)->entries();
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ("book_1/", entries[0].name);
    EXPECT_TRUE(entries[0].is_dir);
    EXPECT_EQ("book_1/dür/ünï.txt", entries[2].name);
    EXPECT_FALSE(entries[2].is_dir);
    EXPECT_EQ(800'000u, entries[3].size);
    EXPECT_LT(entries[3].compressed_size, entries[3].size);
    EXPECT_EQ("<lendora/>", *(*a)->read(1));
    EXPECT_EQ("Zoë", *(*a)->read(2));
    EXPECT_EQ(big, *(*a)->read(3));
    EXPECT_EQ("", *(*a)->read(0));
    EXPECT_FALSE((*a)->read(4));
  }
  // In pieces.
  auto reader = from_memory->open(3);
  ASSERT_TRUE(reader);
  std::string joined;
  int pieces = 0;
  while (!reader->done()) {
    auto piece = reader->read(100'000);
    ASSERT_TRUE(piece);
    joined += *piece;
    ++pieces;
  }
  EXPECT_EQ(big, joined);
  EXPECT_GE(pieces, 8);
}

TEST_F(ZipTest, BadArchivesAreClearErrors) {
  // libzip writes no file for an archive without entries: the end record alone.
  std::string empty_archive("PK\x05\x06", 4);
  empty_archive.append(18, '\0');
  ASSERT_TRUE(storage::write_file(dir / "zero.zip", ""));
  ASSERT_TRUE(storage::write_file(dir / "text.zip", "INVALIDUSER"));
  std::string good = make_zip(dir / "good.zip", {{"a.txt", std::string(5000, 'q')}});
  ASSERT_TRUE(storage::write_file(dir / "cut.zip", good.substr(0, good.size() / 2)));

  struct Case {
    const char* label;
    Result<zip::Archive> result;
    int code;
  };
  Case cases[] = {
      {"0-byte buffer", zip::Archive::open_bytes(""), zip::empty},
      {"0-byte file", zip::Archive::open_file(dir / "zero.zip"), zip::empty},
      {"archive without entries", zip::Archive::open_bytes(empty_archive), zip::empty},
      {"not a zip", zip::Archive::open_file(dir / "text.zip"), zip::damaged},
      {"cut in half", zip::Archive::open_file(dir / "cut.zip"), zip::damaged},
      {"missing file", zip::Archive::open_file(dir / "missing.zip"), zip::not_found},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.result) << c.label;
    EXPECT_EQ(c.code, c.result.error().code) << c.label << ": " << c.result.error().text;
    EXPECT_FALSE(c.result.error().text.empty());
  }
}

TEST_F(ZipTest, DamagedEntryIsAnErrorAndOthersStillRead) {
  std::string noise;
  uint32_t x = 12345;
  for (int i = 0; i < 50'000; ++i) {
    x = x * 1103515245 + 12345;
    noise += static_cast<char>('a' + (x >> 16) % 8);
  }
  std::string bytes = make_zip(dir / "d.zip", {{"ok.txt", "fine", true}, {"bad.txt", noise}});
  // Flip bytes inside the deflated data of the second entry.
  size_t local = bytes.find("bad.txt");
  ASSERT_NE(std::string::npos, local);
  for (size_t i = local + 200; i < local + 260; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  auto a = zip::Archive::open_bytes(bytes);
  ASSERT_TRUE(a) << a.error_text();
  EXPECT_EQ("fine", *a->read(0));
  auto bad = a->read(1);
  ASSERT_FALSE(bad);
  EXPECT_EQ(zip::damaged, bad.error().code);
  EXPECT_NE(std::string::npos, bad.error().text.find("bad.txt"));
}

}  // namespace
