/*
 * Turns a decoded recording into blocks of stereo samples, handed over whenever the platform's
 * generated sound asks for one. loadAndPlay reads and decodes a file, playLoadedSound copies its
 * samples and starts the channel, and fill then answers each request until detach takes the
 * callback away. The callbacks hold weak pointers, so neither a pending read nor a playing sound
 * keeps a dropped player alive.
 */
#include "app/sr_manager_package/QPSoundPlayer.h"

#include <algorithm>

#include "platform/core/trace.h"
#include "platform/media/load_queue.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/storage/storage.h"

namespace lendora {

std::shared_ptr<QPSoundPlayer> QPSoundPlayer::create() {
  // The constructor is private, which rules out std::make_shared. The object must be owned by a
  // shared_ptr, as the callbacks reach it through weak_from_this.
  return std::shared_ptr<QPSoundPlayer>(new QPSoundPlayer());
}

QPSoundPlayer::~QPSoundPlayer() {
  if (channel_) channel_->stop();
}

void QPSoundPlayer::playbackSpeed(double speed) {
  speed_ = speed;
  // Length in output frames: 44100 source frames at speed 0.5 give 88200. Speed 0 keeps the former
  // length and avoids the division.
  if (speed_ != 0) total_length_ = static_cast<int64_t>(static_cast<double>(sound_length_) / speed_);
}

void QPSoundPlayer::playLoadedSound(const std::shared_ptr<platform::Sound>& sound) {
  samples_.clear();
  if (sound) {
    auto frames = static_cast<int64_t>(sound->length_ms() * FRAMES_PER_MS);
    sound->extract(samples_, frames, 0);
  }
  sound_length_ = static_cast<int64_t>(samples_.size() / 2);
  if (speed_ != 0) total_length_ = static_cast<int64_t>(static_cast<double>(sound_length_) / speed_);
  if (channel_) channel_->stop();
  detach();
  std::weak_ptr<QPSoundPlayer> weak = weak_from_this();
  generated_ = platform::Sound::generated([weak](std::vector<float>& block, int64_t) {
    if (auto self = weak.lock()) self->fill(block);
  });
  source_frames_ = static_cast<int64_t>(samples_.size() * sizeof(float) / 8);
  position_ = 0;
  channel_ = generated_->play();
}

void QPSoundPlayer::fill(std::vector<float>& block) {
  bool ended = false;
  block.reserve(block.size() + BLOCK_FRAMES * 2);
  for (int i = 0; i < BLOCK_FRAMES; ++i) {
    // Past the end the block is filled with silence, not with the start of
    // the recording again.
    if (frame_counter_ > total_length_ || source_frames_ == 0) {
      block.push_back(0.0f);
      block.push_back(0.0f);
    } else {
      // The fraction is cut off, so at speed 0.5 the positions 0, 0.5, 1 and 1.5 read frames 0, 0,
      // 1 and 1.
      auto frame = std::clamp<int64_t>(static_cast<int64_t>(position_), 0, source_frames_ - 1);
      block.push_back(samples_[static_cast<size_t>(frame * 2)]);
      block.push_back(samples_[static_cast<size_t>(frame * 2 + 1)]);
    }
    position_ += speed_;
    if (position_ < 0)
      position_ += static_cast<double>(source_frames_);
    else if (position_ >= static_cast<double>(source_frames_))
      position_ -= static_cast<double>(source_frames_);
    // The counter runs on across blocks: with a total length of 3000 the second block passes the
    // end, is filled up with silence and becomes the last.
    if (frame_counter_++ > total_length_) ended = true;
  }
  // This block still plays; none is asked for after it.
  if (ended) detach();
}

void QPSoundPlayer::detach() {
  if (generated_) generated_->set_sample_data({});
  generated_.reset();
}

void QPSoundPlayer::stop() {
  load_++;
  detach();
  if (channel_) channel_->stop();
  channel_.reset();
}

bool QPSoundPlayer::playing() const {
  return channel_ && channel_->playing();
}

void QPSoundPlayer::loadAndPlay(const std::string& address) {
  auto path = platform::media::file_path(address);
  // A new number makes the reply of an earlier read stale, even when this address turns out not to
  // be playable.
  uint64_t load = ++load_;
  if (!path) return platform::trace("QPSoundPlayer: only local sounds play: " + address);
  std::weak_ptr<QPSoundPlayer> weak = weak_from_this();
  platform::storage::read_file_async(*path, [weak, load, address](platform::Result<std::string> bytes) {
    auto self = weak.lock();
    if (!self || self->load_ != load) return;
    if (!bytes) return platform::trace("QPSoundPlayer: " + bytes.error_text());
    auto sound =
        platform::Sound::decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!sound) return platform::trace("QPSoundPlayer: " + address + ": " + sound.error_text());
    self->playLoadedSound(*sound);
  });
}

}  // namespace lendora
