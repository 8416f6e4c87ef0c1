/*
 * Builds sounds from raw samples, encoded bytes, files or a callback, and reads them back as
 * stereo floats at the mixing rate. The in-memory and decoding routes all end in from_pcm, which
 * repairs the format fields and freezes the samples in a shared constant buffer. A generated sound
 * has no such buffer, so the accessors fall back to defaults. Playing a sound creates a channel
 * and hands it to the current mixer.
 */
#include "platform/sound/sound.h"

#include <fstream>
#include <iterator>

#include "platform/sound/decoders.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound_channel.h"

namespace platform {

std::shared_ptr<Sound> Sound::from_pcm(PcmBuffer pcm) {
  if (pcm.channels < 1) pcm.channels = 1;
  if (pcm.rate < 1) pcm.rate = kMixRate;
  // Drops an incomplete last frame, so 5 stereo samples become 4. The channel count was raised to
  // at least 1 above, which keeps the remainder from dividing by zero.
  pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % pcm.channels);
  std::shared_ptr<Sound> s(new Sound());
  s->pcm_ = std::make_shared<const PcmBuffer>(std::move(pcm));
  return s;
}

std::shared_ptr<Sound> Sound::from_samples(std::vector<int16_t> mono, int rate) {
  return from_pcm(PcmBuffer{rate, 1, std::move(mono)});
}

std::shared_ptr<Sound> Sound::from_raw_s16le(std::span<const uint8_t> bytes, int rate, int channels) {
  PcmBuffer pcm{rate, channels < 1 ? 1 : channels, {}};
  pcm.samples.resize(bytes.size() / 2);
  // Joins low byte and high byte by hand, so the host's byte order does not matter: 0x34, 0x12
  // becomes 0x1234.
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return from_pcm(std::move(pcm));
}

Result<std::shared_ptr<Sound>> Sound::decode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return make_error("no sound data");
  // Only WAV is recognised by its header; anything else goes to the MP3 decoder, so unknown data
  // fails with that decoder's error.
  auto pcm =
      sound_detail::looks_like_wav(bytes) ? sound_detail::decode_wav(bytes) : sound_detail::decode_mp3(bytes);
  if (!pcm) return pcm.error();
  return from_pcm(std::move(pcm).value());
}

Result<std::shared_ptr<Sound>> Sound::load_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return make_error("cannot open " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto r = decode(bytes);
  if (!r) return make_error(path.string() + ": " + r.error().text);
  r.value()->set_source(path.string());
  return r;
}

std::shared_ptr<Sound> Sound::generated(SampleDataCallback callback) {
  std::shared_ptr<Sound> s(new Sound());
  s->generated_ = true;
  s->callback_ = std::move(callback);
  return s;
}

void Sound::set_sample_data(SampleDataCallback callback) {
  callback_ = std::move(callback);
}

double Sound::length_ms() const {
  if (!pcm_ || pcm_->rate <= 0) return 0;
  return static_cast<double>(pcm_->frames()) * 1000.0 / pcm_->rate;
}

// The static empty buffer gives generated sounds something valid to refer to.
const PcmBuffer& Sound::pcm() const {
  static const PcmBuffer empty;
  return pcm_ ? *pcm_ : empty;
}

void pcm_frame_at(const PcmBuffer& pcm, double pos, float& left, float& right) {
  int64_t n = pcm.frames();
  if (n <= 0 || pos < 0 || pos >= static_cast<double>(n)) {
    left = right = 0;
    return;
  }
  int64_t i = static_cast<int64_t>(pos);
  double frac = pos - static_cast<double>(i);
  // The last frame has no successor and is blended with itself. Elsewhere a position of 2.25 gives
  // three quarters of frame 2 plus one quarter of frame 3.
  int64_t j = i + 1 < n ? i + 1 : i;
  auto at = [&](int64_t f, int ch) {
    return static_cast<float>(pcm.samples[static_cast<size_t>(f * pcm.channels + ch)]) / 32768.0f;
  };
  // Mono feeds both sides from channel 0; channels after the second are ignored.
  int rch = pcm.channels > 1 ? 1 : 0;
  left = at(i, 0) + static_cast<float>(frac) * (at(j, 0) - at(i, 0));
  right = at(i, rch) + static_cast<float>(frac) * (at(j, rch) - at(i, rch));
}

int64_t Sound::extract(std::vector<float>& out, int64_t count, int64_t start) const {
  if (!pcm_ || count <= 0 || start < 0) return 0;
  double step = static_cast<double>(pcm_->rate) / kMixRate;
  // The length is converted to mixing-rate frames before start is taken off: 1000 frames at 22050
  // have step 0.5 and give 2000, so start 1500 leaves 500.
  int64_t avail = static_cast<int64_t>(static_cast<double>(pcm_->frames()) / step) - start;
  if (avail <= 0) return 0;
  if (count > avail) count = avail;
  out.reserve(out.size() + static_cast<size_t>(count) * 2);
  for (int64_t k = 0; k < count; ++k) {
    float l, r;
    pcm_frame_at(*pcm_, static_cast<double>(start + k) * step, l, r);
    out.push_back(l);
    out.push_back(r);
  }
  return count;
}

std::shared_ptr<SoundChannel> Sound::play(double start_ms, int loops, double volume) {
  // The channel shares ownership of this sound, so the Sound must itself be held by a shared_ptr.
  std::shared_ptr<SoundChannel> ch(
      new SoundChannel(shared_from_this(), start_ms < 0 ? 0 : start_ms, loops < 1 ? 1 : loops, volume));
  Mixer::current().start(ch);
  return ch;
}

}  // namespace platform
