/*
 * Loads files and HTTP items through a queue and checks their decoded content, errors, progress
 * and clean-up. Items are added by name with a kind, the callbacks are set, and start() is called;
 * results then arrive while the runtime is drained or run, not inside start(). Content and errors
 * are afterwards looked up by the same names. The clip decoder and the clip registry are shared
 * beyond a single queue, so the tests that use them also check or undo what they leave there.
 */
#include "platform/media/load_queue.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "platform/assets/registry.h"
#include "platform/core/runtime.h"
#include "platform/display/bitmap.h"
#include "platform/net/http.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"

using namespace platform;
using media::Kind;
namespace fs = std::filesystem;

namespace {

// Makes a real PNG in memory, so no image file is needed. Cairo hands over the data in pieces, and
// the closure pointer carries the string they are appended to, as a plain C callback cannot
// capture it.
std::string png_bytes(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  std::string out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int n) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

// A mono 16-bit WAV of `frames` silent frames at 22050 Hz.
std::string wav_bytes(uint32_t frames) {
  // WAV numbers are little-endian: the lowest byte goes first, whatever the machine's own order.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two bytes a frame. The 36 in the RIFF size is what stands between that field and the samples:
  // 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
  uint32_t data = frames * 2;
  return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) +
         u16(16) + "data" + u32(data) + std::string(data, '\0');
}

class LoadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("lendora_media_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The decoder is global, so one set by a test would otherwise stay for the tests after it, and
    // it may refer to that test's locals.
    media::set_clip_decoder(media::default_clip_decoder());
    fs::remove_all(dir);
  }
  std::string put(const std::string& name, const std::string& bytes) {
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(storage::write_file(dir / name, bytes));
    return media::file_url((dir / name).string());
  }
  Runtime rt;
  fs::path dir;
};

TEST_F(LoadQueueTest, LoadsEachKindByNameAndGoesOnPastFailures) {
  auto q = media::LoadQueue::create(5);
  q->add("doc", put("reader data.xml", "<lendora><page n=\"1\"/></lendora>"), Kind::xml);
  q->add("pic_0", put("cat.png", png_bytes(4, 3)), Kind::picture);
  // 2205 frames at 22050 a second last 100 ms, the length checked below.
  q->add("mp3_0", put("cat.wav", wav_bytes(2205)), Kind::sound);
  q->add("raw", put("beat.bin", "12"), Kind::bytes);
  q->add("missing", media::file_url((dir / "none.mp3").string()), Kind::sound);
  q->add("broken", put("broken.xml", "<lendora><page>"), Kind::xml);
  q->add("notpic", put("x.png", "INVALIDUSER"), Kind::picture);
  std::vector<std::string> errors, loaded;
  std::vector<double> fractions;
  bool complete = false;
  q->on_item_error = [&](const std::string& name, const Error&) { errors.push_back(name); };
  q->on_item_loaded = [&](const std::string& name) { loaded.push_back(name); };
  q->on_progress = [&](double f) { fractions.push_back(f); };
  q->on_complete = [&] { complete = true; };
  q->start();
  EXPECT_FALSE(complete);
  rt.drain();
  ASSERT_TRUE(complete);
  // A missing file, malformed XML and bytes that are no picture each report an error, and the
  // queue still completes with the other four loaded.
  EXPECT_EQ((std::vector<std::string>{"missing", "broken", "notpic"}), errors);
  EXPECT_EQ(4u, loaded.size());
  ASSERT_FALSE(fractions.empty());
  EXPECT_DOUBLE_EQ(1.0, fractions.back());
  // Progress may repeat a value but must not go back.
  for (size_t i = 1; i < fractions.size(); ++i) EXPECT_LE(fractions[i - 1], fractions[i]);

  EXPECT_EQ("1", q->content("doc")->xml->root().child("page").attr("n"));
  EXPECT_EQ(4, q->content("pic_0")->picture->width());
  EXPECT_NEAR(100.0, q->content("mp3_0")->sound->length_ms(), 0.5);
  EXPECT_NE(std::string::npos, q->content("mp3_0")->url.find("cat.wav"));
  EXPECT_EQ("12", q->content("raw")->bytes);
  EXPECT_EQ(nullptr, q->content("missing"));
  ASSERT_TRUE(q->error("broken"));
  EXPECT_NE(std::string::npos, q->error("broken")->text.find("broken.xml"));

  // Taking an item out leaves its content with whoever holds it.
  auto pic = q->content("pic_0");
  q->remove("pic_0");
  EXPECT_EQ(nullptr, q->content("pic_0"));
  EXPECT_EQ(3, pic->picture->height());
}

TEST_F(LoadQueueTest, EmptyQueueCompletesLater) {
  // With nothing to load, completion still waits for the runtime, so a caller gets it after
  // start() has returned in this case too.
  auto q = media::LoadQueue::create(0);
  bool complete = false;
  q->on_complete = [&] { complete = true; };
  q->start();
  EXPECT_FALSE(complete);
  rt.drain();
  EXPECT_TRUE(complete);
}

// A limit of zero must not stall the queue: all three items still load.
TEST_F(LoadQueueTest, ZeroConnectionsStillLoadsEverything) {
  auto q = media::LoadQueue::create(0);
  for (int i = 0; i < 3; ++i) q->add("b" + std::to_string(i), put("b" + std::to_string(i), "x"), Kind::bytes);
  bool complete = false;
  q->on_complete = [&] { complete = true; };
  q->start();
  rt.drain();
  EXPECT_TRUE(complete);
  EXPECT_EQ("x", q->content("b2")->bytes);
}

TEST_F(LoadQueueTest, DisposeUnloadsClipsAndSilencesTheQueue) {
  int unloaded = 0;
  media::set_clip_decoder(
      [&](std::string_view name, std::string_view, std::string_view bytes) -> Result<media::Decoded> {
        if (bytes != "clips") return make_error("not a clip library");
        // The second member is called when the clips are unloaded. It refers to the counter, which
        // is declared before the queue and so outlives it.
        return media::Decoded{std::make_shared<std::string>(name), [&] { ++unloaded; }};
      });
  auto q = media::LoadQueue::create(1);
  q->add("song", put("song.lib", "clips"), Kind::clips);
  q->add("bad", put("bad.lib", "junk"), Kind::clips);
  bool complete = false;
  q->on_complete = [&] { complete = true; };
  q->start();
  rt.drain();
  ASSERT_TRUE(complete);
  EXPECT_EQ("song", *std::static_pointer_cast<std::string>(q->content("song")->clips.object));
  EXPECT_TRUE(q->error("bad"));
  q->dispose();
  // One call for the one library that decoded; the one that failed has nothing to unload.
  EXPECT_EQ(1, unloaded);

  auto q2 = media::LoadQueue::create(1);
  q2->add("a", put("a", "1"), Kind::bytes);
  bool reported = false;
  q2->on_complete = [&] { reported = true; };
  q2->start();
  // Disposed after starting but before the runtime has run, so the completion must never be
  // reported.
  q2->dispose();
  rt.drain();
  EXPECT_FALSE(reported);
}

TEST_F(LoadQueueTest, ClipLibrariesJoinTheSharedRegistryUntilDisposed) {
  // A library with a single class of three frames. The class is found in the registry by its own
  // name, not by the item's name in the queue.
  put("song/library.json", R"({"classes": {"k1u1_song_clip": {"frames": 3, "children": []}}})");
  auto q = media::LoadQueue::create(1);
  q->add("song_clip", media::file_url((dir / "song/library.json").string()), Kind::clips);
  q->add("not_a_library", put("junk/library.json", "{"), Kind::clips);
  q->start();
  rt.drain();
  auto& registry = assets::Registry::shared();
  ASSERT_TRUE(q->content("song_clip"));
  auto clip = registry.create_clip("k1u1_song_clip");
  ASSERT_TRUE(clip);
  EXPECT_EQ(3, clip->total_frames());
  EXPECT_TRUE(q->error("not_a_library"));
  q->dispose();
  EXPECT_FALSE(registry.has_class("k1u1_song_clip"));
}

TEST_F(LoadQueueTest, HttpItemsKeepToTheConnectionLimit) {
  std::atomic<int> now{0}, most{0};
  httplib::Server server;
  server.Get(R"(/pack/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
    int n = ++now;
    int seen = most.load();
    // Raises the peak to n unless it is already that high. A failed exchange reloads seen with the
    // current peak, so another thread's higher value ends the loop.
    while (n > seen && !most.compare_exchange_weak(seen, n)) {
    }
    // Holding each request for 40 ms makes requests overlap, so the peak shows how many the queue
    // runs at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    --now;
    if (req.matches[1] == "gone") {
      res.status = 404;
      return;
    }
    res.set_content("<a>" + std::string(req.matches[1]) + "</a>", "text/xml");
  });
  // Binding comes before the thread starts, so the port is known here; the loop then waits until
  // the server is listening.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    net::Http http(rt);
    auto q = media::LoadQueue::create(2);
    std::string base = "http://127.0.0.1:" + std::to_string(port) + "/pack/";
    for (const char* n : {"a", "b", "c", "d", "gone"}) q->add(n, base + n, Kind::xml);
    bool complete = false;
    q->on_complete = [&] { complete = true; };
    q->start();
    ASSERT_TRUE(rt.run_until([&] { return complete; }, 10'000));
    // Exactly 2 for five items: the limit is kept, and also used in full.
    EXPECT_EQ(2, most.load());
    EXPECT_EQ("d", q->content("d")->xml->root().text());
    ASSERT_TRUE(q->error("gone"));
    EXPECT_EQ(404, q->error("gone")->code);
  }
  // The client and the queue are gone by the end of the block above, before the server stops.
  server.stop();
  t.join();
}

TEST(MediaUrls, FileUrlsRoundTrip) {
  std::string path = "/data/store/book 1/game_assets/pic/I see #1?.png";
  // Spaces, "#" and "?" are escaped, as the last two would otherwise begin a fragment or a query;
  // slashes stay.
  EXPECT_EQ("file:///data/store/book%201/game_assets/pic/I%20see%20%231%3F.png", media::file_url(path));
  EXPECT_EQ(path, media::file_path(media::file_url(path)));
  // A URL of another scheme has no file path, while text without a scheme is taken as a path
  // already.
  EXPECT_EQ(std::nullopt, media::file_path("http://127.0.0.1/x"));
  EXPECT_EQ("/plain/path", media::file_path("/plain/path"));
}

}  // namespace
