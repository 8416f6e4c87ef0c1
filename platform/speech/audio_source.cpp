/*
 * Provides recordings for speech input, either from queued utterances or from an SDL capture
 * device, and converts other audio to the recording format. Both sources follow the same cycle:
 * start drops what an earlier run left, and stop moves the recording out, so a second stop returns
 * an empty one. A mutex in each source guards its samples, and a separate one guards the shared
 * default source.
 */
#include "platform/speech/audio_source.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/sound/sdl_audio.h"
#include "platform/sound/sound.h"

namespace platform {

void QueueAudioSource::push(std::vector<int16_t> recording) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(recording));
}

Result<void> QueueAudioSource::push_wav_file(const std::filesystem::path& path) {
  auto rec = load_recording(path);
  if (!rec) return rec.error();
  // push takes the mutex itself, so it must not be held here; decoding also stays outside the
  // lock.
  push(std::move(rec).value());
  return {};
}

void QueueAudioSource::set_unavailable(std::string reason) {
  std::lock_guard lock(mutex_);
  unavailable_ = std::move(reason);
}

size_t QueueAudioSource::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

Result<void> QueueAudioSource::start() {
  std::lock_guard lock(mutex_);
  // Fails before the queue is touched, so the waiting utterance is still there for a later start.
  if (!unavailable_.empty()) return make_error(unavailable_);
  current_.clear();
  if (!queue_.empty()) {
    current_ = std::move(queue_.front());
    queue_.pop_front();
  }
  return {};
}

std::vector<int16_t> QueueAudioSource::stop() {
  std::lock_guard lock(mutex_);
  return std::exchange(current_, {});
}

SdlCaptureSource::~SdlCaptureSource() {
  // The capture callback uses this object through a raw pointer, so the device has to be closed
  // before the members go.
  stop();
}

void SdlCaptureSource::on_audio(void* self, uint8_t* stream, int len) {
  auto* s = static_cast<SdlCaptureSource*>(self);
  auto* samples = reinterpret_cast<const int16_t*>(stream);
  // Runs on SDL's audio thread, hence the lock. len is in bytes, two per sample.
  std::lock_guard lock(s->mutex_);
  s->captured_.insert(s->captured_.end(), samples, samples + len / 2);
}

Result<void> SdlCaptureSource::start() {
  stop();  // also empties what an earlier run captured
  auto device = open_sdl_audio({.rate = kRecordingRate,
                                .format = AUDIO_S16SYS,
                                .channels = 1,
                                .callback = on_audio,
                                .userdata = this,
                                .capture = true});
  if (!device) return device.error();
  device_ = *device;
  return {};
}

std::vector<int16_t> SdlCaptureSource::stop() {
  // Closed before the mutex is taken: the callback locks the same mutex, so waiting for it with
  // the lock held could deadlock. Swapping in 0 makes a repeated stop harmless.
  close_sdl_audio(std::exchange(device_, 0));  // waits for the capture callback to return
  std::lock_guard lock(mutex_);
  return std::exchange(captured_, {});
}

namespace {

std::mutex g_source_mutex;
std::shared_ptr<AudioSource> g_source;

}  // namespace

std::shared_ptr<AudioSource> default_speech_audio_source() {
  std::lock_guard lock(g_source_mutex);
  // Created on first use, and again after a null source has been set.
  if (!g_source) g_source = std::make_shared<QueueAudioSource>();
  return g_source;
}

void set_default_speech_audio_source(std::shared_ptr<AudioSource> source) {
  std::lock_guard lock(g_source_mutex);
  g_source = std::move(source);
}

std::vector<int16_t> to_recording(std::span<const int16_t> samples, int rate, int channels) {
  if (channels < 1 || rate < 1) return {};
  size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  if (rate == kRecordingRate) return std::vector<int16_t>(mono.begin(), mono.end());
  double step = static_cast<double>(rate) / kRecordingRate;
  // step is input frames per output frame: at 44100 it is 2, so 1000 frames become 500.
  size_t out_n = static_cast<size_t>(static_cast<double>(frames) / step);
  std::vector<int16_t> out(out_n);
  for (size_t i = 0; i < out_n; ++i) {
    double x = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(x);
    double frac = x - static_cast<double>(k);
    // The last frame has no successor and is used for both ends. At 11025 the step is 0.5, so
    // output 3 reads position 1.5, halfway between frames 1 and 2.
    float a = mono[k], b = k + 1 < frames ? mono[k + 1] : a;
    out[i] = static_cast<int16_t>(std::lround(a + frac * (b - a)));
  }
  return out;
}

Result<std::vector<int16_t>> load_recording(const std::filesystem::path& path) {
  auto sound = Sound::load_file(path);
  if (!sound) return sound.error();
  // Refers into the buffer owned by the sound, which lives until the converted copy has been made.
  const PcmBuffer& pcm = (*sound)->pcm();
  return to_recording(pcm.samples, pcm.rate, pcm.channels);
}

}  // namespace platform
