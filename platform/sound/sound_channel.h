// One play of a sound. The mixer keeps a playing channel alive until it ends
// or is stopped. on_complete runs on the loop only when the sound ends by
// itself; a stopped channel never reports an end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/runtime.h"

namespace platform {

class Sound;
class Mixer;
struct Voice;

class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
 public:
  ~SoundChannel();

  // Milliseconds into the sound: advances while playing, stays where it was
  // when stopped, and is the end of the sound once it has completed.
  double position() const;
  bool playing() const { return state_ == State::playing; }
  // Stops without completion; harmless when already stopped or ended.
  void stop();

  double volume() const { return volume_; }
  void set_volume(double v);

  const std::shared_ptr<Sound>& sound() const { return sound_; }

  std::function<void()> on_complete;

 private:
  friend class Mixer;
  friend class Sound;
  enum class State { playing, stopped, complete };

  SoundChannel(std::shared_ptr<Sound> sound, double start_ms, int plays, double volume);
  double elapsed_ms() const;
  double total_ms() const;
  void finish(State state);
  void request_block();

  std::shared_ptr<Sound> sound_;
  std::weak_ptr<Mixer> mixer_;
  double start_ms_;
  int plays_;
  double volume_;
  int64_t started_us_ = 0;
  State state_ = State::playing;
  double final_ms_ = 0;
  TaskId end_task_ = 0;
  TaskId request_task_ = 0;
  // Generated sounds: frames delivered so far, and whether the source ended.
  int64_t delivered_ = 0;
  bool source_ended_ = false;
  std::shared_ptr<Voice> voice_;
};

}  // namespace platform
