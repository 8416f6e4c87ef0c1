/*
 * Plays sound channels through one stereo stream and ends them on the runtime's clock. start()
 * schedules a channel's end or its first generated block and, with an SDL device open, also adds a
 * Voice. SDL's audio callback runs mix() on its own thread over the same voices, so voice_mutex_
 * guards them. Without a device no voice is made, yet the timers run as usual.
 */
#include "platform/sound/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sound/sdl_audio.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace platform {
namespace {

// One mixer per live runtime; the runtime's pump owns it, so it goes when
// the runtime goes.
std::vector<std::weak_ptr<Mixer>>& registry() {
  static std::vector<std::weak_ptr<Mixer>> r;
  return r;
}

// len is in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
void sdl_callback(void* user, Uint8* stream, int len) {
  static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

Mixer& Mixer::current() {
  Runtime& rt = Runtime::current();
  auto& reg = registry();
  std::erase_if(reg, [](const std::weak_ptr<Mixer>& w) { return w.expired(); });
  for (auto& w : reg)
    if (auto m = w.lock(); m && &m->runtime_ == &rt) return *m;
  auto m = std::make_shared<Mixer>(rt);
  rt.add_pump([m] { return false; });
  reg.push_back(m);
  return *m;
}

Mixer::Mixer(Runtime& runtime) : runtime_(runtime) {}

Mixer::~Mixer() {
  // The callback holds a raw pointer to this mixer, so the device has to close before the members
  // are destroyed.
  close_sdl_audio(device_);
}

Result<void> Mixer::open_sdl() {
  if (device_) return {};
  auto device = open_sdl_audio(
      {.rate = kMixRate, .format = AUDIO_F32SYS, .channels = 2, .callback = sdl_callback, .userdata = this});
  if (!device) return device.error();
  device_ = *device;
  backend_ = AudioBackend::sdl;
  return {};
}

void Mixer::start(const std::shared_ptr<SoundChannel>& ch) {
  ch->mixer_ = weak_from_this();
  ch->started_us_ = runtime_.now_us();
  channels_.push_back(ch);
  const auto& sound = ch->sound_;
  if (backend_ == AudioBackend::sdl) {
    auto v = std::make_shared<Voice>();
    v->pcm = sound->shared_pcm();
    if (v->pcm) {
      // A recording at half kMixRate moves 0.5 source frames per output frame. The start is in
      // source frames too: 500 ms at 22050 Hz is 11025, and repeats return there.
      v->step = static_cast<double>(v->pcm->rate) / kMixRate;
      v->start = v->pos = ch->start_ms_ * v->pcm->rate / 1000.0;
    }
    v->plays_left = ch->plays_;
    v->volume = static_cast<float>(ch->volume_);
    ch->voice_ = v;
    // The voice is filled in before it is listed, as the callback may read it from then on.
    add_voice(v);
  }
  std::weak_ptr<SoundChannel> weak = ch;
  if (sound->is_generated()) {
    ch->request_task_ = runtime_.call_after(0, [weak] {
      if (auto c = weak.lock()) c->request_block();
    });
    return;
  }
  ch->end_task_ = runtime_.call_after(ch->total_ms(), [weak] {
    if (auto c = weak.lock(); c && c->playing()) {
      c->end_task_ = 0;
      c->finish(SoundChannel::State::complete);
    }
  });
}

void Mixer::forget(SoundChannel* ch) {
  std::erase_if(channels_, [ch](const std::shared_ptr<SoundChannel>& c) { return c.get() == ch; });
}

void Mixer::stop_all() {
  // Copied, since a stop that leads to forget() would change channels_ during the loop.
  auto all = channels_;
  for (auto& c : all) c->stop();
}

void Mixer::add_voice(const std::shared_ptr<Voice>& v) {
  std::lock_guard lock(voice_mutex_);
  voices_.push_back(v);
}

void Mixer::remove_voice(const std::shared_ptr<Voice>& v) {
  std::lock_guard lock(voice_mutex_);
  std::erase(voices_, v);
}

void Mixer::push_frames(const std::shared_ptr<Voice>& v, const std::vector<float>& block) {
  std::lock_guard lock(voice_mutex_);
  // Read samples are dropped once they make up half the queue, which spares moving the rest at
  // each block: 600 read of 1000 leaves 400.
  if (v->queue_read > 0 && v->queue_read * 2 >= v->queue.size()) {
    v->queue.erase(v->queue.begin(), v->queue.begin() + static_cast<std::ptrdiff_t>(v->queue_read));
    v->queue_read = 0;
  }
  v->queue.insert(v->queue.end(), block.begin(), block.end());
}

void Mixer::set_voice_volume(const std::shared_ptr<Voice>& v, float volume) {
  std::lock_guard lock(voice_mutex_);
  v->volume = volume;
}

void Mixer::mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  std::lock_guard lock(voice_mutex_);
  for (auto& v : voices_) {
    for (int f = 0; f < frames; ++f) {
      float l = 0, r = 0;
      if (v->pcm) {
        // Leaving the loop early gives silence, as out was zeroed first.
        if (v->plays_left <= 0) break;
        pcm_frame_at(*v->pcm, v->pos, l, r);
        v->pos += v->step;
        if (v->pos >= static_cast<double>(v->pcm->frames())) {
          --v->plays_left;
          v->pos = v->start;
        }
      } else {
        // Needs a whole left and right pair; a drained queue stays silent until more frames are
        // pushed.
        if (v->queue_read + 1 >= v->queue.size()) break;
        l = v->queue[v->queue_read];
        r = v->queue[v->queue_read + 1];
        v->queue_read += 2;
      }
      out[2 * f] = std::clamp(out[2 * f] + l * v->volume, -1.0f, 1.0f);
      out[2 * f + 1] = std::clamp(out[2 * f + 1] + r * v->volume, -1.0f, 1.0f);
    }
  }
}

}  // namespace platform
