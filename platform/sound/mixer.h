// The mixer of the current runtime: it keeps the playing channels, times
// their positions and completions on the runtime's clock, and, with the SDL
// backend, mixes them into the audio device on SDL's audio thread.
//
// Backends:
//  - virtual (the default): plays nothing; positions and completions are
//    exact on the clock, so a 1.566576 s sound completes at that virtual time;
//  - sdl: opened by open_sdl() (the window build); mixes and plays for real,
//    with positions taken from the real clock.
// Nothing here needs a display.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/runtime.h"

namespace platform {

class Sound;
class SoundChannel;

enum class AudioBackend { virtual_output, sdl };

// What the audio thread needs of a channel (SDL backend only).
struct Voice {
  std::shared_ptr<const struct PcmBuffer> pcm;  // null for generated sounds
  double step = 1;                              // source frames per output frame
  double pos = 0;                               // source frame, fractional
  double start = 0;                             // where each play starts
  int plays_left = 1;
  float volume = 1;
  std::vector<float> queue;  // generated sounds: stereo frames not yet played
  size_t queue_read = 0;
};

class Mixer : public std::enable_shared_from_this<Mixer> {
 public:
  // The mixer of Runtime::current(), made on first use with the virtual
  // backend; it lives as long as that runtime.
  static Mixer& current();

  explicit Mixer(Runtime& runtime);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default audio device (honours SDL_AUDIODRIVER). On failure the
  // mixer stays virtual and the error says why.
  Result<void> open_sdl();
  AudioBackend backend() const { return backend_; }

  // Stops every playing channel; none of them reports completion.
  void stop_all();
  size_t playing_count() const { return channels_.size(); }

  Runtime& runtime() const { return runtime_; }

  // SDL backend: fills `frames` stereo float frames (the audio thread).
  void mix(float* out, int frames);

 private:
  friend class Sound;
  friend class SoundChannel;

  void start(const std::shared_ptr<SoundChannel>& channel);
  void forget(SoundChannel* channel);
  void add_voice(const std::shared_ptr<Voice>& voice);
  void remove_voice(const std::shared_ptr<Voice>& voice);
  void push_frames(const std::shared_ptr<Voice>& voice, const std::vector<float>& block);
  void set_voice_volume(const std::shared_ptr<Voice>& voice, float volume);

  Runtime& runtime_;
  AudioBackend backend_ = AudioBackend::virtual_output;
  uint32_t device_ = 0;
  std::vector<std::shared_ptr<SoundChannel>> channels_;
  std::mutex voice_mutex_;
  std::vector<std::shared_ptr<Voice>> voices_;
};

}  // namespace platform
