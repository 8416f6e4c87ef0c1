/*
 * Turns a RIFF/WAVE file in memory into interleaved signed 16-bit PCM. It walks the chunks in
 * order, remembers the format block and converts the first data chunk that follows it, skipping
 * other chunks. Integer samples of 8, 16, 24 or 32 bits and 32-bit floats are accepted and reduced
 * to 16 bits one at a time.
 */
#include <cstring>

#include "platform/sound/decoders.h"

namespace platform::sound_detail {
namespace {

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

int16_t to_s16(const uint8_t* p, int bits, bool is_float) {
  if (is_float) {
    float f;
    std::memcpy(&f, p, 4);
    // Only NaN differs from itself; it becomes silence, since converting it to an integer is
    // undefined. The clamp below keeps the product within the 16-bit range.
    if (!(f == f)) f = 0;
    f = f > 1 ? 1 : (f < -1 ? -1 : f);
    return static_cast<int16_t>(f * 32767.0f);
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes
      // 32512.
      return static_cast<int16_t>((int(p[0]) - 128) << 8);
    case 16:
      return static_cast<int16_t>(le16(p));
    case 24:
      // Keeps the upper two of the three little-endian bytes; the lowest is dropped without
      // rounding. The 32-bit case likewise skips two.
      return static_cast<int16_t>(le16(p + 1));
    default:
      return static_cast<int16_t>(le16(p + 2));  // 32-bit integer
  }
}

}  // namespace

bool looks_like_wav(std::span<const uint8_t> b) {
  return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

Result<PcmBuffer> decode_wav(std::span<const uint8_t> b) {
  if (!looks_like_wav(b)) {
    return make_error("not a WAV file");
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool have_fmt = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* h = b.data() + pos;
    uint64_t size = le32(h + 4);
    size_t body = pos + 8;
    // Writers that stream (espeak-ng to a pipe) leave the size at its
    // maximum: take what is there.
    uint64_t avail = b.size() - body;
    // After this cut the body lies inside the buffer, which the reads below depend on.
    if (size > avail) size = avail;
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
      const uint8_t* f = b.data() + body;
      format = le16(f);
      channels = le16(f + 2);
      rate = static_cast<int>(le32(f + 4));
      bits = le16(f + 14);
      // The first two bytes of the sub-format identifier hold the plain format code; size 26 is
      // the least that contains them.
      if (format == 0xFFFE && size >= 26) format = le16(f + 24);  // extensible: the sub-format
      have_fmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      // Samples cannot be interpreted before the format is known, so this ends in the "no format
      // block" error.
      if (!have_fmt) break;
      bool is_float = format == 3;
      if ((format != 1 && !is_float) || (is_float && bits != 32) ||
          (!is_float && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return make_error("unsupported WAV encoding (format " + std::to_string(format) + ", " +
                          std::to_string(bits) + " bits)");
      }
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        return make_error("bad WAV format block");
      }
      size_t frame_bytes = static_cast<size_t>(channels) * (bits / 8);
      // A partial last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
      // frames. The checks above keep the divisor above zero.
      size_t frames = size / frame_bytes;
      PcmBuffer out;
      out.rate = rate;
      out.channels = channels;
      out.samples.resize(frames * channels);
      const uint8_t* d = b.data() + body;
      for (size_t i = 0; i < frames * channels; ++i)
        out.samples[i] = to_s16(d + i * (bits / 8), bits, is_float);
      return out;
    }
    // RIFF pads chunks to an even size, so a 5-byte body moves the position on by 6.
    pos = body + size + (size & 1);
  }
  return make_error(have_fmt ? "WAV file has no data" : "WAV file has no format block");
}

}  // namespace platform::sound_detail
