/*
 * Covers sound from decoding to playback: WAV data built in memory, MP3 files made by lame, raw
 * samples and blocks generated on demand. Except in the last test, playback runs on a virtual
 * clock, so completion times and positions can be compared exactly. A test starts a sound with
 * play(), sets on_complete on the channel it gets, and then advances the Runtime, which must exist
 * before anything is played.
 */
#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "build_paths.h"
#include "platform/core/runtime.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound_channel.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// 34,543 frames at 22050 Hz (1.566576 s to the microsecond), a length lame
// keeps exactly.
constexpr int kRate = 22050;
constexpr int kFrames = 34543;
// 34543 / 22050 is 1.56657596 s, rounded to whole microseconds. Change it together with the frame
// count and the rate.
constexpr int64_t kLengthUs = 1566576;

// Builds a complete WAV: a 44-byte header, then a 440 Hz sine at half of full scale, the same in
// every channel.
std::vector<uint8_t> wav_bytes(int rate, int channels, int bits, int frames, bool is_float = false) {
  std::vector<uint8_t> b;
  // WAV numbers are little-endian; shifting the bytes out keeps that true on any host.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  uint32_t data = uint32_t(frames * channels * bits / 8);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  put32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  // Format tag 3 marks IEEE floats, 1 plain PCM.
  put16(is_float ? 3 : 1);
  put16(uint16_t(channels));
  put32(uint32_t(rate));
  put32(uint32_t(rate * channels * bits / 8));
  put16(uint16_t(channels * bits / 8));
  put16(uint16_t(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(data);
  for (int f = 0; f < frames; ++f) {
    double v = 0.5 * std::sin(2 * M_PI * 440.0 * f / rate);
    for (int c = 0; c < channels; ++c) {
      if (is_float) {
        float x = float(v);
        uint32_t u;
        std::memcpy(&u, &x, 4);
        put32(u);
      } else if (bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, unlike the signed wider formats.
        b.push_back(uint8_t(128 + int(v * 127)));
      } else if (bits == 24) {
        int32_t x = int32_t(v * 8388607);
        for (int i = 0; i < 3; ++i) b.push_back(uint8_t(x >> (8 * i)));
      } else {
        put16(uint16_t(int16_t(v * 32767)));
      }
    }
  }
  return b;
}

fs::path audio_dir() {
  fs::path d = fs::path(build_paths::binary) / "test_audio";
  fs::create_directories(d);
  return d;
}

void write_file(const fs::path& p, const std::vector<uint8_t>& b) {
  // Written under a name with the process id and then renamed, so test processes running side by
  // side never see half a file. The stream is a temporary and closes before the rename.
  fs::path tmp = p;
  tmp += ".tmp" + std::to_string(::getpid());
  std::ofstream(tmp, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  fs::rename(tmp, p);
}

// An MP3 made by lame from the 1.566576 s WAV, cached in the build folder.
fs::path mp3_file(const std::string& lame_args, const std::string& name) {
  fs::path mp3 = audio_dir() / name;
  // The cache goes by name alone, so different lame arguments need a different name. An empty path
  // is returned when lame fails.
  if (fs::exists(mp3)) return mp3;
  fs::path wav = audio_dir() / (name + ".wav");
  write_file(wav, wav_bytes(kRate, 1, 16, kFrames));
  fs::path tmp = mp3;
  tmp += ".tmp" + std::to_string(::getpid());
  std::string cmd = "lame --quiet " + lame_args + " '" + wav.string() + "' '" + tmp.string() + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  fs::rename(tmp, mp3);
  return mp3;
}

// A constant level of 1000 rather than a wave, which makes extracted samples easy to predict.
std::shared_ptr<Sound> tone(double ms, int rate = kRate) {
  return Sound::from_samples(std::vector<int16_t>(size_t(ms * rate / 1000.0), 1000), rate);
}

}  // namespace

TEST(SoundDecode, WavEncodings) {
  struct Case {
    int channels, bits;
    bool is_float;
  } cases[] = {{1, 16, false}, {2, 16, false}, {1, 8, false}, {2, 24, false}, {1, 32, true}};
  for (auto c : cases) {
    auto r = Sound::decode(wav_bytes(kRate, c.channels, c.bits, kFrames, c.is_float));
    ASSERT_TRUE(r) << c.bits << " bits: " << r.error_text();
    EXPECT_EQ(kFrames, (*r)->frames());
    EXPECT_EQ(c.channels, (*r)->channels());
    EXPECT_DOUBLE_EQ(kFrames * 1000.0 / kRate, (*r)->length_ms());
    // The 440 Hz tone survives the conversion to 16 bits.
    int16_t peak = 0;
    for (int16_t s : (*r)->pcm().samples) peak = std::max<int16_t>(peak, s);
    // Half of full scale is 16384. The margin has to cover the coarse 8-bit case, where the peak
    // is step 63 of 128, or about 16128.
    EXPECT_NEAR(16384, peak, 400) << c.bits;
  }
}

TEST(SoundDecode, Mp3LengthsAreExact) {
  for (auto [args, name] : {std::pair{"-b 64", "cbr.mp3"}, std::pair{"-V 4", "vbr.mp3"}}) {
    fs::path p = mp3_file(args, name);
    ASSERT_FALSE(p.empty()) << "lame failed";
    auto r = Sound::load_file(p);
    ASSERT_TRUE(r) << r.error_text();
    // MP3 stores whole blocks, so the encoder pads the sound; the decoder has to drop that padding
    // to come back to 34543 frames.
    EXPECT_EQ(kFrames, (*r)->frames()) << name;
    EXPECT_EQ(kRate, (*r)->rate());
    // The same bytes from memory decode alike.
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto m = Sound::decode(bytes);
    ASSERT_TRUE(m) << m.error_text();
    EXPECT_EQ((*r)->pcm().samples, (*m)->pcm().samples);
  }
}

TEST(SoundDecode, BadDataIsAnErrorNotACrash) {
  std::vector<uint8_t> wav = wav_bytes(kRate, 1, 16, 100);
  // Empty input, plain text, a broken header, and a run of set bits that resembles the start of an
  // MPEG frame.
  std::vector<std::vector<uint8_t>> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
      std::vector<uint8_t>(wav.begin(), wav.begin() + 30),  // cut inside the format block
      std::vector<uint8_t>(5000, 0xFF),
  };
  for (auto& b : bad) {
    auto r = Sound::decode(b);
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().text.empty());
  }
  EXPECT_FALSE(Sound::load_file("/nonexistent/x.mp3"));
  // A WAV cut inside its data keeps the frames that are there.
  auto cut = Sound::decode(std::span(wav).first(44 + 60));
  ASSERT_TRUE(cut);
  // 60 bytes after the 44-byte header are 30 mono frames of 2 bytes.
  EXPECT_EQ(30, (*cut)->frames());
}

TEST(SoundDecode, RawSamplesAndExtract) {
  std::vector<uint8_t> raw = {0x00, 0x40, 0x00, 0xC0, 0x01};  // 16384, -16384, odd byte dropped
  auto s = Sound::from_raw_s16le(raw, 22050);
  ASSERT_EQ(2, s->frames());
  EXPECT_EQ(16384, s->pcm().samples[0]);
  EXPECT_EQ(-16384, s->pcm().samples[1]);

  // One second at 22050 Hz is 44100 stereo frames at the mixing rate.
  auto sec = tone(1000);
  std::vector<float> out;
  // Asking for more than there is gives only what is left; each frame adds two floats, hence
  // 88200.
  EXPECT_EQ(44100, sec->extract(out, 50000));
  ASSERT_EQ(88200u, out.size());
  EXPECT_FLOAT_EQ(1000.0f / 32768, out[0]);
  EXPECT_FLOAT_EQ(out[0], out[1]);  // mono goes to both sides
  out.clear();
  // Frames 44000 to 44099 are the last ones; starting at 44100 yields 0 and no error.
  EXPECT_EQ(100, sec->extract(out, 100, 44000));
  EXPECT_EQ(0, sec->extract(out, 100, 44100));
}

TEST(SoundPlay, CompletesAtItsExactLengthOnTheVirtualClock) {
  Runtime rt;
  auto sound = Sound::decode(wav_bytes(kRate, 1, 16, kFrames)).value();
  auto ch = sound->play();
  int64_t done_at = -1;
  ch->on_complete = [&] { done_at = rt.now_us(); };
  rt.advance(500);
  EXPECT_DOUBLE_EQ(500, ch->position());
  EXPECT_TRUE(ch->playing());
  // Now at 1566 ms, 0.576 ms short of the end. The next step reaches 1567 ms, yet the handler must
  // see the exact end as the current time.
  rt.advance(1066);
  EXPECT_EQ(-1, done_at);
  rt.advance(1);
  EXPECT_EQ(kLengthUs, done_at);
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(sound->length_ms(), ch->position());
  EXPECT_EQ(0u, Mixer::current().playing_count());
}

TEST(SoundPlay, StartPositionAndLoops) {
  Runtime rt;
  auto sound = tone(1000);
  // Each of the three plays starts at 400 again and so lasts 600 ms.
  auto ch = sound->play(400, 3);
  int completions = 0;
  ch->on_complete = [&] { ++completions; };
  rt.advance(100);
  EXPECT_DOUBLE_EQ(500, ch->position());
  rt.advance(600);  // 700 ms in: the second play, 100 ms past 400
  EXPECT_DOUBLE_EQ(500, ch->position());
  // Brings the total to 1799 ms, one short of the end.
  rt.advance(1099);
  EXPECT_EQ(0, completions);
  rt.advance(1);  // 3 × 600 ms
  EXPECT_EQ(1, completions);

  // Starting at or past the end completes at once.
  auto late = sound->play(5000);
  bool done = false;
  late->on_complete = [&] { done = true; };
  // No time passes, but the runtime still delivers the completion, which left room to set the
  // handler after play().
  rt.advance(0);
  EXPECT_TRUE(done);
}

TEST(SoundPlay, StoppedChannelsNeverComplete) {
  Runtime rt;
  auto a = tone(1000)->play();
  auto b = tone(2000)->play();
  auto c = tone(3000)->play();
  int completions = 0;
  for (auto& ch : {a, b, c}) ch->on_complete = [&] { ++completions; };
  EXPECT_EQ(3u, Mixer::current().playing_count());
  rt.advance(250);
  a->stop();
  // A second stop must change nothing; the position stays frozen at 250.
  a->stop();
  EXPECT_DOUBLE_EQ(250, a->position());
  rt.advance(250);
  EXPECT_DOUBLE_EQ(250, a->position());
  EXPECT_DOUBLE_EQ(500, b->position());
  Mixer::current().stop_all();
  EXPECT_EQ(0u, Mixer::current().playing_count());
  rt.advance(5000);
  EXPECT_EQ(0, completions);
  EXPECT_DOUBLE_EQ(500, c->position());
}

TEST(SoundPlay, CompletionHandlerMayPlayAgainAndDropItsChannel) {
  Runtime rt;
  auto sound = tone(100);
  std::shared_ptr<SoundChannel> ch = sound->play();
  int plays = 1;
  std::function<void()> again = [&] {
    // The handler runs three times, after each 100 ms sound, and raises plays to 2, 3 and 4; the
    // last run starts nothing.
    if (++plays > 3) return;
    ch = sound->play();  // drops the channel whose handler is running
    ch->on_complete = again;
  };
  ch->on_complete = again;
  rt.advance(1000);
  EXPECT_EQ(4, plays);
}

TEST(SoundPlay, VolumeIsClamped) {
  Runtime rt;
  auto ch = tone(100)->play(0, 0, 0.5);
  EXPECT_DOUBLE_EQ(0.5, ch->volume());
  ch->set_volume(3);
  EXPECT_DOUBLE_EQ(1, ch->volume());
  ch->set_volume(-1);
  EXPECT_DOUBLE_EQ(0, ch->volume());
}

TEST(SoundGenerated, BlocksAreAskedAheadAndAShortBlockEndsTheSound) {
  Runtime rt;
  std::vector<std::pair<int64_t, int64_t>> asks;  // (time us, position frames)
  int blocks = 0;
  // out takes interleaved stereo, two floats a frame. Three full blocks of 2048 frames are
  // followed by one of 100, which marks the end.
  auto sound = Sound::generated([&](std::vector<float>& out, int64_t pos) {
    asks.emplace_back(rt.now_us(), pos);
    size_t frames = ++blocks < 4 ? 2048 : 100;
    out.assign(frames * 2, 0.25f);
  });
  auto ch = sound->play();
  int64_t done_at = -1;
  ch->on_complete = [&] { done_at = rt.now_us(); };
  rt.advance(1000);
  ASSERT_EQ(4u, asks.size());
  EXPECT_EQ(0, asks[0].first);
  EXPECT_EQ(0, asks[1].first);      // one block ahead
  // 2048 frames at 44100 Hz last 46.44 ms.
  EXPECT_EQ(46440, asks[2].first);  // when the second block starts
  EXPECT_EQ(3 * 2048, asks[3].second);
  // 6244 frames in all, which is 141587 us after rounding.
  EXPECT_EQ(int64_t((3 * 2048 + 100) * 1e6 / 44100 + 0.5), done_at);
  EXPECT_NEAR((3 * 2048 + 100) / 44.1, ch->position(), 1e-9);
}

TEST(SoundGenerated, DetachedCallbackIsNeverAskedAgain) {
  Runtime rt;
  int asked = 0;
  std::shared_ptr<Sound> sound;
  sound = Sound::generated([&](std::vector<float>& out, int64_t) {
    out.assign(2048 * 2, 0.f);
    // The callback is replaced while it is running. The block it has just filled is still played,
    // so the position ends at three full blocks.
    if (++asked == 3) sound->set_sample_data({});  // detaches itself mid-call
  });
  auto ch = sound->play();
  bool done = false;
  ch->on_complete = [&] { done = true; };
  rt.advance(2000);
  EXPECT_EQ(3, asked);
  EXPECT_TRUE(done);
  EXPECT_NEAR(3 * 2048 / 44.1, ch->position(), 1e-9);
}

TEST(SoundSdl, DummyDevicePlaysOnTheRealClock) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Runtime rt(ClockKind::real);
  ASSERT_EQ("", Mixer::current().open_sdl().error_text());
  EXPECT_EQ(AudioBackend::sdl, Mixer::current().backend());
  auto a = tone(120, 44100)->play();
  int generated_asks = 0;
  auto g = Sound::generated([&](std::vector<float>& out, int64_t) {
             // Two blocks of 2048 frames, then an empty one that ends the sound. The Sound itself
             // is a temporary, so the channel has to play on without the caller holding it.
             out.assign(++generated_asks < 3 ? 4096 : 0, 0.1f);
           })->play();
  bool done_a = false, done_g = false;
  a->on_complete = [&] { done_a = true; };
  g->on_complete = [&] { done_g = true; };
  ASSERT_TRUE(rt.run_until([&] { return done_a && done_g; }, 3000));
  // The 120 ms tone is the longer of the two; on the real clock only a lower limit can be checked.
  EXPECT_GE(rt.now_ms(), 119);
  EXPECT_EQ(3, generated_asks);
}
