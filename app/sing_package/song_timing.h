// The timings the two song players share.
#pragma once

namespace lendora::song_timing {

inline constexpr double kDropSeconds = 2.0;        // the background drops in
inline constexpr double kDropOvershoot = 1.70158;  // back ease-out, about 10 %
inline constexpr double kFadeSeconds = 1.0;        // the song and its buttons fade in
inline constexpr double kSlideSeconds = 1.2;       // the exit slide

}  // namespace lendora::song_timing
