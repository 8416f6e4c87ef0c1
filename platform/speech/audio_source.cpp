#include "platform/speech/audio_source.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/sound/sound.h"

namespace platform {

void QueueAudioSource::push(std::vector<int16_t> recording) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(recording));
}

bool QueueAudioSource::push_wav_file(const std::filesystem::path& path, std::string* error) {
  auto rec = load_recording(path, error);
  if (!rec) return false;
  push(std::move(*rec));
  return true;
}

void QueueAudioSource::set_unavailable(std::string reason) {
  std::lock_guard lock(mutex_);
  unavailable_ = std::move(reason);
}

size_t QueueAudioSource::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

bool QueueAudioSource::start(std::string* error) {
  std::lock_guard lock(mutex_);
  if (!unavailable_.empty()) {
    if (error) *error = unavailable_;
    return false;
  }
  current_.clear();
  if (!queue_.empty()) {
    current_ = std::move(queue_.front());
    queue_.pop_front();
  }
  return true;
}

std::vector<int16_t> QueueAudioSource::stop() {
  std::lock_guard lock(mutex_);
  return std::exchange(current_, {});
}

SdlCaptureSource::~SdlCaptureSource() {
  stop();
}

void SdlCaptureSource::on_audio(void* self, uint8_t* stream, int len) {
  auto* s = static_cast<SdlCaptureSource*>(self);
  auto* samples = reinterpret_cast<const int16_t*>(stream);
  std::lock_guard lock(s->mutex_);
  s->captured_.insert(s->captured_.end(), samples, samples + len / 2);
}

bool SdlCaptureSource::start(std::string* error) {
  stop();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRecordingRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = on_audio;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (!device_) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    captured_.clear();
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::vector<int16_t> SdlCaptureSource::stop() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the capture callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }
  std::lock_guard lock(mutex_);
  return std::exchange(captured_, {});
}

namespace {

std::mutex g_source_mutex;
std::shared_ptr<AudioSource> g_source;

}  // namespace

std::shared_ptr<AudioSource> default_speech_audio_source() {
  std::lock_guard lock(g_source_mutex);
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
  size_t out_n = static_cast<size_t>(static_cast<double>(frames) / step);
  std::vector<int16_t> out(out_n);
  for (size_t i = 0; i < out_n; ++i) {
    double x = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(x);
    double frac = x - static_cast<double>(k);
    float a = mono[k], b = k + 1 < frames ? mono[k + 1] : a;
    out[i] = static_cast<int16_t>(std::lround(a + frac * (b - a)));
  }
  return out;
}

std::optional<std::vector<int16_t>> load_recording(const std::filesystem::path& path, std::string* error) {
  SoundResult r = Sound::load_file(path);
  if (!r) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  const PcmBuffer& pcm = r.sound->pcm();
  return to_recording(pcm.samples, pcm.rate, pcm.channels);
}

}  // namespace platform
