/*
 * Exercises the zip reader on archives made on the spot, since no fixture files are used. Ordinary
 * archives come from libzip's writer, while the bomb is put together byte by byte so that its
 * headers can state a size its data does not have. Each test works in a scratch folder set up by
 * the fixture and opens archives from disk or from a byte string. Size limits and simulated free
 * space are set through free functions and outlast a test, so teardown puts both back. Refusals
 * are checked by error code, and often by what was left on disk as well.
 */
#include "platform/zip/zip.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zip.h>
#include <zlib.h>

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
  // ZIP_TRUNCATE discards whatever archive already stands at the path, so the result holds just
  // these items.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_TRUE(z);
  for (const auto& it : items) {
    if (!it.name.empty() && it.name.back() == '/') {
      // The trailing slash is what marks a folder here; it is cut off because libzip adds its own,
      // so "book_1/" goes in as "book_1" and is stored as "book_1/".
      zip_dir_add(z, it.name.substr(0, it.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it. The
    // contents are read in zip_close, so the items must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, it.contents.data(), it.contents.size(), 0);
    zip_int64_t idx = zip_file_add(z, it.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (it.store) zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
  }
  // Nothing is written to disk before zip_close, so the file can be read back only after it.
  EXPECT_EQ(0, zip_close(z));
  return *storage::read_file(path);
}

// Zip fields are little-endian, so the low byte goes first. Bits above the lowest 16 are dropped.
void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
// Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with the letters
// "PK".
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// A zip bomb: one entry of `mib` MiB of zero bytes, deflated for real, its
// headers stating `stated` bytes (the true size unless told). Deflating one
// MiB with a full flush gives the bytes that stand for every further MiB, so
// even a GiB entry is built in milliseconds.
std::string zip_bomb(uint32_t mib, std::optional<uint32_t> stated = std::nullopt) {
  const std::string zeros(1 << 20, '\0');
  z_stream z{};
  // Negative window bits give raw deflate without the zlib header and checksum, the form a zip
  // entry holds.
  EXPECT_EQ(Z_OK, deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY));
  // Feeds one MiB of zeros, or nothing, and returns the bytes produced. The 64 KiB buffer is
  // ample, as a MiB of zeros packs to about 1 KiB; the avail_in check shows that all input was
  // taken.
  auto run = [&](bool input, int flush) {
    std::string out(64 * 1024, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = input ? static_cast<uInt>(zeros.size()) : 0;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    EXPECT_EQ(0u, z.avail_in);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  // A full flush ends on a byte boundary and forgets the earlier input, so no piece refers back to
  // another and copies can be joined freely. The second run confirms that the bytes repeat
  // exactly.
  const std::string piece = run(true, Z_FULL_FLUSH);
  EXPECT_EQ(piece, run(true, Z_FULL_FLUSH));
  // Finishing without input yields just the closing block, which must come once, after the last
  // piece.
  const std::string tail = run(false, Z_FINISH);
  deflateEnd(&z);
  std::string data;
  for (uint32_t i = 0; i < mib; ++i) data += piece;
  data += tail;
  const uLong crc_mib =
      crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  uLong crc = 0;
  // Combines checksums instead of data: each step gives the CRC of what came before followed by
  // one more MiB. Starting from 0, the CRC of no bytes, it reaches the true CRC of the whole
  // entry.
  for (uint32_t i = 0; i < mib; ++i) crc = crc32_combine(crc, crc_mib, 1 << 20);
  // The size must fit 32 bits, so mib has to stay below 4096: 1536 gives 1,610,612,736, while 4096
  // would wrap to 0.
  const uint32_t size = stated.value_or(mib << 20);
  const std::string name = "bomb.bin";
  // The local and central headers share these fields in the same order, so both state the same
  // size. The central one has an extra version field in front and more fields behind.
  auto header = [&](bool central) {
    std::string h;
    put32(h, central ? 0x02014b50 : 0x04034b50);
    if (central) put16(h, 20);
    put16(h, 20);    // version needed
    put16(h, 0);     // flags
    put16(h, 8);     // deflate
    put16(h, 0);     // time
    put16(h, 0x21);  // 1980-01-01
    put32(h, static_cast<uint32_t>(crc));
    put32(h, static_cast<uint32_t>(data.size()));
    put32(h, size);
    put16(h, static_cast<uint32_t>(name.size()));
    put16(h, 0);  // extra
    if (central) {
      put16(h, 0);  // comment
      put16(h, 0);  // disk
      put16(h, 0);  // internal attributes
      put32(h, 0);  // external attributes
      put32(h, 0);  // offset of the local header
    }
    return h + name;
  };
  std::string out = header(false) + data;
  // Taken before the central directory is appended, because the end record must point at where
  // that directory begins.
  const uint32_t cd_offset = static_cast<uint32_t>(out.size());
  const std::string cd = header(true);
  out += cd;
  // End record: two disk numbers, the entry count twice, the directory's size and offset, and an
  // empty comment.
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, 1);
  put16(out, 1);
  put32(out, static_cast<uint32_t>(cd.size()));
  put32(out, cd_offset);
  put16(out, 0);
  return out;
}

// A high-water mark, counted in KiB on Linux. It does not fall when memory is freed, so a
// difference between two calls shows growth beyond the earlier peak, even if that memory is
// already released.
long peak_rss_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("lendora_zip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    zip::set_limits({});
    storage::set_simulated_free_space(std::nullopt);
  }
  fs::path dir;
};

TEST_F(ZipTest, EntriesFromFileAndMemoryAgree) {
  std::string big(800'000, 'a');
  // Changes every seventh byte, so the data still packs well but a misplaced piece would show in
  // the comparison.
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
    // Reading a folder gives empty contents, not an error; index 4 is one past the last entry and
    // does fail.
    EXPECT_EQ("", *(*a)->read(0));
    EXPECT_FALSE((*a)->read(4));
  }
  // In pieces.
  auto reader = from_memory->open(3);
  ASSERT_TRUE(reader);
  std::string joined;
  int pieces = 0;
  while (!reader->done()) {
    // A piece may be shorter than asked, so 800,000 bytes take at least 8 reads, perhaps more.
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
  // Four signature bytes and 18 zeros make the 22-byte end record, with an entry count of zero.
  empty_archive.append(18, '\0');
  ASSERT_TRUE(storage::write_file(dir / "zero.zip", ""));
  ASSERT_TRUE(storage::write_file(dir / "text.zip", "INVALIDUSER"));
  std::string good = make_zip(dir / "good.zip", {{"a.txt", std::string(5000, 'q')}});
  // The directory and end record sit at the tail, so the first half has lost them.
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
    // A fixed generator, wrapping at 32 bits, picks among eight letters. At about 3 bits a letter
    // the 50,000 bytes pack to roughly 18 KB, leaving plenty of deflated data to damage.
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

// A 1.5 MB archive holding a 1.5 GiB entry is refused before a byte of it
// is unpacked: by its size, and by its ratio where the size limit is raised.
TEST_F(ZipTest, ZipBombIsRefusedUnread) {
  const long rss_before = peak_rss_kb();
  const std::string bomb = zip_bomb(1536);
  EXPECT_LT(bomb.size(), 2u << 20);
  auto a = zip::Archive::open_bytes(bomb);
  ASSERT_TRUE(a) << a.error_text();
  ASSERT_EQ(1u, a->size());
  EXPECT_EQ(1536ull << 20, a->entries()[0].size);

  // Maps success to 0, so results of different types can be compared by code.
  auto code_of = [](const auto& r) { return r ? 0 : r.error().code; };
  EXPECT_EQ(zip::too_large, code_of(a->check(0)));
  EXPECT_EQ(zip::too_large, code_of(a->read(0)));
  EXPECT_EQ(zip::too_large, code_of(a->open(0)));
  EXPECT_EQ(zip::too_large, code_of(a->extract(0, dir / "out")));
  EXPECT_EQ(zip::too_large, code_of(a->check_all()));
  EXPECT_FALSE(fs::exists(dir / "out" / "bomb.bin"));

  // 4 GiB lets the 1.5 GiB entry past the size limit, leaving its ratio of about 1000 to 1 as the
  // reason for refusal.
  zip::set_limits({.max_entry_bytes = 4ull << 30});
  auto again = zip::Archive::open_bytes(bomb);
  ASSERT_TRUE(again);
  EXPECT_EQ(zip::suspicious_ratio, code_of(again->read(0)));
  EXPECT_NE(std::string::npos, again->read(0).error().text.find("bomb.bin"));
  // Nothing near the entry's size was ever held.
  EXPECT_LT(peak_rss_kb() - rss_before, 64 * 1024);
}

// An entry that yields more than its headers state is cut off there.
TEST_F(ZipTest, EntryLongerThanStatedIsDamaged) {
  // The data really unpacks to 64 MiB, but the stated 1000 bytes are fewer than even the packed
  // data, so neither size nor ratio gives it away beforehand.
  auto a = zip::Archive::open_bytes(zip_bomb(64, 1000));
  ASSERT_TRUE(a) << a.error_text();
  auto r = a->read(0);
  ASSERT_FALSE(r);
  EXPECT_EQ(zip::damaged, r.error().code) << r.error().text;
  auto reader = a->open(0);
  ASSERT_TRUE(reader);
  uint64_t got = 0;
  while (!reader->done()) {
    // Asks for everything at once, so the stated size has to be what bounds the output. The error
    // may come after some good pieces, and those may total at most 1000 bytes.
    auto piece = reader->read(SIZE_MAX);
    if (!piece) break;
    got += piece->size();
  }
  EXPECT_LE(got, 1000u);
}

TEST_F(ZipTest, ExtractIsConfinedAndFitsTheFreeSpace) {
  std::string bytes = make_zip(dir / "x.zip", {{"book_1/", ""},
                                               {"book_1/list.xml", "<lendora/>"},
                                               {"../evil.txt", "out"},
                                               {"book_1/a.bin", std::string(5000, 'q'), true},
                                               {"ones.bin", std::string(2 << 20, '1')}});
  auto a = zip::Archive::open_bytes(bytes);
  ASSERT_TRUE(a) << a.error_text();
  const fs::path root = dir / "unpacked";
  EXPECT_EQ(root / "book_1", *a->extract(0, root));
  EXPECT_TRUE(fs::is_directory(root / "book_1"));
  EXPECT_EQ(root / "book_1/list.xml", *a->extract(1, root));
  EXPECT_EQ("<lendora/>", *storage::read_file(root / "book_1/list.xml"));
  auto evil = a->extract(2, root);
  ASSERT_FALSE(evil);
  EXPECT_EQ(zip::refused_name, evil.error().code);
  // Joined to the root, "../evil.txt" would land here, one level above it.
  EXPECT_FALSE(fs::exists(dir / "evil.txt"));
  // 2 MiB of one byte packs far better than any picture or sound.
  EXPECT_EQ(zip::suspicious_ratio, a->check(4).error().code);
  EXPECT_EQ(zip::suspicious_ratio, a->check_all().error().code);

  // The stored entry needs 5000 bytes, so 1000 free is too little, and no partial file may remain.
  storage::set_simulated_free_space(1000);
  auto full = a->extract(3, root);
  ASSERT_FALSE(full);
  EXPECT_EQ(zip::no_space, full.error().code) << full.error().text;
  EXPECT_FALSE(fs::exists(root / "book_1/a.bin"));
  // Lifts the ratio limit so that ones.bin passes and check_all(root) gets as far as the free
  // space.
  zip::set_limits({.max_ratio = 1e9});
  auto b = zip::Archive::open_bytes(bytes);
  EXPECT_EQ(zip::no_space, b->check_all(root).error().code);
  storage::set_simulated_free_space(std::nullopt);
  EXPECT_TRUE(b->check_all(root));
  // The same archive object that ran out of space extracts the entry once there is room.
  EXPECT_TRUE(a->extract(3, root));
  EXPECT_EQ(5000u, *storage::file_size(root / "book_1/a.bin"));
}

}  // namespace
