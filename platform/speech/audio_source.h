// Where the recogniser's audio comes from: the capture device (SDL2) in the
// window build, or a queue of utterances in tests and headless runs.
// Recordings are mono signed 16-bit samples at kRecordingRate.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace platform {

inline constexpr int kRecordingRate = 22050;

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Starts capturing; fails with the reason when the device cannot be used.
  virtual Result<void> start() = 0;
  // Ends the capture and hands over everything captured since start().
  virtual std::vector<int16_t> stop() = 0;
};

// Each listening hears the next queued utterance (silence when none is
// queued). Safe to feed from any thread.
class QueueAudioSource : public AudioSource {
 public:
  void push(std::vector<int16_t> recording);
  // Decodes a WAV (any rate, any channel count) into the next utterance.
  Result<void> push_wav_file(const std::filesystem::path& path);
  // Makes the device unusable (reason given) or usable again (empty reason).
  void set_unavailable(std::string reason);
  size_t pending() const;

  Result<void> start() override;
  std::vector<int16_t> stop() override;

 private:
  mutable std::mutex mutex_;
  std::deque<std::vector<int16_t>> queue_;
  std::vector<int16_t> current_;
  std::string unavailable_;
};

// The default capture device through SDL2 (honours SDL_AUDIODRIVER).
class SdlCaptureSource : public AudioSource {
 public:
  ~SdlCaptureSource() override;
  Result<void> start() override;
  std::vector<int16_t> stop() override;

 private:
  static void on_audio(void* self, uint8_t* stream, int len);
  std::mutex mutex_;
  std::vector<int16_t> captured_;
  uint32_t device_ = 0;
};

// The source every new speech extension takes unless given one: a
// QueueAudioSource until the program sets another.
std::shared_ptr<AudioSource> default_speech_audio_source();
void set_default_speech_audio_source(std::shared_ptr<AudioSource> source);

// Mono kRecordingRate samples from interleaved samples at any rate (channels
// averaged, linear interpolation).
std::vector<int16_t> to_recording(std::span<const int16_t> samples, int rate, int channels);
// A WAV or MP3 file as a recording; fails with the reason when unreadable.
Result<std::vector<int16_t>> load_recording(const std::filesystem::path& path);

}  // namespace platform
