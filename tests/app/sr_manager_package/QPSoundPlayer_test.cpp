/*
 * Checks slowed playback of recordings, first the player's frame arithmetic and then the choice of
 * a file from a folder. Mono sound at 22050 Hz is counted as 44.1 kHz source frames, and that
 * count divided by the speed gives the output total. The player hands out stereo blocks of
 * BLOCK_FRAMES through its sound's callback; pull_all calls the callback directly, while other
 * tests leave that to the mixer and the clock. RecordingPlayBack picks the highest-numbered raw
 * file and starts a player once the file has been read, which happens after Play returns.
 */
#include "app/sr_manager_package/QPSoundPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/sr_manager_package/recording_playback.h"
#include "platform/core/runtime.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"

namespace {

namespace fs = std::filesystem;
using lendora::QPSoundPlayer;
using lendora::RecordingPlayBack;

// Mono 22050 Hz samples counting up, so each frame tells where it came from.
std::vector<int16_t> ramp(int frames) {
  // The values run from 1 to 30000 and then begin again, so they fit in 16 bits and are never 0. A
  // zero in the output can therefore only be silence.
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) out[static_cast<size_t>(i)] = static_cast<int16_t>(1 + i % 30000);
  return out;
}

// Pulls every block the player gives, as the mixer would.
std::vector<float> pull_all(QPSoundPlayer& player, int* blocks) {
  std::vector<float> out;
  *blocks = 0;
  // The player takes its sound or callback away after the last block, which ends the loop. The
  // limit of 1000 blocks stops a player that never does so.
  while (player.sound() && player.sound()->sample_data()) {
    auto cb = player.sound()->sample_data();
    size_t before = out.size();
    // The output interleaves two channels, so half the number of samples is the frame position.
    cb(out, static_cast<int64_t>(before / 2));
    EXPECT_EQ(out.size() - before, 2u * QPSoundPlayer::BLOCK_FRAMES);
    ++*blocks;
    if (*blocks > 1000) break;
  }
  return out;
}

TEST(QPSoundPlayer, OneSecondAtSlowSpeedPlaysAbout139SecondsThenSilence) {
  platform::Runtime rt;
  auto player = QPSoundPlayer::create();
  player->playbackSpeed(0.72);
  player->playLoadedSound(platform::Sound::from_samples(ramp(22050), 22050));
  // 44100 source frames; 44100 / 0.72 = 61250 output frames.
  EXPECT_EQ(player->total_length(), 61250);
  int blocks = 0;
  auto out = pull_all(*player, &blocks);
  // The block in which the total is passed is the last: 30 blocks, 1.393 s.
  EXPECT_EQ(blocks, 30);
  // The nearest earlier source frame repeats: no interpolation, never ahead.
  for (int f = 1; f < 1000; ++f) {
    float src = out[static_cast<size_t>(2 * f)];
    EXPECT_TRUE(src == out[static_cast<size_t>(2 * f - 2)] || src > out[static_cast<size_t>(2 * f - 2)]);
  }
  // Past the total the block holds silence, not the recording's start again.
  for (size_t f = 61252; f < out.size() / 2; ++f) ASSERT_EQ(out[2 * f], 0.0f) << f;
  // Frame 61000 comes from source frame 61000 * 0.72 = 43920, which is still inside the 44100, so
  // it must sound.
  EXPECT_NE(out[2 * 61000], 0.0f);
}

TEST(QPSoundPlayer, PlaysOnTheClockAndStopsAtOnce) {
  platform::Runtime rt;
  auto player = QPSoundPlayer::create();
  player->playbackSpeed(0.72);
  player->playLoadedSound(platform::Sound::from_samples(ramp(22050), 22050));
  ASSERT_TRUE(rt.advance_until([&] { return !player->playing(); }, 5000, 1));
  // The total alone would last 61250 / 44100 = 1.389 s. The end comes at about 1393 ms because the
  // last block is played out in full.
  EXPECT_NEAR(static_cast<double>(rt.now_ms()), 1393, 2);

  auto second = QPSoundPlayer::create();
  second->playLoadedSound(platform::Sound::from_samples(ramp(22050), 22050));
  rt.advance(100);
  EXPECT_TRUE(second->playing());
  second->stop();
  EXPECT_FALSE(second->playing());
  EXPECT_EQ(second->sound(), nullptr);
  EXPECT_EQ(platform::Mixer::current().playing_count(), 0u);
}

TEST(QPSoundPlayer, SpeedZeroKeepsTheTotalAndAnEmptySoundEndsAtOnce) {
  platform::Runtime rt;
  auto player = QPSoundPlayer::create();
  player->playLoadedSound(platform::Sound::from_samples(ramp(2205), 22050));
  EXPECT_EQ(player->total_length(), 4410);
  // A total cannot be worked out by dividing by 0, so the earlier 4410 stays.
  player->playbackSpeed(0);
  EXPECT_EQ(player->total_length(), 4410);

  auto empty = QPSoundPlayer::create();
  empty->playLoadedSound(platform::Sound::from_samples({}, 22050));
  int blocks = 0;
  auto out = pull_all(*empty, &blocks);
  // Even a sound without samples costs one full block of silence before the player ends.
  EXPECT_EQ(blocks, 1);
  for (float v : out) ASSERT_EQ(v, 0.0f);
}

TEST(RecordingPlayBack, TheHighestNumberedRecordingIsTheNewest) {
  using V = std::vector<std::string>;
  // Names are compared as numbers; compared as text, "7.raw" would come out on top.
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{"3.raw", "12.raw", "7.raw"}), "12.raw");
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{"000000001.raw", "2.raw"}), "2.raw");
  // No number reads as 0; ties go to the first listed; ".raw" must follow
  // the first character.
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{"a.raw", "b.raw"}), "a.raw");
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{".raw", "x.mp3"}), std::nullopt);
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{"2.5.raw", "2.raw"}), "2.5.raw");
  EXPECT_EQ(RecordingPlayBack::NewestRecording(V{}), std::nullopt);
}

class RecordingPlayBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder of its own name, and SetUp clears what an interrupted run may have
    // left there.
    dir =
        fs::temp_directory_path() /
        ("lendora_playback_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& name, size_t bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    // Two bytes make one 16-bit sample, so a size of 22050 * 2 is one second of sound.
    std::string data(bytes, '\x10');
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  // This is also true at once if an earlier player is still playing, so a second Play has to be
  // recognised by a changed player() instead.
  bool plays(RecordingPlayBack& p) {
    return rt.run_until([&] { return p.player()->playing(); }, 2000);
  }
  platform::Runtime rt;
  fs::path dir;
};

TEST_F(RecordingPlayBackTest, PlaysTheNewestRecordingOverTheMinimum) {
  RecordingPlayBack playback(0.72);
  // Long enough to play, which shows that a newest file that is too short is not replaced by an
  // older one.
  write("3.raw", 22050 * 2);
  write("12.raw", 2048);
  playback.Play(dir);
  // 12 is the newest but holds no more than 2048 bytes: nothing plays.
  EXPECT_FALSE(plays(playback));

  // Two bytes more, one sample, pass the limit. The total below is 2050 / 0.72 = 2847.2, cut to
  // 2847 frames.
  write("12.raw", 2050);
  playback.Play(dir);
  ASSERT_TRUE(plays(playback));
  // 1025 samples at 22050 Hz: 2050 source frames at 44.1 kHz, over 0.72.
  EXPECT_EQ(playback.player()->total_length(), static_cast<int64_t>(2050 / 0.72));
}

TEST_F(RecordingPlayBackTest, ANewPlaybackStopsTheOldAndStopDropsOneStillLoading) {
  RecordingPlayBack playback(0.72);
  write("1.raw", 22050 * 2);
  playback.Play(dir);
  ASSERT_TRUE(plays(playback));
  auto first = playback.player();
  playback.Play(dir);
  // Each playback has its own player, so the changed pointer shows that the new one has taken
  // over. Just one sound may then be left in the mixer.
  ASSERT_TRUE(rt.run_until([&] { return playback.player() != first; }, 2000));
  EXPECT_FALSE(first->playing());
  EXPECT_EQ(platform::Mixer::current().playing_count(), 1u);

  playback.Stop();
  playback.Play(dir);
  // Stop has to cancel the pending read as well, or the sound would begin after the caller had
  // asked for silence. The 200 ms that follow give such a late start time to show.
  playback.Stop();  // the file is still being read
  rt.run_until([] { return false; }, 200);
  EXPECT_FALSE(playback.player()->playing());
  EXPECT_EQ(platform::Mixer::current().playing_count(), 0u);
}

TEST_F(RecordingPlayBackTest, AnEmptyOrMissingFolderPlaysNothing) {
  RecordingPlayBack playback(0.72);
  playback.Play(dir);
  playback.Play(dir / "missing");
  EXPECT_FALSE(plays(playback));
}

}  // namespace
