/*
 * Decodes a complete in-memory MP3 into interleaved signed 16-bit PCM with libmpg123. The library
 * pulls its input through a read and a seek callback that share one cursor over the caller's
 * bytes, so those bytes must stay valid for the whole call. Output formats are fixed before the
 * stream is opened, and the stream is scanned before its length is asked for. Decoded blocks are
 * then appended until the stream ends or fails.
 */
#include <mpg123.h>
#include <sys/types.h>

#include <cstring>
#include <memory>

#include "platform/sound/decoders.h"

namespace platform::sound_detail {
namespace {

// mpg123 reads the bytes through these, so a file and a buffer take the same
// road and the decoder can seek (it scans the whole stream for the length).
struct Source {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

ssize_t read_cb(void* handle, void* buf, size_t n) {
  auto* s = static_cast<Source*>(handle);
  // Cannot wrap: reads are cut to what is left and seeks past the end are refused, so pos stays
  // within the size. At the end this returns 0, which mpg123 takes as end of input.
  size_t left = s->bytes.size() - s->pos;
  if (n > left) n = left;
  std::memcpy(buf, s->bytes.data() + s->pos, n);
  s->pos += n;
  return static_cast<ssize_t>(n);
}

off_t seek_cb(void* handle, off_t offset, int whence) {
  auto* s = static_cast<Source*>(handle);
  off_t base = whence == SEEK_SET   ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(s->pos)
                                    : static_cast<off_t>(s->bytes.size());
  off_t to = base + offset;
  // Seeking exactly to the end is allowed; a refused seek leaves the cursor where it was.
  if (to < 0 || to > static_cast<off_t>(s->bytes.size())) return -1;
  s->pos = static_cast<size_t>(to);
  return to;
}

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

}  // namespace

Result<PcmBuffer> decode_mp3(std::span<const uint8_t> bytes) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> mh(mpg123_new(nullptr, &err));
  if (!mh) {
    return make_error(std::string("mp3 decoder: ") + mpg123_plain_strerror(err));
  }
  // ADD_FLAGS, never FLAGS: setting the flags replaces them all and turns
  // gapless decoding off, which pads every sound to whole frames.
  mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // Clears the accepted formats so that only the 16-bit ones added below remain; the loop further
  // down relies on two bytes per sample.
  mpg123_format_none(mh.get());
  const long* rates = nullptr;
  size_t nrates = 0;
  mpg123_rates(&rates, &nrates);
  for (size_t i = 0; i < nrates; ++i)
    mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  Source src{bytes, 0};
  mpg123_replace_reader_handle(mh.get(), read_cb, seek_cb, nullptr);
  if (mpg123_open_handle(mh.get(), &src) != MPG123_OK) {
    return make_error(std::string("mp3: ") + mpg123_strerror(mh.get()));
  }
  mpg123_scan(mh.get());
  long rate = 0;
  int channels = 0, enc = 0;
  if (mpg123_getformat(mh.get(), &rate, &channels, &enc) != MPG123_OK || channels < 1) {
    return make_error("mp3: no audio frames");
  }
  off_t length = mpg123_length(mh.get());
  PcmBuffer out;
  out.rate = static_cast<int>(rate);
  out.channels = channels;
  out.samples.clear();
  // Only a reservation: an unknown length comes back negative, and the samples vector grows as
  // needed anyway.
  if (length > 0) out.samples.reserve(static_cast<size_t>(length) * channels);
  std::vector<unsigned char> buf(65536);
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(mh.get(), buf.data(), buf.size(), &done);
    // done counts bytes, so a full 65536-byte buffer gives 32768 samples. They are appended before
    // r is looked at, because the call that reports the end or an error may also have delivered
    // data.
    size_t n = done / 2;
    size_t at = out.samples.size();
    out.samples.resize(at + n);
    std::memcpy(out.samples.data() + at, buf.data(), n * 2);
    if (r == MPG123_DONE) break;
    if (r == MPG123_NEW_FORMAT) continue;
    if (r != MPG123_OK) {
      if (out.samples.empty()) {
        return make_error(std::string("mp3: ") + mpg123_strerror(mh.get()));
      }
      break;  // a damaged tail: keep what decoded
    }
  }
  if (out.samples.empty()) {
    return make_error("mp3: no audio frames");
  }
  // Keeps whole frames only: 7 stereo samples become 6.
  out.samples.resize(out.samples.size() - out.samples.size() % channels);
  return out;
}

}  // namespace platform::sound_detail
