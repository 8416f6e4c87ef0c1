/*
 * Follows one play of a sound on the runtime's clock: its position, its volume and how it ends.
 * Both ways of ending go through finish, which cancels pending tasks, detaches the channel from
 * the mixer and reports completion only for a natural end. Generated sounds are driven by
 * request_block, which schedules itself again until the callback gives a short block. Tasks hold
 * weak references, so a pending one does not keep the channel alive.
 */
#include "platform/sound/sound_channel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"

namespace platform {
namespace {

double frames_to_ms(int64_t frames) {
  return static_cast<double>(frames) * 1000.0 / kMixRate;
}

}  // namespace

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, double start_ms, int plays, double volume)
    : sound_(std::move(sound)), start_ms_(start_ms), plays_(plays), volume_(std::clamp(volume, 0.0, 1.0)) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::elapsed_ms() const {
  auto m = mixer_.lock();
  if (!m) return 0;
  return static_cast<double>(m->runtime().now_us() - started_us_) / 1000.0;
}

double SoundChannel::total_ms() const {
  // A generated sound has no known end until its source gives a short block.
  if (sound_->is_generated())
    return source_ended_ ? frames_to_ms(delivered_) : std::numeric_limits<double>::infinity();
  double seg = std::max(0.0, sound_->length_ms() - start_ms_);
  return seg * plays_;
}

double SoundChannel::position() const {
  if (state_ != State::playing) return final_ms_;
  double e = elapsed_ms();
  // Capped at what was delivered, so the position never runs ahead of the source.
  if (sound_->is_generated()) return std::min(e, frames_to_ms(delivered_));
  double length = sound_->length_ms();
  double seg = length - start_ms_;
  if (seg <= 0) return std::min(start_ms_, length);
  if (e >= seg * plays_) return length;
  // Each play covers start to end. With a length of 1000 ms, start 200 and 2 plays, a segment is
  // 800: 900 ms elapsed gives 200 + 100 = 300, and from 1600 on the position is 1000.
  return start_ms_ + std::fmod(e, seg);
}

void SoundChannel::stop() {
  if (state_ != State::playing) return;
  // Must come before finish: once the state changes, position() just returns final_ms_.
  final_ms_ = position();
  finish(State::stopped);
}

void SoundChannel::set_volume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (auto m = mixer_.lock(); m && voice_) m->set_voice_volume(voice_, static_cast<float>(volume_));
}

void SoundChannel::finish(State state) {
  // The mixer may hold the last reference, and forget gives it up; this one keeps the members
  // valid to the end of the function.
  auto keep = shared_from_this();
  if (state == State::complete)
    final_ms_ = sound_->is_generated() ? frames_to_ms(delivered_) : sound_->length_ms();
  state_ = state;
  if (auto m = mixer_.lock()) {
    if (end_task_) m->runtime().cancel(end_task_);
    if (request_task_) m->runtime().cancel(request_task_);
    if (voice_) m->remove_voice(voice_);
    m->forget(this);
  }
  end_task_ = request_task_ = 0;
  voice_.reset();
  // Moved out first: the handler may drop the last reference to whoever
  // owns this channel, and is never kept once it has run.
  auto done = std::move(on_complete);
  on_complete = nullptr;
  if (state == State::complete && done) done();
}

void SoundChannel::request_block() {
  request_task_ = 0;
  auto m = mixer_.lock();
  if (state_ != State::playing || !m) return;
  std::vector<float> block;
  // A copy: the callback may replace or detach itself while it runs.
  SampleDataCallback cb = sound_->sample_data();
  if (cb) cb(block, delivered_);
  // The callback may have stopped this channel; its block is then dropped and nothing more is
  // scheduled.
  if (state_ != State::playing) return;
  // Drops an unpaired last float, so 5 values become 2 stereo frames. Frames beyond
  // kMaxSampleBlock are cut next and not counted as delivered.
  block.resize(block.size() & ~size_t(1));
  int64_t frames = std::min<int64_t>(static_cast<int64_t>(block.size() / 2), kMaxSampleBlock);
  block.resize(static_cast<size_t>(frames) * 2);
  if (voice_ && frames > 0) m->push_frames(voice_, block);
  int64_t block_start = delivered_;
  delivered_ += frames;
  std::weak_ptr<SoundChannel> weak = weak_from_this();
  double now = elapsed_ms();
  if (frames < kMinSampleBlock) {
    source_ended_ = true;
    // Waits until everything delivered has played: with 44100 frames delivered and 900 ms elapsed,
    // the end comes 100 ms later.
    end_task_ = m->runtime().call_after(std::max(0.0, frames_to_ms(delivered_) - now), [weak] {
      if (auto c = weak.lock(); c && c->playing()) {
        // This task is already running, so its id is cleared to keep finish from cancelling it.
        c->end_task_ = 0;
        c->finish(State::complete);
      }
    });
    return;
  }
  // One block is kept ready ahead of the one playing: the next is asked for
  // when this one starts to play.
  request_task_ = m->runtime().call_after(std::max(0.0, frames_to_ms(block_start) - now), [weak] {
    if (auto c = weak.lock()) c->request_block();
  });
}

}  // namespace platform
