/*
 * Picks the highest-numbered recording in a folder and plays it at a set speed. Play() checks the
 * file's size and starts an asynchronous read, whose callback posts the conversion and playback to
 * the runtime loop. Both callbacks hold the shared state weakly and carry their Play()'s
 * generation, so one that outlives the object or is overtaken ends silently.
 */
#include "app/sr_manager_package/recording_playback.h"

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/core/value.h"
#include "platform/sound/sound.h"
#include "platform/storage/storage.h"

namespace lendora {

struct RecordingPlayBack::State {
  double speed = 1;
  std::shared_ptr<QPSoundPlayer> player = QPSoundPlayer::create();
  // Each Play() and Stop() starts a new generation; a load of an older one
  // finds itself out of date and plays nothing.
  uint64_t generation = 0;
};

RecordingPlayBack::RecordingPlayBack(double speed) : state_(std::make_shared<State>()) {
  state_->speed = speed;
}

RecordingPlayBack::~RecordingPlayBack() {
  Stop();
}

const std::shared_ptr<QPSoundPlayer>& RecordingPlayBack::player() const {
  return state_->player;
}

std::optional<std::string> RecordingPlayBack::NewestRecording(const std::vector<std::string>& names) {
  std::optional<std::string> best;
  double best_number = 0;
  for (const auto& name : names) {
    if (name.find(".raw", 1) == std::string::npos) continue;
    size_t at = name.find(".raw");
    double n = platform::to_number(name.substr(0, at));
    // Numbers are compared, not text, so "10.raw" beats "9.raw".
    n = platform::is_nan(n) ? 0 : std::trunc(n);
    if (!best || n > best_number) {
      best = name;
      best_number = n;
    }
  }
  return best;
}

void RecordingPlayBack::Play(const std::filesystem::path& raw_dir) {
  // Raised before the checks, so a load under way is dropped even when this call finds nothing to
  // play.
  uint64_t generation = ++state_->generation;
  auto entries = platform::storage::list(raw_dir);
  if (!entries) return;
  std::vector<std::string> names;
  for (const auto& e : *entries)
    if (!e.is_dir) names.push_back(e.path.filename().string());
  auto newest = NewestRecording(names);
  if (!newest) return;
  auto path = raw_dir / *newest;
  auto size = platform::storage::file_size(path);
  // 2048 bytes are 1024 16-bit samples, about 46 ms; a file of exactly that size is refused.
  if (!size || *size <= MIN_RECORDING_BYTES || *size > MAX_RECORDING_BYTES) return;
  std::weak_ptr<State> weak = state_;
  platform::storage::read_file_async(path, [weak, generation](platform::Result<std::string> bytes) {
    auto s = weak.lock();
    if (!s || s->generation != generation || !bytes || bytes->size() <= MIN_RECORDING_BYTES) return;
    // The conversion into a playable sound comes back on the loop too.
    platform::Runtime::current().post([weak, generation, bytes = std::move(*bytes)] {
      // Play() or Stop() may have run since the post, so the generation is checked again.
      auto s = weak.lock();
      if (!s || s->generation != generation) return;
      auto sound = platform::Sound::from_raw_s16le(
          std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), RECORDING_RATE, 1);
      // The earlier sound lasts until its successor is ready; a pointer copied from player()
      // before this is then out of date.
      s->player->stop();
      s->player = QPSoundPlayer::create();
      s->player->playbackSpeed(s->speed);
      s->player->playLoadedSound(sound);
    });
  });
}

void RecordingPlayBack::Stop() {
  ++state_->generation;
  if (state_->player) state_->player->stop();
}

}  // namespace lendora
