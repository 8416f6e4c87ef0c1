// A clip's sound track: a sound heard in step with the clip's timeline.
//
// The track plays while the clip plays on the display, from the moment of
// the current frame ((frame - 1) / frame rate); it goes silent as soon as
// the clip stops, leaves the display or dies, and follows a jump of the
// playhead by starting again where the new frame stands. The clip is
// checked on every frame tick, so the track lags a change by at most one
// frame, never more.
#pragma once

#include <memory>

namespace platform {
class Clip;
class Sound;
class SoundChannel;

namespace assets {

// Gives the clip its track (a null sound gives it none).
void attach_clip_track(Clip& clip, std::shared_ptr<Sound> sound);
// The channel the clip's track plays on now; null while it is silent or
// when the clip has no track.
std::shared_ptr<SoundChannel> clip_track_channel(const Clip& clip);

}  // namespace assets
}  // namespace platform
