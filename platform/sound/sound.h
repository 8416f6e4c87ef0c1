// Sounds: decoded audio held in memory, or generated block by block through
// a sample-data callback. A sound is played through the mixer of the current
// runtime (platform/sound/mixer.h), which gives a SoundChannel per play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace platform {

class SoundChannel;

// The rate at which sounds are mixed, played and extracted.
inline constexpr int kMixRate = 44100;
// A sample-data callback must give at least this many frames per block; a
// shorter block (or none) ends the sound once what was given has played.
inline constexpr int kMinSampleBlock = 2048;
inline constexpr int kMaxSampleBlock = 8192;

// Decoded audio: interleaved signed 16-bit samples.
struct PcmBuffer {
  int rate = kMixRate;
  int channels = 1;
  std::vector<int16_t> samples;

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Asked for the next block of a generated sound: append interleaved stereo
// frames (left, right floats in -1..1, at kMixRate) to `block`.
// `position_frames` counts the frames delivered before this block.
using SampleDataCallback = std::function<void(std::vector<float>& block, int64_t position_frames)>;

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  static std::shared_ptr<Sound> from_pcm(PcmBuffer pcm);
  // Mono signed 16-bit samples at `rate` frames per second.
  static std::shared_ptr<Sound> from_samples(std::vector<int16_t> mono, int rate);
  // Headerless signed 16-bit little-endian samples; a trailing odd byte is dropped.
  static std::shared_ptr<Sound> from_raw_s16le(std::span<const uint8_t> bytes, int rate, int channels = 1);
  // A WAV (RIFF) or MP3 file held in memory, told apart by its content.
  // MP3 lengths are exact when the file carries an encoder tag (lame does).
  static Result<std::shared_ptr<Sound>> decode(std::span<const uint8_t> bytes);
  static Result<std::shared_ptr<Sound>> load_file(const std::filesystem::path& path);
  // A sound whose frames come from `callback`, asked block by block while it plays.
  static std::shared_ptr<Sound> generated(SampleDataCallback callback = {});

  // Generated sounds: replaces the callback; an empty one ends a playing
  // sound at its next request.
  void set_sample_data(SampleDataCallback callback);
  bool is_generated() const { return generated_; }

  // Length in milliseconds (0 for a generated sound).
  double length_ms() const;
  int64_t frames() const { return pcm_ ? pcm_->frames() : 0; }
  int rate() const { return pcm_ ? pcm_->rate : kMixRate; }
  int channels() const { return pcm_ ? pcm_->channels : 2; }
  const PcmBuffer& pcm() const;
  std::shared_ptr<const PcmBuffer> shared_pcm() const { return pcm_; }

  // Appends up to `count` frames of the sound as kMixRate stereo floats
  // (left, right), starting at frame `start` (in kMixRate frames); returns
  // how many were appended.
  int64_t extract(std::vector<float>& out, int64_t count, int64_t start = 0) const;

  // Plays from start_ms; `loops` is the number of times the sound plays
  // (0 and 1 both play it once), each time from start_ms to the end.
  std::shared_ptr<SoundChannel> play(double start_ms = 0, int loops = 0, double volume = 1.0);

  // Where a loaded sound came from (its file's path or address); empty for
  // sounds made in memory.
  const std::string& source() const { return source_; }
  void set_source(std::string source) { source_ = std::move(source); }

  // The callback (generated sounds); called by the mixer on the loop.
  const SampleDataCallback& sample_data() const { return callback_; }

 private:
  Sound() = default;

  std::shared_ptr<const PcmBuffer> pcm_;
  bool generated_ = false;
  SampleDataCallback callback_;
  std::string source_;
};

// Stereo kMixRate frame `frame` of a PCM buffer, linearly interpolated.
void pcm_frame_at(const PcmBuffer& pcm, double source_pos, float& left, float& right);

}  // namespace platform
