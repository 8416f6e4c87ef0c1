// A variable-speed player: it plays a loaded sound through a generated sound
// whose blocks it fills itself, stepping through the source frames at its
// speed (below 1 the nearest earlier frame repeats, so pitch and tempo drop
// together). A player serves one playback.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace lendora {

class QPSoundPlayer : public std::enable_shared_from_this<QPSoundPlayer> {
 public:
  // Frames delivered per block, and source frames per millisecond.
  static constexpr int BLOCK_FRAMES = 2048;
  static constexpr double FRAMES_PER_MS = 44.1;

  static std::shared_ptr<QPSoundPlayer> create();
  ~QPSoundPlayer();
  QPSoundPlayer(const QPSoundPlayer&) = delete;
  QPSoundPlayer& operator=(const QPSoundPlayer&) = delete;

  double playbackSpeed() const { return speed_; }
  // Unless the speed is 0, the total length follows from it.
  void playbackSpeed(double speed);

  // Takes the sound's frames and plays them at the speed.
  void playLoadedSound(const std::shared_ptr<platform::Sound>& sound);
  // No further block is delivered, and what plays stops now.
  void stop();
  // Loads a sound file (a path or a file: address) and plays it when loaded.
  void loadAndPlay(const std::string& address);

  // Whether blocks are still being asked for or played.
  bool playing() const;
  int64_t total_length() const { return total_length_; }
  int64_t frame_counter() const { return frame_counter_; }
  // The generated sound whose blocks the player fills; null once it has
  // delivered its last block or was stopped.
  const std::shared_ptr<platform::Sound>& sound() const { return generated_; }

 private:
  QPSoundPlayer() = default;
  void fill(std::vector<float>& block);
  void detach();

  double speed_ = 1;
  int64_t sound_length_ = 0;
  int64_t total_length_ = 0;
  int64_t frame_counter_ = 0;
  std::vector<float> samples_;  // 44.1 kHz stereo frames: left, right
  int64_t source_frames_ = 0;
  double position_ = 0;
  std::shared_ptr<platform::Sound> generated_;
  std::shared_ptr<platform::SoundChannel> channel_;
  uint64_t load_ = 0;  // the loadAndPlay under way; stop() forgets it
};

}  // namespace lendora
