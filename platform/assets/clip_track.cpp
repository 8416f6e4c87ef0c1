#include "platform/assets/clip_track.h"

#include <cmath>
#include <map>

#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/events.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace platform::assets {
namespace {

// A track further than this from where the playhead stands starts again
// there: a jump moved the playhead (ordinary timing never drifts this far).
constexpr double kResyncMs = 200;

struct Track {
  std::weak_ptr<Clip> clip;
  std::shared_ptr<Sound> sound;
  std::shared_ptr<SoundChannel> channel;

  ~Track() { silence(); }
  void silence() {
    if (channel) channel->stop();
    channel.reset();
  }
  void sync() {
    auto c = clip.lock();
    if (!c || !c->playing() || !c->on_stage()) return silence();
    double fps = Runtime::current().frame_rate();
    double at = (c->current_frame() - 1) * 1000.0 / (fps > 0 ? fps : 24);
    if (at >= sound->length_ms()) return silence();
    if (channel && channel->playing() && std::abs(channel->position() - at) <= kResyncMs) return;
    silence();
    channel = sound->play(at);
  }
};

// Tracks by clip, for clip_track_channel; entries of dead clips are swept.
std::map<const Clip*, std::weak_ptr<Track>>& tracks() {
  static std::map<const Clip*, std::weak_ptr<Track>> t;
  return t;
}

}  // namespace

void attach_clip_track(Clip& clip, std::shared_ptr<Sound> sound) {
  if (!sound) return;
  auto track = std::make_shared<Track>();
  track->clip = std::static_pointer_cast<Clip>(clip.shared_from_this());
  track->sound = std::move(sound);
  for (auto it = tracks().begin(); it != tracks().end();)
    it = it->second.expired() ? tracks().erase(it) : std::next(it);
  tracks()[&clip] = track;
  // The listeners own the track: it dies, silent, with the clip.
  clip.add_listener(event::enter_frame, [track](Event&) { track->sync(); });
  clip.add_listener(event::added_to_stage, [track](Event&) { track->sync(); });
  // Sent while the clip is still on the display: silent at once.
  clip.add_listener(event::removed_from_stage, [track](Event&) { track->silence(); });
}

std::shared_ptr<SoundChannel> clip_track_channel(const Clip& clip) {
  auto it = tracks().find(&clip);
  if (it == tracks().end()) return nullptr;
  auto track = it->second.lock();
  if (!track || !track->channel || !track->channel->playing()) return nullptr;
  return track->channel;
}

}  // namespace platform::assets
